// One numbered service call as the dispatcher (CDorvaExport::ProviderIo)
// hands it to the body of its id, and the helpers the bodies share: the
// pin with its lock-log lines, list size negotiation, fixed text fields.
//
// Bodies run on the caller's thread. A body returns TRUE when it ran to its
// end (the dispatcher then writes its exit trace), FALSE for a refusal or a
// failure (a quiet exit).
#pragma once

#include <cstddef>
#include <string>

#include "platform/base/types.h"

struct ClientInfo;
class CDorvaExport;

inline constexpr int kServiceAccountCapacity = 512;

struct ServiceCall {
  CDorvaExport* self = nullptr;
  int caseNo = -1;
  std::string id;              // "DorvaGN.FN3"
  const void* in = nullptr;    // the caller's request record (may be null where the rules allow)
  int inLen = 0;
  void* out = nullptr;         // the caller's buffer (null for a size query)
  int* outLen = nullptr;       // capacity in, bytes written (or needed) out; never null
  bool loginChecked = false;   // the login check ran for this call (and found accounts)
  ClientInfo** accounts = nullptr;  // the service account list, filled by the login check
  int accountCount = 0;

  template <class T>
  const T* In() const {
    return static_cast<const T*>(in);
  }
  template <class T>
  T* Out() const {
    return static_cast<T*>(out);
  }
  int Capacity() const { return outLen ? *outLen : 0; }
  void SetOutLen(int n) const {
    if (outLen) *outLen = n;
  }
};

// Pins one account as the bodies do, with the body's tag in the lock log:
// "exit lock TRUE...<tag>" before pinning, "exit lock FALSE...<tag>_logout"
// when the pin is refused (Held() false), "exit lock FALSE...<tag>-<n>" and
// the unpin on Release(n). The destructor releases with suffix 1 when still
// held. The dispatcher's failure handler unpins a pin that is still held
// ("exit lock FALSE...DORVAEXPORT_EXCEP").
class BodyPin {
 public:
  BodyPin(ClientInfo* rec, std::string tag);
  ~BodyPin();
  BodyPin(const BodyPin&) = delete;
  BodyPin& operator=(const BodyPin&) = delete;
  bool Held() const { return held_; }
  void Release(int suffix = 1);

 private:
  ClientInfo* rec_;
  std::string tag_;
  int pin_ = 1;  // the pin state PinAccount keeps (TRUE before pinning)
  bool held_ = false;
};

// Size negotiation of list bodies: with a capacity above 0, rows are written
// while fewer than capacity / recordSize were; at the end *outLen = rows x
// recordSize. With a capacity of 0 or below (or no buffer) the rows are only
// counted and *outLen becomes the size all of them need.
class ListWriter {
 public:
  ListWriter(const ServiceCall& call, std::size_t recordSize);
  // The next record to fill (zeroed first), or null when it is only counted
  // or the buffer is full; every call counts one row.
  void* Next();
  bool Full() const { return !counting_ && written_ >= capacity_; }
  bool Counting() const { return counting_; }
  int Rows() const { return counting_ ? counted_ : written_; }
  // Sets *outLen; returns TRUE.
  BOOL Finish();

 private:
  const ServiceCall& call_;
  std::size_t size_;
  bool counting_;
  int capacity_;
  int written_ = 0;
  int counted_ = 0;
};

// A UTF-8 text into a fixed field of the caller's record: code page 936
// bytes, cut without splitting a character, NUL-terminated (size - 1 bytes
// of text at most).
void PutText(char* field, std::size_t size, const std::string& utf8);
template <std::size_t N>
void PutText(char (&field)[N], const std::string& utf8) {
  PutText(field, N, utf8);
}
// A fixed answer into the caller's buffer, when there is one: the
// dispatcher has refused a stated capacity below it (FixedAnswerBytesOfCase).
void PutAnswer(const ServiceCall& call, const void* value, std::size_t size);
template <class T>
void PutAnswer(const ServiceCall& call, const T& value) {
  PutAnswer(call, &value, sizeof value);
}

// The branch number in decimal into the 6-byte branch field of every
// caller's record: up to five digits terminated, six fill it without a
// terminator (more are cut to the field).
void PutBranch(char (&field)[6], int branch);

// A text field of the caller's record back to UTF-8 (up to the NUL or the
// field's end).
std::string GetText(const char* field, std::size_t size);
template <std::size_t N>
std::string GetText(const char (&field)[N]) {
  return GetText(field, N);
}
