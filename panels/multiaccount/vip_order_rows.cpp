// The cancellable-orders list (8670): rows of the panel's own orders,
// completed by the host's answers, and the fill from the group accounts'
// order caches; the two-step refresh the account workers ask for (the
// one-second pass that deletes finished rows is vip_cancel_upkeep.cpp).
//
// A row's key (0..29998) is the row key of its order's and its cancels'
// requests and travels in their reply tags; once the host gave the order
// number the row is also found by (real account, order number). A row whose
// order request was lost shows "委托结果未知" and has no number: its late
// answer, or the account's orders once they hold an order that is the
// row's, settle it.
//
// User-interface thread only. The fills worker sends WM_LIST_REFRESH and
// waits: the handler only decides and posts WM_LIST_REFRESH_RUN, which
// rebuilds from copies taken under the account's locks.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "accounts/fills_worker.h"
#include "accounts/order_cache.h"
#include "accounts/order_copies.h"
#include "host/request_fields.h"
#include "host/stock_data.h"
#include "module/globals.h"
#include "panels/multiaccount/vip_order_texts.h"
#include "panels/multiaccount/vip_panel.h"
#include "panels/multiaccount/vip_row_texts.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/account_kinds.h"
#include "services/lists/list_measure.h"
#include "services/order_texts.h"
#include "services/text_helpers.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

// A row starts open and goes to finished through FinishRow; nothing here opens it again. Answers
// about lost requests and the matching of orders take open rows only.
constexpr int kRowOpen = 0, kRowFinished = 2;
// This cell also carries the outcome-unknown text, so whatever settles such a row has to write the
// cell anew.
constexpr int kFilledColumn = 6;
constexpr UINT kStrOutcomeUnknown = 11541;  // 委托结果未知
using vip::CountText;
using vip::KindColour;
using vip::OrderPriceText;
using vip::SideText;
constexpr COLORREF kRed = vip::kRowRed, kBlue = vip::kRowBlue;
constexpr COLORREF kCellBack = vip::kRowBack;

// An id without a text writes no trace line.
void Trace(UINT id) {
  const char* text = GetResString(nullptr, id);
  if (text != nullptr) WriteTraceLog(text);
}

// The account's market flag of a market class; classes outside the six
// stock markets have none.
int MarketFlagOf(const ClientInfo* rec, int market) {
  switch (market) {
    case 0: case 1: case 2: case 3: case 12: case 13: return rec != nullptr ? MarketFlagOfClass(rec, market) : 0;
    default: return 0;
  }
}

}  // namespace

// Keys run in a circle: after 29998 comes 0 again. A key is therefore unique only among the last
// 29999 taken, not for the panel's lifetime.
int CVipHQksDlg::TakeRowKey() {
  ScopedLock lock(m_csRowSeq);
  const int key = m_nRowSeq;
  m_nRowSeq = key + 1 >= vip::kRowKeyLimit ? 0 : key + 1;
  return key;
}

// Looks at the first byte of the record that PollLinkedSecurity stores. With the box on but no
// security known yet, nothing is narrowed.
bool CVipHQksDlg::LinkFilterOn() const { return m_bLinkQuote && m_linkHq[0] != '\0'; }

// Adds the row for an order the panel itself sends, before the host has answered. Returns the row
// key for the request, or -1 without a row when the linked security is another one; SetWtRowNumber
// ignores a negative key.
int CVipHQksDlg::AddWtRow(ClientInfo* account, int side, const std::string& code, const std::string& name,
                          const std::string& gddm, int quantity, double price, int wtfs, int market,
                          const std::string& zjzh, const std::string& xwdm) {
  if (LinkFilterOn()) {
    const host::LinkStockInfo* link = reinterpret_cast<const host::LinkStockInfo*>(m_linkHq);
    const std::string linked(link->code, strnlen(link->code, sizeof link->code));
    // The caller's market is an account market class, the link's is the host's own market number,
    // so it is converted before the two are compared.
    if (code != linked || ZhlbToSetcode(market) != link->market) return -1;
  }
  // Stays set until SetWtRowNumber has dealt with the host's answer.
  m_bWtRowPending = 1;
  m_listCancel.SetUpdating(true);
  const int key = TakeRowKey();
  const COLORREF colour = side == 0 ? kRed : kBlue;
  ColumnWidths& widths = m_widths[kSlotCancel];
  {
    ListMeasure measure(this, m_listCancel, widths.widest(), widths.count());
    m_listCancel.EnableRedraw(false);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const std::string time = Format("%d:%02d", now.wHour, now.wMinute);
    const int row = m_listCancel.InsertRow(m_listCancel.GetItemCount(), time, colour, kCellBack);
    measure.Widen(0, time);
    if (row >= 0) {
      const std::string funds = account != nullptr ? account->szAccountId : std::string();
      m_listCancel.SetCellText(row, 1, funds, colour, kCellBack);
      measure.Widen(1, funds);
      m_listCancel.SetRowKeyIndexed(row, static_cast<std::uint32_t>(key));
      // The account is bound to the key as well as to the row, so an answer that comes after the
      // row is gone still finds its account.
      m_listCancel.SetBoundAccountKey(static_cast<std::uint32_t>(key), account);
      m_listCancel.SetRowPclientinfo(row, account);
      m_listCancel.SetRowStatus(row, kRowOpen);
      m_listCancel.SetRowNwtfs(row, wtfs);
      m_listCancel.SetRowNzhlb(row, market);
      m_listCancel.SetRowNbsflag(row, side);
      m_listCancel.SetRowGddm(row, gddm);
      m_listCancel.SetRowZjzh(row, zjzh);
      m_listCancel.SetRowXwdm(row, xwdm);
      m_listCancel.SetRowZqdm(row, code);
      // "0" marks a row whose order number is not known. MarkWtRowLost and SettleLostRow test for
      // exactly this text.
      m_listCancel.SetRowWtbh(row, "0");
      m_listCancel.SetRowNscflag(row, MarketFlagOf(account, market));
      auto put = [&](int column, const std::string& text) {
        m_listCancel.SetCellText(row, column, text, colour, kCellBack);
        measure.Widen(column, text);
      };
      put(2, name);
      put(3, SideText(side));
      put(4, Format("%ld", quantity));
      // SettleLostRow reads quantity and price back from cells 4 and 5, so both must remain plain
      // numbers.
      put(5, Format(m_strPriceFmt, price));
      m_listCancel.SetCellText(row, 6, "", colour, kCellBack);
      put(7, code);
    }
    measure.ApplyAll();
    m_listCancel.EnableRedraw(true);
  }
  m_listCancel.SetUpdating(false);
  return key;
}

// The row is not deleted here. It is marked and dimmed, and the dirty flag tells the one-second
// pass that there is something to remove.
void CVipHQksDlg::FinishRow(int row) {
  m_listCancel.SetRowStatus(row, kRowFinished);
  m_bCancelListDirty = 1;
  m_listCancel.DimRow(row);
}

// Takes the host's answer to an order request. An order number makes the row findable by account
// and number; an empty one means there is no order, and the row is finished.
void CVipHQksDlg::SetWtRowNumber(int rowKey, const std::string& wtbh, const std::string&) {
  if (m_listCancel.GetItemCount() == 0 || rowKey < 0 || rowKey >= vip::kRowKeyLimit) {
    m_bWtRowPending = 0;
    return;
  }
  if (g_hVipPanelWnd.load() != m_hWnd) return;
  if (g_bExit) {
    m_bWtRowPending = 0;
    return;
  }
  m_listCancel.SetUpdating(true);
  const int row = m_listCancel.FindRowByKey(static_cast<std::uint32_t>(rowKey));
  ClientInfo* rec = m_listCancel.FindBoundAccount(static_cast<std::uint32_t>(rowKey));
  // Erased before the row is looked at, so a late answer also clears the key of a row that no
  // longer exists.
  const bool lost = m_lostRows.erase(rowKey) != 0;
  if (row < 0) {
    LowerPanelOrders(rec, 1);
  } else if (!wtbh.empty()) {
    // Removes the outcome-unknown text. The next fill writes the real filled quantity.
    if (lost) m_listCancel.SetCellText(row, kFilledColumn, "", m_listCancel.GetCellTextColor(row, 0), kCellBack);
    m_listCancel.SetRowWtbh(row, wtbh);
    if (rec != nullptr) {
      m_listCancel.SetRowOrderKey(row, rec->szRequestAccount, wtbh);
      WtCopy order;
      // The order cache can be ahead of this answer: an order of 300 with 300 filled is over
      // before its number arrives. The test wtsl > 0 keeps a record without a quantity from
      // counting as filled, since 0 >= 0 would hold.
      if (CopyWtRecord(rec, wtbh, &order, false) && (order.bFinished || (order.wtsl > 0 && order.cjsl >= order.wtsl)))
        FinishRow(row);
    }
  } else {
    FinishRow(row);
  }
  m_listCancel.SetUpdating(false);
  m_bWtRowPending = 0;
}

// For an order request that got no answer. The row stays open and without a number, because the
// order may still have reached the market.
void CVipHQksDlg::MarkWtRowLost(int rowKey) {
  if (g_hVipPanelWnd.load() != m_hWnd || g_bExit || rowKey < 0) return;
  const int row = m_listCancel.FindRowByKey(static_cast<std::uint32_t>(rowKey));
  if (row < 0 || m_listCancel.GetRowStatus(row) != kRowOpen) return;
  const std::string number = m_listCancel.GetRowWtbh(row);
  if (!number.empty() && number != "0") return;  // its number came meanwhile
  m_lostRows.insert(rowKey);
  // The account's orders are read again soon: what they hold settles it.
  if (ClientInfo* rec = m_listCancel.GetRowPclientinfo(row); InGroup(rec)) {
    rec->bRefreshData = 1;
    g_bFillsWake = 1;
  }
  const std::string text = Res(kStrOutcomeUnknown);
  ColumnWidths& widths = m_widths[kSlotCancel];
  ListMeasure measure(this, m_listCancel, widths.widest(), widths.count());
  m_listCancel.SetCellText(row, kFilledColumn, text, m_listCancel.GetCellTextColor(row, 0), kCellBack);
  measure.Widen(kFilledColumn, text);
  measure.ApplyAll();
}

// Compares the accounts' cached orders with the rows whose answer was lost. During a fill it stays
// out, because FillWtList does the same matching itself.
void CVipHQksDlg::SettleLostRows() {
  if (m_lostRows.empty() || m_bCancelListFilling || g_hVipPanelWnd.load() != m_hWnd || g_bExit) return;
  // The accounts are gathered first, since SettleLostRow erases from m_lostRows and would upset a
  // loop running over that set.
  std::vector<ClientInfo*> accounts;
  for (int key : m_lostRows) {
    const int row = m_listCancel.FindRowByKey(static_cast<std::uint32_t>(key));
    ClientInfo* rec = row >= 0 ? m_listCancel.GetRowPclientinfo(row) : nullptr;
    if (rec != nullptr && std::find(accounts.begin(), accounts.end(), rec) == accounts.end()) accounts.push_back(rec);
  }
  for (ClientInfo* rec : accounts) {
    if (!InGroup(rec)) continue;  // the row's account may have logged out
    for (const WtCopy& o : CopyOpenWts(rec)) {
      if (m_lostRows.empty()) return;
      // An order that already has a row must not claim a second one.
      if (o.bEtf || m_listCancel.FindRowByOrderKey(rec->szRequestAccount, o.wtbh) >= 0) continue;
      if (!SettleLostRow(rec, o)) continue;
      const int row = m_listCancel.FindRowByOrderKey(rec->szRequestAccount, o.wtbh);
      if (row >= 0)
        m_listCancel.SetCellText(row, kFilledColumn, CountText(o.cjsl), m_listCancel.GetCellTextColor(row, 0), kCellBack);
    }
  }
}

// Gives the order's number to the first open row that matches it, and returns false if there is
// none. The caller must have checked that the order has no row yet. Two equal pieces are served in
// turn: the first row no longer carries "0" when the second order comes.
bool CVipHQksDlg::SettleLostRow(ClientInfo* account, const WtCopy& order) {
  const int rows = m_listCancel.GetItemCount();
  for (int row = 0; row < rows; ++row) {
    // A row of the panel's own piece still without its number (its answer
    // not come yet, or lost) that is this order: its code, side, quantity
    // and price.
    if (m_listCancel.GetRowStatus(row) != kRowOpen || m_listCancel.GetRowWtbh(row) != "0" ||
        m_listCancel.GetRowPclientinfo(row) != account)
      continue;
    // The price cell is rounded text, hence the tolerance: 10.25 against 10.2500 matches, 10.25
    // against 10.26 does not.
    if (m_listCancel.GetRowZqdm(row) != order.zqdm || m_listCancel.GetRowNbsflag(row) != order.bsflag ||
        Atoi(m_listCancel.GetCellText(row, 4)) != order.wtsl ||
        std::fabs(Atof(m_listCancel.GetCellText(row, 5)) - order.wtjg) >= 0.0005)
      continue;
    // The row may just be waiting for its answer and not be in the set; erasing is then without
    // effect.
    m_lostRows.erase(static_cast<int>(m_listCancel.GetRowKey(row)));
    m_listCancel.SetRowWtbh(row, order.wtbh);
    m_listCancel.SetRowOrderKey(row, account->szRequestAccount, order.wtbh);
    m_listCancel.SetRowXtzxh(row, order.xtzxh);
    m_listCancel.SetRowWtrq(row, order.wtrq);
    m_listCancel.SetRowNscflag(row, order.scflag);
    return true;
  }
  return false;
}

// A refused cancel leaves the row as it is, because the order is still open.
void CVipHQksDlg::MarkWtRowCancelled(int rowKey, BOOL ok, const std::string&) {
  if (g_hVipPanelWnd.load() != m_hWnd || g_bExit) return;
  const int row = m_listCancel.FindRowByKey(static_cast<std::uint32_t>(rowKey));
  if (row >= 0 && ok) FinishRow(row);
}

// Despite the name the row stays in the list, marked finished. It is found by real account and
// order number, so it need not carry a key the caller knows.
void CVipHQksDlg::RemoveWtRow(BOOL ok, const std::string&, const std::string& wtbh, const std::string& realAccount) {
  if (g_hVipPanelWnd.load() != m_hWnd || g_bExit) return;
  const int row = m_listCancel.FindRowByOrderKey(realAccount, wtbh);
  if (row >= 0 && ok) FinishRow(row);
}

// With clear the list is built anew; without it existing rows keep their place and key, get a new
// filled quantity, and missing orders are appended. Rows of orders that are over are not removed
// here.
void CVipHQksDlg::FillWtList(BOOL clear) {
  m_bCancelListFilling = 1;
  ColumnWidths& widths = m_widths[kSlotCancel];
  // Starts again from the title widths, so a column can become narrower once its long texts are
  // gone.
  std::copy(widths.header(), widths.header() + 50, widths.widest());
  m_listCancel.SetUpdating(true);
  m_listCancel.EnableRedraw(false);
  if (clear) {
    m_listCancel.DeleteAllRows();
    // The keys in the set belonged to the rows just deleted.
    m_lostRows.clear();
  } else {
    m_listCancel.RenumberRows();
  }
  {
    ListMeasure measure(this, m_listCancel, widths.widest(), widths.count());
    const host::LinkStockInfo* link = reinterpret_cast<const host::LinkStockInfo*>(m_linkHq);
    const std::string linked(link->code, strnlen(link->code, sizeof link->code));
    ClientInfo* accounts[500] = {};
    const int n = GetGroupClients(accounts);
    for (int a = 0; a < n && !g_bExit; ++a) {
      ClientInfo* rec = accounts[a];
      if (rec->bLoggedIn.load() == 0 || rec->bReady.load() == 0) continue;
      // Works on a copy, so the account's locks are not held during the list calls.
      std::vector<WtCopy> orders = CopyOpenWts(rec);
      const auto withdrawn = m_withdrawnWts.find(rec);
      for (auto it = orders.rbegin(); it != orders.rend() && !g_bExit; ++it) {
        const WtCopy& o = *it;
        // An order of 300 with 200 filled stays, with 300 filled it is skipped.
        if (o.bEtf || o.bFinished || (o.wtsl > 0 && o.cjsl >= o.wtsl)) continue;
        if (withdrawn != m_withdrawnWts.end() && withdrawn->second.count(o.wtbh) != 0) continue;
        if (LinkFilterOn() && (o.zqdm != linked || o.setcode != link->market)) continue;
        const COLORREF colour = KindColour(o.bsflag);
        // The array index is the column number; the loops below rely on it.
        const std::string texts[8] = {Format("%d:%02d", o.hour, o.minute),
                                      rec->szAccountId,
                                      o.zqmc,
                                      SideText(o.bsflag),
                                      CountText(o.wtsl),
                                      OrderPriceText(o, o.wtjg),
                                      CountText(o.cjsl),
                                      o.zqdm};
        int row = m_listCancel.FindRowByOrderKey(rec->szRequestAccount, o.wtbh);
        // An order that a row of the panel's own piece was made for, its
        // answer not come or lost: the row takes its number instead of a
        // second row.
        if (row < 0 && SettleLostRow(rec, o))
          row = m_listCancel.FindRowByOrderKey(rec->szRequestAccount, o.wtbh);
        if (row >= 0) {
          // These cells are already right, but their widths must be counted again after the reset
          // above.
          for (int c : {0, 1, 2, 3, 4, 5, 7}) measure.Widen(c, texts[c]);
        } else {
          row = m_listCancel.InsertRow(m_listCancel.GetItemCount(), texts[0], colour, kCellBack);
          if (row < 0) continue;
          measure.Widen(0, texts[0]);
          m_listCancel.SetCellText(row, 1, texts[1], colour, kCellBack);
          measure.Widen(1, texts[1]);
          m_listCancel.SetRowPclientinfo(row, rec);
          // Rows from the cache need a key too, as their cancel requests are answered by it. It is
          // taken after the insert, so a failed insert uses none up.
          const int key = TakeRowKey();
          m_listCancel.SetRowKeyIndexed(row, static_cast<std::uint32_t>(key));
          m_listCancel.SetBoundAccountKey(static_cast<std::uint32_t>(key), rec);
          m_listCancel.SetRowOrderKey(row, rec->szRequestAccount, o.wtbh);
          m_listCancel.SetRowStatus(row, kRowOpen);
          m_listCancel.SetRowZqdm(row, o.zqdm);
          m_listCancel.SetRowNzhlb(row, o.zhlb);
          m_listCancel.SetRowGddm(row, o.gddm);
          m_listCancel.SetRowNscflag(row, o.scflag);
          m_listCancel.SetRowXwdm(row, o.xwdm);
          m_listCancel.SetRowWtbh(row, o.wtbh);
          m_listCancel.SetRowXtzxh(row, o.xtzxh);
          m_listCancel.SetRowWtrq(row, o.wtrq);
          m_listCancel.SetRowNbsflag(row, o.bsflag);
          for (int c : {2, 3, 4, 5, 7}) {
            m_listCancel.SetCellText(row, c, texts[c], colour, kCellBack);
            measure.Widen(c, texts[c]);
          }
        }
        // The filled quantity is the one cell that changes during an order's life, so it is
        // written for old and new rows alike.
        m_listCancel.SetCellText(row, 6, texts[6], colour, kCellBack);
        measure.Widen(6, texts[6]);
      }
    }
    measure.ApplyAll();
  }
  m_listCancel.SetUpdating(false);
  m_listCancel.EnableRedraw(true);
  m_bCancelListFilling = 0;
}

LRESULT CVipHQksDlg::OnListRefresh(WPARAM wp, LPARAM lp) {
  if (g_hVipPanelWnd.load() != m_hWnd || m_bDestroying || g_bExit) return 0;
  HWND focus = ::GetFocus();
  WPARAM orders = wp;
  // 2 leaves the decision to this handler: the orders are refilled if at least one group account
  // reports changed orders.
  if (wp == 2) {
    orders = 0;
    ClientInfo* accounts[500] = {};
    const int n = GetGroupClients(accounts);
    for (int i = 0; i < n && !g_bExit; ++i)
      if (accounts[i]->bOrdersChanged.load() > 0) {
        orders = 1;
        break;
      }
  }
  if (orders != 0 || lp != 0) PostMessage(vip::WM_LIST_REFRESH_RUN, orders, lp);
  if (focus != nullptr && ::GetFocus() != focus) ::SetFocus(focus);
  return 0;
}

// wp 1 refills the order list. The high word of lp asks for the holdings, the low word for the
// fills: 0x00010002 does the holdings and then rebuilds the all-orders list.
LRESULT CVipHQksDlg::OnListRefreshRun(WPARAM wp, LPARAM lp) {
  if (m_bDestroying) return 0;
  Trace(10508);
  HWND focus = ::GetFocus();
  if (wp == 1) {
    Trace(10509);
    FillWtList(FALSE);
    Trace(10510);
  }
  // The holdings summary, the all-orders list, the fill summary and the
  // trade statistics are the panel's other operations.
  if (HIWORD(lp) == 1) {
    Trace(10511);
    FillZhGfList();
    // The accounts list shows the same holdings, per account.
    if (m_nLowerPane == 1) {
      // The list remembers the security it was filled for, so it can be refilled without a click;
      // an empty key means it was not filled for one.
      const std::string code = m_listZh.GetBoundKey();
      if (!code.empty()) FillZhList(m_listZh.GetUserValue4(), code);
    }
    Trace(10512);
  }
  const WORD fills = LOWORD(lp);
  if (fills == 1 || fills == 2) {
    Trace(fills == 1 ? 10513 : 10515);
    // 2 rebuilds the all-orders list in full, 1 updates the rows touched by fills. The summaries
    // below follow in both cases.
    if (fills == 2) {
      FillAllWtList();
    } else {
      PostMessage(WM_CJ_REFRESH, 0, 0);
      RefreshCjWtRows();
    }
    Trace(fills == 1 ? 10514 : 10516);
    Trace(10517);
    FillCjhzList();
    FillMmtjList();
    RepeatCjmxQuery();
    Trace(10518);
  }
  // The refills may move the focus, which would take the user out of the field being typed in.
  if (focus != nullptr && ::GetFocus() != focus) ::SetFocus(focus);
  Trace(10519);
  return 0;
}
