// The panel's twelve lists and the tab strip of the upper pane: columns by
// the host query function whose answers each list shows, titles, indexes,
// menus; which tabs exist; the panes at start; a tab change.
#include <cstring>
#include <iterator>
#include <string>

#include "host/addin_port.h"
#include "host/call_context.h"
#include "host/feature.h"
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/controls/commctrl.h"
#include "services/edit_helpers.h"
#include "services/lists/header_ctrl.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

// The title is a string resource id given to Res; the field is used here to choose the sort kind
// in ColumnSortKind. The cells themselves are filled elsewhere by column index, not by field.
struct Column {
  UINT title;
  int field;
};

// The position of an entry is its column index. For the cancellable orders the row code writes
// cells 0 to 7 in this order, with the filled quantity in column 6, so an entry put in the middle
// would shift every later cell against its title.
constexpr Column k1100[] = {{10288, 143}, {10287, 121}, {10250, 141}, {10251, 131},
                            {10252, 144}, {10253, 145}, {10254, 152}, {10256, 140}};
constexpr Column k1108[] = {{10287, 121}, {10250, 141}, {10251, 131}, {10252, 144}, {10253, 145}, {10254, 152},
                            {10258, 153}, {10249, 146}, {10259, 155}, {10260, 151}, {10261, 169}};
constexpr Column k104[] = {{10287, 121}, {10274, 132}, {10275, 300}, {10276, 301},
                           {10296, 204}, {10297, 205}, {10298, 350}};
constexpr Column k1114[] = {{10287, 121}, {10250, 141}, {10262, 200}, {10293, 201}, {10294, 630},
                            {10295, 631}, {10973, 184}, {10264, 205}, {10265, 949}, {10266, 202},
                            {10267, 204}, {10972, 185}, {10256, 140}};
// Field 141 stands here twice, first and last, under different titles, so a field number does not
// identify a column; the index does.
constexpr Column k1115[] = {{10250, 141}, {10262, 200}, {10293, 201}, {10294, 630}, {10295, 631},
                            {10973, 184}, {10264, 205}, {10265, 949}, {10266, 202}, {10267, 204},
                            {10972, 185}, {10256, 140}, {11013, 141}};
constexpr Column k1112[] = {{10250, 141}, {10251, 131}, {10272, 153}, {10254, 152}, {10257, 154},
                            {10273, 732}, {10252, 144}, {10299, 162}, {10300, 145}, {10256, 140}};
constexpr Column k1113[] = {{10301, 146}, {10288, 143}, {10287, 121}, {10250, 141}, {10251, 131}, {10253, 145},
                            {10252, 144}, {10272, 153}, {10254, 152}, {10273, 732}, {10299, 162}};
constexpr Column k1110[] = {{10304, 150}, {10260, 151}, {10287, 121}, {10250, 141}, {10251, 131}, {10258, 153},
                            {10254, 152}, {10259, 155}, {10301, 146}, {10256, 140}, {10270, 123}};
constexpr Column k1120[] = {{10287, 121}, {10250, 141}, {10251, 131}, {10252, 144}, {10253, 145},
                            {10254, 152}, {10258, 153}, {10249, 146}, {10259, 155}, {10260, 151}};
constexpr Column k1124[] = {{10302, 234}, {10303, 143}, {10287, 121}, {10250, 141},
                            {10290, 131}, {10253, 145}, {10252, 144}};
constexpr Column k1136[] = {{10986, 141}, {10987, 630}, {10988, 153}, {10989, 631}, {10990, 732},
                            {10991, 204}, {10992, 201}, {11014, 204}, {10993, 140}};

struct ColumnSet {
  int function;
  const Column* columns;
  int count;
};
// The count comes from the array itself, so a table can grow or shrink without a second number to
// keep in step.
#define VIP_SET(fn, table) {fn, table, static_cast<int>(std::size(table))}
constexpr ColumnSet kSets[] = {VIP_SET(1100, k1100), VIP_SET(1108, k1108), VIP_SET(104, k104),
                               VIP_SET(1114, k1114), VIP_SET(1115, k1115), VIP_SET(1112, k1112),
                               VIP_SET(1113, k1113), VIP_SET(1110, k1110), VIP_SET(1120, k1120),
                               VIP_SET(1124, k1124), VIP_SET(1136, k1136)};
#undef VIP_SET

const ColumnSet& SetOf(int function) {
  for (const ColumnSet& s : kSets)
    if (s.function == function) return s;
  return kSets[0];  // any other function: as 1100
}

// Counted from 0: the entry {10257, 154} of k1112. It has to move along when a column is put in
// front of it.
constexpr int kFillAmountColumn = 4;  // 成交金额 of 1112
constexpr UINT kStrTabStrip = 11017;
constexpr UINT kStrHistoryTabWidth = 10504, kStrHistoryTab = 10505;
constexpr const char* kEtfTabText = "E T F";
constexpr const char* kEtfTabWidthText = " E T F ";
constexpr const char* kFromTipsValue = "111";
constexpr int kContextValueOrigin = 210;

}  // namespace

// The result is the kind handed to the header's SetColumnFormat. A field without a case gets 2, so
// a new column that must sort in another way needs its case here.
int CVipHQksDlg::ColumnSortKind(int field) const {
  switch (field) {
    case 140: case 144: case 152: case 162: case 184: case 732: return 1;
    case 145: case 153: case 154: case 202: case 204: case 205: case 300: case 301: case 350: return 3;
    case 200: case 201: return 5;
    // Fields 146 and 155 have no fixed kind: it follows the current client's nTypeWtbh or
    // nTypeCjbh, and is 1 without a client. The value is taken when the columns are built.
    case 146: return m_pClient != nullptr && m_pClient->nTypeWtbh != 0 ? 4 : 1;
    case 155: return m_pClient != nullptr && m_pClient->nTypeCjbh != 0 ? 4 : 1;
    default: return 2;
  }
}

// Styles one list, inserts its columns and hands two things back: a pointer to the list's own
// header control, which the caller must not delete, and the title widths from which later fills
// start.
void CVipHQksDlg::SetupListColumns(CWnd* notify, CTradeListCtrl* list, CXHeaderCtrl** header, ColumnWidths* widths,
                                   int function, const std::string& title) {
  CXHeaderCtrl* head = &list->GetSortHeader();
  *header = head;
  head->SetTextColor(RGB(0, 0, 0));
  head->SetFaceColor(RGB(212, 208, 200));
  head->EnableContextMenu(false);

  list->SendMessage(LVM_SETBKCOLOR, 0, RGB(250, 250, 250));
  // The mask of all ones makes the control take every extended style bit from the last argument,
  // so a style that is not named there is switched off.
  list->SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, ~0u, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  list->SetExtraFlag(1);
  list->SetNotifyWnd(notify->GetSafeHwnd());
  list->SetTitle(title, 0);
  list->SetMenuMode(0);
  list->SetRefreshMessage(static_cast<int>(vip::WM_LIST_REFRESHCMD));

  *widths = ColumnWidths{};
  int fillAmount = 0;
  {
    // The lock covers just the read of the setting; measuring and inserting send window messages
    // and run without it.
    ScopedLock lock(SysSettingsLock);
    fillAmount = SysSettings.bcjje;
  }
  const ColumnSet& set = SetOf(function);
  CClientDC dc(this);
  // The titles are measured in the header's font, since with the default font of the dc the widths
  // would not match what is drawn.
  CFont* oldFont = dc.SelectObject(head->GetFont());
  // The limit keeps the writes apart: v[0] is the column count, v[1] to v[50] the title widths,
  // v[51] to v[100] the widest texts. Column 12, the last one of the longest tables, uses v[13]
  // and v[63].
  for (int i = 0; i < set.count && i < 50; ++i) {
    std::string text = Res(set.columns[i].title);
    if (text.size() > 199) text.resize(199);
    const int width = static_cast<int>(dc.GetTextExtent(text).cx);
    widths->v[1 + i] = width;
    widths->v[51 + i] = width;
    // The switched-off amount column is inserted with width 0 rather than left out, so the columns
    // behind it keep their indexes. Its measured width is still recorded in widths.
    const bool hidden = function == 1112 && i == kFillAmountColumn && !fillAmount;
    list->InsertColumn(i, text.c_str(), LVCFMT_CENTER, hidden ? 0 : width);
    head->SetColumnFormat(i, ColumnSortKind(set.columns[i].field), 0, 0, 1);
  }
  // The header still owns its font, so it is taken out of the dc before the dc is destroyed.
  dc.SelectObject(oldFont);
  widths->v[0] = set.count;
}

void CVipHQksDlg::InitLists() {
  struct Setup {
    CTradeListCtrl* list;
    ListSlot slot;
    int function;
    UINT title;
  };
  // One line per list: its slot in m_pHeaders and m_widths, the function that picks the columns,
  // and the title. Two lists may share a function, as 1113 does, but not a slot, or one would
  // overwrite the other's widths.
  const Setup setups[] = {
      {&m_listCancel, kSlotCancel, 1100, 10476}, {&m_listCjmx, kSlotCjmx, 1108, 10477},
      {&m_listCjhz, kSlotCjhz, 1112, 10478},     {&m_listMmtj, kSlotMmtj, 1136, 10985},
      {&m_listZhGf, kSlotZhGf, 1115, 10479},     {&m_listZh, kSlotZh, 1114, 10480},
      {&m_listZhZj, kSlotZhZj, 104, 10481},      {&m_listAllWt, kSlotAllWt, 1113, 10482},
      {&m_listYmd, kSlotYmd, 1124, 10483},       {&m_listEtfWt, kSlotEtfWt, 1113, 10484},
      {&m_listHistoryCj, kSlotHistoryCj, 1110, 10485}, {&m_listPushCj, kSlotPushCj, 1120, 10486},
  };
  for (const Setup& s : setups) {
    const std::string title = Res(s.title);
    SetupListColumns(this, s.list, &m_pHeaders[s.slot], &m_widths[s.slot], s.function, title);
    s.list->SetTitle(title, 1);
    if (s.list == &m_listCancel) {
      // The order rows are looked up by row key, by the account bound to that key and by order
      // number, so all three indexes must be on before the first row is added. Row keys stay below
      // 29999 and fit in 30000 entries.
      m_listCancel.EnableRowKeyIndex(30000);
      m_listCancel.EnableAccountIndex(30000);
      m_listCancel.EnableOrderKeyIndex(30000);
    } else if (s.list == &m_listZhGf) {
      m_listZhGf.EnableTpSlMenu(true, 1);
      m_listZhGf.EnableDefaultAccountMenu(true, 1);
      m_listZhGf.EnablePositionStrategyMenu(true);
      m_listZhGf.EnableOrderKeyIndex(1000);
      // Row 0 is the funds line.
      m_listZhGf.SetRowEx(true, 0, 1, 0, "", 0, RGB(250, 250, 250));
    } else if (s.list == &m_listZh) {
      m_listZh.EnableTpSlMenu(true, 2);
      m_listZh.EnableDefaultAccountMenu(true, 2);
      m_listZh.EnableCheckBoxes(true);
      m_listZh.EnableOrderKeyIndex(1000);
    } else if (s.list == &m_listAllWt || s.list == &m_listEtfWt) {
      s.list->EnableOrderKeyIndex(30000);
    } else if (s.list == &m_listYmd) {
      m_listYmd.EnableCheckBoxes(true);
    }
  }
}

// Works on the window handle, so a control missing from the dialog is passed over without an
// error.
void CVipHQksDlg::ShowItem(UINT id, BOOL show) {
  if (HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(id))) ::ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

void CVipHQksDlg::EnableItem(UINT id, BOOL enable) {
  if (HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(id))) ::EnableWindow(item, enable);
}

// Expects the dialog's controls to exist. First it hides what belongs to other tabs and panes,
// then builds the strip, then picks the start tab, and last sets the lower pane through
// OnPushDetail.
void CVipHQksDlg::InitTabs() {
  for (UINT id : {vip::kZhSelectAll, vip::kZhClear, vip::kZhLock, vip::kZhUnlock}) {
    EnableItem(id, FALSE);
    ShowItem(id, FALSE);
  }
  for (UINT id : {vip::kZhList, vip::kZhZjList, vip::kAllWtList, vip::kYmdList, vip::kMmtjList, vip::kCjhzList,
                  vip::kHistoryCjList, vip::kEtfWtList, vip::kYmdDelete, vip::kYmdSelectAll, vip::kYmdSelectNone,
                  vip::kYmdDetailCheck, vip::kTriggerTip, vip::kFilterAllCdCheck, vip::kMergeHistoryCheck,
                  vip::kHistoryDays, vip::kHistoryDaysText})
    ShowItem(id, FALSE);

  // Sums the strip's width: one text measured for the five fixed tabs, plus one text for each
  // optional tab that is inserted.
  int width = 0;
  {
    CClientDC dc(this);
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), m_tabList.GetFontHandle());
    width = static_cast<int>(dc.GetTextExtent(Res(kStrTabStrip)).cx);
    const UINT labels[5] = {10501, 10502, 11015, 11016, 10503};
    for (int i = 0; i < 5; ++i) m_tabList.InsertItem(i, Res(labels[i]));
    IAddinPort* port = m_helpers.pPort;
    // The history and ETF tabs exist only when the host offers their helper.
    const bool history = port != nullptr && port->GetHelper("KrViplcHelper") != nullptr;
    if (history) {
      m_nHistoryTab = 5;
      width += static_cast<int>(dc.GetTextExtent(Res(kStrHistoryTabWidth)).cx);
      m_tabList.InsertItem(5, Res(kStrHistoryTab));
    }
    if (port != nullptr && port->GetHelper("KrETFHelper") != nullptr) {
      // Tab indexes have no gaps: with the history tab at 5 the ETF tab is 6, without it 5.
      m_nEtfTab = history ? 6 : 5;
      width += static_cast<int>(dc.GetTextExtent(kEtfTabWidthText).cx);
      m_tabList.InsertItem(m_nEtfTab, kEtfTabText);
    }
    ::SelectObject(dc.GetSafeHdc(), old);
  }
  CRect tab;
  m_tabList.GetWindowRect(&tab);
  ScreenToClient(&tab);
  // The controls in the loop below move by the same amount as the strip's right edge. A strip
  // going from 300 to 380 pixels shifts them 80 to the right; a narrower one shifts them left.
  const int change = width - tab.Width();
  m_tabList.MoveWindow(tab.left, tab.top, width, tab.Height());
  for (UINT id : {vip::kZhGroupCombo, vip::kLinkQuoteCheck}) {
    CWnd* item = GetDlgItem(static_cast<int>(id));
    if (item == nullptr) continue;
    CRect rc;
    item->GetWindowRect(&rc);
    ScreenToClient(&rc);
    item->MoveWindow(rc.left + change, rc.top, rc.Width(), rc.Height());
  }

  m_nLowerPane = 0;
  ShowItem(vip::kCjmxList, TRUE);

  bool fromTips = false;
  if (IAddinPort* port = m_helpers.pPort) {
    if (IFeatureContext* context = port->GetFeatureContext()) {
      const char* value = context->GetValue(kContextValueOrigin);
      // Compared before Release, because the text may belong to the context. A null value counts
      // as another origin.
      fromTips = value != nullptr && std::strcmp(value, kFromTipsValue) == 0;
      context->Release();
    }
  }
  if (fromTips) {
    m_tabList.SetCurSel(4);
    // ShowListTab returns at once when the selected tab equals m_nCurTab. Setting 0 while tab 4 is
    // selected makes it do the full change.
    m_nCurTab = 0;
    ShowItem(vip::kCancelList, FALSE);
    ShowListTab();
  } else {
    m_tabList.SetCurSel(1);
    // No ShowListTab here: the other lists are hidden already, so showing the cancel list
    // completes tab 1.
    m_nCurTab = 1;
    ShowItem(vip::kCancelList, TRUE);
  }

  // OnPushDetail below flips this flag, so it is set to the opposite of the wanted start. Set to 1
  // it ends as 0 and the lower pane's list shows; edition 32 sets 0 and starts with the push
  // details.
  m_bPushDetailShown = 1;
  if (g_nEdition == 32) {
    m_bPushBtnShown = 1;
    ShowItem(vip::kPushDetail, TRUE);
    EnableItem(vip::kPushDetail, TRUE);
    m_bPushDetailShown = 0;
  }
  OnPushDetail();
}

// The push-detail toggle: the push details cover the lower pane, or the
// lower pane's own list shows.
void CVipHQksDlg::OnPushDetail() {
  m_bPushDetailShown = m_bPushDetailShown ? 0 : 1;
  const UINT lower[3] = {vip::kCjmxList, vip::kZhList, vip::kZhZjList};
  ShowItem(vip::kPushCjList, m_bPushDetailShown);
  // m_nLowerPane keeps its mode while the pane is covered, and SwitchLowerPane may change it
  // meanwhile. Switching the push details off therefore shows the list that is due now, not the
  // one that was covered.
  for (int i = 0; i < 3; ++i) ShowItem(lower[i], !m_bPushDetailShown && m_nLowerPane == i);
  const bool accounts = !m_bPushDetailShown && m_nLowerPane == 1;
  for (UINT id : {vip::kZhSelectAll, vip::kZhClear, vip::kZhLock, vip::kZhUnlock}) {
    ShowItem(id, accounts);
    EnableItem(id, accounts);
  }
  if (IButtonExCtrl* c = m_btnPushDetail.GetCtrl()) c->SetTextColor(m_bPushDetailShown ? RGB(255, 0, 0) : 0);
  InvalidateDlgItem(this, static_cast<int>(vip::kPushDetail));
}

// Brings the upper pane in line with the strip's selection. Called again for the tab already shown
// it does nothing beyond UpdateData, so the focus stays where it is.
void CVipHQksDlg::ShowListTab() {
  UpdateData(TRUE);
  const int tab = m_tabList.GetCurSel();
  if (tab == m_nCurTab) return;
  m_nCurTab = tab;

  struct TabList {
    int tab;
    CTradeListCtrl* list;
  };
  const TabList lists[] = {{0, &m_listAllWt}, {1, &m_listCancel}, {2, &m_listCjhz}, {3, &m_listMmtj},
                           {4, &m_listYmd},   {m_nHistoryTab, &m_listHistoryCj}, {m_nEtfTab, &m_listEtfWt}};
  // Tabs 0 to 4 are matched first, so the history and ETF defaults (3, 4)
  // never take effect while those tabs do not exist.
  CTradeListCtrl* shown = nullptr;
  for (const TabList& l : lists)
    if (shown == nullptr && l.tab == tab) shown = l.list;
  // A selection without an entry, such as -1 for none, leaves shown null: every list is hidden and
  // no focus is set.
  for (const TabList& l : lists) l.list->ShowWindow(l.list == shown ? SW_SHOW : SW_HIDE);

  CRect right;
  m_listZhGf.GetWindowRect(&right);
  ScreenToClient(&right);
  // A control shows only if it ends at least 2 pixels left of the holdings summary. With the
  // summary starting at 400, a right edge of 398 fits and 399 does not. A missing control does not
  // fit.
  auto fits = [&](UINT id) {
    CWnd* item = GetDlgItem(static_cast<int>(id));
    if (item == nullptr) return false;
    CRect rc;
    item->GetWindowRect(&rc);
    ScreenToClient(&rc);
    return rc.right <= right.left - 2;
  };
  for (UINT id : {vip::kYmdDetailCheck, vip::kTriggerTip, vip::kYmdDelete, vip::kYmdSelectAll, vip::kYmdSelectNone})
    ShowItem(id, tab == 4 && fits(id));
  ShowItem(vip::kFilterAllCdCheck, tab == 0 && fits(vip::kFilterAllCdCheck));
  for (UINT id : {vip::kMergeHistoryCheck, vip::kHistoryDays, vip::kHistoryDaysText})
    ShowItem(id, (tab == 2 || tab == 3) && fits(id));
  InvalidateDlgItem(this, static_cast<int>(vip::kFilterAllCdCheck));
  InvalidateDlgItem(this, static_cast<int>(vip::kMergeHistoryCheck));
  if (shown != nullptr) shown->SetFocus();
}

void CVipHQksDlg::OnSelchangeListTab(NMHDR*, LRESULT* result) {
  ShowListTab();
  if (result) *result = 0;
}
