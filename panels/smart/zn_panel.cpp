// The panel object itself: construction for the add-in object, its dynamic
// creation over the host's main window, data exchange, the first values,
// closing and destruction, the settings reload, colours and the message map.
#include <cstdlib>
#include <cstring>
#include <string>

#include "accounts/fills_worker.h"
#include "accounts/request_records.h"
#include "api/fyx_helper.h"
#include "core/app.h"
#include "core/helper_registration.h"
#include "host/addin.h"
#include "host/addin_port.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "host/host_codes.h"
#include "host/gui_utility.h"
#include "module/globals.h"
#include "panels/smart/zn_panel.h"
#include "panels/smart/zn_shared.h"
#include "platform/controls/commctrl.h"
#include "platform/files/profile.h"
#include "platform/ui/input.h"
#include "platform/text/format.h"
#include "resources/smart_dialog.h"
#include "services/edit_helpers.h"
#include "services/panel_windows.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "services/user_ini.h"
#include "tessel/mlang/mlang.h"

using zn::Res;

namespace {

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x008000;

constexpr const char* kOrderModePage = "vips.vipset_cwcl";

}  // namespace

CObject* CZnjyHQksDlg::CreateObject() { return OpenOverHostMain(); }
FYX_IMPLEMENT_RUNTIMECLASS(CZnjyHQksDlg, CSkinDialog, &CZnjyHQksDlg::CreateObject)

CZnjyHQksDlg::CZnjyHQksDlg() : CZnjyHQksDlg(&TheApp().m_addin, nullptr) {}

CZnjyHQksDlg::CZnjyHQksDlg(IAddin* owner, CWnd* parent)
    : CSkinDialog((RegisterSmartDialog(), zn::kDialogId), parent) {
  m_helpers.AttachFromOwner(owner);
}

CZnjyHQksDlg::~CZnjyHQksDlg() { DiscardUnlockPwd(); }

CZnjyHQksDlg* CZnjyHQksDlg::OpenOverHostMain() {
  auto* panel = new CZnjyHQksDlg();
  IAddinPort* port = panel->m_helpers.pPort;
  HWND main = port != nullptr ? port->GetMainWnd() : nullptr;
  if (!panel->Create(zn::kDialogId, main != nullptr ? CWnd::FromHandle(main) : nullptr)) {
    delete panel;
    return nullptr;
  }
  panel->m_bSelfDelete = 1;
  panel->ShowWindow(SW_SHOW);
  return panel;
}

void CZnjyHQksDlg::PostNcDestroy() {
  CSkinDialog::PostNcDestroy();
  if (m_bSelfDelete) delete this;
}

void CZnjyHQksDlg::DoDataExchange(CDataExchange* dx) {
  CSkinDialog::DoDataExchange(dx);
  // The panel's own writes into its edits are no typing: their change
  // handlers leave them alone (an emptied quantity re-runs no allocation).
  struct Writing {
    int& depth;
    bool on;
    Writing(int& d, bool w) : depth(d), on(w) { if (on) ++depth; }
    ~Writing() { if (on) --depth; }
  } writing(m_nWriteDepth, !dx->m_bSaveAndValidate);
  DDX_Control(dx, zn::kWtList, m_listCd);
  DDX_Control(dx, zn::kGfList, m_listGf);
  DDX_Control(dx, zn::kCjList, m_listCj);
  DDX_Control(dx, zn::kCjHzList, m_listCjHz);
  DDX_Control(dx, zn::kYmdList, m_listYmd);
  DDX_Control(dx, zn::kListTab, m_tabList);
  DDX_Control(dx, zn::kGroupCombo, m_cbZhGroup);
  DDX_Control(dx, zn::kBuyCode, m_editBuyCode);
  DDX_Control(dx, zn::kSellCode, m_editSellCode);
  DDX_Control(dx, zn::kBuyPrice, m_editBuyPrice);
  DDX_Control(dx, zn::kSellPrice, m_editSellPrice);
  DDX_Control(dx, zn::kBuyQty, m_editBuyQty);
  DDX_Control(dx, zn::kSellQty, m_editSellQty);

  struct Limited {
    UINT id;
    std::string* value;
    int max;
  };
  const Limited limited[] = {
      {zn::kBuyCode, &m_strBuyCode, 6},   {zn::kSellCode, &m_strSellCode, 6}, {zn::kBuyPrice, &m_strBuyPrice, 9},
      {zn::kSellPrice, &m_strSellPrice, 9}, {zn::kBuyQty, &m_strBuyQty, 9},   {zn::kSellQty, &m_strSellQty, 9},
  };
  for (const Limited& l : limited) {
    DDX_Text(dx, static_cast<int>(l.id), *l.value);
    DDV_MaxChars(dx, *l.value, l.max);
    if (dx->failed()) return;
  }
  DDX_Text(dx, zn::kBuyName, m_strBuyName);
  DDX_Text(dx, zn::kSellName, m_strSellName);
  DDX_Text(dx, zn::kMaxBuy, m_strMaxBuy);
  DDX_Text(dx, zn::kMaxSell, m_strMaxSell);
  DDX_Text(dx, zn::kSellProgress, m_strSplitProgress);
  DDX_Check(dx, zn::kLinkCheck, m_bLinkCode);
  // The two radio groups: indexes 0..4 and 0..3 over their own ids, which
  // do not follow one another in the template.
  static constexpr UINT kBuyRadios[5] = {zn::kBuyAllIn, zn::kBuyFixedQty, zn::kBuyFixedAmount,
                                         zn::kBuyTotalAssetRatio, zn::kBuyAvailFundsRatio};
  static constexpr UINT kSellRadios[4] = {zn::kSellAllOut, zn::kSellFixedQty, zn::kSellInParts,
                                          zn::kSellSellableRatio};
  auto radios = [&](const UINT* ids, int n, int& value) {
    if (dx->m_bSaveAndValidate) {
      for (int i = 0; i < n; ++i)
        if (::SendMessage(::GetDlgItem(m_hWnd, static_cast<int>(ids[i])), BM_GETCHECK, 0, 0) == BST_CHECKED)
          value = i;
    } else {
      for (int i = 0; i < n; ++i)
        ::SendMessage(::GetDlgItem(m_hWnd, static_cast<int>(ids[i])), BM_SETCHECK,
                      i == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  };
  radios(kBuyRadios, 5, m_nBuyMode);
  radios(kSellRadios, 4, m_nSellMode);

  // Host controls in place of their placeholders, once each.
  IAddinPort* port = m_helpers.pPort;
  struct Placed {
    CHostCtrl* ctrl;
    UINT id;
  };
  const Placed placed[] = {
      {&m_lblFundsA, zn::kFundsA},
      {&m_lblBusy, zn::kBusy},
      {&m_lblClock, zn::kClock},
      {&m_lblFundsB, zn::kFundsB},
      {&m_editUnlockPwd, zn::kLockPassword},
  };
  for (const Placed& p : placed) ReplaceDlgItemOnce(*p.ctrl, port, m_hWnd, p.id);
  for (int i = 0; i < 5; ++i) {
    ReplaceDlgItemOnce(m_lblBook[i], port, m_hWnd, zn::kBidPrice[i]);
    ReplaceDlgItemOnce(m_lblBook[5 + i], port, m_hWnd, zn::kBidVolume[i]);
    ReplaceDlgItemOnce(m_lblBook[10 + i], port, m_hWnd, zn::kAskPrice[i]);
    ReplaceDlgItemOnce(m_lblBook[15 + i], port, m_hWnd, zn::kAskVolume[i]);
  }
}

// What the module leaves to the panel's maker: the lists, the tab pages, the
// registrations, the start timer and the first values.
BOOL CZnjyHQksDlg::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  m_bHideOnClose = 0;
  m_bSkipSize = 1;
  m_nCurrency = 0;
  InitLists();
  m_tabList.InsertItem(0, "成交");
  m_tabList.InsertItem(1, "成交汇总");
  m_tabList.InsertItem(2, "预埋单");
  m_tabList.SetCurSel(0);
  m_nTab = 0;
  for (CLabel* l : {&m_lblFundsA, &m_lblClock, &m_lblFundsB, &m_lblBusy})
    if (ILabelCtrl* ctrl = l->GetCtrl()) ctrl->SetTextColor(0xFF0000);

  // A click on a book price tells the panel the price times 1000 and the
  // level: 6 bid 5 .. 10 bid 1, 11 ask 1 .. 15 ask 5.
  for (int i = 0; i < 5; ++i) {
    if (ILabelCtrl* bid = m_lblBook[i].GetCtrl()) {
      bid->SetClickMessage(1, 1, host::WM_HQ_PRICE_CLICK);
      bid->SetLevel(10 - i);
    }
    if (ILabelCtrl* ask = m_lblBook[10 + i].GetCtrl()) {
      ask->SetClickMessage(1, 1, host::WM_HQ_PRICE_CLICK);
      ask->SetLevel(11 + i);
    }
  }

  g_hZnjyPanel = m_hWnd;
  RegisterPanelWindow(m_hWnd, 1);
  if (IAddinPort* port = m_helpers.pPort)
    if (IHelper* vip = port->GetHelper(host::kHelperVip))
      host::VipRegisterGroupNotice(vip, m_hWnd, host::WM_ZHGROUP_CHANGED);
  {
    ScopedLock lock(SysSettingsLock);
    m_nSplitCountSaved = SysSettings.QZQCNUM;
  }
  UpdateData(FALSE);
  SetTimer(zn::TIMER_START, 100, nullptr);
  FocusDlgItem(this, zn::kBuyCode);
  return FALSE;
}

void CZnjyHQksDlg::ShowItem(UINT id, BOOL show) {
  if (HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(id))) ::ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

std::string CZnjyHQksDlg::UserIniPath(const char* userPath) { return UserCommIniPath(userPath); }

void CZnjyHQksDlg::OnCancel() {
  // A window made over the host's main window is modeless: it goes away
  // instead of ending a modal loop.
  if (m_bSelfDelete || !IsModalRunning())
    DestroyWindow();
  else
    EndDialog(IDCANCEL);
}

void CZnjyHQksDlg::OnClose() {
  if (m_bHideOnClose) {
    ShowWindow(SW_HIDE);
    return;
  }
  if (m_bClosing) return;
  EndPanel(FALSE);
  IAddinPort* port = m_helpers.pPort;
  if (port != nullptr)
    WritePrivateProfileString("vipfyx", "lastzqdm", m_strLastCode, UserIniPath(port->GetUserPath()));
  m_zhGroups.clear();
  m_zhMembers.clear();
  m_bClosing = 0;
  OnCancel();
}

void CZnjyHQksDlg::OnDestroy() {
  Default();
  if (m_bHideOnClose && !m_bClosing) {
    EndPanel(TRUE);
    m_bClosing = 0;
  }
  // A window destroyed without closing leaves no library posting to it,
  // and no request of it waits for the panel.
  StopPushClient();
  ForgetWindowRequests(m_hWnd);
}

// One encoding of CURBUYCW and CURSELLCW whichever way the panel ends: the
// sizing radio index. (Ending by destroy once stored the ratio choice
// instead, so that a reader met two meanings under one key.)
void CZnjyHQksDlg::EndPanel(BOOL) {
  UnregisterPanelWindow(g_hZnjyPanel.load());
  g_hZnjyPanel = nullptr;
  UpdateData(TRUE);
  m_bClosing = 1;
  SaveWindowPos();
  for (UINT_PTR t : {zn::TIMER_FUNDS, zn::TIMER_HOUSEKEEP, zn::TIMER_REQUERY, zn::TIMER_REQUERY_RETRY})
    KillTimer(t);
  g_bZnjyFirstQuery = 0;
  StopPushClient();
  IAddinPort* port = m_helpers.pPort;
  {
    ScopedLock lock(SysSettingsLock);
    SysSettings.CURBUYCW = m_nBuyMode;
    SysSettings.CURSELLCW = m_nSellMode;
  }
  if (port != nullptr) {
    SaveSysSettings(port, SYSSET_LASTZQDM);
    SaveSysSettings(port, SYSSET_VOLFLAGS);
    SaveSysSettings(port, SYSSET_VIPCWCL_CUR);
    if (IHelper* vip = port->GetHelper(host::kHelperVip)) host::VipRegisterGroupNotice(vip, m_hWnd, 0);
  }
}

void CZnjyHQksDlg::SaveWindowPos() {
  RECT rc{};
  GetWindowRect(&rc);
  IAddinPort* port = m_helpers.pPort;
  int top = rc.top, left = rc.left, saved = 1;
  ExchangeSysSetLongB(port, FALSE, "fyx", "fyx", "WTTOP", &top, 0);
  ExchangeSysSetLongB(port, FALSE, "fyx", "fyx", "WTLEFT", &left, 0);
  ExchangeSysSetLong(port, FALSE, "fyx", "fyx", "BSAVE", &saved, 0);
}

LRESULT CZnjyHQksDlg::OnSettingsReload(WPARAM, LPARAM) {
  IAddinPort* port = m_helpers.pPort;
  for (int group : {SYSSET_TRADESET, SYSSET_AUTOFC, SYSSET_OTHER, SYSSET_DORVACFG, SYSSET_FASTJY, SYSSET_FYX,
                    SYSSET_VIPCWCL, SYSSET_VIPCWCL_CUR})
    LoadSysSettings(port, group);
  m_pCurClient = CurrentAccount();
  if (m_pCurClient != nullptr) {
    char fee[101] = {};
    ExchangeSysSetString(port, TRUE, "fyx", "vipfee", ("F" + m_pCurClient->szAccountId).c_str(), fee, 100, "");
    std::string text = fee;
    if (std::atof(text.c_str()) == 0.0) text = std::string(m_pCurClient->Config.FYXVIPCSFL, strnlen(m_pCurClient->Config.FYXVIPCSFL, sizeof m_pCurClient->Config.FYXVIPCSFL));
    m_dFeeRate = std::atof(text.c_str()) * 0.0001;
  }
  int parts = 3, userParts = 0, vipBuy = -1, vipSell = -1, buyFlag = 0, sellFlag = 0;
  {
    ScopedLock lock(SysSettingsLock);
    parts = SysSettings.QZQCNUM;
    userParts = SysSettings.USERQZQC;
    vipBuy = SysSettings.VIPCWCL_BUYVOLFLAG;
    vipSell = SysSettings.VIPCWCL_SELLVOLFLAG;
    buyFlag = SysSettings.BUYVOLFLAG;
    sellFlag = SysSettings.SELLVOLFLAG;
  }
  if (parts != m_nSplitCountSaved)
    for (int i = 0; i < m_nSplitAccounts; ++i) m_nSplitCount[i] = parts;
  ShowSellProgress(parts, parts);
  m_nBuyMode = (vipBuy == 0 || vipBuy == 1) ? vipBuy + 3 : buyFlag - 1;
  m_nSellMode = vipSell == 0 ? 3 : (userParts ? 2 : sellFlag - 1);
  UpdateData(FALSE);
  return 0;
}

void CZnjyHQksDlg::OnSysSettings() {
  {
    ScopedLock lock(SysSettingsLock);
    m_nSplitCountSaved = SysSettings.QZQCNUM;
  }
  if (IAddinPort* port = m_helpers.pPort) port->RunFeature(kOrderModePage, 1);
}

void CZnjyHQksDlg::OnRefresh() {
  for (ClientInfo* rec : GroupClients()) {
    if (g_bExit) break;
    rec->bRefreshData = 1;
    rec->bRefreshFunds = 1;
  }
  g_bFillsWake = 1;
  g_bFundsWake = 1;
}

LRESULT CZnjyHQksDlg::OnListRefreshCmd(WPARAM, LPARAM) {
  OnRefresh();
  return 0;
}

LRESULT CZnjyHQksDlg::OnIgnoreMessage(WPARAM, LPARAM) { return 0; }

LRESULT CZnjyHQksDlg::OnAccountState(WPARAM wp, LPARAM) {
  auto* rec = reinterpret_cast<ClientInfo*>(wp);
  if (rec == nullptr) return 0;
  // The notice names an account; only its kind and id are compared, never
  // its fields beyond. Its requests end by the door's records
  // (WM_REQUEST_ENDED, kLogout): nothing is given up here.
  if (IsZhInGroup(rec->nKind, rec->szAccountId.c_str())) RefreshAllLists();
  return 0;
}

HBRUSH CZnjyHQksDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  if (IKrSkinUtility* skin = m_helpers.pSkin) {
    HBRUSH brush = nullptr;
    if (skin->OnCtlColor(wnd ? wnd->GetSafeHwnd() : nullptr, dc->GetSafeHdc(), ctlColor, &brush)) return brush;
  }
  return reinterpret_cast<HBRUSH>(Default());
}

BOOL CZnjyHQksDlg::OnEraseBkgnd(CDC* dc) {
  if (IKrSkinUtility* skin = m_helpers.pSkin) return skin->OnEraseBkgnd(m_hWnd, dc->GetSafeHdc());
  return static_cast<BOOL>(Default());
}

void CZnjyHQksDlg::OnMouseMove(UINT, CPoint) {
  ::SetCursor(::LoadCursor(nullptr, m_bIdle ? IDC_ARROW : IDC_WAIT));
  Default();
}

void CZnjyHQksDlg::SetBusyState(BOOL idle) {
  m_bIdle = idle ? 1 : 0;
  for (CTradeListCtrl* list : {&m_listCd, &m_listGf, &m_listCj, &m_listCjHz, &m_listYmd})
    list->SetReady(idle != FALSE);
  ::SetCursor(::LoadCursor(nullptr, idle ? IDC_ARROW : IDC_WAIT));
}

COLORREF CZnjyHQksDlg::GetPriceColor(const char* text) const {
  if (text == nullptr) return 0;
  const float v = static_cast<float>(std::atof(text));
  if (v > m_fRefPrice) return kRed;
  if (v < m_fRefPrice) return kGreen;
  return 0;
}


BEGIN_MESSAGE_MAP(CZnjyHQksDlg, CSkinDialog)
  ON_WM_ERASEBKGND()
  ON_WM_CTLCOLOR()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_WM_COPYDATA()
  ON_EN_CHANGE(zn::kBuyCode, OnChangeBuyCode)
  ON_EN_SETFOCUS(zn::kBuyCode, OnSetfocusBuyCode)
  ON_EN_CHANGE(zn::kSellCode, OnChangeSellCode)
  ON_EN_SETFOCUS(zn::kSellCode, OnSetfocusSellCode)
  ON_EN_CHANGE(zn::kBuyPrice, OnChangeBuyPrice)
  ON_EN_SETFOCUS(zn::kBuyPrice, OnSetfocusBuyPrice)
  ON_EN_KILLFOCUS(zn::kBuyPrice, OnKillfocusBuyPrice)
  ON_EN_CHANGE(zn::kSellPrice, OnChangeSellPrice)
  ON_EN_SETFOCUS(zn::kSellPrice, OnSetfocusSellPrice)
  ON_EN_KILLFOCUS(zn::kSellPrice, OnKillfocusSellPrice)
  ON_EN_CHANGE(zn::kBuyQty, OnChangeBuyQty)
  ON_EN_SETFOCUS(zn::kBuyQty, OnSetfocusBuyQty)
  ON_EN_CHANGE(zn::kSellQty, OnChangeSellQty)
  ON_EN_SETFOCUS(zn::kSellQty, OnSetfocusSellQty)
  ON_NOTIFY(UDN_DELTAPOS, zn::kBuyPriceSpin, OnDeltaposBuyPrice)
  ON_NOTIFY(UDN_DELTAPOS, zn::kBuyQtySpin, OnDeltaposBuyQty)
  ON_NOTIFY(UDN_DELTAPOS, zn::kSellPriceSpin, OnDeltaposSellPrice)
  ON_NOTIFY(UDN_DELTAPOS, zn::kSellQtySpin, OnDeltaposSellQty)
  ON_BN_CLICKED(zn::kBuyAllButton, OnBuyAll)
  ON_BN_CLICKED(zn::kSellAllButton, OnSellAll)
  ON_BN_CLICKED(zn::kBuyLockButton, OnBuyLockMenu)
  ON_BN_CLICKED(zn::kSellLockButton, OnSellLockMenu)
  ON_COMMAND_RANGE(32858, 32863, OnBuyLockCommand)
  ON_COMMAND_RANGE(32864, 32869, OnSellLockCommand)
  ON_COMMAND_RANGE(32872, 32873, OnBuyLockCommand)
  ON_COMMAND_RANGE(32874, 32875, OnSellLockCommand)
  ON_NOTIFY(NM_DBLCLK, zn::kWtList, OnDblclkWtList)
  ON_NOTIFY(NM_DBLCLK, zn::kGfList, OnDblclkGfList)
  ON_NOTIFY(NM_DBLCLK, zn::kYmdList, OnDblclkYmdList)
  ON_NOTIFY(TCN_SELCHANGE, zn::kListTab, OnSelchangeListTab)
  ON_CBN_SELCHANGE(zn::kGroupCombo, OnSelchangeZhGroup)
  ON_BN_CLICKED(zn::kSettingsButton, OnSysSettings)
  ON_BN_CLICKED(zn::kRefreshButton, OnRefresh)
  ON_BN_CLICKED(zn::kLinkCheck, OnLinkCheck)
  ON_BN_CLICKED(zn::kBuyAllIn, OnBuyAllIn)
  ON_BN_CLICKED(zn::kBuyFixedQty, OnBuyFixedQty)
  ON_BN_CLICKED(zn::kBuyFixedAmount, OnBuyFixedAmount)
  ON_BN_CLICKED(zn::kSellAllOut, OnSellAllOut)
  ON_BN_CLICKED(zn::kSellFixedQty, OnSellFixedQty)
  ON_BN_CLICKED(zn::kSellInParts, OnSellInParts)
  ON_BN_CLICKED(zn::kBuyTotalAssetRatio, OnBuyTotalAssetRatio)
  ON_BN_CLICKED(zn::kBuyAvailFundsRatio, OnBuyAvailFundsRatio)
  ON_BN_CLICKED(zn::kSellSellableRatio, OnSellSellableRatio)
  ON_BN_CLICKED(zn::kChaseBuy, OnChaseBuy)
  ON_BN_CLICKED(zn::kDipBuy, OnDipBuy)
  ON_BN_CLICKED(zn::kTakeProfit, OnTakeProfit)
  ON_BN_CLICKED(zn::kStopLoss, OnStopLoss)
  ON_BN_CLICKED(zn::kTimedBuy, OnTimedBuy)
  ON_BN_CLICKED(zn::kTimedSell, OnTimedSell)
  ON_BN_CLICKED(zn::kGroupSetupButton, OnZhGroupSetup)
  ON_BN_CLICKED(zn::kAutoTradeButton, OnAutoTradeSet)
  ON_COMMAND_RANGE(zn::kHqPriceBuyFirst, zn::kHqPriceBuyLast, OnHqPriceBuy)
  ON_COMMAND_RANGE(zn::kHqPriceSellFirst, zn::kHqPriceSellLast, OnHqPriceSell)
  ON_BN_CLICKED(zn::kUnlockButton, OnUnlock)
  ON_BN_CLICKED(zn::kUnlockExitButton, OnUnlockExit)
  ON_BN_CLICKED(zn::kSoftKeyboard, OnSoftKeyboard)
  ON_EN_SETFOCUS(zn::kLockPassword, OnEditSetFocus)
  ON_MESSAGE(host::WM_HOST_REPLY, OnHostReply)
  ON_MESSAGE(WM_REQUEST_ENDED, OnRequestEnded)
  ON_MESSAGE(host::WM_VIEW_REFRESH, OnListRefreshCmd)
  ON_MESSAGE(zn::WM_LIST_REFRESHCMD, OnListRefreshCmd)
  ON_MESSAGE(WM_SETTINGS_RELOAD, OnSettingsReload)
  ON_MESSAGE(host::WM_HQ_PRICE_CLICK, OnHqPriceMenu)
  ON_MESSAGE(zn::WM_QUOTE_REQUERY, OnQuoteRequery)
  ON_MESSAGE(zn::WM_TRADE_LOCKED, OnTradeLocked)
  ON_MESSAGE(zn::WM_CLEAROUT_SELL, OnIgnoreMessage)
  ON_MESSAGE(host::WM_PUSH_QUOTE, OnPushQuote)
  ON_MESSAGE(WM_CJ_REFRESH, OnCjRefresh)
  ON_MESSAGE(WM_LIST_REFRESH, OnListRefresh)
  ON_MESSAGE(zn::WM_LIST_REFRESH_RUN, OnListRefreshRun)
  ON_MESSAGE(host::WM_ZHGROUP_CHANGED, OnZhGroupChanged)
  ON_MESSAGE(WM_ACCOUNT_STATE, OnAccountState)
  ON_MESSAGE(zn::WM_WT_NOTIFY, OnWtNotify)
  ON_MESSAGE(zn::WM_OPEN_ZYZS, OnOpenZyzs)
  ON_MESSAGE(zn::WM_YMD_DONE, OnYmdDone)
  ON_MESSAGE(zn::WM_YMD_ADDED, OnYmdAdded)
END_MESSAGE_MAP()

