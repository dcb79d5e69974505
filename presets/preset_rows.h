// What the pre-filled and the futures views do alike to their preset lists:
// check or uncheck every row, mark the rows an engine notice names as
// finished, and clear the finished rows away.
//
// User-interface thread only.
#pragma once

#include <functional>

class CTradeListCtrl;

// Checks (or unchecks) every row; nothing when every row is so already.
void CheckAllRows(CTradeListCtrl& list, bool check);

// Marks as `finished` the rows of account whose record is one of the n in
// records (compared, never followed), from the last row up; how many.
int MarkFinishedRows(CTradeListCtrl& list, const void* account, void* const* records, int n, int finished);

// Deletes the rows whose status is `finished`, last first, while busy() stays
// false (re-checked before each row); deleting(row) runs before a row goes.
// A pass that ran to the end resets the widths through emptied() when no row
// is left, else sorts by column 0 descending. Redraw is on again in every
// case. False when busy() stopped it.
bool PurgeFinishedPresetRows(CTradeListCtrl& list, int finished, const std::function<bool()>& busy,
                       const std::function<void(int)>& deleting, const std::function<void()>& emptied);
