// The tip list's window: creation, controls, layout, position, the
// clean-up pass, select all and none, destruction; and the operations it
// hands to the tip-list command in core/.
#include <algorithm>
#include <string>

#include "core/fyx_addin.h"
#include "core/tip_commands.h"
#include "host/addin_port.h"
#include "module/globals.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/gdi_values.h"
#include "platform/gdi/metrics.h"
#include "platform/kernel/clock.h"
#include "platform/ui/afx_app.h"
#include "platform/ui/input.h"
#include "platform/ui/styles.h"
#include "resources/tip_list_dialog.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"
#include "triggers/order_routines.h"
#include "triggers/record_end.h"
#include "triggers/tip_list.h"
#include "triggers/triggered_order.h"
#include "module/list_records.h"

namespace {

constexpr UINT kStrListTitle = 10094;  // "触发提示列表"
// InitList cuts a title to this many bytes before measuring it, so the measured width and the
// inserted text come from the same string.
constexpr int kTitleMax = 199;
constexpr COLORREF kListBack = RGB(250, 250, 250);
constexpr COLORREF kHeaderText = RGB(0, 0, 0);
constexpr COLORREF kHeaderFace = RGB(212, 208, 200);
constexpr DWORD kListExStyle = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT;
// The account kind whose tip list has no cancel button.
constexpr int kKindNoCancel = 7;
// The clean-up walk lets the thread breathe after every this many rows.
constexpr int kCleanupBreath = 200;

// Column titles, and the host field numbers that only choose the header's
// sort kind.
struct Column {
  UINT title;
  int field;
};
// InitList inserts these in table order, so an entry's place is its column index, from 0 to 6.
// Moving an entry moves the column, and code that addresses columns by number must follow.
constexpr Column kColumns[] = {
    {10333, 143},  // 触发时间
    {10334, 121},  // 资金帐户
    {10250, 141},  // 证券名称
    {10253, 145},  // 委托价
    {10252, 144},  // 委托量
    {10290, 147},  // 触发条件
    {10256, 140},  // 证券代码
};
// InitList stores one entry per column in m_nHeadWidth and m_nColWidth without a check of its own,
// so the bound is held here.
static_assert(std::size(kColumns) <= 50);

// Fields without a rule of their own sort as text. Of the present columns, 140 and 144 sort as
// integers, 145 as a decimal, and 143, 121, 141 and 147 as text.
int SortKindOf(int field) {
  if (field == 140 || field == 144) return kKindInteger;
  if (field == 145) return kKindDecimal;
  return kKindText;
}

// ROOT/SysSet/cftip/cftip.
constexpr const char kPosSection[] = "cftip";
constexpr const char kPosSubsection[] = "cftip";

Thread* DefaultStart(THREAD_PROC proc, void* param, int priority) {
  return AfxBeginThread(proc, param, priority, 0, THREAD_SELF_DELETE);
}
// Never null: SetTipOrderThreadStart turns null into DefaultStart, which is why
// StartTipOrderThread calls through it unchecked.
TipOrderThreadStart g_orderThreadStart = &DefaultStart;

// ---- the operations core/ runs the tip list through ----

CYmdTipDlg* MakeTipList(CFyxAddin* owner, CWnd* parent, IAddinPort* port, IKrGUIUtility* gui) {
  return NewTipList(owner, parent, port, gui);
}
BOOL CreateTipList(CYmdTipDlg* dlg) { return dlg ? dlg->CreateHidden() : FALSE; }
void ShowTipList(CYmdTipDlg* dlg) {
  if (dlg && dlg->GetSafeHwnd()) dlg->ShowWindow(SW_SHOW);
}
void DestroyTipListObject(CYmdTipDlg* dlg) { delete dlg; }  // the destructor destroys the window
void EndAccountRows(CYmdTipDlg* dlg, const ClientInfo* rec) {
  if (dlg && dlg->GetSafeHwnd()) dlg->EndAccountRows(rec);
}

// The initialisers are matched by position, so their order has to follow the members of
// TipListOps.
constexpr TipListOps kTipListOps = {&MakeTipList,         &CreateTipList,  &ShowTipList,
                                    &DestroyTipListObject, &EndAccountRows, &SettleOrderRoutines,
                                    &ForgetOrderRoutines};

// The constructor hands the table over during static initialisation. The table is a constant with
// static storage, so it is ready by then and the pointer stays valid afterwards.
const struct TipListRegistration {
  TipListRegistration() { SetTipListOps(&kTipListOps); }
} registration;

}  // namespace

// Returns null when the default was in place, and null also selects the default. Passing the
// returned value back in therefore restores whatever was set before.
TipOrderThreadStart SetTipOrderThreadStart(TipOrderThreadStart start) {
  TipOrderThreadStart previous = g_orderThreadStart;
  g_orderThreadStart = start ? start : &DefaultStart;
  return previous == &DefaultStart ? nullptr : previous;
}

// Defined here so that whoever links the class links its registration.
CYmdTipDlg* NewTipList(IAddin* owner, CWnd* parent, IAddinPort* port, IKrGUIUtility* gui) {
  auto* dlg = new CYmdTipDlg(owner, parent);
  // Set before the window is created, because OnInitDialog reads the saved position through this
  // port.
  dlg->m_pPort = port;
  dlg->m_helpers.pGui = gui;
  return dlg;
}

// Used by the confirm and double-click handlers (tip_list_confirm.cpp).
Thread* StartTipOrderThread(THREAD_PROC proc, void* param) {
  return g_orderThreadStart(proc, param, THREAD_PRIORITY_HIGHEST);
}

// The comma expression makes RegisterTipListDialog run before the base class is constructed with
// the template's id.
CYmdTipDlg::CYmdTipDlg(IAddin* owner, CWnd* parent)
    : CSkinDialog((RegisterTipListDialog(), IDD_TIP_LIST), parent), m_pParent(parent), m_pOwner(owner) {
  m_helpers.AttachFromOwner(owner);
}

// The window goes first, while the members its destroy handler releases
// the rows with still live.
CYmdTipDlg::~CYmdTipDlg() {
  if (GetSafeHwnd()) DestroyWindow();
}

// OnInitDialog has already run when Create returns, so the controls and the position are set
// before the window is hidden.
BOOL CYmdTipDlg::CreateHidden() {
  const BOOL made = Create(IDD_TIP_LIST, nullptr);
  if (made && GetSafeHwnd()) ShowWindow(SW_HIDE);
  return made;
}

BEGIN_MESSAGE_MAP(CYmdTipDlg, CSkinDialog)
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_BN_CLICKED(IDC_TIP_SELECT_ALL, OnSelectAll)
  ON_BN_CLICKED(IDC_TIP_SELECT_NONE, OnSelectNone)
  ON_BN_CLICKED(IDC_TIP_CONFIRM, OnConfirmChecked)
  ON_BN_CLICKED(IDC_TIP_CANCEL, OnCancelChecked)
  ON_NOTIFY(NM_DBLCLK, IDC_TIP_LIST, OnDblclkList)
  ON_MESSAGE(WM_YMD_TRIGGERED, OnYmdTriggered)
  ON_MESSAGE(WM_YMD_DONE, OnYmdDone)
  ON_MESSAGE(WM_ZYZS_CHANGED, OnZyzsChanged)
  ON_MESSAGE(WM_YMD_PROMPT, OnYmdPrompt)
END_MESSAGE_MAP()

void CYmdTipDlg::DoDataExchange(CDataExchange* dx) {
  CSkinDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_TIP_LIST, m_list);
  IAddinPort* port = m_helpers.pPort;
  ReplaceDlgItemOnce(m_btnClose, port, m_hWnd, IDOK);
  ReplaceDlgItemOnce(m_btnAll, port, m_hWnd, IDC_TIP_SELECT_ALL);
  ReplaceDlgItemOnce(m_btnConfirm, port, m_hWnd, IDC_TIP_CONFIRM);
  ReplaceDlgItemOnce(m_btnNone, port, m_hWnd, IDC_TIP_SELECT_NONE);
  ReplaceDlgItemOnce(m_btnCancel, port, m_hWnd, IDC_TIP_CANCEL);
}

BOOL CYmdTipDlg::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  SetIcon(::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_TIP_LIST)), TRUE);
  // Published before the controls are set up. CleanupRows takes a null handle here to mean that
  // the window is gone.
  g_hTipListWnd = m_hWnd;
  // Needs m_list attached by DoDataExchange, since InitList sends messages to the list at once.
  InitControls();
  RestorePosition();
  return TRUE;
}

void CYmdTipDlg::InitControls() {
  InitList();
  if (g_nFirstAccountKind == kKindNoCancel) {
    if (CWnd* cancel = GetDlgItem(IDC_TIP_CANCEL)) {
      // Hiding alone is not enough: a hidden button that is still enabled can be reached by its
      // keyboard mnemonic.
      cancel->ShowWindow(SW_HIDE);
      cancel->EnableWindow(FALSE);
    }
  }
}

void CYmdTipDlg::InitList() {
  m_pHeader = &m_list.GetSortHeader();
  m_pHeader->SetTextColor(kHeaderText);
  m_pHeader->SetFaceColor(kHeaderFace);
  m_pHeader->EnableContextMenu(false);
  m_list.SendMessage(LVM_SETBKCOLOR, 0, kListBack);
  // A zero mask in the first parameter makes the control replace all its extended styles with
  // exactly these.
  m_list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, kListExStyle);
  m_list.SetExtraFlag(1);
  m_list.SetNotifyWnd(m_hWnd);
  m_list.SetTitle(GetResString(nullptr, kStrListTitle), 0);
  m_list.SetMenuMode(0);
  m_list.SetUserValue3(1);
  m_list.EnableCheckBoxes(true);

  m_nColumns = 0;
  std::fill(std::begin(m_nHeadWidth), std::end(m_nHeadWidth), 0);
  std::fill(std::begin(m_nColWidth), std::end(m_nColWidth), 0);
  CClientDC dc(&m_list);
  // Text is measured with the font selected into the context, so without the list's own font the
  // column widths would not fit the titles. The old font goes back before the context is released.
  CFont* old = dc.SelectObject(m_list.GetListFont());
  int i = 0;
  for (const Column& c : kColumns) {
    std::string title = GetResString(nullptr, c.title);
    if (title.size() > kTitleMax) title.resize(kTitleMax);
    const int width = static_cast<int>(dc.GetTextExtent(title).cx);
    // Both arrays start with the title's width. m_nHeadWidth keeps it, so that CleanupRows can put
    // the columns back once the list is empty.
    m_nHeadWidth[i] = width;
    m_nColWidth[i] = width;
    m_list.InsertColumn(i, title.c_str(), LVCFMT_CENTER, width);
    m_pHeader->SetColumnFormat(i, SortKindOf(c.field), 0, 0, 1);
    ++i;
  }
  dc.SelectObject(old);
  m_nColumns = i;
}

// The base handler is not called, so closing only hides the window; its rows and its timer carry
// on.
void CYmdTipDlg::OnOK() { ShowWindow(SW_HIDE); }

void CYmdTipDlg::OnCancel() { ShowWindow(SW_HIDE); }

void CYmdTipDlg::OnSize(UINT type, int cx, int cy) {
  CSkinDialog::OnSize(type, cx, cy);
  // A size message can arrive while the window is being created, before the list is attached.
  if (!m_list.GetSafeHwnd()) return;
  RECT client{};
  GetClientRect(&client);
  RECT list{};
  m_list.GetWindowRect(&list);
  ScreenToClient(&list);
  int closeHeight = 0;
  if (CWnd* close = GetDlgItem(IDOK)) {
    RECT rc{};
    close->GetWindowRect(&rc);
    closeHeight = rc.bottom - rc.top;
  }
  // The right margin mirrors the left one. With a 600 by 400 client area, the list at (10, 30) and
  // a close button 25 high, the list becomes 580 wide and 335 high and ends at 365. The buttons
  // below start at 400 - 25 - 5 = 370, which leaves 5 above and 5 below them.
  m_list.MoveWindow(list.left, list.top, client.right - 2 * list.left,
                    client.bottom - closeHeight - list.top - 10);
  for (int id : {IDC_TIP_SELECT_ALL, IDC_TIP_SELECT_NONE, IDC_TIP_CONFIRM, IDC_TIP_CANCEL, static_cast<int>(IDOK)}) {
    CWnd* button = GetDlgItem(id);
    if (!button) continue;
    RECT rc{};
    button->GetWindowRect(&rc);
    ScreenToClient(&rc);
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    button->MoveWindow(rc.left, client.bottom - h - 5, w, h);
  }
}

void CYmdTipDlg::RestorePosition() {
  int saved = 0;
  ExchangeSysSetLong(m_pPort, TRUE, kPosSection, kPosSubsection, "BSAVE", &saved, 0);
  auto centre = [this] {
    if (m_pParent && m_pParent->GetSafeHwnd()) {
      CenterWindow(m_pParent);
      return;
    }
    HWND main = m_pPort ? m_pPort->GetMainWnd() : nullptr;
    CenterWindow(main ? CWnd::FromHandle(main) : nullptr);
  };
  if (!saved) {
    centre();
    return;
  }
  const int screenW = GetSystemMetrics(SM_CXSCREEN);
  const int screenH = GetSystemMetrics(SM_CYSCREEN);
  RECT now{};
  GetWindowRect(&now);
  int left = 0;
  int top = 0;
  // A missing size keeps the window's own.
  int width = now.right - now.left;
  int height = now.bottom - now.top;
  // A missing left edge reads as 0, which fails the test below, so the window is centred.
  ExchangeSysSetLong(m_pPort, TRUE, kPosSection, kPosSubsection, "WTLEFT", &left, 0);
  ExchangeSysSetLong(m_pPort, TRUE, kPosSection, kPosSubsection, "WTTOP", &top, screenH - screenH / 2);
  ExchangeSysSetLong(m_pPort, TRUE, kPosSection, kPosSubsection, "WTWIDTH", &width, width);
  ExchangeSysSetLong(m_pPort, TRUE, kPosSection, kPosSubsection, "WTHIGHT", &height, height);
  // Both edges must lie strictly inside the primary screen. A saved left of 2000 on a screen 1920
  // wide, or any zero or negative edge, centres the window instead.
  if (left > 0 && left < screenW && top > 0 && top < screenH)
    MoveWindow(left, top, width, height);
  else
    centre();
  // Move and size are suppressed, so this changes the stacking order: a null window here means
  // HWND_TOP.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CYmdTipDlg::SavePosition() {
  // The position is stored only when the program is exiting; destroying the window at other times
  // leaves the stored values alone.
  if (!g_bExit) return;
  RECT rc{};
  GetWindowRect(&rc);
  const int screenW = GetSystemMetrics(SM_CXSCREEN);
  const int screenH = GetSystemMetrics(SM_CYSCREEN);
  // The same range as in RestorePosition, so a position it would refuse is not written. This also
  // drops a minimised window, which Windows places at large negative coordinates.
  if (!(rc.top > 0 && rc.top < screenH && rc.left > 0 && rc.left < screenW)) return;
  int top = rc.top;
  int left = rc.left;
  int width = rc.right - rc.left;
  int height = rc.bottom - rc.top;
  int saved = 1;
  ExchangeSysSetLongB(m_pPort, FALSE, kPosSection, kPosSubsection, "WTTOP", &top, 0);
  ExchangeSysSetLongB(m_pPort, FALSE, kPosSection, kPosSubsection, "WTLEFT", &left, 0);
  ExchangeSysSetLongB(m_pPort, FALSE, kPosSection, kPosSubsection, "WTWIDTH", &width, 0);
  ExchangeSysSetLongB(m_pPort, FALSE, kPosSection, kPosSubsection, "WTHIGHT", &height, 0);
  // Written last, after the four values whose presence it announces to RestorePosition.
  ExchangeSysSetLongB(m_pPort, FALSE, kPosSection, kPosSubsection, "BSAVE", &saved, 0);
}

void CYmdTipDlg::OnDestroy() {
  CSkinDialog::OnDestroy();
  // A local copy, because a failed compare_exchange_strong overwrites its first argument, and
  // m_hWnd must not change. The exchange clears the global only while it still names this window.
  HWND self = m_hWnd;
  g_hTipListWnd.compare_exchange_strong(self, nullptr);
  // Set before the rows are released, so that a CleanupRows call from here on returns at once.
  m_bDestroying = TRUE;
  SavePosition();
  // Every row that still owns its record gives it back: the preset or rule
  // is free for the engine again. (No yielding read here: the window goes.)
  const int n = m_list.GetSafeHwnd() ? m_list.GetItemCount() : 0;
  for (int i = 0; i < n; ++i) {
    const int status = m_list.GetRowStatusOr1(i);
    // Only rows in these two states own their record; a pointer in any other row is not deleted
    // here.
    if (status != kTipRowPreset && status != kTipRowZyzs) continue;
    auto* t = static_cast<TriggeredOrder*>(m_list.GetRowPymdInfo(i));
    if (!t) continue;
    // The record is released while it still exists, and the row lets go of the pointer before the
    // delete, so no row is left pointing at freed memory.
    ReleaseTriggeredRecord(*t);
    m_list.SetRowPymdInfo(i, nullptr);
    m_list.SetRowStatus(i, kTipRowDone);
    delete t;
  }
  g_bTipListReopen = 1;
}

void CYmdTipDlg::OnTimer(UINT_PTR id) {
  if (id == TIMER_CLEANUP) {
    if (GetSafeHwnd() && ::IsWindow(m_hWnd)) {
      CleanupRows();
    } else {
      m_bTimerOn = FALSE;
      KillTimer(TIMER_CLEANUP);
    }
  }
  CSkinDialog::OnTimer(id);
}

void CYmdTipDlg::StartCleanupTimer() {
  // Setting a timer that already runs would restart its period, so repeated requests could keep
  // putting the clean-up off.
  if (m_bTimerOn) return;
  m_bTimerOn = TRUE;
  SetTimer(TIMER_CLEANUP, kCleanupPeriodMs, nullptr);
}

bool CYmdTipDlg::AnyBusy() const {
  return m_bAdding || m_bCancelling || m_bConfirming || m_bZyzsUpdating || m_bYmdDoneUpdating;
}

namespace {
// Clears the flag on every way out of the pass.
struct CleanupMark {
  CleanupMark() { g_bTipCleanupRunning = 1; }
  ~CleanupMark() { g_bTipCleanupRunning = 0; }
};
}  // namespace

void CYmdTipDlg::CleanupRows() {
  // The running flag is tested before the mark is made; otherwise the destructor in a nested call
  // would clear the flag of the outer pass.
  if (m_bDestroying || m_list.GetItemCount() == 0 || g_bTipCleanupRunning) return;
  CleanupMark mark;
  // Returning here leaves the timer running, so the next tick tries again. Past this point the
  // timer is stopped, and each interrupted exit has to start it anew.
  if (m_bAdding || m_bCancelling || m_bConfirming || !g_hTipListWnd.load()) return;
  // Must be cleared before any StartCleanupTimer call below, which does nothing while the flag is
  // set.
  m_bTimerOn = FALSE;
  KillTimer(TIMER_CLEANUP);
  m_list.EnableRedraw(false);
  auto interrupted = [this] { return AnyBusy() || m_bDestroying || !g_hTipListWnd.load() || g_bExit; };
  // Walks from the end so that a deletion shifts only rows already visited: deleting row 5 of 8
  // moves rows 6 and 7.
  for (int i = m_list.GetItemCount() - 1; i >= 0; --i) {
    if (interrupted()) {
      StartCleanupTimer();
      // Whoever interrupted repaints when it is done; the list must not
      // stay frozen meanwhile.
      m_list.EnableRedraw(true);
      return;
    }
    // The status read may let messages through on a long list.
    if (m_list.GetRowStatus(i) == kTipRowDone && !interrupted()) {
      // Takes the row's index, so it comes before the deletion, after which the same index means
      // another row.
      ClearReplyKey(i);
      m_list.DeleteRow(i);
    }
    // Row 0 counts too: with 450 rows the pauses fall at rows 400, 200 and 0.
    if (i % kCleanupBreath == 0) Sleep(1);
  }
  // Catches an interruption during the last row, which the test at the top of the loop no longer
  // sees.
  if (interrupted()) {
    StartCleanupTimer();
    m_list.EnableRedraw(true);
    return;
  }
  if (m_list.GetItemCount() == 0) {
    ShowWindow(SW_HIDE);
    for (int c = 0; c < m_nColumns && !g_bExit; ++c) {
      m_nColWidth[c] = m_nHeadWidth[c];
      m_list.SetColumnWidth(c, m_nColWidth[c]);
    }
    if (g_hTipListWnd.load()) m_list.EnableRedraw(true);
  } else {
    // Sorted while redrawing is still off, so the list is painted once in its final order.
    m_pHeader->SortByColumn(1, 2);
    m_list.EnableRedraw(true);
  }
}

void CYmdTipDlg::OnSelectAll() {
  // Keeps a nested call from starting a second walk.
  if (m_bSelecting) return;
  m_bSelecting = TRUE;
  const int n = m_list.GetItemCount();
  // Nothing is touched when every row is checked already, which includes an empty list, where both
  // counts are 0.
  if (m_list.GetCheckedCount() != n) {
    for (int i = 0; i < n; ++i) m_list.SetCellCheck(i, 0, 1);
    m_list.Invalidate();
  }
  m_bSelecting = FALSE;
}

void CYmdTipDlg::OnSelectNone() {
  if (m_bSelecting) return;
  m_bSelecting = TRUE;
  const int n = m_list.GetItemCount();
  // The mirror of OnSelectAll: it compares the unchecked count, so a list without any check is
  // left unpainted.
  if (m_list.GetUncheckedCount() != n) {
    for (int i = 0; i < n; ++i) m_list.SetCellCheck(i, 0, 0);
    m_list.Invalidate();
  }
  m_bSelecting = FALSE;
}
