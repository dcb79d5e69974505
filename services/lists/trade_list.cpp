#include "services/lists/trade_list.h"

#include <algorithm>

#include "module/client_info.h"
#include "module/globals.h"
#include "platform/gdi/metrics.h"
#include "platform/ui/input.h"
#include "platform/ui/keys.h"
#include "services/edit_helpers.h"
#include "services/lists/list_menu.h"
#include "services/lists/list_messages.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrListFontFace = 10388;
constexpr UINT kStrListTitle = 10891;
constexpr int kColumnPadding = 9;
constexpr int kCheckBoxPadding = 8;
constexpr int kYieldAbove = 300;
constexpr int kYieldEvery = 10;
constexpr int kYieldWrap = 50000;
constexpr int kDefaultBuckets = 17;

std::string ResText(UINT id) {
  const char* text = GetResString(nullptr, id);
  return text ? text : "";
}

std::string OrderKey(const std::string& realAccount, const std::string& orderNumber) {
  std::string key;
  key.reserve(realAccount.size() + 1 + orderNumber.size());
  key += realAccount;
  key += '\x1f';
  key += orderNumber;
  return key;
}

COLORREF PickColour(COLORREF requested, COLORREF present, int systemIndex) {
  if (requested == 2) return present;
  if (requested == static_cast<COLORREF>(-1)) return ::GetSysColor(systemIndex);
  return requested;
}

}  // namespace

IMPLEMENT_DYNAMIC(CTradeListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CTradeListCtrl, CListCtrl)
  ON_WM_CREATE()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
  ON_WM_ERASEBKGND()
  ON_NOTIFY(HDN_ENDTRACKA, 0, OnEndTrack)
  ON_NOTIFY(HDN_ENDTRACKW, 0, OnEndTrack)
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
  ON_COMMAND_RANGE(32820, 32820, OnListCommand)
  ON_COMMAND_RANGE(1033, 1033, OnListCommand)
  ON_COMMAND_RANGE(1035, 1035, OnListCommand)
  ON_COMMAND_RANGE(1725, 1725, OnListCommand)
  ON_COMMAND_RANGE(32824, 32824, OnListCommand)
  ON_WM_LBUTTONDBLCLK()
  ON_MESSAGE(WM_LIST_SORT, OnListSort)
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CTradeListCtrl::CTradeListCtrl() {
  m_title = ResText(kStrListTitle);
  m_font.CreateFont(13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, ResText(kStrListFontFace).c_str());
  m_rowKeyIndex.reserve(kDefaultBuckets);
  m_accountIndex.reserve(kDefaultBuckets);
  InitRowFieldTable(30000);
}

CTradeListCtrl::~CTradeListCtrl() {
  // Destroy here, while WM_DESTROY still reaches this class and frees the rows.
  if (m_hWnd) DestroyWindow();
  FreeAllRows();
  m_font.DeleteObject();
}

// ---- set-up ----

void CTradeListCtrl::SetNotifyWnd(HWND notify) {
  m_hNotifyWnd = notify;
  if (m_hWnd) SetFont(&m_font, TRUE);
  m_header.SetListWnd(m_hWnd);
  m_header.SetNotifyWnd(notify);
}

void CTradeListCtrl::SetTitle(const std::string& title, int) { m_title = title; }

void CTradeListCtrl::EnableRowKeyIndex(int buckets) {
  m_bRowKeyIndex = true;
  m_rowKeyIndex.clear();
  m_rowKeyIndex.rehash(static_cast<std::size_t>(std::max(buckets, 1)));
}

void CTradeListCtrl::EnableAccountIndex(int buckets) {
  m_bAccountIndex = true;
  m_accountIndex.clear();
  m_accountIndex.rehash(static_cast<std::size_t>(std::max(buckets, 1)));
}

void CTradeListCtrl::EnableOrderKeyIndex(int buckets) {
  m_bOrderKeyIndex = true;
  m_orderKeyIndex.clear();
  m_orderKeyIndex.rehash(static_cast<std::size_t>(std::max(buckets, 1)));
}

void CTradeListCtrl::InitRowFieldTable(int hashSize) {
  m_rowFields.clear();
  m_rowFields.rehash(static_cast<std::size_t>(std::max(hashSize, 1)));
}

void CTradeListCtrl::EnableTpSlMenu(bool enable, int value) {
  m_bTpSlMenu = enable;
  m_nTpSlValue = value;
}

void CTradeListCtrl::EnableDefaultAccountMenu(bool enable, int value) {
  m_bDefaultAccountMenu = enable;
  m_nDefaultAccountValue = value;
}

// ---- columns ----

int CTradeListCtrl::InsertColumn(int index, const LVCOLUMN* column) {
  if (column == nullptr) return -1;
  LVCOLUMN c = *column;
  c.cx += kColumnPadding;
  if (index == 0 && m_bCheckBoxes) c.cx += kCheckBoxPadding;
  const int result = CListCtrl::InsertColumn(index, &c);
  if (result >= 0) m_nColumnCount = result + 1;
  return result;
}

int CTradeListCtrl::InsertColumn(int index, const char* heading, int format, int width, int subItem) {
  std::string text = heading ? heading : "";
  LVCOLUMN c;
  c.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
  c.pszText = text.data();
  c.fmt = format;
  c.cx = width < 0 ? 0 : width;
  if (subItem >= 0) {
    c.mask |= LVCF_SUBITEM;
    c.iSubItem = subItem;
  }
  return InsertColumn(index, &c);
}

BOOL CTradeListCtrl::SetColumnWidth(int column, int width) {
  if (width > 0) {
    width += kColumnPadding;
    if (column == 0 && m_bCheckBoxes) width += kCheckBoxPadding;
    if (column == m_nColumnCount - 1) width += 1;
    if (GetColumnWidth(column) == width) return TRUE;
  }
  return CListCtrl::SetColumnWidth(column, static_cast<int>(static_cast<short>(width & 0xFFFF)));
}

void CTradeListCtrl::DeleteAllColumns() {
  m_header.ResetSortState();
  for (int i = 0; i < m_nColumnCount; ++i) DeleteColumn(0);
}

bool CTradeListCtrl::IsColumnValueChanged(int column, int value) const {
  return m_header.IsColumnValueChanged(column, value);
}

int CTradeListCtrl::GetRowHeight() const {
  CRect rc(0, 0, 0, 0);
  GetSubItemRect(0, 0, LVIR_BOUNDS, &rc);
  return rc.bottom - rc.top + 1;
}

// ---- rows and cells ----

ListCellInfo* CTradeListCtrl::GetRowCells(int index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return reinterpret_cast<ListCellInfo*>(GetItemData(index));
}

int CTradeListCtrl::InsertRow(int index, const std::string& text, COLORREF textColor, COLORREF backColor,
                              bool noCheckBox) {
  YieldOnBigList();
  if (index < 0) return -1;
  const int row = InsertItem(index, text.c_str());
  if (row < 0) return row;
  CHeaderCtrl* header = GetHeaderCtrl();
  const int columns = header ? header->GetItemCount() : 0;
  if (columns <= 0) return -1;
  ListCellInfo* cells = list_cells::New(columns);
  if (cells == nullptr) return -1;
  const COLORREF windowText = ::GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF window = ::GetSysColor(COLOR_WINDOW);
  for (int i = 0; i < columns; ++i) {
    cells[i].textColor = windowText;
    cells[i].backColor = window;
  }
  cells[0].rowIndex = index;
  cells[0].textColor = textColor;
  cells[0].backColor = backColor;
  if (m_bCheckBoxes && !noCheckBox) cells[0].check = 0;
  SetItemData(row, reinterpret_cast<DWORD_PTR>(cells));
  m_bResortNeeded = true;
  return row;
}

void CTradeListCtrl::SetRowEx(bool insert, int index, int type, int note, const std::string& text,
                              COLORREF textColor, COLORREF backColor) {
  if (insert) {
    const int row = InsertRow(index, text, textColor, backColor, false);
    SetRowNrowttype(row, 1, type);
    if (type == 1) SetRowNbz(row, note);
    RedrawRow(row);
    return;
  }
  if (index < 0 || index >= GetItemCount()) return;
  SetCellText(index, 0, text.c_str(), textColor, backColor);
  RedrawRow(index);
}

BOOL CTradeListCtrl::SetCellText(int index, int column, const char* text, COLORREF textColor, COLORREF backColor) {
  if (index < 0) return 0;
  const BOOL result = text ? SetItemText(index, column, text) : TRUE;
  ListCellInfo* cells = GetRowCells(index);
  if (cells && column >= 0 && column < list_cells::Count(cells)) {
    ListCellInfo& cell = cells[column];
    cell.textColor = PickColour(textColor, cell.textColor, COLOR_WINDOWTEXT);
    cell.backColor = PickColour(backColor, cell.backColor, COLOR_WINDOW);
  }
  if (m_header.IsAutoResort() && column == m_header.GetRequestedSortState().sortColumn) m_bResortNeeded = true;
  return result;
}

std::string CTradeListCtrl::GetCellText(int index, int column) const {
  if (index < 0 || index >= GetItemCount() || column < 0) return {};
  return GetItemText(index, column);
}

COLORREF CTradeListCtrl::GetCellTextColor(int index, int column) const {
  const ListCellInfo* cells = GetRowCells(index);
  if (!cells || column < 0 || column >= list_cells::Count(cells)) return 0;
  return cells[column].textColor;
}

void CTradeListCtrl::SetCellMark(int index, int column, int mark) {
  ListCellInfo* cells = GetRowCells(index);
  if (!cells || column < 0 || column >= list_cells::Count(cells)) return;
  cells[column].mark = static_cast<std::uint8_t>(mark);
}

void CTradeListCtrl::SetCellCheck(int index, int column, int state) {
  ListCellInfo* cells = GetRowCells(index);
  if (!cells || column < 0 || column >= list_cells::Count(cells)) return;
  if (cells[column].check == kNoCheckBox) return;
  cells[column].check = static_cast<std::uint16_t>(state);
}

int CTradeListCtrl::GetCellCheck(int index, int column) const {
  const ListCellInfo* cells = GetRowCells(index);
  if (!cells || column < 0 || column >= list_cells::Count(cells)) return 0;
  return cells[column].check == kNoCheckBox ? 0 : cells[column].check;
}

int CTradeListCtrl::GetCheckedCount() const {
  int n = 0;
  const int rows = GetItemCount();
  for (int i = 0; i < rows; ++i) {
    const ListCellInfo* cells = reinterpret_cast<const ListCellInfo*>(GetItemData(i));
    if (cells && cells[0].check == 1) ++n;
  }
  return n;
}

int CTradeListCtrl::GetUncheckedCount() const {
  int n = 0;
  const int rows = GetItemCount();
  for (int i = 0; i < rows; ++i) {
    const ListCellInfo* cells = reinterpret_cast<const ListCellInfo*>(GetItemData(i));
    if (cells && cells[0].check == 0) ++n;
  }
  return n;
}

void CTradeListCtrl::DimRow(int index) {
  ListCellInfo* cells = GetRowCells(index);
  if (!cells) return;
  cells[0].dimmed = 1;
  RedrawRow(index);
}

void CTradeListCtrl::RedrawRow(int index) {
  if (index < 0 || index >= GetItemCount()) return;
  CHeaderCtrl* header = GetHeaderCtrl();
  const int columns = header ? header->GetItemCount() : 0;
  if (columns <= 0) return;
  CRect first, last;
  if (!GetSubItemRect(index, 0, LVIR_BOUNDS, &first)) return;
  GetSubItemRect(index, columns - 1, LVIR_BOUNDS, &last);
  CRect rc(first.left, first.top, last.right, last.bottom);
  InvalidateRect(&rc, TRUE);
}

void CTradeListCtrl::SelectRow(int index) {
  if (index < 0 || index >= GetItemCount()) return;
  SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

int CTradeListCtrl::GetFirstSelectedRow() const { return GetNextItem(-1, LVNI_SELECTED); }

void CTradeListCtrl::SetRowStatus(int index, int status) {
  if (ListCellInfo* cells = GetRowCells(index)) cells[0].rowStatus = static_cast<std::uint8_t>(status);
}

int CTradeListCtrl::GetRowStatus(int index) {
  YieldOnBigList();
  const ListCellInfo* cells = GetRowCells(index);
  return cells ? cells[0].rowStatus : 0;
}

int CTradeListCtrl::GetRowStatusOr1(int index) const {
  const ListCellInfo* cells = GetRowCells(index);
  return cells ? cells[0].rowStatus : 1;
}

int CTradeListCtrl::GetRowType(int index) const {
  const ListCellInfo* cells = GetRowCells(index);
  return cells ? cells[0].rowType : 0;
}

void CTradeListCtrl::SetRowKey(int index, std::uint32_t key) {
  if (ListCellInfo* cells = GetRowCells(index)) cells[0].rowKey = key;
}

std::uint32_t CTradeListCtrl::GetRowKey(int index) const {
  const ListCellInfo* cells = GetRowCells(index);
  return cells ? cells[0].rowKey : 0;
}

void CTradeListCtrl::SetRowSortPos(int index, int position) {
  if (ListCellInfo* cells = GetRowCells(index)) cells[0].sortPos = position;
}

void CTradeListCtrl::RenumberRows() {
  std::vector<LPARAM> data;
  ReadColumn(-1, &data, nullptr);
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (i + 8 < data.size()) __builtin_prefetch(reinterpret_cast<const void*>(data[i + 8]));  // anywhere after a sort
    if (auto* cells = reinterpret_cast<ListCellInfo*>(data[i])) cells[0].rowIndex = static_cast<std::int32_t>(i);
  }
}

BOOL CTradeListCtrl::DeleteRow(int index) {
  if (index < 0 || index >= GetItemCount()) return 0;
  ListCellInfo* cells = GetRowCells(index);
  if (cells == nullptr) return DeleteItem(index);
  // Entries are only ever made for live rows, so every index is cleaned
  // whether or not the owner enabled it: none may outlive its row.
  const std::uint32_t key = cells[0].rowKey;
  auto byKey = m_rowKeyIndex.find(key);
  if (byKey != m_rowKeyIndex.end() && byKey->second == cells) m_rowKeyIndex.erase(byKey);
  m_accountIndex.erase(key);
  if (!m_orderKeyIndex.empty()) {
    auto byOrder = m_orderKeyIndex.find(OrderKey(GetRowRealzjzh(index), GetRowWtbh(index)));
    if (byOrder != m_orderKeyIndex.end() && byOrder->second == cells) m_orderKeyIndex.erase(byOrder);
  }
  RemoveRowFields(cells);
  SetItemData(index, 0);
  list_cells::Delete(cells);
  return DeleteItem(index);
}

void CTradeListCtrl::FreeAllRows() {
  if (m_hWnd) {
    for (int i = GetItemCount() - 1; i >= 0; --i) {
      auto* cells = reinterpret_cast<ListCellInfo*>(GetItemData(i));
      if (cells == nullptr) continue;
      SetItemData(i, 0);
      list_cells::Delete(cells);
    }
  }
  m_rowKeyIndex.clear();
  m_accountIndex.clear();
  m_orderKeyIndex.clear();
  m_rowFields.clear();
}

void CTradeListCtrl::DeleteAllRows() {
  FreeAllRows();
  m_nYieldCounter = 0;
  DeleteAllItems();
}

// ---- indexes and bound values ----

void CTradeListCtrl::SetRowKeyIndexed(int index, std::uint32_t key) {
  ListCellInfo* cells = GetRowCells(index);
  if (!cells) return;
  cells[0].rowIndex = index;
  cells[0].rowKey = key;
  m_rowKeyIndex[key] = cells;
}

int CTradeListCtrl::CheckedRowIndex(ListCellInfo* cells) {
  const int rows = GetItemCount();
  int index = cells[0].rowIndex;
  if (index >= 0 && index < rows && reinterpret_cast<ListCellInfo*>(GetItemData(index)) == cells) return index;
  RenumberRows();
  index = cells[0].rowIndex;
  if (index >= 0 && index < rows && reinterpret_cast<ListCellInfo*>(GetItemData(index)) == cells) return index;
  return -1;
}

int CTradeListCtrl::FindRowByKey(std::uint32_t key) {
  if (GetItemCount() <= 0) return -1;
  auto it = m_rowKeyIndex.find(key);
  if (it == m_rowKeyIndex.end() || it->second == nullptr || it->second[0].rowKey != key) return -1;
  return CheckedRowIndex(it->second);
}

void CTradeListCtrl::SetRowOrderKey(int index, const std::string& realAccount, const std::string& orderNumber) {
  ListCellInfo* cells = GetRowCells(index);
  if (!cells) return;
  cells[0].rowIndex = index;
  m_orderKeyIndex[OrderKey(realAccount, orderNumber)] = cells;
  SetRowRealzjzh(index, realAccount);
  SetRowWtbh(index, orderNumber);
}

int CTradeListCtrl::FindRowByOrderKey(const std::string& realAccount, const std::string& orderNumber) {
  if (GetItemCount() <= 0) return -1;
  auto it = m_orderKeyIndex.find(OrderKey(realAccount, orderNumber));
  if (it == m_orderKeyIndex.end() || it->second == nullptr) return -1;
  const int index = CheckedRowIndex(it->second);
  if (index < 0) return -1;
  // The row's own fields decide, whatever the key's form.
  if (GetRowRealzjzh(index) != realAccount || GetRowWtbh(index) != orderNumber) return -1;
  return index;
}

bool CTradeListCtrl::IsLiveAccount(const ClientInfo* record) {
  if (record == nullptr) return false;
  CSingleLock lock(&AccountRegistryLock, TRUE);
  for (const auto& [key, live] : ClientMap) {
    if (live == record) return live->bLoggedIn.load() != 0;
  }
  return false;
}

void CTradeListCtrl::SetBoundAccountKey(std::uint32_t key, ClientInfo* record) {
  if (record == nullptr) return;
  m_accountIndex[key] = record;
}

ClientInfo* CTradeListCtrl::FindBoundAccount(std::uint32_t key) const {
  auto it = m_accountIndex.find(key);
  if (it == m_accountIndex.end()) return nullptr;
  return IsLiveAccount(it->second) ? it->second : nullptr;
}

void CTradeListCtrl::SetBoundAccount(ClientInfo* record, const std::string& name) {
  m_pBoundAccount = record;
  m_boundAccountName = name;
}

ClientInfo* CTradeListCtrl::GetBoundAccount() const {
  return IsLiveAccount(m_pBoundAccount) ? m_pBoundAccount : nullptr;
}

// ---- update and redraw control ----

void CTradeListCtrl::SetUpdating(bool updating) {
  CSingleLock lock(&m_lock, TRUE);
  if (updating) {
    ++m_nUpdating;
  } else if (m_nUpdating > 0) {
    --m_nUpdating;
  }
}

void CTradeListCtrl::EnableRedraw(bool on) {
  if (m_hWnd) SendMessage(WM_SETREDRAW, on ? TRUE : FALSE, 0);
  m_bRedrawSuspended = !on;
}

void CTradeListCtrl::YieldOnBigList() {
  if (!m_hWnd || GetItemCount() <= kYieldAbove) return;
  ++m_nYieldCounter;
  if (m_nYieldCounter % kYieldEvery == 0) PumpMessages();
  if (m_nYieldCounter > kYieldWrap) m_nYieldCounter = 0;
}

// ---- window behaviour ----

BOOL CTradeListCtrl::PreCreateWindow(CREATESTRUCT& cs) {
  // Without a class of its own the list takes the platform list view's,
  // which delivers double-clicks.
  if (cs.lpszClass == nullptr) cs.lpszClass = WC_LISTVIEW;
  return CListCtrl::PreCreateWindow(cs);
}

void CTradeListCtrl::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  AttachHeader();
}

int CTradeListCtrl::OnCreate(LPCREATESTRUCT cs) {
  const int result = CListCtrl::OnCreate(cs);
  if (result != -1) AttachHeader();
  return result;
}

void CTradeListCtrl::AttachHeader() {
  if (m_bHeaderAttached || !m_hWnd) return;
  HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
  if (header == nullptr || !m_header.SubclassWindow(header)) return;
  m_bHeaderAttached = true;
  m_header.SetListWnd(m_hWnd);
}

void CTradeListCtrl::OnDestroy() {
  FreeAllRows();
  Default();
}

BOOL CTradeListCtrl::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (m_bReady) return CListCtrl::OnSetCursor(wnd, hitTest, message);
  ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  return TRUE;
}

void CTradeListCtrl::OnMouseMove(UINT, CPoint) {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  Default();
}

BOOL CTradeListCtrl::OnEraseBkgnd(CDC* dc) { return OnEraseBkgndTrue(dc); }

void CTradeListCtrl::OnEndTrack(NMHDR*, LRESULT* result) {
  SetRedraw(FALSE);
  Invalidate();
  SetRedraw(TRUE);
  *result = Default();
}

void CTradeListCtrl::ToggleCheck(int row, bool select) {
  ListCellInfo* cells = GetRowCells(row);
  if (!cells || cells[0].check == kNoCheckBox) return;
  cells[0].check = cells[0].check == 1 ? 0 : 1;
  CRect first;
  if (GetCellRect(row, 0, LVIR_BOUNDS, &first)) InvalidateRect(&first, TRUE);
  if (select) SelectRow(row);
  if (m_bCheckBoxes && m_hNotifyWnd) ::SendMessage(m_hNotifyWnd, WM_LIST_NOTIFY4, static_cast<WPARAM>(row), 0);
  UpdateWindow();
}

void CTradeListCtrl::OnLButtonDown(UINT, CPoint pt) {
  LVHITTESTINFO hit;
  hit.pt = pt;
  const int row = SubItemHitTest(&hit);
  if (row >= 0) ToggleCheck(row, true);
  Default();
}

BOOL CTradeListCtrl::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_SPACE && msg->hwnd == m_hWnd) {
    const int row = GetFirstSelectedRow();
    if (row >= 0) ToggleCheck(row, false);
  }
  return CListCtrl::PreTranslateMessage(msg);
}

void CTradeListCtrl::OnLButtonDblClk(UINT, CPoint) { Default(); }

void CTradeListCtrl::OnRButtonDown(UINT, CPoint pt) {
  Default();
  ShowListMenu(*this, pt);
}

void CTradeListCtrl::OnListCommand(UINT id) { RunListCommand(*this, id); }
