// The all-orders list 8864 and the ETF orders list 8938: one row per cached
// order of the accounts in scope (ETF orders in 8938), rebuilt from copies
// taken under each account's order-cache lock, one row added at the top
// for each order the cache takes in (WM_WT_CACHED), a double-click that
// cancels the selected order, and the filter of orders cancelled without
// a fill (check 8941, saved as BALLCD).
//
// Records: the cache's message names a record and its account; the row is
// written only from a copy taken under the account's lock, and only when
// the account is a live registered one and the record is still in its
// order list, so a record the new-day reset freed is never read. No record
// pointer is kept.
//
// Re-entrancy: the rebuild lets messages through every 200 orders; a
// rebuild asked for meanwhile runs once after the running one instead of
// inside it. WM_WT_NOTIFY, which carries record pointers and has no sender
// in the module, is refused.
//
// User-interface thread only.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "accounts/order_copies.h"
#include "host/reply_tags.h"
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "panels/multiaccount/vip_order_texts.h"
#include "panels/multiaccount/vip_row_texts.h"
#include "platform/text/format.h"
#include "services/edit_helpers.h"
#include "services/lists/list_measure.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

constexpr int kYieldEvery = 200;
constexpr int kSettingsGroupFilter = 50;

using vip::AverageFillText;
using vip::OrderPriceText;

bool LiveAccount(const ClientInfo* record) {
  if (record == nullptr) return false;
  ScopedLock lock(AccountRegistryLock);
  for (const auto& [key, live] : ClientMap)
    if (live == record) return live->bLoggedIn.load() != 0;
  return false;
}

}  // namespace

bool CVipHQksDlg::AllWtFilteredOut(const WtCopy& o) const {
  if (o.bEtf) return false;
  if (m_bFilterAllCancelled && o.bFinished && o.cjsl == 0) return true;
  if (LinkFilterOn()) {
    const host::LinkStockInfo* link = reinterpret_cast<const host::LinkStockInfo*>(m_linkHq);
    const std::string linked(link->code, strnlen(link->code, sizeof link->code));
    if (o.zqdm != linked || o.setcode != link->market) return true;
  }
  return false;
}

void CVipHQksDlg::WriteAllWtRow(CTradeListCtrl& list, ListMeasure& measure, ClientInfo* account,
                                const WtCopy& o, int at) {
  const COLORREF colour = vip::KindColour(o.bsflag);
  const int row = list.InsertRow(at, o.wtbh, colour, vip::kRowBack);
  if (row < 0) return;
  measure.Widen(0, o.wtbh);
  list.SetRowPclientinfo(row, account);
  list.SetRowStatus(row, 0);
  list.SetRowOrderKey(row, account->szRequestAccount, o.wtbh);
  const long long rest = static_cast<long long>(o.wtsl) - o.cjsl;
  const std::string texts[11] = {
      o.wtbh,
      Format("%d:%02d", o.hour, o.minute),
      account->szDisplayName.empty() ? account->szAccountId : account->szDisplayName,
      o.zqmc,
      vip::SideText(o.bsflag),
      OrderPriceText(o, o.wtjg),
      Format("%ld", o.wtsl),
      AverageFillText(o),
      vip::CountText(o.cjsl),
      !o.bFinished ? vip::CountText(rest) : std::string(),
      o.bFinished ? Format("%ld", rest) : std::string(),
  };
  for (int c = 1; c < 11; ++c) {
    if (c == 4) list.SetRowZqdm(row, o.zqdm);
    list.SetCellText(row, c, texts[c], colour, vip::kRowBack);
    measure.Widen(c, texts[c]);
  }
}

void CVipHQksDlg::FillAllWtList() {
  if (m_bWtListBusy) {
    m_bWtListAgain = 1;
    return;
  }
  do {
    m_bWtListAgain = 0;
    RebuildAllWtLists();
  } while (m_bWtListAgain && PanelOpen());
}

void CVipHQksDlg::RebuildAllWtLists() {
  if (m_listAllWt.GetSafeHwnd() == nullptr || m_listEtfWt.GetSafeHwnd() == nullptr) return;
  ColumnWidths& wt = m_widths[kSlotAllWt];
  ColumnWidths& etf = m_widths[kSlotEtfWt];
  std::copy(wt.header(), wt.header() + kListMaxColumns, wt.widest());
  std::copy(etf.header(), etf.header() + kListMaxColumns, etf.widest());
  for (CTradeListCtrl* list : {&m_listAllWt, &m_listEtfWt}) {
    list->EnableRedraw(false);
    list->DeleteAllRows();
  }
  m_bWtListBusy = 1;
  m_listAllWt.SetUpdating(true);
  m_listEtfWt.SetUpdating(true);
  {
    ListMeasure wtMeasure(this, m_listAllWt, wt.widest(), wt.count());
    ListMeasure etfMeasure(this, m_listEtfWt, etf.widest(), etf.count());
    ClientInfo* accounts[500] = {};
    const int n = GetGroupClients(accounts);
    int walked = 0;
    // Rows are gathered in the walk's order and appended from the last, so
    // the newest stands first without shifting every row on each insert.
    std::vector<std::pair<ClientInfo*, WtCopy>> wtRows, etfRows;
    for (int a = 0; a < n && PanelOpen(); ++a) {
      ClientInfo* rec = accounts[a];
      std::vector<WtCopy> orders = CopyWtList(rec, false, [this] { return PanelOpen(); });
      for (WtCopy& o : orders) {
        if (!PanelOpen()) break;
        if (++walked % kYieldEvery == 0) {
          PumpMessages();
          if (!PanelOpen() || !LiveAccount(rec)) break;
        }
        if (AllWtFilteredOut(o)) continue;
        (o.bEtf ? etfRows : wtRows).emplace_back(rec, std::move(o));
      }
    }
    // No messages are pumped from here on: an account still logged in now
    // stays so while its rows are written.
    std::map<ClientInfo*, bool> live;
    auto writeNewestFirst = [&](CTradeListCtrl& list, ListMeasure& measure,
                                const std::vector<std::pair<ClientInfo*, WtCopy>>& rows) {
      for (auto it = rows.rbegin(); it != rows.rend() && PanelOpen(); ++it) {
        auto [known, fresh] = live.try_emplace(it->first, false);
        if (fresh) known->second = LiveAccount(it->first);
        if (!known->second) continue;
        // A row the cache's notice wrote while the walk let messages
        // through is the newer one.
        if (list.FindRowByOrderKey(it->first->szRequestAccount, it->second.wtbh) >= 0) continue;
        WriteAllWtRow(list, measure, it->first, it->second, list.GetItemCount());
      }
    };
    writeNewestFirst(m_listAllWt, wtMeasure, wtRows);
    writeNewestFirst(m_listEtfWt, etfMeasure, etfRows);
    wtMeasure.ApplyAll();
    etfMeasure.ApplyAll();
  }
  m_listAllWt.SetUpdating(false);
  m_listAllWt.EnableRedraw(true);
  m_listEtfWt.SetUpdating(false);
  m_listEtfWt.EnableRedraw(true);
  m_bWtListBusy = 0;
}

LRESULT CVipHQksDlg::OnWtCached(WPARAM wp, LPARAM lp) {
  auto* record = reinterpret_cast<const WtRecord*>(wp);
  auto* account = reinterpret_cast<ClientInfo*>(lp);
  if (record == nullptr || account == nullptr || !PanelOpen() || !LiveAccount(account)) return 0;
  // Only the chosen group's orders are listed.
  if (!IsZhInGroup(static_cast<std::uint32_t>(account->nKind), account->szAccountId.c_str())) return 0;
  WtCopy o;
  if (!CopyWtRecordAt(account, record, &o, true)) return 0;
  if (!o.bEtf && AllWtFilteredOut(o)) return 0;
  CTradeListCtrl& list = o.bEtf ? m_listEtfWt : m_listAllWt;
  ColumnWidths& widths = m_widths[o.bEtf ? kSlotEtfWt : kSlotAllWt];
  if (list.GetSafeHwnd() == nullptr) return 0;
  m_bWtRowBusy = 1;
  list.SetUpdating(true);
  {
    ListMeasure measure(this, list, widths.widest(), widths.count());
    list.EnableRedraw(false);
    // An order cached again (or met by a rebuild that let this message
    // through) keeps one row, moved to the top.
    const int known = list.FindRowByOrderKey(account->szRequestAccount, o.wtbh);
    if (known >= 0) list.DeleteRow(known);
    WriteAllWtRow(list, measure, account, o, 0);
    measure.ApplyAll();
  }
  list.SetUpdating(false);
  list.EnableRedraw(true);
  m_bWtRowBusy = 0;
  return 0;
}

LRESULT CVipHQksDlg::OnWtNotify(WPARAM, LPARAM) {
  WriteTraceLog("多帐户面板: 外来的委托通知不受理");
  return 0;
}

void CVipHQksDlg::OnDblclkAllWtList(NMHDR*, LRESULT* result) {
  CancelSelectedAllWt();
  if (result) *result = 0;
}

void CVipHQksDlg::CancelSelectedAllWt() {
  const int row = m_listAllWt.GetFirstSelectedRow();
  if (row < 0 || m_listAllWt.GetRowStatus(row) != 0) return;
  const std::string wtbh = m_listAllWt.GetRowWtbh(row).substr(0, 99);
  if (wtbh.empty()) return;
  ClientInfo* account = m_listAllWt.GetRowPclientinfo(row);
  if (account == nullptr) return;
  WtCopy o;
  if (!CopyWtRecord(account, wtbh, &o, false)) return;
  if (o.bFinished || o.cjsl == o.wtsl || o.bNoCancel) return;
  // One cancel click of the panel at a time: its request's ending frees it.
  if (CancelBusyOrSay()) return;
  const ClickInHand hand(this);
  BeginCancelClick(false);
  m_listAllWt.SetUpdating(true);
  SetBusyState(FALSE);
  const DoorResult sent = SendCancelRequest(account, CancelRowKey(account, o.wtbh), host::tag::kAllCancel,
                                            CancelFieldsOf(o));
  if (sent.Went()) {
    ++m_nCdSent;
    account->bRefreshFunds = 1;
    g_bFundsWake = 1;
    if (o.bsflag == 1 && o.zqdm == m_strSellCode) SetTimer(vip::TIMER_SELLABLE, 100, nullptr);
  }
  m_listAllWt.SetUpdating(false);
  if (!sent.Went()) SayCancelRefused(sent);
  FinishCancelSending();
}

void CVipHQksDlg::OnFilterAllCd() {
  UpdateData(TRUE);
  FillAllWtList();
  {
    ScopedLock lock(SysSettingsLock);
    SysSettings.BALLCD = m_bFilterAllCancelled;
  }
  SaveSysSettings(m_helpers.pPort, kSettingsGroupFilter);
}
