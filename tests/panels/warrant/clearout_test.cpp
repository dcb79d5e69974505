// The warrant panel's clear-out (F5): for an account of kind 22, every
// holding of the holdings list with a sellable quantity is sold in full at
// its bid-2 price after one confirmation, as one order batch split like the
// order batch splits; holdings without a bid-2 price are left out; the
// quote read's wait is bounded; only a plain OK sells.
#include <cstdio>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/stock_quote.h"
#include "hostsim/sim_port.h"
#include "platform/kernel/clock.h"
#include "platform/text/cp936.h"
#include "platform/ui/keys.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tests/panels/warrant/order_path_fixture.h"

namespace qz_test {
namespace {

namespace f = host::field;
namespace fn = host::fn;

constexpr const char* kShGddm = "A10001";  // the account's Shanghai A code (class 1)
constexpr const char* kSzGddm = "010001";  // its Shenzhen A code (class 0)
constexpr const char* kConfirm =
    "你确定要清仓吗?\r\n\r\n清仓操作的委托价格是以系统查询到的买二价格下单，由此带来的盈亏客户自负!";
constexpr const char* kStartTrace = "开始清仓卖出...";
constexpr const char* kNothingTrace = "清仓卖出,没有可卖股份...";
constexpr const char* kEndTrace = "清仓卖出完毕...";

struct Holding {
  const char* code;
  const char* name;
  long long kmsl;
  const char* gddm = kShGddm;
  const char* zjzh = "10001";
  const char* xwdm = "S01";
  int market = 1;
};

class Clearout : public OrderPathFixture {
 protected:
  Clearout() { account_.kind = 22; }
  void SetUp() override {
    OrderPathFixture::SetUp();
    ASSERT_EQ(Panel().m_nAccountKind, 22);
    Panel().m_lstGf.DeleteAllRows();
    // Trace files go to the simulated host's log folder, not the build folder.
    std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", Host().LogPath().c_str());
    g_bTraceLog = 1;
    answers_.clear();
    fyx::ui::SetMessageBoxPolicy([this](const fyx::ui::MessageBoxRecord&) {
      if (answers_.empty()) return IDOK;
      const int a = answers_.front();
      answers_.erase(answers_.begin());
      return a;
    });
  }
  void TearDown() override {
    g_bTraceLog = 0;
    g_szLogPath[0] = '\0';
    OrderPathFixture::TearDown();
  }

  // A holdings row as the list holds it, and the broker's holding behind
  // it so that the sell is taken.
  void Hold(const Holding& h) {
    CTradeListCtrl& list = Panel().m_lstGf;
    const int row = list.InsertRow(list.GetItemCount(), h.name, 0, 0xFAFAFA, false);
    ASSERT_GE(row, 0);
    list.SetRowZqdm(row, h.code);
    list.SetRowNkmsl(row, h.kmsl);
    list.SetRowGddm(row, h.gddm);
    list.SetRowZqmc(row, h.name);
    list.SetRowZjzh(row, h.zjzh);
    list.SetRowXwdm(row, h.xwdm);
    list.SetRowNscflag(row, h.market);
    if (h.kmsl > 0) Broker().SetHolding(kAccountId, h.code, h.kmsl, 1.0);
  }
  // The book of code with bid 1 above bid2 (bid2 0: no second bid).
  void Bid2(const std::string& code, double bid1, double bid2) {
    std::vector<hostsim::QuoteLevel> bids = {{bid1, 100000}, {bid2, bid2 > 0 ? 100000 : 0}, {0, 0}, {0, 0}, {0, 0}};
    std::vector<hostsim::QuoteLevel> asks = {{bid1 + 0.01, 100000}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    ASSERT_TRUE(Host().Quotes().SetBook(code, bids, asks));
  }

  void ClearOut() { Panel().SendMessage(WM_CLEAROUT_SELL, 0, 0); }

  // The orders sent, as (code, quantity) in order.
  std::vector<std::pair<std::string, long long>> Orders() {
    std::vector<std::pair<std::string, long long>> out;
    for (const auto& s : Sent(fn::kOrder)) out.emplace_back(FieldOf(s, f::kCode), std::stoll(FieldOf(s, f::kQuantity)));
    return out;
  }
  std::vector<long long> QuantitiesOf(const std::string& code) {
    std::vector<long long> q;
    for (const auto& [c, n] : Orders())
      if (c == code) q.push_back(n);
    return q;
  }

  // The day's main trace log, time stamps cut.
  static std::vector<std::string> TraceLines() {
    SYSTEMTIME today{};
    GetLocalTime(&today);
    std::ifstream in(TraceLogFileName("", today), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(FromCp936(line.size() > 13 ? line.substr(13) : line));
    }
    return lines;
  }
  static int CountLine(const std::string& text) {
    int n = 0;
    for (const auto& l : TraceLines()) n += l == text;
    return n;
  }

  std::vector<int> answers_;  // the confirmation's answers in turn (then OK)
};

// ---- who gets a clear-out, and when nothing is asked ----

TEST_F(Clearout, AnotherAccountKindIgnoresF5AndLeavesTheSlotAlone) {
  Hold({kWarrant, "江铜CWB1", 1000});
  Bid2(kWarrant, 1.230, 1.229);
  for (int kind : {1, 26, 21, 23}) {
    SCOPED_TRACE(kind);
    Panel().m_nAccountKind = kind;
    for (bool busy : {false, true}) {
      if (busy) HoldRequest(kOrderLane);
      Press(qz::kBuyCode, VK_F5);
      Advance(200);
      EXPECT_EQ(Panel().OrdersOut(), busy);
      if (busy) ReleaseHeld();
    }
  }
  EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
  EXPECT_TRUE(Sent(fn::kOrder).empty());
  EXPECT_NE(Text(qz::kStatus), "正在处理请求，请稍候再试!") << "no busy notice either";
}

TEST_F(Clearout, ARunInFlightShowsTheBusyNoticeOnly) {
  Hold({kWarrant, "江铜CWB1", 1000});
  Bid2(kWarrant, 1.230, 1.229);
  HoldRequest(kOrderLane);
  ClearOut();
  EXPECT_TRUE(Panel().OrdersOut());
  EXPECT_EQ(Text(qz::kStatus), "正在处理请求，请稍候再试!");
  EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
  EXPECT_TRUE(Sent(fn::kOrder).empty());
  ReleaseHeld();
}

TEST_F(Clearout, NothingToSellFreesTheSlotWithoutAsking) {
  struct Case {
    const char* what;
    std::vector<long long> sellable;
    int nothingTraces;
  };
  const Case cases[] = {
      {"empty holdings list", {}, 0},
      {"no row with a sellable quantity", {0, -100}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Panel().m_lstGf.DeleteAllRows();
    for (long long q : c.sellable) Hold({kWarrant, "江铜CWB1", q});
    const int before = CountLine(kNothingTrace);
    ClearOut();
    EXPECT_FALSE(Panel().OrdersOut());
    EXPECT_EQ(Panel().m_bIdle, 1);
    EXPECT_EQ(CountLine(kNothingTrace) - before, c.nothingTraces);
    EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
    EXPECT_TRUE(Sent(fn::kOrder).empty());
  }
}

// A holding whose code the host does not know is never sold: the clear-out
// leaves it out before it asks anything.
TEST_F(Clearout, AHoldingTheHostDoesNotKnowIsLeftOutBeforeTheConfirmation) {
  Hold({"580999", "未知权证", 800});
  const int before = CountLine(kNothingTrace);
  ClearOut();
  EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty()) << "nothing to sell: no confirmation";
  EXPECT_TRUE(Sent(fn::kOrder).empty());
  EXPECT_FALSE(Panel().OrdersOut());
  EXPECT_EQ(CountLine(kNothingTrace) - before, 1);
}

// ---- confirmation ----

TEST_F(Clearout, OnlyAPlainOkSells) {
  Bid2(kWarrant, 1.230, 1.229);
  const std::pair<int, bool> cases[] = {{IDOK, true}, {IDCANCEL, false}, {0, false}, {IDNO, false}};
  for (const auto& [answer, sells] : cases) {
    SCOPED_TRACE(answer);
    Panel().m_lstGf.DeleteAllRows();  // a sell reloads the list from the host
    Hold({kWarrant, "江铜CWB1", 1000});
    Host().Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
    answers_ = {answer};
    ClearOut();
    Advance(300);
    EXPECT_EQ(Sent(fn::kOrder).size(), sells ? 1u : 0u);
    EXPECT_FALSE(Panel().OrdersOut());
    EXPECT_EQ(Panel().m_bIdle, 1);
    ASSERT_EQ(fyx::ui::RecordedMessageBoxes().size(), 1u);
    const auto box = fyx::ui::RecordedMessageBoxes()[0];
    EXPECT_EQ(box.text, kConfirm);
    EXPECT_EQ(box.caption, "信息提示");
    EXPECT_EQ(box.type, static_cast<UINT>(MB_OKCANCEL));
    EXPECT_EQ(box.owner, PanelWnd());
  }
}

// ---- what is sold ----

TEST_F(Clearout, EveryHoldingWithSharesGoesAtItsBid2UnderOneConfirmation) {
  Hold({kWarrant, "江铜CWB1", 500});
  Hold({kStockSh, "浦发银行", 0});
  Hold({kStockSz, "平安银行", 12000, kSzGddm, "10001", "S02", 0});
  Bid2(kWarrant, 1.230, 1.229);
  Bid2(kStockSz, 11.99, 11.98);
  ClearOut();

  EXPECT_EQ(fyx::ui::RecordedMessageBoxes().size(), 1u);
  const auto sent = Sent(fn::kOrder);
  ASSERT_EQ(sent.size(), 2u);
  struct Expect {
    const char* code;
    const char* name;
    const char* qty;
    const char* price;
    const char* gddm;
    const char* zhlb;
    const char* seat;
  };
  const Expect expect[] = {{kWarrant, "江铜CWB1", "500", "1.229", kShGddm, "1", "S01"},
                           {kStockSz, "平安银行", "12000", "11.98", kSzGddm, "0", "S02"}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(expect[i].code);
    EXPECT_EQ(FieldOf(sent[i], f::kCode), expect[i].code);
    EXPECT_EQ(FieldOf(sent[i], f::kDirection), "1");
    EXPECT_EQ(FieldOf(sent[i], f::kQuantity), expect[i].qty);
    EXPECT_NEAR(std::stod(FieldOf(sent[i], f::kPrice)), std::stod(expect[i].price), 1e-6);
    EXPECT_EQ(FieldOf(sent[i], f::kGddm), expect[i].gddm);
    EXPECT_EQ(FieldOf(sent[i], f::kAccountClass), expect[i].zhlb);
    EXPECT_EQ(FieldOf(sent[i], f::kSeat), expect[i].seat);
    EXPECT_EQ(FieldOf(sent[i], f::kName), expect[i].name);
  }
  EXPECT_EQ(WtRows(), 2);
  EXPECT_EQ(Panel().m_nWtTotal, 2);
  EXPECT_EQ(Panel().m_bWtAllSent, 1);
  Advance(500);
  EXPECT_EQ(Panel().m_nWtOk, 2);
  EXPECT_FALSE(Panel().OrdersOut());
  EXPECT_EQ(Panel().m_bIdle, 1);
  EXPECT_EQ(CountLine(kStartTrace), 1);
}

TEST_F(Clearout, AHoldingWithoutBid2IsLeftOutAndTheOthersSold) {
  Hold({kWarrant, "江铜CWB1", 500});
  Hold({kStockSh, "浦发银行", 800});
  Bid2(kWarrant, 1.230, 0);
  Bid2(kStockSh, 10.00, 9.99);
  ClearOut();
  ASSERT_EQ(Orders().size(), 1u);
  EXPECT_EQ(Orders()[0].first, kStockSh);
  EXPECT_EQ(Panel().m_nWtTotal, 1);
  EXPECT_EQ(WtRows(), 1);
}

TEST_F(Clearout, WhenEveryHoldingIsLeftOutTheRunEndsAtOnce) {
  Hold({kWarrant, "江铜CWB1", 500});
  Hold({kStockSh, "浦发银行", 800});
  Bid2(kWarrant, 1.230, 0);
  Bid2(kStockSh, 10.00, 0);
  ClearOut();
  EXPECT_TRUE(Sent(fn::kOrder).empty());
  EXPECT_EQ(WtRows(), 0);
  EXPECT_EQ(Panel().m_nWtTotal, 0);
  EXPECT_FALSE(Panel().OrdersOut());
  EXPECT_EQ(Panel().m_bIdle, 1);
  EXPECT_EQ(CountLine(kEndTrace), 1);
}

// The host's record or, with the host's quotes off, its quote query: a
// query that is never answered costs a bounded wait, and the holding is
// left out; a late answer within the bound still sells.
TEST_F(Clearout, TheQuoteQueryWaitIsBounded) {
  Port().SetQuotesConnected(false);
  Bid2(kWarrant, 1.230, 1.229);
  Bid2(kStockSh, 10.00, 9.99);
  struct Case {
    const char* what;
    hostsim::FunctionPolicy policy;
    size_t orders;
    DWORD atLeast, below;  // the handler's virtual duration
  };
  const Case cases[] = {
      {"answered", hostsim::FunctionPolicy::Delay(0), 2, 0, 500},
      {"answered late but in time", hostsim::FunctionPolicy::Delay(1000), 2, 2000, 2600},
      {"never answered", hostsim::FunctionPolicy::Drop(), 0, 2 * kQuoteWaitMs, 2 * kQuoteWaitMs + 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Host().Requests().ClearLog();
    Panel().m_lstGf.DeleteAllRows();
    Hold({kWarrant, "江铜CWB1", 500});
    Hold({kStockSh, "浦发银行", 800});
    Host().Requests().SetPolicy(fn::kQuote, c.policy);
    const DWORD start = GetTickCount();
    ClearOut();
    const DWORD took = GetTickCount() - start;
    EXPECT_EQ(Sent(fn::kQuote).size(), 2u);
    EXPECT_EQ(Sent(fn::kOrder).size(), c.orders);
    EXPECT_GE(took, c.atLeast);
    EXPECT_LT(took, c.below);
    Host().Requests().ClearPolicies();
    Host().Requests().ReleaseDropped();
    Advance(500);
    EXPECT_FALSE(Panel().OrdersOut());
  }
}

// ---- splitting: one batch for the whole clear-out ----

TEST_F(Clearout, EachHoldingIsSplitByItsOwnPlanInOneBatch) {
  SysSettings.QZUSE = 1;
  SysSettings.QZVOL = 1;
  SysSettings.QZSJNUM = 2;
  Hold({kWarrant, "江铜CWB1", 25000});
  Hold({kStockSh, "浦发银行", 3000});
  Hold({kStockSz, "平安银行", 10050, kSzGddm, "10001", "S02", 0});
  Bid2(kWarrant, 1.230, 1.229);
  Bid2(kStockSh, 10.00, 9.99);
  Bid2(kStockSz, 11.99, 11.98);
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(300));
  ClearOut();

  const std::vector<long long> warrant = QuantitiesOf(kWarrant);
  ASSERT_EQ(warrant.size(), 5u) << "two chunks of two parts, then the short chunk as one";
  EXPECT_EQ(std::accumulate(warrant.begin(), warrant.end(), 0LL), 25000);
  EXPECT_EQ(warrant[4], 5000);
  EXPECT_EQ(warrant[0] + warrant[1], 10000);
  for (int i : {0, 2}) EXPECT_EQ(warrant[i] % 100, 0) << "a random part is in whole lots";
  EXPECT_EQ(QuantitiesOf(kStockSh), (std::vector<long long>{3000}));
  // 10050: one full chunk of two parts, then the 50 odd shares as one order.
  const std::vector<long long> sz = QuantitiesOf(kStockSz);
  ASSERT_EQ(sz.size(), 3u);
  EXPECT_EQ(sz[0] + sz[1], 10000);
  EXPECT_EQ(sz[2], 50);
  EXPECT_EQ(Panel().m_nWtTotal, 9);
  EXPECT_EQ(Panel().m_bWtAllSent, 1);
  EXPECT_EQ(Panel().m_nWtOk + Panel().m_nWtFail, 0);
  EXPECT_TRUE(Panel().OrdersOut()) << "the answers complete the run";
  EXPECT_EQ(Panel().m_bIdle, 0);
  EXPECT_EQ(CountLine(kEndTrace), 0);

  Advance(1000);
  EXPECT_EQ(Panel().m_nWtOk + Panel().m_nWtFail, 9);
  EXPECT_FALSE(Panel().OrdersOut());
  EXPECT_EQ(Panel().m_bIdle, 1);
}

TEST_F(Clearout, AQuantityIsSoldInFullWhateverItsSize) {
  struct Case {
    const char* what;
    long long sellable;
    std::vector<long long> orders;
  };
  const Case cases[] = {
      {"odd shares", 12345, {12345}},
      // Beyond one order's 32-bit quantity: orders of the most one carries.
      {"beyond 32 bits", 5000000000LL, {999999900, 999999900, 999999900, 999999900, 999999900, 500}},
  };
  Bid2(kWarrant, 1.230, 1.229);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Host().Requests().ClearLog();
    Panel().m_lstGf.DeleteAllRows();
    Panel().m_lstWt.DeleteAllRows();
    Hold({kWarrant, "江铜CWB1", c.sellable});
    ClearOut();
    EXPECT_EQ(QuantitiesOf(kWarrant), c.orders);
    EXPECT_EQ(Panel().m_nWtTotal, static_cast<int>(c.orders.size()));
    Advance(500);
    EXPECT_FALSE(Panel().OrdersOut());
  }
}

// The entries are not the clear-out's: its completion leaves both sides'
// typed values alone.
TEST_F(Clearout, TheCompletionLeavesTheEntriesAlone) {
  SetText(qz::kBuyCode, kWarrant);  // linked: the sell code too
  SetText(qz::kBuyQty, "3000");
  SetText(qz::kSellQty, "2000");
  ASSERT_EQ(Text(qz::kBuyQty), "3000");
  Hold({kWarrant, "江铜CWB1", 500});
  Bid2(kWarrant, 1.230, 1.229);
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(200));
  ClearOut();
  Advance(600);
  EXPECT_FALSE(Panel().OrdersOut());
  EXPECT_EQ(Text(qz::kBuyQty), "3000");
  EXPECT_EQ(Text(qz::kSellQty), "2000");
}

// Each holding's price goes at its own security's decimals, whatever the
// entry code's are: a 3-decimal warrant is not sold at a 2-decimal price
// below the bid that was confirmed.
TEST_F(Clearout, EachHoldingSellsAtItsOwnSecuritysDecimals) {
  Panel().m_nPriceDecimals = 2;  // a 2-decimal stock in the entry fields
  Panel().m_strPriceFmt = "%.2f";
  Hold({kWarrant, "江铜CWB1", 500});
  Hold({kStockSz, "平安银行", 1000, kSzGddm, "10001", "S02", 0});
  Bid2(kWarrant, 0.845, 0.844);
  Bid2(kStockSz, 11.99, 11.98);
  ClearOut();
  const auto sent = Sent(fn::kOrder);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(FieldOf(sent[0], f::kPrice), "0.844");
  EXPECT_EQ(FieldOf(sent[1], f::kPrice), "11.98");
}


// Once the clear-out's orders are in, the maximum sellable beside the sell
// entries no longer shows what was just put up for sale: it is asked again,
// as after a sell batch.
TEST_F(Clearout, TheMaximumSellableIsAskedAgainOnceTheSalesAreIn) {
  Hold({kWarrant, "江铜CWB1", 500});
  Bid2(kWarrant, 1.230, 1.229);
  SetText(qz::kSellCode, kWarrant);
  Panel().QueryMaxSellable(0);
  Advance(200);
  ASSERT_EQ(Text(qz::kMaxSell), "500");
  ClearOut();
  ASSERT_EQ(QuantitiesOf(kWarrant), std::vector<long long>{500});
  Advance(500);
  EXPECT_EQ(Text(qz::kMaxSell), "0");
}

}  // namespace
}  // namespace qz_test
