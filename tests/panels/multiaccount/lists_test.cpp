// The lists and tabs (columns by host function, the tab strip and its
// helpers, a tab change), the funds line of the group and the settings
// reload's fee rate.
#include <cstdio>
#include <string>
#include <utility>

#include "api/fyx_helper.h"
#include "hostsim/helper_base.h"
#include "platform/controls/commctrl.h"
#include "platform/text/format.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace {

using vip_test::VipFixture;

// Checks each list's column count and its first and last headings through one table, then the
// closed amount column and the funds line at row 0.
TEST_F(VipFixture, ListsGetTheColumnsOfTheirHostFunction) {
  struct Case {
    // A pointer to member, resolved against Panel() inside the loop, so the table itself needs no
    // panel object.
    CTradeListCtrl CVipHQksDlg::*list;
    int columns;
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      {&CVipHQksDlg::m_listCancel, 8, "委托时间", "证券代码"},
      {&CVipHQksDlg::m_listZhGf, 13, "证券名称", "主帐户"},
      {&CVipHQksDlg::m_listAllWt, 11, "委托编号", "撤单量"},
      {&CVipHQksDlg::m_listZhZj, 7, "资金帐号", "总资产"},
      {&CVipHQksDlg::m_listMmtj, 9, "股票", "代码"},
  };
  for (const Case& c : cases) {
    CTradeListCtrl& list = Panel().*c.list;
    SCOPED_TRACE(list.GetTitle());
    // Stops here on a mismatch, because the last heading is fetched by index from this count: 8
    // columns means index 7.
    ASSERT_EQ(list.GetColumnCount(), c.columns);
    char text[64] = {};
    LVCOLUMN col{};
    col.mask = LVCF_TEXT;
    // The control copies the heading into this buffer, and both queries reuse it, so the first
    // text must be checked before the second is fetched.
    col.pszText = text;
    col.cchTextMax = sizeof text;
    list.SendMessage(LVM_GETCOLUMN, 0, reinterpret_cast<LPARAM>(&col));
    EXPECT_STREQ(text, c.first);
    list.SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(c.columns - 1), reinterpret_cast<LPARAM>(&col));
    EXPECT_STREQ(text, c.last);
  }
  // The fill summary's amount column is there, closed (only the list's own
  // margin) unless bcjje is set.
  EXPECT_LT(Panel().m_listCjhz.SendMessage(LVM_GETCOLUMNWIDTH, 4, 0),
            Panel().m_listCjhz.SendMessage(LVM_GETCOLUMNWIDTH, 3, 0));
  // Row 0 of the holdings summary is the funds line.
  EXPECT_GE(Panel().m_listZhGf.GetItemCount(), 1);
}

TEST_F(VipFixture, TheTabsShowTheirListsAndARepeatChangesNothing) {
  EXPECT_EQ(Panel().m_tabList.GetItemCount(), 5) << "no history or ETF helper";
  EXPECT_EQ(Panel().m_nCurTab, 1);
  EXPECT_TRUE(Panel().m_listCancel.IsWindowVisible());
  EXPECT_FALSE(Panel().m_listAllWt.IsWindowVisible());
  // Setting the selection from code sends no change notification, so ShowListTab has to be called
  // for the panel to follow the strip.
  Panel().m_tabList.SetCurSel(0);
  Panel().ShowListTab();
  EXPECT_EQ(Panel().m_nCurTab, 0);
  EXPECT_TRUE(Panel().m_listAllWt.IsWindowVisible());
  EXPECT_FALSE(Panel().m_listCancel.IsWindowVisible());
  EXPECT_TRUE(::IsWindowVisible(Item(vip::kFilterAllCdCheck))) << "its check goes with tab 0";
  Panel().m_tabList.SetCurSel(2);
  Panel().ShowListTab();
  EXPECT_TRUE(::IsWindowVisible(Item(vip::kMergeHistoryCheck)));
  EXPECT_FALSE(::IsWindowVisible(Item(vip::kFilterAllCdCheck)));
}

// Adds no behaviour of its own; the tests need only its presence under a registered name.
struct PlainHelper final : hostsim::SimHelperBase<> {};

class Helpers : public VipFixture {
 protected:
  // Set in the constructor, ahead of SetUp, so that a test can register its helpers before the
  // panel opens.
  Helpers() { openAtSetUp_ = false; }
  // The port is given their addresses, so they are members and last through TearDown, not locals
  // of the test body.
  PlainHelper history_, etf_;
};

TEST_F(Helpers, TheHistoryAndEtfTabsComeWithTheirHelpers) {
  Port().RegisterHelper("KrETFHelper", &etf_);
  OpenPanel();
  EXPECT_EQ(Panel().m_tabList.GetItemCount(), 6);
  EXPECT_EQ(Panel().m_nEtfTab, 5) << "without the history tab the ETF tab is the sixth";
  // The second helper is registered while the panel is closed, and the reopened panel must show
  // both. With five fixed tabs, the ETF tab alone takes index 5; with the history tab at 5 it
  // moves to 6.
  ClosePanel();
  Port().RegisterHelper("KrViplcHelper", &history_);
  OpenPanel();
  EXPECT_EQ(Panel().m_tabList.GetItemCount(), 7);
  EXPECT_EQ(Panel().m_nHistoryTab, 5);
  EXPECT_EQ(Panel().m_nEtfTab, 6);
}

TEST_F(VipFixture, TheFundsLineSumsTheGroupAndIsWrittenOnlyWhenItChanges) {
  Advance(500);
  const std::string line = Panel().m_listZhGf.GetCellText(0, 0);
  ASSERT_NE(line.find("余额:"), std::string::npos) << line;
  EXPECT_NE(line.find("可用:"), std::string::npos);
  EXPECT_EQ(line, Panel().m_strFundsLine);
  double available = 0;
  for (ClientInfo* rec : {First(), Second()}) {
    // Each account's lock is held only while its own figure is read. The expected sum comes from
    // the records, so the test does not depend on the simulated amounts.
    ScopedLock lock(*rec->pFundsLock1);
    available += rec->Zj1.available[0];
  }
  EXPECT_NE(line.find(Format("可用:%.2f", available)), std::string::npos) << line;
  // The same figures on the next tick write nothing.
  Panel().m_listZhGf.SetCellText(0, 0, "marker");
  Advance(300);
  EXPECT_EQ(Panel().m_listZhGf.GetCellText(0, 0), "marker");
}

TEST_F(VipFixture, TheSettingsReloadTakesTheAccountsFeeRate) {
  struct Case {
    const char* stored;
    double rate;
  };
  // The stored figure is divided by 10000: "2.5" gives 0.00025. Both an empty string and "0" fall
  // back to 0.0008.
  const Case cases[] = {{"2.5", 0.00025}, {"", 0.0008}, {"0", 0.0008}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    char text[100] = {};
    std::snprintf(text, sizeof text, "%s", c.stored);
    // The setting is kept per account under "F" plus the account id, so the key must name the
    // account that is current at the reload.
    ExchangeSysSetString(&Port(), FALSE, "fyx", "vipfee", ("F" + First()->szAccountId).c_str(), text, sizeof text,
                         "");
    // Sent, not posted, so the new rate can be read on the next line.
    Panel().SendMessage(WM_SETTINGS_RELOAD, 0, 0);
    EXPECT_NEAR(Panel().m_dFeeRate, c.rate, 1e-12);
  }
}

TEST_F(VipFixture, AnotherCurrentAccountBringsItsOwnFeeRate) {
  // The second account's "10" becomes 0.001, far enough from the first one's 0.00025 to tell whose
  // rate is in use.
  for (auto [rec, stored] : {std::pair{First(), "2.5"}, std::pair{Second(), "10"}}) {
    char text[100] = {};
    std::snprintf(text, sizeof text, "%s", stored);
    ExchangeSysSetString(&Port(), FALSE, "fyx", "vipfee", ("F" + rec->szAccountId).c_str(), text, sizeof text, "");
  }
  Panel().SendMessage(WM_SETTINGS_RELOAD, 0, 0);
  ASSERT_NEAR(Panel().m_dFeeRate, 0.00025, 1e-12);
  harness_->SetActive(client2_);
  Advance(500);
  {
    // Confirms that the switch has reached the registry before the rate is judged. No second
    // reload is sent, so the change of account alone must bring the rate.
    ScopedLock lock(AccountRegistryLock);
    ASSERT_EQ(g_pCurClient, Second());
  }
  EXPECT_NEAR(Panel().m_dFeeRate, 0.001, 1e-12) << "the next maximum buyable takes the new account's rate";
}

// The funds line over the group: each account's figures as its funds parse
// left them, the second account standing in for one that is skipped or
// adds nothing.
class FundsLine : public VipFixture {
 protected:
  // Filled by position in the cases, so the order of the members matters. Values left off are
  // zero, and {} stands for an account with no figures at all.
  struct Figures {
    double b = 0, k = 0, t = 0, t2 = 0, y = 0, m = 0;
    int fromHost = 0;
  };
  static void Put(ClientInfo* rec, const Figures& f) {
    ScopedLock lock(*rec->pFundsLock1);
    // The whole summary is replaced, so nothing from an earlier case survives; only index 0 is
    // then filled.
    rec->Zj1 = ZjSummary{};
    rec->Zj1.balance[0] = f.b;
    rec->Zj1.available[0] = f.k;
    rec->Zj1.stated310[0] = f.t;
    rec->Zj1.total[0] = f.t2;
    rec->Zj1.holdings204[0] = f.y;
    rec->Zj1.value205[0] = f.m;
    rec->GTZZC = f.fromHost;
  }
};

TEST_F(FundsLine, SumsTheAccountsByTheirTotalsAndSkipsHalfReadOnes) {
  // The assets figure 1200.00 agrees with the computed total 900 plus the market value 300, while
  // with host totals the stated 1000 stands alone. In the two left-out cases the second account
  // has a balance of 5000, so counting it by mistake would show 6000.00.
  struct Case {
    const char* what;
    int bfdyk;
    Figures first, second;
    const char* line;
  } cases[] = {
      {"the worked example, the other account empty", 1, {1000, 800, 1000, 900, 50, 200}, {},
       "余额:1000.00 可用:800.00 盈亏:150.00 市值:300.00 资产:1200.00"},
      {"no computed total while the host states one: left out", 1, {1000, 800, 1000, 900, 50, 200},
       {5000, 5000, 5000, 0, 0, 0}, "余额:1000.00 可用:800.00 盈亏:150.00 市值:300.00 资产:1200.00"},
      {"host totals as they are, none stated: left out", 1, {1000, 800, 1000, 900, 50, 200},
       {5000, 5000, 0, 5000, 0, 0, 1}, "余额:1000.00 可用:800.00 盈亏:150.00 市值:300.00 资产:1200.00"},
      {"host totals as they are: no market value added", 1, {1000, 800, 1000, 900, 50, 200, 1}, {},
       "余额:1000.00 可用:800.00 盈亏:150.00 市值:300.00 资产:1000.00"},
      {"without bfdyk the holdings summary's profit", 0, {1000, 800, 1000, 900, 50, 200}, {},
       "余额:1000.00 可用:800.00 盈亏:-7.50 市值:300.00 资产:1200.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // The settings lock is released at the end of this block, before UpdateFundsLine runs.
      ScopedLock lock(SysSettingsLock);
      SysSettings.bfdyk = c.bfdyk;
    }
    Put(First(), c.first);
    Put(Second(), c.second);
    // The market value comes from the panel's holdings summary, not from the accounts. The profit
    // of -7.5 appears only in the case with bfdyk at 0.
    Panel().m_dZhGfValue = 300;
    Panel().m_dZhGfProfit = -7.5;
    // Several cases expect the same text, so a line left over from the case before would pass
    // unnoticed. Clearing it forces a fresh write.
    Panel().m_strFundsLine.clear();
    Panel().UpdateFundsLine();
    EXPECT_EQ(Panel().m_strFundsLine, c.line);
    EXPECT_EQ(Panel().m_listZhGf.GetCellText(0, 0), c.line);
  }
}

}  // namespace

namespace {

using vip_test::VipFixture;

TEST_F(VipFixture, TheBookVolumesAreColouredBySideAndTheBusyStateMarksItsLists) {
  // Labels 10 to 14 are the sell volumes and 15 to 19 the buy volumes. Colours are in
  // blue-green-red order, so 0x008000 is green and 0x0000FF is red.
  for (int i = 10; i < 15; ++i)
    EXPECT_EQ(side_->FindControl(Item(vip::kBookLabels[i]))->TextColor(), 0x008000u) << "sell volume " << i;
  for (int i = 15; i < 20; ++i)
    EXPECT_EQ(side_->FindControl(Item(vip::kBookLabels[i]))->TextColor(), 0x0000FFu) << "buy volume " << i;
  // The argument reads as "ready": FALSE marks the lists as not ready and TRUE releases them.
  Panel().SetBusyState(FALSE);
  EXPECT_FALSE(Panel().m_listCancel.IsReady());
  EXPECT_FALSE(Panel().m_listZhGf.IsReady());
  EXPECT_TRUE(Panel().m_listAllWt.IsReady()) << "the all-orders list is not one of the eight";
  Panel().SetBusyState(TRUE);
  EXPECT_TRUE(Panel().m_listCancel.IsReady());
}

}  // namespace
