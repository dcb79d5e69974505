// Deferred removal of finished rows from the all-orders list (8864) and the
// preset list (8858). A retiring operation only marks its row (status 2,
// dimmed) and starts the list's one-second timer; a pass deletes the marked
// rows from the last to the first while none of the list's writers is at
// work, and otherwise tries again a second later. List inserts and message
// boxes pump messages in the middle of a writer's work, which is why the
// writers' guard flags, not locks, keep a pass away.
//
// Every way out of a pass that turned the list's drawing off turns it on
// again, so an interrupted pass never leaves the list frozen on screen.
//
// User-interface thread only.
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "panels/multiaccount/vip_ymd_rows.h"
#include "platform/kernel/clock.h"
#include "services/lists/header_ctrl.h"

namespace {

// One pass of a list at a time: a pass entered again (from a message a
// writer pumps) returns at once. Each panel object passes over its own
// lists only, so the guard is the panel's.
class PassGuard {
 public:
  explicit PassGuard(int& flag) : flag_(flag) {
    taken_ = flag_ == 0;
    if (taken_) flag_ = 1;
  }
  ~PassGuard() {
    if (taken_) flag_ = 0;
  }
  PassGuard(const PassGuard&) = delete;
  PassGuard& operator=(const PassGuard&) = delete;
  bool Taken() const { return taken_; }

 private:
  int& flag_;
  bool taken_ = false;
};

struct CleanupList {
  CTradeListCtrl& list;
  ColumnWidths& widths;
  int& rowsWait;    // rows are marked and wait
  int& timerOn;     // the list's timer runs
  UINT_PTR timer;
  int sortColumn;   // -1: the list's current sort column and direction
  int sortDirection;
};

}  // namespace

namespace vip {

// The pass itself; busy tells whether a writer is at work (or the pass must
// not go on for another reason).
template <class Busy>
void RunCleanupPass(CWnd* panel, const CleanupList& c, int& running, const Busy& busy) {
  if (c.list.GetItemCount() == 0) return;
  const PassGuard guard(running);
  if (!guard.Taken() || busy()) return;
  c.timerOn = 0;
  panel->KillTimer(c.timer);
  c.list.EnableRedraw(false);
  if (!c.rowsWait) {
    // Nothing marked since the last pass: the timer stays off.
    c.list.EnableRedraw(true);
    return;
  }
  auto restart = [&] {
    if (c.timerOn) return;
    c.timerOn = 1;
    panel->SetTimer(c.timer, 1000, nullptr);
  };
  bool interrupted = false;
  for (int r = c.list.GetItemCount() - 1; r >= 0; --r) {
    if (!c.rowsWait || busy()) {
      restart();
      interrupted = true;
      break;
    }
    if (c.list.GetRowStatus(r) == YMDROW_FINISHED && !busy()) c.list.DeleteRow(r);
    if (r % 200 == 0) Sleep(1);
  }
  if (interrupted || busy()) {
    restart();
    c.list.EnableRedraw(true);
    return;
  }
  c.rowsWait = 0;
  if (c.list.GetItemCount() == 0) {
    for (int col = 0; col < c.widths.count() && !g_bExit; ++col) {
      c.widths.widest()[col] = c.widths.header()[col];
      c.list.SetColumnWidth(col, c.widths.widest()[col]);
    }
    c.list.EnableRedraw(true);
    return;
  }
  CXHeaderCtrl& header = c.list.GetSortHeader();
  const int column = c.sortColumn >= 0 ? c.sortColumn : header.GetSortState().sortColumn;
  const int direction = c.sortColumn >= 0 ? c.sortDirection : header.GetSortState().direction;
  // The sort turns drawing on when it ends; an unsorted list needs no sort.
  if (direction != 0 && header.GetSafeHwnd() != nullptr)
    header.SortByColumn(column, direction);
  else
    c.list.EnableRedraw(true);
}

}  // namespace vip

void CVipHQksDlg::CleanupYmdList() {
  if (m_bDestroying) return;
  const CleanupList c{m_listYmd, m_widths[kSlotYmd], m_bYmdHasFinished, m_bCleanupYmdPending, vip::TIMER_CLEANUP,
                      -1, 0};
  vip::RunCleanupPass(this, c, m_bYmdCleanupRunning, [this] {
    return m_bYmdAdding || m_bYmdMarkingDone || m_bYmdPricesUpdating || m_bYmdTextsUpdating || m_bYmdRemoving ||
           m_bYmdBuilding || m_bZyzsUpdating || m_bYmdReloading || m_bDestroying || g_bExit ||
           g_hVipPanelWnd.load() == nullptr;
  });
}

void CVipHQksDlg::CleanupWtList() {
  if (m_bDestroying) return;
  const CleanupList c{m_listAllWt, m_widths[kSlotAllWt], m_bWtCleanupPending, m_bCleanupWtPending,
                      vip::TIMER_CLEANUP_HIST, 1, 2};
  vip::RunCleanupPass(this, c, m_bWtCleanupRunning, [this] {
    return m_bWtListBusy || m_bWtRowBusy || CancelRequestsOut() || m_bDestroying || g_bExit ||
           g_hVipPanelWnd.load() == nullptr;
  });
}
