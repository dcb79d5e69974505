// Paired orders: legs gathered under their paired order, the leg state and
// frozen values that follow the orders' fills, and the frozen totals.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "accounts/paired_legs.h"
#include "accounts/paired_orders.h"
#include "order_fake_services.h"
#include "order_fixture.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "platform/ui/window.h"

namespace {

using accounts_test::OrderFixture;

// Feeds paired-order legs through the order cache and checks what their fills do to leg states,
// frozen values and the totals built from them. A test typically caches an order, writes a fill
// into it, lets ApplyOrderToHolding or ScanHoldings carry that fill to the leg, and reads the leg
// or a total back. Order and leg are separate records, so a fill shows in the leg only after one
// of those two calls. Orders are guarded by pWtLock and paired orders by pTlMapLock.
class PairedOrders : public OrderFixture {
 protected:
  // Setting btlwt together with a paired number makes AddWtToCache file the order as a leg too,
  // creating the paired order at its first leg.
  WtRecord* Leg(const char* wtbh, int tlbh, int pch, int state, int bsflag = 0, int qty = 1000) {
    WtInfo info = Info(wtbh, "600000", qty);
    info.btlwt = 1;
    info.tlbh = tlbh;
    info.pch = pch;
    info.ntlstatus = state;
    info.bsflag = static_cast<WORD>(bsflag);
    info.ntlnum = 2;
    std::snprintf(info.gddm, sizeof info.gddm, "%s", "G1");
    return AddWtToCache(rec_, &info);
  }
  // Writes the filled total straight into the cached order, so a second call replaces the first
  // instead of adding to it. The leg keeps its old values until the order is applied.
  void Fill(WtRecord* o, int cjsl, double price, int finished = 0) {
    ScopedLock lock(*rec_->pWtLock);
    o->cjsl = cjsl;
    o->cjjg = price;
    o->bFinished = static_cast<WORD>(finished);
  }
  // The paired order must exist, since the result of the lookup is used unchecked. The lock covers
  // the lookup only; the returned reference is read after it is released.
  TlWtLeg& FirstLeg(int tlbh) {
    ScopedLock lock(*rec_->pTlMapLock);
    return FindTlWt(rec_, tlbh)->legs.front();
  }
};

TEST_F(PairedOrders, LegsJoinTheirPairedOrder) {
  Leg("1", 5, 1, 1);
  Leg("2", 5, 2, 1);
  Leg("3", 6, 1, 107);
  ASSERT_EQ(rec_->TlWtList.size(), 2u);
  ScopedLock lock(*rec_->pTlMapLock);
  TlWtRecord* t = FindTlWt(rec_, 5);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->ntlstatus, 1);
  EXPECT_EQ(t->noperator, 1);
  EXPECT_EQ(t->ntlnum, 2);
  ASSERT_EQ(t->legs.size(), 2u);
  EXPECT_STREQ(t->legs.back().wtbh, "2");
  EXPECT_EQ(t->legs.back().pch, 2);
  EXPECT_EQ(t->legs.back().wtsl, 1000);
  EXPECT_EQ(t->legs.back().djsl, 0);
  EXPECT_EQ(t->kssj.year, 2026);
  EXPECT_EQ(FindTlWt(rec_, 6)->legs.front().ntlstatus, 107);
  EXPECT_EQ(FindTlWt(rec_, 0), nullptr);
  EXPECT_EQ(FindTlWt(rec_, -1), nullptr);
}

TEST_F(PairedOrders, PairedInfoIndexChecksItsNumber) {
  TlInfo info;
  info.tlbh = 9;
  // The index stores the address, not a copy, so the map has to be emptied before this local goes
  // away, which the last lines do.
  SetTlInfo(9, &info);
  SetTlInfo(10, &info);  // filed under a number it does not carry
  {
    ScopedLock lock(PairedOrderInfoLock);
    EXPECT_EQ(FindTlInfo(9), &info);
    EXPECT_EQ(FindTlInfo(10), nullptr);
    EXPECT_EQ(FindTlInfo(0), nullptr);
  }
  ScopedLock lock(PairedOrderInfoLock);
  PairedOrderInfoMap.clear();
}

TEST_F(PairedOrders, LegUpdateFreezesBySideAndState) {
  rec_->VipFeeRate = 0.001;
  // With 1000 filled at 10.0, side 0 freezes the quantity, 1000, and side 1 freezes the money with
  // the fee, 10000 * 1.001 = 10010. State 3 gives the same sizes with a minus sign.
  struct Case {
    int state, bsflag;
    int wantDjsl;
    double wantDjje;
  } cases[] = {{1, 0, 1000, 0}, {1, 1, 0, 10000 * 1.001}, {3, 0, -1000, 0}, {3, 1, 0, -10000 * 1.001}};
  int n = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state * 10 + c.bsflag);
    WtRecord* o = Leg(std::to_string(n).c_str(), n, 1, c.state, c.bsflag, 2000);
    Fill(o, 1000, 10.0);
    ApplyOrderToHolding(rec_, o);
    const TlWtLeg& leg = FirstLeg(n);
    EXPECT_EQ(leg.djsl, c.wantDjsl);
    EXPECT_NEAR(leg.djje, c.wantDjje, 1e-6);
    EXPECT_EQ(leg.cjsl, 1000);
    EXPECT_EQ(leg.ntlstatus, c.state);  // not yet complete
    ++n;
  }
}

TEST_F(PairedOrders, StateTableMovesLegAndOrderTogether) {
  // Orders are for 1000, the default of Leg(). A full fill moves 1 to 2, and 3 or 107 to 4. A
  // partial fill ends the leg only with the finished flag: 500 leaves state 5 as it is without the
  // flag and makes it 6 with it.
  struct Case {
    int from, cjsl, finished, want;
  } cases[] = {{1, 1000, 0, 2}, {3, 1000, 0, 4}, {107, 1000, 0, 4}, {1, 500, 1, 6},
               {3, 500, 1, 4},  {5, 500, 1, 6},  {5, 500, 0, 5}};
  int n = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    WtRecord* o = Leg(std::to_string(n).c_str(), n, 1, c.from);
    Fill(o, c.cjsl, 10.0, c.finished);
    ApplyOrderToHolding(rec_, o);
    EXPECT_EQ(FirstLeg(n).ntlstatus, c.want);
    EXPECT_EQ(o->ntlstatus, c.want);
    EXPECT_EQ(FirstLeg(n).bcdflag, c.finished);
    ++n;
  }
}

TEST_F(PairedOrders, FuturesLegsFreezeMarginOrQuantity) {
  rec_->QhFeeRate = 0.0005;
  rec_->QhBzjRatio = 0.12;
  WtInfo info = Info("40", "IF2601", 10);
  info.btlwt = 1;
  info.tlbh = 40;
  info.ntlstatus = 1;
  info.bqhflag = 1;
  info.kpflag = 1;
  info.lhycs = 300;
  WtRecord* o = AddWtToCache(rec_, &info);
  Fill(o, 2, 4000.0);
  ScanHoldings(rec_);
  // Fee rate and margin ratio are added before multiplying: 0.1205 * 300 * 4000 * 2 = 289200. The
  // 2 filled lots count, not the 10 ordered.
  EXPECT_NEAR(FirstLeg(40).djje, (0.0005 + 0.12) * 300 * 4000.0 * 2, 1e-6);
}

// The fee event of the user-interface thread, on a thread of its own.
UINT ChangeFees(void* p) {
  auto* rec = static_cast<ClientInfo*>(p);
  for (int i = 0; i < 200; ++i) rec->VipFeeRate = (i % 2) * 0.001;
  return 0;
}

TEST_F(PairedOrders, FeeRatesChangeWhileWorkersUpdateLegs) {
  WtRecord* o = Leg("45", 45, 1, 1, 1, 2000);  // stays open: the leg keeps updating
  Fill(o, 1000, 10.0);
  Thread* ui = BeginThread(&ChangeFees, rec_);
  ASSERT_NE(ui, nullptr);
  for (int i = 0; i < 200; ++i) ApplyOrderToHolding(rec_, o);
  ASSERT_TRUE(WaitForThread(ui, INFINITE));
  delete ui;
  // A rate the thread never writes (it uses 0 and 0.001), so 10020 proves that this last update
  // read the current value.
  rec_->VipFeeRate = 0.002;
  ApplyOrderToHolding(rec_, o);
  EXPECT_NEAR(FirstLeg(45).djje, 10000 * 1.002, 1e-6);
}

int g_cachedTold = 0;
int g_locksWhenTold = -1;
LRESULT CachedProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_WT_CACHED) {
    ++g_cachedTold;
    // Counts the locks of the thread running this procedure. The test thread owns the panel and
    // also runs the scan, so a sent message lands here with the scan's own locks still counted.
    g_locksWhenTold = fyx::LocksHeldByThisThread();
    return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

TEST_F(PairedOrders, ScanTellsThePanelOfCompletedOrdersWithoutHoldingALock) {
  // A paired order as the profile gives it back, whose leg's order is known
  // only from its answer.
  IKrJob* job = AnsweredJob(202,
                            {{host::field::kCode, "600000"}, {host::field::kQuantity, "500"},
                             {host::field::kPairedMarker, "-763"}, {host::field::kPairedNumber, "77"},
                             {host::field::kPch, "1"}, {host::field::kTlStatus, "1"}},
                            hostsim::SimAnswer{0, "", 0, {{{host::field::kOrderNumber, "88"}}}});
  Register(rec_->nKind, job);
  // Built by hand because Leg() would also put order 88 in the cache, and the scan is meant to
  // find it only in AnswerRegistry.
  auto* paired = new TlWtRecord();
  paired->tlbh = 77;
  paired->ntlstatus = 1;
  TlWtLeg leg;
  std::snprintf(leg.wtbh, sizeof leg.wtbh, "%s", "88");
  leg.pch = 1;
  leg.ntlstatus = 1;
  paired->legs.push_back(leg);
  rec_->TlWtList.push_back(paired);
  SetTlWt(rec_, 77, paired);

  WNDCLASS wc;
  wc.lpfnWndProc = &CachedProc;
  wc.lpszClassName = "PairedOrdersTestPanel";
  RegisterClass(&wc);
  HWND panel = CreateWindow("PairedOrdersTestPanel", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(panel, nullptr);
  g_hVipPanelWnd = panel;
  g_cachedTold = 0;
  ScanHoldings(rec_);
  g_hVipPanelWnd = nullptr;
  DestroyWindow(panel);
  EXPECT_EQ(g_cachedTold, 1);
  EXPECT_EQ(g_locksWhenTold, 0);
  ASSERT_NE(IsWtCached(rec_, "88"), nullptr);
  EXPECT_EQ(FirstLeg(77).cjsl, 0);
  EXPECT_EQ(FirstLeg(77).ntlstatus, 1);
}

TEST_F(PairedOrders, FrozenQuantitiesPerSideAndSeat) {
  WtRecord* buy = Leg("50", 50, 1, 1, 0);
  WtRecord* sell = Leg("51", 51, 1, 3, 1);
  Fill(buy, 300, 10.0);
  Fill(sell, 200, 10.0);
  ScanHoldings(rec_);
  // Empty seat codes count for every seat.
  EXPECT_EQ(GetHoldingQuantityA(rec_, "600000", "G1", "S9", 0, -1, 0), 300);
  EXPECT_EQ(GetHoldingQuantityB(rec_, "600000", "G1", "", 0, -1, 0), 0);  // sell leg: -200 -> clamped
  EXPECT_EQ(GetHoldingQuantityA(rec_, "600000", "G2", "", 0, -1, 0), 0);
  EXPECT_EQ(GetHoldingQuantityA(rec_, "600000", "G1", "", 1, 50, 0), 0);  // left out
  EXPECT_EQ(GetHoldingQuantityA(rec_, "600000", "G1", "", 1, -1, 0), 300);
  EXPECT_EQ(GetHoldingQuantityA(nullptr, "600000", "G1", "", 0, -1, 0), 0);
}

TEST_F(PairedOrders, FrozenAmountLeavesOutFinalLegs) {
  rec_->VipFeeRate = 0;
  WtRecord* a = Leg("60", 60, 1, 1, 1, 2000);
  WtRecord* b = Leg("61", 61, 1, 1, 1, 2000);
  Fill(a, 100, 10.0);
  Fill(b, 2000, 10.0);  // complete: state 2 stays counted, only 4 and 6 drop out
  ScanHoldings(rec_);
  EXPECT_DOUBLE_EQ(GetHoldingQuantityC(rec_, 0, -1), 1000.0 + 20000.0);
  EXPECT_DOUBLE_EQ(GetHoldingQuantityC(rec_, 1, 61), 1000.0);
}

TEST_F(PairedOrders, RepeatedScansLeaveCompletedLegsAsTheyWere) {
  rec_->VipFeeRate = 0;
  WtRecord* stock = Leg("62", 62, 1, 1, 0, 1000);
  WtRecord* cash = Leg("63", 63, 1, 1, 1, 1000);
  Fill(stock, 1000, 10.0);
  Fill(cash, 1000, 10.0);
  // The first pass moves both legs from state 1 to 2; the next two start from 2 and must neither
  // clear nor double the frozen values.
  for (int pass = 1; pass <= 3; ++pass) {
    SCOPED_TRACE(pass);
    ScanHoldings(rec_);
    EXPECT_EQ(FirstLeg(62).ntlstatus, 2);
    EXPECT_EQ(FirstLeg(62).djsl, 1000);
    EXPECT_DOUBLE_EQ(FirstLeg(63).djje, 10000.0);
    EXPECT_EQ(GetHoldingQuantityA(rec_, "600000", "G1", "", 0, -1, 0), 1000);
    EXPECT_DOUBLE_EQ(GetHoldingQuantityC(rec_, 0, -1), 10000.0);
  }
}

TEST_F(PairedOrders, OtherAddinsAnswersAreAddedAfterTheClamp) {
  WtRecord* o = Leg("70", 70, 1, 3, 0);
  Fill(o, 300, 10.0);
  ScanHoldings(rec_);
  EXPECT_EQ(FirstLeg(70).djsl, -300);
  EXPECT_EQ(GetHoldingQuantityA(rec_, "600000", "G1", "", 0, -1, 0), 0);

  accounts_test::FakeEntry entry82("DorvaGN.FN82"), entry69("DorvaGN.FN69");
  accounts_test::FakeService qty, amount;
  port_->RegisterFeature(&entry82);
  port_->RegisterHelper("DorvaGN.FN82", &qty);
  // The account's own sum is cut to 0 first and the helper's -50 added after it, giving -50; a cut
  // after the addition would give 0.
  const int fifty = -50;
  std::memcpy(qty.answer, &fifty, 4);
  EXPECT_EQ(GetHoldingQuantityA(rec_, "600000", "G1", "", 1, 70, 0), -50);
  ASSERT_EQ(qty.calls.size(), 1u);
  EXPECT_EQ(qty.calls[0].b, kQuantityRequestSize);
  int tlbh = 0;
  std::memcpy(&tlbh, qty.calls[0].request.data() + 169, 4);
  EXPECT_EQ(tlbh, 70);

  // Without its feature entry a helper of that name is not asked.
  port_->RegisterHelper("DorvaGN.FN69", &amount);
  const double more = 12.5;
  std::memcpy(amount.answer, &more, 8);
  EXPECT_DOUBLE_EQ(GetHoldingQuantityC(rec_, 0, -1), 0.0);
  port_->RegisterFeature(&entry69);
  EXPECT_DOUBLE_EQ(GetHoldingQuantityC(rec_, 0, -1), 12.5);
  // One call after two totals: the earlier total, taken before entry69 was registered, did not
  // reach the helper.
  EXPECT_EQ(amount.calls.size(), 1u);
}

TEST_F(PairedOrders, ServiceRequestLayouts) {
  rec_->nKind = 7;
  rec_->szAccountId = "A1";
  // Left uninitialised, so the text checks below rely on the builder writing the closing zero
  // bytes itself.
  unsigned char q[kQuantityRequestSize];
  BuildQuantityRequest(rec_, "600000", "G1", "S1", 42, 1, q);
  int v = 0;
  std::memcpy(&v, q, 4);
  EXPECT_EQ(v, 7);
  EXPECT_STREQ(reinterpret_cast<char*>(q + 4), "A1");
  EXPECT_STREQ(reinterpret_cast<char*>(q + 104), "600000");
  EXPECT_STREQ(reinterpret_cast<char*>(q + 114), "G1");
  EXPECT_STREQ(reinterpret_cast<char*>(q + 145), "S1");
  std::memcpy(&v, q + 165, 4);
  EXPECT_EQ(v, 0);
  std::memcpy(&v, q + 169, 4);
  EXPECT_EQ(v, 42);
  std::memcpy(&v, q + 173, 4);
  EXPECT_EQ(v, 1);
  unsigned char a[kAmountRequestSize];
  BuildAmountRequest(rec_, 1, 42, a);
  // The switch comes first here and the paired number second, the reverse of the quantity request,
  // which has the number at 169 and the switch at 173.
  std::memcpy(&v, a + 104, 4);
  EXPECT_EQ(v, 1);
  std::memcpy(&v, a + 108, 4);
  EXPECT_EQ(v, 42);
}

}  // namespace
