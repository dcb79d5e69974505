// The panel's shell: opening on the current account, its caption, the
// host controls in place of their placeholders, closing once with what it
// keeps, the account-state close, the window position and price colours.
#include <cstring>
#include <string>

#include "hostsim/controls.h"
#include "platform/files/profile.h"
#include "platform/gdi/metrics.h"
#include "services/panel_windows.h"
#include "tests/panels/warrant/panel_fixture.h"

namespace {

using qz_test::PanelFixture;

bool Registered(HWND h) {
  ScopedLock lock(PanelWindowLock);
  for (int i = 0; i < PanelWindowTable.nCount; ++i)
    if (PanelWindowTable.slots[i].hWnd == h) return PanelWindowTable.slots[i].nActive == 1;
  return false;
}

bool Visible(HWND h) { return (::GetWindowLong(h, GWL_STYLE) & WS_VISIBLE) != 0; }

TEST_F(PanelFixture, OpensOnTheCurrentAccountAndRegisters) {
  EXPECT_EQ(Panel().m_pClientInfo, Account());
  EXPECT_EQ(Panel().m_nAccountKind, Account()->nKind);
  EXPECT_EQ(g_hQzPanel.load(), PanelWnd());
  EXPECT_TRUE(Registered(PanelWnd()));
  EXPECT_FALSE(Visible(Item(qz::kCover)));
  EXPECT_FALSE(Visible(Item(qz::kLockPassword)));
  EXPECT_EQ(Text(qz::kBuyLockButton), "未锁");
}

TEST_F(PanelFixture, HostControlsReplaceTheirPlaceholders) {
  struct Case {
    UINT id;
    const char* cls;
  };
  const Case cases[] = {
      {qz::kBuyLockButton, host::kClassButtonEx},     {qz::kSellAllButton, host::kClassButtonEx},
      {qz::kSettingsButton, host::kClassButtonEx},    {qz::kUnlockExitButton, host::kClassButtonEx},
      {qz::kSoftKeyboard, host::kClassSoftkeyBtEx},   {qz::kLockPassword, host::kClassSafeEdit},
      {qz::kBuyAllIn, host::kClassRadioButton},       {qz::kSellInParts, host::kClassRadioButton},
      {qz::kBuyOffsetCheck, host::kClassCheckBoxEx},  {qz::kSellOffsetCheck, host::kClassCheckBoxEx},
      {qz::kStatus, host::kClassLabel},               {qz::kBuyOffsetUnit, host::kClassLabel},
      {qz::kLinkLabel, host::kClassLabel},            {qz::kAsk1Price, host::kClassLabel},
      {qz::kBidVolume[4], host::kClassLabel},
  };
  for (const Case& c : cases) {
    hostsim::SimControl* ctrl = HostControl(c.id);
    ASSERT_NE(ctrl, nullptr) << c.id;
    EXPECT_EQ(ctrl->ClassName(), c.cls) << c.id;
  }
  // Plain controls stay the dialog's own.
  EXPECT_EQ(HostControl(qz::kBuyCode), nullptr);
  EXPECT_EQ(HostControl(qz::kWtList), nullptr);
  // A second exchange makes nothing twice.
  const int live = side_->LiveControls();
  Panel().UpdateData(FALSE);
  EXPECT_EQ(side_->LiveControls(), live);
  // Label colours of the entry captions and the status lines.
  EXPECT_EQ(HostControl(qz::kBuyPriceCaption)->TextColor(), 0x0000FFu);
  EXPECT_EQ(HostControl(qz::kSellQtyCaption)->TextColor(), 0x008000u);
  EXPECT_EQ(HostControl(qz::kStatus)->TextColor(), 0xFF0000u);
}

TEST_F(PanelFixture, BookPriceLabelsReportTheirLevels) {
  const UINT ask[5] = {qz::kAskPrice[4], qz::kAskPrice[3], qz::kAskPrice[2], qz::kAskPrice[1], qz::kAskPrice[0]};
  for (int i = 0; i < 5; ++i) {
    auto* bid = static_cast<hostsim::SimLabelControl*>(HostControl(qz::kBidPrice[i]));
    auto* sell = static_cast<hostsim::SimLabelControl*>(HostControl(ask[i]));
    ASSERT_NE(bid, nullptr);
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(bid->Level(), 10 - i) << "bid " << i + 1;
    EXPECT_EQ(sell->Level(), 11 + i) << "ask " << i + 1;
    EXPECT_EQ(bid->ClickMessage(), WM_HQ_PRICE_CLICK);
    EXPECT_EQ(sell->DblClickMessage(), WM_HQ_PRICE_DBLCLK);
  }
  // Volumes: bids red, asks green; they are not clickable.
  EXPECT_EQ(HostControl(qz::kBidVolume[0])->TextColor(), 0x0000FFu);
  EXPECT_EQ(HostControl(qz::kAskVolume[0])->TextColor(), 0x008000u);
  EXPECT_EQ(static_cast<hostsim::SimLabelControl*>(HostControl(qz::kBidVolume[0]))->ClickMessage(), 0u);
}

TEST_F(PanelFixture, ClosesOnceAndKeepsOffsetsAndLastCode) {
  Panel().m_bBuyOffset = 1;
  Panel().m_strBuyOffset = "7";
  Panel().m_strSellOffset = "12";
  Panel().m_strBuyOffsetPct = "1.25";
  Panel().m_strSellOffsetPct = "0.5";
  Panel().m_strLastCode = kWarrant;

  Panel().SendMessage(WM_CLOSE);
  EXPECT_EQ(g_hQzPanel.load(), nullptr);
  EXPECT_FALSE(Registered(PanelWnd()));
  EXPECT_EQ(Panel().m_bClosing, 1);
  EXPECT_EQ(SysSettings.nsdli, 7);
  EXPECT_EQ(SysSettings.nzpli, 12);
  EXPECT_DOUBLE_EQ(SysSettings.dsdbi, 1.25);

  // The offsets reached the profile, not only the block.
  SysSettings.bsd = 0;
  SysSettings.nsdli = 0;
  SysSettings.dzpbi = 0;
  LoadSysSettings(&Port(), SYSSET_FYX_OFFSETS);
  EXPECT_EQ(SysSettings.bsd, 1);
  EXPECT_EQ(SysSettings.nsdli, 7);
  EXPECT_DOUBLE_EQ(SysSettings.dzpbi, 0.5);

  const std::string ini = CQzHQksDlg::UserIniPath(Port().GetUserPath());
  std::string code;
  GetPrivateProfileString("fyx", "lastzqdm", "", code, 32, ini);
  EXPECT_EQ(code, kWarrant);

  // A second close (Esc, the lock screen's exit, an account notice) does
  // nothing: the code written stays although the member changed.
  Panel().m_strLastCode = "000000";
  Panel().SendMessage(WM_CLOSE);
  GetPrivateProfileString("fyx", "lastzqdm", "", code, 32, ini);
  EXPECT_EQ(code, kWarrant);
}

TEST_F(PanelFixture, ClosesWhenItsAccountLogsOut) {
  // A notice while the account is still logged in leaves the panel open.
  Panel().SendMessage(WM_ACCOUNT_STATE, reinterpret_cast<WPARAM>(Account()), 0);
  EXPECT_EQ(Panel().m_bClosing, 0);
  EXPECT_EQ(g_hQzPanel.load(), PanelWnd());

  harness_->Logout(Client());
  Advance(100);
  EXPECT_EQ(Panel().m_bClosing, 1);
  EXPECT_EQ(g_hQzPanel.load(), nullptr);
  EXPECT_FALSE(Registered(PanelWnd()));
}

TEST_F(PanelFixture, WindowPositionSurvivesAReopen) {
  RECT rc{};
  ::GetWindowRect(PanelWnd(), &rc);
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  ::MoveWindow(PanelWnd(), 130, 70, w, h, TRUE);
  ClosePanel();
  int saved = 0, top = 0, left = 0;
  ExchangeSysSetLong(&Port(), TRUE, "fyx", "fyx", "BSAVE", &saved, 0);
  ExchangeSysSetLong(&Port(), TRUE, "fyx", "fyx", "WTTOP", &top, 0);
  ExchangeSysSetLong(&Port(), TRUE, "fyx", "fyx", "WTLEFT", &left, 0);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(top, 70);
  EXPECT_EQ(left, 130);

  OpenPanel();
  ::GetWindowRect(PanelWnd(), &rc);
  EXPECT_EQ(rc.left, 130);
  EXPECT_EQ(rc.top, 70);
  EXPECT_EQ(rc.right - rc.left, w) << "the size stays the template's";

  // Off the screen nothing is stored: the old place stays.
  ::MoveWindow(PanelWnd(), -50, 70, w, h, TRUE);
  ClosePanel();
  ExchangeSysSetLong(&Port(), TRUE, "fyx", "fyx", "WTLEFT", &left, 0);
  EXPECT_EQ(left, 130);
}

TEST(QzPanelIniPath, CutsTheFolderAndAddsOneSeparator) {
  const std::string longFolder(300, 'a');
  struct Case {
    std::string folder;
    std::string path;
  };
  const Case cases[] = {
      {"C:\\host\\user\\", "C:\\host\\user\\usercomm.ini"},
      {"/sim/user/", "/sim/user/usercomm.ini"},
      {"/sim/user", "/sim/user\\usercomm.ini"},
      {"", "\\usercomm.ini"},
      {longFolder, std::string(259, 'a') + "\\usercomm.ini"},
      // Cut to 259 first: the separator at 260 goes, one comes back.
      {std::string(259, 'a') + "\\", std::string(259, 'a') + "\\usercomm.ini"},
      {std::string(258, 'a') + "/", std::string(258, 'a') + "/usercomm.ini"},
  };
  for (const Case& c : cases) EXPECT_EQ(CQzHQksDlg::UserIniPath(c.folder.c_str()), c.path) << c.folder.size();
}

TEST_F(PanelFixture, PricesAreColouredAgainstTheReference) {
  // Before the first quote the reference is -1: every price is above it.
  EXPECT_EQ(Panel().GetPriceColor("0"), 0x0000FFu);
  EXPECT_EQ(Panel().GetPriceColor(""), 0x0000FFu);
  Panel().m_fRefPrice = 1.5f;
  struct Case {
    const char* text;
    COLORREF colour;
  };
  const Case cases[] = {{nullptr, 0},        {"1.5", 0},           {"1.501", 0x0000FF}, {"1.499", 0x008000},
                        {"", 0x008000},      {"abc", 0x008000},    {"2", 0x0000FF}};
  for (const Case& c : cases) EXPECT_EQ(Panel().GetPriceColor(c.text), c.colour) << (c.text ? c.text : "null");
  // A reference that a float cannot hold exactly still equals its text.
  Panel().m_fRefPrice = 1.1f;
  EXPECT_EQ(Panel().GetPriceColor("1.1"), 0u);
  EXPECT_EQ(Panel().GetPriceColor("1.101"), 0x0000FFu);
}

// Opening with the settings of the sizing radios and the sell-in-parts
// mode, and without an account.
class PanelSizingTest : public PanelFixture {
 protected:
  PanelSizingTest() { openAtSetUp_ = false; }
};

TEST_F(PanelSizingTest, SellInPartsOverridesTheSellVolumeFlag) {
  struct Case {
    int userQzqc, buyFlag, sellFlag;
    int buyMode, sellMode;
    bool progressShown;
  };
  const Case cases[] = {{1, 1, 1, 0, 2, true}, {0, 2, 2, 1, 1, false}, {0, 0, 3, -1, 2, false}};
  for (const Case& c : cases) {
    SysSettings.USERQZQC = c.userQzqc;
    SysSettings.BUYVOLFLAG = static_cast<signed char>(c.buyFlag);
    SysSettings.SELLVOLFLAG = static_cast<signed char>(c.sellFlag);
    // Stored as well: the reload after the start reads them again.
    SaveSysSettings(&Port(), SYSSET_DORVACFG);
    SaveSysSettings(&Port(), SYSSET_FYX);
    OpenPanel();
    EXPECT_EQ(Panel().m_nBuyMode, c.buyMode);
    EXPECT_EQ(Panel().m_nSellMode, c.sellMode);
    EXPECT_EQ(Visible(Item(qz::kSellProgress)), c.progressShown);
    const UINT sellRadios[3] = {qz::kSellAllOut, qz::kSellFixedQty, qz::kSellInParts};
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(::SendMessage(Item(sellRadios[i]), BM_GETCHECK, 0, 0), i == c.sellMode ? BST_CHECKED : BST_UNCHECKED)
          << "radio " << i;
    ClosePanel();
  }
}

TEST_F(PanelSizingTest, WithoutACurrentAccountNothingIsPrepared) {
  ClientInfo* current = nullptr;
  {
    ScopedLock lock(AccountRegistryLock);
    current = g_pCurClient;
    g_pCurClient = nullptr;
  }
  OpenPanel();
  {
    ScopedLock lock(AccountRegistryLock);
    g_pCurClient = current;
  }
  EXPECT_EQ(Panel().m_pClientInfo, nullptr);
  EXPECT_EQ(g_hQzPanel.load(), nullptr);
  EXPECT_EQ(Panel().m_nWtColCount, 0);
  EXPECT_TRUE(Visible(Item(qz::kCover)));
  EXPECT_EQ(::GetWindowTextString(PanelWnd()), "权证疾风令");
}

// The caption by account kind and the ordinary-securities flag.
struct CaptionCase {
  int kind;
  bool ordinary;
  const char* caption;
};

class PanelCaptionTest : public PanelFixture, public ::testing::WithParamInterface<CaptionCase> {
 protected:
  PanelCaptionTest() {
    account_.kind = GetParam().kind;
    if (GetParam().ordinary) account_.configs["WTCONTROL/FYXZCGP"] = "1";
  }
};

TEST_P(PanelCaptionTest, FollowsKindAndFlag) {
  EXPECT_EQ(::GetWindowTextString(PanelWnd()), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PanelCaptionTest,
                         ::testing::Values(CaptionCase{1, false, "权证疾风令"}, CaptionCase{1, true, "疾风令"},
                                           CaptionCase{26, false, "疾风令"},
                                           CaptionCase{53, false, "权证疾风令(不支持普通股票业务)"},
                                           CaptionCase{55, true, "疾风令"}));

}  // namespace
