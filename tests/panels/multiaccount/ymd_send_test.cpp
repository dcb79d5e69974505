// The Insert key on the preset list: the selected waiting preset goes to
// the broker at once at its kind's quote level, split as the panel's
// orders are; it is taken as the trigger engine takes it, so neither sends
// one the other holds; a preset that cannot be priced or sent keeps
// running with its row as it was.
#include <atomic>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_indexes.h"
#include "hostsim/quotes.h"
#include "module/list_records.h"
#include "panels/multiaccount/vip_ymd_rows.h"
#include "platform/ui/keys.h"
#include "services/account_lists.h"
#include "services/sys_settings.h"
#include "tests/panels/multiaccount/vip_fixture.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "triggers/triggered_order.h"
#include "triggers/ymd_worker.h"

namespace vip_test {
namespace {

namespace f = host::field;

class YmdSend : public VipFixture {
 protected:
  void SetUp() override {
    VipFixture::SetUp();
    SysSettings.zsmcjg = 6;  // stop-loss sells at bid 1
    SysSettings.zzmrjg = 4;  // chase buys at ask 1
    SysSettings.subzsmcjg = SysSettings.subzzmrjg = 0;  // no ticks added or taken off
    SysSettings.BFSTIMEWT = 1;
    // The sells are the broker's to take.
    Host().Broker().SetHolding("20001", kStock, 100000, 9.0);
    Host().Broker().SetHolding("20002", kStock, 100000, 9.0);
    Type(vip::kBuyCode, kStock);
    Advance(800);
    Book(kStock, 10.00);
    Panel().m_tabList.SetCurSel(4);
    Panel().ShowListTab();
    Host().Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
  }
  void Book(const std::string& code, double bid1) {
    std::vector<hostsim::QuoteLevel> bids = {{bid1, 100000}, {bid1 - 0.01, 100000}, {0, 0}, {0, 0}, {0, 0}};
    std::vector<hostsim::QuoteLevel> asks = {{bid1 + 0.01, 100000}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    ASSERT_TRUE(Host().Quotes().SetBook(code, bids, asks));
  }
  // A stored waiting preset of rec with its row, selected.
  YmdInfo* Preset(ClientInfo* rec, int mdtype, int wtsl, const char* code = kStock) {
    YmdInfo y;
    y.BRUNNING = 1;
    y.mdtype = mdtype;
    y.bsflag = static_cast<SHORT>(mdtype >= 2 ? 1 : 0);
    y.cfjg = 9.0;
    std::snprintf(y.zqdm, sizeof y.zqdm, "%s", code);
    std::snprintf(y.gddm, sizeof y.gddm, "A%s", rec->szAccountId.c_str());
    y.zhlb = 1;
    y.setcode = 1;
    y.xsflag = 2;
    y.wtsl = wtsl;
    YmdInfo* stored = AddYmdRecord(rec, y);
    EXPECT_NE(stored, nullptr);
    CTradeListCtrl& list = Panel().m_listYmd;
    for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, 0, LVIS_SELECTED);
    row_ = list.InsertRow(list.GetItemCount(), "", 0, RGB(250, 250, 250));
    list.SetRowPclientinfo(row_, rec);
    list.SetRowPymdInfo(row_, stored);
    list.SetRowStatus(row_, vip::YMDROW_YMD);
    list.SelectRow(row_);
    return stored;
  }
  void Insert() {
    Press(vip::kYmdList, VK_INSERT);
    fyx::ui::PumpUntilIdle();
  }
  static YmdInfo Copy(ClientInfo* rec, YmdInfo* y) {
    ScopedLock lock(*rec->pYmdLock);
    return *y;
  }
  int RowState() { return Panel().m_listYmd.GetRowStatus(row_); }
  int row_ = -1;
};

TEST_F(YmdSend, AStopLossGoesAtBidOneAndThePresetStopsWithItsRowFinished) {
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Delay(500));
  YmdInfo* y = Preset(Second(), 3, 800);
  Insert();
  const auto orders = Sent(host::fn::kOrder);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(FieldOf(orders[0], f::kAccountId), "20002") << "the preset's own account";
  EXPECT_EQ(FieldOf(orders[0], f::kDirection), "1");
  EXPECT_EQ(FieldOf(orders[0], f::kQuantity), "800");
  EXPECT_EQ(FieldOf(orders[0], f::kPrice), "10.00");
  EXPECT_EQ(FieldOf(orders[0], f::kGddm), "A20002");
  // Taken until the answer says whether it reached the broker.
  const YmdInfo out = Copy(Second(), y);
  EXPECT_EQ(static_cast<int>(out.bbusy), 1);
  EXPECT_TRUE(Panel().OrderRequestsOut()) << "the guard waits for the batch's answer";
  EXPECT_EQ(Panel().m_listCancel.GetItemCount(), 1);
  // The engine does not take it meanwhile.
  EXPECT_EQ(EvaluateYmdRecord(Second(), y, true), YmdOutcome::kSkipped);
  Advance(1000);
  EXPECT_FALSE(Panel().OrderRequestsOut()) << "the answer ends the batch";
  const YmdInfo after = Copy(Second(), y);
  EXPECT_EQ(static_cast<int>(after.BRUNNING), 0);
  EXPECT_EQ(static_cast<int>(after.bfinished), 1);
  EXPECT_EQ(static_cast<int>(after.bbusy), 0);
  EXPECT_EQ(RowState(), vip::YMDROW_FINISHED);
  EXPECT_EQ(EvaluateYmdRecord(Second(), y, true), YmdOutcome::kSkipped);
  Insert();
  EXPECT_EQ(Sent(host::fn::kOrder).size(), 1u) << "a finished row sends nothing";
}

// What sends nothing: the preset keeps running, its row waiting, no
// request out; the lock, an unknown code and another click out say why (no
// price stays quiet, as before); a preset of no quantity says why. The
// entries keep what was typed.
TEST_F(YmdSend, WhatCannotBeSentLeavesThePresetRunning) {
  struct Case {
    const char* what;
    int level;       // zsmcjg
    int state;       // the row's state
    int busy;        // the engine holds it
    bool locked;     // the host's trading lock
    bool requestOut;
    const char* code = kStock;
    int wtsl = 500;
    const char* told = nullptr;  // the box's text, if any
  };
  const Case cases[] = {
      {"an empty book level gives no price", 0, vip::YMDROW_YMD, 0, false, false},
      {"the engine holds it", 6, vip::YMDROW_YMD, 1, false, false},
      {"a rule row", 6, vip::YMDROW_ZYZS, 0, false, false},
      {"a file row", 6, vip::YMDROW_FILE, 0, false, false},
      {"the trading lock", 6, vip::YMDROW_YMD, 0, true, false, kStock, 500, "交易系统已经锁定"},
      {"a request is out", 6, vip::YMDROW_YMD, 0, false, true, kStock, 500, "正在处理请求"},
      {"an unknown code", 6, vip::YMDROW_YMD, 0, false, false, "600999", 500, "无此证券"},
      {"no quantity", 6, vip::YMDROW_YMD, 0, false, false, kStock, 0, "委托数量为0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fyx::ui::ClearRecordedMessageBoxes();
    SetText(vip::kBuyQty, "300");
    SysSettings.zsmcjg = c.level;
    YmdInfo* y = Preset(First(), 3, c.wtsl, c.code);
    if (c.level != 0) {
      y->bspeckwtjg = TRUE;  // no quote needed, not even for an unknown code
      y->dspeckwtjg = 9.80;
    }
    Panel().m_listYmd.SetRowStatus(row_, c.state);
    y->bbusy = c.busy;
    Port().SetTradeLocked(c.locked);
    const DWORD held = c.requestOut ? HoldRequestOut() : 0;
    Insert();
    Port().SetTradeLocked(false);
    EXPECT_TRUE(Sent(host::fn::kOrder).empty());
    const YmdInfo after = Copy(First(), y);
    EXPECT_EQ(static_cast<int>(after.BRUNNING), 1);
    EXPECT_EQ(static_cast<int>(after.bfinished), 0);
    EXPECT_EQ(static_cast<int>(after.bbusy), c.busy) << "let go unless the engine holds it";
    EXPECT_EQ(RowState(), c.state);
    EXPECT_EQ(Panel().OrderRequestsOut(), c.requestOut);
    const auto boxes = BoxTexts();
    if (c.told == nullptr) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].find(c.told), std::string::npos) << boxes[0];
    }
    EXPECT_EQ(Text(vip::kBuyQty), "300") << "what was typed stays";
    if (held != 0) EndHeldOut(held);
    y->bbusy = 0;
  }
}

TEST_F(YmdSend, AFixedPriceGoesWithoutAQuoteAndRefusedRequestsKeepThePreset) {
  SysSettings.zsmcjg = 0;  // ask 5: empty
  YmdInfo* y = Preset(First(), 3, 500);
  y->bspeckwtjg = TRUE;
  y->dspeckwtjg = 9.87;
  Insert();
  auto orders = Sent(host::fn::kOrder);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(FieldOf(orders[0], f::kPrice), "9.87");
  Advance(1000);

  // Every request refused at once: nothing reached the broker, so the
  // preset stays armed and its row waiting; the batch ends and says so.
  Host().Requests().ClearLog();
  SysSettings.zsmcjg = 6;
  y = Preset(First(), 3, 500);
  const std::string token = First()->szToken;
  First()->szToken = "no-such-client";
  Insert();
  First()->szToken = token;
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());
  const YmdInfo after = Copy(First(), y);
  EXPECT_EQ(static_cast<int>(after.BRUNNING), 1);
  EXPECT_EQ(static_cast<int>(after.bbusy), 0);
  EXPECT_EQ(RowState(), vip::YMDROW_YMD);
  EXPECT_FALSE(Panel().OrderRequestsOut());
  EXPECT_FALSE(BoxTexts().empty());
}

// The broker refuses every piece: the preset is armed again, stays listed
// and stored, and the trader is told once; a piece the broker took
// finishes it.
TEST_F(YmdSend, APresetTheBrokerRefusesRunsAgainAndTheTraderIsToldOnce) {
  SysSettings.GPUSE = 1;
  SysSettings.GPVOL = 1;
  SysSettings.GPSJNUM = 3;
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Failure("资金不足"));
  YmdInfo* y = Preset(First(), 0, 20000);
  Insert();
  ASSERT_GT(Sent(host::fn::kOrder).size(), 1u);
  Advance(1000);
  const YmdInfo after = Copy(First(), y);
  EXPECT_EQ(static_cast<int>(after.BRUNNING), 1);
  EXPECT_EQ(static_cast<int>(after.bfinished), 0);
  EXPECT_EQ(static_cast<int>(after.bbusy), 0);
  EXPECT_EQ(RowState(), vip::YMDROW_YMD);
  EXPECT_FALSE(Panel().OrderRequestsOut());
  const auto boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 1u) << "told once";
  EXPECT_NE(boxes[0].find("恢复等待"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("资金不足"), std::string::npos) << boxes[0];
  // Still stored: a reload of the list keeps it running.
  ExchangeYmdList(First(), TRUE);
  bool stored = false;
  {
    ScopedLock lock(*First()->pYmdLock);
    for (const YmdInfo* r : First()->YmdList)
      if (r->wtsl == 20000 && r->BRUNNING) stored = true;
  }
  EXPECT_TRUE(stored);
}

// A preset stored with a shareholder code the account does not hold (of
// another account, or a code since changed): the door's check refuses its
// order as it would go. Nothing is sent, the check says why in the host's
// box, and the preset stays stored as it was, not taken by the key.
TEST_F(YmdSend, APresetsStoredShareholderCodeTheAccountDoesNotHoldIsNeverSent) {
  YmdInfo* y = Preset(First(), 3, 800);
  std::snprintf(y->gddm, sizeof y->gddm, "%s", "A20002");  // the other account's code
  SetText(vip::kBuyQty, "300");
  Insert();
  Advance(500);
  EXPECT_TRUE(Sent(host::fn::kOrder).empty()) << "no order with a code the account does not hold";
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"该帐户没有此市场的股东代码!"});
  const YmdInfo after = Copy(First(), y);
  EXPECT_EQ(static_cast<int>(after.BRUNNING), 1);
  EXPECT_EQ(static_cast<int>(after.bfinished), 0);
  EXPECT_EQ(static_cast<int>(after.bbusy), 0) << "let go";
  EXPECT_EQ(static_cast<int>(after.bsendout), 0) << "not stored as sent out";
  EXPECT_EQ(RowState(), vip::YMDROW_YMD);
  EXPECT_FALSE(Panel().OrderRequestsOut());
  EXPECT_EQ(Text(vip::kBuyQty), "300");
  // Still stored as it was: a reload of the list keeps it, with its code.
  ExchangeYmdList(First(), TRUE);
  bool stored = false;
  {
    ScopedLock lock(*First()->pYmdLock);
    for (const YmdInfo* r : First()->YmdList)
      if (r->wtsl == 800 && r->BRUNNING && std::string(r->gddm) == "A20002") stored = true;
  }
  EXPECT_TRUE(stored);
}

// Insert, then the account logs out before the answer, and the broker takes
// the order: the logout stores the preset as not running, so after the
// next login it is neither armed nor sold again by the engine.
TEST_F(YmdSend, APresetWhoseInsertIsOutAtTheLogoutIsNeverArmedAgain) {
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Delay(5000));
  YmdInfo* y = Preset(First(), 3, 1000);  // a stop-loss at 9.00: not met at 10.00
  Insert();
  ASSERT_EQ(Sent(host::fn::kOrder).size(), 1u);
  ASSERT_EQ(static_cast<int>(Copy(First(), y).bbusy), 1);
  harness_->SetActive(client2_);
  harness_->Logout(client1_);
  Advance(6000);  // the broker takes the order meanwhile
  EXPECT_FALSE(Panel().OrderRequestsOut());
  Host().Requests().ClearPolicies();
  Book(kStock, 8.80);  // the stop is met now
  Host().Quotes().Move(kStock, 8.80);
  Host().Requests().ClearLog();
  harness_->Login(client1_);
  harness_->SetActive(client1_);
  Advance(500);
  ASSERT_NE(First(), nullptr);
  {
    ScopedLock lock(*First()->pYmdLock);
    for (const YmdInfo* r : First()->YmdList) {
      if (r->wtsl == 1000) {
        EXPECT_EQ(static_cast<int>(r->BRUNNING), 0) << "stored as finished at the logout";
      }
    }
  }
  Advance(40000);
  EXPECT_TRUE(Sent(host::fn::kOrder).empty()) << "the engine never sells it again";
}

TEST_F(YmdSend, ALargePresetIsSplitIntoPiecesThatAddUp) {
  SysSettings.GPUSE = 1;
  SysSettings.GPVOL = 1;
  SysSettings.GPLSVOL = 0;
  SysSettings.GPSJNUM = 3;
  Preset(First(), 0, 25000);
  Insert();
  const std::vector<int> q = OrderQuantities();
  ASSERT_EQ(q.size(), 7u) << "two chunks in three pieces, the short last chunk whole";
  EXPECT_EQ(std::accumulate(q.begin(), q.end(), 0), 25000);
  for (int i : {0, 1, 3, 4}) EXPECT_EQ(q[i] % 100, 0) << "random pieces are whole lots";
  EXPECT_EQ(q[6], 5000);
  for (const auto& s : Sent(host::fn::kOrder)) EXPECT_EQ(FieldOf(s, f::kDirection), "0") << "a chase is a buy";
}

TEST_F(YmdSend, TheRequestCarriesThePresetsOwnDecimalsAndReverseMark) {
  hostsim::Quote fund = *Host().Quotes().Get(kStock);
  fund.code = "510050";
  fund.name = "50ETF";
  fund.decimals = 3;
  fund.tick = 0.001;
  fund.unitKind = 0;
  Host().Quotes().Set(fund);
  Host().Quotes().Move("510050", 2.345);
  Panel().m_bSellReverse = 0;
  YmdInfo* y = Preset(First(), 3, 1000, "510050");
  y->xsflag = 3;
  y->bfswt = TRUE;
  ASSERT_EQ(Panel().m_nPriceDecimals, 2) << "the panel shows a two-decimal security";
  Insert();
  const auto orders = Sent(host::fn::kOrder);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(FieldOf(orders[0], f::kPrice), "2.345");
  EXPECT_EQ(FieldOf(orders[0], f::kOrderStatus), "1") << "the reverse mark the preset was made with";
  EXPECT_EQ(Panel().m_nPriceDecimals, 2);
  EXPECT_EQ(Panel().m_bSellReverse, 0);
}

// The button's own row: the take-profit made from the sell entries is the
// row the key sends, once.
TEST_F(YmdSend, ATakeProfitMadeByItsButtonGoesAtOnceFromItsRow) {
  Host().Broker().SetHolding("20001", kStock, 1000, 9.0);
  for (int i = 0; i < 100; ++i) {
    {
      ScopedLock lock(*First()->pGfLock);
      auto it = First()->GfIndex.find(kStock);
      if (it != First()->GfIndex.end() && it->second && it->second->kmsl > 0) break;
    }
    Advance(200);
  }
  SysSettings.zymcjg = 6;
  SysSettings.subzymcjg = 0;
  SetText(vip::kSellPrice, "11.00");
  SetText(vip::kSellQty, "600");
  fyx::ui::ClickDlgItem(PanelWnd(), static_cast<int>(vip::kTakeProfit));
  Advance(50);
  CTradeListCtrl& list = Panel().m_listYmd;
  ASSERT_EQ(list.GetItemCount(), 1);
  ASSERT_EQ(list.GetRowStatus(0), vip::YMDROW_YMD);
  list.SelectRow(0);
  row_ = 0;
  Insert();
  const auto orders = Sent(host::fn::kOrder);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(FieldOf(orders[0], f::kQuantity), "600");
  EXPECT_EQ(FieldOf(orders[0], f::kDirection), "1");
  EXPECT_EQ(FieldOf(orders[0], f::kPrice), "10.00") << "bid 1 now, not the trigger price";
  EXPECT_EQ(RowState(), vip::YMDROW_FINISHED);
  Advance(3000);
  EXPECT_EQ(list.GetItemCount(), 0) << "the clean-up removes the finished row";
  EXPECT_EQ(Sent(host::fn::kOrder).size(), 1u) << "the engine never fires it again";
}

// The trigger engine evaluating the same preset on its own thread while the
// key sends it: exactly one of the two places it.
struct Race {
  ClientInfo* rec = nullptr;
  YmdInfo* preset = nullptr;
  std::atomic<int> fired{0};
  std::atomic<bool> stop{false};
};
Race* g_race = nullptr;

void RacePrices(ClientInfo*, int, const char*, double* last, double* ask, double* bid) {
  *last = 10.0;
  *ask = 10.01;
  *bid = 10.0;
}
void RaceSnapshot(ClientInfo*, int, const char*, double* last, BOOL, int, double* price, BOOL, int, double*, int,
                  long long, int) {
  *last = 10.0;
  *price = 10.0;
}
// The order routine's part that matters here: the preset ends under its
// lock and the routine lets go of it.
UINT RaceTrade(void* p) {
  std::unique_ptr<TriggeredOrder> order(static_cast<TriggeredOrder*>(p));
  {
    ScopedLock lock(*order->pClientInfo->pYmdLock);
    order->pYmdInfo->BRUNNING = 0;
    order->pYmdInfo->bfinished = 1;
    order->pYmdInfo->bbusy = 0;
  }
  ++g_race->fired;
  return 0;
}
UINT RaceEngine(void*) {
  YmdWorkerCalls calls;
  calls.prices = &RacePrices;
  calls.snapshot = &RaceSnapshot;
  calls.autoTrade = &RaceTrade;
  while (!g_race->stop.load()) {
    EvaluateYmdRecord(g_race->rec, g_race->preset, true, calls);
    Sleep(1);  // lets the virtual clock move for the panel's waits
  }
  return 0;
}

TEST_F(YmdSend, TheEngineAndTheKeyNeverBothPlaceOnePreset) {
  g_tWorkersStarted = 0;  // past the start-up window: a fired preset is placed, not asked
  int sent = 0, fired = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    Host().Requests().ClearLog();
    Race race;
    race.rec = First();
    race.preset = Preset(First(), 3, 500);
    race.preset->cfjg = 11.0;  // the quote of 10.00 meets it at once
    g_race = &race;
    Thread* engine = BeginThread(&RaceEngine, nullptr);
    ASSERT_NE(engine, nullptr);
    if (round % 2 == 1) Advance(1);
    Insert();
    race.stop = true;
    EXPECT_TRUE(WaitForThread(engine, 5000));
    delete engine;
    g_race = nullptr;
    const int keyOrders = static_cast<int>(Sent(host::fn::kOrder).size());
    EXPECT_EQ(keyOrders + race.fired.load(), 1);
    sent += keyOrders;
    fired += race.fired.load();
    Advance(1000);  // the batch's answer frees the guard and finishes the preset
    ASSERT_FALSE(Panel().OrderRequestsOut());
    const YmdInfo after = Copy(First(), race.preset);
    EXPECT_EQ(static_cast<int>(after.BRUNNING), 0);
    EXPECT_EQ(static_cast<int>(after.bbusy), 0);
  }
  EXPECT_EQ(sent + fired, 12);
}

}  // namespace
}  // namespace vip_test
