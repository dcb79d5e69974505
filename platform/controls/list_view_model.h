// The state of a report-mode list view, without any window: columns (format,
// width, title, display order), items (one text per column, item data,
// state bits), selection and focus, the stable sort, and the geometry of
// rows and cells on the client area. The list view window (list_view.h)
// wraps one of these and turns its answers into messages and notifications.
//
// Decisions where Win32 leaves a point open or behaves erratically:
// - Texts are kept per column position: inserting or deleting a column
//   shifts the texts of the later columns with it.
// - The sort is stable. The comparison sees the items in their order before
//   the sort (the new order is applied when the sort is complete), so a
//   comparison that reads items by index reads the pre-sort arrangement. If
//   the comparison inserts or deletes items, the order is left unchanged.
//   Any comparison results are safe (nothing is assumed of them).
// - At most one item has LVIS_FOCUSED; in single-selection mode at most one
//   has LVIS_SELECTED.
//
// Geometry (client coordinates): the header occupies the top header_height
// pixels; row i's top is header_height + (i - top) * row_height. Columns run
// left to right in display order from -scroll_x. An item's bounds are the
// whole row (all columns); a sub-item's bounds for sub-item 0 are the whole
// row too (Win32), for the others the column's span. With check boxes the
// first state_icon_width pixels of column 0 hold the state icon.
//
// Not thread-safe: the owning window's thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/controls/column_order.h"

namespace fyx::controls {

struct ListColumn {
  int fmt = 0;  // LVCFMT_*
  int width = 0;
  std::string text;
  int sub_item = 0;
  int image = 0;
};

struct ListItem {
  std::vector<std::string> texts;  // by column position; may be shorter
  LPARAM param = 0;
  UINT state = 0;
  int image = 0;
  int indent = 0;
};

struct StateChange {
  int item = -1;
  UINT old_state = 0;
  UINT new_state = 0;
};

struct ReportMetrics {
  int header_height = 0;
  int row_height = 1;
  int state_icon_width = 0;
};

struct ListHit {
  int item = -1;
  int sub_item = 0;
  UINT flags = 0;  // LVHT_*
};

class ListViewModel {
 public:
  // Columns.
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  // index is clamped to [0, count]; order -1 puts it at the same display
  // position as its index. Returns the new column's index, -1 if index < 0.
  int InsertColumn(int index, ListColumn column, int order = -1);
  bool DeleteColumn(int index);
  ListColumn* Column(int index);
  const ListColumn* Column(int index) const;
  ColumnOrder& Order() { return order_; }
  const ColumnOrder& Order() const { return order_; }

  // Items. InsertItem clamps index to [0, count]; -1 if index < 0.
  int ItemCount() const { return static_cast<int>(items_.size()); }
  int InsertItem(int index, std::string text, LPARAM param = 0, UINT state = 0);
  bool DeleteItem(int index);
  void DeleteAllItems();
  ListItem* Item(int index);
  const ListItem* Item(int index) const;
  // Sub-item 0 always exists; others must be below the column count.
  bool SetText(int item, int sub_item, std::string text);
  std::string Text(int item, int sub_item) const;

  // States. Plan lists the changes that setting (state & mask) on item (-1:
  // every item) implies, including taking the focus (or, with single_sel,
  // the selection) from other items; Apply sets one item's new state.
  std::vector<StateChange> PlanState(int item, UINT state, UINT mask, bool single_sel) const;
  void ApplyState(int item, UINT new_state);
  // LVM_GETNEXTITEM: the first item after start (start -1: from the first)
  // whose state has all of flags' LVNI_FOCUSED/SELECTED/CUT/DROPHILITED bits;
  // LVNI_ABOVE/BELOW step one row up or down. -1 if none.
  int NextItem(int start, UINT flags) const;
  int SelectedCount() const;
  int FocusedItem() const { return focused_; }

  // Stable sort by cmp(lParam a, lParam b) (> 0: a after b), or with
  // by_index by cmp(index a, index b) of the items' places before the sort.
  // Returns false (order unchanged) if items were inserted or deleted
  // meanwhile.
  bool Sort(const std::function<int(LPARAM, LPARAM)>& cmp, bool by_index = false);
  // The same with a callback and its data (as LVM_SORTITEMS passes them);
  // while *stop is set every comparison counts as equal.
  bool Sort(int (*cmp)(LPARAM, LPARAM, LPARAM), LPARAM data, const bool* stop, bool by_index);

  // Geometry.
  void SetMetrics(const ReportMetrics& m);
  const ReportMetrics& Metrics() const { return metrics_; }
  void SetClientSize(int cx, int cy);
  SIZE ClientSize() const { return client_; }
  int TopIndex() const { return top_; }
  void SetTopIndex(int top);  // clamped to [0, max(0, count - per page)]
  int ScrollX() const { return scroll_x_; }
  void SetScrollX(int x);  // clamped to [0, max(0, total width - client width)]
  int CountPerPage() const;  // fully visible rows
  int TotalWidth() const;
  // Left edge of a column in client coordinates (display order), or 0.
  int ColumnLeft(int index) const;
  bool ItemRect(int item, int code, RECT* rc) const;             // LVIR_*
  bool SubItemRect(int item, int sub_item, int code, RECT* rc) const;
  ListHit HitTest(POINT pt, bool full_row_select, bool sub_items) const;
  // Scrolls so that the item is fully visible (or, with partial_ok, at least
  // partly). Returns true if the top index changed.
  bool EnsureVisible(int item, bool partial_ok);
  // Items whose rows meet the vertical span [top, bottom).
  void VisibleRange(int top, int bottom, int* first, int* last_excl) const;

 private:
  void ClampTop();
  template <class Cmp>
  bool SortWith(const Cmp& cmp, bool by_index);

  std::vector<ListColumn> columns_;
  ColumnOrder order_;
  // Held by pointer so that inserting near the top of a long list moves
  // pointers, not items.
  std::vector<std::unique_ptr<ListItem>> items_;
  int focused_ = -1;
  unsigned mutations_ = 0;  // bumped by every insert and delete of items
  ReportMetrics metrics_;
  SIZE client_;
  int top_ = 0;
  int scroll_x_ = 0;
};

}  // namespace fyx::controls
