// The warrant panel's order path: the entry checks of the order commands,
// the order request and its reply tag, the request slot, the split batch
// (how a large quantity is cut, that nothing is dropped and that the batch
// always ends), the account's request throttle, and the quick buy sizing.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kernel/random.h"
#include "services/sys_settings.h"
#include "tests/panels/warrant/order_path_fixture.h"

namespace qz_test {
namespace {

namespace f = host::field;
namespace fn = host::fn;

using Orders = OrderPathFixture;

// ---- entry checks: bad input sends nothing and frees the slot ----

struct BadEntry {
  const char* what;
  const char* code;
  const char* price;
  const char* qty;
  UINT focus;  // the entry that gets the focus; 0: not looked at
};

TEST_F(Orders, ABadEntrySendsNothingAndFreesTheSlot) {
  const BadEntry cases[] = {
      {"not a warrant code", kStockSh, "10.00", "1000", 0},
      {"five characters", "58002", "1.234", "1000", qz::kBuyCode},
      {"empty price", kWarrant, "", "1000", qz::kBuyPrice},
      {"zero price", kWarrant, "0", "1000", qz::kBuyPrice},
      {"empty quantity", kWarrant, "1.234", "", qz::kBuyQty},
      {"zero quantity", kWarrant, "1.234", "0", qz::kBuyQty},
  };
  for (const BadEntry& c : cases) {
    SCOPED_TRACE(c.what);
    EnterBuy(c.code, c.price, c.qty);
    Panel().m_bHotkeyBuy = 1;
    Panel().DoBuy();
    Advance(50);
    EXPECT_TRUE(Sent(fn::kOrder).empty());
    EXPECT_FALSE(Panel().OrdersOut());
    EXPECT_EQ(Panel().m_bHotkeyBuy, 0);
    EXPECT_EQ(Panel().m_bIdle, 1);
    EXPECT_EQ(WtRows(), 0);
    if (c.focus != 0) {
      EXPECT_EQ(::GetFocus(), Item(c.focus));
    }
  }
}

TEST_F(Orders, ARefusedCodeIsReportedOnlyWhenTheAccountAsksForIt) {
  EnterBuy(kStockSh, "10.00", "1000");
  Panel().DoBuy();
  EXPECT_TRUE(BoxTexts().empty());
  Account()->Config.fyxcodetip = 1;
  Panel().DoBuy();
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0], "请输入权证代码!");
  EXPECT_TRUE(Sent(fn::kOrder).empty());
  EXPECT_FALSE(Panel().OrdersOut());
}

// Enter on a code the host does not know says so in the host's box, as the
// other windows do, and keeps what was typed.
TEST_F(Orders, EnterOnAnUnknownCodeSaysSoAndKeepsWhatWasTyped) {
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    fyx::ui::ClearRecordedMessageBoxes();
    if (side == 0) {
      EnterBuy("580999", "1.234", "1000");
      Panel().DoBuy();
    } else {
      EnterSell("580999", "1.234", "1000");
      Panel().DoSell();
    }
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"证券代码 580999 无此证券，委托未发出!"});
    EXPECT_TRUE(Sent(fn::kOrder).empty());
    EXPECT_FALSE(Panel().OrdersOut());
    EXPECT_EQ(Text(side == 0 ? qz::kBuyCode : qz::kSellCode), "580999");
    EXPECT_EQ(Text(side == 0 ? qz::kBuyPrice : qz::kSellPrice), "1.234");
    EXPECT_EQ(Text(side == 0 ? qz::kBuyQty : qz::kSellQty), "1000");
  }
}

// ---- the order request ----

TEST_F(Orders, ABuySendsOneOrderTaggedWithItsRowAndEndsWithTheAnswer) {
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(300));
  EnterBuy(kWarrant, "1.234", "2000");
  Panel().DoBuy();
  const auto sent = Sent(fn::kOrder);
  ASSERT_EQ(sent.size(), 1u);
  const hostsim::SentRequest& s = sent[0];
  EXPECT_EQ(FieldOf(s, f::kAccountId), kAccountId);
  EXPECT_EQ(FieldOf(s, f::kDirection), "0");
  EXPECT_EQ(FieldOf(s, f::kCode), kWarrant);
  EXPECT_EQ(FieldOf(s, f::kQuantity), "2000");
  EXPECT_EQ(FieldOf(s, f::kSeat), "");
  EXPECT_FALSE(FieldOf(s, f::kGddm).empty());
  EXPECT_EQ(s.window, PanelWnd());
  EXPECT_EQ(s.message, host::WM_HOST_REPLY);
  ASSERT_EQ(WtRows(), 1);
  EXPECT_EQ(s.tag & 0xFFFF, host::tag::kOrder);
  EXPECT_EQ(s.tag >> 16, Panel().m_lstWt.GetRowKey(0));
  // Sending: the slot is taken and the panel busy; bf1buy 0 empties the
  // quantity at once.
  EXPECT_TRUE(Panel().OrdersOut());
  EXPECT_EQ(Panel().m_bIdle, 0);
  EXPECT_EQ(Text(qz::kBuyQty), "");

  Advance(500);
  EXPECT_FALSE(Panel().OrdersOut());
  EXPECT_EQ(Panel().m_bIdle, 1);
  std::string number;
  for (const auto& a : Host().Requests().Answers())
    if (a.function == fn::kOrder) number = a.orderNumber;
  ASSERT_FALSE(number.empty());
  EXPECT_EQ(Panel().m_lstWt.GetCellText(0, 0), number);
  EXPECT_EQ(Panel().m_lstWt.GetRowStatus(0), 0);
  ASSERT_TRUE(Broker().FindOrder(kAccountId, number).has_value());
  EXPECT_EQ(Broker().FindOrder(kAccountId, number)->quantity, 2000);
}

TEST_F(Orders, ASecondOrderWhileOneIsOutOnlyShowsTheBusyNotice) {
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Drop());
  EnterBuy(kWarrant, "1.234", "1000");
  Panel().DoBuy();
  ASSERT_EQ(Sent(fn::kOrder).size(), 1u);
  EnterBuy(kWarrant, "1.234", "1000");
  Panel().m_bHotkeyBuy = 1;
  Panel().DoBuy();
  EXPECT_EQ(Sent(fn::kOrder).size(), 1u);
  EXPECT_EQ(Panel().m_bHotkeyBuy, 0);
  EXPECT_EQ(Panel().m_nBusyNoticeAge, 1);
  EXPECT_TRUE(Panel().OrdersOut());
}

// Without an active client the host cannot say what the code is: nothing
// is ordered, no row is added, and the slot is free again.
TEST_F(Orders, WithoutAnActiveClientNothingIsOrderedAndTheSlotIsFree) {
  SysSettings.QZUSE = 1;
  SysSettings.QZVOL = 1;
  SysSettings.QZSJNUM = 1;
  Port().SetActive(nullptr);
  EnterBuy(kWarrant, "1.234", "25000");
  Panel().DoBuy();
  Port().SetActive(Client());
  EXPECT_TRUE(Sent(fn::kOrder).empty());
  EXPECT_EQ(WtRows(), 0);
  EXPECT_FALSE(Panel().OrdersOut());
  EXPECT_EQ(Panel().m_bIdle, 1);
  EXPECT_EQ(Text(qz::kBuyQty), "25000");
}

// A sell of a listed holding goes under the holding's own shareholder code
// with that code's class, not the market's first one (the order check takes
// it: the account holds it for the warrant's market).
class HoldingSell : public OrderPathFixture {
 protected:
  HoldingSell() { account_.codes = {{1, "A10001", ""}, {0, "010001", ""}, {1, "A10002", ""}}; }
};

TEST_F(HoldingSell, ASellOfAListedHoldingTakesTheHoldingsCodeAndClass) {
  Broker().SetHolding(kAccountId, kWarrant, 2000, 1.0);
  Panel().m_lstGf.DeleteAllRows();
  ListHolding(2000, "A10002");
  LRESULT result = 0;
  Panel().OnDblclkGfList(nullptr, &result);
  Advance(300);
  SetText(qz::kSellPrice, "1.234");
  SetText(qz::kSellQty, "1000");
  Host().Requests().ClearLog();
  Panel().DoSell();
  const auto sent = Sent(fn::kOrder);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(FieldOf(sent[0], f::kGddm), "A10002");
  EXPECT_EQ(FieldOf(sent[0], f::kAccountClass), "1");
}

// ---- the split batch ----

struct SplitCase {
  const char* what;
  int use, vol, perChunk, quantity;
  int total;  // orders the batch ends up expecting (= orders sent)
  std::vector<int> exact;  // the quantities, when the cut is not random
};

TEST_F(Orders, TheBatchCutsLargeQuantitiesAndNeverDropsShares) {
  const SplitCase cases[] = {
      {"three full chunks", 1, 1, 1, 25000, 3, {10000, 10000, 5000}},
      {"below one unit", 1, 1, 1, 9999 / 100 * 100, 1, {9900}},
      {"split off", 0, 1, 3, 25000, 1, {25000}},
      {"random parts, short last chunk", 1, 1, 3, 15000, 4, {}},
      {"unit of 0 means no split", 1, 0, 3, 25000, 1, {25000}},
      {"no parts means one", 1, 1, 0, 20000, 2, {10000, 10000}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.what);
    Host().Requests().ClearLog();
    Panel().m_lstWt.DeleteAllRows();
    Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Drop());
    SysSettings.QZUSE = c.use;
    SysSettings.QZVOL = c.vol;
    SysSettings.QZSJNUM = c.perChunk;
    Broker().SetFunds(kAccountId, 1e9);
    EnterBuy(kWarrant, "1.234", std::to_string(c.quantity));
    Panel().DoBuy();
    const std::vector<int> q = OrderQuantities();
    EXPECT_EQ(std::accumulate(q.begin(), q.end(), 0), c.quantity);
    EXPECT_EQ(static_cast<int>(q.size()), c.total);
    EXPECT_EQ(Panel().m_nWtTotal, c.total);
    EXPECT_EQ(WtRows(), c.total);
    if (!c.exact.empty()) {
      EXPECT_EQ(q, c.exact);
    }
    if (c.perChunk == 3 && c.vol == 1 && c.use) {
      // Each random part is 10 % to 49 % of what is left of its chunk, in lots.
      ASSERT_EQ(q.size(), 4u);
      EXPECT_EQ(q[0] % 100, 0);
      EXPECT_GE(q[0], 1000);
      EXPECT_LE(q[0], 4900);
      EXPECT_EQ(q[1] % 100, 0);
      EXPECT_GE(q[1], (10000 - q[0]) / 10 / 100 * 100);
      EXPECT_LE(q[1], (10000 - q[0]) * 49 / 100);
      EXPECT_EQ(q[0] + q[1] + q[2], 10000);
      EXPECT_EQ(q[3], 5000);
    }
    // The answers end the batch and free the slot.
    Host().Requests().ReleaseDropped("拒绝");
    Advance(200);
    EXPECT_FALSE(Panel().OrdersOut());
    EXPECT_EQ(Panel().m_bIdle, 1);
  }
}

TEST_F(Orders, ManyPartsPerChunkSendTheWholeQuantityAndTheBatchEnds) {
  // Every draw gives 10 %: 10 % of the chunk's rest falls below a lot long
  // before its 50 planned parts, and what is left must still go out.
  fyx::ScopedRandDraws draws({10});
  SysSettings.QZUSE = 1;
  SysSettings.QZVOL = 1;
  SysSettings.QZSJNUM = 50;
  Broker().SetFunds(kAccountId, 1e9);
  EnterBuy(kWarrant, "1.234", "10000");
  Panel().DoBuy();
  const std::vector<int> q = OrderQuantities();
  EXPECT_EQ(std::accumulate(q.begin(), q.end(), 0), 10000);
  EXPECT_EQ(Panel().m_nWtTotal, static_cast<int>(q.size()));
  EXPECT_LT(q.size(), 50u);
  EXPECT_EQ(q.back() % 100, 0);
  Advance(500);
  EXPECT_EQ(Panel().m_nWtOk, static_cast<int>(q.size()));
  EXPECT_FALSE(Panel().OrdersOut());
  EXPECT_TRUE(BoxTexts().empty());
}

// ---- the account's request throttle ----

TEST_F(Orders, TheThrottleSendsLimitPlusOneAndHoldsBackTheRest) {
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Drop());
  Throttle(2);
  SysSettings.QZUSE = 1;
  SysSettings.QZVOL = 1;
  SysSettings.QZSJNUM = 1;
  Broker().SetFunds(kAccountId, 1e9);
  EnterBuy(kWarrant, "1.234", "50000");
  Panel().DoBuy();
  EXPECT_EQ(Sent(fn::kOrder).size(), 3u);
  EXPECT_EQ(InFlight(), 3);
  EXPECT_EQ(HeldCount(), 2);
  EXPECT_EQ(Panel().m_nWtFail, 0);  // held back counts as sent
  EXPECT_EQ(Panel().m_nWtTotal, 5);
}

TEST_F(Orders, HeldBackOrdersGoOutAsAnswersComeInAndTheirAnswersEndTheBatch) {
  Throttle(0);
  SysSettings.QZUSE = 1;
  SysSettings.QZVOL = 1;
  SysSettings.QZSJNUM = 1;
  Broker().SetFunds(kAccountId, 1e9);
  EnterBuy(kWarrant, "1.234", "30000");
  Panel().DoBuy();
  for (int i = 0; i < 50 && Panel().OrdersOut(); ++i) Advance(100);
  EXPECT_EQ(Sent(fn::kOrder).size(), 3u);
  EXPECT_EQ(Panel().m_nWtOk, 3);
  EXPECT_FALSE(Panel().OrdersOut());
  EXPECT_EQ(HeldCount(), 0);
  for (int r = 0; r < 3; ++r) EXPECT_NE(Panel().m_lstWt.GetCellText(r, 0), "");
}

// ---- quick buy sizing ----

struct QuickBuyCase {
  const char* what;
  int mode;
  unsigned fixedQty;
  double fixedMoney;
  double funds;
  double price;
  int expected;  // 0: nothing sent
};

TEST_F(Orders, QuickBuySizesTheOrderByTheStrategyAndTheFunds) {
  const QuickBuyCase cases[] = {
      {"all funds", 1, 0, 0, 10000.0, 0.500, 19900},
      {"fixed quantity", 2, 10000, 0, 10000.0, 0.500, 10000},
      {"fixed quantity in lots", 2, 150, 0, 10000.0, 0.500, 100},
      {"fixed quantity below a lot", 2, 50, 0, 10000.0, 0.500, 0},
      {"fixed amount", 3, 0, 5000.0, 10000.0, 0.512, 9700},
      {"funds below the fee", 1, 0, 0, 4.0, 0.500, 0},
  };
  Panel().m_dFeeRate = 0.0003;
  Panel().m_strPriceFmt = "%.3f";
  for (const QuickBuyCase& c : cases) {
    SCOPED_TRACE(c.what);
    Host().Requests().ClearLog();
    SysSettings.BUYVOLFLAG = static_cast<signed char>(c.mode);
    SysSettings.FIXBUYVOL = c.fixedQty;
    SysSettings.FIXBUYMONEY = c.fixedMoney;
    {
      ScopedLock lock(*Account()->pFundsLock2);
      Account()->Zj2.available[0] = c.funds;
    }
    Panel().m_nActiveSide = 0;
    Panel().m_strBuyCode = kWarrant;
    Panel().QuickBuy(c.price);
    const std::vector<int> q = OrderQuantities();
    if (c.expected == 0) {
      EXPECT_TRUE(q.empty());
    } else {
      EXPECT_EQ(q, std::vector<int>{c.expected});
    }
    Advance(200);
    EXPECT_FALSE(Panel().OrdersOut());
  }
}

TEST_F(Orders, QuickBuyWithoutAStrategyAsksForOne) {
  SysSettings.BUYVOLFLAG = 0;
  Panel().m_strBuyCode = kWarrant;
  Panel().QuickBuy(1.234);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"请设置固定买入量或固定资金买入量!"});
  EXPECT_TRUE(Sent(fn::kOrder).empty());
  EXPECT_FALSE(Panel().OrdersOut());
}

TEST_F(Orders, ABuySizingRadioIsStoredAtOnceAndEmptiesTheQuantity) {
  SetText(qz::kBuyQty, "500");
  Panel().OnBuyFixedAmount();
  EXPECT_EQ(SysSettings.BUYVOLFLAG, 3);
  EXPECT_EQ(Text(qz::kBuyQty), "");
  SysSettings.BUYVOLFLAG = 0;
  LoadSysSettings(&Port(), SYSSET_BUYVOLFLAG);
  EXPECT_EQ(SysSettings.BUYVOLFLAG, 3);
}

// ---- the maximum buyable quantity ----

struct MaxBuyCase {
  const char* what;
  double available, balance, feeRate;
  const char* price;
  const char* before;
  const char* shown;
};

TEST_F(Orders, TheMaximumBuyableIsFundsLessFeeOverPriceInLots) {
  const MaxBuyCase cases[] = {
      {"minimum fee", 100.0, 100.0, 0.0003, "0.123", "", "700"},
      {"fee above the minimum", 900.0, 900.0, 0.01, "1.000", "", "800"},
      {"funds below the fee", 4.0, 4.0, 0.0, "1.000", "9", ""},
      {"less than a lot", 50.0, 50.0, 0.0, "0.6", "9", ""},
      {"funds not known", 0.0, 0.0, 0.0, "1.000", "9", "9"},
      {"no price", 900.0, 900.0, 0.0, "", "9", ""},
      // No 32-bit wrap: 4,999,995,000 shares.
      {"beyond 32 bits", 5000000.0, 5000000.0, 0.0, "0.001", "", "4999995000"},
  };
  SetText(qz::kBuyCode, kWarrant);
  for (const MaxBuyCase& c : cases) {
    SCOPED_TRACE(c.what);
    {
      ScopedLock lock(*Account()->pFundsLock2);
      Account()->Zj2.available[0] = c.available;
      Account()->Zj2.balance[0] = c.balance;
    }
    Panel().m_dFeeRate = c.feeRate;
    SetText(qz::kBuyPrice, c.price);
    SetText(qz::kMaxBuy, c.before);
    Panel().UpdateMaxBuyable();
    EXPECT_EQ(Panel().m_strMaxBuy, c.shown);
    EXPECT_EQ(Text(qz::kMaxBuy), c.shown);
  }
}

// The busy state stands over the panel's four lists too: each list's ready
// flag (the hourglass over it) is off from the send until the last answer.
TEST_F(Orders, TheBusyStateMarksEveryListNotReadyUntilTheLastAnswer) {
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(300));
  CQzHQksDlg& p = Panel();
  EnterBuy(kWarrant, "1.234", "1000");
  p.DoBuy();
  ASSERT_EQ(Sent(fn::kOrder).size(), 1u);
  for (CTradeListCtrl* list : {&p.m_lstWt, &p.m_lstGf, &p.m_lstCj, &p.m_lstCjHz}) EXPECT_FALSE(list->IsReady());
  Advance(600);
  EXPECT_EQ(p.m_bIdle, 1);
  for (CTradeListCtrl* list : {&p.m_lstWt, &p.m_lstGf, &p.m_lstCj, &p.m_lstCjHz}) EXPECT_TRUE(list->IsReady());
}

}  // namespace
}  // namespace qz_test
