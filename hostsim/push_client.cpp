// The simulated push-quote client library (see push_client.h).
#include "hostsim/push_client.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "hostsim/gui_helper.h"
#include "platform/files/library.h"
#include "platform/files/profile.h"
#include "platform/ui/message_queue.h"

namespace hostsim {

namespace {

// The library's lock and the client its exports serve.
std::mutex& LibraryLock() {
  static std::mutex mu;
  return mu;
}
SimPushClient*& Serving() {
  static SimPushClient* client = nullptr;
  return client;
}

// A code text from the library's caller, bounded: codes are short.
std::string CodeText(const char* code) {
  if (!code) return {};
  return std::string(code, strnlen(code, 32));
}

std::string AddressText(const host::XClientServerInfo& s) {
  return std::string(s.address, strnlen(s.address, sizeof s.address));
}

}  // namespace

struct SimPushClient::Exports {
  // Each export finds its client under the lock; the member it calls runs
  // under it too and hands back what to tell.
  static int Start(host::XClientServerInfo server, host::XClientProxyInfo proxy, HWND window, UINT message) {
    std::unique_lock lk(LibraryLock());
    SimPushClient* c = Serving();
    if (!c) return 0;
    const int r = c->Start(server, proxy, window, message);
    lk.unlock();
    c->Tell(std::string("push client: start, server ") + AddressText(server) + ":" +
            std::to_string(server.port) + (proxy.hasProxy ? ", through a proxy" : ", no proxy"));
    return r;
  }
  static int Subscribe(std::uint8_t marketClass, const char* code, std::uint16_t word, const void* block, int,
                       int) {
    std::unique_lock lk(LibraryLock());
    SimPushClient* c = Serving();
    if (!c) return 0;
    const int r = c->Subscribe(marketClass, code, word, block);
    lk.unlock();
    const std::string text = CodeText(code);
    c->Tell(marketClass == 0xFF && text.empty()
                ? std::string("push client: subscription cancelled")
                : "push client: subscribe " + text + " class " + std::to_string(marketClass) +
                      (r ? " -> taken" : " -> refused"));
    return r;
  }
  static int DataAck(std::uint8_t marketClass, const char* code, host::HqBookInfo* book) {
    std::lock_guard lk(LibraryLock());
    SimPushClient* c = Serving();
    return c ? c->DataAck(marketClass, code, book) : 0;
  }
  static int GetLastErr() { return 0; }
  static void End() {
    std::unique_lock lk(LibraryLock());
    SimPushClient* c = Serving();
    if (!c) return;
    c->End();
    lk.unlock();
    c->Tell("push client: end");
  }
};

SimPushClient::SimPushClient(std::string path) : path_(std::move(path)) {
  {
    std::lock_guard lk(LibraryLock());
    Serving() = this;
  }
  Register({});
}

SimPushClient::~SimPushClient() {
  bool serving;
  {
    std::lock_guard lk(LibraryLock());
    serving = Serving() == this;
    if (serving) Serving() = nullptr;
  }
  // A newer client may have registered the same path.
  if (serving) UnregisterModule(path_);
}

void SimPushClient::Register(const std::set<std::string>& leaveOut) {
  using host::XClientDataAckFn, host::XClientEndFn, host::XClientGetLastErrFn, host::XClientStartFn,
      host::XClientSubscribeFn;
  const std::map<std::string, FARPROC> all = {
      {host::kXClientStart, reinterpret_cast<FARPROC>(static_cast<XClientStartFn>(&Exports::Start))},
      {host::kXClientSubscribe, reinterpret_cast<FARPROC>(static_cast<XClientSubscribeFn>(&Exports::Subscribe))},
      {host::kXClientDataAck, reinterpret_cast<FARPROC>(static_cast<XClientDataAckFn>(&Exports::DataAck))},
      {host::kXClientGetLastErr, reinterpret_cast<FARPROC>(static_cast<XClientGetLastErrFn>(&Exports::GetLastErr))},
      {host::kXClientEnd, reinterpret_cast<FARPROC>(static_cast<XClientEndFn>(&Exports::End))},
  };
  InProcessModule m;
  for (const auto& [name, fn] : all)
    if (!leaveOut.count(name)) m.exports[name] = fn;
  RegisterModule(path_, std::move(m));
}

void SimPushClient::LeaveOut(const std::set<std::string>& exportNames) { Register(exportNames); }

void SimPushClient::SetRefuseSubscriptions(bool on) {
  std::lock_guard lk(LibraryLock());
  refuse_ = on;
}

void SimPushClient::SetObserver(std::function<void(const std::string&)> observer) {
  std::lock_guard lk(LibraryLock());
  observer_ = std::move(observer);
}

void SimPushClient::Tell(const std::string& line) const {
  std::function<void(const std::string&)> observer;
  {
    std::lock_guard lk(LibraryLock());
    observer = observer_;
  }
  if (observer) observer(line);
}

int SimPushClient::Start(const host::XClientServerInfo& server, const host::XClientProxyInfo& proxy, HWND window,
                         UINT message) {
  running_ = true;
  window_ = window;
  message_ = message;
  subscribed_ = false;
  subCode_.clear();
  starts_.push_back({server, proxy, window, message});
  return 1;
}

int SimPushClient::Subscribe(std::uint8_t marketClass, const char* code, std::uint16_t word, const void* block) {
  const std::string text = CodeText(code);
  int r = 0;
  if (!running_) {
    r = 0;
  } else if (marketClass == 0xFF && text.empty()) {
    subscribed_ = false;
    subCode_.clear();
    r = 1;
  } else if (!text.empty() && !refuse_) {
    subscribed_ = true;
    subClass_ = marketClass;
    subCode_ = text;
    r = 1;
  }
  subscribes_.push_back({marketClass, text, word, block != nullptr, r});
  return r;
}

int SimPushClient::DataAck(std::uint8_t marketClass, const char* code, host::HqBookInfo* book) {
  ++dataAcks_;
  if (!book || !running_ || !subscribed_ || marketClass != subClass_ || CodeText(code) != subCode_) return 0;
  auto it = books_.find(subCode_);
  if (it == books_.end()) return 0;
  *book = it->second;
  return 1;
}

void SimPushClient::End() {
  ++ends_;
  running_ = false;
  subscribed_ = false;
  subCode_.clear();
  window_ = nullptr;
}

bool SimPushClient::Push(const std::string& code, host::HqBookInfo book) {
  HWND window = nullptr;
  UINT message = 0;
  {
    std::lock_guard lk(LibraryLock());
    if (book.stamp == 0) book.stamp = nextStamp_++;
    books_[code] = book;
    if (running_ && subscribed_ && subCode_ == code) {
      window = window_;
      message = message_;
    }
  }
  if (!window) return false;
  return PostMessage(window, message, 0, 0) != FALSE;
}

bool SimPushClient::Running() const {
  std::lock_guard lk(LibraryLock());
  return running_;
}

std::vector<SimPushClient::StartCall> SimPushClient::Starts() const {
  std::lock_guard lk(LibraryLock());
  return starts_;
}

std::vector<SimPushClient::SubscribeCall> SimPushClient::Subscribes() const {
  std::lock_guard lk(LibraryLock());
  return subscribes_;
}

std::string SimPushClient::SubscribedCode() const {
  std::lock_guard lk(LibraryLock());
  return subscribed_ ? subCode_ : std::string();
}

int SimPushClient::DataAckCount() const {
  std::lock_guard lk(LibraryLock());
  return dataAcks_;
}

int SimPushClient::EndCount() const {
  std::lock_guard lk(LibraryLock());
  return ends_;
}

void WriteLevel2ServerFile(SimGuiHelper& gui, const std::string& homePath, const std::string& password,
                           const std::string& address, int port, const std::string& name) {
  SimGuiHelper::IniSections contents;
  contents["FHOST"]["IPAddress"] = address;
  contents["FHOST"]["Port"] = std::to_string(port);
  gui.SetEncryptedIni(homePath + name, password, std::move(contents));
  if (name != kLevel2DefaultFileName)
    WritePrivateProfileString("Version", "Level2_SepcComte", name, homePath + "l2plugin.cfg");
}

}  // namespace hostsim
