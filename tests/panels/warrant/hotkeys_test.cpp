// The warrant panel's keyboard: cancelling by key, the offset quick orders,
// Enter through the entry fields and its default quantities, F1's delayed
// order, the code hot keys, and the lock overlay, under which no key orders
// or cancels.
#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "host/host_codes.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/quotes.h"
#include "platform/ui/keys.h"
#include "platform/ui/timer.h"
#include "tests/panels/warrant/panel_fixture.h"

namespace {

using qz_test::PanelFixture;

class HotKeys : public PanelFixture {
 protected:
  void SetUp() override {
    HotKeyTable = {};
    PanelFixture::SetUp();
  }
  void TearDown() override {
    PanelFixture::TearDown();
    HotKeyTable = {};
  }
  std::vector<hostsim::SentRequest> Sent(WORD function) {
    auto all = Host().Requests().Sent();
    std::vector<hostsim::SentRequest> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [&](const hostsim::SentRequest& r) { return r.function == function; });
    return out;
  }
  // Every cancel-by-key run ends by telling the host the orders are done;
  // with no open orders that notice is all a run leaves.
  int CancelRuns() {
    auto notices = Port().StateValues();
    return static_cast<int>(std::count_if(notices.begin(), notices.end(), [](const auto& n) {
      return n.id == host::kStateOrdersFinished;
    }));
  }
  void UseSlot(int slot, const char* code) {
    HotKeyTable.bUse[slot] = TRUE;
    std::strcpy(HotKeyTable.szCode[slot], code);
  }
  // The funds the funds worker would have read by now.
  void GiveFunds(double amount) {
    ScopedLock lock(*Account()->pFundsLock2);
    Account()->Zj2.available[0] = amount;
    Account()->Zj2.balance[0] = amount;
  }
  // A warrant in the buy entries, ready to order.
  void BuyEntries(const char* price) {
    GiveFunds(100000);
    SetText(qz::kBuyCode, kWarrant);
    SetText(qz::kBuyPrice, price);
  }
};

TEST_F(HotKeys, CancelKeysCancelWhateverHasTheFocus) {
  struct Case {
    bool character;
    UINT key;
  } cases[] = {{false, VK_HOME}, {false, VK_PRIOR}, {false, VK_NEXT}, {true, '/'},
               {true, 'Z'},      {true, 'X'},       {true, 'C'},      {true, 'z'}};
  SetText(qz::kBuyCode, "58");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const int runs = CancelRuns();
    ::SetFocus(Item(qz::kBuyCode));
    if (c.character) {
      fyx::ui::TypeText(std::string(1, static_cast<char>(c.key)));
    } else {
      fyx::ui::PressKey(c.key);
    }
    EXPECT_EQ(CancelRuns(), runs + 1);
    EXPECT_EQ(Text(qz::kBuyCode), "58");  // nothing typed, the caret stays
  }
}

TEST_F(HotKeys, OffsetQuickBuyOrdersAboveTheBidOnlyWhileTheOffsetIsOn) {
  SysSettings.BUYVOLFLAG = 2;
  SysSettings.FIXBUYVOL = 1000;
  BuyEntries("1.000");
  ::SetWindowText(Item(qz::kBid1Price), "1.230");
  // Off: the key is eaten and nothing is ordered.
  Press(qz::kBuyPrice, VK_ADD, 0, true);
  EXPECT_EQ(Text(qz::kBuyPrice), "1.000");
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());

  Panel().m_nPriceDecimals = 2;
  Panel().m_strPriceFmt = "%.2f";
  SetText(qz::kBuyOffsetTicks, "2");
  ClickItem(qz::kBuyOffsetCheck);
  ASSERT_EQ(Panel().m_bBuyOffset, 1);
  ::SetFocus(Item(qz::kBuyPrice));
  fyx::ui::TypeText("=");
  auto orders = Sent(host::fn::kOrder);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].fields[host::field::kPrice].substr(0, 4), "1.25");  // 1.23 + 2 ticks
  EXPECT_EQ(Text(qz::kBuyPrice), "1.000");

  // No bid shown: nothing.
  Advance(500);
  ::SetWindowText(Item(qz::kBid1Price), "");
  Press(qz::kBuyPrice, VK_ADD, 0, true);
  EXPECT_EQ(Sent(host::fn::kOrder).size(), 1u);
}

TEST_F(HotKeys, EnterInAnEmptyBuyQuantityFillsItFirst) {
  BuyEntries("0.333");
  ::SetFocus(Item(qz::kBuyQty));
  Advance(50);
  const std::string maxBuy = Text(qz::kMaxBuy);  // from the funds at this price
  ASSERT_GT(std::stoll(maxBuy), 30000);
  struct Case {
    int mode;
    unsigned fixedVol;
    double fixedMoney;
    std::string filled;
  } cases[] = {{3, 0, 10000.0, "30000"},  // 10000 / 0.333, down to whole hundreds
               {3, 0, 1.0e12, maxBuy},    // never above what the funds buy
               {2, 1000, 0, "1000"},      {2, 900000000u, 0, maxBuy}, {1, 0, 0, maxBuy}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SysSettings.BUYVOLFLAG = static_cast<signed char>(c.mode);
    SysSettings.FIXBUYVOL = c.fixedVol;
    SysSettings.FIXBUYMONEY = c.fixedMoney;
    SetText(qz::kBuyQty, "");
    Press(0, VK_RETURN);
    EXPECT_EQ(Text(qz::kBuyQty), c.filled);
    EXPECT_TRUE(Sent(host::fn::kOrder).empty());
  }
  // The second Enter orders what was filled.
  Press(0, VK_RETURN);
  auto orders = Sent(host::fn::kOrder);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].fields[host::field::kCode], kWarrant);
}

TEST_F(HotKeys, EnterInAnEmptySellQuantitySellsAPart) {
  SysSettings.USERQZQC = 1;
  SysSettings.QZQCNUM = 3;
  struct Case {
    long long held;
    const char* filled;
  } cases[] = {{1000, "300"}, {250, "250"}};  // a third of 250 rounds to nothing: all
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    ASSERT_TRUE(Broker().SetHolding(kAccountId, kWarrant, c.held, 1.0));
    SetText(qz::kSellCode, kWarrant);
    SetText(qz::kSellQty, "");
    ::SetFocus(Item(qz::kSellQty));
    Advance(500);  // the sellable quantity comes in
    ASSERT_EQ(Text(qz::kMaxSell), std::to_string(c.held));
    SetText(qz::kSellQty, "");
    Press(qz::kSellQty, VK_RETURN);
    EXPECT_EQ(Text(qz::kSellQty), c.filled);
    ::SetFocus(Item(qz::kBuyCode));
  }
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());
}

TEST_F(HotKeys, F1OrdersOnceAfterItsDelay) {
  SysSettings.bf1buy = 1;
  SysSettings.BUYVOLFLAG = 2;
  SysSettings.FIXBUYVOL = 1000;
  BuyEntries("1.000");
  Press(qz::kBuyCode, VK_F1);
  EXPECT_EQ(::GetFocus(), Item(qz::kBuyQty));
  EXPECT_EQ(Text(qz::kBuyQty), "1000");
  EXPECT_EQ(Panel().m_bHotkeyBuy, 1);
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());
  Press(qz::kBuyCode, VK_F1);  // pending: only the focus moves
  EXPECT_EQ(::GetFocus(), Item(qz::kBuyQty));
  Advance(150);
  EXPECT_EQ(Sent(host::fn::kOrder).size(), 1u);
  EXPECT_EQ(Panel().m_bHotkeyBuy, 0);

  SysSettings.bf1buy = 0;
  Press(qz::kBuyPrice, VK_F1);
  EXPECT_EQ(::GetFocus(), Item(qz::kBuyCode));
  Advance(150);
  EXPECT_EQ(Sent(host::fn::kOrder).size(), 1u);
}

// Without a buy strategy F1 with an empty quantity orders nothing (it would
// be the whole funds' worth): it asks for a strategy as the quick buy does.
// A quantity the trader typed still goes.
TEST_F(HotKeys, F1WithoutABuyStrategyAsksForOneInsteadOfBuyingWithAllFunds) {
  SysSettings.bf1buy = 1;
  SysSettings.BUYVOLFLAG = 0;
  BuyEntries("1.000");
  Advance(300);  // the maximum buyable is shown
  ASSERT_NE(Text(qz::kMaxBuy), "");
  fyx::ui::ClearRecordedMessageBoxes();
  Press(qz::kBuyCode, VK_F1);
  Advance(300);
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());
  EXPECT_EQ(Text(qz::kBuyQty), "");
  EXPECT_EQ(Panel().m_bHotkeyBuy, 0);
  const auto boxes = fyx::ui::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "请设置固定买入量或固定资金买入量!");
  EXPECT_EQ(boxes[0].caption, "买入提示");

  SetText(qz::kBuyQty, "300");
  Press(qz::kBuyQty, VK_F1);
  Advance(300);
  ASSERT_EQ(Sent(host::fn::kOrder).size(), 1u);
  EXPECT_EQ(Sent(host::fn::kOrder)[0].fields[host::field::kQuantity], "300");
}

TEST_F(HotKeys, EnterAndArrowsMoveThroughTheEntries) {
  struct Case {
    int locked;
    UINT from;
    UINT key;
    UINT to;
  } cases[] = {
      {0, qz::kBuyCode, VK_RETURN, qz::kBuyPrice}, {1, qz::kBuyCode, VK_RETURN, qz::kBuyQty},
      {0, qz::kBuyCode, VK_DOWN, qz::kBuyPrice},   {0, qz::kBuyCode, VK_UP, qz::kBuyCode},
      {0, qz::kBuyPrice, VK_RETURN, qz::kBuyQty},  {0, qz::kBuyPrice, VK_UP, qz::kBuyCode},
      {0, qz::kBuyQty, VK_UP, qz::kBuyPrice},      {1, qz::kBuyQty, VK_UP, qz::kBuyCode},
      {0, qz::kBuyQty, VK_DOWN, qz::kBuyQty},      {1, qz::kSellCode, VK_RETURN, qz::kSellQty},
      {0, qz::kSellPrice, VK_DOWN, qz::kSellQty},  {1, qz::kSellQty, VK_UP, qz::kSellCode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key) + " locked " + std::to_string(c.locked));
    Panel().m_bBlockBuy = Panel().m_bBlockSell = c.locked;
    Press(c.from, c.key);
    EXPECT_EQ(::GetFocus(), Item(c.to));
  }
}

TEST_F(HotKeys, ACodeHotKeyLoadsItsCodeFromTheMainKeyboardOnly) {
  UseSlot(0, kWarrant);
  UseSlot(6, kStockSh);
  Type(qz::kBuyCode, "1");
  EXPECT_EQ(Text(qz::kBuyCode), kWarrant);
  EXPECT_EQ(Text(qz::kSellCode), kWarrant);  // linked
  EXPECT_EQ(Panel().m_strLastCode, kWarrant);  // set up
  EXPECT_EQ(::GetFocus(), Item(qz::kBuyPrice));

  // The keypad's 1 is a digit.
  SetText(qz::kBuyCode, "");
  Press(qz::kBuyCode, '1', 0, true);
  EXPECT_EQ(Text(qz::kBuyCode), "1");

  Type(qz::kBuyCode, "q");  // either case
  EXPECT_EQ(Text(qz::kBuyCode), kStockSh);
  // A slot not in use types as usual.
  SetText(qz::kBuyCode, "");
  Type(qz::kBuyCode, "2");
  EXPECT_EQ(Text(qz::kBuyCode), "2");
}

TEST_F(HotKeys, UnderTheLockOverlayNoKeyOrdersOrCancels) {
  SysSettings.bf1buy = 1;
  SysSettings.BUYVOLFLAG = 2;
  SysSettings.FIXBUYVOL = 1000;
  UseSlot(0, kStockSh);
  BuyEntries("1.000");
  SetText(qz::kBuyQty, "100");
  ::SetWindowText(Item(qz::kBid1Price), "1.230");
  SetText(qz::kBuyOffsetTicks, "2");
  ClickItem(qz::kBuyOffsetCheck);
  const int runs = CancelRuns();

  Panel().m_bLockShown = 1;
  Press(qz::kBuyQty, VK_RETURN);
  Press(qz::kBuyQty, VK_F1);
  Press(qz::kBuyQty, VK_HOME);
  Press(qz::kBuyQty, VK_ADD, 0, true);
  Type(qz::kBuyCode, "c1");
  Advance(200);
  EXPECT_TRUE(Sent(host::fn::kOrder).empty());
  EXPECT_EQ(CancelRuns(), runs);
  EXPECT_NE(Text(qz::kBuyCode), kStockSh);
  EXPECT_EQ(Panel().m_bHotkeyBuy, 0);
  EXPECT_EQ(g_hQzPanel.load(), PanelWnd());  // still open

  // The password edit takes its characters as typed, also with the overlay
  // gone: a password with "c" or "1" in it cancels nothing and loads nothing.
  Panel().m_bLockShown = 0;
  ::ShowWindow(Item(qz::kLockPassword), SW_SHOW);
  Type(qz::kLockPassword, "c1/x");
  EXPECT_EQ(CancelRuns(), runs);
  EXPECT_NE(Text(qz::kBuyCode), kStockSh);
}

TEST_F(HotKeys, EscCloses) {
  Press(qz::kBuyCode, VK_ESCAPE);
  EXPECT_EQ(g_hQzPanel.load(), nullptr);
}

// The lock screen takes only its own keys, but Esc still lets the trader
// leave, also from the password edit.
TEST_F(HotKeys, EscClosesUnderTheLockScreen) {
  Port().SetTradeLocked(true);
  Panel().OnTradeLocked(0, 0);
  ASSERT_EQ(Panel().m_bLockShown, 1);
  Press(qz::kLockPassword, VK_ESCAPE);
  EXPECT_EQ(g_hQzPanel.load(), nullptr);
  Port().SetTradeLocked(false);
}

// Right after opening, before any click, the panel's keys work: the focus
// is in the panel (OnInitDialog sets it and returns FALSE).
TEST_F(HotKeys, TheKeysWorkRightAfterOpening) {
  ClosePanel();
  OpenPanel();
  EXPECT_EQ(::GetFocus(), Item(qz::kBuyCode));
  fyx::ui::PressKey(VK_ESCAPE);
  EXPECT_EQ(g_hQzPanel.load(), nullptr);
}

}  // namespace
