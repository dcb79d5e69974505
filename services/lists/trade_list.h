// CTradeListCtrl: the report-style list of every panel (orders, fills,
// holdings, preset orders, tips). A platform list view with:
//  - one ListCellInfo per column for every row (colours, alignment, check
//    box; in the first cell the row key, type, status, sort bookkeeping);
//  - row fields: named values an owner attaches to a row, kept as text in
//    one table under "<row identity>_<field>", so they follow the row when
//    it moves (row_fields.cpp);
//  - three optional indexes: row key -> row, order key (real account and
//    order number) -> row, numeric key -> account record;
//  - the embedded sortable header and the sort handler (list_sort.cpp), its
//    own painting (list_draw.cpp), its context menu (list_menu.h).
//
// Rows are addressed by their current index; an index outside the list makes
// every operation a no-op returning the "missing row" value (0, -1 for finds
// and indexes, 1 for GetRowStatusOr1, an empty text for texts).
//
// User-interface thread only; only the updating counter is taken under the
// list lock (the sort handler reads it without). Workers never call the
// list; they send messages to the panels. InsertRow and GetRowStatus may
// pump pending messages on lists above 300 rows (YieldOnBigList): a handler
// run from there must not assume the owner's loop sees an unchanged list.
//
// Messages sent: WM_LIST_NOTIFY4 (row, 0) to the notify window when a check
// box flips in check-box mode; WM_LIST_SORTED posted to the parent after a
// sort that a header double-click requested (list_messages.h).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/controls/afx_common_controls.h"
#include "platform/gdi/afx_gdi.h"
#include "platform/kernel/sync.h"
#include "services/lists/header_ctrl.h"
#include "services/lists/list_cell.h"

struct ClientInfo;

class CTradeListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CTradeListCtrl)
 public:
  CTradeListCtrl();
  ~CTradeListCtrl() override;

  // ---- set-up ----
  // Stores the notify window, applies the list font and hands the list and
  // notify windows to the header.
  void SetNotifyWnd(HWND notify);
  HWND GetNotifyWnd() const { return m_hNotifyWnd; }
  CFont* GetListFont() { return &m_font; }
  void SetTitle(const std::string& title, int unused = 0);
  const std::string& GetTitle() const { return m_title; }
  void EnableCheckBoxes(bool enable) { m_bCheckBoxes = enable; }
  bool IsCheckBoxMode() const { return m_bCheckBoxes; }
  void SetExtraFlag(int) {}
  void EnableRowKeyIndex(int buckets);
  void EnableAccountIndex(int buckets);
  void EnableOrderKeyIndex(int buckets);
  void InitRowFieldTable(int hashSize);

  // ---- menu options (read by the context menu) ----
  void SetMenuMode(int mode) { m_nMenuMode = mode; }
  int GetMenuMode() const { return m_nMenuMode; }
  void EnableTpSlMenu(bool enable, int value);
  bool IsTpSlMenuEnabled() const { return m_bTpSlMenu; }
  int GetTpSlValue() const { return m_nTpSlValue; }
  void EnableDefaultAccountMenu(bool enable, int value);
  bool IsDefaultAccountMenuEnabled() const { return m_bDefaultAccountMenu; }
  int GetDefaultAccountValue() const { return m_nDefaultAccountValue; }
  void EnablePositionStrategyMenu(bool enable) { m_bPositionStrategyMenu = enable; }
  bool IsPositionStrategyMenuEnabled() const { return m_bPositionStrategyMenu; }
  void SetRefreshMessage(int message) { m_nRefreshMessage = message; }
  int GetRefreshMessage() const { return m_nRefreshMessage; }  // -1: WM_VIEW_REFRESH

  // ---- columns ----
  // Widens the width by 9 (by 8 more for column 0 in check-box mode).
  int InsertColumn(int index, const LVCOLUMN* column);
  int InsertColumn(int index, const char* heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  BOOL SetColumnWidth(int column, int width);
  int GetColumnCount() const { return m_nColumnCount; }
  void DeleteAllColumns();
  bool IsColumnValueChanged(int column, int value) const;
  int GetRowHeight() const;
  CXHeaderCtrl& GetSortHeader() { return m_header; }
  const CXHeaderCtrl& GetSortHeader() const { return m_header; }

  // ---- rows and cells ----
  // Colours: 2 keeps the present colour, -1 the system colour (InsertRow:
  // the given colours for the first cell as they are).
  int InsertRow(int index, const std::string& text, COLORREF textColor, COLORREF backColor, bool noCheckBox = false);
  void SetRowEx(bool insert, int index, int type, int note, const std::string& text, COLORREF textColor,
                COLORREF backColor);
  // text nullptr: colours only.
  BOOL SetCellText(int index, int column, const char* text, COLORREF textColor = 2, COLORREF backColor = 2);
  BOOL SetCellText(int index, int column, const std::string& text, COLORREF textColor = 2,
                   COLORREF backColor = 2) {
    return SetCellText(index, column, text.c_str(), textColor, backColor);
  }
  std::string GetCellText(int index, int column) const;
  COLORREF GetCellTextColor(int index, int column) const;
  void SetCellMark(int index, int column, int mark);
  void SetCellCheck(int index, int column, int state);
  int GetCellCheck(int index, int column) const;
  int GetCheckedCount() const;
  int GetUncheckedCount() const;
  void DimRow(int index);
  void RedrawRow(int index);
  void SelectRow(int index);
  int GetFirstSelectedRow() const;
  void SetRowStatus(int index, int status);
  int GetRowStatus(int index);
  int GetRowStatusOr1(int index) const;
  int GetRowType(int index) const;
  void SetRowKey(int index, std::uint32_t key);
  std::uint32_t GetRowKey(int index) const;
  void SetRowSortPos(int index, int position);
  void RenumberRows();
  BOOL DeleteRow(int index);
  void DeleteAllRows();
  // The row's cell records (its item data), or null.
  ListCellInfo* GetRowCells(int index) const;

  // ---- indexes and bound values ----
  void SetRowKeyIndexed(int index, std::uint32_t key);
  int FindRowByKey(std::uint32_t key);
  void SetRowOrderKey(int index, const std::string& realAccount, const std::string& orderNumber);
  int FindRowByOrderKey(const std::string& realAccount, const std::string& orderNumber);
  void SetBoundAccountKey(std::uint32_t key, ClientInfo* record);
  ClientInfo* FindBoundAccount(std::uint32_t key) const;
  void SetBoundAccount(ClientInfo* record, const std::string& name);
  ClientInfo* GetBoundAccount() const;
  const std::string& GetBoundAccountName() const { return m_boundAccountName; }
  void SetBoundKey(const std::string& key) { m_boundKey = key; }
  const std::string& GetBoundKey() const { return m_boundKey; }
  void SetUserValue1(int v) { m_userValue[0] = v; }
  void SetUserValue2(int v) { m_userValue[1] = v; }
  void SetUserValue3(int v) { m_userValue[2] = v; }
  void SetUserValue4(int v) { m_userValue[3] = v; }
  void SetUserValue5(int v) { m_userValue[4] = v; }
  int GetUserValue1() const { return m_userValue[0]; }
  int GetUserValue2() const { return m_userValue[1]; }
  int GetUserValue4() const { return m_userValue[3]; }
  int GetUserValue5() const { return m_userValue[4]; }
  std::string GetUserText1() const { return {}; }
  std::string GetUserText2() const { return {}; }
  std::string GetPrintText() const { return {}; }

  // ---- row fields (row_fields.cpp) ----
  void SetRowField(const std::string& key, const std::string& value);
  bool LookupRowField(const std::string& key, std::string& value) const;
  // "<identity>_<field>"; empty when the row is missing or has no cells.
  std::string RowFieldKey(int index, const char* field) const;

  void SetRowXsflag(int index, int v);
  int GetRowXsflag(int index) const;
  void SetRowNzhlb(int index, int v);
  int GetRowNzhlb(int index) const;
  void SetRowNwtfs(int index, int v);
  int GetRowNwtfs(int index) const;
  void SetRowNscflag(int index, int v);
  int GetRowNscflag(int index) const;
  void SetRowNbsflag(int index, int v);
  int GetRowNbsflag(int index) const;
  void SetRowZqdm(int index, const std::string& v);
  std::string GetRowZqdm(int index) const;
  void SetRowNkmsl(int index, std::int64_t v);
  std::int64_t GetRowNkmsl(int index) const;
  void SetRowGddm(int index, const std::string& v);
  std::string GetRowGddm(int index) const;
  void SetRowXwdm(int index, const std::string& v);
  std::string GetRowXwdm(int index) const;
  void SetRowZjzh(int index, const std::string& v);
  std::string GetRowZjzh(int index) const;
  void SetRowZqmc(int index, const std::string& v);
  std::string GetRowZqmc(int index) const;
  void SetRowWtbh(int index, const std::string& v);
  std::string GetRowWtbh(int index) const;
  void SetRowXtzxh(int index, const std::string& v);
  std::string GetRowXtzxh(int index) const;
  void SetRowWtrq(int index, const std::string& v);
  std::string GetRowWtrq(int index) const;
  void SetRowNzqsl(int index, std::int64_t v);
  std::int64_t GetRowNzqsl(int index) const;
  void SetRowCbj(int index, double v);
  double GetRowCbj(int index) const;
  void SetRowRealzjzh(int index, const std::string& v);
  std::string GetRowRealzjzh(int index) const;
  // A preset file's record as stored (its bytes), for a removal that
  // matches it whatever its texts and price hold.
  void SetRowYmdrecord(int index, const std::string& v);
  std::string GetRowYmdrecord(int index) const;
  void SetRowQsid(int index, int v);
  void SetRowPclientinfo(int index, ClientInfo* record);
  // None when unset, 0, no longer registered or logged out; never reads a
  // freed record.
  ClientInfo* GetRowPclientinfo(int index) const;
  void SetRowPymdInfo(int index, void* record);
  void* GetRowPymdInfo(int index) const;
  // Sets the first cell's row type byte and stores the type value.
  void SetRowNrowttype(int index, int rowTypeByte, int type);
  int GetRowNrowttype(int index) const;  // 0 while the row type byte is 0
  void SetRowNbz(int index, int v);
  int GetRowNbz(int index) const;
  void SetRowBlockgf(int index, int v);
  int GetRowBlockgf(int index) const;
  void SetRowZyzstype(int index, int v);
  int GetRowZyzstype(int index) const;

  // ---- update and redraw control ----
  void SetUpdating(bool updating);
  int GetUpdatingCount() const { return m_nUpdating; }
  void EnableRedraw(bool on);
  bool IsRedrawSuspended() const { return m_bRedrawSuspended; }
  void YieldOnBigList();
  bool IsResortNeeded() const { return m_bResortNeeded; }
  // The list's ready flag: while it is false the hourglass stands over the
  // list (the panel's busy state sets it).
  void SetReady(bool ready) { m_bReady = ready; }
  bool IsReady() const { return m_bReady; }

  // ---- drawing (list_draw.cpp) ----
  COLORREF GetGridColor() const { return m_gridColor; }
  COLORREF GetBackgroundColor() const { return m_backgroundColor; }
  BOOL GetCellRect(int row, int column, int kind, RECT* rc) const;

  // ---- window behaviour ----
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void PreSubclassWindow() override;

  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnMouseMove(UINT flags, CPoint pt);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  BOOL OnEraseBkgnd(CDC* dc);
  void OnLButtonDown(UINT flags, CPoint pt);
  void OnLButtonDblClk(UINT flags, CPoint pt);
  void OnRButtonDown(UINT flags, CPoint pt);
  void OnListCommand(UINT id);
  void OnEndTrack(NMHDR* nm, LRESULT* result);
  void OnCustomDraw(NMHDR* nm, LRESULT* result);
  LRESULT OnListSort(WPARAM wp, LPARAM lp);

 private:
  friend struct TradeListSortAccess;

  // The record is still in the account registry and logged in.
  static bool IsLiveAccount(const ClientInfo* record);
  void AttachHeader();
  void FreeAllRows();
  void ToggleCheck(int row, bool select);
  bool IsRowSelectedForDraw(int row, bool firstOnly) const;
  void CellColours(int row, const ListCellInfo* cells, int column, bool firstSelectedOnly, COLORREF& text,
                   COLORREF& back) const;
  void DrawCell(int row, int column, CDC* dc, COLORREF text, COLORREF back, RECT rc, const ListCellInfo* cells);
  void DrawCheckCell(int row, int column, CDC* dc, COLORREF text, COLORREF back, RECT rc,
                     const ListCellInfo* cells);
  void DrawFullRow(int row, CDC* dc);
  void DrawGrid(CDC* dc, const RECT& rc, int row, int column);
  void RemoveRowFields(const ListCellInfo* cells);
  int CheckedRowIndex(ListCellInfo* cells);
  void SortRows();

  std::string GetField(int index, const char* field, bool* found = nullptr) const;
  void SetField(int index, const char* field, const std::string& value);

  CXHeaderCtrl m_header;
  bool m_bReady = true;
  bool m_bHeaderAttached = false;
  COLORREF m_gridColor = 0x9C9C9C;
  bool m_bCheckBoxes = false;
  COLORREF m_backgroundColor = 0xFAFAFA;
  HWND m_hNotifyWnd = nullptr;
  std::string m_title;
  CFont m_font;
  int m_nUpdating = 0;  // guarded by m_lock for writes; the sort handler reads it bare
  int m_nMenuMode = 0;
  bool m_bRowKeyIndex = false;
  std::unordered_map<std::uint32_t, ListCellInfo*> m_rowKeyIndex;
  bool m_bAccountIndex = false;
  std::unordered_map<std::uint32_t, ClientInfo*> m_accountIndex;
  bool m_bOrderKeyIndex = false;
  // Keyed by real account, '\x1f', order number: the plain concatenation
  // collides (12345+678 and 1234+5678).
  std::unordered_map<std::string, ListCellInfo*> m_orderKeyIndex;
  std::unordered_map<std::string, std::string> m_rowFields;
  int m_nColumnCount = 0;
  CCriticalSection m_lock;
  bool m_bTpSlMenu = false;
  int m_nTpSlValue = 1;
  bool m_bDefaultAccountMenu = false;
  int m_nDefaultAccountValue = -1;
  int m_nRefreshMessage = -1;
  bool m_bPositionStrategyMenu = false;
  std::string m_boundKey;
  std::string m_boundAccountName;
  ClientInfo* m_pBoundAccount = nullptr;
  int m_userValue[5] = {0, 0, 0, 0, -1};
  SortState m_lastSort;
  bool m_bResortNeeded = false;
  int m_nYieldCounter = 0;
  bool m_bRedrawSuspended = false;
  bool m_bSorting = false;

  DECLARE_MESSAGE_MAP()
};
