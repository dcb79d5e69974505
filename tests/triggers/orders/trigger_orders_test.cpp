// The trigger engine's orders on the simulated host: the fields each order
// carries, the split into pieces, and what the result says when the broker
// accepts, refuses, or never answers (possibly placed, not refused).
#include "triggers/trigger_orders.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/request_layer.h"
#include "host/helper_names.h"
#include "hostsim/gui_helper.h"
#include "module/order_record.h"
#include "platform/kernel/random.h"
#include "platform/text/cp936.h"
#include "services/trace_log.h"
#include "triggers/auto_trade_refusals.h"
#include "triggers/trader_own_orders.h"
#include "tests/triggers/orders/orders_fixture.h"
#include "triggers/triggered_order.h"

namespace {

namespace f = host::field;
namespace fn = host::fn;
using orders_test::OrdersFixture;
using orders_test::SetSplit;
using orders_test::Split;

class TriggerOrders : public OrdersFixture {
 protected:
  // A holding row of 600000 for the take-profit/stop-loss sell.
  ZyzsHoldingRow Holding(long long quantity) const {
    ZyzsHoldingRow row{};
    std::snprintf(row.zqdm, sizeof row.zqdm, "600000");
    std::snprintf(row.gddm, sizeof row.gddm, "%s", host_->Broker().ShareholderCodeOf("A1", 1)->c_str());
    std::snprintf(row.field173, sizeof row.field173, "S01");
    row.quantity = quantity;
    row.market = 1;
    row.decimals = 2;
    return row;
  }
  // A futures preset of IF2601 (the test adds the contract to the host).
  static YmdInfo Futures(int quantity) {
    YmdInfo p;
    p.bqhflag = TRUE;
    std::snprintf(p.zqdm, sizeof p.zqdm, "IF2601");
    std::snprintf(p.gddm, sizeof p.gddm, "T0001");
    p.zhlb = 26;
    p.wtsl = quantity;
    p.xsflag = 1;
    p.zxbddw = 0.2;
    p.scflag = 7;
    return p;
  }
  static Split Stocks(int pieces) {
    Split s;
    s.gpUse = 1;
    s.gpVol = 1;
    s.gpPieces = pieces;
    return s;
  }
  // A2 on its own broker account: a record with the given host parameters.
  ClientInfo* OtherAccount(int param281, int param500) {
    hostsim::AccountSetup setup;
    setup.userId = "u2";
    setup.accountId = "A2";
    setup.funds = 100000;
    ClientInfo* r = MakeRecord(host_->AddAccount(setup));
    r->nParam281 = param281;
    r->nParam500 = param500;
    return r;
  }
};

TEST_F(TriggerOrders, PresetOrderCarriesItsFields) {
  YmdInfo p = Preset(500);
  p.fswtnum = 2;
  EXPECT_EQ(PlaceYmdOrder(rec_, &p, 10.00), kOrderPlaced);
  const auto orders = Orders();
  ASSERT_EQ(orders.size(), 1u);
  const auto& r = orders[0];
  EXPECT_EQ(Txt(r, f::kAccountId), "A1");
  EXPECT_EQ(Num(r, f::kDirection), 0);
  EXPECT_EQ(Txt(r, f::kGddm), p.gddm);
  EXPECT_EQ(Txt(r, f::kCode), "600000");
  EXPECT_EQ(Txt(r, f::kName), "浦发银行");
  EXPECT_EQ(Txt(r, f::kPrice), "10.00");  // the lookup's two decimals
  EXPECT_EQ(Num(r, f::kAccountClass), 1);
  EXPECT_EQ(Num(r, f::kQuantity), 500);
  EXPECT_EQ(Num(r, f::kPriceType), 0);
  EXPECT_EQ(Num(r, f::kOrderKind133), 0);  // a share class (below 0)
  EXPECT_EQ(Txt(r, f::kSeat), "S01");
  EXPECT_EQ(Num(r, f::kOrderStatus), 1);
  EXPECT_EQ(Num(r, f::kFillDate), 0);
  EXPECT_EQ(Num(r, f::kFswtNum), 2);
  EXPECT_EQ(Num(r, f::kKeepAnswer), 1);
  EXPECT_EQ(Num(r, f::kSerial), static_cast<long long>(r.serial));
  EXPECT_EQ(host_->Broker().Account("A1")->orders.size(), 1u);
}

TEST_F(TriggerOrders, PresetDirectionAndReverseMark) {
  struct Case {
    int mdfs, mdtype, bsflag;
    BOOL unlimited;
    int fswtnum;
    int direction, f147, f150, f157;
  };
  const Case cases[] = {
      {0, 0, 1, FALSE, 0, 0, 0, 0, 0},   // chase buy, whatever bsflag says
      {0, 3, 0, FALSE, 3, 1, 1, 0, 3},   // stop-loss sell
      {1, 5, 1, TRUE, 0, 0, 1, 1, 1},    // timed buy, reverse without limit
      {1, 8, 0, FALSE, 1, 1, 1, 0, 1},   // time-sliced sell
      {0, 9, 0, FALSE, 0, 1, 0, 0, 0},   // reverse sell
      {2, 0, 1, FALSE, 0, 1, 0, 0, 0},   // fill trigger: bsflag
      {0, 42, 1, FALSE, 0, 1, 0, 0, 0},  // unknown type: bsflag
  };
  host_->Broker().SetHolding("A1", "600000", 10000, 9.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mdfs << "/" << c.mdtype);
    host_->Requests().ClearLog();
    YmdInfo p = Preset(100);
    p.mdfs = c.mdfs;
    p.mdtype = c.mdtype;
    p.bsflag = static_cast<SHORT>(c.bsflag);
    p.bnolimitfs = c.unlimited;
    p.fswtnum = c.fswtnum;
    EXPECT_EQ(PlaceYmdOrder(rec_, &p, 10.00), kOrderPlaced);
    ASSERT_EQ(Orders().size(), 1u);
    const auto r = Orders()[0];
    EXPECT_EQ(Num(r, f::kDirection), c.direction);
    EXPECT_EQ(Num(r, f::kOrderStatus), c.f147);
    EXPECT_EQ(Num(r, f::kFillDate), c.f150);
    EXPECT_EQ(Num(r, f::kFswtNum), c.f157);
  }
}

TEST_F(TriggerOrders, SplitPresetGoesOutInPiecesThatAddUp) {
  SetSplit(Stocks(3));
  host_->Broker().SetFunds("A1", 300000);
  fyx::ScopedRandDraws draws({10, 20});
  YmdInfo p = Preset(25000);
  EXPECT_EQ(PlaceYmdOrder(rec_, &p, 10.00), kOrderPlaced);
  // The second chunk's 1000 would repeat a size of the send: drawn again.
  EXPECT_EQ(Quantities(), (std::vector<long long>{1000, 1800, 7200, 2000, 800, 7200, 5000}));
  EXPECT_EQ(host_->Broker().Account("A1")->orders.size(), 7u);
}

TEST_F(TriggerOrders, NothingToPlaceIsPlacedWithoutARequest) {
  YmdInfo p = Preset(0);
  ZyzsHoldingRow row = Holding(0);
  WtRecord filled;
  EXPECT_EQ(PlaceYmdOrder(rec_, &p, 10.00), kOrderPlaced);
  EXPECT_EQ(PlaceZyzsOrder(rec_, &row, 10.00), kOrderPlaced);
  PlaceReverseOrder(rec_, &filled, 10.00);
  EXPECT_TRUE(Orders().empty());
}

TEST_F(TriggerOrders, AnAccountThatIsNotReadyPlacesNothing) {
  host_->Broker().SetHolding("A1", "600000", 1000, 9.0);
  YmdInfo p = Preset(100);
  ZyzsHoldingRow row = Holding(100);
  for (int stop : {0, 1}) {
    SCOPED_TRACE(stop);
    rec_->bReady = stop ? 1 : 0;
    g_bExit = stop;
    EXPECT_EQ(PlaceYmdOrder(rec_, &p, 10.00), kOrderNotPlaced);
    EXPECT_EQ(PlaceZyzsOrder(rec_, &row, 10.00), kOrderNotPlaced) << "a rule that sold nothing stays on";
    p.bqhflag = TRUE;
    EXPECT_EQ(PlaceYmdOrder(rec_, &p, 10.00), kOrderNotPlaced);
    p.bqhflag = FALSE;
  }
  g_bExit = 0;
  EXPECT_TRUE(Orders().empty());
}

TEST_F(TriggerOrders, RefusalsAndPartPlacements) {
  struct Case {
    const char* name;
    double funds;
    int pieces;
    BOOL result;
    size_t requests;
  };
  // 25000 shares at 10.00 in pieces 1000, 1800, 7200, 1000, 1800, 7200, 5000.
  const Case cases[] = {
      {"all refused", 5000, 3, kOrderNotPlaced, 7},
      {"first pieces only", 30000, 3, kOrderPartlyPlaced, 7},
      {"all accepted", 300000, 3, kOrderPlaced, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_->Requests().ClearLog();
    host_->Broker().SetFunds("A1", c.funds);
    SetSplit(Stocks(c.pieces));
    fyx::ScopedRandDraws draws({10, 20});
    YmdInfo p = Preset(25000);
    EXPECT_EQ(PlaceYmdOrder(rec_, &p, 10.00), c.result);
    EXPECT_EQ(Orders().size(), c.requests) << "a refused piece does not stop the others";
    const auto account = host_->Broker().Account("A1");
    for (const auto& o : account->orders)
      host_->Broker().Execute(fn::kCancel, {{f::kOrderNumber, o.number}}, "A1");
  }
}

TEST_F(TriggerOrders, RefusalIsShownOnlyWhenThePresetAsksOrForKindSeven) {
  struct Case {
    const char* name;
    int bcftip;
    int firstKind;
    bool helper;
    bool shown;
    const char* caption;
  };
  const Case cases[] = {
      {"silent preset", 0, 0, true, false, ""},
      {"prompting preset, host helper", 1, 0, true, true, "自动交易错误信息"},
      {"kind 7, host helper", 0, 7, true, true, "自动交易错误信息"},
      {"prompting preset, no host helper", 1, 0, false, true, "信息提示"},
  };
  hostsim::SimGuiHelper gui;
  host_->Broker().SetFunds("A1", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fyx::ui::ClearRecordedMessageBoxes();
    port_->RegisterHelper(host::kHelperGui, c.helper ? &gui : nullptr);
    g_nFirstAccountKind = c.firstKind;
    YmdInfo p = Preset(100);
    p.bcftip = c.bcftip;
    EXPECT_EQ(PlaceYmdOrder(rec_, &p, 10.00), kOrderNotPlaced);
    const auto boxes = fyx::ui::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(boxes[0].text, "可用资金不足");
      EXPECT_EQ(boxes[0].caption, c.caption);
      EXPECT_EQ(boxes[0].type & MB_ICONINFORMATION, MB_ICONINFORMATION);
    }
  }
  port_->RegisterHelper(host::kHelperGui, nullptr);
}

TEST_F(TriggerOrders, AnAnswerNeverSeenCountsAsPossiblyPlaced) {
  SetSplit(Stocks(3));
  host_->Broker().SetHolding("A1", "600000", 30000, 0.5);
  host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Drop());
  fyx::ScopedRandDraws draws({10, 20});
  YmdInfo p = Preset(25000);
  EXPECT_EQ(PlaceYmdOrder(rec_, &p, 1.00), kOrderPartlyPlaced);
  EXPECT_EQ(Orders().size(), 1u) << "no further piece follows an answer not seen";

  host_->Requests().ClearLog();
  ZyzsHoldingRow row = Holding(25000);
  EXPECT_EQ(PlaceZyzsOrder(rec_, &row, 1.00), kOrderPartlyPlaced);
  EXPECT_EQ(Orders().size(), 1u);

  host_->Requests().ClearLog();
  p.bqhflag = TRUE;
  EXPECT_EQ(PlaceYmdOrder(rec_, &p, 1.00), kOrderPartlyPlaced);
  EXPECT_EQ(Orders().size(), 1u);
}

// Each order of the engine whose answer is lost, the reverse order of a fill
// too, is told to the trader once and never sent again; a refused reverse
// order is told with the host's text.
TEST_F(TriggerOrders, ALostOrRefusedOrderOfTheEngineIsToldOnce) {
  host_->Broker().SetHolding("A1", "600000", 30000, 0.5);
  WtRecord filled;
  std::snprintf(filled.zqdm, sizeof filled.zqdm, "600000");
  std::snprintf(filled.zqmc, sizeof filled.zqmc, "浦发银行");
  filled.wtsl = 300;
  struct Case {
    const char* what;
    bool drop;
    std::function<void(WtRecord&)> place;
    const char* told;
  };
  const Case cases[] = {
      {"preset, lost", true,
       [this](WtRecord&) {
         YmdInfo p = Preset(500);
         EXPECT_EQ(PlaceYmdOrder(rec_, &p, 1.00), kOrderPartlyPlaced);
       },
       "600000 的自动委托(500股)未收到应答"},
      {"rule, lost", true,
       [this](WtRecord&) {
         ZyzsHoldingRow row = Holding(400);
         EXPECT_EQ(PlaceZyzsOrder(rec_, &row, 1.00), kOrderPartlyPlaced);
       },
       "600000 的自动委托(400股)未收到应答"},
      {"reverse, lost", true, [this](WtRecord& w) { PlaceReverseOrder(rec_, &w, 1.00); },
       "600000 的自动委托(300股)未收到应答"},
      {"reverse, refused", false,
       [this](WtRecord& w) {
         w.bsflag = 1;  // a filled sell: the reverse buy finds no funds
         host_->Broker().SetFunds("A1", 0);
         PlaceReverseOrder(rec_, &w, 1.00);
       },
       "立刻反手委托 600000 未能委托: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_->Requests().ClearLog();
    host_->Requests().ClearPolicies();
    if (c.drop) host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Drop());
    fyx::ui::ClearRecordedMessageBoxes();
    c.place(filled);
    EXPECT_EQ(Orders().size(), 1u) << "sent once";
    const auto boxes = fyx::ui::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "told once";
    EXPECT_NE(boxes[0].text.find(c.told), std::string::npos) << boxes[0].text;
    if (!c.drop) {
      EXPECT_GT(boxes[0].text.size(), std::string(c.told).size()) << "with the host's reason";
    }
    host_->Requests().ReleaseDropped();
  }
}

// The engine's orders pass the one order check at the order door as they
// go: the shareholder code a preset stored, a holding row or a filled order
// names goes as named when the account holds it for the code's market, one
// that names none takes the account's own; any other sends nothing, the
// preset or rule is not placed (it stays) and the refusal is told as the
// engine tells refusals: the prompting preset at once, the rule by its
// routine, the reverse order at once.
TEST_F(TriggerOrders, TheEnginesOrdersGoOnlyWithTheAccountsShareholderCodeOfTheMarket) {
  ForgetToldEngineRefusals();
  host_->Broker().SetHolding("A1", "600000", 30000, 0.5);
  const std::string own = *host_->Broker().ShareholderCodeOf("A1", 1);
  struct Case {
    const char* what;
    std::string gddm;
    bool goes;
  };
  const Case cases[] = {
      {"its own code", own, true},
      {"none named", "", true},
      {"the account's code of another market", *host_->Broker().ShareholderCodeOf("A1", 0), false},
      {"a code the account does not hold", "0999999999", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_->Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
    ClearPlaceRefusals();
    YmdInfo p = Preset(100);
    std::snprintf(p.gddm, sizeof p.gddm, "%s", c.gddm.c_str());
    p.bcftip = 1;
    EXPECT_EQ(PlaceYmdOrder(rec_, &p, 10.00), c.goes ? kOrderPlaced : kOrderNotPlaced);
    ZyzsHoldingRow row = Holding(100);
    std::snprintf(row.gddm, sizeof row.gddm, "%s", c.gddm.c_str());
    EXPECT_EQ(PlaceZyzsOrder(rec_, &row, 10.00), c.goes ? kOrderPlaced : kOrderNotPlaced);
    if (!c.goes) CountPlaceRefusal(rec_, &row, 0, "600000");  // what the rule's routine does
    WtRecord filled;
    std::snprintf(filled.zqdm, sizeof filled.zqdm, "600000");
    std::snprintf(filled.gddm, sizeof filled.gddm, "%s", c.gddm.c_str());
    filled.wtsl = 100;
    PlaceReverseOrder(rec_, &filled, 10.00);
    const auto orders = Orders();
    std::vector<std::string> told;
    for (const auto& b : fyx::ui::RecordedMessageBoxes()) told.push_back(b.text);
    if (c.goes) {
      ASSERT_EQ(orders.size(), 3u);
      for (const auto& r : orders) EXPECT_EQ(Txt(r, f::kGddm), own);
      EXPECT_TRUE(told.empty());
    } else {
      EXPECT_TRUE(orders.empty()) << "nothing is sent";
      EXPECT_EQ(told, (std::vector<std::string>{"600000 该帐户没有此市场的股东代码!",
                                                "600000 该帐户没有此市场的股东代码!",
                                                "立刻反手委托 600000 未能委托: 该帐户没有此市场的股东代码!"}));
    }
  }
  ClearPlaceRefusals();

  // A2 holds only a Shenzhen code.
  hostsim::AccountSetup setup;
  setup.userId = "u2";
  setup.accountId = "A2";
  setup.funds = 100000;
  setup.codes = {{0, "0200000002", ""}};
  ClientInfo* other = MakeRecord(host_->AddAccount(setup));
  std::filesystem::create_directories(folder_);
  std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", (folder_.string() + "/").c_str());
  g_bTraceLog = 1;
  host_->Requests().ClearLog();
  fyx::ui::ClearRecordedMessageBoxes();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    YmdInfo p = Preset(100);
    EXPECT_EQ(PlaceYmdOrder(other, &p, 10.00), kOrderNotPlaced);
    ZyzsHoldingRow row = Holding(100);
    EXPECT_EQ(PlaceZyzsOrder(other, &row, 10.00), kOrderNotPlaced);
    ClearNotedPlaceRefusal();
  }
  g_bTraceLog = 0;
  EXPECT_TRUE(Orders().empty()) << "nothing is sent";
  EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty()) << "an unconfirmed preset's refusal is the routine's to tell";
  SYSTEMTIME today{};
  GetLocalTime(&today);
  std::ifstream in(TraceLogFileName("", today), std::ios::binary);
  const std::string log = FromCp936(std::string(std::istreambuf_iterator<char>(in), {}));
  g_szLogPath[0] = '\0';
  const std::string line = "A2 600000: 该帐户没有此市场的股东代码!";
  const size_t at = log.find(line);
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "traced once\n" << log;

  // A preset that asks for confirmation says so at once.
  YmdInfo p = Preset(100);
  p.bcftip = 1;
  EXPECT_EQ(PlaceYmdOrder(other, &p, 10.00), kOrderNotPlaced);
  const auto boxes = fyx::ui::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("没有此市场的股东代码"), std::string::npos);
  EXPECT_TRUE(Orders().empty());
}

// On the tip list's order threads the orders are the trader's own: while
// the host's trading screen is locked none of them is sent, the preset or
// rule is not placed and the lock's text is told as a refusal; the
// engine's own orders go on under the lock.
TEST_F(TriggerOrders, TheTradersOwnOrdersStopAtTheHostsLockTheEnginesGoOn) {
  host_->Broker().SetHolding("A1", "600000", 30000, 0.5);
  host_->AddStock("IF2601", "沪深2601", 3800.0, 0);
  YmdInfo stock = Preset(100);
  stock.bcftip = 1;
  YmdInfo futures = Futures(1);
  futures.bcftip = 1;
  ZyzsHoldingRow row = Holding(100);
  port_->SetTradeLocked(true);
  EXPECT_EQ(PlaceYmdOrder(rec_, &stock, 10.00), kOrderPlaced);
  EXPECT_EQ(PlaceYmdOrder(rec_, &futures, 3800.0), kOrderPlaced);
  EXPECT_EQ(PlaceZyzsOrder(rec_, &row, 10.00), kOrderPlaced);
  EXPECT_EQ(Orders().size(), 3u) << "the engine's orders go on";

  host_->Requests().ClearLog();
  fyx::ui::ClearRecordedMessageBoxes();
  {
    const TraderOwnOrders mark;
    EXPECT_EQ(PlaceYmdOrder(rec_, &stock, 10.00), kOrderNotPlaced);
    EXPECT_EQ(PlaceYmdOrder(rec_, &futures, 3800.0), kOrderNotPlaced);
    EXPECT_EQ(PlaceZyzsOrder(rec_, &row, 10.00), kOrderNotPlaced);
    ClearNotedPlaceRefusal();
  }
  EXPECT_TRUE(Orders().empty()) << "nothing is sent under the lock";
  const auto boxes = fyx::ui::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u) << "the prompting presets say why";
  for (const auto& b : boxes) EXPECT_NE(b.text.find("交易系统已经锁定"), std::string::npos) << b.text;

  port_->SetTradeLocked(false);
  const TraderOwnOrders mark;
  EXPECT_EQ(PlaceYmdOrder(rec_, &stock, 10.00), kOrderPlaced);
  EXPECT_EQ(Orders().size(), 1u);
}

// An account whose answers the host keeps for others (parameter 500, no
// paired orders) is not waited for: each piece's send return code is its
// answer, so a split preset goes out whole even while the broker's answers
// are late, and a refusal before the request leaves is still a refusal.
TEST_F(TriggerOrders, WithoutTheAnswerWaitEachSendDecidesItsPiece) {
  ClientInfo* other = OtherAccount(0, 1);
  ASSERT_FALSE(ShouldWaitForAnswer(other));
  host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(500));
  SetSplit(Stocks(3));
  fyx::ScopedRandDraws draws({10, 20});
  YmdInfo p = Preset(25000);
  std::snprintf(p.gddm, sizeof p.gddm, "%s", host_->Broker().ShareholderCodeOf("A2", 1)->c_str());
  const DWORD start = GetTickCount();
  EXPECT_EQ(PlaceYmdOrder(other, &p, 10.00), kOrderPlaced);
  EXPECT_LT(GetTickCount() - start, 500u) << "no wait for the answers";
  long long total = 0;
  for (long long q : Quantities()) total += q;
  EXPECT_EQ(Orders().size(), 7u);
  EXPECT_EQ(total, 25000) << "the whole quantity went out";
  YmdInfo futures = p;
  futures.bqhflag = TRUE;
  futures.wtsl = 1;
  EXPECT_EQ(PlaceYmdOrder(other, &futures, 10.00), kOrderPlaced) << "a futures order reads its send too";

  // Answered at once, the return code is the answer's.
  host_->Requests().ClearPolicies();
  host_->Requests().ClearLog();
  SetSplit({});
  host_->Broker().SetFunds("A2", 0);
  p.wtsl = 100;
  EXPECT_EQ(PlaceYmdOrder(other, &p, 10.00), kOrderNotPlaced);
  EXPECT_EQ(Orders().size(), 1u);
}

TEST_F(TriggerOrders, FuturesPresetOrder) {
  host_->AddStock("IF2601", "沪深2601", 3800.0, 0);
  struct Case {
    int nbjfs;
    int bsflag;
    int direction;
  };
  const Case cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 67}, {1, 1, 68}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nbjfs << "/" << c.bsflag);
    host_->Requests().ClearLog();
    YmdInfo p = Futures(2);
    p.nbjfs = c.nbjfs;
    p.bsflag = static_cast<SHORT>(c.bsflag);
    p.mdtype = 2;  // ignored for futures
    p.wtfs = 0;
    p.kpflag = 1;
    p.btqbz = TRUE;
    p.ncjsx = c.nbjfs == 1 ? 2 : 0;
    p.fswtnum = 2;
    EXPECT_EQ(PlaceYmdOrder(rec_, &p, 3800.2), kOrderPlaced);
    ASSERT_EQ(Orders().size(), 1u);
    const auto r = Orders()[0];
    EXPECT_EQ(Num(r, f::kDirection), c.direction);
    EXPECT_EQ(Txt(r, f::kPrice), "3800.2");
    EXPECT_EQ(Num(r, f::kAccountClass), 26);
    EXPECT_EQ(Num(r, f::kQuantity), 2);
    EXPECT_EQ(Num(r, f::kOpenClose), 1);
    EXPECT_EQ(Num(r, f::kHedge), 1);
    EXPECT_EQ(Num(r, f::kCjsx), p.ncjsx);
    EXPECT_EQ(Num(r, f::kQhFlag), 1);
    EXPECT_EQ(Num(r, f::kOrderStatus), 1);
    EXPECT_EQ(Num(r, f::kFswtNum), 2);
    EXPECT_EQ(Num(r, f::kQhxsFlag), 1);
    EXPECT_EQ(Txt(r, f::kZxbddw), "0.2");
    EXPECT_EQ(Num(r, f::kQhscFlag), 7);
    EXPECT_EQ(Num(r, f::kSerial), static_cast<long long>(r.serial));
    const auto acct = host_->Broker().Account("A1");
    ASSERT_FALSE(acct->orders.empty());
    EXPECT_TRUE(acct->orders.back().futures);
  }
  // A refusal: nothing placed.
  host_->Requests().ClearLog();
  YmdInfo bad;
  bad.bqhflag = TRUE;
  std::snprintf(bad.zqdm, sizeof bad.zqdm, "IF9999");
  bad.wtsl = 1;
  EXPECT_EQ(PlaceQhYmdOrder(rec_, &bad, 3800.0), kOrderNotPlaced);
  EXPECT_EQ(Orders().size(), 1u);
}

TEST_F(TriggerOrders, TakeProfitStopLossSellsTheHolding) {
  host_->Broker().SetHolding("A1", "600000", 25000, 9.0);
  SetSplit(Stocks(2));
  fyx::ScopedRandDraws draws({30});
  ZyzsHoldingRow row = Holding(25000);
  EXPECT_EQ(PlaceZyzsOrder(rec_, &row, 10.00), kOrderPlaced);
  // Every draw gives 3000 again: the nearest unused size.
  EXPECT_EQ(Quantities(), (std::vector<long long>{3000, 7000, 2900, 7100, 5000}));
  const auto r = Orders()[0];
  EXPECT_EQ(Num(r, f::kDirection), 1);
  EXPECT_EQ(Txt(r, f::kGddm), row.gddm);
  EXPECT_EQ(Txt(r, f::kSeat), "S01");
  EXPECT_EQ(Num(r, f::kOrderKind133), 0);
  EXPECT_EQ(r.fields.count(f::kFswtNum), 0u) << "no reverse request";
  EXPECT_EQ(Num(r, f::kKeepAnswer), 1);

  // Only 10000 left: the first chunk goes, the rest is refused; some of the
  // holding was sold, so the rule must not fire again.
  host_->Requests().ClearLog();
  host_->Broker().SetHolding("A1", "600000", 10000, 9.0);
  EXPECT_EQ(PlaceZyzsOrder(rec_, &row, 10.00), kOrderPartlyPlaced);
  EXPECT_EQ(Orders().size(), 5u);

  host_->Requests().ClearLog();
  host_->Broker().SetHolding("A1", "600000", 0, 9.0);
  EXPECT_EQ(PlaceZyzsOrder(rec_, &row, 10.00), kOrderNotPlaced);
}

TEST_F(TriggerOrders, ReverseOrderTakesTheOtherSideAndCarriesTheChainOn) {
  struct Case {
    WORD side;
    int unlimited;
    int fswtnum;
    int direction, f147, f150, f157;
  };
  const Case cases[] = {
      {0, 0, 3, 1, 1, 0, 2},  // a filled buy: reverse sell, two more to come
      {1, 0, 1, 0, 0, 0, 0},  // a filled sell: reverse buy, the chain ends
      {0, 1, 4, 1, 1, 1, 4},  // without limit the count stays
      {1, 0, 0, 0, 0, 0, 0},
  };
  host_->Broker().SetHolding("A1", "600000", 10000, 9.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.side << "/" << c.unlimited << "/" << c.fswtnum);
    host_->Requests().ClearLog();
    WtRecord filled;
    std::snprintf(filled.zqdm, sizeof filled.zqdm, "600000");
    std::snprintf(filled.zqmc, sizeof filled.zqmc, "浦发银行");
    std::snprintf(filled.gddm, sizeof filled.gddm, "%s", host_->Broker().ShareholderCodeOf("A1", 1)->c_str());
    std::snprintf(filled.xwdm, sizeof filled.xwdm, "S01");
    filled.wtsl = 300;
    filled.bsflag = c.side;
    filled.bnolimitfs = c.unlimited;
    filled.fswtnum = c.fswtnum;
    PlaceReverseOrder(rec_, &filled, 10.05);
    ASSERT_EQ(Orders().size(), 1u);
    const auto r = Orders()[0];
    EXPECT_EQ(Num(r, f::kDirection), c.direction);
    EXPECT_EQ(Num(r, f::kQuantity), 300);
    EXPECT_EQ(Txt(r, f::kPrice), "10.05");
    EXPECT_EQ(Txt(r, f::kName), "浦发银行");
    EXPECT_EQ(Num(r, f::kOrderStatus), c.f147);
    EXPECT_EQ(Num(r, f::kFillDate), c.f150);
    EXPECT_EQ(Num(r, f::kFswtNum), c.f157);
    ASSERT_EQ(host_->Requests().Answers().size(), 1u);
    EXPECT_EQ(host_->Requests().Answers()[0].returnCode, 0);
  }
}

TEST_F(TriggerOrders, TraceLinesComeFromTheStringTable) {
  std::filesystem::create_directories(folder_);
  std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", (folder_.string() + "/").c_str());
  g_bTraceLog = 1;
  ZyzsHoldingRow row = Holding(300);  // no holding: refused
  EXPECT_EQ(PlaceZyzsOrder(rec_, &row, 10.00), kOrderNotPlaced);
  WtRecord filled;
  std::snprintf(filled.zqdm, sizeof filled.zqdm, "600000");
  filled.wtsl = 200;
  PlaceReverseOrder(rec_, &filled, 9.5);
  YmdInfo p = Preset(100);
  p.mdtype = 5;
  PlaceYmdOrder(rec_, &p, 10.00);
  g_bTraceLog = 0;
  SYSTEMTIME today{};
  GetLocalTime(&today);
  std::ifstream in(TraceLogFileName("", today), std::ios::binary);
  const std::string log = FromCp936(std::string(std::istreambuf_iterator<char>(in), {}));
  g_szLogPath[0] = '\0';
  for (const char* line : {"自动止盈止损....600000,10.000,300", "600000自动止盈止损失败....可卖股份不足",
                           "立刻反手委托....600000,9.500,200", "触发预埋单(0,5)....买入600000,10.000,100"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
}

}  // namespace
