/*
 * Moves each sent job through two containers: entries_, from which Claim takes it, and pending_,
 * which holds it until its answer is delivered, with one reference to the job for each. Send fills
 * both, except that a refused order skips pending_ and is answered on the spot. DeliverDueFor,
 * DeliverDueReplies and DeliverDue differ only in which due entries they pick; DeliverIf removes
 * these under mu_, and that removal decides which thread delivers, so senders, the reply thread
 * and a flushing test can run at once. Listeners and hooks are copied under mu_ and called after
 * it is freed.
 */
#include "hostsim/request_hub.h"

#include <algorithm>

#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/broker.h"
#include "hostsim/sim_client.h"
#include "hostsim/sim_job.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"

namespace hostsim {

namespace {

// The order check record handed to the push listeners.
class PushRecord final : public IKrPushRecord {
 public:
  explicit PushRecord(SimJob* job) : job_(job) {}
  IKrUser* GetUser() override { return job_->GetUser(); }
  INT_PTR Reserved1() override { return 0; }
  INT_PTR Reserved2() override { return 0; }
  INT_PTR Reserved3() override { return 0; }
  INT_PTR Reserved4() override { return 0; }
  INT_PTR Reserved5() override { return 0; }
  WORD GetFunction() override { return job_->GetFunction(); }
  INT_PTR Reserved7() override { return 0; }
  INT_PTR Reserved8() override { return 0; }
  INT_PTR Reserved9() override { return 0; }
  INT_PTR Reserved10() override { return 0; }
  INT_PTR Reserved11() override { return 0; }
  INT_PTR Reserved12() override { return 0; }
  BOOL GetFieldText(int field, char* buffer, int size, const char* def) override {
    return job_->GetRequestText(field, buffer, size, def);
  }
  // The flag is kept apart from the text, so a refusal with a null or empty reason still counts as
  // one.
  void Refuse(int, const char* reason) override {
    refused_ = true;
    reason_ = reason ? reason : "";
  }
  bool Refused() const { return refused_; }
  const std::string& Reason() const { return reason_; }

 private:
  // Borrowed: the record lives on Send's stack and takes no reference of its own.
  SimJob* job_;
  bool refused_ = false;
  std::string reason_;
};

long long NowMs() { return fyx::kernel::Now(); }

// Trims in a loop because the limit may have been lowered since the last call: with ten entries
// held and a limit of 3, the next push makes eleven and the oldest eight go.
template <class T>
void Keep(std::deque<T>& history, T item, size_t limit) {
  history.push_back(std::move(item));
  while (history.size() > limit) history.pop_front();
}

}  // namespace

SimRequestHub::SimRequestHub(SimBroker& broker) : broker_(broker) {}

SimRequestHub::~SimRequestHub() {
  Thread* t;
  {
    std::lock_guard lk(mu_);
    // Set under mu_ before the wake-up, so that WakeReplyThread starts no new thread from here on
    // and the running one sees the flag on its next round.
    stopping_ = true;
    t = replyThread_;
  }
  WakeReplyThread();
  if (t) {
    // Joined without mu_ held, since the reply thread needs that lock to finish its round. Only
    // after the join are pending_ and entries_ walked without a lock.
    WaitForThread(t, INFINITE);
    delete t;
  }
  for (auto& p : pending_) p.job->Release();
  for (auto& [h, job] : entries_) job->Release();
}

void SimRequestHub::AddJobListener(IKrJobListener* l) {
  std::lock_guard lk(mu_);
  // Null and repeated listeners are ignored, so a listener is called once per event and a single
  // removal is enough.
  if (l && std::find(jobListeners_.begin(), jobListeners_.end(), l) == jobListeners_.end())
    jobListeners_.push_back(l);
}

void SimRequestHub::RemoveJobListener(IKrJobListener* l) {
  std::lock_guard lk(mu_);
  // A Send or Deliver already under way works on its own copy of the list and may still call the
  // listener, which must therefore outlive those calls.
  std::erase(jobListeners_, l);
}

void SimRequestHub::AddPushListener(IKrPushListener* l) {
  std::lock_guard lk(mu_);
  if (l && std::find(pushListeners_.begin(), pushListeners_.end(), l) == pushListeners_.end())
    pushListeners_.push_back(l);
}

void SimRequestHub::RemovePushListener(IKrPushListener* l) {
  std::lock_guard lk(mu_);
  std::erase(pushListeners_, l);
}

IKrJob* SimRequestHub::Claim(DWORD handle) {
  std::lock_guard lk(mu_);
  auto it = entries_.find(handle);
  if (it == entries_.end()) return nullptr;
  SimJob* job = it->second;  // the entry's reference passes to the caller
  entries_.erase(it);
  return job;
}

DWORD SimRequestHub::NextSerial() {
  std::lock_guard lk(mu_);
  DWORD s = nextSerial_++;
  // Skips 0 when the counter wraps, because Send returns 0 for a request that was not sent: after
  // 0xFFFFFFFF the next serial is 1.
  if (nextSerial_ == 0) nextSerial_ = 1;
  return s;
}

DWORD SimRequestHub::Send(SimJob* job, HWND window, UINT message, DWORD tag) {
  if (!job || !job->MarkSent()) return 0;
  std::vector<IKrJobListener*> jobListeners;
  std::vector<IKrPushListener*> pushListeners;
  {
    std::lock_guard lk(mu_);
    jobListeners = jobListeners_;
    pushListeners = pushListeners_;
  }
  // Runs before the fields are copied below, so whatever a listener writes into the job reaches
  // the log, the summary and a stale policy's broker call.
  for (auto* l : jobListeners) l->OnJobSending(job);

  PushRecord record(job);
  if (job->GetFunction() == host::fn::kOrder)
    for (auto* l : pushListeners) {
      l->OnPushRecord(&record);
      // The first refusal settles it; later push listeners do not see the order.
      if (record.Refused()) break;
    }

  DWORD handle = job->GetSerial();
  SentRequest sent;
  sent.serial = handle;
  sent.function = job->GetFunction();
  sent.accountId = job->Client() ? job->Client()->AccountId() : "";
  sent.fields = job->Fields();
  sent.window = window;
  sent.message = message;
  sent.tag = tag;
  sent.refused = record.Refused();
  sent.refusal = record.Reason();
  sent.sentTick = GetTickCount();

  Pending p;
  p.job = job;
  // The tag goes through a signed 32-bit value, so where LPARAM is wider it is sign-extended:
  // 0xFFFFFFFF arrives as -1.
  p.reply = {window, message, static_cast<WPARAM>(handle), static_cast<LPARAM>(static_cast<std::int32_t>(tag))};
  RequestSummary summary;
  {
    std::lock_guard lk(mu_);
    summary = summary_;
    // The policy is copied into the pending entry, so a later SetPolicy or ClearPolicies does not
    // alter requests already sent.
    if (auto it = policies_.find(sent.function); it != policies_.end()) p.policy = it->second;
  }
  // Failing policies are left out because DeliverIf looks at asked before fail, and a broker
  // answer made here would win. A refused order must not reach the broker at all.
  if (p.policy.stale && !p.policy.fail && !record.Refused()) {
    SimClient* c = job->Client();
    p.asked = broker_.Execute(job->GetFunction(), job->Fields(), c ? c->AccountId() : "");
  }
  const std::string said = summary ? summary(sent.function, sent.fields) : std::string();
  std::vector<SimJob*> letGo;
  {
    std::lock_guard lk(mu_);
    // Told before the answer can be delivered by any thread.
    if (log_)
      log_->AppendRequest(sent.function, sent.serial, sent.accountId, sent.fields, sent.refused, sent.refusal, said);
    ++sentTotal_;
    ++sentCounts_[sent.function][sent.accountId];
    Keep(sent_, sent, historyLimit_);
    if (record.Refused()) Keep(refusals_, record.Reason(), historyLimit_);
    // The reference for entries_, which passes to the caller in Claim or is dropped when the entry
    // is let go.
    job->AddRef();
    entries_[handle] = job;
    // The oldest answers nobody claimed go (a host keeps no answer for ever).
    for (auto it = entries_.begin(); entries_.size() > kUnclaimed && it != entries_.end();) {
      if (it->second->Answered()) {
        letGo.push_back(it->second);
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
    // The reference for the delivery, released at the end of Deliver; a refused order needs it
    // too, as it goes to Deliver directly.
    job->AddRef();
    if (record.Refused()) {
      p.dueMs = 0;
    } else {
      // Fixed at the send: a delay of 250 at clock 1000 makes the answer due at 1250.
      p.dueMs = NowMs() + p.policy.delayMs;
      p.dropped = p.policy.drop;
      pending_.push_back(p);
    }
  }
  if (record.Refused()) {
    RefusalNotice notice;
    {
      std::lock_guard lk(mu_);
      notice = refusalNotice_;
    }
    if (notice) notice(record.Reason());
    // A refused order still gets a handle and a failure answer, so the sender waits for it and
    // claims it like any other.
    Deliver(p, SimAnswer::Fail(record.Reason()));
  }
  else if (!p.dropped && p.policy.delayMs <= 0)
    DeliverDueFor(job);
  else if (!p.dropped && window)
    WakeReplyThread();
  for (SimJob* old : letGo) old->Release();
  return handle;
}

void SimRequestHub::WakeReplyThread() {
  {
    std::lock_guard lk(mu_);
    if (!replyThread_ && !stopping_) replyThread_ = BeginThread(ReplyThreadMain, this);
  }
  // The flag is set under the same kernel lock the reply thread waits with. A wake-up that falls
  // between its NextReplyDue and its Wait is thus not lost: the wait finds replyWake_ already
  // true.
  auto lk = fyx::kernel::LockKernel();
  replyWake_ = true;
  fyx::kernel::Notify(replyChannel_);
}

fyx::kernel::Millis SimRequestHub::NextReplyDue() {
  std::lock_guard lk(mu_);
  fyx::kernel::Millis next = fyx::kernel::kNoDeadline;
  // Dropped entries must not count: their dueMs passes without DeliverIf taking them, and the
  // reply thread would spin on a deadline in the past. Polled ones are left out for the same
  // reason, as DeliverDueReplies does not pick them.
  for (const auto& p : pending_)
    if (p.reply.window && !p.dropped) next = std::min<fyx::kernel::Millis>(next, p.dueMs);
  return next;
}

// Delivers window answers as they fall due; ends when the hub goes.
UINT SimRequestHub::ReplyThreadMain(void* arg) {
  auto* hub = static_cast<SimRequestHub*>(arg);
  for (;;) {
    {
      std::lock_guard lk(hub->mu_);
      if (hub->stopping_) return 0;
    }
    hub->DeliverDueReplies();
    fyx::kernel::Millis next = hub->NextReplyDue();
    auto lk = fyx::kernel::LockKernel();
    fyx::kernel::Wait(lk, hub->replyChannel_, [hub] { return hub->replyWake_; }, next, "hostsim reply delay");
    hub->replyWake_ = false;
  }
}

template <class Pick>
void SimRequestHub::DeliverIf(Pick pick) {
  // Due entries are moved out first and answered after the lock is freed, since the broker and the
  // listeners run below and may call back into the hub.
  std::vector<Pending> due;
  {
    std::lock_guard lk(mu_);
    long long now = NowMs();
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (!it->dropped && it->dueMs <= now && pick(*it)) {
        due.push_back(*it);
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& p : due) {
    SimAnswer answer;
    // An answer made at the send comes first, then the policy's failure, then the broker. In the
    // last case the broker sees the request only now, so an order delayed by 500 ms is executed
    // 500 ms or more after it was sent.
    if (p.asked) {
      answer = std::move(*p.asked);
    } else if (p.policy.fail) {
      answer = SimAnswer::Fail(p.policy.errorText, p.policy.returnCode, p.policy.errorCode);
    } else {
      SimClient* c = p.job->Client();
      answer = broker_.Execute(p.job->GetFunction(), p.job->Fields(), c ? c->AccountId() : "");
    }
    Deliver(p, std::move(answer));
  }
}

void SimRequestHub::DeliverDueFor(SimJob* job) {
  // Does nothing when the answer is not yet due, was dropped by policy, or has already been taken
  // by another thread.
  DeliverIf([job](const Pending& p) { return p.job == job; });
}

void SimRequestHub::DeliverDueReplies() {
  DeliverIf([](const Pending& p) { return p.reply.window != nullptr; });
}

void SimRequestHub::DeliverDue() {
  DeliverIf([](const Pending&) { return true; });
}

void SimRequestHub::ReleaseDropped(const std::string& errorText) {
  std::vector<Pending> dropped;
  {
    std::lock_guard lk(mu_);
    for (auto it = pending_.begin(); it != pending_.end();) {
      // The due time is not looked at: a dropped request with a long delay is answered now as
      // well, and an answer kept in asked is discarded for the failure.
      if (it->dropped) {
        dropped.push_back(*it);
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& p : dropped) Deliver(p, SimAnswer::Fail(errorText));
}

// Answer, answered listeners, Wait turns 0, then the reply message.
void SimRequestHub::Deliver(Pending p, SimAnswer answer) {
  SimJob* job = p.job;
  std::vector<IKrJobListener*> listeners;
  // Filled before the answer is moved into the job, after which its rows can no longer be read
  // here.
  AnsweredRequest logged;
  logged.serial = job->GetSerial();
  logged.function = job->GetFunction();
  logged.accountId = job->Client() ? job->Client()->AccountId() : "";
  logged.returnCode = answer.returnCode;
  logged.errorText = answer.errorText;
  logged.errorCode = answer.errorCode;
  logged.rowCount = static_cast<int>(answer.rows.size());
  if (logged.function == host::fn::kOrder && !answer.rows.empty())
    if (auto it = answer.rows[0].find(host::field::kOrderNumber); it != answer.rows[0].end())
      logged.orderNumber = it->second;
  job->SetAnswer(std::move(answer));
  {
    std::lock_guard lk(mu_);
    listeners = jobListeners_;
    if (log_)
      log_->AppendAnswer(logged.function, logged.serial, logged.accountId, logged.returnCode, logged.errorText,
                         logged.rowCount, logged.orderNumber);
    Keep(answers_, std::move(logged), historyLimit_);
  }
  for (auto* l : listeners) l->OnJobAnswered(job);
  // Comes after the listeners, so that a waiting thread does not go on before they have seen the
  // answer, and before the reply is posted, so that the window finds the job answered.
  job->MarkAnswered();
  if (p.reply.window) {
    ReplyPoster poster;
    {
      std::lock_guard lk(mu_);
      Keep(posted_, p.reply, historyLimit_);
      poster = poster_;
    }
    if (poster) poster(p.reply);
  }
  // Gives up the delivery's reference. If the entry was claimed and released meanwhile, this may
  // be the last one, so the job must not be touched afterwards.
  job->Release();
}

void SimRequestHub::SetPolicy(WORD function, FunctionPolicy policy) {
  std::lock_guard lk(mu_);
  policies_[function] = std::move(policy);
}

void SimRequestHub::ClearPolicies() {
  std::lock_guard lk(mu_);
  policies_.clear();
}

void SimRequestHub::SetEventLog(EventLog* log) {
  std::lock_guard lk(mu_);
  log_ = log;
}

void SimRequestHub::SetHistoryLimit(size_t limit) {
  std::lock_guard lk(mu_);
  // A limit of 0 becomes 1, so the newest entry is kept in each history.
  historyLimit_ = limit > 0 ? limit : 1;
}

void SimRequestHub::SetRequestSummary(RequestSummary summary) {
  std::lock_guard lk(mu_);
  summary_ = std::move(summary);
}

void SimRequestHub::SetRefusalNotice(RefusalNotice notice) {
  std::lock_guard lk(mu_);
  refusalNotice_ = std::move(notice);
}

void SimRequestHub::SetReplyPoster(ReplyPoster poster) {
  std::lock_guard lk(mu_);
  poster_ = std::move(poster);
}

std::vector<SentRequest> SimRequestHub::Sent() const {
  std::lock_guard lk(mu_);
  return {sent_.begin(), sent_.end()};
}

int SimRequestHub::SentCount() const {
  std::lock_guard lk(mu_);
  return sentTotal_;
}

std::map<WORD, std::map<std::string, int>> SimRequestHub::SentCounts() const {
  std::lock_guard lk(mu_);
  return sentCounts_;
}

std::vector<AnsweredRequest> SimRequestHub::Answers() const {
  std::lock_guard lk(mu_);
  return {answers_.begin(), answers_.end()};
}

std::vector<PostedReply> SimRequestHub::PostedReplies() const {
  std::lock_guard lk(mu_);
  return {posted_.begin(), posted_.end()};
}

std::vector<std::string> SimRequestHub::Refusals() const {
  std::lock_guard lk(mu_);
  return {refusals_.begin(), refusals_.end()};
}

int SimRequestHub::Outstanding() const {
  std::lock_guard lk(mu_);
  // Includes dropped requests. An entry leaves the count when it is taken out for delivery,
  // shortly before the job is marked answered.
  return static_cast<int>(pending_.size());
}

int SimRequestHub::Unclaimed() const {
  std::lock_guard lk(mu_);
  return static_cast<int>(entries_.size());
}

void SimRequestHub::ClearLog() {
  std::lock_guard lk(mu_);
  // Clears histories and counts only; pending_ and entries_ stay, so requests under way are still
  // answered and can be claimed.
  sent_.clear();
  sentTotal_ = 0;
  sentCounts_.clear();
  answers_.clear();
  posted_.clear();
  refusals_.clear();
}

}  // namespace hostsim
