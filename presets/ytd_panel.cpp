// The view object itself: construction, data exchange, initialisation,
// layout, the fee-rate reload, the entry aids and the message map.
#include "presets/ytd_panel.h"

#include <cstdlib>
#include <string>

#include "api/fyx_helper.h"
#include "core/helper_registration.h"
#include "core/logout.h"
#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "module/globals.h"
#include "platform/controls/commctrl.h"
#include "platform/text/format.h"
#include "presets/ytd_text.h"
#include "resources/prefill_dialog.h"
#include "services/edit_helpers.h"
#include "services/lists/info_message_box.h"
#include "services/lists/list_messages.h"
#include "services/sys_settings.h"
#include "triggers/triggered_order.h"

namespace {

// OnPlaceOrder uses the same id as a literal for the note in its confirmation text when
// m_bAutoOrder is set, so both places show one wording.
constexpr UINT kStrAutoOrderRisk = 10114;  // "风险提示：该设置确认后将自动下单!"

// Whether an edit's text reads as a number other than zero.
double TextValue(CEdit* edit) { return std::atof(edit->GetWindowTextString().c_str()); }

}  // namespace

IMPLEMENT_DYNCREATE(CDlgYtd, CFeatureView)

CDlgYtd::CDlgYtd() : CFeatureView((RegisterPrefillDialog(), ytd::kDialogId)) {}

// Members go in reverse order of declaration: the host controls are handed
// back, the lists release their rows; the view base ends a busy state left.
CDlgYtd::~CDlgYtd() = default;

// Runs in both directions: UpdateData(TRUE) reads the window into the members, UpdateData(FALSE)
// writes them back. Controls are attached first because the time picker below is used through its
// member.
void CDlgYtd::DoDataExchange(CDataExchange* dx) {
  CFeatureView::DoDataExchange(dx);
  struct Attached {
    UINT id;
    CWnd* wnd;
  };
  const Attached attached[] = {
      {ytd::kGfList, &m_listGf},       {ytd::kTab, &m_tab},           {ytd::kGddm, &m_cbGddm},
      {ytd::kCode, &m_edCode},         {ytd::kScan, &m_edScan},       {ytd::kYtdList, &m_listYtd},
      {ytd::kDirection, &m_cbDirection}, {ytd::kCompare, &m_cbCompare}, {ytd::kTrigType, &m_cbTrigType},
      {ytd::kTrigPrice, &m_edTrigPrice}, {ytd::kQty, &m_edQty},       {ytd::kPrice, &m_edPrice},
      {ytd::kTrigTime, &m_dtTrigger},
  };
  for (const Attached& a : attached) DDX_Control(dx, static_cast<int>(a.id), *a.wnd);

  struct Limited {
    UINT id;
    std::string* value;
    int max;
  };
  // The limits fit the checks in OnPlaceOrder: a code may have at most 6 characters here and needs
  // at least 6 there, so exactly 6 pass; two characters are enough for the largest scan interval,
  // 20.
  const Limited limited[] = {
      {ytd::kPrice, &m_strPrice, 9}, {ytd::kQty, &m_strQty, 9}, {ytd::kTrigPrice, &m_strTrigPrice, 9},
      {ytd::kScan, &m_strScan, 2},   {ytd::kCode, &m_strCode, 6},
  };
  for (const Limited& l : limited) {
    DDX_Text(dx, static_cast<int>(l.id), *l.value);
    // DDV_MaxChars must directly follow the DDX_Text of the same field, since a failed check
    // refers to the control exchanged last.
    DDV_MaxChars(dx, *l.value, l.max);
    // A failed field ends the pass: the fields after it, the trigger time and the auto-order flag
    // keep their earlier values.
    if (dx->failed()) return;
  }
  DDX_Text(dx, ytd::kName, m_strName);
  // The picker holds the trigger time.
  if (m_dtTrigger.GetSafeHwnd()) {
    if (dx->m_bSaveAndValidate) {
      CTime t;
      // A picker without a valid time leaves the last trigger time in place.
      if (m_dtTrigger.GetTime(t) == GDT_VALID) m_tmTrigger = t;
    } else {
      m_dtTrigger.SetTime(&m_tmTrigger);
    }
  }
  DDX_Check(dx, ytd::kAutoOrder, m_bAutoOrder);

  // Host controls in place of their placeholders, once each.
  IAddinPort* port = m_helpers.pPort;
  struct Placed {
    CHostCtrl* ctrl;
    UINT id;
  };
  const Placed placed[] = {
      {&m_lblMaxTitle, ytd::kMaxTitle}, {&m_lblMaxValue, ytd::kMaxValue}, {&m_btnClear, ytd::kClearAll},
      {&m_btnDelete, ytd::kDelete},     {&m_btnPlace, ytd::kPlace},       {&m_btnAll, ytd::kSelectAll},
      {&m_btnReset, ytd::kReset},       {&m_lblQtyTitle, ytd::kQtyTitle}, {&m_lblPriceTitle, ytd::kPriceTitle},
      {&m_lblTrigTitle, ytd::kTrigTitle}, {&m_btnTip, ytd::kTipList},     {&m_chkAuto, ytd::kAutoOrder},
  };
  // This function runs again with every UpdateData, so a placeholder already replaced must not be
  // replaced a second time.
  for (const Placed& p : placed) ReplaceDlgItemOnce(*p.ctrl, port, m_hWnd, p.id);
}

// The order matters: m_tmTrigger starts at 0, so it is set to now before UpdateData(FALSE) fills
// the picker. The same call writes the initial scan interval "5", and InitControls then works on
// the attached controls.
BOOL CDlgYtd::OnInitDialog() {
  CFeatureView::OnInitDialog();
  OnSettingsReload(0, 0);
  YtdPanelWnd = m_hWnd;
  m_tmTrigger = CTime::GetCurrentTime();
  UpdateData(FALSE);
  InitControls();
  FocusItem(ytd::kCode);
  SetTimer(ytd::TIMER_START, 100, nullptr);
  return TRUE;
}

void CDlgYtd::InitControls() {
  InitYtdList();
  InitGfList();
  InitCombos();
  InitTab();
  // Without the marker the rectangle stays empty and the quote is created with no area.
  RECT box = {};
  if (CWnd* marker = GetDlgItem(static_cast<int>(ytd::kQuoteBox))) {
    // GetWindowRect answers in screen coordinates, while a child window is placed in its parent's
    // client coordinates.
    marker->GetWindowRect(&box);
    ScreenToClient(&box);
  }
  m_quote.Create(m_helpers.pPort, m_hWnd, box, ytd::kQuote);
  if (m_quote.GetSafeHwnd()) {
    if (IGlanceCtrl* glance = m_quote.GetCtrl()) {
      // A click on a price in the quote comes back as this message, which the message map hands to
      // OnHqPriceClick.
      glance->SetNotify(1, host::WM_HQ_PRICE_CLICK);
      glance->SetOption(0, 1);
    }
  }
}

void CDlgYtd::InitCombos() {
  InitDirectionCombo();
  InitTrigTypeCombo();
  InitCompareCombo();
  FillGddmCombo();
}

// The view is closing: the workers and the active-account handler stop
// addressing it before its window goes.
void CDlgYtd::OnDestroy() {
  // The exchange writes the value it found into its first argument when the comparison fails, so a
  // copy is passed and m_hWnd stays intact. If another view has published its window meanwhile,
  // that handle is left alone.
  HWND self = m_hWnd;
  YtdPanelWnd.compare_exchange_strong(self, nullptr);
  CFeatureView::OnDestroy();
}

// The marker's place is given to the quote, and both lists get one shared rectangle, as the tab
// shows one or the other. Sizing can happen before the controls exist, hence the null checks.
void CDlgYtd::OnSize(UINT type, int cx, int cy) {
  CFeatureView::OnSize(type, cx, cy);
  CWnd* list = GetDlgItem(static_cast<int>(ytd::kYtdList));
  if (!list) return;
  if (m_quote.GetSafeHwnd()) {
    if (CWnd* marker = GetDlgItem(static_cast<int>(ytd::kQuoteBox))) {
      RECT box;
      marker->GetWindowRect(&box);
      ScreenToClient(&box);
      ::MoveWindow(m_quote.GetSafeHwnd(), box.left, box.top, box.right - box.left, box.bottom - box.top, TRUE);
    }
  }
  RECT client;
  GetClientRect(&client);
  RECT l;
  list->GetWindowRect(&l);
  ScreenToClient(&l);
  // The list's top left corner stays fixed and its far edges follow the client area less 2 pixels:
  // a client width of 800 with the list at 300 gives 498.
  const int width = client.right - client.left - l.left - 2;
  const int height = client.bottom - client.top - l.top - 2;
  for (UINT id : {ytd::kYtdList, ytd::kGfList}) {
    // A client area smaller than the list's corner would give a negative size, such as 250 - 300 -
    // 2 = -52; it becomes 0, and the next larger size restores the list.
    if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->MoveWindow(l.left, l.top, width > 0 ? width : 0, height > 0 ? height : 0, TRUE);
  }
}

// Works out m_dFeeRate from the account's own setting, then the account's configuration, then "8"
// without an account. OnInitDialog calls it directly; neither message parameter is used.
LRESULT CDlgYtd::OnSettingsReload(WPARAM, LPARAM) {
  IAddinPort* port = m_helpers.pPort;
  LoadSysSettings(port, 0);
  LoadSysSettings(port, 3);
  ClientInfo* rec = CurrentAccount();
  // Without a current account the configured default stands.
  char fee[100] = {};
  if (rec) {
    // The item name carries the account id, so each account has its own fee entry.
    const std::string item = "F" + rec->szAccountId;
    ExchangeSysSetString(port, TRUE, "fyx", "vipfee", item.c_str(), fee, sizeof fee, "");
  }
  std::string text = fee;
  // An empty, non-numeric or zero setting reads as 0 and falls back, so a fee of zero cannot be
  // chosen through it. strnlen bounds the read should the array be full with no terminator.
  if (std::atof(text.c_str()) == 0) text = rec ? std::string(rec->Config.FYXVIPCSFL, strnlen(rec->Config.FYXVIPCSFL, sizeof rec->Config.FYXVIPCSFL)) : "8";
  if (text.size() > 99) text.resize(99);
  // The text counts ten-thousandths: "8" becomes 0.0008, the member's initial value, and "2.5"
  // becomes 0.00025.
  m_dFeeRate = std::atof(text.c_str()) * 0.0001;
  return 0;
}

void CDlgYtd::OnChangeQty() { FilterEditInput(this, &m_edQty, 10, -1); }
void CDlgYtd::OnChangePrice() { FilterEditInput(this, &m_edPrice, 4, 3); }
void CDlgYtd::OnChangeTrigPrice() { FilterEditInput(this, &m_edTrigPrice, 4, 3); }

void CDlgYtd::OnDeltaPosPrice(NMHDR* nm, LRESULT* result) {
  *result = 0;
  // Only iDelta is taken from the spin control; the edit's own text is the value being stepped.
  StepPrice(&m_edPrice, reinterpret_cast<NMUPDOWN*>(nm)->iDelta);
  m_edPrice.SetFocus();
}
void CDlgYtd::OnDeltaPosQty(NMHDR* nm, LRESULT* result) {
  *result = 0;
  StepQuantity(&m_edQty, reinterpret_cast<NMUPDOWN*>(nm)->iDelta);
  m_edQty.SetFocus();
}
void CDlgYtd::OnDeltaPosScan(NMHDR* nm, LRESULT* result) {
  *result = 0;
  StepScanInterval(&m_edScan, reinterpret_cast<NMUPDOWN*>(nm)->iDelta);
  m_edScan.SetFocus();
}
void CDlgYtd::OnDeltaPosTrigPrice(NMHDR* nm, LRESULT* result) {
  *result = 0;
  StepPrice(&m_edTrigPrice, reinterpret_cast<NMUPDOWN*>(nm)->iDelta);
  m_edTrigPrice.SetFocus();
}

// The value moves against the proposed change: the up arrow (-1) raises it.
void CDlgYtd::StepPrice(CEdit* edit, int delta) {
  // Any decimals other than 2 give three places. The price and the trigger price share this
  // choice.
  StepPriceEdit(edit, m_nPriceDecimals == 2 ? "%.2f" : "%.3f", delta);
}

// Moves by 100 per step and keeps any remainder: 150 with delta -1 becomes 250, and 50 with delta
// 1 becomes 0, not -50. The upper bound is the largest multiple of 100 that fits the 9 characters
// DoDataExchange allows.
void CDlgYtd::StepQuantity(CEdit* edit, int delta) {
  long long v = std::atoll(edit->GetWindowTextString().c_str()) - 100LL * delta;
  if (v < 0) v = 0;
  if (v > 999999900LL) v = 999999900LL;
  edit->SetWindowText(Format("%I64d", v).c_str());
}

// Keeps to the 2 to 20 that OnPlaceOrder accepts. A fraction is dropped and an empty edit counts
// as 0, so one step up from empty gives 1, raised to 2.
void CDlgYtd::StepScanInterval(CEdit* edit, int delta) {
  int v = static_cast<int>(TextValue(edit)) - delta;
  if (v < 2) v = 2;
  if (v > 20) v = 20;
  edit->SetWindowText(Format("%d", v).c_str());
}

void CDlgYtd::OnAutoOrder() {
  // Without this read m_bAutoOrder would still hold the state before the click.
  UpdateData(TRUE);
  // The box only informs; its answer is ignored and the tick stays.
  if (m_bAutoOrder) ShowMessage(ytd::Res(kStrAutoOrderRisk));
}

// Falls back to InfoMessageBox when the host offers no interface. OnPlaceOrder compares the result
// with IDCANCEL, so both paths have to return the pressed button's id.
int CDlgYtd::ShowMessage(const char* text, UINT type) {
  if (IKrGUIUtility* gui = m_helpers.pGui)
    return gui->MessageBox(text, ytd::Res(kStrInfoCaption), type, m_hWnd, 0);
  return InfoMessageBox(m_hWnd, text, type);
}

void CDlgYtd::FocusItem(UINT id) { FocusDlgItem(this, static_cast<int>(id)); }

// Visibility and enabling change together, because a hidden window left enabled could still hold
// the keyboard focus. An id with no control is ignored.
void CDlgYtd::ShowItem(UINT id, BOOL show) {
  if (CWnd* w = GetDlgItem(static_cast<int>(id))) {
    w->ShowWindow(show ? SW_SHOW : SW_HIDE);
    w->EnableWindow(show);
  }
}

// Text set by code raises EN_CHANGE as typing does, so a spin step also runs the edit's change
// handler, such as OnChangeQty after StepQuantity. WM_LIST_SORTED goes straight to FillGfList,
// which therefore keeps the signature of a message handler.
BEGIN_MESSAGE_MAP(CDlgYtd, CFeatureView)
  ON_EN_CHANGE(ytd::kQty, OnChangeQty)
  ON_EN_CHANGE(ytd::kPrice, OnChangePrice)
  ON_EN_CHANGE(ytd::kTrigPrice, OnChangeTrigPrice)
  ON_EN_SETFOCUS(ytd::kQty, OnEditSetFocus)
  ON_EN_SETFOCUS(ytd::kPrice, OnEditSetFocus)
  ON_EN_SETFOCUS(ytd::kTrigPrice, OnEditSetFocus)
  ON_EN_SETFOCUS(ytd::kScan, OnEditSetFocus)
  ON_NOTIFY(UDN_DELTAPOS, ytd::kPriceSpin, OnDeltaPosPrice)
  ON_NOTIFY(UDN_DELTAPOS, ytd::kQtySpin, OnDeltaPosQty)
  ON_NOTIFY(UDN_DELTAPOS, ytd::kScanSpin, OnDeltaPosScan)
  ON_NOTIFY(UDN_DELTAPOS, ytd::kTrigPriceSpin, OnDeltaPosTrigPrice)
  ON_BN_CLICKED(ytd::kAutoOrder, OnAutoOrder)
  ON_WM_SIZE()
  ON_BN_CLICKED(ytd::kReset, OnReset)
  ON_CBN_SELCHANGE(ytd::kDirection, OnSelchangeDirection)
  ON_CBN_SELCHANGE(ytd::kTrigType, OnSelchangeTrigType)
  ON_EN_CHANGE(ytd::kCode, OnChangeCode)
  ON_EN_SETFOCUS(ytd::kCode, OnSetfocusCode)
  ON_WM_TIMER()
  ON_BN_CLICKED(ytd::kPlace, OnPlaceOrder)
  ON_BN_CLICKED(ytd::kSelectAll, OnSelectAll)
  ON_BN_CLICKED(ytd::kClearAll, OnClearAll)
  ON_BN_CLICKED(ytd::kDelete, OnDeleteYtd)
  ON_EN_CHANGE(ytd::kScan, OnChangeScan)
  ON_NOTIFY(DTN_DATETIMECHANGE, ytd::kTrigTime, OnTrigTimeChange)
  ON_BN_CLICKED(ytd::kTipList, OnTipList)
  ON_NOTIFY(NM_DBLCLK, ytd::kYtdList, OnDblClkYtdList)
  ON_NOTIFY(NM_DBLCLK, ytd::kGfList, OnDblClkGfList)
  ON_NOTIFY(TCN_SELCHANGE, ytd::kTab, OnTabSelChange)
  ON_EN_KILLFOCUS(ytd::kPrice, OnKillFocusPrice)
  ON_MESSAGE(host::WM_HOST_REPLY, OnHostReply)
  ON_MESSAGE(host::WM_HQ_PRICE_CLICK, OnHqPriceClick)
  ON_MESSAGE(WM_CURACCOUNT_CHANGED, OnCurAccountChanged)
  ON_MESSAGE(WM_ACCOUNT_STATE, OnAccountState)
  ON_MESSAGE(WM_YMD_DONE, OnYmdDone)
  ON_MESSAGE(WM_SETTINGS_RELOAD, OnSettingsReload)
  ON_MESSAGE(WM_LIST_SORTED, FillGfList)
  ON_MESSAGE(host::WM_VIEW_REFRESH, OnViewRefresh)
  ON_MESSAGE(host::WM_VIEW_ACTIVATE, OnViewActivate)
  ON_WM_DESTROY()
END_MESSAGE_MAP()
