// CXHeaderCtrl: the column header of every trade list. It paints itself
// (flat face, dividers, a coloured arrow on the sorted column), turns clicks
// on a title into sort requests to its list and keeps the sort state that
// the list's sort handler reads: the column, the direction and each column's
// comparison kind. A right-click may offer the column-order menu.
//
// The list embeds one and subclasses its own header window to it; owners
// reach it through the list. User-interface thread only. Requests are
// window messages to the list: a click posts WM_LIST_SORT (lParam 2), a
// double-click posts it with lParam 1, SortByColumn posts it with lParam 0
// and SortByColumnNow sends it (returns after the sort). The sorting flag,
// raised by a click and cleared by the list, swallows clicks meanwhile.
#pragma once

#include <array>
#include <cstdint>

#include "platform/controls/afx_common_controls.h"
#include "platform/gdi/afx_gdi.h"

class CTradeListCtrl;

inline constexpr int kSortColumns = 40;  // columns that carry a kind and values

// Comparison kinds of a column.
inline constexpr int kKindInteger = 1;
inline constexpr int kKindText = 2;
inline constexpr int kKindDecimal = 3;
inline constexpr int kKindLong = 4;
inline constexpr int kKindInt64 = 5;

struct SortState {
  std::int32_t sortColumn = 0;
  std::int32_t direction = 0;  // 0 none, 1 ascending, 2 descending
  std::array<std::int32_t, kSortColumns> kind{};
  std::array<std::int32_t, kSortColumns> value1{};
  std::array<std::int32_t, kSortColumns> value2{};
  std::array<std::int32_t, kSortColumns> value3{};
  CTradeListCtrl* list = nullptr;  // filled in by the list just before it sorts

  // Whole-state equality for the re-sort test; the list reference is
  // bookkeeping, not part of what was sorted by.
  bool SameOrder(const SortState& o) const {
    return sortColumn == o.sortColumn && direction == o.direction && kind == o.kind && value1 == o.value1 &&
           value2 == o.value2 && value3 == o.value3;
  }
};

class CXHeaderCtrl : public CHeaderCtrl {
  DECLARE_DYNCREATE(CXHeaderCtrl)
 public:
  CXHeaderCtrl();
  ~CXHeaderCtrl() override;

  void SetFaceColor(COLORREF colour);
  void SetTextColor(COLORREF colour);
  CFont* GetFont() { return &m_font; }
  void EnableContextMenu(bool enable) { m_bContextMenu = enable; }
  void SetListWnd(HWND list) { m_hListWnd = list; }
  void SetNotifyWnd(HWND notify) { m_hNotifyWnd = notify; }
  void SetSorting(bool sorting) { m_bSorting = sorting; }
  bool IsSorting() const { return m_bSorting; }

  void ResetSortState();
  // Only for a column below the item count and below 40; kinds other than
  // 1, 3, 4, 5 are stored as 2.
  void SetColumnFormat(int column, int kind, int value1, int value2, int value3);
  bool IsColumnValueChanged(int column, int value) const;
  // Posts WM_LIST_SORT (0, 0) to the list window; automatic re-sort on.
  void SortByColumn(int column, int direction);
  // Sends it instead, leaving automatic re-sort as it is.
  void SortByColumnNow(int column, int direction);

  SortState& GetSortState() { return m_state; }
  const SortState& GetSortState() const { return m_state; }
  const SortState& GetRequestedSortState() const { return m_requested; }
  bool IsAutoResort() const { return m_bAutoResort; }
  COLORREF GetFaceColor() const { return m_faceColor; }
  COLORREF GetTextColor() const { return m_textColor; }
  COLORREF GetHighlightColor() const { return m_highlightColor; }
  COLORREF GetShadowColor() const { return m_shadowColor; }
  bool IsContextMenuEnabled() const { return m_bContextMenu; }

  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnSysColorChange();
  void OnLButtonDown(UINT flags, CPoint pt);
  void OnLButtonDblClk(UINT flags, CPoint pt);
  void OnRButtonDown(UINT flags, CPoint pt);
  void OnMouseMove(UINT flags, CPoint pt);
  void OnColumnOrder();
  LRESULT OnLayout(WPARAM wp, LPARAM lp);
  LRESULT OnInsertItem(WPARAM wp, LPARAM lp);
  LRESULT OnDeleteItem(WPARAM wp, LPARAM lp);
  LRESULT OnSetImageList(WPARAM wp, LPARAM lp);

 private:
  void ReadSystemColors();

  COLORREF m_highlightColor = 0;
  COLORREF m_shadowColor = 0;
  COLORREF m_faceColor = 0;
  COLORREF m_textColor = 0;
  bool m_bSorting = false;
  SortState m_state;
  SortState m_requested;
  HWND m_hListWnd = nullptr;
  HWND m_hNotifyWnd = nullptr;
  bool m_bContextMenu = false;
  CFont m_font;
  bool m_bAutoResort = false;

  DECLARE_MESSAGE_MAP()
};
