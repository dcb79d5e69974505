// The panel object itself: construction, data exchange, start-up, close,
// the handlers of the operations built later, and the message map.
#include <cstring>
#include <string>

#include "api/fyx_helper.h"
#include "accounts/fills_worker.h"
#include "accounts/order_cache.h"
#include "accounts/request_records.h"
#include "core/app.h"
#include "core/helper_registration.h"
#include "host/addin_port.h"
#include "host/helper_calls.h"
#include "host/host_codes.h"
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/controls/commctrl.h"
#include "platform/text/format.h"
#include "resources/multiaccount_dialog.h"
#include "services/edit_helpers.h"
#include "services/lists/list_messages.h"
#include "services/panel_windows.h"
#include "services/sys_settings.h"
#include "services/tip_list.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

namespace {

// Red marks the buy side and green the sell side; InitControls gives these colours to the captions
// and to the conditional order buttons of each side.
constexpr COLORREF kBuyColour = RGB(255, 0, 0);
constexpr COLORREF kSellColour = RGB(0, 128, 0);

// A button is named by pointer to member, not by address, so the table can be a compile-time
// constant shared by whichever panel object exists; InitControls applies it to its own instance.
struct Tip {
  CButtonEx CVipHQksDlg::*button;
  UINT text;
};
// The numbers are string resource ids, looked up only when the tips are added. A new button needs
// just a row here, as InitControls walks the whole table.
constexpr Tip kTips[] = {
    {&CVipHQksDlg::m_btnChaseBuy, 10468}, {&CVipHQksDlg::m_btnDipBuy, 10469},
    {&CVipHQksDlg::m_btnTimedBuy, 10470}, {&CVipHQksDlg::m_btnTakeProfit, 10471},
    {&CVipHQksDlg::m_btnStopLoss, 10472}, {&CVipHQksDlg::m_btnTimedSell, 10473},
};

}  // namespace

// The comma expression registers the dialog first and then yields its id. It sits in the base's
// argument because the base is constructed before any member or the body runs, so a call in the
// body would come too late for it.
CVipHQksDlg::CVipHQksDlg() : CFeatureView((RegisterMultiaccountDialog(), vip::kDialogId)) {
  {
    // The braces end the lock before the cursor and pen are made, so the settings are held only
    // for the one read. The live ratio and the saved one start equal, both from the same setting.
    ScopedLock lock(SysSettingsLock);
    m_dSplitRate = m_dSplitRateSaved = DividerRatioFromSetting(SysSettings.lrrate2);
  }
  m_hSplitCursor = TheApp().LoadCursor(vip::kSplitCursorId);
  m_penDivider.CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
}

// The members release themselves (pen, critical sections, host controls,
// lists); the view base ends a busy state that is still on.
CVipHQksDlg::~CVipHQksDlg() = default;

// Runs on every UpdateData, in both directions: TRUE reads the controls into the members, FALSE
// writes the members out. Windows are bound first, then texts and checks travel, and the host
// controls are placed last.
void CVipHQksDlg::DoDataExchange(CDataExchange* dx) {
  CFeatureView::DoDataExchange(dx);
  // Writes to the controls run no change handler (ShowData's rule holds for
  // every data exchange towards the controls).
  const bool toControls = !dx->m_bSaveAndValidate;
  // A depth and not a flag, because a write can start inside another one: the inner exchange takes
  // it from 2 back to 1, and the outer one still counts as writing. Each increment needs the
  // matching decrement at the end of this method, so an early return between them would leave the
  // depth above zero for good.
  if (toControls) ++m_nDataWriteDepth;
  struct Bound {
    UINT id;
    CWnd* wnd;
  };
  // An edit, list or combo has to be listed here before its member can be used as a window; until
  // the first exchange the member has no handle.
  const Bound bound[] = {
      {vip::kHistoryDays, &m_editHistoryDays}, {vip::kMmtjList, &m_listMmtj},
      {vip::kYmdList, &m_listYmd},             {vip::kEtfWtList, &m_listEtfWt},
      {vip::kPushCjList, &m_listPushCj},       {vip::kHistoryCjList, &m_listHistoryCj},
      {vip::kAllWtList, &m_listAllWt},         {vip::kZhZjList, &m_listZhZj},
      {vip::kZhList, &m_listZh},               {vip::kZhGroupCombo, &m_comboZhGroup},
      {vip::kCjhzList, &m_listCjhz},           {vip::kListTab, &m_tabList},
      {vip::kSellCode, &m_editSellCode},       {vip::kBuyCode, &m_editBuyCode},
      {vip::kSellQty, &m_editSellQty},         {vip::kSellPrice, &m_editSellPrice},
      {vip::kBuyQty, &m_editBuyQty},           {vip::kBuyPrice, &m_editBuyPrice},
      {vip::kCancelList, &m_listCancel},       {vip::kZhGfList, &m_listZhGf},
      {vip::kCjmxList, &m_listCjmx},
  };
  // DDX_Control attaches a member to its window on the first pass and leaves an attached one alone
  // later, so repeating this loop on every exchange is harmless.
  for (const Bound& b : bound) DDX_Control(dx, static_cast<int>(b.id), *b.wnd);

  struct Limited {
    UINT id;
    std::string* value;
    int max;
  };
  // Nine typed digits give at most 999999999, which is below the int limit of 2147483647, so a
  // typed quantity fits the integer that ReadOrderEntries parses it into. Codes take six
  // characters.
  const Limited limited[] = {
      {vip::kBuyPrice, &m_strBuyPrice, 9},   {vip::kBuyQty, &m_strBuyQty, 9},
      {vip::kSellPrice, &m_strSellPrice, 9}, {vip::kSellQty, &m_strSellQty, 9},
      {vip::kBuyCode, &m_strBuyCode, 6},     {vip::kSellCode, &m_strSellCode, 6},
  };
  // The length check must directly follow the transfer of the same field, since it applies to the
  // control the exchange handled last. Splitting this into two loops would tie every limit to the
  // wrong edit.
  for (const Limited& l : limited) {
    DDX_Text(dx, static_cast<int>(l.id), *l.value);
    DDV_MaxChars(dx, *l.value, l.max);
  }
  // Names and maximum quantities carry no length check here; SendWtRequest and the "all" buttons
  // use these members as the exchange left them.
  DDX_Text(dx, vip::kBuyName, m_strBuyName);
  DDX_Text(dx, vip::kSellName, m_strSellName);
  DDX_Text(dx, vip::kMaxBuy, m_strMaxBuy);
  DDX_Text(dx, vip::kMaxSell, m_strMaxSell);
  // The reverse boxes feed orders directly: SendWtRequest copies m_bBuyReverse into a buy and
  // m_bSellReverse into a sell, so a stale member would change what is sent.
  DDX_Check(dx, vip::kBuyReverseCheck, m_bBuyReverse);
  DDX_Check(dx, vip::kSellReverseCheck, m_bSellReverse);
  DDX_Check(dx, vip::kFilterAllCdCheck, m_bFilterAllCancelled);
  DDX_Check(dx, vip::kYmdDetailCheck, m_bYmdDetail);
  DDX_Check(dx, vip::kLinkQuoteCheck, m_bLinkQuote);
  DDX_Check(dx, vip::kMergeHistoryCheck, m_bMergeHistory);
  // Kept as text, not as a number, so an empty edit can be told from zero. Two characters allow at
  // most 99 days.
  DDX_Text(dx, vip::kHistoryDays, m_strHistoryDays);
  DDV_MaxChars(dx, m_strHistoryDays, 2);

  // Host controls in place of their placeholders, once each.
  IAddinPort* port = m_helpers.pPort;
  // Pairs the wrapper object with the dialog item whose place it takes.
  struct Placed {
    CHostCtrl* ctrl;
    UINT id;
  };
  const Placed first[] = {
      {&m_btnReverseSell, vip::kReverseSell}, {&m_btnReverseBuy, vip::kReverseBuy},
      {&m_btnTimedBuy, vip::kTimedBuy},       {&m_btnAutoSet, vip::kAutoSet},
      {&m_btnRefresh, vip::kRefreshButton},   {&m_lblSellQty, vip::kSellQtyCaption},
      {&m_lblSellPrice, vip::kSellPriceCaption}, {&m_lblBuyQty, vip::kBuyQtyCaption},
      {&m_lblBuyPrice, vip::kBuyPriceCaption}, {&m_btnSellAll, vip::kSellAllButton},
      {&m_btnBuyAll, vip::kBuyAllButton},     {&m_btnSellLock, vip::kSellLockButton},
      {&m_btnBuyLock, vip::kBuyLockButton},
  };
  // This is reached on every exchange, not only the first, so the replacement has to do nothing
  // for a control already placed.
  for (const Placed& p : first) ReplaceDlgItemOnce(*p.ctrl, port, m_hWnd, p.id);
  // The labels and their ids are matched by index alone, so the order of kBookLabels decides which
  // book cell each m_lblBook entry shows; both need 20 entries.
  for (int i = 0; i < 20; ++i) ReplaceDlgItemOnce(m_lblBook[i], port, m_hWnd, vip::kBookLabels[i]);
  // The last three entries reuse ids that the check transfers above also use, so a change of one
  // of these ids affects both the state and the placement.
  const Placed rest[] = {
      {&m_btnTakeProfit, vip::kTakeProfit},   {&m_btnChaseBuy, vip::kChaseBuy},
      {&m_btnStopLoss, vip::kStopLoss},       {&m_btnDipBuy, vip::kDipBuy},
      {&m_btnTimedSell, vip::kTimedSell},     {&m_btnPushDetail, vip::kPushDetail},
      {&m_btnTimeSliced, vip::kTimeSliced},   {&m_btnYmdDelete, vip::kYmdDelete},
      {&m_btnYmdSelectNone, vip::kYmdSelectNone}, {&m_btnYmdSelectAll, vip::kYmdSelectAll},
      {&m_btnTriggerTip, vip::kTriggerTip},   {&m_btnZhUnlock, vip::kZhUnlock},
      {&m_btnZhSelectAll, vip::kZhSelectAll}, {&m_btnZhLock, vip::kZhLock},
      {&m_btnZhClear, vip::kZhClear},         {&m_btnJgParam, vip::kJgParam},
      {&m_chkLinkQuote, vip::kLinkQuoteCheck}, {&m_chkBuyReverse, vip::kBuyReverseCheck},
      {&m_chkSellReverse, vip::kSellReverseCheck},
  };
  for (const Placed& p : rest) ReplaceDlgItemOnce(*p.ctrl, port, m_hWnd, p.id);
  // Lowered only after the host controls are in place, so change notices raised while they are
  // being placed during a write are covered too.
  if (toControls) --m_nDataWriteDepth;
}

// Overwrites every bound control with its member. A caller that wants to keep what the user has
// typed must call UpdateData(TRUE) first, as OnBuyAll and ReadOrderEntries do.
void CVipHQksDlg::ShowData() { UpdateData(FALSE); }

// True only for the panel that registered last: when a second panel stores its handle in
// g_hVipPanelWnd, the first one's handle no longer matches and it stops trading. SendPlannedOrder
// asks this again before each piece, so a long split ends when the panel is replaced or the module
// exits.
bool CVipHQksDlg::PanelOpen() const {
  return !g_bExit && m_hWnd != nullptr && g_hVipPanelWnd.load() == m_hWnd;
}

BOOL CVipHQksDlg::OnInitDialog() {
  CFeatureView::OnInitDialog();
  {
    // The lock covers just the read of the current account; the panel then works from its own
    // pointer, and a later change of g_pCurClient does not alter m_pClient by itself.
    ScopedLock lock(AccountRegistryLock);
    m_pClient = g_pCurClient;
  }
  // Without an account the panel stays an empty window: no lists, timers
  // or registrations.
  if (m_pClient == nullptr) return FALSE;

  SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(TheApp().LoadIcon(vip::kIconId)));
  // From here PanelOpen holds. The early return above skips this line, which is why a click on a
  // panel opened without an account is answered with the not-trading text by OrderClickMayStart.
  g_hVipPanelWnd = m_hWnd;
  RegisterPanelWindow(m_hWnd, 1);

  InitLists();
  InitTabs();
  UpdateToggleCaptions();
  LoadPriceLocks();
  InitFonts();
  LoadZhGroups();
  // Without a helper the panel still starts; it just gets no notice of group changes. With one,
  // the notice arrives as a window message and the message map hands it to OnZhGroupChanged.
  if (IHelper* helper = GroupHelper()) host::VipRegisterGroupNotice(helper, m_hWnd, host::WM_ZHGROUP_CHANGED);

  {
    // The members are filled under the lock and shown after it is released, so no control message
    // runs while the settings are held. The two reverse settings cross over: BFSSELL goes to the
    // buy member and BFSBUY to the sell member.
    ScopedLock lock(SysSettingsLock);
    m_bFilterAllCancelled = SysSettings.BALLCD;
    m_bYmdDetail = SysSettings.BCFMX;
    m_bLinkQuote = SysSettings.BRELAHQ;
    m_bMergeHistory = SysSettings.tjlscj;
    m_strHistoryDays = Format("%d", SysSettings.nlscjnum);
    m_bBuyReverse = SysSettings.BFSSELL;  // the buy side's box
    m_bSellReverse = SysSettings.BFSBUY;
  }
  // Must come before anything that calls UpdateData(TRUE), which would read the still unset boxes
  // back over the settings just loaded.
  ShowData();

  // The timer lets this method return first; its work begins from the message loop about 100 ms
  // later.
  SetTimer(vip::TIMER_START, 100, nullptr);
  // The first tick would come only after two seconds, so the linked security is polled once by
  // hand before the 2000 ms timer starts.
  if (m_bLinkQuote) {
    PollLinkedSecurity();
    SetTimer(vip::TIMER_LINKQUOTE, 2000, nullptr);
  }
  // Comes after ShowData because it needs the host controls that the data exchange places, and
  // after the settings because it reads m_bMergeHistory.
  InitControls();
  // Laid out at once: the host's first WM_SIZE may come late or not at all.
  RecalcLayout(FALSE);
  // FALSE tells the dialog manager not to move the focus to the first control.
  return FALSE;
}

// A host control can be absent, in which case GetCtrl gives null and that item simply keeps its
// default colour.
void CVipHQksDlg::InitControls() {
  for (CLabel* label : {&m_lblBuyQty, &m_lblBuyPrice})
    if (ILabelCtrl* c = label->GetCtrl()) c->SetTextColor(kBuyColour);
  for (CButtonEx* button : {&m_btnChaseBuy, &m_btnDipBuy, &m_btnTimedBuy})
    if (IButtonExCtrl* c = button->GetCtrl()) c->SetTextColor(kBuyColour);
  for (CLabel* label : {&m_lblSellQty, &m_lblSellPrice})
    if (ILabelCtrl* c = label->GetCtrl()) c->SetTextColor(kSellColour);
  for (CButtonEx* button : {&m_btnTakeProfit, &m_btnStopLoss, &m_btnTimedSell})
    if (IButtonExCtrl* c = button->GetCtrl()) c->SetTextColor(kSellColour);

  // If the tooltip window cannot be created, the panel runs without tips and nothing else depends
  // on it.
  if (m_toolTip.Create(this, TTS_ALWAYSTIP)) {
    m_toolTip.Activate(TRUE);
    m_toolTip.SetTipBkColor(RGB(255, 255, 255));
    m_toolTip.SetTipTextColor(RGB(0, 0, 200));
    // Times are in milliseconds: a tip appears after a tenth of a second and stays for five
    // seconds.
    m_toolTip.SetDelayTime(TTDT_INITIAL, 100);
    m_toolTip.SetDelayTime(TTDT_AUTOPOP, 5000);
    for (const Tip& tip : kTips) {
      // A string that is not found gives null, which becomes an empty tip text below rather than a
      // null pointer handed to AddTool.
      const char* text = GetResString(nullptr, tip.text);
      m_toolTip.AddTool(&(this->*tip.button), text != nullptr ? text : "");
    }
  }
  // The days edit is open only while merging is off, so this start state must agree with the box
  // just loaded from the settings.
  EnableItem(vip::kHistoryDays, m_bMergeHistory ? FALSE : TRUE);
}

// WM_CLOSE: the default handling only; the panel's clean-up is OnDestroy.
void CVipHQksDlg::OnClose() { Default(); }

// Only writes a trace line, so the user sees nothing. The text must be a valid C string, since it
// goes straight into %s.
void CVipHQksDlg::TraceNotBuilt(const char* what, UINT id) {
  WriteTraceLog(Format("多帐户面板: %s %u not built yet", what, id).c_str());
}

// The book's price clicks: this panel takes its prices from the book's
// menu and double-click messages instead.
LRESULT CVipHQksDlg::OnIgnoreMessage(WPARAM, LPARAM) { return 0; }

void CVipHQksDlg::OnTriggerTip() { OpenTipList(m_helpers.pPort); }

// Lets the framework create the panel from its run-time class, which needs the constructor without
// arguments. In the map that follows, the list clicks use ranges of a single id because a range
// handler receives the control's id, so one OnClickList can serve all those lists.
IMPLEMENT_DYNCREATE(CVipHQksDlg, CFeatureView)

BEGIN_MESSAGE_MAP(CVipHQksDlg, CFeatureView)
  ON_WM_CLOSE()
  ON_WM_TIMER()
  ON_NOTIFY(TCN_SELCHANGE, vip::kListTab, OnSelchangeListTab)
  // Order entry.
  ON_EN_CHANGE(vip::kBuyCode, OnChangeBuyCode)
  ON_EN_SETFOCUS(vip::kBuyCode, OnSetfocusBuyCode)
  ON_EN_CHANGE(vip::kSellCode, OnChangeSellCode)
  ON_EN_SETFOCUS(vip::kSellCode, OnSetfocusSellCode)
  ON_EN_CHANGE(vip::kBuyPrice, OnChangeBuyPrice)
  ON_EN_SETFOCUS(vip::kBuyPrice, OnSetfocusBuyPrice)
  ON_EN_CHANGE(vip::kBuyQty, OnChangeBuyQty)
  ON_EN_SETFOCUS(vip::kBuyQty, OnSetfocusBuyQty)
  ON_EN_CHANGE(vip::kSellPrice, OnChangeSellPrice)
  ON_EN_SETFOCUS(vip::kSellPrice, OnSetfocusSellPrice)
  ON_EN_CHANGE(vip::kSellQty, OnChangeSellQty)
  ON_EN_SETFOCUS(vip::kSellQty, OnSetfocusSellQty)
  ON_NOTIFY(UDN_DELTAPOS, vip::kBuyPriceSpin, OnDeltaposBuyPrice)
  ON_NOTIFY(UDN_DELTAPOS, vip::kBuyQtySpin, OnDeltaposBuyQty)
  ON_NOTIFY(UDN_DELTAPOS, vip::kSellPriceSpin, OnDeltaposSellPrice)
  ON_NOTIFY(UDN_DELTAPOS, vip::kSellQtySpin, OnDeltaposSellQty)
  ON_EN_KILLFOCUS(vip::kBuyPrice, OnKillfocusBuyPrice)
  ON_EN_KILLFOCUS(vip::kSellPrice, OnKillfocusSellPrice)
  // Order submission.
  ON_BN_CLICKED(vip::kBuyAllButton, OnBuyAll)
  ON_BN_CLICKED(vip::kSellAllButton, OnSellAll)
  // Price locks: the two menus and their commands.
  ON_BN_CLICKED(vip::kBuyLockButton, OnBuyLockMenu)
  ON_BN_CLICKED(vip::kSellLockButton, OnSellLockMenu)
  ON_COMMAND_RANGE(32858, 32863, OnBuyLockCommand)
  ON_COMMAND_RANGE(32864, 32869, OnSellLockCommand)
  ON_COMMAND_RANGE(32872, 32873, OnBuyLockCommand)
  ON_COMMAND_RANGE(32874, 32875, OnSellLockCommand)
  ON_COMMAND_RANGE(38774, 38774, OnBuyLockCommand)
  ON_COMMAND_RANGE(38775, 38775, OnSellLockCommand)
  // Book price clicks do nothing.
  ON_MESSAGE(vip::WM_HQ_PRICE_CLICK, OnIgnoreMessage)
  ON_NOTIFY(NM_DBLCLK, vip::kCancelList, OnDblclkWtList)
  ON_MESSAGE(host::WM_HOST_REPLY, OnHostReply)
  ON_MESSAGE(WM_REQUEST_ENDED, OnRequestEnded)
  ON_MESSAGE(WM_LIST_REFRESH, OnListRefresh)
  ON_MESSAGE(vip::WM_LIST_REFRESH_RUN, OnListRefreshRun)
  ON_MESSAGE(vip::WM_QUOTE_REQUERY, OnQuoteRequery)
  // Quotes from the mini-quote window and the push-quote client.
  ON_WM_COPYDATA()
  ON_MESSAGE(host::WM_PUSH_QUOTE, OnPushQuote)
  // Layout (mouse and size).
  ON_WM_MOUSEMOVE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_EN_SETFOCUS(vip::kHistoryDays, OnEditSetFocusHistory)
  ON_BN_CLICKED(vip::kTriggerTip, OnTriggerTip)
  // The panel's other operations.
  ON_BN_CLICKED(vip::kRefreshButton, OnRefresh)
  ON_CBN_SELCHANGE(vip::kZhGroupCombo, OnSelchangeZhGroup)
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_NOTIFY_RANGE(NM_CLICK, vip::kCancelList, vip::kCancelList, OnClickList)
  ON_NOTIFY_RANGE(NM_CLICK, vip::kZhGfList, vip::kZhGfList, OnClickList)
  ON_NOTIFY_RANGE(NM_CLICK, vip::kCjhzList, vip::kCjhzList, OnClickList)
  ON_NOTIFY_RANGE(NM_CLICK, vip::kCjmxList, vip::kCjmxList, OnClickList)
  ON_NOTIFY_RANGE(NM_CLICK, vip::kZhList, vip::kZhList, OnClickList)
  ON_NOTIFY_RANGE(NM_CLICK, vip::kAllWtList, vip::kAllWtList, OnClickList)
  ON_NOTIFY_RANGE(NM_CLICK, vip::kHistoryCjList, vip::kHistoryCjList, OnClickList)
  ON_NOTIFY_RANGE(NM_CLICK, vip::kPushCjList, vip::kPushCjList, OnClickList)
  ON_NOTIFY_RANGE(NM_CLICK, vip::kEtfWtList, vip::kEtfWtList, OnClickList)
  ON_NOTIFY_RANGE(NM_CLICK, vip::kMmtjList, vip::kMmtjList, OnClickList)
  ON_NOTIFY(NM_DBLCLK, vip::kZhGfList, OnDblclkGfList)
  ON_NOTIFY(NM_DBLCLK, vip::kAllWtList, OnDblclkAllWtList)
  ON_BN_CLICKED(vip::kPushDetail, OnPushDetail)
  ON_BN_CLICKED(vip::kFilterAllCdCheck, OnFilterAllCd)
  ON_BN_CLICKED(vip::kZhSelectAll, OnZhCheckAll)
  ON_BN_CLICKED(vip::kZhClear, OnZhCheckNone)
  ON_BN_CLICKED(vip::kZhLock, OnLockGf)
  ON_BN_CLICKED(vip::kZhUnlock, OnUnlockGf)
  ON_BN_CLICKED(vip::kJgParam, OnJgParamSet)
  ON_BN_CLICKED(vip::kLinkQuoteCheck, OnLinkQuote)
  ON_BN_CLICKED(vip::kMergeHistoryCheck, OnMergeHistory)
  ON_EN_CHANGE(vip::kHistoryDays, OnChangeHistoryDays)
  ON_COMMAND_RANGE(vip::kHqPriceBuyFirst, vip::kHqPriceBuyLast, OnHqPriceBuy)
  ON_COMMAND_RANGE(vip::kHqPriceSellFirst, vip::kHqPriceSellLast, OnHqPriceSell)
  ON_MESSAGE(WM_USER + 20996, OnClearoutSell)
  ON_MESSAGE(WM_CJ_REFRESH, OnCjRefresh)
  ON_MESSAGE(host::WM_ZHGROUP_CHANGED, OnZhGroupChanged)
  ON_MESSAGE(WM_USER + 21001, OnWtNotify)
  ON_MESSAGE(vip::WM_LIST_REFRESHCMD, OnListRefreshCmd)
  ON_MESSAGE(WM_ACCOUNT_STATE, OnAccountState)
  ON_MESSAGE(vip::WM_LIST_CLICK, OnListClick)
  ON_MESSAGE(vip::WM_CANCEL_KEY, OnCancelKey)
  ON_MESSAGE(WM_WT_CACHED, OnWtCached)
  ON_MESSAGE(WM_USER + 21026, OnHistoryRefresh)
  ON_MESSAGE(WM_WT_ANSWERED, OnWtAnswered)
  ON_MESSAGE(WM_USER + 21028, OnCurAccountChanged)
  ON_MESSAGE(WM_OPEN_DEFZH, OnOpenDefZh)
  ON_MESSAGE(WM_USER + 21030, OnRefreshSuppress)
  ON_MESSAGE(vip::WM_HQ_PRICE_DBLCLK, OnHqPriceDblClk)
  ON_MESSAGE(vip::WM_HQ_PRICE_MENU, OnHqPriceMenu)
  ON_MESSAGE(WM_OPEN_CWCL, OnOpenCwcl)
  ON_MESSAGE(WM_USER + 21043, OnForceRefresh)
  ON_MESSAGE(WM_USER + 5002, OnListRefreshCmd)
  // Preset and conditional orders.
  ON_BN_CLICKED(vip::kAutoSet, OnAutoTradeSet)
  ON_BN_CLICKED(vip::kChaseBuy, OnChaseBuy)
  ON_BN_CLICKED(vip::kDipBuy, OnDipBuy)
  ON_BN_CLICKED(vip::kTakeProfit, OnTakeProfit)
  ON_BN_CLICKED(vip::kStopLoss, OnStopLoss)
  ON_BN_CLICKED(vip::kTimedBuy, OnTimedBuy)
  ON_BN_CLICKED(vip::kTimedSell, OnTimedSell)
  ON_BN_CLICKED(vip::kReverseBuy, OnReverseBuy)
  ON_BN_CLICKED(vip::kReverseSell, OnReverseSell)
  ON_BN_CLICKED(vip::kBuyReverseCheck, OnBuyReverseCheck)
  ON_BN_CLICKED(vip::kSellReverseCheck, OnSellReverseCheck)
  ON_BN_CLICKED(vip::kTimeSliced, OnTimeSliced)
  ON_BN_CLICKED(vip::kYmdDelete, OnYmdDelete)
  ON_BN_CLICKED(vip::kYmdSelectNone, OnYmdSelectNone)
  ON_BN_CLICKED(vip::kYmdSelectAll, OnYmdSelectAll)
  ON_BN_CLICKED(vip::kYmdDetailCheck, OnYmdDetail)
  ON_NOTIFY(NM_DBLCLK, vip::kYmdList, OnDblclkYmdList)
  ON_MESSAGE(WM_OPEN_ZYZS, OnOpenZyzs)
  ON_MESSAGE(WM_USER + 21009, OnYmdDone)
  ON_MESSAGE(WM_USER + 21010, OnYmdAdded)
  ON_MESSAGE(WM_USER + 21025, OnYmdReload)
  ON_MESSAGE(WM_USER + 21031, OnZyzsChanged)
  ON_MESSAGE(WM_SETTINGS_RELOAD, OnSettingsReload)
END_MESSAGE_MAP()

