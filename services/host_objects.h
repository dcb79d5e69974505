// Taking an account's host client and user, the one way every caller does.
//
// IAddinPort::GetClient gives an owned client; IKrClient::GetUser and the
// job's and push record's GetUser/GetClient give borrowed objects, which are
// acquired before use. HostRef releases what it holds when its scope ends;
// declare the client before the user so that the user goes first.
//
// Any thread; nothing here locks.
#pragma once

#include <utility>

#include "host/addin_port.h"
#include "host/kr_client.h"

// An owned host reference (a client, user or job), released at scope end.
template <class T>
class HostRef {
 public:
  HostRef() = default;
  explicit HostRef(T* owned) : p_(owned) {}
  ~HostRef() { reset(); }
  HostRef(HostRef&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  HostRef& operator=(HostRef&& other) noexcept {
    if (this != &other) reset(std::exchange(other.p_, nullptr));
    return *this;
  }
  HostRef(const HostRef&) = delete;
  HostRef& operator=(const HostRef&) = delete;

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset(T* owned = nullptr) {
    if (p_ != nullptr) p_->Release();
    p_ = owned;
  }

 private:
  T* p_ = nullptr;
};

// An owned reference to a borrowed object; null for null.
template <class T>
T* AcquireBorrowed(T* borrowed) {
  return borrowed != nullptr ? borrowed->Acquire() : nullptr;
}

// The client's user, acquired (the caller releases it); null for no client.
inline IKrUser* AcquireClientUser(IKrClient* client) {
  return client != nullptr ? AcquireBorrowed(client->GetUser()) : nullptr;
}

// The account's client by its token; empty without a port or a client.
inline HostRef<IKrClient> TakeAccountClient(IAddinPort* port, const char* token) {
  return HostRef<IKrClient>(port != nullptr && token != nullptr ? port->GetClient(token) : nullptr);
}

// The client's user, held; empty for no client.
inline HostRef<IKrUser> TakeClientUser(IKrClient* client) { return HostRef<IKrUser>(AcquireClientUser(client)); }
