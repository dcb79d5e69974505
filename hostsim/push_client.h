// SimPushClient: the simulated push-quote client library and the host's
// level-2 server file it is started with.
//
// The library is an in-process module registered in the platform's library
// registry under a path (normally the host's home folder + "PXClient.dll"),
// so that LoadLibrary of that path finds it and GetProcAddress resolves its
// five exports (host/quote_records.h). What the exports do:
//  - XClient_Start remembers the server and proxy blocks, the window and the
//    message; the client then runs. A second start replaces the first.
//  - XClient_SubScribleHQ (class, code, ...) subscribes the window to one
//    code (one at a time: a new one replaces the old); class 0xFF with the
//    empty code cancels. Answers 0 when the client is not running, when the
//    code is empty without class 0xFF, or when subscriptions are refused.
//  - XClient_DataACK (class, code, book) fills the last book pushed for the
//    subscribed code and class; 0 for any other code or without a book.
//  - XClient_End stops the client and drops its subscription.
// Push (the scenario's side) stores a code's next book and, when that code
// is subscribed, posts the start message (wParam 0, lParam 0) to the
// subscribed window; the window then pulls the book with XClient_DataACK.
//
// Only one client serves the exports at a time (the last constructed);
// exports held after its destruction do nothing and answer 0. Unregistering
// leaves modules already loaded as they are (platform/files/library.h).
//
// The proxy block may hold a password: the observer's lines never show the
// proxy block's texts, and Starts() is for tests only.
//
// Threads: any thread; one lock guards the client's state, and the observer
// and PostMessage run outside it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/quote_records.h"
#include "platform/base/types.h"

namespace hostsim {

class SimGuiHelper;

class SimPushClient {
 public:
  // Registers the library under path; its exports serve this object.
  explicit SimPushClient(std::string path);
  ~SimPushClient();
  SimPushClient(const SimPushClient&) = delete;
  SimPushClient& operator=(const SimPushClient&) = delete;

  const std::string& Path() const { return path_; }
  // Registers the library again without these exports (by export name), for
  // a library that lacks some; takes effect at the next LoadLibrary.
  void LeaveOut(const std::set<std::string>& exportNames);
  // On: every subscription of a code is refused (cancelling still answers 1).
  void SetRefuseSubscriptions(bool on);
  // One line for each call into the library, as a transcript shows it.
  void SetObserver(std::function<void(const std::string&)> observer);

  // The next book of code. A book whose stamp is 0 gets the client's next
  // stamp (1, 2, ...). Returns true when a window was told.
  bool Push(const std::string& code, host::HqBookInfo book);

  // ---- for the tests ----
  bool Running() const;
  struct StartCall {
    host::XClientServerInfo server{};
    host::XClientProxyInfo proxy{};
    HWND window = nullptr;
    UINT message = 0;
  };
  std::vector<StartCall> Starts() const;
  struct SubscribeCall {
    std::uint8_t marketClass = 0;
    std::string code;
    std::uint16_t word = 0;
    bool hadBlock = false;  // the text pointer was not null
    int result = 0;
  };
  std::vector<SubscribeCall> Subscribes() const;
  std::string SubscribedCode() const;  // "" when none
  int DataAckCount() const;
  int EndCount() const;

 private:
  struct Exports;
  friend struct Exports;
  void Register(const std::set<std::string>& leaveOut);
  void Tell(const std::string& line) const;
  int Start(const host::XClientServerInfo& server, const host::XClientProxyInfo& proxy, HWND window,
            UINT message);
  int Subscribe(std::uint8_t marketClass, const char* code, std::uint16_t word, const void* block);
  int DataAck(std::uint8_t marketClass, const char* code, host::HqBookInfo* book);
  void End();

  const std::string path_;
  // All below guarded by the library's lock (push_client.cpp).
  std::function<void(const std::string&)> observer_;
  bool refuse_ = false;
  bool running_ = false;
  HWND window_ = nullptr;
  UINT message_ = 0;
  bool subscribed_ = false;
  std::uint8_t subClass_ = 0;
  std::string subCode_;
  std::uint32_t nextStamp_ = 1;
  std::map<std::string, host::HqBookInfo> books_;
  std::vector<StartCall> starts_;
  std::vector<SubscribeCall> subscribes_;
  int dataAcks_ = 0;
  int ends_ = 0;
};

// The host's level-2 server file: [FHOST] IPAddress and Port, enciphered
// under password and so held by the host's file service (the GUI helper),
// under homePath + name. A name other than the default is also written to
// "<homePath>l2plugin.cfg" [Version] Level2_SepcComte, which names the file.
inline constexpr const char* kLevel2DefaultFileName = "zelcomte.dat";
void WriteLevel2ServerFile(SimGuiHelper& gui, const std::string& homePath, const std::string& password,
                           const std::string& address, int port,
                           const std::string& name = kLevel2DefaultFileName);

}  // namespace hostsim
