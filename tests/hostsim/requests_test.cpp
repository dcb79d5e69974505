// Requests through the simulated host: sending, listeners, polling, reply
// messages, claiming, the row cursor and the per-function policies.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/host_codes.h"
#include "host/kr_job.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/sim_job.h"
#include "platform/kernel/thread.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "sim_fixture.h"

namespace {

namespace f = host::field;
namespace fn = host::fn;
using hostsim_test::SimFixture;

// Reads a field of the answer's current row, so the cursor must be on one. The buffer is not
// cleared first: this relies on GetFieldValue leaving a terminated text even when there is no row,
// as RowCursor checks.
std::string Field(IKrJob* job, int field) {
  char buf[200];
  job->GetFieldValue(field, buf, sizeof buf, 0);
  return buf;
}

// Records what the listeners saw, as the module's listeners would.
struct Listener : IKrJobListener, IKrPushListener {
  // One list for both interfaces, so that the order of job and push events relative to each other
  // can be checked.
  std::vector<std::string> events;
  // While this is empty, push records pass; any text makes the listener refuse them with it.
  std::string refuseWith;
  // Runs before the request leaves, so a field set here still becomes part of it. Orders alone get
  // the stamp, which OnJobAnswered reads back to show that it stayed with the job.
  void OnJobSending(IKrJob* job) override {
    events.push_back("sending " + std::to_string(job->GetFunction()) + " wait=" + std::to_string(job->Wait(0, 0)));
    if (job->GetFunction() == fn::kOrder) job->SetFieldDword(f::kSendTick, 1234);
  }
  void Reserved1(IKrJob*) override {}
  void OnJobAnswered(IKrJob* job) override {
    char stamp[32];
    // A request without a stamp falls back to "-", as a funds query does.
    job->GetRequestText(f::kSendTick, stamp, sizeof stamp, "-");
    events.push_back("answered " + std::to_string(job->GetFunction()) + " rc=" +
                     std::to_string(job->GetReturnCode()) + " wait=" + std::to_string(job->Wait(0, 0)) +
                     " stamp=" + stamp);
  }
  void Reserved3(IKrJob*) override {}
  void OnPushRecord(IKrPushRecord* r) override {
    char code[16];
    r->GetFieldText(f::kCode, code, sizeof code, nullptr);
    // The user is acquired and released around its use, so the listener leaves the reference count
    // as it found it.
    IKrUser* u = r->GetUser()->Acquire();
    events.push_back("push " + std::to_string(r->GetFunction()) + " " + code + " " + u->GetUserId());
    u->Release();
    if (!refuseWith.empty()) r->Refuse(0, refuseWith.c_str());
  }
};

// Builds an order that is complete but not sent, so a test can still attach listeners or check the
// unsent state. The caller owns the returned reference.
IKrJob* OrderJob(IKrClient* c, const char* code, int direction, const char* price, int qty) {
  IKrJob* job = c->CreateJob(0, 0);
  job->SetFieldText(f::kAccountId, c->GetAccountId(), 0);
  job->SetFieldInt(f::kDirection, direction);
  job->SetFieldText(f::kCode, code, 0);
  job->SetFieldText(f::kPrice, price, 0);
  job->SetFieldInt(f::kQuantity, qty);
  job->SetFunction(fn::kOrder);
  return job;
}

TEST_F(SimFixture, ListenersRunInsideSendAndBeforeTheAnswerShows) {
  Listener l;
  // The same object is registered twice, once per interface, and has to be removed twice.
  host_->Requests().AddJobListener(&l);
  host_->Requests().AddPushListener(&l);
  IKrJob* job = OrderJob(client_, "600000", 0, "10.01", 100);
  DWORD handle = job->Send(nullptr, 0, 0, 0);
  EXPECT_NE(handle, 0u);
  ASSERT_EQ(l.events.size(), 3u);
  EXPECT_EQ(l.events[0], "sending 202 wait=1");
  EXPECT_EQ(l.events[1], "push 202 600000 u1");
  EXPECT_EQ(l.events[2], "answered 202 rc=0 wait=1 stamp=1234") << "answered runs before Wait turns 0";
  EXPECT_EQ(job->Wait(0, 0), 0);
  EXPECT_EQ(job->GetSerial(), handle);
  // The stamp is in the request as the host sent it.
  auto sent = host_->Requests().Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].fields.at(f::kSendTick), "1234");
  EXPECT_EQ(sent[0].accountId, "A1");
  job->Release();

  // Queries reach the job listener only.
  l.events.clear();
  IKrJob* q = client_->CreateJob(0, 0);
  q->SetFunction(fn::kFunds);
  q->Send(nullptr, 0, 0, 0);
  // Just sending and answered: a funds query makes no push record.
  EXPECT_EQ(l.events.size(), 2u);
  q->Release();
  // The listener is a local and the host outlives it, so it must be taken off before the test
  // ends.
  host_->Requests().RemoveJobListener(&l);
  host_->Requests().RemovePushListener(&l);
}

TEST_F(SimFixture, RefusedOrderIsNotSentToTheBroker) {
  Listener l;
  l.refuseWith = "该帐户的股份已锁仓!";
  host_->Requests().AddPushListener(&l);
  std::string shown;
  host_->Requests().SetRefusalNotice([&](const std::string& text) { shown = text; });
  IKrJob* job = OrderJob(client_, "600000", 0, "10.01", 100);
  job->Send(nullptr, 0, 0, 0);
  EXPECT_EQ(job->Wait(0, 0), 0);
  // A refused order still completes for its sender: Wait turns 0, the code is not 0 and the error
  // text is the listener's. The broker, though, has no order, and the sent record is kept with its
  // refused mark.
  EXPECT_NE(job->GetReturnCode(), 0);
  EXPECT_STREQ(job->GetErrorText(), "该帐户的股份已锁仓!");
  EXPECT_TRUE(host_->Broker().Account("A1")->orders.empty());
  EXPECT_EQ(shown, "该帐户的股份已锁仓!") << "the host shows the text";
  ASSERT_EQ(host_->Requests().Refusals().size(), 1u);
  EXPECT_TRUE(host_->Requests().Sent()[0].refused);
  job->Release();
  host_->Requests().RemovePushListener(&l);
}

TEST_F(SimFixture, PolledAnswerWaitsForItsDelayAndCanBeClaimedEarly) {
  // The policy applies to requests sent after it is set, so it comes before Send.
  host_->Requests().SetPolicy(fn::kFunds, hostsim::FunctionPolicy::Delay(300));
  IKrJob* job = client_->CreateJob(0, 0);
  job->SetFieldText(f::kAccountId, "A1", 0);
  job->SetFunction(fn::kFunds);
  DWORD handle = job->Send(nullptr, 0, 0, 0);
  // Claimed right after Send, before the answer: still the job.
  IKrJob* claimed = host_->Requests().Claim(handle);
  // Claiming early removes the hub's entry but does not disturb the pending answer. The claim's
  // reference is separate from the sender's and is released on its own.
  ASSERT_EQ(claimed, job);
  EXPECT_EQ(host_->Requests().Claim(handle), nullptr) << "an entry is claimed once";
  claimed->Release();
  EXPECT_NE(job->Wait(0, 0), 0);
  fyx::AdvanceClock(299);
  EXPECT_NE(job->Wait(0, 0), 0);
  // 299 ms is too early and 299 + 1 = 300 is due: the boundary itself counts.
  fyx::AdvanceClock(1);
  // Time alone does not deliver a polled answer. It is due here, yet it stays outstanding until
  // the sender's next Wait, two lines on, hands it over.
  EXPECT_EQ(host_->Requests().Outstanding(), 1) << "a polled answer is delivered by its sender's Wait";
  EXPECT_EQ(job->Wait(0, 0), 0);
  EXPECT_EQ(job->GetReturnCode(), 0);
  EXPECT_EQ(job->GetRowCount(), 1);
  job->Release();
  EXPECT_EQ(host_->Requests().Outstanding(), 0);
  EXPECT_EQ(host_->Requests().Unclaimed(), 0);
}

// A worker polls every 10 ms as the request layer does; the virtual clock
// moves while every thread waits, so the delayed answer comes without a
// real wait.
struct Poller {
  // Plain fields without a lock: the worker and its listener write them, and the test reads them
  // after the thread has been waited for.
  IKrClient* client;
  DWORD sendingThread = 0;
  DWORD listenerThread = 0;
  int polls = 0;
  // Starts at -1, so a worker that never got to its answer cannot be mistaken for one that got no
  // rows.
  int rows = -1;
  long long waitedMs = 0;
};

struct ThreadListener : IKrJobListener {
  // Has to be set before the listener is added, as OnJobSending writes through it without a check.
  Poller* p;
  void OnJobSending(IKrJob*) override { p->listenerThread = GetCurrentThreadId(); }
  void Reserved1(IKrJob*) override {}
  void OnJobAnswered(IKrJob*) override {}
  void Reserved3(IKrJob*) override {}
};

// Sends a holdings request on its own thread and polls until Wait turns 0. The job is created,
// polled and released on this thread, and the results go back through the Poller, which must
// outlive the thread.
UINT PollWorker(void* arg) {
  auto* p = static_cast<Poller*>(arg);
  p->sendingThread = GetCurrentThreadId();
  IKrJob* job = p->client->CreateJob(0, 0);
  job->SetFunction(fn::kHoldings);
  long long start = fyx::WallMillis();
  job->Send(nullptr, 0, 0, 0);
  while (job->Wait(0, 0) != 0) {
    ++p->polls;
    // The sleep is what lets the virtual clock move. Polling without it would keep this thread
    // running and the delayed answer would not come due.
    Sleep(10);
  }
  p->waitedMs = fyx::WallMillis() - start;
  job->MoveFirst();
  p->rows = job->GetRowCount();
  job->Release();
  return 0;
}

// Before its answer a request reads as its send went: -1 unsent, 0 once it
// left; the answer's code replaces that when it comes (a late refusal too).
// A refusal before the request leaves reads at once.
TEST_F(SimFixture, TheSendsReturnCodeReadsAtOnceAndTheAnswerLater) {
  // Without a delay the refusal is already there when Send returns, so the 0 of a request that
  // merely left is never seen for this order.
  host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Failure("可用资金不足", -7));
  host_->Requests().SetPolicy(fn::kFunds, hostsim::FunctionPolicy::Delay(300));
  IKrJob* job = OrderJob(client_, "600000", 0, "10.00", 100);
  EXPECT_EQ(job->GetReturnCode(), -1) << "not sent";
  job->Send(nullptr, 0, 0, 0);
  EXPECT_EQ(job->GetReturnCode(), -7) << "answered inside the send";
  job->Release();

  hostsim::FunctionPolicy late = hostsim::FunctionPolicy::Failure("可用资金不足", -7);
  late.delayMs = 300;
  // Replaces the earlier policy for orders. The same refusal now comes 300 ms later, and until
  // then the return code stays at 0, so a 0 before Wait turns 0 does not mean that the order was
  // accepted.
  host_->Requests().SetPolicy(fn::kOrder, late);
  job = OrderJob(client_, "600000", 0, "10.00", 100);
  job->Send(nullptr, 0, 0, 0);
  EXPECT_NE(job->Wait(0, 0), 0);
  EXPECT_EQ(job->GetReturnCode(), 0) << "the send went out";
  fyx::AdvanceClock(300);
  EXPECT_EQ(job->Wait(0, 0), 0);
  EXPECT_EQ(job->GetReturnCode(), -7) << "the answer's refusal";
  job->Release();

  Listener l;
  l.refuseWith = "风控拒绝";
  host_->Requests().AddPushListener(&l);
  // The delayed policy is still in force, but the listener's refusal comes before the request
  // leaves, so the code is there without moving the clock.
  job = OrderJob(client_, "600000", 0, "10.00", 100);
  job->Send(nullptr, 0, 0, 0);
  EXPECT_NE(job->GetReturnCode(), 0) << "refused before it left";
  EXPECT_STREQ(job->GetErrorText(), "风控拒绝");
  job->Release();
  host_->Requests().RemovePushListener(&l);
}

TEST_F(SimFixture, WorkerPollsADelayedAnswerOnTheVirtualClock) {
  host_->Requests().SetPolicy(fn::kHoldings, hostsim::FunctionPolicy::Delay(2000));
  host_->Broker().SetHolding("A1", "600000", 100, 9.0);
  Poller p{client_};
  ThreadListener l;
  l.p = &p;
  host_->Requests().AddJobListener(&l);
  Thread* t = BeginThread(PollWorker, &p);
  ASSERT_NE(t, nullptr);
  // Everything below depends on the worker having ended: the results are read without a lock, and
  // both the listener and the Poller are locals.
  ASSERT_TRUE(WaitForThread(t, INFINITE));
  delete t;
  host_->Requests().RemoveJobListener(&l);
  EXPECT_EQ(p.rows, 1);
  EXPECT_GE(p.waitedMs, 2000);
  // The virtual clock gives close bounds: 2000 ms in steps of 10 makes about 200 polls, with one
  // allowed for the edge and less than 100 ms of extra time.
  EXPECT_LT(p.waitedMs, 2100);
  EXPECT_GE(p.polls, 199);
  EXPECT_EQ(p.listenerThread, p.sendingThread) << "listeners run on the sender's thread";
}

TEST_F(SimFixture, SenderMayReleaseAtOnceAndClaimLater) {
  IKrJob* job = client_->CreateJob(0, 0);
  job->SetFunction(fn::kShareholderCodes);
  job->SetFieldInt(f::kKeepAnswer, 1);
  job->SetFieldInt(f::kSerial, static_cast<int>(job->GetSerial()));
  // The job has its serial before it is sent. Giving that serial to Send makes it the handle too,
  // so a sender can note it down and let go of the job at once.
  DWORD serial = job->GetSerial();
  EXPECT_EQ(job->Send(nullptr, 0, 0, serial), serial);
  job->Release();
  // The sender's reference is gone, so the hub's entry alone has kept the job and its rows for
  // this claim.
  IKrJob* answer = host_->Requests().Claim(serial);
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->Wait(0, 0), 0);
  EXPECT_EQ(answer->GetRowCount(), 2);
  answer->Release();
}

// The answer's rows live in the job: the hub's entry holds it until it is
// claimed, and the history keeps only what the answer said.
TEST_F(SimFixture, HubLetsGoOfAnAnswerOnceClaimedAndKeepsASummary) {
  for (const char* code : {"600000", "000001"}) host_->Broker().SetHolding("A1", code, 100, 9.5);
  IKrJob* job = client_->CreateJob(0, 0);
  job->SetFunction(fn::kHoldings);
  DWORD handle = job->Send(nullptr, 0, 0, 0);
  ASSERT_EQ(job->Wait(0, 0), 0);
  // The reference count belongs to the simulated job and is not part of IKrJob, hence the cast.
  auto* sim = static_cast<hostsim::SimJob*>(job);
  EXPECT_EQ(sim->References(), 2) << "the sender's and the unclaimed entry's";
  IKrJob* claimed = host_->Requests().Claim(handle);
  ASSERT_EQ(claimed, job);
  claimed->Release();
  EXPECT_EQ(sim->References(), 1) << "only the sender holds the rows now";
  EXPECT_EQ(host_->Requests().Unclaimed(), 0);
  EXPECT_EQ(job->GetRowCount(), 2);
  job->Release();

  IKrJob* order = OrderJob(client_, "600000", 0, "10.01", 100);
  order->Send(nullptr, 0, 0, 0);
  // The claim takes the hub's entry away and the release drops its reference, leaving the order
  // with its sender alone.
  host_->Requests().Claim(order->GetSerial())->Release();
  order->Release();
  // Both jobs have been released by now, so these summaries have to hold their own values. They
  // stand in the order in which the answers came, holdings first.
  auto answers = host_->Requests().Answers();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].serial, handle);
  EXPECT_EQ(answers[0].function, fn::kHoldings);
  EXPECT_EQ(answers[0].returnCode, 0);
  EXPECT_EQ(answers[0].rowCount, 2);
  EXPECT_EQ(answers[1].rowCount, 1);
  // An order's answer is one row, and the summary keeps the order number from it.
  EXPECT_EQ(answers[1].orderNumber, host_->Broker().Account("A1")->orders.back().number);
}

TEST_F(SimFixture, ReplyIsPostedOnceWithHandleAndTag) {
  std::vector<hostsim::PostedReply> seen;
  // The poster receives the reply in place of the window system, which is why a made-up window
  // handle works below.
  host_->Requests().SetReplyPoster([&](const hostsim::PostedReply& r) { seen.push_back(r); });
  HWND window = reinterpret_cast<HWND>(0x1234);
  IKrJob* job = OrderJob(client_, "600000", 0, "10.01", 100);
  // The key 7 is folded into the order tag. The host returns the tag unchanged in lParam, so the
  // receiver can tell which of its orders a reply belongs to.
  DWORD tag = host::tag::WithKey(host::tag::kOrder, 7);
  DWORD handle = job->Send(window, host::WM_HOST_REPLY, tag, 0);
  job->Release();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].window, window);
  EXPECT_EQ(seen[0].message, host::WM_HOST_REPLY);
  EXPECT_EQ(seen[0].wParam, handle);
  EXPECT_EQ(static_cast<DWORD>(seen[0].lParam), tag);
  // wParam is the handle that Send returned, and claiming by it is how a window gets at the answer
  // after its sender has released the job.
  IKrJob* answer = host_->Requests().Claim(static_cast<DWORD>(seen[0].wParam));
  ASSERT_NE(answer, nullptr);
  answer->MoveFirst();
  ASSERT_TRUE(answer->MoveNext());
  EXPECT_FALSE(Field(answer, f::kOrderNumber).empty());
  answer->Release();
  EXPECT_EQ(host_->Requests().PostedReplies().size(), 1u);
}

TEST_F(SimFixture, ReplyReachesTheSendersWindowQueue) {
  HWND window = CreateWindow(WC_STATIC, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  host_->Requests().SetPolicy(fn::kQuote, hostsim::FunctionPolicy::Delay(50));
  IKrJob* job = client_->CreateJob(0, 0);
  job->SetFieldText(f::kCode, "600000", 0);
  job->SetFunction(fn::kQuote);
  DWORD handle = job->Send(window, host::WM_HOST_REPLY, host::tag::kQuote, 0);
  job->Release();
  MSG msg{};
  // Nothing may be in the queue before the 50 ms are over.
  EXPECT_FALSE(PeekMessage(&msg, window, host::WM_HOST_REPLY, host::WM_HOST_REPLY, PM_REMOVE));
  // Past the answer's due time (a tie would let this thread run on at once,
  // beside the hub's reply thread delivering it).
  fyx::AdvanceClock(51);
  // Unlike a polled request, one sent with a window is delivered by the hub itself. Nobody called
  // Wait here, and the job has already been released.
  EXPECT_EQ(host_->Requests().Outstanding(), 0);
  EXPECT_EQ(host_->Requests().PostedReplies().size(), 1u);
  ASSERT_TRUE(PeekMessage(&msg, window, host::WM_HOST_REPLY, host::WM_HOST_REPLY, PM_REMOVE));
  EXPECT_EQ(msg.wParam, handle);
  EXPECT_EQ(msg.lParam, static_cast<LPARAM>(host::tag::kQuote));
  EXPECT_FALSE(PeekMessage(&msg, window, host::WM_HOST_REPLY, host::WM_HOST_REPLY, PM_REMOVE)) << "posted once";
  IKrJob* answer = host_->Requests().Claim(static_cast<DWORD>(msg.wParam));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->GetRowCount(), 1);
  answer->Release();
  DestroyWindow(window);
}

TEST_F(SimFixture, RowCursor) {
  // The third pass sets 000001 again, from 200 to 300, and replaces that holding instead of adding
  // one. With 600036 added below this makes three rows: 600000, 000001 and 600036.
  for (int i = 0; i < 3; ++i) host_->Broker().SetHolding("A1", i == 0 ? "600000" : "000001", 100 * (i + 1), 9.5);
  host_->AddStock("600036", "招商银行", 30.0, 1);
  host_->Broker().SetHolding("A1", "600036", 500, 29.0);
  IKrJob* job = client_->CreateJob(0, 0);
  job->SetFunction(fn::kHoldings);
  job->Send(nullptr, 0, 0, 0);
  ASSERT_EQ(job->Wait(0, 0), 0);
  ASSERT_EQ(job->GetRowCount(), 3);
  // Starts as "x" so that the failed read can be seen to empty the buffer.
  char buf[32] = "x";
  EXPECT_FALSE(job->GetFieldValue(f::kCode, buf, sizeof buf, 0)) << "no row before MoveFirst/MoveNext";
  EXPECT_STREQ(buf, "");
  job->MoveFirst();
  EXPECT_FALSE(job->GetFieldValue(f::kCode, buf, sizeof buf, 0)) << "MoveFirst is before row 0";
  EXPECT_TRUE(job->MoveNext());
  EXPECT_EQ(Field(job, f::kCode), "600000");
  EXPECT_TRUE(job->MoveNext());
  EXPECT_TRUE(job->MoveNext());
  EXPECT_EQ(Field(job, f::kCode), "600036");
  // Moving past the end fails but keeps the rows; MoveTo can still go back to any of them.
  EXPECT_FALSE(job->MoveNext()) << "past the last row";
  EXPECT_EQ(job->GetRowCount(), 3);
  EXPECT_TRUE(job->MoveTo(1));
  EXPECT_EQ(Field(job, f::kCode), "000001");
  EXPECT_TRUE(job->MoveNext());
  EXPECT_EQ(Field(job, f::kCode), "600036") << "MoveNext after MoveTo(k) goes to k+1";
  // Three rows give the valid indexes 0 to 2, so 3 and -1 are both turned down.
  EXPECT_FALSE(job->MoveTo(3));
  EXPECT_FALSE(job->MoveTo(-1));
  // Row text by answer column.
  job->MoveTo(0);
  WORD id = 0;
  const char* name = nullptr;
  // Outputs that are not wanted may be passed as null. Column 0 is the code, so GetRowText(0)
  // reads the same text as the field does.
  ASSERT_TRUE(job->GetColumnInfo(0, &id, nullptr, nullptr, 0, nullptr, &name));
  EXPECT_EQ(id, f::kCode);
  char text[198];
  EXPECT_TRUE(job->GetRowText(0, text, sizeof text, 0));
  EXPECT_STREQ(text, "600000");
  // A short buffer gets a cut text that never splits a character.
  job->GetFieldValue(f::kName, buf, 5, 0);
  EXPECT_STREQ(buf, "浦");
  job->Release();
}

TEST_F(SimFixture, ColumnsAreKnownBeforeSending) {
  IKrJob* job = client_->CreateJob(0, 0);
  job->SetOption5(0);
  job->SetFunction(fn::kFillsNew);
  // The columns follow from the function number, so SetFunction has to come first, while no Send
  // is needed.
  int n = job->GetColumnCount();
  ASSERT_GT(n, 0);
  bool has146 = false, has169 = false;
  for (int i = 0; i < n; ++i) {
    WORD id;
    BYTE type;
    ASSERT_TRUE(job->GetColumnInfo(i, &id, &type, nullptr, 0, nullptr, nullptr));
    // The loop collects what it finds, so the test asks that the two columns are present and says
    // nothing about their positions.
    has146 |= id == f::kOrderNumber;
    has169 |= id == f::kFillPosition;
  }
  EXPECT_TRUE(has146);
  EXPECT_TRUE(has169);
  // Valid column indexes end at n - 1.
  EXPECT_FALSE(job->GetColumnInfo(n, nullptr, nullptr, nullptr, 0, nullptr, nullptr));
  job->Release();
}

TEST_F(SimFixture, RequestFieldsKeepTheirTextForms) {
  IKrJob* job = client_->CreateJob(0, 0);
  job->SetFieldInt(f::kQuantity, -5);
  // Larger than a signed 32-bit number can hold (2147483647); the expected text shows that it is
  // kept as unsigned.
  job->SetFieldDword(f::kSendTick, 4000000000u);
  job->SetFieldDouble(f::kPrice, 10.5f, 3);
  // A tie rounds as the module's Format rounds it (away from zero), where
  // the C library would print 10.12.
  job->SetFieldDouble(f::kFillPrice, 10.125f, 2);
  job->SetFieldText(f::kCode, "600000", 0);
  job->SetFunction(fn::kQuote);
  char buf[32];
  struct { int field; const char* text; } cases[] = {{f::kQuantity, "-5"},
                                                     {f::kSendTick, "4000000000"},
                                                     {f::kPrice, "10.500"},
                                                     {f::kFillPrice, "10.13"},
                                                     {f::kCode, "600000"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_TRUE(job->GetRequestText(c.field, buf, sizeof buf, "def"));
    EXPECT_STREQ(buf, c.text);
  }
  // A field that was not set gives false, but the fallback is still copied, so the buffer can be
  // used either way.
  EXPECT_FALSE(job->GetRequestText(999, buf, sizeof buf, "def"));
  EXPECT_STREQ(buf, "def");
  job->Release();
}

TEST_F(SimFixture, PolicyFailuresAndDrops) {
  // Text, return code and error code are given separately and come back through three different
  // getters.
  host_->Requests().SetPolicy(fn::kOrdersNew, hostsim::FunctionPolicy::Failure("不被支持", -3, -10005));
  IKrJob* job = client_->CreateJob(0, 0);
  job->SetFunction(fn::kOrdersNew);
  job->Send(nullptr, 0, 0, 0);
  ASSERT_EQ(job->Wait(0, 0), 0);
  EXPECT_EQ(job->GetReturnCode(), -3);
  EXPECT_STREQ(job->GetErrorText(), "不被支持");
  EXPECT_EQ(job->GetErrorCode(), -10005);
  // A failed answer is complete, as Wait is 0, but it has no rows.
  EXPECT_EQ(job->GetRowCount(), 0);
  job->Release();

  host_->Requests().SetPolicy(fn::kFunds, hostsim::FunctionPolicy::Drop());
  IKrJob* dropped = client_->CreateJob(0, 0);
  dropped->SetFunction(fn::kFunds);
  dropped->Send(nullptr, 0, 0, 0);
  fyx::AdvanceClock(60000);
  EXPECT_NE(dropped->Wait(0, 0), 0) << "a dropped request is never answered by itself";
  host_->Requests().ReleaseDropped();
  // Letting dropped requests go ends them with a failure code, so a polling loop stops and does
  // not take the result for a real answer.
  EXPECT_EQ(dropped->Wait(0, 0), 0);
  EXPECT_NE(dropped->GetReturnCode(), 0);
  dropped->Release();
}

TEST_F(SimFixture, ClientReferencesAndIdentity) {
  EXPECT_EQ(host_->FindClient(client_->GetAccountKey2()), client_);
  // The host finds a client by account id as well as by token, and its lookups add no reference:
  // after the single Acquire below the count is 1.
  EXPECT_EQ(host_->FindClient("A1"), client_);
  EXPECT_EQ(client_->Acquire(), client_);
  EXPECT_EQ(client_->References(), 1);
  client_->Release();
  EXPECT_EQ(client_->References(), 0);
  IKrUser* u = client_->GetUser();
  ASSERT_NE(u, nullptr);
  EXPECT_STREQ(u->GetUserId(), "u1");
  // A null array with length 0 is allowed and still gives the count.
  EXPECT_EQ(u->GetClients(nullptr, 0), 1);
  EXPECT_EQ(u->GetSingleAccountFlag(0, 0), 1);
  // 9 is a marker that the lookup must replace for a known code and, set again below, must leave
  // alone for an unknown one.
  BYTE cls = 9;
  SHORT dec = 0;
  signed char unit = 0;
  EXPECT_TRUE(u->LookupStock("000001", &cls, &dec, nullptr, &unit));
  EXPECT_EQ(cls, 0);
  EXPECT_EQ(dec, 2);
  EXPECT_LT(unit, 0);
  cls = 9;
  EXPECT_FALSE(u->LookupStock("999999", &cls, &dec, nullptr, &unit));
  EXPECT_EQ(cls, 9) << "unknown code leaves the outputs";
  IXMLProfile* info = client_->GetLoginInfo();
  XmlNode li = info->FindPath("ROOT/logininfo");
  ASSERT_NE(li, nullptr);
  EXPECT_STREQ(info->GetAttribute(li, "QSID"), "1");
  EXPECT_NE(info->FindPath("ROOT/Gddms/Values/Value"), nullptr);
  hostsim::AccountSetup setup;
  setup.userId = "u2";
  setup.accountId = "B1";
  setup.kind = 26;
  // The configured path lands under ROOT/Configs in the login data with its value in the Val
  // attribute, and kind appears there as QSID, here "26".
  setup.configs = {{"WTCONTROL/FYXZCGP", "1"}};
  hostsim::SimClient* b = host_->AddAccount(setup);
  EXPECT_EQ(b->LoginInfo().Value("ROOT/Configs/WTCONTROL/FYXZCGP", "Val"), "1");
  EXPECT_EQ(b->LoginInfo().Value("ROOT/logininfo", "QSID"), "26");
  // Wrapped in a string so that the texts are compared and not the two pointers.
  EXPECT_NE(b->GetAccountKey2(), std::string(client_->GetAccountKey2()));
}

}  // namespace
