/*
 * Runs the bulk passes over a preset list. Marking and purging meet only in the row status: one
 * writes the finished value, the other later deletes the rows that carry it. Between calls nothing
 * is kept here, so the list itself holds all the state.
 */
#include "presets/preset_rows.h"

#include <unordered_set>

#include "platform/kernel/clock.h"
#include "services/lists/header_ctrl.h"
#include "services/lists/trade_list.h"

void CheckAllRows(CTradeListCtrl& list, bool check) {
  const int n = list.GetItemCount();
  // An empty list leaves here too, since 0 equals either count.
  if (n == (check ? list.GetCheckedCount() : list.GetUncheckedCount())) return;
  for (int i = 0; i < n; ++i) list.SetCellCheck(i, 0, check ? 1 : 0);
  list.Invalidate(TRUE);
}

int MarkFinishedRows(CTradeListCtrl& list, const void* account, void* const* records, int n, int finished) {
  if (n <= 0 || list.GetItemCount() == 0) return 0;
  const std::unordered_set<const void*> done(records, records + n);
  list.EnableRedraw(false);
  list.SetUpdating(true);
  int marked = 0;
  // Stops as soon as n rows are marked, so a notice about the newest rows need not walk the whole
  // list.
  for (int row = list.GetItemCount() - 1; row >= 0 && marked < n; --row) {
    if (list.GetRowPclientinfo(row) != account || !done.count(list.GetRowPymdInfo(row))) continue;
    list.SetRowStatus(row, finished);
    ++marked;
  }
  list.EnableRedraw(true);
  list.SetUpdating(false);
  return marked;
}

bool PurgeFinishedPresetRows(CTradeListCtrl& list, int finished, const std::function<bool()>& busy,
                       const std::function<void(int)>& deleting, const std::function<void()>& emptied) {
  list.EnableRedraw(false);
  bool complete = true;
  // Going down, a deletion shifts only rows already visited.
  for (int row = list.GetItemCount() - 1; row >= 0; --row) {
    if (busy()) {
      complete = false;
      break;
    }
    if (list.GetRowStatus(row) == finished) {
      if (deleting) deleting(row);
      list.DeleteRow(row);
    }
    if (row % 200 == 0) Sleep(1);
  }
  // Asked once more, as work may have begun after the last row.
  if (complete && !busy()) {
    if (list.GetItemCount() == 0)
      emptied();
    else
      list.GetSortHeader().SortByColumn(0, 2);
  } else {
    complete = false;
  }
  list.EnableRedraw(true);
  return complete;
}
