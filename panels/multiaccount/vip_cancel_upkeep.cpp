// The cancellable-orders list's upkeep: the L key that withdraws the
// selected row, and the one-second pass that completes the push-detail rows
// whose order quantity came late, settles the rows whose order request was
// lost from the accounts' orders, and deletes the retired rows of list 8670.
//
// Retire, then remove: no writer deletes a row of list 8670 on the spot; it
// marks it (status 2, dimmed, m_bCancelListDirty) and the pass deletes the
// marked rows, from the bottom up, only while no writer of the list is at
// work. Reading a row's status may let window messages through on a long
// list, so a writer can run in the middle of the pass: its busy flag is
// tested again before every deletion, and a row count that moved under the
// pass ends it (the rest waits for the next pass). Every way out of the pass
// leaves the list's drawing as the pass found it.
//
// Money: the L key withdraws the order from the panel, not from the broker:
// nothing is sent, and its cached record is marked finished (under the
// order cache's lock) for every reader, so that neither the bulk cancel nor
// the automatic cancelling cancels what the trader withdrew; its row stays
// out of the list's refills until its account logs out.
//
// User-interface thread only. g_bSecondTickBusy keeps the pass of every
// panel object from running twice at once.
#include <algorithm>
#include <string>

#include "accounts/order_cache.h"
#include "accounts/order_copies.h"
#include "accounts/push_data_worker.h"
#include "accounts/fills_worker.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/kernel/clock.h"

namespace {
constexpr int kRowOpen = 0, kRowFinished = 2;
constexpr int kRowTypeLatency = 2;  // the push-detail list's latency line
constexpr int kYieldEvery = 200;
constexpr size_t kOrderNumberChars = 49;
}  // namespace

LRESULT CVipHQksDlg::OnCancelKey(WPARAM, LPARAM) {
  // Not while an order click is in hand or out: its rows are still coming.
  if (m_bCancelKeyBusy || m_nClickInHand > 0 || OrderRequestsOut()) return 0;
  const ClickInHand hand(this);
  m_bCancelKeyBusy = 1;
  if (m_listCancel.GetSafeHwnd() != nullptr && ::GetFocus() == m_listCancel.GetSafeHwnd()) {
    const int row = m_listCancel.GetFirstSelectedRow();
    ClientInfo* account = row >= 0 ? m_listCancel.GetRowPclientinfo(row) : nullptr;
    if (account != nullptr && m_listCancel.GetRowStatus(row) == kRowOpen) {
      const std::string wtbh = m_listCancel.GetRowWtbh(row);
      // The row's account may have logged out since: its record is read
      // only while it is one of the group's.
      if (InGroup(account) && !wtbh.empty() && account->pWtLock != nullptr &&
          FindWtRecord(account, wtbh.c_str()) != nullptr) {
        ScopedLock lock(*account->pWtLock);
        auto it = account->WtMap.find(wtbh);
        if (it != account->WtMap.end() && it->second != nullptr) it->second->bFinished = 1;
      }
      m_withdrawnWts[account].insert(wtbh);
      FinishRow(row);
    }
  }
  m_bCancelKeyBusy = 0;
  return 0;
}

void CVipHQksDlg::SecondTick() {
  if (m_bDestroying || g_bSecondTickBusy) return;
  g_bSecondTickBusy = 1;
  CompletePushDetailRows();
  SettleLostRows();
  DeleteFinishedWtRows();
  g_bSecondTickBusy = 0;
}

// Push-detail rows added before their order's quantity was cached. The
// latency line (row type 2) is never one of them; without it the newest
// row at the top is completed as well.
void CVipHQksDlg::CompletePushDetailRows() {
  int pending = 0;
  {
    ScopedLock lock(m_csPushPending);
    pending = m_nPushPendingQty;
  }
  if (pending <= 0 || m_bPushDetailBusy) return;
  int completed = 0, examined = 0;
  const int rows = m_listPushCj.GetItemCount();
  const int first = rows > 0 && m_listPushCj.GetRowNrowttype(0) == kRowTypeLatency ? 1 : 0;
  for (int row = first; row < rows && !m_bPushDetailBusy; ++row) {
    if (m_listPushCj.GetRowNkmsl(row) > 0) continue;
    std::string wtbh = m_listPushCj.GetRowWtbh(row);
    if (wtbh.size() > kOrderNumberChars) wtbh.resize(kOrderNumberChars);
    ClientInfo* account = m_listPushCj.GetRowPclientinfo(row);
    if (account == nullptr || account->bReady.load() == 0) continue;
    WtCopy order;
    if (!CopyWtRecord(account, wtbh, &order, false)) continue;
    if (!m_bPushDetailBusy && UpdatePushDetailQty(row, order.wtsl, order.wtjg, wtbh)) ++completed;
    ++examined;
    if (examined >= pending) break;
    if (row % kYieldEvery == 0) Sleep(1);
  }
  ScopedLock lock(m_csPushPending);
  m_nPushPendingQty = std::max(0, m_nPushPendingQty - completed);
}

void CVipHQksDlg::DeleteFinishedWtRows() {
  auto busy = [this] {
    return CancelRequestsOut() || m_bCjRefreshing || m_bCancelListFilling || m_bCancelKeyBusy ||
           m_nClickInHand > 0 || OrderRequestsOut() || m_bWtRowPending || m_bDestroying || g_bExit ||
           g_hVipPanelWnd.load() == nullptr;
  };
  int rows = m_listCancel.GetItemCount();
  if (rows == 0 || busy()) return;
  // Pushed fills: bring the filled quantities up to date first, so that an
  // order filled meanwhile is retired and deleted in this same pass.
  if (PushSeenFlag.load() != 0) {
    SendMessage(WM_CJ_REFRESH, 0, 0);
    rows = m_listCancel.GetItemCount();
    if (rows == 0 || busy()) return;
  }
  if (!m_bCancelListDirty) return;
  const bool wasSuspended = m_listCancel.IsRedrawSuspended();
  m_listCancel.EnableRedraw(false);
  bool complete = true;
  int expected = rows;
  for (int row = rows - 1; row >= 0; --row) {
    if (!m_bCancelListDirty || busy()) {
      complete = m_bCancelListDirty == 0 && !busy();
      break;
    }
    const int status = m_listCancel.GetRowStatus(row);  // may let messages through
    if (m_listCancel.GetItemCount() != expected) {
      complete = false;  // a writer changed the list under the pass
      break;
    }
    if (status == kRowFinished && !busy()) {
      m_listCancel.DeleteRow(row);
      --expected;
    }
    if (row % kYieldEvery == 0) Sleep(1);
  }
  if (complete && !busy()) {
    m_bCancelListDirty = 0;
    if (m_listCancel.GetItemCount() == 0) {
      ColumnWidths& widths = m_widths[kSlotCancel];
      for (int c = 0; c < widths.count(); ++c) {
        widths.widest()[c] = widths.header()[c];
        m_listCancel.SetColumnWidth(c, widths.header()[c]);
      }
    }
  }
  if (m_listCancel.GetSafeHwnd() != nullptr) m_listCancel.EnableRedraw(!wasSuspended);
}
