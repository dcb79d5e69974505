// Fills carried into the order lists: the filled quantity of every open row
// of the cancellable-orders list 8670 (WM_CJ_REFRESH), which also retires
// the rows whose orders are done, and the rows of the all-orders list 8864
// and the ETF orders list 8938 for the orders an account's fill list names.
//
// Rows are found by key: a row of 8670 is refreshed from its own account's
// order (two accounts may use the same order number), the rows of 8864 and
// 8938 by (real account, order number). One pass costs one cache lookup
// per row or per named order, whatever the number of accounts.
//
// User-interface thread only. Each order is copied under its account's
// lock; the row's account is read only while it is in the group (live).
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <unordered_set>
#include <vector>

#include "accounts/fill_record.h"
#include "accounts/fills_worker.h"
#include "accounts/order_copies.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "panels/multiaccount/vip_panel.h"
#include "panels/multiaccount/vip_order_texts.h"
#include "panels/multiaccount/vip_row_texts.h"
#include "platform/text/format.h"
#include "services/lists/list_measure.h"

namespace {

constexpr int kRowOpen = 0, kRowSeen = 1, kRowFinished = 2;
constexpr int kFilledColumn = 6;

COLORREF ShortKindColour(int kind) { return kind == 0 ? vip::kRowRed : kind == 1 ? vip::kRowBlue : vip::kRowBlack; }

using vip::AverageFillText;
using vip::OrderPriceText;

}  // namespace

LRESULT CVipHQksDlg::OnCjRefresh(WPARAM, LPARAM) {
  if (m_bDestroying || m_listCancel.GetItemCount() == 0) return 0;
  ClientInfo* accounts[500] = {};
  const int n = GetGroupClients(accounts);
  const std::unordered_set<const ClientInfo*> group(accounts, accounts + n);
  ClientInfo* current[1] = {};
  const ClientInfo* me = GetCurrentClient(current) > 0 ? current[0] : nullptr;

  m_listCancel.EnableRedraw(false);
  m_bCjRefreshing = 1;
  bool sellCodeMet = false, requery = false;
  ColumnWidths& widths = m_widths[kSlotCancel];
  {
    ListMeasure measure(this, m_listCancel, widths.widest(), widths.count());
    for (int row = m_listCancel.GetItemCount() - 1; row >= 0; --row) {
      if (!PanelOpen()) break;
      const int status = m_listCancel.GetRowStatus(row);
      if (status >= kRowFinished) continue;
      ClientInfo* rec = m_listCancel.GetRowPclientinfo(row);
      if (rec == nullptr || group.count(rec) == 0) continue;
      WtCopy o;
      if (!CopyWtRecord(rec, m_listCancel.GetRowWtbh(row), &o, false)) continue;
      const bool sellCode = !m_strSellCode.empty() && o.zqdm == m_strSellCode;
      const bool mine = rec == me;
      int before = 0;
      if (sellCode) {
        sellCodeMet = true;
        before = std::atoi(m_listCancel.GetCellText(row, kFilledColumn).c_str());
      }
      const std::string filled = vip::CountText(o.cjsl);
      m_listCancel.SetCellText(row, kFilledColumn, filled, ShortKindColour(o.bsflag), vip::kRowBack);
      measure.Widen(kFilledColumn, filled);
      if (o.wtsl == o.cjsl || o.bFinished) {
        if (mine && sellCode) requery = true;
        FinishRow(row);
      } else if (status != kRowSeen && o.cjsl > 0 && mine && sellCode && o.cjsl != before) {
        requery = true;
      }
    }
    measure.Apply(kFilledColumn);
  }
  m_bCjRefreshing = 0;
  m_listCancel.EnableRedraw(true);
  if (sellCodeMet && requery) QueryMaxSellable();
  return 0;
}

namespace {

// The row of the order in the list, appended when missing; every cell the
// fill changes rewritten. Returns the row, -1 when none could be had.
int WriteFilledWtRow(CTradeListCtrl& list, ListMeasure& measure, ClientInfo* account, const WtCopy& o) {
  const COLORREF colour = vip::KindColour(o.bsflag);
  int row = list.FindRowByOrderKey(account->szRequestAccount, o.wtbh);
  if (row < 0) {
    row = list.InsertRow(list.GetItemCount(), o.wtbh, colour, vip::kRowBack);
    if (row < 0) return -1;
    list.SetRowPclientinfo(row, account);
    list.SetRowStatus(row, kRowOpen);
    list.SetRowOrderKey(row, account->szRequestAccount, o.wtbh);
    list.SetRowZqdm(row, o.zqdm);
    const std::string head[7] = {o.wtbh,
                                 std::string(),
                                 account->szDisplayName.empty() ? account->szAccountId : account->szDisplayName,
                                 o.zqmc,
                                 vip::SideText(o.bsflag),
                                 OrderPriceText(o, o.wtjg),
                                 Format("%ld", o.wtsl)};
    measure.Widen(0, head[0]);
    for (int c = 2; c < 7; ++c) {
      list.SetCellText(row, c, head[c], colour, vip::kRowBack);
      measure.Widen(c, head[c]);
    }
  }
  const long long rest = static_cast<long long>(o.wtsl) - o.cjsl;
  const std::pair<int, std::string> cells[] = {
      {1, Format("%d:%02d", o.hour, o.minute)},
      {7, AverageFillText(o)},
      {8, vip::CountText(o.cjsl)},
      {9, o.bFinished ? std::string() : vip::CountText(rest)},
      {10, o.bFinished ? Format("%ld", rest) : std::string()},
  };
  for (const auto& [column, text] : cells) {
    list.SetCellText(row, column, text, colour, vip::kRowBack);
    measure.Widen(column, text);
  }
  return row;
}

}  // namespace

void CVipHQksDlg::RefreshCjWtRows() {
  if (m_listAllWt.GetSafeHwnd() == nullptr || m_listEtfWt.GetSafeHwnd() == nullptr) return;
  m_bWtListBusy = 1;
  for (CTradeListCtrl* list : {&m_listAllWt, &m_listEtfWt}) {
    list->EnableRedraw(false);
    list->SetUpdating(true);
    if (list->GetItemCount() > 0) list->RenumberRows();
  }
  bool retired = false;
  {
    ColumnWidths& wt = m_widths[kSlotAllWt];
    ColumnWidths& etf = m_widths[kSlotEtfWt];
    ListMeasure wtMeasure(this, m_listAllWt, wt.widest(), wt.count());
    ListMeasure etfMeasure(this, m_listEtfWt, etf.widest(), etf.count());
    ClientInfo* accounts[500] = {};
    const int n = GetGroupClients(accounts);
    for (int a = 0; a < n && !g_bExit; ++a) {
      ClientInfo* rec = accounts[a];
      if (rec == nullptr || rec->pFillListLock == nullptr) continue;
      // The numbers first, under the fill-list lock; each order once.
      std::vector<std::string> numbers;
      {
        std::unordered_set<std::string> seen;
        ScopedLock lock(*rec->pFillListLock);
        for (const EtfWtRecord* r = rec->pFillList; r != nullptr; r = r->pNext) {
          if (g_bExit || rec->bReady.load() == 0 || !PanelOpen()) break;
          std::string wtbh(r->wtbh, strnlen(r->wtbh, sizeof r->wtbh));
          if (seen.insert(wtbh).second) numbers.push_back(std::move(wtbh));
        }
      }
      for (const std::string& wtbh : numbers) {
        if (g_bExit || rec->bReady.load() == 0 || !PanelOpen()) break;
        WtCopy o;
        if (!CopyWtRecord(rec, wtbh, &o, true)) continue;
        CTradeListCtrl& list = o.bEtf ? m_listEtfWt : m_listAllWt;
        // A new row only for what the list shows (filter, linked security);
        // a row already there is kept up and retired below.
        if (list.FindRowByOrderKey(rec->szRequestAccount, o.wtbh) < 0 && AllWtFilteredOut(o)) continue;
        const int row = WriteFilledWtRow(list, o.bEtf ? etfMeasure : wtMeasure, rec, o);
        if (row < 0) continue;
        if (o.bFinished && m_bFilterAllCancelled && o.cjsl == 0 && !o.bEtf &&
            list.GetRowStatus(row) != kRowFinished) {
          list.SetRowStatus(row, kRowFinished);
          m_bWtCleanupPending = 1;
          list.DimRow(row);
          retired = true;
        }
      }
    }
    wtMeasure.ApplyAll();
    etfMeasure.ApplyAll();
  }
  for (CTradeListCtrl* list : {&m_listAllWt, &m_listEtfWt}) {
    list->SetUpdating(false);
    list->EnableRedraw(true);
  }
  m_bWtListBusy = 0;
  if (retired && !m_bCleanupWtPending) {
    m_bCleanupWtPending = 1;
    SetTimer(vip::TIMER_CLEANUP_HIST, 1000, nullptr);
  }
}

void CVipHQksDlg::RefreshWtRow(const std::string& wtbh, ClientInfo* account) {
  if (wtbh.empty() || m_listAllWt.GetSafeHwnd() == nullptr || m_listEtfWt.GetSafeHwnd() == nullptr) return;
  m_bWtListBusy = 1;
  for (CTradeListCtrl* list : {&m_listAllWt, &m_listEtfWt}) {
    list->EnableRedraw(false);
    list->SetUpdating(true);
    list->RenumberRows();
  }
  {
    ClientInfo* accounts[500] = {};
    const int n = GetGroupClients(accounts);
    WtCopy o;
    ClientInfo* owner = nullptr;
    for (int a = 0; a < n && !g_bExit && owner == nullptr; ++a) {
      if (account != nullptr && accounts[a] != account) continue;
      if (CopyWtRecord(accounts[a], wtbh, &o, true)) owner = accounts[a];
    }
    if (owner != nullptr) {
      CTradeListCtrl& list = o.bEtf ? m_listEtfWt : m_listAllWt;
      ColumnWidths& widths = m_widths[o.bEtf ? kSlotEtfWt : kSlotAllWt];
      ListMeasure measure(this, list, widths.widest(), widths.count());
      if (list.FindRowByOrderKey(owner->szRequestAccount, o.wtbh) >= 0 || !AllWtFilteredOut(o))
        WriteFilledWtRow(list, measure, owner, o);
      measure.ApplyAll();
    }
  }
  for (CTradeListCtrl* list : {&m_listAllWt, &m_listEtfWt}) {
    list->SetUpdating(false);
    list->EnableRedraw(true);
  }
  m_bWtListBusy = 0;
}
