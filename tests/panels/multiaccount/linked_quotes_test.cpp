// Linked quotes: with "关联行情" on, the panel follows the security the host
// shows: the order lists narrow to it at once and on each change, and its
// holdings row brings it onto the sell side, unless the user works in the
// holdings list; nothing happens while the host lets no view follow it or
// another view is the active one.
#include <string>

#include <gtest/gtest.h>

#include "hostsim/port_window.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/controls/commctrl.h"
#include "services/sys_settings.h"
#include "tests/panels/multiaccount/vip_fixture.h"
#include "tests/panels/warrant/list_data.h"

namespace vip_test {
namespace {

using qz_test::CacheOrder;

class LinkedQuotes : public VipFixture {
 protected:
  void SetUp() override {
    VipFixture::SetUp();
    ASSERT_TRUE(Host().Broker().SetHolding("20001", kStock, 1000, 9.0));
    ASSERT_TRUE(Host().Broker().SetHolding("20002", kStockSz, 2000, 11.0));
    for (ClientInfo* rec : {First(), Second()}) {
      rec->bRefreshData = 1;
      rec->bRefreshFunds = 1;
    }
    g_bFundsWake = 1;
    g_bFillsWake = 1;
    Advance(15000);  // the workers read the holdings; the summary fills
    ASSERT_GE(Panel().m_listZhGf.GetItemCount(), 3);
    side_->SetLinkage(true);
  }
  void Box(bool on) {
    ::SendMessage(Item(vip::kLinkQuoteCheck), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    ::SendMessage(PanelWnd(), WM_COMMAND, MAKEWPARAM(vip::kLinkQuoteCheck, BN_CLICKED),
                  reinterpret_cast<LPARAM>(Item(vip::kLinkQuoteCheck)));
    fyx::ui::PumpUntilIdle();
  }
  std::string RowCode(int row) { return Panel().m_listZhGf.GetRowZqdm(row); }
  int Selected() {
    CTradeListCtrl& list = Panel().m_listZhGf;
    int count = 0;
    for (int r = list.GetNextItem(-1, LVNI_SELECTED); r >= 0; r = list.GetNextItem(r, LVNI_SELECTED)) ++count;
    return count;
  }
};

TEST_F(LinkedQuotes, TheTickPutsTheShownSecurityOnTheSellSideOneRowSelected) {
  Box(true);
  EXPECT_EQ(SysSettings.BRELAHQ, 1);
  // First the security of row 1, then that of row 2: the click reads the
  // first selected row, so row 1 must not stay selected.
  const std::string first = RowCode(1), second = RowCode(2);
  Port().SetCurrentStock(first);
  Advance(2100);
  EXPECT_EQ(Text(vip::kSellCode), first);
  Port().SetCurrentStock(second);
  Advance(2100);
  EXPECT_EQ(Text(vip::kSellCode), second);
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(Panel().m_listZhGf.GetFirstSelectedRow(), 2);
  EXPECT_FALSE(Panel().m_listZhGf.GetItemState(0, LVIS_SELECTED) & LVIS_SELECTED) << "never the funds line";
}

TEST_F(LinkedQuotes, WhileTheUserWorksInTheHoldingsTheEntryIsLeftAlone) {
  Box(true);
  Port().SetCurrentStock(kStock);
  Advance(2100);
  ASSERT_EQ(Text(vip::kSellCode), kStock);
  ::SetFocus(Item(vip::kZhGfList));
  Port().SetCurrentStock(kStockSz);
  Advance(2100);
  EXPECT_EQ(Text(vip::kSellCode), kStock);
  const auto* link = reinterpret_cast<const host::LinkStockInfo*>(Panel().m_linkHq);
  EXPECT_STREQ(link->code, kStockSz) << "the security is still recorded";
}

TEST_F(LinkedQuotes, NothingFollowsWithoutTheHostsLeaveOrWithAnotherActiveView) {
  Box(true);
  Port().SetCurrentStock(kStock);
  Advance(2100);
  ASSERT_EQ(Text(vip::kSellCode), kStock);
  side_->SetLinkage(false);
  Port().SetCurrentStock(kStockSz);
  Advance(2100);
  EXPECT_EQ(Text(vip::kSellCode), kStock);
  side_->SetLinkage(true);
  side_->SetActiveView(nullptr);
  Advance(2100);
  EXPECT_EQ(Text(vip::kSellCode), kStock);
  // No current security: nothing changes either.
  side_->SetActiveView(dynamic_cast<IFeatureForMainView*>(&Panel()));
  Port().SetCurrentStock("");
  Advance(2100);
  EXPECT_EQ(Text(vip::kSellCode), kStock);
  EXPECT_EQ(Panel().PollLinkedSecurity(), 0);
}

TEST_F(LinkedQuotes, TheBoxNarrowsTheOrderListsAtOnceAndOffWidensThem) {
  CacheOrder(First(), {"7001", kStock, "浦发银行", 0, 1000, 10.5});
  CacheOrder(First(), {"7002", kStockSz, "平安银行", 0, 300, 12.0});
  Advance(100);
  CTradeListCtrl& all = Panel().m_listAllWt;
  ASSERT_EQ(all.GetItemCount(), 2);
  Port().SetCurrentStock(kStock);
  Box(true);
  EXPECT_EQ(all.GetItemCount(), 1) << "refilled before the first tick";
  EXPECT_EQ(all.GetCellText(0, 0), "7001");
  Box(false);
  EXPECT_EQ(SysSettings.BRELAHQ, 0);
  EXPECT_EQ(all.GetItemCount(), 2);
  // The timer is gone: a later change is not followed.
  Port().SetCurrentStock(kStockSz);
  Advance(4100);
  const auto* link = reinterpret_cast<const host::LinkStockInfo*>(Panel().m_linkHq);
  EXPECT_STREQ(link->code, kStock) << "the last security seen is kept";
}

}  // namespace
}  // namespace vip_test
