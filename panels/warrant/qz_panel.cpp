// The panel object itself: construction, data exchange, initialisation,
// closing, the price colour and the message map.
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
#include "host/host_codes.h"
#include "module/globals.h"
#include "panels/warrant/qz_panel.h"
#include "platform/controls/commctrl.h"
#include "platform/files/library.h"
#include "platform/files/profile.h"
#include "platform/text/format.h"
#include "resources/warrant_dialog.h"
#include "services/edit_helpers.h"
#include "services/panel_windows.h"
#include "services/sys_settings.h"
#include "services/user_ini.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrCaptionOrdinary = 10394;  // "疾风令"
constexpr UINT kStrCaptionWarrantOnly = 10395;

// COLORREF holds its bytes as 0x00BBGGRR, so the lowest byte is red: 0x0000FF is pure red and
// 0xFF0000 pure blue, the reverse of the usual web notation.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x008000;
constexpr COLORREF kBlue = 0xFF0000;

}  // namespace

// The comma expression runs RegisterWarrantDialog before the base constructor receives the dialog
// id. Base classes are built before any member and before the body, so a call in the body would
// come too late for CSkinDialog.
CQzHQksDlg::CQzHQksDlg(IAddin* owner, CWnd* parent)
    : CSkinDialog((RegisterWarrantDialog(), qz::kDialogId), parent), m_pOwner(owner) {
  m_helpers.AttachFromOwner(owner);
  m_brushEdit.CreateSolidBrush(RGB(255, 255, 255));
  {
    // The lock covers just the two reads and ends with this block. The copies record which volume
    // flags the panel was built with, apart from later changes to SysSettings.
    ScopedLock lock(SysSettingsLock);
    m_nAppliedBuyVolFlag = SysSettings.BUYVOLFLAG;
    m_nAppliedSellVolFlag = SysSettings.SELLVOLFLAG;
  }
}

// Members go in reverse order of declaration; the brush and the critical
// sections release themselves. Neither timers nor the host are touched.
CQzHQksDlg::~CQzHQksDlg() = default;

// Runs in both directions: UpdateData(TRUE) brings the typed text into the members,
// UpdateData(FALSE) writes the members out. Each pass moves the whole set, so a handler that
// changes one member and writes out also overwrites text in the other edits that was not read in
// first. PlaceEntryOrder therefore reads everything before it clears a name or a quantity.
void CQzHQksDlg::DoDataExchange(CDataExchange* dx) {
  CSkinDialog::DoDataExchange(dx);
  DDX_Control(dx, qz::kSellOffsetPct, m_editSellOffsetPct);
  DDX_Control(dx, qz::kBuyOffsetPct, m_editBuyOffsetPct);
  DDX_Control(dx, qz::kSellOffsetTicks, m_editSellOffset);
  DDX_Control(dx, qz::kBuyOffsetTicks, m_editBuyOffset);
  DDX_Control(dx, qz::kCjHzList, m_lstCjHz);
  DDX_Control(dx, qz::kListTab, m_tabList);
  DDX_Control(dx, qz::kSellCode, m_editSellCode);
  DDX_Control(dx, qz::kBuyCode, m_editBuyCode);
  DDX_Control(dx, qz::kSellQty, m_editSellQty);
  DDX_Control(dx, qz::kSellPrice, m_editSellPrice);
  DDX_Control(dx, qz::kBuyQty, m_editBuyQty);
  DDX_Control(dx, qz::kBuyPrice, m_editBuyPrice);
  DDX_Control(dx, qz::kWtList, m_lstWt);
  DDX_Control(dx, qz::kGfList, m_lstGf);
  DDX_Control(dx, qz::kCjList, m_lstCj);

  struct Limited {
    UINT id;
    std::string* value;
    int max;
  };
  // The limits are counted in characters. Nine digits of quantity give at most 999999999, which is
  // below the int maximum of 2147483647, so the Atoi in PlaceEntryOrder cannot overflow on text
  // that passed here. Six characters is the longest code accepted.
  const Limited limited[] = {
      {qz::kBuyPrice, &m_strBuyPrice, 9},        {qz::kBuyQty, &m_strBuyQty, 9},
      {qz::kSellPrice, &m_strSellPrice, 9},      {qz::kSellQty, &m_strSellQty, 9},
      {qz::kBuyCode, &m_strBuyCode, 6},          {qz::kSellCode, &m_strSellCode, 6},
  };
  for (const Limited& l : limited) {
    DDX_Text(dx, static_cast<int>(l.id), *l.value);
    DDV_MaxChars(dx, *l.value, l.max);
    // A failed check is reported through the exchange object, so it has to be asked after each
    // field. Returning here leaves the remaining members as they were and also skips the placing
    // of the host controls further down.
    if (dx->failed()) return;
  }
  DDX_Text(dx, qz::kBuyName, m_strBuyName);
  DDX_Text(dx, qz::kSellName, m_strSellName);
  DDX_Text(dx, qz::kMaxBuy, m_strMaxBuy);
  DDX_Text(dx, qz::kMaxSell, m_strMaxSell);
  DDX_Check(dx, qz::kLinkCheck, m_bLinkCode);
  // A radio group is exchanged as one zero-based index counted from the button named here, with -1
  // for no choice. OnInitDialog has to shift the stored one-based flags to match.
  DDX_Radio(dx, qz::kBuyAllIn, m_nBuyMode);
  DDX_Radio(dx, qz::kSellAllOut, m_nSellMode);
  DDX_Text(dx, qz::kSellProgress, m_strSellProgress);
  DDX_Check(dx, qz::kBuyOffsetCheck, m_bBuyOffset);
  DDX_Check(dx, qz::kSellOffsetCheck, m_bSellOffset);
  const Limited offsets[] = {
      {qz::kBuyOffsetTicks, &m_strBuyOffset, 3},
      {qz::kSellOffsetTicks, &m_strSellOffset, 3},
      {qz::kBuyOffsetPct, &m_strBuyOffsetPct, 5},
      {qz::kSellOffsetPct, &m_strSellOffsetPct, 5},
  };
  // The offsets go through the same check: three characters for ticks, five for a percentage, so
  // "12.50" just fits. They are separate from the first table because the names, maxima and modes
  // are exchanged in between.
  for (const Limited& l : offsets) {
    DDX_Text(dx, static_cast<int>(l.id), *l.value);
    DDV_MaxChars(dx, *l.value, l.max);
    if (dx->failed()) return;
  }

  // Host controls in place of their placeholders, once each.
  IAddinPort* port = m_helpers.pPort;
  struct Placed {
    CHostCtrl* ctrl;
    UINT id;
  };
  // The placing is part of the data exchange, so it is reached again by every UpdateData that
  // passes its checks; ReplaceDlgItemOnce is what makes that repetition acceptable. A plain
  // replace here would not do.
  const Placed placed[] = {
      {&m_lblBalanceLine, qz::kBalanceLine},   {&m_lblClock, qz::kClock},
      {&m_lblStatus, qz::kStatus},             {&m_lblFundsLine, qz::kFundsLine},
      {&m_btnRefresh, qz::kRefreshButton},     {&m_btnSettings, qz::kSettingsButton},
      {&m_btnSoftKeyboard, qz::kSoftKeyboard}, {&m_btnUnlock, qz::kUnlockButton},
      {&m_btnUnlockExit, qz::kUnlockExitButton}, {&m_editUnlockPwd, qz::kLockPassword},
      {&m_lblLink, qz::kLinkLabel},            {&m_lblSellQtyCaption, qz::kSellQtyCaption},
      {&m_lblSellPriceCaption, qz::kSellPriceCaption}, {&m_lblBuyQtyCaption, qz::kBuyQtyCaption},
      {&m_lblBuyPriceCaption, qz::kBuyPriceCaption}, {&m_btnSellAll, qz::kSellAllButton},
      {&m_btnBuyAll, qz::kBuyAllButton},       {&m_btnSellLock, qz::kSellLockButton},
      {&m_btnBuyLock, qz::kBuyLockButton},
  };
  for (const Placed& p : placed) ReplaceDlgItemOnce(*p.ctrl, port, m_hWnd, p.id);
  // The 20 quote labels pair by index with qz::kBookLabels, so the array of controls and the table
  // of ids must keep the same length and order.
  for (int i = 0; i < 20; ++i) ReplaceDlgItemOnce(m_lblBook[i], port, m_hWnd, qz::kBookLabels[i]);
  // These radios and check boxes are placed after their values were exchanged above. On the first
  // pass the values therefore went to the placeholders; the later UpdateData(FALSE) in
  // OnInitDialog writes them to the controls now in place.
  const Placed rest[] = {
      {&m_lblBuyOffsetCaption, qz::kBuyOffsetCaption}, {&m_lblSellOffsetCaption, qz::kSellOffsetCaption},
      {&m_lblSellOffsetUnit, qz::kSellOffsetUnit},     {&m_lblBuyOffsetUnit, qz::kBuyOffsetUnit},
      {&m_rdoBuyAllIn, qz::kBuyAllIn},                 {&m_rdoBuyFixedQty, qz::kBuyFixedQty},
      {&m_rdoBuyFixedAmount, qz::kBuyFixedAmount},     {&m_rdoSellAllOut, qz::kSellAllOut},
      {&m_rdoSellFixedQty, qz::kSellFixedQty},         {&m_rdoSellInParts, qz::kSellInParts},
      {&m_chkBuyOffset, qz::kBuyOffsetCheck},          {&m_chkSellOffset, qz::kSellOffsetCheck},
  };
  for (const Placed& p : rest) ReplaceDlgItemOnce(*p.ctrl, port, m_hWnd, p.id);
}

BOOL CQzHQksDlg::OnInitDialog() {
  // The base call comes first because it makes the first data exchange, which attaches the list
  // and edit members and places the host controls that the rest of this method works on.
  CSkinDialog::OnInitDialog();

  // The panel keeps the account that is current at this moment; OnAccountState later watches this
  // record and no other.
  m_pClientInfo = CurrentAccount();
  // Without an account the panel stays open with nothing prepared. The
  // panel sets its focus itself (FALSE to the framework), so that its keys
  // work from the first moment.
  if (m_pClientInfo == nullptr) {
    // Leaving here means that g_hQzPanel is not set, the window is not registered and no timer is
    // started by this method.
    FocusDlgItem(this, qz::kBuyCode);
    return FALSE;
  }

  m_nAccountKind = m_pClientInfo->nKind;
  // Kind 26, or any account with FYXZCGP set, gets the ordinary caption. That test comes first, so
  // an account of kind 53 with the flag set is also ordinary. A kind outside 26, 53 and 55 without
  // the flag keeps the caption it already has.
  if (m_nAccountKind == 26 || m_pClientInfo->FYXZCGP)
    SetWindowText(GetResString(nullptr, kStrCaptionOrdinary));
  else if (m_nAccountKind == 53 || m_nAccountKind == 55)
    SetWindowText(GetResString(nullptr, kStrCaptionWarrantOnly));

  SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(TheApp().LoadIcon(qz::kIconId)));
  ShowItem(qz::kCover, FALSE);
  RestoreWindowPos();

  // The handle is published and registered before the lists are prepared. OnClose takes back both,
  // so the two places must be changed together.
  g_hQzPanel = m_hWnd;
  RegisterPanelWindow(m_hWnd, 1);

  InitQueryLists();
  InitListTabs();
  LoadPriceLocks();
  InitFonts();

  SetTimer(qz::TIMER_START, 100, nullptr);

  // Copied out under the lock so that the progress field can be shown or hidden after the lock is
  // released, using the same value that chose the sell mode.
  int userQzqc = 0;
  {
    ScopedLock lock(SysSettingsLock);
    userQzqc = SysSettings.USERQZQC;
    // The stored flags count from 1 and the radio groups from 0: a BUYVOLFLAG of 1 becomes index
    // 0, the kBuyAllIn button.
    m_nBuyMode = SysSettings.BUYVOLFLAG - 1;
    // With USERQZQC on, the stored sell flag is passed over and index 2, the third radio of the
    // sell group, is chosen. SELLVOLFLAG itself is not changed by this.
    m_nSellMode = userQzqc ? 2 : SysSettings.SELLVOLFLAG - 1;
  }
  UpdateData(FALSE);
  ShowItem(qz::kSellProgress, userQzqc ? TRUE : FALSE);

  // The lock overlay's password edit stays hidden until the host locks.
  ShowItem(qz::kLockPassword, FALSE);
  if (ISafeEditCtrl* pwd = m_editUnlockPwd.GetCtrl()) {
    // Clears the lowest four bits of the option word and keeps the others, so 0x17 would become
    // 0x10. The word is read before SetOption4 and written after it, which makes the value
    // computed here the final one.
    const DWORD word = pwd->GetOptionWord() & ~DWORD{0xF};
    pwd->SetOption4(30);
    pwd->SetOptionWord(word);
  }

  InitEntryDefaults();
  FocusDlgItem(this, qz::kBuyCode);
  return FALSE;
}

// Colours the captions and fills the offset entries from the stored settings; OnClose writes the
// same six settings back. It needs the host controls in place, so OnInitDialog calls it after the
// first exchange.
void CQzHQksDlg::InitEntryDefaults() {
  struct Coloured {
    CLabel* label;
    COLORREF colour;
  };
  const Coloured coloured[] = {
      {&m_lblBuyOffsetCaption, kRed},   {&m_lblBuyPriceCaption, kRed},  {&m_lblBuyQtyCaption, kRed},
      {&m_lblSellPriceCaption, kGreen}, {&m_lblSellQtyCaption, kGreen}, {&m_lblSellOffsetCaption, kBlue},
      {&m_lblLink, kBlue},              {&m_lblFundsLine, kBlue},       {&m_lblStatus, kBlue},
      {&m_lblClock, kBlue},             {&m_lblBalanceLine, kBlue},
  };
  // A label whose host control could not be obtained is passed over, and the others still get
  // their colour.
  for (const Coloured& c : coloured)
    if (ILabelCtrl* ctrl = c.label->GetCtrl()) ctrl->SetTextColor(c.colour);

  {
    ScopedLock lock(SysSettingsLock);
    m_bBuyOffset = SysSettings.bsd;
    m_bSellOffset = SysSettings.bzp;
    // Numbers become text because the edits exchange strings. Ticks are whole numbers; percentages
    // always show two decimals, so 1.5 appears as "1.50".
    m_strBuyOffset = Format("%d", SysSettings.nsdli);
    m_strSellOffset = Format("%d", SysSettings.nzpli);
    m_strBuyOffsetPct = Format("%.2f", SysSettings.dsdbi);
    m_strSellOffsetPct = Format("%.2f", SysSettings.dzpbi);
  }
  UpdateData(FALSE);
  // These are the click handlers of the two check boxes. Setting a check from code sends no
  // BN_CLICKED, so they are called by hand once UpdateData has put the stored states on screen.
  OnBuyOffset();
  OnSellOffset();
}

// An id with no window in the dialog is ignored, so callers need not test for it.
void CQzHQksDlg::ShowItem(UINT id, BOOL show) {
  if (HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(id))) ::ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

std::string CQzHQksDlg::UserIniPath(const char* userPath) { return UserCommIniPath(userPath); }

// Closes the panel once. The closing flag and the unregistering come before any saving, so that
// whatever asks about the panel meanwhile already finds it closing. The window position is saved
// while the window still exists, and the base call that ends the dialog comes last.
void CQzHQksDlg::OnClose() {
  if (m_bClosing) return;
  m_bClosing = 1;
  // From here on answers are ignored and order and cancel loops stop.
  UnregisterPanelWindow(m_hWnd);
  g_hQzPanel = nullptr;

  SaveWindowPos();
  KillTimer(qz::TIMER_FUNDS);
  KillTimer(qz::TIMER_HOUSEKEEP);
  KillTimer(qz::TIMER_REQUERY);
  KillTimer(qz::TIMER_REQUERY_RETRY);
  g_bQzFirstQuery = 0;

  // The push client is stopped only if it was started, and the flag goes down before the call.
  if (m_bPushRunning) {
    m_bPushRunning = 0;
    StopPushClientLibrary(&m_pushClient);
  }

  IAddinPort* port = m_helpers.pPort;
  {
    // No UpdateData is made here: the members are stored as they stand. An empty offset text
    // becomes 0, since atoi and atof return 0 when they find no number.
    ScopedLock lock(SysSettingsLock);
    SysSettings.bsd = m_bBuyOffset;
    SysSettings.bzp = m_bSellOffset;
    SysSettings.nzpli = std::atoi(m_strSellOffset.c_str());
    SysSettings.nsdli = std::atoi(m_strBuyOffset.c_str());
    SysSettings.dzpbi = std::atof(m_strSellOffsetPct.c_str());
    SysSettings.dsdbi = std::atof(m_strBuyOffsetPct.c_str());
  }
  // Saving follows the block above because the groups are written from SysSettings, which must
  // hold the new offsets by then. Without a port the settings change in memory only, and the last
  // code is not written either.
  if (port) {
    for (int group : {SYSSET_LASTZQDM, SYSSET_VOLFLAGS, SYSSET_USERQZQC, SYSSET_FYX_OFFSETS})
      SaveSysSettings(port, group);
    WritePrivateProfileString("fyx", "lastzqdm", m_strLastCode, UserIniPath(port->GetUserPath()));
  }

  m_brushEdit.DeleteObject();
  // Naming CDialog calls its OnCancel directly and bypasses any override in CSkinDialog.
  CDialog::OnCancel();
}

// Requests are forgotten here and not in OnClose because WM_DESTROY comes however the window ends.
// The handle is still valid at this point and serves as the key of the window's records.
void CQzHQksDlg::OnDestroy() {
  // What is still out ends with the window: a late answer finds no one.
  ForgetWindowRequests(m_hWnd);
  Default();
}

// A panel opened without an account has a null record and stays open through every login and
// logout. The closing flag keeps a notice that arrives during OnClose from giving up the clicks
// again.
LRESULT CQzHQksDlg::OnAccountState(WPARAM, LPARAM) {
  // Any login or logout makes the panel look at its own account. Once it
  // is gone nothing of it is waited for: what is still out is given up
  // (and said) before the panel closes.
  if (m_pClientInfo != nullptr && m_pClientInfo->bLoggedIn.load() == 0 && !m_bClosing) {
    GiveUpClicks();
    OnClose();
  }
  return 0;
}

// Red above the reference price, green below it, and 0 (black) when equal or when there is no
// text. Text that is not a number reads as 0 and so shows green against a positive reference.
COLORREF CQzHQksDlg::GetPriceColor(const char* text) const {
  if (text == nullptr) return 0;
  // Compared as the reference is kept, a 32-bit float: the text of a price
  // equal to the reference is then equal to it, not a rounding away.
  const float price = static_cast<float>(std::atof(text));
  if (price > m_fRefPrice) return kRed;
  if (price < m_fRefPrice) return kGreen;
  return 0;
}

IMPLEMENT_DYNAMIC(CQzHQksDlg, CSkinDialog)

// The price-lock menu commands, one entry per command id.
#define QZ_BUY_LOCK(id) ON_COMMAND_RANGE(id, id, OnBuyLockCommand)
#define QZ_SELL_LOCK(id) ON_COMMAND_RANGE(id, id, OnSellLockCommand)
#define QZ_OFFSET_FILTER(id) ON_CONTROL_RANGE(EN_CHANGE, id, id, OnChangeOffsetEdit)

BEGIN_MESSAGE_MAP(CQzHQksDlg, CSkinDialog)
  ON_WM_ERASEBKGND()
  ON_WM_CTLCOLOR()
  ON_WM_CLOSE()
  ON_EN_CHANGE(qz::kBuyCode, OnChangeBuyCode)
  ON_EN_SETFOCUS(qz::kBuyCode, OnSetfocusBuyCode)
  ON_EN_CHANGE(qz::kSellCode, OnChangeSellCode)
  ON_EN_SETFOCUS(qz::kSellCode, OnSetfocusSellCode)
  ON_NOTIFY(UDN_DELTAPOS, qz::kBuyPriceSpin, OnDeltaposBuyPrice)
  ON_NOTIFY(UDN_DELTAPOS, qz::kBuyQtySpin, OnDeltaposBuyQty)
  ON_NOTIFY(UDN_DELTAPOS, qz::kSellPriceSpin, OnDeltaposSellPrice)
  ON_NOTIFY(UDN_DELTAPOS, qz::kSellQtySpin, OnDeltaposSellQty)
  ON_EN_CHANGE(qz::kSellQty, OnChangeSellQty)
  ON_WM_COPYDATA()
  ON_EN_SETFOCUS(qz::kSellQty, OnSetfocusSellQty)
  ON_EN_SETFOCUS(qz::kSellPrice, OnSetfocusSellPrice)
  ON_EN_CHANGE(qz::kSellPrice, OnChangeSellPrice)
  ON_EN_CHANGE(qz::kBuyQty, OnChangeBuyQty)
  ON_EN_SETFOCUS(qz::kBuyQty, OnSetfocusBuyQty)
  ON_EN_CHANGE(qz::kBuyPrice, OnChangeBuyPrice)
  ON_EN_SETFOCUS(qz::kBuyPrice, OnSetfocusBuyPrice)
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_BN_CLICKED(qz::kBuyAllButton, OnBuyAll)
  ON_BN_CLICKED(qz::kSellAllButton, OnSellAll)
  ON_BN_CLICKED(qz::kBuyLockButton, OnBuyLockMenu)
  ON_BN_CLICKED(qz::kSellLockButton, OnSellLockMenu)
  ON_NOTIFY(NM_DBLCLK, qz::kWtList, OnDblclkWtList)
  ON_BN_CLICKED(qz::kUnlockButton, OnUnlock)
  ON_BN_CLICKED(qz::kUnlockExitButton, OnUnlockExit)
  ON_BN_CLICKED(qz::kSoftKeyboard, OnSoftKeyboard)
  ON_EN_SETFOCUS(qz::kLockPassword, OnEditSetFocus)
  ON_NOTIFY(NM_DBLCLK, qz::kGfList, OnDblclkGfList)
  QZ_SELL_LOCK(32865)
  QZ_SELL_LOCK(32866)
  QZ_SELL_LOCK(32867)
  QZ_SELL_LOCK(32868)
  QZ_SELL_LOCK(32869)
  QZ_BUY_LOCK(32859)
  QZ_BUY_LOCK(32860)
  QZ_BUY_LOCK(32861)
  QZ_BUY_LOCK(32863)
  QZ_BUY_LOCK(32862)
  QZ_BUY_LOCK(qz::kBuyUnlock)
  QZ_SELL_LOCK(qz::kSellUnlock)
  ON_EN_KILLFOCUS(qz::kBuyPrice, OnKillfocusBuyPrice)
  ON_EN_KILLFOCUS(qz::kSellPrice, OnKillfocusSellPrice)
  QZ_BUY_LOCK(32872)
  QZ_BUY_LOCK(32873)
  QZ_BUY_LOCK(38774)
  QZ_SELL_LOCK(32874)
  QZ_SELL_LOCK(32875)
  QZ_SELL_LOCK(38775)
  ON_BN_CLICKED(qz::kSettingsButton, OnSysSettings)
  ON_NOTIFY(TCN_SELCHANGE, qz::kListTab, OnSelchangeListTab)
  ON_BN_CLICKED(qz::kRefreshButton, OnRefresh)
  ON_BN_CLICKED(qz::kLinkCheck, OnLinkCheck)
  ON_BN_CLICKED(qz::kBuyAllIn, OnBuyAllIn)
  ON_BN_CLICKED(qz::kBuyFixedQty, OnBuyFixedQty)
  ON_BN_CLICKED(qz::kBuyFixedAmount, OnBuyFixedAmount)
  ON_BN_CLICKED(qz::kSellAllOut, OnSellAllOut)
  ON_BN_CLICKED(qz::kSellFixedQty, OnSellFixedQty)
  ON_BN_CLICKED(qz::kSellInParts, OnSellInParts)
  ON_WM_DESTROY()
  QZ_OFFSET_FILTER(qz::kSellOffsetTicks)
  ON_EN_SETFOCUS(qz::kSellOffsetTicks, OnEditSetFocus)
  QZ_OFFSET_FILTER(qz::kBuyOffsetTicks)
  ON_EN_SETFOCUS(qz::kBuyOffsetTicks, OnEditSetFocus)
  ON_BN_CLICKED(qz::kBuyOffsetCheck, OnBuyOffset)
  ON_BN_CLICKED(qz::kSellOffsetCheck, OnSellOffset)
  QZ_OFFSET_FILTER(qz::kSellOffsetPct)
  ON_EN_SETFOCUS(qz::kSellOffsetPct, OnEditSetFocus)
  QZ_OFFSET_FILTER(qz::kBuyOffsetPct)
  ON_EN_SETFOCUS(qz::kBuyOffsetPct, OnEditSetFocus)
  ON_WM_LBUTTONDOWN()
  ON_BN_CLICKED(qz::kLinkLabel, OnLinkLabel)
  ON_COMMAND_RANGE(qz::kHqPriceBuyFirst, qz::kHqPriceBuyLast, OnHqPriceBuy)
  ON_COMMAND_RANGE(qz::kHqPriceSellFirst, qz::kHqPriceSellLast, OnHqPriceSell)
  ON_MESSAGE(WM_QUOTE_REQUERY, OnQuoteRequery)
  ON_MESSAGE(host::WM_HOST_REPLY, OnHostReply)
  ON_MESSAGE(WM_REQUEST_ENDED, OnRequestEnded)
  ON_MESSAGE(WM_LIST_REFRESH, OnListRefresh)
  ON_MESSAGE(WM_LIST_REFRESH_RUN, OnListRefreshRun)
  ON_MESSAGE(WM_TRADE_LOCKED, OnTradeLocked)
  ON_MESSAGE(WM_CLEAROUT_SELL, OnClearoutSell)
  ON_MESSAGE(host::WM_PUSH_QUOTE, OnPushQuote)
  ON_MESSAGE(WM_HQ_PRICE_CLICK, OnHqPriceMenu)
  ON_MESSAGE(WM_CJ_REFRESH, OnCjRefresh)
  ON_MESSAGE(WM_SETTINGS_RELOAD, OnSettingsReload)
  ON_MESSAGE(WM_LIST_REFRESHCMD, OnListRefreshCmd)
  ON_MESSAGE(WM_ACCOUNT_STATE, OnAccountState)
  ON_MESSAGE(WM_HQ_PRICE_DBLCLK, OnHqPriceDblClk)
  ON_MESSAGE(WM_HOTKEY_ORDER, OnHotkeyOrder)
END_MESSAGE_MAP()

#undef QZ_BUY_LOCK
#undef QZ_SELL_LOCK
#undef QZ_OFFSET_FILTER
