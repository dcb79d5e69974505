// The warrant panel's settings reload (fee rate, part count, sizing), the
// quick-order offsets with their unit labels, and the once-a-day risk
// notice with its mark in the user profile.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "api/fyx_helper.h"
#include "core/risk_notice.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/host_xml_doc.h"
#include "platform/kernel/clock.h"
#include "platform/ui/keys.h"
#include "tessel/litexml/xmlprofile.h"
#include "tests/panels/warrant/panel_fixture.h"

namespace {

using qz_test::PanelFixture;

class Settings : public PanelFixture {
 protected:
  void Reload() { Panel().SendMessage(WM_SETTINGS_RELOAD, 0, 0); }

  void StoreFee(const char* text) {
    char buffer[100] = {};
    std::snprintf(buffer, sizeof buffer, "%s", text);
    ExchangeSysSetString(&Port(), FALSE, "fyx", "qzfee", (std::string("F") + kAccountId).c_str(), buffer,
                         sizeof buffer, "");
  }
  void ConfigureFee(const char* text) {
    std::snprintf(Account()->Config.FYXQZCSFL, sizeof Account()->Config.FYXQZCSFL, "%s", text);
  }

  // The centre of a control in the panel's client coordinates.
  CPoint CentreOf(UINT id) {
    RECT rc{};
    ::GetWindowRect(Item(id), &rc);
    POINT p{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ScreenToClient(PanelWnd(), &p);
    return CPoint(p.x, p.y);
  }

  std::vector<hostsim::SentRequest> Sent(WORD function) {
    auto all = Host().Requests().Sent();
    std::vector<hostsim::SentRequest> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [&](const hostsim::SentRequest& r) { return r.function == function; });
    return out;
  }
};

TEST_F(Settings, TheFeeRateIsTheStoredTextOrElseTheAccountsDefault) {
  struct Case {
    const char* stored;
    const char* configured;
    double rate;
  } cases[] = {
      {"3", "8", 0.0003}, {"", "8", 0.0008},  {"0", "8", 0.0008}, {"abc", "8", 0.0008},
      {"-5", "8", 0.0008}, {"1e999", "8", 0.0008}, {"", "", 0.0},   {"2.5", "", 0.00025},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " / " + c.configured);
    StoreFee(c.stored);
    ConfigureFee(c.configured);
    Panel().m_dFeeRate = -1.0;
    Reload();
    EXPECT_DOUBLE_EQ(Panel().m_dFeeRate, c.rate);
  }
}

TEST_F(Settings, ANewPartCountRestartsEveryCodesSellingInParts) {
  SysSettings.QZQCNUM = 4;
  SaveSysSettings(&Port(), SYSSET_FYX);
  CQzHQksDlg& p = Panel();
  p.m_nQzqcCount = 2;
  std::strcpy(p.m_szQzqcCode[0], kWarrant);
  std::strcpy(p.m_szQzqcCode[1], "580027");
  p.m_nQzqcLeft[0] = 1;
  p.m_nQzqcLeft[1] = 2;

  // The count the settings page was opened with: the entries stay, the
  // label shows a full round.
  p.m_nQzqcNumAtSettings = 4;
  Reload();
  EXPECT_EQ(p.m_nQzqcLeft[0], 1);
  EXPECT_EQ(p.m_nQzqcLeft[1], 2);
  EXPECT_EQ(Text(qz::kSellProgress), "4/4");

  p.m_nQzqcNumAtSettings = 3;
  Reload();
  EXPECT_EQ(p.m_nQzqcLeft[0], 4);
  EXPECT_EQ(p.m_nQzqcLeft[1], 4);
  EXPECT_EQ(Text(qz::kSellProgress), "4/4");
}

TEST_F(Settings, AChangedSizingEmptiesItsSidesQuantityAndPicksItsRadio) {
  SetText(qz::kBuyQty, "500");
  SetText(qz::kSellQty, "300");
  SysSettings.BUYVOLFLAG = 2;
  SaveSysSettings(&Port(), SYSSET_DORVACFG);
  Reload();
  EXPECT_EQ(Text(qz::kBuyQty), "");
  EXPECT_EQ(Text(qz::kSellQty), "300");
  EXPECT_EQ(Panel().m_nBuyMode, 1);
  EXPECT_EQ(::IsDlgButtonChecked(PanelWnd(), 1591), BST_CHECKED);

  // Unchanged sizing keeps the typed quantity; selling in parts picks the
  // third sell radio whatever the sell sizing.
  SetText(qz::kBuyQty, "700");
  SysSettings.USERQZQC = 1;
  SaveSysSettings(&Port(), SYSSET_FYX);
  Reload();
  EXPECT_EQ(Text(qz::kBuyQty), "700");
  EXPECT_EQ(Text(qz::kSellQty), "300");
  EXPECT_EQ(Panel().m_nSellMode, 2);
  EXPECT_EQ(::IsDlgButtonChecked(PanelWnd(), 1449), BST_CHECKED);
}

TEST_F(Settings, TheTickOffsetIsTheCodesLastDecimalAndThePercentAFraction) {
  struct Case {
    int decimals;
    const char* ticks;
    const char* pct;
    double amount;
    double ratio;
  } cases[] = {{3, "2", "0.1", 0.002, 0.001}, {2, "2", "0.1", 0.02, 0.001}, {3, "15", "2.25", 0.015, 0.0225}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decimals);
    Panel().m_nPriceDecimals = c.decimals;
    SetText(qz::kSellOffsetTicks, c.ticks);
    SetText(qz::kSellOffsetPct, c.pct);
    ClickItem(qz::kSellOffsetCheck);
    ASSERT_EQ(Panel().m_bSellOffset, 1);
    EXPECT_DOUBLE_EQ(Panel().m_dSellOffset, c.amount);
    EXPECT_DOUBLE_EQ(Panel().m_dSellOffsetPct, c.ratio);
    ClickItem(qz::kSellOffsetCheck);
    ASSERT_EQ(Panel().m_bSellOffset, 0);
  }
}

TEST_F(Settings, TheCheckBoxFixesTheOffsetAndLightsItsCaption) {
  struct Case {
    int type;
    UINT visible, hidden;
  } cases[] = {{0, qz::kBuyOffsetTicks, qz::kBuyOffsetPct}, {1, qz::kBuyOffsetPct, qz::kBuyOffsetTicks}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SysSettings.nsdtype = c.type;
    ClickItem(qz::kBuyOffsetCheck);  // on
    ASSERT_EQ(Panel().m_bBuyOffset, 1);
    EXPECT_TRUE(::IsWindowVisible(Item(c.visible)));
    EXPECT_FALSE(::IsWindowVisible(Item(c.hidden)));
    EXPECT_FALSE(::IsWindowEnabled(Item(c.visible)));
    EXPECT_FALSE(::IsWindowEnabled(Item(qz::kBuyOffsetUnit)));
    EXPECT_TRUE(::IsWindowEnabled(Item(qz::kBuyOffsetCaption)));

    ClickItem(qz::kBuyOffsetCheck);  // off
    ASSERT_EQ(Panel().m_bBuyOffset, 0);
    EXPECT_TRUE(::IsWindowEnabled(Item(c.visible)));
    EXPECT_TRUE(::IsWindowEnabled(Item(qz::kBuyOffsetUnit)));
    EXPECT_FALSE(::IsWindowEnabled(Item(qz::kBuyOffsetCaption)));
  }
}

TEST_F(Settings, AClickOnTheUnitSwitchesTheModeOnlyWhileTheOffsetIsOff) {
  Panel().m_nPriceDecimals = 3;
  SysSettings.nzptype = 0;
  Panel().OnSellOffset();
  ASSERT_EQ(Text(qz::kSellOffsetUnit), "厘");

  Panel().OnLButtonDown(0, CentreOf(qz::kSellOffsetUnit));
  EXPECT_EQ(SysSettings.nzptype, 1);
  EXPECT_EQ(Text(qz::kSellOffsetUnit), "%");
  EXPECT_TRUE(::IsWindowVisible(Item(qz::kSellOffsetPct)));
  EXPECT_FALSE(::IsWindowVisible(Item(qz::kSellOffsetTicks)));
  // Elsewhere, or on the other side's unit, the sell side stays.
  Panel().OnLButtonDown(0, CentreOf(qz::kSellOffsetCaption));
  EXPECT_EQ(SysSettings.nzptype, 1);

  ClickItem(qz::kSellOffsetCheck);  // on: the unit is fixed too
  Panel().OnLButtonDown(0, CentreOf(qz::kSellOffsetUnit));
  EXPECT_EQ(SysSettings.nzptype, 1);
  EXPECT_EQ(Text(qz::kSellOffsetUnit), "%");

  ClickItem(qz::kSellOffsetCheck);  // off again
  Panel().OnLButtonDown(0, CentreOf(qz::kSellOffsetUnit));
  EXPECT_EQ(SysSettings.nzptype, 0);
  EXPECT_EQ(Text(qz::kSellOffsetUnit), "厘");
  EXPECT_TRUE(::IsWindowVisible(Item(qz::kSellOffsetTicks)));
  EXPECT_FALSE(::IsWindowVisible(Item(qz::kSellOffsetPct)));

  // The mode goes into the settings when the panel closes.
  ClosePanel();
  SysSettings.nzptype = 1;
  LoadSysSettings(&Port(), SYSSET_FYX_OFFSETS);
  LoadSysSettings(&Port(), SYSSET_FYX);
  EXPECT_EQ(SysSettings.nzptype, 0);
}

TEST_F(Settings, ThePercentOffsetKeyBuysAtTheBidTimesOnePlusTheRatio) {
  {
    ScopedLock lock(*Account()->pFundsLock2);
    Account()->Zj2.available[0] = 100000;
    Account()->Zj2.balance[0] = 100000;
  }
  SysSettings.BUYVOLFLAG = 2;
  SysSettings.FIXBUYVOL = 1000;
  SysSettings.nsdtype = 1;
  SetText(qz::kBuyCode, kWarrant);
  SetText(qz::kBuyPrice, "1.100");
  Panel().m_nPriceDecimals = 3;
  Panel().m_strPriceFmt = "%.3f";
  SetText(qz::kBuyOffsetPct, "0.1");
  ClickItem(qz::kBuyOffsetCheck);
  ASSERT_EQ(Panel().m_bBuyOffset, 1);
  ::SetWindowText(Item(qz::kBid1Price), "1.000");
  ::SetFocus(Item(qz::kBuyPrice));
  fyx::ui::TypeText("=");
  auto orders = Sent(host::fn::kOrder);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].fields[host::field::kPrice].substr(0, 5), "1.001");
}

// ---- the risk notice ----

// The notice dialog the settings pages will hand in, as the user answers it.
struct FakeNotice {
  static inline int calls = 0;
  static inline std::string text;
  static inline CWnd* parent = nullptr;
  static inline INT_PTR answer = IDOK;
  static inline BOOL tick = TRUE;
  static inline void (*inside)() = nullptr;

  static INT_PTR Run(HostHelpers*, CWnd* owner, const std::string& shown, BOOL* noTipToday) {
    ++calls;
    text = shown;
    parent = owner;
    if (inside != nullptr) inside();
    *noTipToday = tick;
    return answer;
  }
  static void Reset() {
    calls = 0;
    text.clear();
    parent = nullptr;
    answer = IDOK;
    tick = TRUE;
    inside = nullptr;
  }
};

class RiskNotice : public Settings {
 protected:
  void SetUp() override {
    FakeNotice::Reset();
    previous_ = SetRiskNoticeDialog(&FakeNotice::Run);
    Settings::SetUp();
  }
  void TearDown() override {
    Settings::TearDown();
    SetRiskNoticeDialog(previous_);
    FakeNotice::Reset();
  }

  // The names of the user profile's sections below the root.
  std::vector<std::string> RootSections() {
    std::vector<std::string> names;
    IXMLProfile* profile = Port().GetUserProfile();
    XmlNode root = profile->GetFirstChild(nullptr);
    for (XmlNode c = profile->GetFirstChild(root); c != nullptr; c = profile->GetNextSibling(c))
      names.emplace_back(profile->GetNodeName(c));
    return names;
  }
  static std::string Today() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return RiskNoticeDay(now.wYear, now.wMonth, now.wDay);
  }
  BOOL Marked(const std::string& section) {
    CHostXmlDoc doc(Port().GetUserProfile());
    CXmlProfile px(&doc, TRUE);
    BOOL flag = FALSE;
    PX_Bool(px.GetRootSection().GetSection(section.c_str()), "NoTipFlag", &flag, FALSE);
    return flag;
  }

  RiskNoticeDialogFn previous_ = nullptr;
};

TEST_F(RiskNotice, ConfirmedNotAgainTodayItStaysAwayUntilTheNextDay) {
  const std::string text = "权证即将到期，请注意风险";
  const auto before = RootSections();
  Panel().ShowRiskNotice(kWarrant, text.c_str());
  ASSERT_EQ(FakeNotice::calls, 1);
  EXPECT_EQ(FakeNotice::text, text);
  EXPECT_EQ(FakeNotice::parent, &Panel());
  EXPECT_EQ(Panel().m_bRiskNoticeOpen, 0);
  const std::string section = RiskNoticeSectionName("u10001", Today(), kWarrant, text);
  EXPECT_TRUE(Marked(section));
  EXPECT_EQ(RootSections().size(), before.size() + 1);

  Panel().ShowRiskNotice(kWarrant, text.c_str());
  EXPECT_EQ(FakeNotice::calls, 1);
  // Another notice, or the same for another security, has its own mark.
  Panel().ShowRiskNotice(kWarrant, "另一条提示");
  EXPECT_EQ(FakeNotice::calls, 2);
  Panel().ShowRiskNotice("580027", text.c_str());
  EXPECT_EQ(FakeNotice::calls, 3);

  fyx::JumpClock(24LL * 3600 * 1000);
  Panel().ShowRiskNotice(kWarrant, text.c_str());
  EXPECT_EQ(FakeNotice::calls, 4);
}

TEST_F(RiskNotice, CancelOrNoTickStoresNothing) {
  struct Case {
    INT_PTR answer;
    BOOL tick;
  } cases[] = {{IDCANCEL, TRUE}, {IDOK, FALSE}, {IDCANCEL, FALSE}};
  const auto before = RootSections();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer * 10 + c.tick);
    FakeNotice::answer = c.answer;
    FakeNotice::tick = c.tick;
    const int calls = FakeNotice::calls;
    Panel().ShowRiskNotice(kWarrant, "风险提示");
    Panel().ShowRiskNotice(kWarrant, "风险提示");
    EXPECT_EQ(FakeNotice::calls, calls + 2);
  }
  EXPECT_EQ(RootSections(), before);
}

TEST_F(RiskNotice, NothingIsShownWithoutATextOrADialog) {
  Panel().ShowRiskNotice(kWarrant, "");
  Panel().ShowRiskNotice(kWarrant, nullptr);
  EXPECT_EQ(FakeNotice::calls, 0);

  SetRiskNoticeDialog(nullptr);
  const auto before = RootSections();
  Panel().ShowRiskNotice(kWarrant, "风险提示");
  EXPECT_EQ(Panel().m_bRiskNoticeOpen, 0);
  EXPECT_EQ(RootSections(), before);
  // Once a dialog is there, the notice shows.
  SetRiskNoticeDialog(&FakeNotice::Run);
  Panel().ShowRiskNotice(kWarrant, "风险提示");
  EXPECT_EQ(FakeNotice::calls, 1);
}

CQzHQksDlg* g_panelForInside = nullptr;

TEST_F(RiskNotice, ASecondNoticeWhileOneIsOpenIsDroppedAndTheFocusComesBack) {
  g_panelForInside = &Panel();
  FakeNotice::tick = FALSE;
  FakeNotice::inside = [] {
    g_panelForInside->ShowRiskNotice("580027", "另一条提示");
    ::SetFocus(::GetDlgItem(g_panelForInside->m_hWnd, static_cast<int>(qz::kSellCode)));
  };
  ::SetFocus(Item(qz::kBuyQty));
  Panel().ShowRiskNotice(kWarrant, "风险提示");
  EXPECT_EQ(FakeNotice::calls, 1);
  EXPECT_EQ(FakeNotice::text, "风险提示");
  EXPECT_EQ(::GetFocus(), Item(qz::kBuyQty));
  EXPECT_EQ(Panel().m_bRiskNoticeOpen, 0);
  g_panelForInside = nullptr;
}

TEST_F(RiskNotice, ANoticeTextCannotReachAnythingElseInTheProfile) {
  // The section the code hot keys keep, with a value the text names.
  HotKeyTable = {};
  HotKeyTable.bUse[0] = TRUE;
  std::strcpy(HotKeyTable.szCode[0], kWarrant);
  ExchangeFyxCodeSet(&Port(), FALSE);
  const auto before = RootSections();

  const char* hostile[] = {"FYXCODESET", "/FYXCODESET", "../ROOT/FYXCODESET", "a b<c>\"d\"&e", "x/y/z"};
  for (const char* text : hostile) {
    SCOPED_TRACE(text);
    const int calls = FakeNotice::calls;
    Panel().ShowRiskNotice(kWarrant, text);
    EXPECT_EQ(FakeNotice::calls, calls + 1);
    EXPECT_TRUE(Marked(RiskNoticeSectionName("u10001", Today(), kWarrant, text)));
    Panel().ShowRiskNotice(kWarrant, text);
    EXPECT_EQ(FakeNotice::calls, calls + 1) << "the mark was stored where it is read";
  }
  auto after = RootSections();
  EXPECT_EQ(after.size(), before.size() + std::size(hostile));
  for (const std::string& name : before) EXPECT_NE(std::find(after.begin(), after.end(), name), after.end());

  HotKeyTable = {};
  ExchangeFyxCodeSet(&Port(), TRUE);
  EXPECT_EQ(HotKeyTable.bUse[0], TRUE);
  EXPECT_STREQ(HotKeyTable.szCode[0], kWarrant);
  HotKeyTable = {};
}

}  // namespace
