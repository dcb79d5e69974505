// The push-data worker on the simulated host: pushed requests queued as the
// service object queues them, applied by the running worker to the
// logged-in accounts they name, on the virtual clock.
#include "accounts/push_data_worker.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_registry.h"
#include "accounts/fill_lists.h"
#include "accounts/fill_record.h"
#include "host/helper_names.h"
#include "hostsim/helper_base.h"
#include "platform/kernel/thread.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "services/trace_log.h"
#include "tests/accounts/order_fixture.h"

namespace {

using accounts_test::OrderFixture;

// Pushes account and order events through QueuePushJob and checks what the worker thread makes of
// them: flags on the accounts, changes to cached orders, messages to the panel and calls to host
// helpers. A test usually prepares accounts and orders, starts the worker, queues jobs and calls
// Settle() before it looks at the results, because the worker applies jobs on its own thread. The
// panel window belongs to the test thread, so that thread has to serve the worker's sends while it
// waits. Queue, worker pointer, stop flag and recorded lists are globals, so they must be put back
// between tests.
constexpr UINT kListRefresh = WM_USER + 20999;

// What the multi-account panel heard (its procedure runs on the test thread).
struct Heard {
  UINT msg;
  WPARAM wp;
  LPARAM lp;
  PushJob job;  // a copy of the job a WM_WT_ANSWERED carried
};
std::vector<Heard> g_heard;

LRESULT PanelProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kListRefresh || msg == WM_WT_ANSWERED) {
    Heard heard{msg, wp, lp, {}};
    // The job is copied while the message is being handled, so the checks made later do not depend
    // on how long the sender keeps it.
    if (msg == WM_WT_ANSWERED && wp) heard.job = *reinterpret_cast<const PushJob*>(wp);
    g_heard.push_back(heard);
    return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

// A host helper that records the words of its notice slots.
class NoticeHelper final : public hostsim::SimHelperBase<> {
 public:
  struct Call {
    int slot;
    INT_PTR a, b, c;
    std::string text;  // the word the slot reads as text (a or b)
  };
  INT_PTR CallService(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR, INT_PTR) override {
    // Only the word chosen by textInA is read as text; the other may be a plain number, and
    // reading that as a pointer could crash.
    calls.push_back({25, a, b, c, textInA ? reinterpret_cast<const char*>(a) : reinterpret_cast<const char*>(b)});
    return 0;
  }
  INT_PTR CallService28(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR, INT_PTR) override {
    calls.push_back({28, a, b, c, reinterpret_cast<const char*>(b)});
    return 0;
  }
  bool textInA = false;
  std::vector<Call> calls;
};

// Stands for a running worker while jobs are queued for a worker that has
// not started yet.
struct WorkerStandIn : Thread {};

// Reverse orders handed to the trigger engine.
std::vector<std::string> g_reversed;
void RecordReverse(ClientInfo*, WtRecord* order) { g_reversed.push_back(order->wtbh); }

int Today() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  // The date as one number: 28 December 2026 gives 20260000 + 1200 + 28 = 20261228, the form
  // nTradeDate is set in.
  return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

// Sets up one account of user u1 that takes pushed requests, with three recording helpers, and
// leaves the worker and the panel optional: a test starts or opens them itself.
class PushData : public OrderFixture {
 protected:
  PushData() {
    EmptyPushJobQueue();
    PushSeenFlag = 0;
    g_bVipFirstQuery = 1;
    OrderTiming.PushLatencyLast = 0;
    OrderTiming.PushLatencyMax = 0;
    OrderTiming.PushLatencyMin = 0;
    g_heard.clear();
    g_reversed.clear();
    SetReverseOrderHook(&RecordReverse);
    std::filesystem::create_directories(host_->LogPath());
    // The path and the trace flag are set before any worker runs, since several tests count the
    // lines it writes.
    std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", host_->LogPath().c_str());
    g_bTraceLog = 1;
    Prepare(rec_, "u1");
    Enrol(rec_);
    etf_.textInA = true;
    port_->RegisterHelper(host::kHelperVip, &vip_);
    port_->RegisterHelper(host::kHelperPolicy, &policy_);
    port_->RegisterHelper(host::kHelperEtf, &etf_);
  }
  ~PushData() override {
    // The worker goes first: it may still be sending to the panel or using the queue and the hook
    // that the next lines take away.
    StopWorker();
    ClosePanel();
    EmptyPushJobQueue();
    SetReverseOrderHook(nullptr);
    PushSeenFlag = 0;
    g_bTraceLog = 0;
    g_szLogPath[0] = '\0';
  }

  static void Prepare(ClientInfo* r, const char* userId) {
    r->szUserId = userId;
    // Today's date is needed: an account whose trading day has passed is skipped when an account
    // change is pushed.
    r->nTradeDate = Today();
  }
  static void Enrol(ClientInfo* r) {
    ScopedLock lock(AccountRegistryLock);
    ClientMap[r->szToken] = r;
  }
  // A second account of user u1 (another host client of the same user).
  ClientInfo* SecondAccount() {
    hostsim::AccountSetup setup;
    setup.userId = "u2";
    setup.accountId = "A2";
    ClientInfo* r = MakeRecord(host_->AddAccount(setup));
    // Replaces the host's user id u2 by u1, so a request naming u1 matches both accounts while
    // their account ids stay different.
    Prepare(r, "u1");
    Enrol(r);
    return r;
  }

  void StartWorker() {
    ASSERT_TRUE(StartPushDataWorker());
    // Kept apart from the global so that StopWorker() knows it has a thread to end and delete.
    worker_ = g_pPushDataThread.load();
    ASSERT_NE(worker_, nullptr);
  }
  void StopWorker() {
    if (!worker_) return;
    g_bExit = 1;
    // Serves sends while waiting: the worker may be blocked in a send to the panel of this thread,
    // and a plain wait would then leave both waiting for each other.
    EXPECT_TRUE(fyx::ui::WaitForThreadServingSends(worker_, 60000));
    EXPECT_EQ(worker_->ExitCode(), 0u);
    delete worker_;
    worker_ = nullptr;
    g_pPushDataThread = nullptr;
    // Lowered only after the thread has ended, or the worker could miss the stop.
    g_bExit = 0;
  }

  void OpenPanel() {
    WNDCLASS wc = {};
    wc.lpfnWndProc = &PanelProc;
    wc.lpszClassName = "PushDataTestPanel";
    RegisterClass(&wc);
    panel_ = CreateWindow("PushDataTestPanel", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(panel_, nullptr);
    g_hVipPanelWnd = panel_;
  }
  void ClosePanel() {
    if (!panel_) return;
    g_hVipPanelWnd = nullptr;
    DestroyWindow(panel_);
    panel_ = nullptr;
  }

  static host::PushRecord Record(int accountKind, const std::string& identity) {
    host::PushRecord r = {};
    r.size = 208;
    r.kind = accountKind;
    std::snprintf(r.identity, sizeof r.identity, "%s", identity.c_str());
    return r;
  }
  static host::PushOrderBlock Block(const char* wtbh, const char* cjbh, int qty, double price = 10.5,
                                    int bsflag = 0) {
    host::PushOrderBlock b = {};
    const std::uint32_t ymd[3] = {2026, 12, 28};
    // The head is a raw byte area, so the three 32-bit numbers for year, month and day are copied
    // in as they lie in memory.
    std::memcpy(b.head, ymd, sizeof ymd);
    b.hour = 9;
    b.minute = 31;
    b.second = 5;
    std::snprintf(b.orderNumber, sizeof b.orderNumber, "%s", wtbh);
    std::snprintf(b.fillNumber, sizeof b.fillNumber, "%s", cjbh);
    b.price = price;
    b.quantity = qty;
    std::snprintf(b.position, sizeof b.position, "%s", "P7");
    b.eventType = bsflag;
    std::snprintf(b.remark, sizeof b.remark, "%s", "R9");
    std::snprintf(b.code, sizeof b.code, "%s", "600000");
    PutField(b.name, sizeof b.name, "浦发银行");
    b.decimalsFlag = 2;
    return b;
  }

  BOOL Push(DWORD kind, const std::string& identity, int accountKind = 1) {
    // The record is a local; PushJob holds its own copy, so this one may go out of scope as soon
    // as the call returns. What identity must hold to find an account depends on the kind: the
    // user id for kinds 0 and 1, the user key for the account and holdings changes.
    host::PushRecord r = Record(accountKind, identity);
    return QueuePushJob(kind, &r, sizeof r, nullptr, 0, 0);
  }
  BOOL PushFill(const host::PushOrderBlock& b, DWORD submitted = 0) {
    host::PushRecord r = Record(1, rec_->szUserKey);
    return QueuePushJob(host::kPushOrderEvent, &r, sizeof r, &b, sizeof b, submitted);
  }

  // Lets the worker finish every queued job: once the queue is empty, the
  // last job taken is done within the worker's next 10 ms pause. Serves the
  // worker's sends to the panel meanwhile.
  static void Settle() {
    // Bounded, so a worker that never empties the queue fails the check below instead of hanging
    // the test.
    for (int i = 0; i < 10000 && PushJobCount() != 0; ++i) {
      fyx::ui::ServePendingSends();
      Sleep(1);
    }
    EXPECT_EQ(PushJobCount(), 0u);
    for (int i = 0; i < 30; ++i) {
      fyx::ui::ServePendingSends();
      Sleep(1);
    }
  }

  // A cached open order of A1.
  WtRecord* Cache(const char* wtbh, int wtsl, int cjsl = 0, DWORD sendTick = 0, int markA = 0, int markC = 0) {
    WtInfo info = Info(wtbh, "600000", wtsl);
    info.nMarkA = markA;
    info.nMarkC = markC;
    WtRecord* o = AddWtToCache(rec_, &info);
    EXPECT_NE(o, nullptr);
    // Some tests add orders while the worker runs, so the two fields are written under the lock
    // that guards the orders.
    ScopedLock lock(*rec_->pWtLock);
    o->cjsl = cjsl;
    o->dwSendTick = sendTick;
    return o;
  }
  // Returns the quantities in chain order, head first, so a test can check both what was booked
  // and where it was linked in.
  std::vector<int> Chain(WtRecord* o) {
    std::vector<int> q;
    ScopedLock lock(*rec_->pWtLock);
    for (CjInfo* c = o->pCjList; c; c = c->pNext) q.push_back(c->cjsl);
    return q;
  }
  bool InOpenMap(const char* wtbh) {
    ScopedLock lock(*rec_->pOpenWtLock);
    return rec_->OpenWtMap.count(wtbh) != 0;
  }
  size_t ParkedFills() {
    size_t n = 0;
    ScopedLock lock(*rec_->pParkedLock);
    for (EtfWtRecord* e = rec_->pParkedFills; e; e = e->pNext) ++n;
    return n;
  }

  std::string Log(const char* topic) {
    SYSTEMTIME st;
    GetLocalTime(&st);
    std::ifstream in(TraceLogFileName(topic, st), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    // The log is read as code page 936 and converted so that the Chinese search words in the tests
    // can match. A log that does not exist gives an empty text and so a count of 0.
    return FromCp936(s.str());
  }
  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // Moves on by one character, not by the length of the word, so overlapping matches count: aa
    // is found twice in aaa.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  size_t HeardOf(UINT msg) const {
    size_t n = 0;
    for (const Heard& h : g_heard) n += h.msg == msg;
    return n;
  }
  std::vector<int> StateValues(int id) {
    std::vector<int> out;
    for (const auto& s : port_->StateValues())
      if (s.id == id) out.push_back(s.value);
    return out;
  }

  Thread* worker_ = nullptr;
  HWND panel_ = nullptr;
  NoticeHelper vip_;
  NoticeHelper policy_;
  NoticeHelper etf_;
};

TEST_F(PushData, PushModeFollowsTheUserIdAndStopsAtTheFirstSingleAccount) {
  ClientInfo* other = SecondAccount();
  StartWorker();
  // Kinds 0 and 1 name the user id; the user key names nobody here.
  ASSERT_TRUE(Push(host::kPushChannelUp, rec_->szUserKey));
  Settle();
  EXPECT_EQ(rec_->bPushActive, 0);
  EXPECT_EQ(PushSeenFlag, 0);

  ASSERT_TRUE(Push(host::kPushChannelUp, "u1"));
  Settle();
  EXPECT_EQ(rec_->bPushActive, 1);
  EXPECT_EQ(other->bPushActive, 1);
  EXPECT_EQ(PushSeenFlag, 1);

  // Another account kind is another brokerage.
  ASSERT_TRUE(Push(host::kPushChannelDown, "u1", 7));
  Settle();
  EXPECT_EQ(rec_->bPushActive + other->bPushActive, 2);

  // With the single-account flag the walk ends at the first account it takes.
  rec_->bSingleAccount = 1;
  other->bSingleAccount = 1;
  ASSERT_TRUE(Push(host::kPushChannelDown, "u1"));
  Settle();
  // Checks the sum and not a given account, since which one the walk meets first depends on the
  // order of the registry.
  EXPECT_EQ(rec_->bPushActive + other->bPushActive, 1);
  EXPECT_EQ(PushSeenFlag, 1);  // stays set
  EXPECT_EQ(Count(Log("lock"), "exit lock TRUE...1\r\n"), Count(Log("lock"), "exit lock FALSE...1-1\r\n"));
}

TEST_F(PushData, AccountsThatCannotTakeARequestAreSkipped) {
  struct Case {
    const char* what;
    std::function<void(ClientInfo*)> set;
    int applied;
  };
  const Case cases[] = {
      {"usable", [](ClientInfo*) {}, 1},
      {"trading day passed", [](ClientInfo* r) { r->nTradeDate = Today() - 1; }, 0},
      {"logged out", [](ClientInfo* r) { r->bLoggedIn = 0; }, 0},
      {"not connected", [](ClientInfo* r) { r->bReady = 0; }, 0},
      {"kind 36 without queries", [](ClientInfo* r) { r->nKind = 36; r->nHostFlag1224 = 0; }, 0},
      {"kind 36 with queries", [](ClientInfo* r) { r->nKind = 36; r->nHostFlag1224 = 1; }, 1},
  };
  StartWorker();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one record, so every field a case may change is put back first, along with
    // the flag being checked.
    rec_->nKind = 1;
    rec_->nTradeDate = Today();
    rec_->bLoggedIn = 1;
    rec_->bReady = 1;
    rec_->bPushRefresh = 0;
    c.set(rec_);
    // Sends the account's current kind, so in the kind 36 cases the request still matches and
    // nHostFlag1224 alone decides.
    ASSERT_TRUE(Push(host::kPushAccountChanged, rec_->szUserKey, rec_->nKind));
    Settle();
    EXPECT_EQ(rec_->bPushRefresh, c.applied);
  }
}

TEST_F(PushData, AccountChangesAskBothWorkersForAPass) {
  StartWorker();
  ASSERT_TRUE(Push(host::kPushAccountChanged, rec_->szUserKey));
  Settle();
  EXPECT_EQ(rec_->bPushRefresh, 1);
  EXPECT_EQ(rec_->bRefreshData, 1);
  EXPECT_EQ(rec_->bRefreshFunds, 1);
  EXPECT_EQ(rec_->bPushHold, 0);
  EXPECT_EQ(g_bFillsWake, 1);
  EXPECT_EQ(g_bFundsWake, 1);
  ASSERT_TRUE(Push(host::kPushHoldingsChanged, rec_->szUserKey));
  Settle();
  EXPECT_EQ(rec_->bPushHold, 1);
}

TEST_F(PushData, AFillCompletesItsOrderOnceAndIsBookedOnce) {
  const DWORD sendTick = GetTickCount() - 40;
  WtRecord* o = Cache("1001", 1000, 800, sendTick);
  Cache("1002", 100);  // keeps the open-order count above 0
  // Taken after both orders are cached, so one completed order lowers it by exactly one.
  const int open = rec_->nOpenWtCount;
  OpenPanel();
  StartWorker();
  const DWORD submitted = GetTickCount();
  const host::PushOrderBlock first = Block("1001", "c1", 300);
  ASSERT_TRUE(PushFill(first, submitted));
  ASSERT_TRUE(PushFill(first, submitted));  // the same fill again
  Settle();
  // 800 filled plus 300 makes 1100, which is cut to the 1000 ordered; the chained fill keeps its
  // own 300.
  EXPECT_EQ(o->cjsl, 1000);
  EXPECT_EQ(Chain(o), std::vector<int>({300}));
  EXPECT_EQ(o->nCjCount, 1u);
  EXPECT_EQ(rec_->nCjCount, 1);
  EXPECT_EQ(rec_->nOpenWtCount, open - 1);
  EXPECT_FALSE(InOpenMap("1001"));
  EXPECT_EQ(rec_->bPushedFill, 1);

  // A late fill of the complete order is chained right after the head but
  // closes nothing again.
  ASSERT_TRUE(PushFill(Block("1001", "c2", 50)));
  Settle();
  EXPECT_EQ(o->cjsl, 1000);
  EXPECT_EQ(Chain(o), std::vector<int>({300, 50}));
  EXPECT_EQ(rec_->nOpenWtCount, open - 1);

  // The fill as chained: the carried head, texts and flags.
  {
    ScopedLock lock(*rec_->pWtLock);
    const CjInfo* c = o->pCjList;
    EXPECT_EQ(c->year, 2026);
    EXPECT_EQ(c->day, 28);
    EXPECT_EQ(c->hour, 9);
    EXPECT_EQ(c->second, 5);
    EXPECT_STREQ(c->cjbh, "c1");
    EXPECT_DOUBLE_EQ(c->cjjg, 10.5);
    EXPECT_STREQ(c->szPosition, "P7");
    EXPECT_STREQ(c->szRemark, "R9");
    EXPECT_EQ(c->nDecimals, 2);
    EXPECT_EQ(c->bValid, 1);
  }
  // Each booked fill told the panel twice; the duplicate told nobody.
  EXPECT_EQ(HeardOf(kListRefresh), 2u);
  ASSERT_EQ(HeardOf(WM_WT_ANSWERED), 2u);
  for (const Heard& h : g_heard) {
    if (h.msg == kListRefresh) {
      EXPECT_EQ(h.wp, 0u);
      EXPECT_EQ(h.lp, 1);
    } else {
      EXPECT_EQ(h.lp, reinterpret_cast<LPARAM>(rec_));
      EXPECT_EQ(h.job.kind, static_cast<DWORD>(host::kPushOrderEvent));
      EXPECT_STREQ(h.job.block.orderNumber, "1001");
    }
  }
  EXPECT_EQ(g_bVipFirstQuery, 0);
  // The host's helpers and state values, and the refresh that follows.
  ASSERT_EQ(vip_.calls.size(), 2u);
  EXPECT_EQ(vip_.calls[0].slot, 28);
  EXPECT_EQ(vip_.calls[0].a, 1);
  EXPECT_EQ(vip_.calls[0].text, "A1");
  ASSERT_EQ(policy_.calls.size(), 2u);
  EXPECT_EQ(policy_.calls[0].slot, 25);
  EXPECT_EQ(policy_.calls[0].text, "A1");
  EXPECT_EQ(StateValues(1).size(), 2u);
  EXPECT_TRUE(StateValues(2).empty());
  EXPECT_EQ(rec_->bPushRefresh, 1);
  EXPECT_EQ(rec_->bRefreshData, 1);
  EXPECT_EQ(rec_->bRefreshFunds, 1);
  // The first measurement sets both bounds.
  // (from the ticks themselves: a loaded machine may see the clock move between them)
  const DWORD latency = submitted - sendTick;
  // The difference is 40 ticks, or a little more if the clock moved. The late fill was queued with
  // submit time 0 and has left the three figures as the first fill set them.
  EXPECT_EQ(OrderTiming.PushLatencyLast, latency);
  EXPECT_EQ(OrderTiming.PushLatencyMax, latency);
  EXPECT_EQ(OrderTiming.PushLatencyMin, latency);
}

TEST_F(PushData, HugeFillQuantitiesAreCutAtTheOrderQuantity) {
  // Each case either passes the int range or starts from the unknown mark -1: 999 + (maximum -
  // 998) is exactly one more than the maximum. A wrapped sum would turn negative and slip under
  // the cut at 1000.
  struct Case {
    const char* wtbh;
    int filled;  // before the fill; negative: not yet known
    int pushed;
  } const cases[] = {
      {"1101", 800, std::numeric_limits<int>::max()},
      {"1102", -1, std::numeric_limits<int>::max()},
      {"1103", 999, std::numeric_limits<int>::max() - 998},
  };
  std::vector<WtRecord*> orders;
  for (const Case& c : cases) orders.push_back(Cache(c.wtbh, 1000, c.filled));
  StartWorker();
  for (const Case& c : cases) ASSERT_TRUE(PushFill(Block(c.wtbh, "c1", c.pushed)));
  Settle();
  for (std::size_t i = 0; i < orders.size(); ++i) {
    SCOPED_TRACE(cases[i].wtbh);
    EXPECT_EQ(orders[i]->cjsl, 1000);
    EXPECT_EQ(Chain(orders[i]), std::vector<int>({cases[i].pushed}));
  }
}

TEST_F(PushData, CancellationsFinishAnOpenOrder) {
  struct Case {
    const char* what;
    host::PushOrderBlock block;
  };
  const Case cases[] = {
      {"fill number -1", Block("2001", "-1", 200)},
      {"no price", Block("2001", "c5", 200, 0.0)},
      {"cancel flag", Block("2001", "c6", 200, 10.0, 2)},
  };
  rec_->nUserMode = 0;
  StartWorker();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WtRecord* o = Cache("2001", 500, 100);
    const int open = rec_->nOpenWtCount;
    const int finished = rec_->nFinishedWtCount;
    ASSERT_TRUE(PushFill(c.block));
    Settle();
    EXPECT_EQ(o->bFinished, 1);
    EXPECT_EQ(o->cjsl, 100);
    // A cancellation is chained as a negative quantity, here the 200 pushed, and does not touch
    // the 100 already filled.
    EXPECT_EQ(Chain(o), std::vector<int>({-200}));
    EXPECT_EQ(rec_->nFinishedWtCount, finished + 1);
    EXPECT_EQ(rec_->nOpenWtCount, open - 1);
    EXPECT_FALSE(InOpenMap("2001"));
    // A second cancellation of the finished order changes no count.
    ASSERT_TRUE(PushFill(Block("2001", "-1", 200, 10.0, 0)));
    Settle();
    EXPECT_EQ(rec_->nFinishedWtCount, finished + 1);
    EXPECT_EQ(rec_->nOpenWtCount, open - 1);
    ResetAccountQueryState(rec_);     // a fresh cache and seen-fill set for the next case
    {
      // Without this the -1 fill pushed in each round would count as already seen in the next.
      ScopedLock lock(*rec_->pSeenFillLock);
      rec_->SeenFills.clear();
    }
  }
  // Six cancellations were pushed, two per case, and only the one that finished the order wrote a
  // line.
  EXPECT_EQ(Count(Log("cdzt"), "2001 已撤"), 3u);
  EXPECT_FALSE(StateValues(2).empty());
}

TEST_F(PushData, AFillOfAnUncachedOrderIsParkedOnlyForASingleAccount) {
  OpenPanel();
  StartWorker();
  // Not single: nothing booked, no answer notice; the fallback still marks
  // the account of the user key, even one whose trading day has passed.
  rec_->nTradeDate = Today() - 1;
  ASSERT_TRUE(PushFill(Block("3001", "c1", 100)));
  Settle();
  EXPECT_EQ(ParkedFills(), 0u);
  EXPECT_EQ(rec_->nCjCount, 0);
  EXPECT_EQ(HeardOf(WM_WT_ANSWERED), 0u);
  EXPECT_EQ(rec_->bPushRefresh, 1);
  EXPECT_EQ(rec_->bRefreshData, 1);
  EXPECT_EQ(g_bFillsWake, 1);

  // Single: parked under its order number and counted.
  rec_->nTradeDate = Today();
  rec_->bSingleAccount = 1;
  ASSERT_TRUE(PushFill(Block("3002", "c2", 100)));
  Settle();
  ASSERT_EQ(ParkedFills(), 1u);
  {
    ScopedLock lock(*rec_->pParkedLock);
    EXPECT_STREQ(rec_->pParkedFills->wtbh, "3002");
    EXPECT_STREQ(rec_->pParkedFills->zqdm, "600000");
    EXPECT_STREQ(rec_->pParkedFills->zqmc, "浦发银行");
    EXPECT_EQ(rec_->pParkedFills->cj.cjsl, 100);
  }
  EXPECT_EQ(rec_->nCjCount, 1);
  EXPECT_EQ(HeardOf(WM_WT_ANSWERED), 1u);
}

TEST_F(PushData, OnlyTheFillThatCompletesAReverseOrderPlacesItsFollowUp) {
  // Both orders carry the mark that leads to the reverse hook; only 4001 also carries the one that
  // makes the ETF service hear of it.
  Cache("4001", 300, 0, 0, /*markA=*/1, /*markC=*/1);
  Cache("4002", 300, 0, 0, 0, /*markC=*/1);
  StartWorker();
  ASSERT_TRUE(PushFill(Block("4001", "c1", 100)));
  Settle();
  EXPECT_TRUE(g_reversed.empty());
  ASSERT_TRUE(PushFill(Block("4001", "c2", 200)));
  ASSERT_TRUE(PushFill(Block("4002", "c4", 300)));
  // c3 has to wait for this: queued together with c2 it might be taken first and count toward the
  // 300.
  Settle();
  ASSERT_TRUE(PushFill(Block("4001", "c3", 10)));  // after completion (the queue keeps no order)
  Settle();
  // c2 and c4 were queued together and may be applied in either order.
  std::sort(g_reversed.begin(), g_reversed.end());
  EXPECT_EQ(g_reversed, std::vector<std::string>({"4001", "4002"}));
  // The ETF service hears of the order with the first mark only.
  ASSERT_EQ(etf_.calls.size(), 1u);
  EXPECT_EQ(etf_.calls[0].text, "4001");
}

TEST_F(PushData, DamagedRequestsAreRefusedAndChangeNothing) {
  host::PushRecord good = Record(1, rec_->szUserKey);
  host::PushRecord shortSize = good;
  // The length argument stays 208 for this one, so it is the size word inside the record that gets
  // it refused.
  shortSize.size = 207;
  host::PushOrderBlock block = Block("5001", "c1", 100);
  struct Case {
    const char* what;
    DWORD kind;
    const void* record;
    int recordSize;
    const void* block;
    int blockSize;
  };
  const Case refused[] = {
      {"no record", 2, nullptr, 208, nullptr, 0},
      {"record length 207", 2, &good, 207, nullptr, 0},
      {"record size word 207", 2, &shortSize, 208, nullptr, 0},
      {"kind 5", 5, &good, 208, nullptr, 0},
      {"fill without block", 4, &good, 208, nullptr, 194},
      {"fill block 193", 4, &good, 208, &block, 193},
  };
  // Before any worker runs nothing is queued either.
  EXPECT_FALSE(QueuePushJob(2, &good, 208, nullptr, 0, 0));
  StartWorker();
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(QueuePushJob(c.kind, c.record, c.recordSize, c.block, c.blockSize, 0));
    EXPECT_EQ(PushJobCount(), 0u);
  }
  // A kind other than 4 ignores the block arguments.
  EXPECT_TRUE(QueuePushJob(2, &good, 208, &block, 193, 0));
  Settle();
  EXPECT_EQ(rec_->bPushRefresh, 1);
  // Cleared so that the check after the damaged jobs can tell whether one of them set it again.
  rec_->bPushRefresh = 0;

  // Jobs that reach the queue damaged (the queue is also filled directly) are
  // dropped by the worker with a trace line.
  WtRecord* o = Cache("5001", 1000, 0);
  // Puts a job into the queue past the checks of QueuePushJob, so the worker's own checks are what
  // stops it. The queue takes the job over, and Settle() waits until it is empty so that the same
  // key is free for the next one.
  auto damaged = [&](const char* what, const std::function<void(PushJob&)>& spoil) {
    SCOPED_TRACE(what);
    auto* job = new PushJob();
    job->kind = host::kPushOrderEvent;
    job->record = good;
    job->block = block;
    spoil(*job);
    {
      ScopedLock lock(PushJobLock);
      PushJobQueue["damaged"] = job;
    }
    Settle();
  };
  damaged("kind 9", [](PushJob& j) { j.kind = 9; });
  damaged("account text unterminated", [](PushJob& j) { std::memset(j.record.identity, 'k', 200); });
  damaged("no account text", [](PushJob& j) { j.record.identity[0] = '\0'; });
  damaged("no order number", [](PushJob& j) { j.block.orderNumber[0] = '\0'; });
  damaged("order number unterminated", [](PushJob& j) { std::memset(j.block.orderNumber, '5', 30); });
  damaged("fill number unterminated", [](PushJob& j) { std::memset(j.block.fillNumber, '7', 30); });
  damaged("negative fill", [](PushJob& j) { j.block.quantity = -100; });
  damaged("price not a number", [](PushJob& j) { j.block.price = std::nan(""); });
  damaged("negative price", [](PushJob& j) { j.block.price = -1.0; });
  EXPECT_EQ(o->cjsl, 0);
  EXPECT_EQ(o->pCjList, nullptr);
  EXPECT_EQ(rec_->bPushedFill, 0);
  EXPECT_EQ(rec_->bPushRefresh, 0);
  {
    ScopedLock lock(*rec_->pSeenFillLock);
    // Matters for the last step: had a dropped job left c1 in this set, the sound fill c1 would be
    // ignored as a repeat.
    EXPECT_TRUE(rec_->SeenFills.empty());
  }
  // Six refused calls and nine damaged jobs. The call made before the worker started leaves no
  // such line.
  EXPECT_EQ(Count(Log(""), "push request of kind"), 6u + 9u);
  // The sound fill still goes through afterwards.
  ASSERT_TRUE(PushFill(block));
  Settle();
  EXPECT_EQ(o->cjsl, 100);
}

TEST_F(PushData, KeysWrapAndATakenKeyRefusesTheNewcomer) {
  WorkerStandIn standIn;
  // Requests are refused while no worker is set. A thread object that never runs is enough to let
  // them in, and nothing takes the jobs out again.
  g_pPushDataThread = &standIn;
  {
    ScopedLock lock(PushJobLock);
    // The last key before the wrap: the next job gets 1000000, the one after it gets 0, and the
    // counter then stands at 1.
    PushJobSequence = 1000000;
  }
  EXPECT_TRUE(Push(host::kPushAccountChanged, "a"));
  EXPECT_TRUE(Push(host::kPushAccountChanged, "b"));
  {
    ScopedLock lock(PushJobLock);
    EXPECT_EQ(PushJobSequence, 1u);
    ASSERT_EQ(PushJobQueue.count("1000000"), 1u);
    ASSERT_EQ(PushJobQueue.count("0"), 1u);
    EXPECT_STREQ(PushJobQueue["0"]->record.identity, "b");
    // Points the counter at key 0 again, which b still holds. The refused job neither replaces b
    // nor moves the counter on.
    PushJobSequence = 0;
  }
  // A key still queued (only when every key is) keeps its job.
  EXPECT_FALSE(Push(host::kPushAccountChanged, "c"));
  {
    ScopedLock lock(PushJobLock);
    EXPECT_EQ(PushJobQueue.size(), 2u);
    EXPECT_STREQ(PushJobQueue["0"]->record.identity, "b");
    EXPECT_EQ(PushJobSequence, 0u);
  }
  // Refused while the module stops.
  g_bExit = 1;
  EXPECT_FALSE(Push(host::kPushAccountChanged, "d"));
  g_bExit = 0;
  EmptyPushJobQueue();
  // The fixture's StopWorker() does nothing while worker_ is null, so the test itself must clear
  // the pointer to its local object.
  g_pPushDataThread = nullptr;
}

TEST_F(PushData, StoppingDropsQueuedJobsUnappliedAndSaysSoOnce) {
  WorkerStandIn standIn;
  g_pPushDataThread = &standIn;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Push(host::kPushAccountChanged, rec_->szUserKey));
  // Raised before the thread begins, so the worker finds the five jobs and the stop flag together.
  g_bExit = 1;
  Thread* t = BeginThread(PushDataThread, nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(WaitForThread(t, 60000));
  EXPECT_EQ(t->ExitCode(), 0u);
  delete t;
  g_pPushDataThread = nullptr;
  g_bExit = 0;
  EXPECT_EQ(PushJobCount(), 0u);
  // All five jobs named this account, so a single applied one would have set the flag.
  EXPECT_EQ(rec_->bPushRefresh, 0);
  EXPECT_EQ(Count(Log(""), "退出推送处理线程..."), 1u);
}

TEST_F(PushData, TheWorkerStartsOnceAndEndsWithTheStopFlag) {
  StartWorker();
  Thread* first = worker_;
  EXPECT_TRUE(StartPushDataWorker());
  EXPECT_EQ(g_pPushDataThread.load(), first);
  StopWorker();
  // Read after StopWorker(), since the line is written as the thread ends.
  EXPECT_EQ(Count(Log(""), "退出推送处理线程..."), 1u);
}

}  // namespace
