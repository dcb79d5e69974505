// The futures preset-order view: construction, data exchange, start-up and
// destruction, the message map, the tab pages, the contract choice, the
// layout and the keys.
#include "presets/qh_ymd.h"

#include <cstring>

#include "core/helper_registration.h"
#include "core/logout.h"
#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "host/host_codes.h"
#include "module/globals.h"
#include "platform/controls/commctrl.h"
#include "platform/ui/keys.h"
#include "platform/ui/window.h"
#include "resources/futures_preset_dialog.h"
#include "services/edit_helpers.h"
#include "services/lists/list_messages.h"
#include "services/show_stock.h"
#include "services/tip_list.h"
#include "tessel/mlang/mlang.h"
#include "triggers/triggered_order.h"

IMPLEMENT_DYNCREATE(CQhYmd, CFeatureView)

namespace {

// The settings-reload broadcast, which this view ignores.
constexpr UINT kSettingsReload = WM_USER + 5012;
// The account kind whose positions the host answers as 1502.
constexpr int kKindFutures = 16;

}  // namespace

// Picking another trading code and leaving the price field both run OnQueryMaxQty, while an edit
// of the price goes to OnChangePrice. The hedge box, the trigger kind and the comparison end in
// OnIgnore: a change in them starts no work of its own.
BEGIN_MESSAGE_MAP(CQhYmd, CFeatureView)
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_EN_CHANGE(qh::kQty, OnChangeQty)
  ON_EN_SETFOCUS(qh::kQty, OnEditSetFocus)
  ON_EN_CHANGE(qh::kPrice, OnChangePrice)
  ON_EN_SETFOCUS(qh::kPrice, OnEditSetFocus)
  ON_NOTIFY(TCN_SELCHANGE, qh::kTab, OnSelChangeTab)
  ON_BN_CLICKED(qh::kBuy, OnBuy)
  ON_NOTIFY(UDN_DELTAPOS, qh::kPriceFloatSpin, OnDeltaposPriceFloatSpin)
  ON_NOTIFY(UDN_DELTAPOS, qh::kTrigPriceSpin, OnDeltaposTriggerPriceSpin)
  ON_NOTIFY(UDN_DELTAPOS, qh::kQtySpin, OnDeltaposQuantitySpin)
  ON_NOTIFY(UDN_DELTAPOS, qh::kPriceSpin, OnDeltaposPriceSpin)
  ON_BN_CLICKED(qh::kSelectAll, OnSelectAll)
  ON_BN_CLICKED(qh::kReset, OnReset)
  ON_CBN_SELCHANGE(qh::kKp, OnSelchangeOffset)
  ON_EN_CHANGE(qh::kPriceFloat, OnChangePriceFloat)
  ON_EN_SETFOCUS(qh::kPriceFloat, OnEditSetFocus)
  ON_CBN_SELCHANGE(qh::kContract, OnSelchangeContract)
  ON_CBN_EDITCHANGE(qh::kContract, OnEditchangeContract)
  ON_BN_CLICKED(qh::kDelete, OnDelete)
  ON_BN_CLICKED(qh::kAutoWt, OnAutoPlace)
  ON_BN_CLICKED(qh::kHedge, OnIgnore)
  ON_CBN_SELCHANGE(qh::kTrigKind, OnIgnore)
  ON_BN_CLICKED(qh::kTipList, OnTipList)
  ON_EN_CHANGE(qh::kTrigPrice, OnChangeTriggerPrice)
  ON_EN_SETFOCUS(qh::kTrigPrice, OnEditSetFocus)
  ON_CBN_SELCHANGE(qh::kCompare, OnIgnore)
  ON_BN_CLICKED(qh::kClearAll, OnClearAll)
  ON_CBN_SELCHANGE(qh::kJybm, OnQueryMaxQty)
  ON_CBN_SELCHANGE(qh::kPriceType, OnSelchangePriceKind)
  ON_EN_KILLFOCUS(qh::kPrice, OnQueryMaxQty)
  ON_NOTIFY(NM_DBLCLK, qh::kGfList, OnDblclkPositionsList)
  ON_BN_CLICKED(qh::kSell, OnSell)
  ON_EN_CHANGE(qh::kHitCount, OnChangeHitCount)
  ON_EN_SETFOCUS(qh::kHitCount, OnEditSetFocus)
  ON_NOTIFY(UDN_DELTAPOS, qh::kHitCountSpin, OnDeltaposHitCountSpin)
  ON_NOTIFY(NM_DBLCLK, qh::kZdyList, OnDblclkCustomList)
  ON_MESSAGE(host::WM_VIEW_ACTIVATE, OnViewActivate)
  ON_MESSAGE(host::WM_HOST_REPLY, OnHostReply)
  ON_MESSAGE(host::WM_HQ_PRICE_CLICK, OnHqPriceClick)
  ON_MESSAGE(WM_CURACCOUNT_CHANGED, OnCurAccountChanged)
  ON_MESSAGE(WM_ACCOUNT_STATE, OnAccountState)
  ON_MESSAGE(WM_YMD_DONE, OnYmdDone)
  ON_MESSAGE(WM_LIST_SORTED, OnListSorted)
  ON_MESSAGE(host::WM_VIEW_REFRESH, OnViewRefresh)
  ON_MESSAGE(kSettingsReload, OnIgnoreMessage)
END_MESSAGE_MAP()

CQhYmd::CQhYmd() : CFeatureView(qh::kDialogId) {
  RegisterFuturesPresetDialog();
  // The positions function follows the account kind: kind 16 asks with kFnPositionsKind16, every
  // other kind with kFnPositions, which is also the member's default.
  m_nGfFunc = g_nFirstAccountKind == kKindFutures ? qh::kFnPositionsKind16 : qh::kFnPositions;
}

// This body runs before the members and the CFeatureView part are destroyed, so each wrapper is
// still whole when DestroyCtrl is called on it.
CQhYmd::~CQhYmd() {
  // The host controls go back to the host before the window does.
  for (CHostCtrl* c : std::initializer_list<CHostCtrl*>{&m_chkHedge, &m_chkAutoWt, &m_quote, &m_lblRule, &m_lblFunds,
                                                        &m_lblBuyAvail, &m_lblSellAvail, &m_btnClear, &m_btnTip,
                                                        &m_btnDelete, &m_btnReset, &m_btnAll, &m_btnBuy, &m_btnSell})
    c->DestroyCtrl();
}

// Runs on every UpdateData, in both directions. The members are bound to their controls first,
// then the host controls are placed, and only then are values copied.
void CQhYmd::DoDataExchange(CDataExchange* dx) {
  CFeatureView::DoDataExchange(dx);
  DDX_Control(dx, qh::kZdyList, m_listZdy);
  DDX_Control(dx, qh::kHitCount, m_edHitCount);
  DDX_Control(dx, qh::kQty, m_edQty);
  DDX_Control(dx, qh::kPrice, m_edPrice);
  DDX_Control(dx, qh::kTab, m_tab);
  DDX_Control(dx, qh::kYmdList, m_listYmd);
  DDX_Control(dx, qh::kKp, m_cbKp);
  DDX_Control(dx, qh::kPriceFloat, m_edPriceFloat);
  DDX_Control(dx, qh::kContract, m_cbContract);
  DDX_Control(dx, qh::kGfList, m_listGf);
  DDX_Control(dx, qh::kTrigKind, m_cbTrigKind);
  DDX_Control(dx, qh::kTrigPrice, m_edTrigPrice);
  DDX_Control(dx, qh::kCompare, m_cbCompare);
  DDX_Control(dx, qh::kJybm, m_cbJybm);
  DDX_Control(dx, qh::kPriceType, m_cbPriceType);

  // The host controls, once, in the order the host expects them.
  struct Placed {
    CHostCtrl* ctrl;
    UINT id;
  };
  const Placed placed[] = {
      {&m_lblSellAvail, qh::kSellAvail}, {&m_lblBuyAvail, qh::kBuyAvail}, {&m_lblFunds, qh::kFunds},
      {&m_btnBuy, qh::kBuy},             {&m_btnAll, qh::kSelectAll},     {&m_btnReset, qh::kReset},
      {&m_btnDelete, qh::kDelete},       {&m_btnTip, qh::kTipList},       {&m_btnClear, qh::kClearAll},
      {&m_btnSell, qh::kSell},           {&m_lblRule, qh::kRule},         {&m_chkAutoWt, qh::kAutoWt},
      {&m_chkHedge, qh::kHedge},
  };
  for (const Placed& p : placed) ReplaceDlgItemOnce(*p.ctrl, m_helpers.pPort, m_hWnd, p.id);

  // The check boxes are exchanged after the loop above, because kAutoWt and kHedge are among the
  // items it replaces; DDX_Check looks the controls up by id.
  DDX_Check(dx, qh::kAutoWt, m_bAutoWt);
  DDX_Check(dx, qh::kHedge, m_bHedge);
  struct Limited {
    UINT id;
    std::string* value;
    int max;
  };
  const Limited limited[] = {
      {qh::kTrigPrice, &m_strTrigPrice, 9}, {qh::kPriceFloat, &m_strPriceFloat, 9}, {qh::kPrice, &m_strPrice, 9},
      {qh::kQty, &m_strQty, 9},             {qh::kContract, &m_strContract, 20},    {qh::kHitCount, &m_strHitCount, 2},
  };
  for (const Limited& l : limited) {
    DDX_Text(dx, static_cast<int>(l.id), *l.value);
    DDV_MaxChars(dx, *l.value, l.max);
    // The first field that fails ends the exchange, so the order of the table counts. With an
    // over-long price, the trigger price and the float have already been copied, while m_strQty,
    // m_strContract and m_strHitCount keep their former values.
    if (dx->failed()) return;
  }
}

BOOL CQhYmd::OnInitDialog() {
  CFeatureView::OnInitDialog();
  QhYmdPanelWnd = m_hWnd;
  // Binds the control members that InitListsAndTabs works on and writes the starting values into
  // the form, such as "1" for the hit count.
  UpdateData(FALSE);
  InitListsAndTabs();
  // The lists take the view's size from the start, as after a resize.
  LayoutLists();
  ::SetFocus(m_cbContract.GetSafeHwnd());
  SetTimer(qh::TIMER_START, 100, nullptr);
  return TRUE;
}

// Both timers are stopped whichever of them is running; KillTimer on one that is not set merely
// fails. The base handler comes last, after the last use of m_hWnd here.
void CQhYmd::OnDestroy() {
  KillTimer(qh::TIMER_START);
  KillTimer(qh::TIMER_CLEANUP);
  // No notice may go to a window that is gone (or whose handle was reused).
  HWND self = m_hWnd;
  // The handle is cleared only while it is still this window's. If a second view has stored its
  // own handle meanwhile, the exchange fails and that view goes on getting notices.
  QhYmdPanelWnd.compare_exchange_strong(self, nullptr);
  CFeatureView::OnDestroy();
}

void CQhYmd::OnChangeQty() { FilterEditInput(this, &m_edQty, 10, -1); }

void CQhYmd::OnChangePrice() {
  // The decimals are counted again at each edit, so the filter follows the tick now in m_szTick:
  // "0.02" allows 2 decimals, "5" allows 0.
  m_nPriceDecimals = CountDecimals(m_szTick);
  FilterEditInput(this, &m_edPrice, 4, m_nPriceDecimals);
}

void CQhYmd::OnSelChangeTab(NMHDR*, LRESULT* result) {
  ShowTabPage();
  if (result) *result = 0;
}

// Takes the form's values into the members even when the tab has not changed. m_nCurTab starts at
// 0, so a call with tab 0 still selected shows and hides nothing.
void CQhYmd::ShowTabPage() {
  UpdateData(TRUE);
  const int tab = m_tab.GetCurSel();
  if (tab == m_nCurTab) return;
  m_nCurTab = tab;
  // Tab 0 shows the preset list with its buttons and rule label, tab 1 the positions. Any other
  // value, including the -1 of a tab control without a selection, shows the user's own contracts,
  // so one list is visible at a time.
  const int presetShow = tab == 0 ? SW_SHOW : SW_HIDE;
  for (UINT id : {qh::kYmdList, qh::kSelectAll, qh::kClearAll, qh::kDelete, qh::kTipList, qh::kRule})
    ::ShowWindow(::GetDlgItem(m_hWnd, static_cast<int>(id)), presetShow);
  ::ShowWindow(m_listGf.GetSafeHwnd(), tab == 1 ? SW_SHOW : SW_HIDE);
  ::ShowWindow(m_listZdy.GetSafeHwnd(), tab != 0 && tab != 1 ? SW_SHOW : SW_HIDE);
}

// Carries a new contract choice through the form and the quote. Without a quote control it stops
// after ClearQuoteCode, and the price and available quantities stay as they were.
void CQhYmd::OnContractChanged() {
  ClearQuoteCode();
  if (!m_quote.GetSafeHwnd()) return;
  // The price and the six available quantities belong to the former contract, so they are emptied
  // before the new code is shown.
  m_strPrice.clear();
  for (std::string& a : m_strAvail) a.clear();
  UpdateData(FALSE);
  OnSelchangeOffset();
  // The code comes from the selected row of the combo, not from m_strContract or the typed text;
  // with no row selected it is "".
  const std::string code = SelectedText(m_cbContract);
  m_bNewContract = TRUE;
  if (IGlanceCtrl* q = m_quote.GetCtrl()) q->SetCode(code.c_str());
  ShowStockInQuote(m_helpers.pPort, m_hWnd, 3, code);
  // Has the quote control report with WM_HQ_PRICE_CLICK, which the message map takes to
  // OnHqPriceClick.
  if (IGlanceCtrl* q = m_quote.GetCtrl()) q->SetNotify(0, host::WM_HQ_PRICE_CLICK);
}

void CQhYmd::OnSize(UINT type, int cx, int cy) {
  CFeatureView::OnSize(type, cx, cy);
  LayoutLists();
}

void CQhYmd::LayoutLists() {
  // WM_SIZE can arrive while the window is being created, before the list is bound; there is
  // nothing to lay out yet.
  if (!m_listYmd.GetSafeHwnd()) return;
  RECT group = {};
  // The quote control is fitted to the group box. GetWindowRect gives screen coordinates and
  // MoveWindow on a child wants client ones, so both corners are converted.
  if (HWND g = ::GetDlgItem(m_hWnd, static_cast<int>(qh::kQuoteGroup))) {
    ::GetWindowRect(g, &group);
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&group.left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&group.right));
    if (m_quote.GetSafeHwnd())
      ::MoveWindow(m_quote.GetSafeHwnd(), group.left, group.top, group.right - group.left, group.bottom - group.top,
                   TRUE);
  }
  RECT list = {};
  ::GetWindowRect(m_listYmd.GetSafeHwnd(), &list);
  // The preset list's top left corner stays put and sets the place of all three lists; only width
  // and height follow the window. With a client area of 400 by 300 and the corner at (10, 120),
  // the lists become 388 by 178.
  POINT corner = {list.left, list.top};
  ::ScreenToClient(m_hWnd, &corner);
  RECT client = {};
  ::GetClientRect(m_hWnd, &client);
  const int w = client.right - corner.x - 2;
  const int h = client.bottom - corner.y - 2;
  // Hidden lists are sized as well, so ShowTabPage can switch pages without any layout.
  for (CTradeListCtrl* l : {&m_listYmd, &m_listGf, &m_listZdy})
    if (l->GetSafeHwnd()) ::MoveWindow(l->GetSafeHwnd(), corner.x, corner.y, w, h, TRUE);
}

void CQhYmd::OnTipList() {
  OpenTipList(m_helpers.pPort);
}

// Turns Tab, Down and Enter into a step to the next control and Up into a step back. The key is
// used up even when the focus does not move, so Enter presses no button and the arrows do not
// change a combo's selection.
BOOL CQhYmd::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    const bool forward = msg->wParam == VK_TAB || msg->wParam == VK_DOWN || msg->wParam == VK_RETURN;
    const bool back = msg->wParam == VK_UP;
    if (forward || back) {
      HWND focus = ::GetFocus();
      // The combo's edit stands for the combo.
      if (focus && ::GetParent(focus) != m_hWnd && ::IsChild(m_hWnd, focus)) focus = ::GetParent(focus);
      HWND next = ::GetNextDlgTabItem(m_hWnd, focus, back ? TRUE : FALSE);
      const int id = next ? ::GetDlgCtrlID(next) : 0;
      // The focus stays where it is when a forward step would land on the hit count or a backward
      // step on the contract combo.
      const bool refused = forward ? id == static_cast<int>(qh::kHitCount) : id == static_cast<int>(qh::kContract);
      if (next && !refused) ::SetFocus(next);
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

std::string CQhYmd::ComboText(const CComboBox& combo, int item) const {
  std::string text;
  // The range check also covers the -1 that GetCurSel gives without a selection, so SelectedText
  // then returns "".
  if (item >= 0 && item < combo.GetCount()) combo.GetLBText(item, text);
  return text;
}

std::string CQhYmd::SelectedText(const CComboBox& combo) const { return ComboText(combo, combo.GetCurSel()); }

void CQhYmd::SetLabelText(CLabel& label, UINT id, const std::string& text) {
  // Without the host's label control the text goes to the plain dialog item under the same id.
  // Either way the item is redrawn.
  if (ILabelCtrl* l = label.GetCtrl()) l->SetText(text.c_str());
  else ::SetWindowText(::GetDlgItem(m_hWnd, static_cast<int>(id)), text.c_str());
  InvalidateDlgItem(this, static_cast<int>(id));
}

// The focus moves to the field in question even when there is no GUI helper to show the message.
void CQhYmd::MessageAndFocus(UINT textId, UINT focusId) {
  if (m_helpers.pGui)
    m_helpers.pGui->MessageBox(GetResString(nullptr, textId), GetResString(nullptr, 10001), MB_ICONINFORMATION,
                               m_hWnd, 0);
  ::SetFocus(::GetDlgItem(m_hWnd, static_cast<int>(focusId)));
}
