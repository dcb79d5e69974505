// The accounts list: one row per account holding the security, the largest
// first, each with its own position difference; the selection survives a
// refill, follows the host's active account, and names the sell's account.
#include <string>

#include <gtest/gtest.h>

#include "panels/multiaccount/vip_panel.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace vip_test {
namespace {

// Gives the two accounts 1000 and 2000 of one security and starts a test only when both holdings
// have arrived.
class AccountsList : public VipFixture {
 protected:
  void SetUp() override {
    VipFixture::SetUp();
    Host().Broker().SetHolding("20001", kStock, 1000, 9.0);
    Host().Broker().SetHolding("20002", kStock, 2000, 9.0);
    // Holdings come in as time advances, so this polls at most 100 times and stops early once both
    // are there.
    for (int i = 0; i < 100 && !(Holds(First()) && Holds(Second())); ++i) Advance(200);
    ASSERT_TRUE(Holds(First()) && Holds(Second()));
  }
  // The lookup runs under the account's pGfLock; a missing entry, a null one or a quantity of zero
  // all count as not held.
  static bool Holds(ClientInfo* rec) {
    ScopedLock lock(*rec->pGfLock);
    auto it = rec->GfIndex.find(kStock);
    return it != rec->GfIndex.end() && it->second && it->second->kmsl > 0;
  }
  int Market() {
    ScopedLock lock(*First()->pGfLock);
    return First()->GfIndex.at(kStock)->setcode;
  }
  CTradeListCtrl& List() { return Panel().m_listZh; }
};

TEST_F(AccountsList, OneRowPerHoldingAccountLargestFirstAndTheSelectionStays) {
  Panel().m_bSkipZhReselect = 0;
  Panel().FillZhList(Market(), kStock);
  ASSERT_EQ(List().GetItemCount(), 2);
  EXPECT_EQ(List().GetCellText(0, 2), "2000") << "sorted by quantity, largest first";
  EXPECT_EQ(List().GetCellText(1, 3), "1000");
  EXPECT_EQ(List().GetCellText(0, 12), kStock);
  EXPECT_EQ(List().GetRowPclientinfo(0), Second());
  EXPECT_EQ(List().GetFirstSelectedRow(), 0);

  // Index -1 addresses every row, and state 0 under the selected mask clears them, so row 1 is the
  // only selection going into the refill.
  List().SetItemState(-1, 0, LVIS_SELECTED);
  List().SelectRow(1);
  Panel().FillZhList(Market(), kStock);
  ASSERT_EQ(List().GetItemCount(), 2) << "rows updated in place";
  EXPECT_EQ(List().GetRowPclientinfo(List().GetFirstSelectedRow()), First()) << "the same row stays selected";

  // The sell takes the particulars of the selected row.
  Panel().m_strSellCode = kStock;
  GddmRow row{};
  std::string seat, funds;
  long long sellable = 0;
  ASSERT_TRUE(Panel().PickZhForOrder(First(), kStock, &row, &seat, &funds, &sellable));
  EXPECT_EQ(sellable, 1000);

  Panel().FillZhList(Market(), kStockSz);
  EXPECT_EQ(List().GetItemCount(), 0) << "no account holds it";
}

// A fill changes the holdings: the list shown in the lower pane follows
// the holdings summary's rebuild, so a later sell sees what is left.
TEST_F(AccountsList, TheShownListIsRefilledWhenTheHoldingsAreRebuilt) {
  Panel().m_nLowerPane = 1;
  Panel().m_bSkipZhReselect = 0;
  Panel().FillZhList(Market(), kStock);
  ASSERT_EQ(List().GetCellText(0, 3), "2000");
  Host().Broker().SetHolding("20002", kStock, 1000, 9.0);  // 1000 sold
  Second()->bRefreshData = 1;
  Second()->bRefreshFunds = 1;
  g_bFundsWake = 1;
  g_bFillsWake = 1;
  Advance(15000);
  {
    // The lock ends with this block, before the panel is called.
    ScopedLock lock(*Second()->pGfLock);
    ASSERT_EQ(Second()->GfIndex.at(kStock)->kmsl, 1000) << "the workers read the new holding";
  }
  Panel().OnListRefreshRun(0, MAKELPARAM(0, 1));
  // Both accounts now hold 1000, so quantity no longer tells the rows apart; the row is found by
  // its account. The text stays empty, and the check fails, if that row is gone.
  std::string sellable;
  for (int r = 0; r < List().GetItemCount(); ++r)
    if (List().GetRowPclientinfo(r) == Second()) sellable = List().GetCellText(r, 3);
  EXPECT_EQ(sellable, "1000");
}

TEST_F(AccountsList, TheListFollowsTheHostsActiveAccount) {
  Panel().FillZhList(Market(), kStock);
  harness_->SetActive(client2_);
  ::SendMessage(PanelWnd(), WM_USER + 21028, 0, 0);
  // No selection would give a negative row, which must not reach the next call.
  ASSERT_GE(List().GetFirstSelectedRow(), 0);
  EXPECT_EQ(List().GetRowPclientinfo(List().GetFirstSelectedRow()), Second());
  EXPECT_EQ(Panel().m_bSkipZhReselect, 0);
}

TEST_F(AccountsList, ThePositionDifferenceIsInWholeLotsTowardTheStrategysTarget) {
  CwclInfo ratio{};
  ratio.cwtype = 1;
  ratio.maxjg = 50;
  ratio.minjg = 5;
  ratio.maxvol = 10000;
  ratio.minvol = 100;
  // With -1 differences are cut to lots of 100, with 0 to lots of 10: against a target of 0,
  // holding 15 gives 卖10 and holding 9 gives no text.
  ratio.ngzbs = -1;
  CwclInfo tens = ratio;
  tens.ngzbs = 0;
  tens.maxvol = tens.minvol = 0;  // target 0: the difference is the holding
  CwclInfo value{};
  // Here the bounds are on value, not quantity: at price 4, below sz_minjg, the target is maxsz,
  // and 1000000 / 4 = 250000 to buy.
  value.cwtype = 2;
  value.sz_maxjg = 50;
  value.sz_minjg = 5;
  value.maxsz = 1000000;
  value.minsz = 10000;
  struct Case {
    const CwclInfo* s;
    long long q;
    double p;
    const char* want;
  };
  // The ratio target falls linearly from maxvol at minjg to minvol at maxjg. At 27.5, halfway, it
  // is 100 + 0.5 * 9900 = 5050: 3000 is short by 2050, cut to 2000, and 8000 is over by 2950, cut
  // to 2900. At 4 it stays at 10000, so 10100 sells 100; at 60 the holding already equals minvol.
  // A price of 0.0005 gives no text at all.
  const Case cases[] = {
      {&ratio, 3000, 27.5, "买2000"}, {&ratio, 8000, 27.5, "卖2900"}, {&ratio, 100, 60, ""},
      {&ratio, 10100, 4, "卖100"},    {&tens, 15, 27.5, "卖10"},      {&tens, 9, 27.5, ""},
      {&value, 0, 4, "买250000"},     {&ratio, 3000, 0.0005, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.q);
    EXPECT_EQ(CVipHQksDlg::PositionDifferenceText(*c.s, c.q, c.p), c.want);
  }
}

}  // namespace
}  // namespace vip_test
