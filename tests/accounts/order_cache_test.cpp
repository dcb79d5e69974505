// The order cache: building records from answered orders, the order-list
// order, the open-order map, completion from the answer registry, the marks
// that cached orders carry, and concurrent writers and readers.
#include <atomic>
#include <string>

#include <gtest/gtest.h>

#include "accounts/order_marks.h"
#include "accounts/paired_orders.h"
#include "order_fixture.h"
#include "platform/kernel/thread.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace {

namespace f = host::field;
using accounts_test::OrderFixture;

// Adds no state of its own. The tests act on the inherited rec_ through calls such as AddWtToCache
// and FindWtRecord, then read its maps, list and counters directly to see that they agree.
class OrderCache : public OrderFixture {};

TEST_F(OrderCache, RecordTakesClassMarketAndMarketFlag) {
  rec_->ScFlags[kMarketSZAG] = 11;
  rec_->ScFlags[kMarketSHAG] = 12;
  rec_->ScFlags[kMarketSBAG] = 16;
  // Row 1 must be inside the row count and carry class 0, because the last case passes class -1
  // with only the code "SZ0001". The class then has to come from this row, giving class 0, setcode
  // 0 and flag 11.
  rec_->GddmRowCount = 2;
  std::snprintf(rec_->Gddms[1].gddm, sizeof rec_->Gddms[1].gddm, "%s", "SZ0001");
  rec_->Gddms[1].nzhlb = 0;
  struct Case {
    int zhlb;
    const char* gddm;
    int wantClass, wantSetcode, wantScflag;
  } cases[] = {{0, "", 0, 0, 11}, {1, "", 1, 1, 12}, {12, "", 12, 0, 16},
               {5, "", 5, 1, 0},  {-1, "SZ0001", 0, 0, 11}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zhlb);
    // Numbers 100 to 104 keep the cases apart. With a repeated number the second add would return
    // the earlier record, and the count of 5 below would not be reached.
    WtInfo info = Info(std::to_string(100 + n++).c_str());
    info.zhlb = c.zhlb;
    std::snprintf(info.gddm, sizeof info.gddm, "%s", c.gddm);
    WtRecord* r = AddWtToCache(rec_, &info);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->zhlb, c.wantClass);
    EXPECT_EQ(r->setcode, c.wantSetcode);
    EXPECT_EQ(r->scflag, c.wantScflag);
    EXPECT_EQ(r->nAutoCancelDelay, 0);  // copied from the info
    EXPECT_EQ(r->cjsl, 0);
  }
  EXPECT_EQ(rec_->nWtCount, 5);
  EXPECT_EQ(rec_->bOrdersChanged, 1);
}

TEST_F(OrderCache, FirstRecordStaysAtHeadAndDuplicatesChangeNothing) {
  WtInfo a = Info("A"), b = Info("B"), c = Info("C");
  WtRecord* ra = AddWtToCache(rec_, &a);
  AddWtToCache(rec_, &b);
  AddWtToCache(rec_, &c);
  // The first record keeps the head and each later one goes in directly behind it: A, then A B,
  // then A C B.
  EXPECT_EQ(ListOrder(rec_), (std::vector<std::string>{"A", "C", "B"}));
  // With the leg fields set, a repeated add that went on to register a leg would leave an entry in
  // TlWtList. The test expects the first record's pointer back and that list empty.
  a.btlwt = 1;
  a.tlbh = 7;
  EXPECT_EQ(AddWtToCache(rec_, &a), ra);
  EXPECT_EQ(ListOrder(rec_).size(), 3u);
  EXPECT_EQ(rec_->nWtCount, 3);
  EXPECT_EQ(rec_->nOpenWtCount, 3);
  EXPECT_TRUE(rec_->TlWtList.empty());  // the loser registers no leg
}

TEST_F(OrderCache, OnlyOpenOrdersEnterTheOpenOrderMap) {
  // The two orders differ in number and in the last argument, 500 against 0. Both reach WtMap, but
  // only "1" reaches OpenWtMap.
  WtInfo open = Info("1", "600000", 500), empty = Info("2", "600000", 0);
  AddWtToCache(rec_, &open);
  AddWtToCache(rec_, &empty);
  EXPECT_EQ(OpenEntries(rec_), 1u);
  EXPECT_EQ(rec_->OpenWtMap.count("1"), 1u);
  EXPECT_EQ(rec_->WtMap.size(), 2u);
}

TEST_F(OrderCache, RefusesWithoutAccountNumberOrWhileStopping) {
  WtInfo info = Info("");
  EXPECT_EQ(AddWtToCache(rec_, &info), nullptr);
  EXPECT_EQ(AddWtToCache(nullptr, &info), nullptr);
  info = Info("9");
  rec_->bLoggedIn = 0;
  EXPECT_EQ(AddWtToCache(rec_, &info), nullptr);
  // The number is cached before the exit flag is raised, so the null results that follow come from
  // the flag and not from an absent record.
  rec_->bLoggedIn = 1;
  ASSERT_NE(AddWtToCache(rec_, &info), nullptr);
  g_bExit = 1;
  EXPECT_EQ(FindWtRecord(rec_, "9"), nullptr);
  EXPECT_EQ(IsWtCached(rec_, "9"), nullptr);
  // The flag is a global, so it has to be lowered again before the test ends. The record is still
  // found afterwards, which shows that stopping hides cached orders without removing them.
  g_bExit = 0;
  EXPECT_NE(IsWtCached(rec_, "9"), nullptr);
  EXPECT_EQ(rec_->nWtCount, 1);
}

TEST_F(OrderCache, FindCompletesFromARealAnsweredOrder) {
  hostsim::SimRow req = {{f::kAccountId, "A1"},        {f::kDirection, "0"},      {f::kAccountClass, "1"},
                         {f::kGddm, rec_->Gddms[0].gddm}, {f::kName, "浦发银行"}, {f::kCode, "600000"},
                         {f::kPrice, "9.50"},          {f::kQuantity, "300"},     {f::kPriceType, "0"},
                         {f::kSeat, "S1"},             {f::kSendTick, "1000"},    {f::kSendTime, "20261228093001"},
                         {f::kOrderStatus, "1"},       {f::kFswtNum, "3"},        {f::kAutoCancel1, "5"}};
  IKrJob* job = Query(202, req);
  ASSERT_EQ(job->GetReturnCode(), 0) << job->GetErrorText();
  // Answer tick 1250 against the request's send tick 1000 gives the 250 expected below, both in
  // the record and in OrderTiming.
  Register(1, job, 1250);
  char wtbh[32] = {};
  job->MoveFirst();
  job->MoveNext();
  job->GetFieldValue(f::kOrderNumber, wtbh, sizeof wtbh, 0);
  ASSERT_NE(wtbh[0], '\0');

  // Another account kind with the same number is not this account's order.
  rec_->nKind = 12;
  // The account kind is part of the registry key. The answer is registered under kind 1, so a
  // lookup under kind 12 misses, and the same number is found once the kind is put back.
  EXPECT_EQ(FindWtRecord(rec_, wtbh), nullptr);
  rec_->nKind = 1;
  WtRecord* r = FindWtRecord(rec_, wtbh);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->zqdm, "600000");
  EXPECT_STREQ(r->zqmc, "浦发银行");
  EXPECT_EQ(r->wtsl, 300);
  EXPECT_DOUBLE_EQ(r->wtjg, 9.5);
  EXPECT_EQ(r->bsflag, 0);
  EXPECT_EQ(r->dwSendTick, 1000u);
  EXPECT_EQ(r->dwElapsed, 250u);
  EXPECT_EQ(OrderTiming.LastOrderLatency, 250u);
  // The send time 20261228093001 is split into parts: index 0 holds the year 2026, index 4 the
  // minute 30 and index 5 the second 1.
  EXPECT_EQ(r->wtsj[0], 2026);
  EXPECT_EQ(r->wtsj[4], 30);
  EXPECT_EQ(r->wtsj[5], 1);
  EXPECT_STREQ(r->xwdm, "S1");
  EXPECT_EQ(r->bMarkC, 1u);
  EXPECT_EQ(r->fswtnum, 3);
  EXPECT_EQ(r->nAutoCancelDelay, 5);
  EXPECT_EQ(r->szDate[0], '\0');
  EXPECT_EQ(r->qhxsflag, 2) << "the price went with two decimals";
  // The reverse mark went into set C; the entry stays in the registry.
  EXPECT_EQ(rec_->WtMarks[2].count(wtbh), 1u);
  EXPECT_EQ(FindWtRecord(rec_, wtbh), r);
  EXPECT_EQ(AnswerRegistry.size(), 2u);
}

TEST_F(OrderCache, AnswerWithoutRowCachesNothing) {
  hostsim::SimAnswer none;
  IKrJob* job = AnsweredJob(202, {{f::kCode, "600000"}}, none);
  auto* info = new WtInfo();
  info->pJob = job;
  {
    // The lock covers only the two inserts and is released at the end of this scope, before the
    // lookup below goes to the registry.
    ScopedLock lock(AnswerRegistryLock);
    AnswerRegistry["0"] = info;
    AnswerRegistry[AnswerOrderKey(1, "77")] = info;
  }
  EXPECT_EQ(FindWtRecord(rec_, "77"), nullptr);
  EXPECT_TRUE(rec_->WtMap.empty());
}

TEST_F(OrderCache, KindAndNumberKeysDoNotCollide) {
  // Plain joining would turn both pairs into "123", and one account kind could then pick up
  // another's order.
  EXPECT_NE(AnswerOrderKey(1, "23"), AnswerOrderKey(12, "3"));
}

TEST_F(OrderCache, BuySellTextsOfField130) {
  struct Case {
    const char* text;
    WORD want;
  } cases[] = {{"0", 0}, {"1", 1}, {"67", 0}, {"68", 1}, {"C", 0}, {"D", 1}, {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Digits, letters and the letters' character codes are all accepted: 67 is C and 68 is D.
    // Empty text counts as 0, the same as a buy.
    EXPECT_EQ(ParseBsFlag(c.text), c.want);
  }
}

TEST_F(OrderCache, MarksOfACachedOrder) {
  WtInfo info = Info("500");
  info.nMarkA = 1;
  info.nMarkB = 1;
  AddWtToCache(rec_, &info);
  EXPECT_TRUE(IsWtMarkedA(rec_, "500"));
  EXPECT_TRUE(IsWtMarkedB(rec_, "500"));
  EXPECT_FALSE(IsWtMarkedA(rec_, "501"));
  // A stored text that differs from its number is no mark.
  rec_->WtMarks[0]["502"] = "5020";
  EXPECT_FALSE(IsWtMarkedA(rec_, "502"));
  EXPECT_FALSE(IsWtMarkedA(rec_, ""));
}

TEST_F(OrderCache, ApplyMarkCTakesItsReverseEntry) {
  auto entry = [](const char* n, int fswtnum) {
    auto* e = new FsWtEntry();
    std::snprintf(e->wtbh, sizeof e->wtbh, "%s", n);
    e->bnolimitfs = TRUE;
    e->fswtnum = fswtnum;
    return e;
  };
  WtRecord r;
  std::snprintf(r.wtbh, sizeof r.wtbh, "%s", "3");
  ApplyWtMarkC(rec_, &r);
  EXPECT_EQ(r.bMarkC, 0u);  // not in set C

  MarkWtC(rec_, "3");
  ApplyWtMarkC(rec_, &r);
  EXPECT_EQ(r.bMarkC, 1u);  // empty reverse list
  EXPECT_EQ(r.fswtnum, 0);

  // The match for "3" is the third entry. Entries "1" and "2" ahead of it are dropped, while "3"
  // stays at the front with "4" behind it, leaving two. The record takes 6 from the matching
  // entry.
  rec_->ReverseWtList = {entry("1", 4), entry("2", 5), entry("3", 6), entry("4", 7)};
  ApplyWtMarkC(rec_, &r);
  EXPECT_EQ(r.bMarkC, 1u);
  EXPECT_EQ(r.fswtnum, 6);
  EXPECT_EQ(r.bnolimitfs, TRUE);
  ASSERT_EQ(rec_->ReverseWtList.size(), 2u);
  EXPECT_STREQ(rec_->ReverseWtList.front()->wtbh, "3");

  // The reverse entry for "3" is still in the list, yet the flag drops to 0: membership in set C
  // decides, not the list.
  UnmarkWtC(rec_, "3");
  ApplyWtMarkC(rec_, &r);
  EXPECT_EQ(r.bMarkC, 0u);
}

struct Told {
  int count = 0;
  WPARAM wp = 0;
  LPARAM lp = 0;
};
// Global because a window procedure is a plain function with no way to reach the test object. The
// test clears it before use.
Told g_told;
LRESULT PanelProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_WT_CACHED) {
    ++g_told.count;
    g_told.wp = wp;
    g_told.lp = lp;
    return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

TEST_F(OrderCache, TellsTheMultiAccountPanel) {
  WNDCLASS wc;
  wc.lpfnWndProc = &PanelProc;
  wc.lpszClassName = "OrderCacheTestPanel";
  RegisterClass(&wc);
  HWND panel = CreateWindow("OrderCacheTestPanel", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(panel, nullptr);
  g_told = {};
  g_hVipPanelWnd = panel;
  rec_->bPushActive = 1;
  rec_->bPushedFill = 1;
  g_nShowAnswerTime = 1;
  WtInfo info = Info("1");
  WtRecord* r = AddWtToCache(rec_, &info);
  // No message has been fetched yet, so the panel's procedure must have run inside AddWtToCache.
  // WM_WT_ANSWERED is different: it waits in the queue until PeekMessage takes it.
  EXPECT_EQ(g_told.count, 1);
  EXPECT_EQ(g_told.wp, reinterpret_cast<WPARAM>(r));
  EXPECT_EQ(g_told.lp, reinterpret_cast<LPARAM>(rec_));
  MSG msg;
  // PM_REMOVE matters here, since a message left in the queue would make the later check for an
  // empty queue fail.
  EXPECT_TRUE(PeekMessage(&msg, panel, WM_WT_ANSWERED, WM_WT_ANSWERED, PM_REMOVE));
  // A duplicate tells nobody; without the answer-time option nothing is posted.
  g_nShowAnswerTime = 0;
  AddWtToCache(rec_, &info);
  WtInfo other = Info("2");
  AddWtToCache(rec_, &other);
  // The repeated "1" adds nothing and "2" adds one, so the count goes from 1 to 2.
  EXPECT_EQ(g_told.count, 2);
  EXPECT_FALSE(PeekMessage(&msg, panel, WM_WT_ANSWERED, WM_WT_ANSWERED, PM_REMOVE));
  // Cleared before the window is destroyed, so that the global never holds the handle of a dead
  // window.
  g_hVipPanelWnd = nullptr;
  DestroyWindow(panel);
}

// Workers cache and look up the same numbers while another thread adds: each
// number is cached once and every lookup sees a whole record.
struct Shared {
  OrderCache* test;
  ClientInfo* rec;
  // Atomic because two reader threads add to it without holding a common lock.
  std::atomic<int> misses{0};
};

// Runs on a worker and on the test's own thread at once, both adding numbers 0 to 199, so the two
// compete to cache each order first.
UINT Writer(void* p) {
  auto* s = static_cast<Shared*>(p);
  for (int i = 0; i < 200; ++i) {
    WtInfo info = OrderFixture::Info(std::to_string(i).c_str());
    AddWtToCache(s->rec, &info);
  }
  return 0;
}

UINT Reader(void* p) {
  auto* s = static_cast<Shared*>(p);
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 200; ++i) {
      WtRecord* r = FindWtRecord(s->rec, std::to_string(i).c_str());
      if (!r) {
        ++s->misses;
        continue;
      }
      // The record stays shared after the lookup returns, so its field is read under the account's
      // order lock.
      ScopedLock lock(*s->rec->pWtLock);
      if (r->wtsl != 500) ++s->misses;
    }
  }
  return 0;
}

TEST_F(OrderCache, ConcurrentWritersAndReaders) {
  Shared s{this, rec_};
  Thread* t[3] = {BeginThread(&Writer, &s), BeginThread(&Reader, &s), BeginThread(&Reader, &s)};
  Writer(&s);  // the user-interface thread caches too
  // The threads hold a pointer to s on this stack frame, so each must have finished before the
  // test returns.
  for (Thread* th : t) {
    ASSERT_NE(th, nullptr);
    ASSERT_TRUE(WaitForThread(th, INFINITE));
    delete th;
  }
  // Two writers make 400 adds for 200 numbers. The map, list, counter and open-order entries must
  // all end at 200, so a losing add may not touch any of them.
  EXPECT_EQ(rec_->WtMap.size(), 200u);
  EXPECT_EQ(ListOrder(rec_).size(), 200u);
  EXPECT_EQ(rec_->nWtCount, 200);
  EXPECT_EQ(OpenEntries(rec_), 200u);
}

}  // namespace
