// The order routine of triggered orders on the simulated host: the order
// price from the quote, the confirmation box and what its answer does, the
// states a preset order and a rule are left in on every way out, the
// answer to the tip list, and refused orders that stay armed and back off.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "auto_trade_fixture.h"
#include "platform/text/format.h"
#include "tessel/mlang/mlang.h"

namespace {

using auto_trade_test::AutoTradeFixture;
namespace fn = host::fn;

class AutoTrade : public AutoTradeFixture {
 protected:
  // The armed state the workers hand out again: taken by no one, armed.
  static void ExpectReleased(const YmdInfo* p) {
    EXPECT_EQ(p->bbusy, 0);
    EXPECT_EQ(p->bconfirmed, 0);
    EXPECT_EQ(p->BRUNNING, 1);
    EXPECT_EQ(p->bfinished, 0);
  }
  static void ExpectFinished(const YmdInfo* p) {
    EXPECT_EQ(p->bbusy, 0);
    EXPECT_EQ(p->bconfirmed, 0);
    EXPECT_EQ(p->BRUNNING, 0);
    EXPECT_EQ(p->bfinished, 1);
  }
};

TEST_F(AutoTrade, PresetIsPlacedAtTheQuotePriceOfItsKindAndFinished) {
  struct Case {
    int priceKind;
    double price;
  } cases[] = {{kPriceKindLast, 10.02}, {4, 10.01}, {0, 10.05}, {6, 10.00}, {10, 9.96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.priceKind);
    host_->Requests().ClearLog();
    ResetQuote();
    YmdInfo* p = Preset(0, 0);
    EXPECT_EQ(AutoTradeProc(Request(p, c.priceKind)), 0u);
    auto orders = Orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].code, "600000");
    EXPECT_NEAR(orders[0].price, c.price, 1e-9);
    EXPECT_EQ(orders[0].quantity, 500);
    EXPECT_EQ(orders[0].direction, 0);
    ExpectFinished(p);
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(AutoTrade, StockPriceWithoutQuoteReleasesUnlessTheOrderHasAFixedPrice) {
  port_->SetQuotesConnected(false);
  host_->Requests().SetPolicy(fn::kQuote, hostsim::FunctionPolicy::Failure("no quote"));
  YmdInfo* open = Preset(0, 1);
  AutoTradeProc(Request(open));
  EXPECT_TRUE(Orders().empty());
  ExpectReleased(open);

  YmdInfo* fixed = Preset(0, 1);
  fixed->bspeckwtjg = TRUE;
  fixed->dspeckwtjg = 9.80;
  AutoTradeProc(Request(fixed));
  auto orders = Orders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_NEAR(orders[0].price, 9.80, 1e-9);
  ExpectFinished(fixed);
}

TEST_F(AutoTrade, FixedPriceWinsOverTheQuote) {
  YmdInfo* p = Preset(0, 2);
  p->bspeckwtjg = TRUE;
  p->dspeckwtjg = 10.50;
  AutoTradeProc(Request(p));
  auto orders = Orders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_NEAR(orders[0].price, 10.50, 1e-9);
  EXPECT_EQ(orders[0].direction, 1);
}

TEST_F(AutoTrade, PromptShowsTheOrderAndItsAnswerDecides) {
  for (int button : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(button);
    host_->Requests().ClearLog();
    ResetQuote();
    fyx::ui::ClearRecordedMessageBoxes();
    AnswerBoxes(button);
    YmdInfo* p = Preset(0, 0);
    p->bcftip = 1;
    AutoTradeProc(Request(p));
    auto boxes = hostsim::HostBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, GetResString(nullptr, 10001));
    EXPECT_EQ(boxes[0].type, host::kMessageBoxQuestion);
    EXPECT_NE(boxes[0].text.find("600000 浦发银行"), std::string::npos);
    EXPECT_NE(boxes[0].text.find("追涨买入,现价10.02>=10.00"), std::string::npos);
    EXPECT_NE(boxes[0].text.find("委托价格: 10.02(确定后根据最新价格下单)"), std::string::npos);
    EXPECT_NE(boxes[0].text.find("委托数量: 500"), std::string::npos);
    EXPECT_EQ(Orders().size(), button == IDOK ? 1u : 0u);
    ExpectFinished(p);  // a declined preset is done as well
  }
}

TEST_F(AutoTrade, AfterOkThePriceIsReadAgain) {
  // The quote moves while the box is open.
  fyx::ui::SetMessageBoxPolicy([this](const fyx::ui::MessageBoxRecord&) {
    hostsim::Quote q = *host_->Quotes().Get("600000");
    q.last = 10.20;
    host_->Quotes().Set(q);
    return IDOK;
  });
  YmdInfo* p = Preset(0, 0);
  p->bcftip = 1;
  AutoTradeProc(Request(p));
  auto orders = Orders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_NEAR(orders[0].price, 10.20, 1e-9);
}

TEST_F(AutoTrade, ConfirmedInTheTipListNoSecondPromptAndNoSecondRead) {
  std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", host_->LogPath().c_str());  // not the build folder
  g_bTraceLog = 1;
  fyx::ui::SetMessageBoxPolicy([this](const fyx::ui::MessageBoxRecord&) {
    ADD_FAILURE() << "no box expected";
    return IDCANCEL;
  });
  YmdInfo* p = Preset(0, 0);
  p->bcftip = 1;
  p->bconfirmed = 1;
  AutoTradeProc(Request(p));
  g_bTraceLog = 0;
  g_szLogPath[0] = '\0';
  auto orders = Orders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_NEAR(orders[0].price, 10.02, 1e-9);
  ExpectFinished(p);
}

TEST_F(AutoTrade, WithoutTheHostHelperTheModuleBoxAsks) {
  port_->RegisterHelper(host::kHelperGui, nullptr);
  AnswerBoxes(IDCANCEL);
  YmdInfo* p = Preset(0, 3);
  p->bcftip = 1;
  AutoTradeProc(Request(p));
  auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].source, "platform");
  EXPECT_EQ(boxes[0].caption, GetResString(nullptr, 10001));
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION));
  EXPECT_TRUE(Orders().empty());
  ExpectFinished(p);
}

TEST_F(AutoTrade, TimeSlicedOrderFollowsItsOwnRule) {
  struct Case {
    int bperday;
    int windowEnded;
    int running;
  } cases[] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 1}, {1, 1, 1}};
  for (int button : {IDOK, IDCANCEL}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << button << " " << c.bperday << c.windowEnded);
      AnswerBoxes(button);
      YmdInfo* p = Preset(1, 7);
      p->bcftip = 1;
      p->bperday = c.bperday;
      TriggeredOrder* t = Request(p);
      t->bWindowEnded = c.windowEnded;
      AutoTradeProc(t);
      EXPECT_EQ(p->BRUNNING, c.running);
      EXPECT_EQ(p->bfinished, 0);
      EXPECT_EQ(p->bbusy, 0);
    }
  }
}

TEST_F(AutoTrade, TheTipListHearsOfEveryEndWithTheRequestsAddress) {
  struct Case {
    const char* name;
    std::function<void(YmdInfo*)> setup;
    bool sent;
  } cases[] = {
      {"placed", [](YmdInfo*) {}, true},
      {"refused", [this](YmdInfo*) { RefuseOrders(); }, true},
      {"no price",
       [this](YmdInfo*) {
         port_->SetQuotesConnected(false);
         host_->Requests().SetPolicy(fn::kQuote, hostsim::FunctionPolicy::Failure("none"));
       },
       false},
      {"declined",
       [](YmdInfo* p) {
         p->bcftip = 1;
         AnswerBoxes(IDCANCEL);
       },
       false},
      {"not ready", [this](YmdInfo*) { rec_->bReady = 0; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_->Requests().ClearLog();
    host_->Requests().ClearPolicies();
    port_->SetQuotesConnected(true);
    ResetQuote();
    rec_->bReady = 1;
    AnswerBoxes(IDOK);
    YmdInfo* p = Preset(0, 0);
    c.setup(p);
    TriggeredOrder* t = Replying(Request(p));
    const WPARAM id = reinterpret_cast<WPARAM>(t);
    AutoTradeProc(t);
    EXPECT_EQ(Replies(), std::vector<WPARAM>{id});
    EXPECT_EQ(Orders().size(), c.sent ? 1u : 0u);
    EXPECT_EQ(p->bbusy, 0);  // every way out gives the record back
  }
  rec_->bReady = 1;
  // Requests of the confirm button and of the workers carry no window.
  AutoTradeProc(Request(Preset(0, 0)));
  EXPECT_TRUE(Replies().empty());
}

// A row double-clicked in the tip list whose answer is lost: the trader is
// told once, the preset counts as placed and the rule's part as out (never
// sent again), and the list hears of the end.
TEST_F(AutoTrade, ATipListOrderWhoseAnswerIsLostIsToldOnceAndNeverSentAgain) {
  host_->Broker().SetHolding("A1", "600000", 1000, 9.0);
  host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Drop());
  YmdInfo* p = Preset(0, 0);
  p->bconfirmed = 1;
  ZyzsInfo* z = Rule();
  z->bconfirmed = 1;
  for (TriggeredOrder* t : {Replying(Request(p)), Replying(RuleRequest(z, 0, kPriceKindLast))}) {
    fyx::ui::ClearRecordedMessageBoxes();
    const WPARAM id = reinterpret_cast<WPARAM>(t);
    const size_t before = Orders().size();
    AutoTradeProc(t);
    EXPECT_EQ(Orders().size(), before + 1);
    EXPECT_EQ(Replies(), std::vector<WPARAM>{id});
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("委托结果未知"), std::string::npos) << boxes[0].text;
  }
  ExpectFinished(p);
  // The rule's lost order counts as out: nothing of it goes again until the
  // holdings account for it.
  EXPECT_EQ(z->nSoldPart, 300);
  EXPECT_TRUE(z->soldPartOrders.empty()) << "no number was answered";
  EXPECT_EQ(z->bbusy, 0);
  host_->Requests().ReleaseDropped();
}

// A refused preset is never given up: it stays armed in the list (the
// funds may come back) and waits out a back-off of 10 s that doubles with
// each refusal in a row up to 5 minutes; the trader is told once, with the
// host's text. A new trading day, or an order that goes through, starts
// the record afresh.
TEST_F(AutoTrade, RefusedPresetStaysArmedAndBacksOff) {
  RefuseOrders();
  YmdInfo* p = Preset(0, 0);
  const auto backingOff = [&] { return PlaceRefusalBackingOff(rec_, p, p->nymdid, "600000"); };
  const DWORD expected[] = {10000, 20000, 40000, 80000, 160000, 300000, 300000, 300000};
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    p->bbusy = 1;  // the worker fires it again once the back-off is over
    AutoTradeProc(Request(p));
    ExpectReleased(p);
    EXPECT_TRUE(backingOff());
    fyx::AdvanceClock(expected[i] - 1);
    EXPECT_TRUE(backingOff());
    fyx::AdvanceClock(1);
    EXPECT_FALSE(backingOff());
  }
  EXPECT_EQ(Orders().size(), std::size(expected));
  {
    ScopedLock lock(*rec_->pYmdLock);
    EXPECT_NE(std::find(rec_->YmdList.begin(), rec_->YmdList.end(), p), rec_->YmdList.end()) << "still stored";
  }
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u) << "told once";
  EXPECT_EQ(boxes[0].text, "600000 no funds");
  EXPECT_EQ(boxes[0].caption, "自动交易错误信息");

  // The next trading day starts afresh: no back-off, and 10 s after the
  // next refusal.
  p->bbusy = 1;
  AutoTradeProc(Request(p));
  fyx::AdvanceClock(24 * 3600 * 1000u);
  EXPECT_FALSE(backingOff());
  p->bbusy = 1;
  AutoTradeProc(Request(p));
  fyx::AdvanceClock(10000);
  EXPECT_FALSE(backingOff());

  // The funds came back: the order goes and the preset is done.
  host_->Requests().ClearPolicies();
  p->bbusy = 1;
  AutoTradeProc(Request(p));
  ExpectFinished(p);
  EXPECT_EQ(PlaceRefusalRecords(), 0);
}

// A preset that prompts shows the host's refusal as it places; the back-off
// adds no second box for it.
TEST_F(AutoTrade, APromptingPresetsRefusalIsShownOnce) {
  RefuseOrders();
  YmdInfo* p = Preset(0, 0);
  p->bcftip = 1;
  p->bconfirmed = 1;  // confirmed in the tip list
  AutoTradeProc(Request(p));
  ExpectReleased(p);
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "no funds");
  EXPECT_TRUE(PlaceRefusalBackingOff(rec_, p, p->nymdid, "600000"));
}

// A preset whose pieces the broker takes in part is done (what went is not
// sent again), and the trader is told once what was refused and why, with
// what went, as a whole refusal is told; a row confirmed in the tip list too.
TEST_F(AutoTrade, APresetRefusedInPartSaysWhatWasRefusedAndWhatWent) {
  SysSettings.GPUSE = 1;  // pieces of 10000
  SysSettings.GPVOL = 1;
  SysSettings.GPLSVOL = 0;
  SysSettings.GPSJNUM = 1;
  for (const bool confirmed : {false, true}) {
    SCOPED_TRACE(confirmed ? "confirmed in the tip list" : "placed at once");
    host_->Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
    host_->Broker().SetFunds("A1", 120000);  // one piece at 10.02
    YmdInfo* p = Preset(0, 0, 25000);
    TriggeredOrder* t = Request(p);
    if (confirmed) {
      p->bconfirmed = 1;
      Replying(t);
    }
    AutoTradeProc(t);
    std::vector<int> pieces;
    for (const auto& o : Orders()) pieces.push_back(o.quantity);
    EXPECT_EQ(pieces, (std::vector<int>{10000, 10000, 5000}));
    ExpectFinished(p);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u) << "told once";
    EXPECT_EQ(boxes[0].text, "600000 的自动委托(25000股)部分未能委托: 已委托 10000股, 被拒绝 15000股 (2 笔): 可用资金不足");
    EXPECT_EQ(boxes[0].caption, "自动交易错误信息");
    EXPECT_EQ(PlaceRefusalRecords(), 0) << "done: no back-off";
  }
}

TEST_F(AutoTrade, AccountKindSevenEndsARefusedOrderAtOnce) {
  g_nFirstAccountKind = 7;
  RefuseOrders();
  YmdInfo* p = Preset(0, 0);
  AutoTradeProc(Request(p));
  ExpectFinished(p);
  ZyzsInfo* z = Rule();
  AutoTradeProc(RuleRequest(z, 0, kPriceKindLast));
  EXPECT_EQ(z->bzy + z->bzs + z->bhl, 0);
  EXPECT_EQ(z->bbusy, 0);
}

TEST_F(AutoTrade, EarlyEnds) {
  // Stopping: the request is freed, nothing else happens.
  YmdInfo* p = Preset(0, 0);
  g_bExit = 1;
  AutoTradeProc(Replying(Request(p)));
  g_bExit = 0;
  EXPECT_EQ(p->bbusy, 1);
  EXPECT_TRUE(Replies().empty());
  EXPECT_EQ(AutoTradeProc(nullptr), 0u);

  // An account that left: its records may be gone; only the tip list hears.
  rec_->bLoggedIn = 0;
  AutoTradeProc(Replying(Request(p)));
  rec_->bLoggedIn = 1;
  EXPECT_EQ(p->bbusy, 1);
  EXPECT_EQ(Replies().size(), 1u);

  TriggeredOrder* none = Request(nullptr);
  none->pClientInfo = nullptr;
  AutoTradeProc(Replying(none));
  EXPECT_EQ(Replies().size(), 1u);
  AutoTradeProc(Request(nullptr));  // no preset: nothing to place
  EXPECT_TRUE(Orders().empty());
  EXPECT_EQ(p->bbusy, 1);
}

// The rule stays on with its part out: the worker ends it once the holdings
// show the shares gone, and sells again what the order leaves unsold.
TEST_F(AutoTrade, RuleSellsTheHoldingAndKeepsThePartOut) {
  struct Case {
    int part;
    int priceKind;
    double price;
  } cases[] = {{0, kPriceKindLast, 10.02}, {2, 6, 10.00}, {1, 7, 9.99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    host_->Requests().ClearLog();
    ResetQuote();
    ZyzsInfo* z = Rule();
    AutoTradeProc(RuleRequest(z, c.part, c.priceKind));
    auto orders = Orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_NEAR(orders[0].price, c.price, 1e-9);
    EXPECT_EQ(orders[0].quantity, 300);
    EXPECT_EQ(orders[0].direction, 1);
    EXPECT_EQ(z->bzy + z->bzs + z->bhl, 3);
    EXPECT_EQ(z->nSoldPart, 300);
    EXPECT_EQ(z->soldPartOrders.size(), 1u);
    EXPECT_EQ(z->bbusy, 0);
  }
}

// The sellable part of a larger holding: the rule stays on for the rest and
// keeps what is out at the broker, by its order numbers, so that the order's
// end in the order list can make the part unsold again.
TEST_F(AutoTrade, ARuleKeepsTheOrderNumbersOfTheSellablePartItPlaced) {
  ZyzsInfo* z = Rule();
  TriggeredOrder* t = RuleRequest(z, 1, 7, 300);
  t->bSellablePart = 1;
  t->nHeld = 500;
  t->nSellable = 300;
  t->nGfSerial = 4;
  AutoTradeProc(t);
  ASSERT_EQ(Orders().size(), 1u);
  EXPECT_TRUE(z->bzy && z->bzs && z->bhl) << "on for the rest";
  EXPECT_EQ(z->bbusy, 0);
  EXPECT_EQ(z->nSoldPart, 300);
  EXPECT_EQ(z->nSoldPartAt, 4);
  EXPECT_EQ(z->nSoldPartDate, rec_->nTradeDate.load());
  ASSERT_EQ(z->soldPartOrders.size(), 1u);
  EXPECT_FALSE(z->soldPartOrders[0].empty());
}

// An account without a shareholder code of the code's market sends nothing:
// the preset or rule stays armed, backing off, and the trader is told why
// once, whether the row was confirmed in the tip list or not.
TEST_F(AutoTrade, WithoutAShareholderCodeOfTheMarketNothingGoesAndTheTraderIsToldOnce) {
  rec_->GddmRowCount = 0;
  ZyzsInfo* z = Rule();
  YmdInfo* p = Preset(0, 0);
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    z->bbusy = 1;
    z->bconfirmed = 1;  // confirmed in the tip list
    AutoTradeProc(RuleRequest(z, 0, kPriceKindLast));
    p->bbusy = 1;
    AutoTradeProc(Request(p));
    EXPECT_TRUE(z->bzy && z->bzs && z->bhl);
    EXPECT_EQ(z->bbusy, 0);
    ExpectReleased(p);
    fyx::AdvanceClock(kRefusalMaxBackoffMs);
  }
  EXPECT_TRUE(Orders().empty());
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u) << "once for each record";
  for (const auto& b : boxes) EXPECT_NE(b.text.find("600000 该帐户没有此市场的股东代码"), std::string::npos) << b.text;
}

TEST_F(AutoTrade, RuleStaysOnWithoutAPriceAndAfterARefusal) {
  port_->SetQuotesConnected(false);
  host_->Requests().SetPolicy(fn::kQuote, hostsim::FunctionPolicy::Failure("none"));
  ZyzsInfo* z = Rule();
  AutoTradeProc(RuleRequest(z, 0, kPriceKindLast));
  EXPECT_TRUE(Orders().empty());
  EXPECT_TRUE(z->bzy && z->bzs);
  EXPECT_EQ(z->bbusy, 0);

  host_->Requests().ClearPolicies();
  port_->SetQuotesConnected(true);
  // Refused again and again (today's shares are not sellable yet): the
  // rule stays on, backing off, and the trader is told once.
  RefuseOrders();
  fyx::ui::ClearRecordedMessageBoxes();
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    z->bbusy = 1;
    AutoTradeProc(RuleRequest(z, 0, kPriceKindLast));
    EXPECT_EQ(z->bbusy, 0);
    EXPECT_TRUE(z->bzy && z->bzs);
    EXPECT_TRUE(PlaceRefusalBackingOff(rec_, z, 0, "600000"));
    fyx::AdvanceClock(kRefusalMaxBackoffMs);
  }
  EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(AutoTrade, RulePromptAndItsAnswer) {
  for (int button : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(button);
    host_->Requests().ClearLog();
    ResetQuote();
    fyx::ui::ClearRecordedMessageBoxes();
    AnswerBoxes(button);
    ZyzsInfo* z = Rule();
    z->bcftip = TRUE;
    AutoTradeProc(RuleRequest(z, 1, kPriceKindLast));
    auto boxes = hostsim::HostBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("股份止损触发"), std::string::npos);
    EXPECT_NE(boxes[0].text.find("触发条件: cost 9.00"), std::string::npos);
    EXPECT_NE(boxes[0].text.find("委托数量: 300"), std::string::npos);
    EXPECT_EQ(Orders().size(), button == IDOK ? 1u : 0u);
    // Placed: armed for what does not sell, the part out; declined: ended.
    EXPECT_EQ(z->bzy + z->bzs + z->bhl, button == IDOK ? 3 : 0);
    EXPECT_EQ(z->nSoldPart, button == IDOK ? 300 : 0);
    EXPECT_EQ(z->bconfirmed, 0);
  }
}

// Ended elsewhere while its order waited (the trader, another window, the
// list maintenance): nothing is placed and the record is let go, so that
// the next pass removes it.
TEST_F(AutoTrade, ARecordEndedWhileItsBoxWasOpenIsNotPlaced) {
  const std::function<void(YmdInfo&)> presetEnds[] = {
      [](YmdInfo& p) { p.BRUNNING = 0; },
      [](YmdInfo& p) { p.bfinished = 1; },
      [](YmdInfo& p) { p.wtsl = 0; },
  };
  for (const auto& end : presetEnds) {
    host_->Requests().ClearLog();
    YmdInfo* p = Preset(0, 0);
    p->bcftip = 1;
    fyx::ui::SetMessageBoxPolicy([&](const fyx::ui::MessageBoxRecord&) {
      end(*p);
      return IDOK;
    });
    AutoTradeProc(Request(p));
    EXPECT_TRUE(Orders().empty());
    EXPECT_EQ(p->bbusy, 0);
  }
  // A rule whose fired part was switched off; another part still on does
  // not place the one that fired.
  for (int part : {0, 1, 2}) {
    SCOPED_TRACE(part);
    host_->Requests().ClearLog();
    ZyzsInfo* z = Rule();
    z->bcftip = TRUE;
    fyx::ui::SetMessageBoxPolicy([&](const fyx::ui::MessageBoxRecord&) {
      (part == 0 ? z->bzy : part == 1 ? z->bzs : z->bhl) = FALSE;
      return IDOK;
    });
    AutoTradeProc(RuleRequest(z, part, kPriceKindLast));
    EXPECT_TRUE(Orders().empty());
    EXPECT_EQ(z->bbusy, 0);
  }
}

// The box words the condition with the quote that met it, not a later one.
TEST_F(AutoTrade, ThePromptShowsThePriceThatMetTheCondition) {
  AnswerBoxes(IDCANCEL);
  YmdInfo* p = Preset(0, 1);  // dip buy at or below 10.00; the quote is 10.02 now
  p->bcftip = 1;
  TriggeredOrder* t = Request(p);
  t->bMetQuote = 1;
  t->dMetLast = 9.95;
  AutoTradeProc(t);
  auto boxes = hostsim::HostBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("现价9.95<=10.00"), std::string::npos) << boxes[0].text;
}

}  // namespace

namespace {

class FuturesAutoTrade : public AutoTradeFixture {
 protected:
  YmdInfo* Futures(int nbjfs) {
    YmdInfo* p = Preset(0, 0, 2);
    p->bqhflag = TRUE;
    p->nbjfs = nbjfs;
    p->fjgfd = 0.5;
    return p;
  }
};

TEST_F(FuturesAutoTrade, OrderPriceByItsKindPlusTheFloat) {
  struct Case {
    int nbjfs;
    bool fixed;
    double price;
  } cases[] = {{1, false, 1.0}, {2, false, 10.52}, {3, false, 10.50}, {4, false, 10.51}, {0, false, 10.51},
               {2, true, 9.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nbjfs << c.fixed);
    host_->Requests().ClearLog();
    ResetQuote();
    YmdInfo* p = Futures(c.nbjfs);
    if (c.fixed) {
      p->bspeckwtjg = TRUE;
      p->dspeckwtjg = 9.0;
    }
    AutoTradeProc(Request(p));
    auto orders = Orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_NEAR(orders[0].price, c.price, 1e-6);
    EXPECT_EQ(p->bbusy, 0);
  }
}

TEST_F(FuturesAutoTrade, WithoutAQuoteOnlyAMarketOrderGoes) {
  port_->SetQuotesConnected(false);
  YmdInfo* limit = Futures(4);
  AutoTradeProc(Request(limit));
  EXPECT_TRUE(Orders().empty());  // the float alone is no price
  EXPECT_EQ(limit->bbusy, 0);
  EXPECT_EQ(limit->BRUNNING, 1);

  AutoTradeProc(Request(Futures(1)));
  auto orders = Orders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_NEAR(orders[0].price, 1.0, 1e-9);
}

TEST_F(FuturesAutoTrade, MarketOrderConfirmedTakesTheFreshQuotePrice) {
  AnswerBoxes(IDOK);
  YmdInfo* p = Futures(1);
  p->bcftip = 1;
  AutoTradeProc(Request(p, kPriceKindLast));
  auto orders = Orders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_NEAR(orders[0].price, 10.02, 1e-6);
  ASSERT_EQ(hostsim::HostBoxes().size(), 1u);
  EXPECT_NE(hostsim::HostBoxes()[0].text.find("最新价10.02>10.00"), std::string::npos);
}

}  // namespace
