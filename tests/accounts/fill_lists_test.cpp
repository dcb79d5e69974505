// Parked fills and the fill list: parking, applying when the order is
// cached, cancellations, complete fills, fills for another code, and that a
// fill is applied once however its order reaches the cache.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/fill_lists.h"
#include "accounts/fill_record.h"
#include "accounts/order_marks.h"
#include "order_fake_services.h"
#include "order_fixture.h"
#include "platform/kernel/thread.h"

namespace {

namespace f = host::field;
using accounts_test::OrderFixture;

CjData Fill(int qty, const char* number = "F1") {
  CjData d;
  d.cjsl = qty;
  d.cjjg = 10.0;
  std::snprintf(d.cjbh, sizeof d.cjbh, "%s", number);
  return d;
}

std::vector<WtRecord*> g_reversed;
void RecordReverse(ClientInfo*, WtRecord* o) { g_reversed.push_back(o); }

class FillLists : public OrderFixture {
 protected:
  FillLists() {
    g_reversed.clear();
    SetReverseOrderHook(&RecordReverse);
  }
  ~FillLists() override { SetReverseOrderHook(nullptr); }

  WtRecord* Cache(const char* wtbh, int qty, int markC = 0, const char* code = "600000") {
    WtInfo info = Info(wtbh, code, qty);
    info.nMarkC = markC;
    return AddWtToCache(rec_, &info);
  }
  void Park(const CjData& d, const char* wtbh, const char* name, const char* code) {
    AddEtfWtRecord(rec_, &d, wtbh, name, code);
  }
  void Show(const CjData& d, const char* wtbh, const char* name, const char* code) {
    NewEtfWtRecord(rec_, &d, wtbh, name, code);
  }
  size_t Parked() {
    ScopedLock lock(*rec_->pParkedLock);
    size_t n = 0;
    for (EtfWtRecord* r = rec_->pParkedFills; r; r = r->pNext) ++n;
    return n;
  }
};

TEST_F(FillLists, ParkedFillsAreCountedAndIndexedPerOrder) {
  Park(Fill(100), "123", "浦发银行", "600000");
  Park(Fill(200), "123", "浦发银行", "600000");
  EXPECT_EQ(rec_->ParkedFillCounts["123_num"], 2);
  ASSERT_EQ(rec_->ParkedFillIndex.count("123_1"), 1u);
  ASSERT_EQ(rec_->ParkedFillIndex.count("123_2"), 1u);
  EXPECT_EQ(rec_->ParkedFillIndex["123_1"]->cj.cjsl, 100);
  EXPECT_EQ(rec_->ParkedFillIndex["123_1"], rec_->pParkedFills);  // the first stays at the head
}

TEST_F(FillLists, CachingTheOrderAppliesItsParkedFills) {
  Park(Fill(100, "F1"), "123", "浦发银行", "600000");
  Park(Fill(150, "F2"), "123", "浦发银行", "600000");
  WtRecord* o = Cache("123", 500);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->cjsl, 250);
  EXPECT_EQ(o->nCjCount, 2u);
  EXPECT_STREQ(o->zqmc, "浦发银行");  // the order had no name
  ASSERT_NE(o->pCjList, nullptr);
  EXPECT_STREQ(o->pCjList->cjbh, "F1");
  EXPECT_EQ(rec_->nCjRecordCount, 2);
  EXPECT_EQ(OpenEntries(rec_), 1u);
  // Applied records wait for the next pass, which frees them with their keys.
  EXPECT_EQ(Parked(), 2u);
  RefreshEtfWtList(rec_);
  EXPECT_EQ(Parked(), 0u);
  EXPECT_TRUE(rec_->ParkedFillCounts.empty());
  EXPECT_TRUE(rec_->ParkedFillIndex.empty());
  EXPECT_EQ(o->cjsl, 250);
}

TEST_F(FillLists, CompletingFillClosesTheOpenBookkeepingOnce) {
  WtRecord* o = Cache("9", 500, 1);
  Park(Fill(400), "9", "", "600000");
  UpdateEtfWtState(rec_, "9");
  EXPECT_EQ(o->cjsl, 400);
  EXPECT_EQ(rec_->nOpenWtCount, 1);
  EXPECT_TRUE(g_reversed.empty());
  Park(Fill(300), "9", "", "600000");
  RefreshEtfWtList(rec_);
  EXPECT_EQ(o->cjsl, 500);  // cut at the order quantity
  EXPECT_EQ(o->bFinished, 0);
  EXPECT_EQ(rec_->nOpenWtCount, 0);
  EXPECT_EQ(OpenEntries(rec_), 0u);
  ASSERT_EQ(g_reversed.size(), 1u);
  EXPECT_EQ(g_reversed[0], o);
  // A further fill of the complete order does not count it again; the
  // reverse step hears of it again and keeps its own once-only flag.
  rec_->nOpenWtCount = 3;
  Park(Fill(10, "F9"), "9", "", "600000");
  RefreshEtfWtList(rec_);
  EXPECT_EQ(rec_->nOpenWtCount, 3);
  EXPECT_EQ(g_reversed.size(), 2u);
  EXPECT_EQ(o->nCjCount, 3u);
}

TEST_F(FillLists, ReverseOrderCachedAsAlreadyFilledGetsItsReverseFromItsParkedFill) {
  accounts_test::FakeService etf;
  etf.numbered = false;
  port_->RegisterHelper("KrETFHelper", &etf);
  WtInfo info = Info("33", "600000", 200);
  info.nMarkA = 1;
  info.nMarkC = 1;
  WtRecord* o = AddWtToCache(rec_, &info);
  {
    ScopedLock lock(*rec_->pWtLock);
    o->cjsl = 200;  // as the order list gave it
  }
  Park(Fill(200), "33", "", "600000");
  RefreshEtfWtList(rec_);
  ASSERT_EQ(g_reversed.size(), 1u);
  EXPECT_EQ(g_reversed[0], o);
  ASSERT_EQ(etf.calls.size(), 1u);
  EXPECT_EQ(etf.calls[0].text, "33");
  EXPECT_EQ(o->nCjCount, 1u);
}

TEST_F(FillLists, EtfServiceHearsOfItsCompletedReverseOrders) {
  accounts_test::FakeService etf;
  etf.numbered = false;
  port_->RegisterHelper("KrETFHelper", &etf);
  WtInfo info = Info("31", "600000", 200);
  info.nMarkA = 1;
  info.nMarkC = 1;
  WtRecord* o = AddWtToCache(rec_, &info);
  WtRecord* plain = Cache("32", 200, 1);
  Park(Fill(200), "31", "", "600000");
  Park(Fill(200), "32", "", "600000");
  RefreshEtfWtList(rec_);
  ASSERT_EQ(etf.calls.size(), 1u);  // only the ETF order
  EXPECT_EQ(etf.calls[0].text, "31");
  EXPECT_EQ(etf.calls[0].b, 0);  // a buy
  EXPECT_EQ(etf.calls[0].c, reinterpret_cast<INT_PTR>(o));
  EXPECT_EQ(g_reversed.size(), 2u);
  EXPECT_EQ(plain->cjsl, 200);
}

TEST_F(FillLists, CancellationClosesAnOpenOrderOnly) {
  WtRecord* o = Cache("7", 500);
  rec_->bCancelInFills = 0;
  Park(Fill(-500, "-1"), "7", "", "600000");
  RefreshEtfWtList(rec_);
  EXPECT_EQ(o->bFinished, 1);
  EXPECT_EQ(rec_->nFinishedWtCount, 1);
  EXPECT_EQ(rec_->nOpenWtCount, 0);
  EXPECT_EQ(rec_->bCancelInFills, 1);
  EXPECT_EQ(OpenEntries(rec_), 0u);
  // Again for the finished order: only the chain and the counts move.
  Park(Fill(-500, "-1"), "7", "", "600000");
  RefreshEtfWtList(rec_);
  EXPECT_EQ(rec_->nFinishedWtCount, 1);
  EXPECT_EQ(o->nCjCount, 2u);
  EXPECT_EQ(rec_->nCjRecordCount, 2);
  EXPECT_EQ(o->cjsl, 0);
}

TEST_F(FillLists, CancellationOfKind93DoesNotSetTheCancellationsFlag) {
  rec_->nKind = 93;
  rec_->bCancelInFills = 0;
  Cache("7", 500);
  Park(Fill(-500, "-1"), "7", "", "600000");
  RefreshEtfWtList(rec_);
  EXPECT_EQ(rec_->bCancelInFills, 0);
}

// A fill for another code is never applied. A refresh keeps it parked; once
// the caching of its order has found it so, the next refresh frees it.
TEST_F(FillLists, FillForAnotherCodeIsFreedAfterItsOrderIsCached) {
  WtRecord* o = Cache("5", 500, 0, "000001");
  Park(Fill(100), "5", "", "600000");
  RefreshEtfWtList(rec_);
  RefreshEtfWtList(rec_);
  EXPECT_EQ(Parked(), 1u);
  UpdateEtfWtState(rec_, "5");
  EXPECT_EQ(o->cjsl, 0);
  EXPECT_EQ(o->nCjCount, 0u);
  EXPECT_EQ(Parked(), 1u);
  RefreshEtfWtList(rec_);
  EXPECT_EQ(Parked(), 0u);
  EXPECT_TRUE(rec_->ParkedFillCounts.empty());
  EXPECT_TRUE(rec_->ParkedFillIndex.empty());
  EXPECT_EQ(o->cjsl, 0);
}

TEST_F(FillLists, FillIsAppliedOnceWhenTheRefreshCompletesTheCache) {
  // The order is known only to the answer registry: the refresh's lookup
  // caches it, which applies parked fills itself.
  hostsim::SimAnswer a;
  a.rows = {{{f::kOrderNumber, "88"}}};
  IKrJob* job = AnsweredJob(202, {{f::kCode, "600000"}, {f::kQuantity, "500"}}, a);
  Register(1, job);
  Park(Fill(100, "F1"), "88", "", "600000");
  Park(Fill(100, "F2"), "88", "", "600000");
  RefreshEtfWtList(rec_);
  WtRecord* o = IsWtCached(rec_, "88");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->cjsl, 200);
  EXPECT_EQ(o->nCjCount, 2u);
  EXPECT_EQ(Parked(), 0u);
}

TEST_F(FillLists, UpdateWithoutParkedFillsDoesNothing) {
  WtRecord* o = Cache("3", 500);
  UpdateEtfWtState(rec_, "3");
  UpdateEtfWtState(rec_, "4");
  EXPECT_EQ(o->cjsl, 0);
  EXPECT_EQ(o->nCjCount, 0u);
}

TEST_F(FillLists, FillListKeepsItsFirstRecordAtTheHead) {
  for (const char* n : {"1", "2", "3"}) Show(Fill(100, n), n, "", "600000");
  std::vector<std::string> order;
  for (EtfWtRecord* r = rec_->pFillList; r; r = r->pNext) order.push_back(r->cj.cjbh);
  EXPECT_EQ(order, (std::vector<std::string>{"1", "3", "2"}));
  rec_->bLoggedIn = 0;
  Show(Fill(100, "4"), "4", "", "600000");
  Park(Fill(100, "4"), "4", "", "600000");
  rec_->bLoggedIn = 1;
  EXPECT_EQ(Parked(), 0u);
}

// One thread caches the orders (which applies their parked fills) while
// another runs the refresh pass: every fill lands exactly once.
struct Race {
  ClientInfo* rec;
};

UINT CacheOrders(void* p) {
  auto* r = static_cast<Race*>(p);
  for (int i = 0; i < 100; ++i) {
    WtInfo info = OrderFixture::Info(std::to_string(i).c_str(), "600000", 1000);
    AddWtToCache(r->rec, &info);
  }
  return 0;
}

UINT RefreshPasses(void* p) {
  auto* r = static_cast<Race*>(p);
  for (int i = 0; i < 5; ++i) RefreshEtfWtList(r->rec);
  return 0;
}

TEST_F(FillLists, ConcurrentCachingAndRefreshApplyEachFillOnce) {
  for (int i = 0; i < 100; ++i) {
    const std::string n = std::to_string(i);
    Park(Fill(100, "F1"), n.c_str(), "", "600000");
    Park(Fill(50, "F2"), n.c_str(), "", "600000");
  }
  Race race{rec_};
  Thread* a = BeginThread(&CacheOrders, &race);
  Thread* b = BeginThread(&RefreshPasses, &race);
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(WaitForThread(a, INFINITE));
  ASSERT_TRUE(WaitForThread(b, INFINITE));
  delete a;
  delete b;
  RefreshEtfWtList(rec_);
  for (int i = 0; i < 100; ++i) {
    WtRecord* o = IsWtCached(rec_, std::to_string(i).c_str());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->cjsl, 150) << i;
    EXPECT_EQ(o->nCjCount, 2u) << i;
  }
  EXPECT_EQ(Parked(), 0u);
  EXPECT_EQ(rec_->nCjRecordCount, 200);
}

}  // namespace
