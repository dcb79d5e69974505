// SimRequestHub: the simulated host's request traffic. Every request a
// trading client sends passes here:
//  1. Send, on the sender's thread: the job listeners' OnJobSending; for an
//     order (202) the push listeners' OnPushRecord, which may refuse it; the
//     request is logged and an answer entry (handle = the job's serial) is
//     kept until GetAnswerJob claims it, also before the answer has come.
//  2. The answer arrives when the function's delay has passed (at once for
//     delay 0, inside Send): the broker answers, the job listeners'
//     OnJobAnswered run, then Wait turns 0 and, when Send had a window, the
//     reply message is posted once (wParam = handle, lParam = tag).
//  A delayed answer of a polled request is delivered by the sender's own
//  Wait once it is due, so its listeners run on the sender's thread. One
//  sent with a window is delivered by the hub's reply thread (a platform
//  thread started at the first such request, waiting on the platform clock
//  until the earliest due answer). DeliverDue (a test or scenario flushing)
//  delivers every due answer on the calling thread. A function's policy
//  may make it fail with a given text and code, or drop it (no answer until
//  ReleaseDropped, which answers those with a failure).
//
// Threads: any thread may send, wait, deliver and claim. The hub's lock is
// never held while listeners, the broker or the reply poster run; the event
// log's lock (a leaf) is taken inside it, so that a request is told before
// any thread can deliver its answer. Time is the platform clock's (virtual
// in tests).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/job_listener.h"
#include "platform/kernel/wait.h"
#include "hostsim/answer.h"
#include "hostsim/event_log.h"

class IKrJob;
class Thread;

namespace hostsim {

class SimBroker;
class SimJob;

struct FunctionPolicy {
  int delayMs = 0;
  bool fail = false;      // answer with returnCode/errorText/errorCode
  int returnCode = -1;
  std::string errorText;
  int errorCode = 0;
  bool drop = false;      // never answered until ReleaseDropped
  // Answered when due from what the broker held when asked (a back office
  // that answers late from a snapshot), not from what it holds then.
  bool stale = false;

  static FunctionPolicy Delay(int ms) {
    FunctionPolicy p;
    p.delayMs = ms;
    return p;
  }
  static FunctionPolicy Failure(std::string text, int returnCode = -1, int errorCode = 0) {
    FunctionPolicy p;
    p.fail = true;
    p.errorText = std::move(text);
    p.returnCode = returnCode;
    p.errorCode = errorCode;
    return p;
  }
  static FunctionPolicy Drop() {
    FunctionPolicy p;
    p.drop = true;
    return p;
  }
};

struct SentRequest {
  DWORD serial = 0;
  WORD function = 0;
  std::string accountId;  // of the client the request was made on
  SimRow fields;          // as sent, listener stamps included
  HWND window = nullptr;
  UINT message = 0;
  DWORD tag = 0;
  bool refused = false;
  std::string refusal;
  DWORD sentTick = 0;  // the platform tick count at the send
};

// What the history keeps of an answer: no rows, which live in the job only
// until its holders release it.
struct AnsweredRequest {
  DWORD serial = 0;
  WORD function = 0;
  std::string accountId;
  int returnCode = 0;
  std::string errorText;
  int errorCode = 0;
  int rowCount = 0;
  std::string orderNumber;  // an order's (202) first row, when it has one
};

struct PostedReply {
  HWND window = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

class SimRequestHub {
 public:
  explicit SimRequestHub(SimBroker& broker);
  ~SimRequestHub();
  SimRequestHub(const SimRequestHub&) = delete;
  SimRequestHub& operator=(const SimRequestHub&) = delete;

  // ---- the port's side ----
  void AddJobListener(IKrJobListener* l);
  void RemoveJobListener(IKrJobListener* l);
  void AddPushListener(IKrPushListener* l);
  void RemovePushListener(IKrPushListener* l);
  // Owned answered (or outstanding) job of that handle, once; else null.
  IKrJob* Claim(DWORD handle);

  // ---- the jobs' side ----
  DWORD NextSerial();
  DWORD Send(SimJob* job, HWND window, UINT message, DWORD tag);
  void DeliverDueFor(SimJob* job);  // that job, when its answer is due
  // Every due answer, polled ones too (tests and scenarios).
  void DeliverDue();

  // ---- test control ----
  void SetPolicy(WORD function, FunctionPolicy policy);
  void ClearPolicies();
  // Dropped requests answer now with this failure.
  void ReleaseDropped(const std::string& errorText = "通讯连接已断开");
  // How replies reach windows. Default: kept in PostedReplies() only. The
  // port sets the platform's PostMessage here once windows exist.
  using ReplyPoster = std::function<void(const PostedReply&)>;
  void SetReplyPoster(ReplyPoster poster);
  // Where requests and answers are told as they happen (null: nowhere).
  // Set before the traffic starts; the log outlives the hub.
  void SetEventLog(EventLog* log);
  // What a request line says of the fields before the raw ones (the host
  // names side, code, price, quantity and order number).
  using RequestSummary = std::function<std::string(WORD function, const SimRow& fields)>;
  void SetRequestSummary(RequestSummary summary);
  // How the host shows a refusal text (the GUI helper's message box once it
  // exists); always kept in Refusals() too. Runs on the sender's thread.
  using RefusalNotice = std::function<void(const std::string& text)>;
  void SetRefusalNotice(RefusalNotice notice);

  // ---- inspection (histories since the last ClearLog; answers as summaries) ----
  // Memory is bounded: each history keeps its newest kHistory entries, the
  // counts cover everything; of the answers nobody claimed the newest
  // kUnclaimed stay claimable, older ones are let go.
  static constexpr size_t kHistory = 10000;
  static constexpr size_t kUnclaimed = 4096;
  // Another bound for the histories (a benchmark that counts every request
  // of a day raises it); the entries beyond it go at the next one kept.
  void SetHistoryLimit(size_t limit);
  std::vector<SentRequest> Sent() const;
  int SentCount() const;
  // Requests sent per function and account (the account "" for none).
  std::map<WORD, std::map<std::string, int>> SentCounts() const;
  std::vector<AnsweredRequest> Answers() const;
  std::vector<PostedReply> PostedReplies() const;
  std::vector<std::string> Refusals() const;  // texts the host showed
  int Outstanding() const;                    // sent, not yet answered
  int Unclaimed() const;                      // answer entries not claimed
  void ClearLog();

 private:
  struct Pending {
    SimJob* job = nullptr;  // the host's reference until delivered
    long long dueMs = 0;
    bool dropped = false;
    FunctionPolicy policy;
    PostedReply reply;  // window null: polled
    std::optional<SimAnswer> asked;  // a stale policy's answer, made when sent
  };
  void Deliver(Pending p, SimAnswer answer);
  template <class Pick>
  void DeliverIf(Pick pick);
  void DeliverDueReplies();  // those sent with a window
  void WakeReplyThread();
  static UINT ReplyThreadMain(void* hub);
  fyx::kernel::Millis NextReplyDue();

  SimBroker& broker_;
  mutable std::mutex mu_;
  // All guarded by mu_.
  DWORD nextSerial_ = 1;
  std::vector<IKrJobListener*> jobListeners_;
  std::vector<IKrPushListener*> pushListeners_;
  std::map<WORD, FunctionPolicy> policies_;
  std::vector<Pending> pending_;
  std::map<DWORD, SimJob*> entries_;  // the host's reference until claimed
  size_t historyLimit_ = kHistory;
  std::deque<SentRequest> sent_;
  int sentTotal_ = 0;
  std::map<WORD, std::map<std::string, int>> sentCounts_;
  std::deque<AnsweredRequest> answers_;
  std::deque<PostedReply> posted_;
  std::deque<std::string> refusals_;
  RequestSummary summary_;
  ReplyPoster poster_;
  RefusalNotice refusalNotice_;
  EventLog* log_ = nullptr;
  Thread* replyThread_ = nullptr;
  bool stopping_ = false;
  // The reply thread's wake-up, under the kernel lock.
  fyx::kernel::Channel replyChannel_;
  bool replyWake_ = false;
};

}  // namespace hostsim
