// The take-profit/stop-loss worker's passes over a logged-in account: what
// fires, where the order goes, what one rule may sell, which accounts are
// visited, and the thread's life on the virtual clock.
#include "triggers/zyzs_worker.h"

#include <gtest/gtest.h>

#include "accounts/order_cache.h"
#include "module/order_record.h"
#include "platform/kernel/thread.h"
#include "platform/text/cp936.h"
#include "triggers/auto_trade_refusals.h"
#include "triggers/trigger_orders.h"
#include "platform/ui/message_box.h"
#include "tests/triggers/zyzs_worker/zyzs_fixture.h"

namespace {

using zyzs_test::g_outcome;
using zyzs_test::g_placed;
using zyzs_test::g_quote;
using zyzs_test::g_rows;
using zyzs_test::Outcome;
using zyzs_test::ZyzsFixture;

using ZyzsWorkerTest = ZyzsFixture;

TEST_F(ZyzsWorkerTest, AMetPartSellsTheWholeHoldingThroughTheOrderRoutine) {
  ZyzsInfo* z = AddRule(rec_);
  StopLoss(z, 0, 5);
  g_quote.last = 9.40;
  Pass();
  ASSERT_EQ(g_placed.size(), 1u);
  const TriggeredOrder& o = g_placed[0];
  EXPECT_EQ(o.nKind, kTriggeredZyzs);
  EXPECT_EQ(o.pClientInfo, rec_);
  EXPECT_EQ(o.pZyzsInfo, z);
  EXPECT_EQ(o.nTriggerPart, 1);
  EXPECT_EQ(o.nPriceKind, 7) << "the stop-loss price kind";
  EXPECT_STREQ(o.order.zqdm, "600000");
  EXPECT_EQ(GetField(o.order.zqmc, sizeof o.order.zqmc), "浦发银行");
  EXPECT_STREQ(o.order.gddm, "AA1") << "the holding's own shareholder code";
  EXPECT_STREQ(o.order.field173, "S77");
  // Copies: the row is packed, its members are not aligned.
  const long long quantity = o.order.quantity;
  const int market = o.order.market;
  const int decimals = o.order.decimals;
  EXPECT_EQ(quantity, 1000);
  EXPECT_EQ(market, 1);
  EXPECT_EQ(decimals, 2);
  EXPECT_STRNE(o.order.condition, "") << "the condition is worded without a confirmation or a trace too";
  EXPECT_EQ(o.hReplyWnd, nullptr);
  EXPECT_EQ(g_quote.priceKinds, std::vector<int>{7});
  EXPECT_EQ(z->bzs, TRUE) << "armed while the holdings do not show the sale";
  EXPECT_EQ(PinCount(rec_), 0);

  Pass();
  EXPECT_EQ(g_placed.size(), 1u) << "the part is out";
  g_quote.last = 10.00;  // no longer met
  Answer(rec_, "600000", 0, 0);
  Pass();
  EXPECT_EQ(z->bzs, FALSE) << "sold: the rule ends, whatever the price does";
  Pass();
  EXPECT_EQ(g_placed.size(), 1u);
  EXPECT_EQ(RuleCount(rec_), 0u) << "the ended rule is removed by the next pass";
  EXPECT_NE(Profile().Dump().find("zyzs"), std::string::npos);
}

// Shares bought today cannot be sold: the rule sells what is sellable now
// and stays armed; the rest is ordered once a later holdings answer shows
// the first part gone and sellable shares left, never the same part twice.
TEST_F(ZyzsWorkerTest, OnlyTheSellablePartIsSoldAndTheRestOnceALaterAnswerShowsIt) {
  ZyzsInfo* z = AddRule(rec_);
  StopLoss(z, 0, 5);
  g_quote.last = 9.40;
  Answer(rec_, "600000", 3000, 2000);  // 1000 bought today
  Pass();
  ASSERT_EQ(g_placed.size(), 1u);
  const long long first = g_placed[0].order.quantity;
  EXPECT_EQ(first, 2000) << "what is sellable now";
  EXPECT_EQ(z->bzs, TRUE) << "armed for the rest";
  EXPECT_EQ(z->bbusy, 0);

  struct Step {
    const char* what;
    bool newAnswer;
    long long held, sellable;
    long long ordered;  // 0: nothing
  } steps[] = {
      {"the same answer again", false, 3000, 2000, 0},
      {"an answer that has not seen the order", true, 3000, 2000, 0},
      {"the order holds its part, the rest is not sellable yet", true, 3000, 0, 0},
      {"the next day: the part sold, the rest sellable", true, 1000, 1000, 1000},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const size_t before = g_placed.size();
    if (s.newAnswer) Answer(rec_, "600000", s.held, s.sellable);
    Pass();
    if (s.ordered == 0) {
      EXPECT_EQ(g_placed.size(), before);
    } else {
      ASSERT_EQ(g_placed.size(), before + 1);
      const long long quantity = g_placed.back().order.quantity;
      EXPECT_EQ(quantity, s.ordered);
    }
  }
  EXPECT_EQ(z->bzs, TRUE) << "the whole holding is ordered: out until the holdings show it";
  const size_t placed = g_placed.size();
  Answer(rec_, "600000", 1000, 1000);
  Pass();
  EXPECT_EQ(g_placed.size(), placed);
  Answer(rec_, "600000", 0, 0);
  Pass();
  Pass();
  EXPECT_EQ(g_placed.size(), placed);
  EXPECT_EQ(RuleCount(rec_), 0u) << "sold: the rule ended and was removed";
}

// Two rules on one holding share what it holds: what one has out, placed or
// waiting in the tip list, the other does not order; once the holdings show
// the first order partly cancelled, what came back is ordered once.
TEST_F(ZyzsWorkerTest, TheRulesOfOneHoldingShareWhatItHolds) {
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "confirmed in the tip list" : "placed at once");
    g_placed.clear();
    g_rows.clear();
    if (confirm && !tipList_) OpenTipList();
    ZyzsInfo* first = AddRule(rec_);
    ZyzsInfo* second = AddRule(rec_);
    StopLoss(first, 0, 5);
    StopLoss(second, 0, 3);
    first->bcftip = second->bcftip = confirm ? TRUE : FALSE;
    g_quote.last = 9.40;
    Answer(rec_, "600000", 3000, 3000);
    // What went: the orders placed, and the rows the tip list holds, which
    // its confirm places.
    const auto ordered = [&] {
      std::vector<long long> q;
      for (const TriggeredOrder& o : g_placed) q.push_back(o.order.quantity);
      return q;
    };
    const auto confirmRows = [&] {
      for (auto& row : g_rows) zyzs_test::FakeAutoTrade(row.release());
      g_rows.clear();
    };
    Pass();
    if (confirm) {
      Pass();
      EXPECT_EQ(g_rows.size(), 1u) << "the other rule waits for the row";
      confirmRows();
    }
    EXPECT_EQ(ordered(), std::vector<long long>{3000});
    Pass();
    Answer(rec_, "600000", 3000, 0);  // the order holds them
    Pass();
    Answer(rec_, "600000", 2200, 2200);  // 800 sold, the rest cancelled
    Pass();
    Pass();
    if (confirm) confirmRows();
    Pass();
    EXPECT_EQ(ordered(), (std::vector<long long>{3000, 2200}));
    // The holdings show it all sold: the rule whose order sold it ends (its
    // record goes); the other is switched off, found afresh, so that the
    // next case has its own rules alone.
    Answer(rec_, "600000", 0, 0);
    Pass();
    Pass();
    {
      ScopedLock lock(*rec_->pZyzsLock);
      for (ZyzsInfo* z : rec_->ZyzsList) {
        z->bzs = FALSE;
        z->bbusy = 0;
      }
    }
    Pass();
    ASSERT_EQ(RuleCount(rec_), 0u);
  }
}

// A sellable part whose order ends without selling (the trader cancels it in
// the host, it expires at the day's end, the broker drops it) is unsold
// again: the rule orders what the holdings then show sellable, and never
// what its order still holds or sold.
TEST_F(ZyzsWorkerTest, APartWhoseOrderEndsUnsoldIsOrderedAgainOnceTheHoldingsShowIt) {
  struct Step {
    enum Kind { kAnswer, kNextDay, kEnded } kind;
    long long held, sellable;
    long long ordered;  // 0: nothing
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"cancelled once an answer showed it held",
       {{Step::kAnswer, 3000, 0, 0}, {Step::kAnswer, 3000, 0, 0}, {Step::kAnswer, 3000, 2000, 2000}}},
      {"part filled, the rest cancelled",
       {{Step::kAnswer, 3000, 0, 0}, {Step::kAnswer, 2500, 1500, 1500}}},
      {"expired unseen at the day's end",
       {{Step::kAnswer, 3000, 2000, 0}, {Step::kNextDay, 0, 0, 0}, {Step::kAnswer, 3000, 3000, 3000}}},
      {"held, then the next day",
       {{Step::kAnswer, 3000, 0, 0}, {Step::kNextDay, 0, 0, 0}, {Step::kAnswer, 3000, 3000, 3000}}},
      {"ended unseen in the order list",
       {{Step::kAnswer, 3000, 2000, 0}, {Step::kEnded, 0, 0, 0}, {Step::kAnswer, 3000, 2000, 2000}}},
  };
  int order = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_placed.clear();
    ZyzsInfo* z = AddRule(rec_);
    StopLoss(z, 0, 5);
    g_quote.last = 9.40;
    Answer(rec_, "600000", 3000, 2000);  // 1000 bought today
    Pass();
    ASSERT_EQ(g_placed.size(), 1u);
    ASSERT_EQ(z->bzs, TRUE);
    const std::string number = "Z" + std::to_string(++order);
    z->soldPartOrders = {number};  // as the placing noted it
    WtInfo info = Info(number.c_str(), "600000", 2000);
    info.bsflag = 1;
    WtRecord* w = AddWtToCache(rec_, &info);
    ASSERT_NE(w, nullptr);
    w->cjsl = 0;
    Pass();
    EXPECT_EQ(g_placed.size(), 1u) << "the same answer orders nothing";
    for (const Step& s : c.steps) {
      const size_t before = g_placed.size();
      if (s.kind == Step::kAnswer) Answer(rec_, "600000", s.held, s.sellable);
      if (s.kind == Step::kNextDay) {
        fyx::AdvanceClock(24LL * 3600 * 1000);
        rec_->nTradeDate = Today();
      }
      if (s.kind == Step::kEnded) {
        ScopedLock lock(*rec_->pWtLock);
        w->bFinished = 1;
      }
      Pass();
      Pass();
      if (s.ordered == 0) {
        EXPECT_EQ(g_placed.size(), before) << "step " << (&s - c.steps.data());
      } else {
        ASSERT_EQ(g_placed.size(), before + 1) << "step " << (&s - c.steps.data());
        const long long quantity = g_placed.back().order.quantity;
        EXPECT_EQ(quantity, s.ordered);
      }
    }
    z->bzs = FALSE;  // the next case's rule alone
    z->bbusy = 0;
    Pass();
    ASSERT_EQ(RuleCount(rec_), 0u);
  }
}

// A met rule of an account without a shareholder code of the code's market
// lists no row and starts no order: the trader is told why once, and the
// rule stays armed.
TEST_F(ZyzsWorkerTest, WithoutAShareholderCodeOfTheMarketNothingFiresAndTheTraderIsToldOnce) {
  ForgetToldEngineRefusals();
  OpenTipList();
  const int codes = rec_->GddmRowCount;
  rec_->GddmRowCount = 0;
  fyx::ui::ClearRecordedMessageBoxes();
  ZyzsInfo* confirmed = AddRule(rec_);
  confirmed->bcftip = TRUE;
  StopLoss(confirmed, 0, 5);
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_TRUE(g_rows.empty());
  EXPECT_TRUE(g_placed.empty());
  EXPECT_EQ(confirmed->bbusy, 0);
  EXPECT_TRUE(confirmed->bzs);
  g_quote.last = 9.40;
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_TRUE(g_rows.empty()) << "no row waits for an order that cannot go";
  EXPECT_TRUE(g_placed.empty());
  EXPECT_EQ(confirmed->bbusy, 0);
  EXPECT_TRUE(confirmed->bzs) << "still armed";
  const auto boxes = fyx::ui::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u) << "told once";
  EXPECT_NE(boxes[0].text.find("600000 该帐户没有此市场的股东代码"), std::string::npos) << boxes[0].text;

  rec_->GddmRowCount = codes;
  Pass();
  EXPECT_EQ(g_rows.size(), 1u) << "with its code the rule fires";
  ForgetToldEngineRefusals();
}

TEST_F(ZyzsWorkerTest, APartThatCannotFireNowIsTriedAgainAndTheOthersStillTested) {
  struct Case {
    const char* what;
    long long quantity;  // -1: no holding of the code
    double orderPrice;
    double last;
    size_t placed;
  };
  const Case cases[] = {
      {"no holding", -1, 10.0, 11.00, 0},
      {"holding sold", 0, 10.0, 11.00, 0},
      {"no order price", 1000, 0, 11.00, 0},
      {"no quote", 1000, 10.0, -1.0, 0},
      {"all there", 1000, 10.0, 11.00, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_placed.clear();
    ZyzsInfo* z = AddRule(rec_, 10.00, c.quantity < 0 ? "000001" : "600000");
    SetHolding(rec_, "600000", c.quantity < 0 ? 1000 : c.quantity);
    TakeProfit(z, 1, 0.5);
    g_quote.last = c.last;
    g_quote.orderPrice = c.orderPrice;
    Pass();
    EXPECT_EQ(g_placed.size(), c.placed);
    if (c.placed == 0) {
      EXPECT_EQ(z->bbusy, 0) << "left free";
      EXPECT_EQ(z->bzy, TRUE) << "still on";
      Pass();
      EXPECT_EQ(g_placed.size(), 0u);
      z->bzy = FALSE;  // the next case's rule alone
      Pass();
    }
  }
}

TEST_F(ZyzsWorkerTest, AMetTakeProfitWithoutOrderPriceLeavesTheStopLossTested) {
  ZyzsInfo* z = AddRule(rec_);
  TakeProfit(z, 1, -2);  // met at any price
  StopLoss(z, 1, 0.5);
  g_quote.last = 9.40;
  g_quote.orderPrice = 0;
  Pass();
  EXPECT_TRUE(g_placed.empty());
  EXPECT_EQ(g_quote.priceKinds, (std::vector<int>{3, 7})) << "both parts asked for their order price";
}

// One rule whose take-profit and pull-back are both met sells once: one
// row, and none more while that row waits.
TEST_F(ZyzsWorkerTest, ARuleFiresOnePartAndStaysTakenWhileItsOrderWaits) {
  OpenTipList();
  ZyzsInfo* z = AddRule(rec_);
  z->bcftip = TRUE;
  TakeProfit(z, 0, 5);
  PullBack(z, 0, 10, 50, 12.00);
  g_quote.last = 11.00;
  Pass();
  ASSERT_EQ(g_rows.size(), 1u);
  EXPECT_EQ(g_rows[0]->nTriggerPart, 0);
  EXPECT_STREQ(g_rows[0]->order.condition, "止盈,盈利比例10.00%>=5.00%,") << "a confirmed rule shows its condition";
  EXPECT_EQ(z->bbusy, 1);
  EXPECT_TRUE(g_placed.empty());

  Pass();
  Pass();
  EXPECT_EQ(g_rows.size(), 1u) << "the row still waits";

  // The row's order was refused: the rule is free and on again.
  g_rows.clear();
  z->bbusy = 0;
  Pass();
  EXPECT_EQ(g_rows.size(), 1u);
}

TEST_F(ZyzsWorkerTest, ARefusedOrderLeavesTheRuleForTheNextPassNotTheNextPart) {
  ZyzsInfo* z = AddRule(rec_);
  TakeProfit(z, 0, 5);
  PullBack(z, 0, 10, 50, 12.00);
  g_outcome = Outcome::Refused;
  g_quote.last = 11.00;
  Pass();
  EXPECT_EQ(g_placed.size(), 1u);
  Pass();
  EXPECT_EQ(g_placed.size(), 2u) << "one order per pass";
}

// A rule whose sell was refused fires again only after its back-off.
TEST_F(ZyzsWorkerTest, ARefusedRuleWaitsOutItsBackOff) {
  ClearPlaceRefusals();
  ZyzsInfo* z = AddRule(rec_);
  StopLoss(z, 0, 5);
  g_quote.last = 9.40;
  CountPlaceRefusal(rec_, z, 0, "600000");
  Pass();
  EXPECT_TRUE(g_placed.empty());
  EXPECT_EQ(z->bbusy, 0);
  fyx::AdvanceClock(kRefusalFirstBackoffMs);
  Pass();
  EXPECT_EQ(g_placed.size(), 1u);
  ClearPlaceRefusals();
}

TEST_F(ZyzsWorkerTest, ConfirmationNeedsTheTipListAndTheFirstThirtySecondsAlwaysConfirm) {
  struct Case {
    const char* what;
    int bcftip;
    bool early;
    bool window;
    size_t rows;
    size_t placed;
  };
  const Case cases[] = {
      {"confirmed rule, list open", 1, false, true, 1, 0},
      {"confirmed rule, no list", 1, false, false, 0, 0},
      {"early, list open", 0, true, true, 1, 0},
      {"early, no list", 0, true, false, 0, 0},
      {"later, unconfirmed", 0, false, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_rows.clear();
    g_placed.clear();
    if (c.window && !tipList_) OpenTipList();
    g_hTipListWnd = c.window ? tipList_ : nullptr;
    g_tWorkersStarted = fyx::CrtTime() - (c.early ? 30 : 31);
    ZyzsInfo* z = AddRule(rec_);
    z->bcftip = c.bcftip;
    StopLoss(z, 1, 0.5);
    g_quote.last = 9.40;
    Pass();
    EXPECT_EQ(g_rows.size(), c.rows);
    EXPECT_EQ(g_placed.size(), c.placed);
    EXPECT_EQ(z->bbusy, c.rows == 1 ? 1 : 0);
    z->bzs = FALSE;
    z->bbusy = 0;
    Pass();  // removed
  }
}

TEST_F(ZyzsWorkerTest, AClosedTipListWindowTakesNothing) {
  OpenTipList();
  DestroyWindow(tipList_);  // the handle is left behind
  ZyzsInfo* z = AddRule(rec_);
  z->bcftip = TRUE;
  StopLoss(z, 1, 0.5);
  g_quote.last = 9.40;
  Pass();
  EXPECT_TRUE(g_rows.empty());
  EXPECT_EQ(z->bbusy, 0);
  tipList_ = nullptr;
}

// A list that goes away between the worker's look and its send does not
// answer the hand-over: the record is not lost and the rule is free again.
LRESULT GoneTipListProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_YMD_TRIGGERED) return 0;
  return DefWindowProc(h, msg, wp, lp);
}

TEST_F(ZyzsWorkerTest, AHandOverTheTipListDidNotTakeFreesTheRule) {
  WNDCLASS wc = {};
  wc.lpfnWndProc = &GoneTipListProc;
  wc.lpszClassName = "ZyzsGoneTipList";
  RegisterClass(&wc);
  tipList_ = CreateWindow("ZyzsGoneTipList", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(tipList_, nullptr);
  g_hTipListWnd = tipList_;
  ZyzsInfo* z = AddRule(rec_);
  z->bcftip = TRUE;
  StopLoss(z, 1, 0.5);
  g_quote.last = 9.40;
  Pass();
  EXPECT_TRUE(g_rows.empty());
  EXPECT_EQ(z->bbusy, 0);
  EXPECT_TRUE(z->bzs);  // tried again on the next pass
}

TEST_F(ZyzsWorkerTest, OnlyReadyAccountsOfTodayAreVisited) {
  struct Case {
    const char* what;
    void (*set)(ClientInfo*);
  };
  const Case cases[] = {
      {"trading day not moved on", [](ClientInfo* r) { r->nTradeDate = 20261227; }},
      {"not connected", [](ClientInfo* r) { r->bReady = 0; }},
      {"logged out", [](ClientInfo* r) { r->bLoggedIn = 0; }},
      {"kind 36 with its queries off at login",
       [](ClientInfo* r) {
         r->nKind = 36;
         r->nHostFlag1224 = 0;  // host parameter 1224 was 1
       }},
  };
  ZyzsInfo* z = AddRule(rec_);
  StopLoss(z, 1, 0.5);
  g_quote.last = 9.40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_quote.reads = 0;
    c.set(rec_);
    Pass();
    EXPECT_EQ(g_quote.reads, 0);
    EXPECT_TRUE(g_placed.empty());
    rec_->nTradeDate = Today();
    rec_->bReady = 1;
    rec_->bLoggedIn = 1;
    rec_->nKind = 1;
  }
  Pass();
  EXPECT_EQ(g_placed.size(), 1u);
}

TEST_F(ZyzsWorkerTest, ExpiredRulesAreSwitchedOffWithoutAQuoteAndRemoved) {
  SYSTEMTIME st;
  GetLocalTime(&st);
  ZyzsInfo* old = AddRule(rec_, 10.00);
  old->mdsj = {st.wYear, st.wMonth, st.wDay - 1, 10, 0, 0};  // the fixture's day is the 28th
  old->cycle_type = 1;
  TakeProfit(old, 1, 0.5);
  StopLoss(old, 1, 0.5);
  PullBack(old, 1, 0.5, 50, 10.00);
  ZyzsInfo* fresh = AddRule(rec_, 10.00, "000001");
  fresh->mdsj = {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};  // set now
  fresh->cycle_type = 0;
  fresh->cycle_nminute = 30;
  TakeProfit(fresh, 1, 0.5);
  g_quote.last = 10.10;
  Pass();
  EXPECT_EQ(old->bzy + old->bzs + old->bhl, 0);
  EXPECT_EQ(old->bbusy, 0);
  EXPECT_EQ(fresh->bzy, TRUE);
  Pass();
  ASSERT_EQ(RuleCount(rec_), 1u);
  EXPECT_EQ(rec_->ZyzsList.front(), fresh);
  fyx::AdvanceClock(30 * 60 * 1000 + 1000);
  rec_->nTradeDate = Today();
  Pass();
  Pass();
  EXPECT_EQ(RuleCount(rec_), 0u);
}

TEST_F(ZyzsWorkerTest, ARisingHighIsKeptAndSavedForEachAccount) {
  ClientInfo* second = [&] {
    hostsim::AccountSetup setup;
    setup.userId = "u2";
    setup.accountId = "A2";
    ClientInfo* r = MakeRecord(host_->AddAccount(setup));
    Prepare(r);
    Hold(r, "600000", 500);
    return r;
  }();
  for (ClientInfo* r : {rec_, second}) PullBack(AddRule(r), 0, 10, 50, 10.50);
  g_quote.last = 11.20;
  Pass();
  for (ClientInfo* r : {rec_, second}) {
    EXPECT_EQ(r->ZyzsList.front()->maxprice, 11.20);
    auto* client = host_->FindClient(r->szToken);
    ASSERT_NE(client, nullptr);
    EXPECT_NE(client->User()->Profile().Value("ROOT/vip/zyzs/ITEM", "maxprice"), "") << r->szAccountId;
  }
  EXPECT_TRUE(g_placed.empty());
  const int saves = Profile().SaveCount();
  Pass();
  EXPECT_EQ(Profile().SaveCount(), saves) << "an unchanged high is not saved again";
  g_quote.last = 10.60;  // a 12 % profit at the high, half of it lost
  Pass();
  EXPECT_EQ(g_placed.size(), 2u);
}

TEST_F(ZyzsWorkerTest, AnUnmetPartEarlyOnAsksForThePresetTips) {
  ZyzsInfo* z = AddRule(rec_);
  StopLoss(z, 1, 0.5);
  g_quote.last = 10.00;
  Pass();
  EXPECT_EQ(YmdTipPrompt.load(), -1) << "long after the start";
  g_tWorkersStarted = fyx::CrtTime() - 5;
  Pass();
  EXPECT_EQ(YmdTipPrompt.load(), 1);
  YmdTipPrompt = 0;  // shown
  Pass();
  EXPECT_EQ(YmdTipPrompt.load(), 0) << "never asked for again";
}

// The worker's own thread: passes about a second apart, the stop flag seen
// during the wait, every pin let go.
UINT WorkerWithFakes(void*) { return RunZyzsWorker(ZyzsWorkerCalls{&zyzs_test::FakeQuote, &zyzs_test::FakeAutoTrade}); }

TEST_F(ZyzsWorkerTest, TheThreadPassesOnceASecondAndEndsOnTheStopFlag) {
  ZyzsInfo* z = AddRule(rec_);
  StopLoss(z, 1, 0.5);
  g_quote.last = 10.00;
  Thread* t = BeginThread(&WorkerWithFakes, nullptr);
  ASSERT_NE(t, nullptr);
  for (int i = 0; i < 500; ++i) fyx::AdvanceClock(10);
  EXPECT_GE(zyzs_test::g_quoteReads.load(), 4);
  EXPECT_LE(zyzs_test::g_quoteReads.load(), 6);
  g_bExit = 1;
  EXPECT_TRUE(fyx::ui::WaitForThreadServingSends(t, 5000));
  EXPECT_EQ(t->ExitCode(), 0u);
  delete t;
  g_bExit = 0;
  EXPECT_EQ(PinCount(rec_), 0);
  EXPECT_EQ(z->bbusy, 0);
}

}  // namespace
