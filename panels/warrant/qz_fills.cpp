// The warrant panel's fills lists: the detail list (8158, one row per fill)
// and the summary list (8649, one row per order with fills), added to from
// the account's new fills or rebuilt from all its fills; and the fills
// refresh of the orders list (WM_CJ_REFRESH), which gives open order rows
// their filled quantity and final state.
//
// Rows are written from copies taken under the account's locks (new fills,
// parked fills, the order list with its fill chains). The full reloads pump
// messages every 200 records, outside any lock; a reload asked for while
// one pumps runs again once it ends.
//
// User-interface thread only.
#include <string>
#include <vector>

#include "accounts/fill_record.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "panels/warrant/qz_list_rows.h"
#include "panels/warrant/qz_helpers.h"
#include "panels/warrant/qz_panel.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

using namespace qz_lists;

namespace {

using qz::Live;
using qz::Res;

constexpr int kKindWarrantsOnly = 26;  // the fills lists show warrant codes only for this kind
constexpr int kPumpEvery = 200;
constexpr int kSortDescending = 2;
constexpr int kCjSortColumn = 9;    // "成交时间"
constexpr int kCjHzSortColumn = 2;  // "合同号"
constexpr int kEditionSentText = 1;

constexpr UINT kStrCjRefresh = 10456;      // "刷新成交..."
constexpr UINT kStrCjRefreshDone = 10428;  // "完成刷新成交..."
constexpr UINT kStrFilled = 10457;         // " 全部成交"
constexpr UINT kStrPartCancelled = 10458;  // " 部分撤单"
constexpr UINT kStrCancelled = 10459;      // " 全部撤单"
constexpr UINT kStrPartFilled = 10437;     // " 部分成交"
constexpr UINT kStrSent = 10422;           // " 已报"
constexpr UINT kStrNotFilled = 10438;      // " 未成交"

bool LiveFor(const ClientInfo* rec) { return Live() && rec->bLoggedIn; }
// The 标志 cell of a fill: its side as the host names the side code (买入,
// 卖出, ...), as the summary rows show it; the host's status text of the
// fill ("成交") says nothing a trader looks for there, and stands only when
// the host has no name for the side.
std::string FillSideText(const CjData& c) {
  const std::string side = SideText(c.bsflag);
  return side.empty() ? std::string(c.szRemark) : side;
}

std::string TimeText(const CjData& c) { return Format("%02d:%02d:%02d", c.hour, c.minute, c.second); }

std::string AmountText(const CjData& c) {
  if (c.cjsl <= 0) return {};
  if (c.bHasAmount) return Format("%.2f", c.cjje);
  return Format("%.2f", static_cast<double>(c.cjsl) * c.cjjg);
}

// The quantity-weighted mean of an order's fills, else its own average
// fill price; 0 when neither is known.
double AveragePrice(const WtCopy& o) {
  long long q = 0;
  double sum = 0;
  for (const CjData& c : o.fills) {
    if (!Live()) break;
    if (c.cjsl <= 0) continue;
    q += c.cjsl;
    sum += static_cast<double>(c.cjsl) * c.cjjg;
  }
  if (q > 0) return sum / static_cast<double>(q);
  return o.cjjg;
}

// The fills of an account list (new or parked), copied under its lock;
// parked fills already applied to their orders are shown with them.
std::vector<CjItemCopy> CopyCjItems(ClientInfo* rec, CCriticalSection* lock, EtfWtRecord* ClientInfo::*head,
                                    bool skipApplied) {
  std::vector<CjItemCopy> out;
  if (!rec || !lock) return out;
  ScopedLock hold(*lock);
  for (const EtfWtRecord* r = rec->*head; r && LiveFor(rec); r = r->pNext) {
    if (skipApplied && r->applied != 0) continue;
    out.push_back({r->zqdm, r->wtbh, r->zqmc, r->cj});
  }
  return out;
}

// Writes cells from column 1 on, each with the row's colours, widening.
class RowWriter {
 public:
  RowWriter(CTradeListCtrl& list, ListMeasure& measure, int row, COLORREF color)
      : m_list(list), m_measure(measure), m_row(row), m_color(color) {}
  void Put(int column, const std::string& text, COLORREF color) {
    m_list.SetCellText(m_row, column, text, color, kCellBack);
    m_measure.Widen(column, text);
  }
  void Put(int column, const std::string& text) { Put(column, text, m_color); }

 private:
  CTradeListCtrl& m_list;
  ListMeasure& m_measure;
  int m_row;
  COLORREF m_color;
};

// Columns 4 to 10 of a fills-detail row: the fill itself.
void PutFillCells(RowWriter& w, const CjData& c, const std::string& wtbh, const std::string& priceFmt) {
  w.Put(4, CountText(c.cjsl));
  w.Put(5, AmountText(c));
  w.Put(6, Format(priceFmt, c.cjjg));
  w.Put(7, wtbh);
  w.Put(8, c.cjbh);
  w.Put(9, TimeText(c));
  w.Put(10, c.szPosition);
}

}  // namespace

// ---- new fills ----

void CQzHQksDlg::FillCjList() {
  ClientInfo* rec = m_pClientInfo;
  if (!rec) return;
  ListMeasure measure(this, m_lstCj, m_anCjColWidth, m_nCjColCount);
  m_lstCj.EnableRedraw(false);
  std::vector<CjItemCopy> fills = CopyCjItems(rec, rec->pFillListLock, &ClientInfo::pFillList, false);
  for (const CjItemCopy& item : fills) {
    if (!LiveFor(rec)) break;
    const CjData& c = item.cj;
    if (c.cjsl <= 0) continue;
    if (m_nAccountKind == kKindWarrantsOnly && !IsQzCode(item.zqdm.c_str())) continue;
    WtCopy order;
    const bool known = CopyWtRecord(rec, item.wtbh, &order, false) != FALSE;
    const COLORREF color = SideColor(c.bsflag);
    const int row = m_lstCj.InsertRow(0, item.zqmc, color, kCellBack, false);
    if (row < 0) continue;
    measure.Widen(0, item.zqmc);
    RowWriter w(m_lstCj, measure, row, color);
    const std::string fmt = known ? PriceFormat(OrderPriceDecimals(order.wtjg)) : std::string("%.2f");
    w.Put(1, FillSideText(c));
    if (known) {
      w.Put(2, Format("%ld", order.wtsl));
      w.Put(3, Format(fmt, order.wtjg));
    } else {
      w.Put(2, "", kBlack);
      w.Put(3, "", kBlack);
    }
    PutFillCells(w, c, item.wtbh, fmt);
  }
  measure.ApplyAll();
  m_lstCj.EnableRedraw(true);
}

void CQzHQksDlg::FillCjSummary() {
  ClientInfo* rec = m_pClientInfo;
  if (!rec) return;
  ListMeasure measure(this, m_lstCjHz, m_anCjHzColWidth, m_nCjHzColCount);
  m_lstCjHz.EnableRedraw(false);
  std::vector<std::string> numbers;
  for (const CjItemCopy& item : CopyCjItems(rec, rec->pFillListLock, &ClientInfo::pFillList, false)) {
    if (m_nAccountKind == kKindWarrantsOnly && !IsQzCode(item.zqdm.c_str())) continue;
    if (item.cj.cjsl > 0) numbers.push_back(item.wtbh);
  }
  for (const std::string& wtbh : numbers) {
    if (!LiveFor(rec)) break;
    WtCopy order;
    if (!CopyWtRecord(rec, wtbh, &order, true)) continue;
    const COLORREF color = SideColor(order.bsflag);
    int row = -1;
    for (int i = 0; i < m_lstCjHz.GetItemCount() && Live(); ++i)
      if (m_lstCjHz.GetRowWtbh(i) == wtbh) {
        row = i;
        break;
      }
    if (row < 0) {
      row = m_lstCjHz.InsertRow(0, order.zqmc, color, kCellBack, false);
      if (row < 0) continue;
      measure.Widen(0, order.zqmc);
      m_lstCjHz.SetRowZqdm(row, order.zqdm);
      m_lstCjHz.SetRowWtbh(row, order.wtbh);
      RowWriter w(m_lstCjHz, measure, row, color);
      w.Put(1, SideText(order.bsflag));
      w.Put(2, order.wtbh);
      w.Put(3, Format(m_strPriceFmt, order.wtjg));
      w.Put(4, Format("%ld", order.wtsl));
    }
    RowWriter w(m_lstCjHz, measure, row, color);
    const double average = AveragePrice(order);
    w.Put(5, average != 0 ? Format(m_strPriceFmt, average) : std::string());
    w.Put(6, CountText(order.cjsl));
    w.Put(7, CountText(static_cast<long long>(order.wtsl) - order.cjsl));
  }
  measure.ApplyAll();
  m_lstCjHz.EnableRedraw(true);
}

// ---- all fills ----

// A reload pumps messages, so another may be asked for while it runs: that
// one runs once the current one ends instead of inside it.
template <class Once>
void CQzHQksDlg::RunCoalesced(int& running, int& again, Once once) {
  if (running) {
    again = 1;
    return;
  }
  running = 1;
  do {
    again = 0;
    (this->*once)();
  } while (again && Live());
  running = 0;
}

void CQzHQksDlg::FillAllCjList() { RunCoalesced(m_bAllCjFilling, m_bAllCjAgain, &CQzHQksDlg::FillAllCjListOnce); }

void CQzHQksDlg::FillAllCjListOnce() {
  ClientInfo* rec = m_pClientInfo;
  {
    ListMeasure measure(this, m_lstCj, m_anCjColWidth, m_nCjColCount);
    ResetWidths(m_anCjColWidth, m_anCjColInitWidth, m_nCjColCount);
    m_lstCj.EnableRedraw(false);
    m_lstCj.DeleteAllRows();
    if (rec) {
      const bool warrantsOnly = m_nAccountKind == kKindWarrantsOnly;
      std::vector<WtCopy> orders = CopyWtList(rec, false, [] { return g_hQzPanel.load() != nullptr; });
      int n = 0;
      for (const WtCopy& o : orders) {
        if (!Live()) break;
        if (warrantsOnly && !IsQzCode(o.zqdm.c_str())) continue;
        if (++n % kPumpEvery == 0) PumpMessages();
        const COLORREF color = SideColor(o.bsflag);
        const std::string qty = Format("%ld", o.wtsl);
        const std::string price = Format(OrderPriceDecimals(o.wtjg) == 2 ? "%.2f" : "%.3f", o.wtjg);
        for (const CjData& c : o.fills) {
          if (!Live()) break;
          if (c.cjsl <= 0 || std::string(c.cjbh) == "-1") continue;
          const int row = m_lstCj.InsertRow(0, o.zqmc, color, kCellBack, false);
          if (row < 0) continue;
          measure.Widen(0, o.zqmc);
          RowWriter w(m_lstCj, measure, row, color);
          w.Put(1, FillSideText(c));
          w.Put(2, qty);
          w.Put(3, price);
          PutFillCells(w, c, o.wtbh, "%.2f");
        }
      }
      orders.clear();
      std::vector<CjItemCopy> loose = CopyCjItems(rec, rec->pParkedLock, &ClientInfo::pParkedFills, true);
      n = 0;
      for (const CjItemCopy& item : loose) {
        if (!LiveFor(rec)) break;
        if (++n % kPumpEvery == 0) PumpMessages();
        const CjData& c = item.cj;
        if (c.cjsl <= 0) continue;
        if (warrantsOnly && !IsQzCode(item.zqdm.c_str())) continue;
        const COLORREF color = SideColor(c.bsflag);
        const int row = m_lstCj.InsertRow(0, item.zqmc, color, kCellBack, false);
        if (row < 0) continue;
        measure.Widen(0, item.zqmc);
        RowWriter w(m_lstCj, measure, row, color);
        w.Put(1, FillSideText(c));
        w.Put(2, "", kBlack);
        w.Put(3, "", kBlack);
        PutFillCells(w, c, item.wtbh, "%.2f");
      }
    }
    measure.ApplyAll();
  }
  // Drawing comes back with the sort; without a header nothing sorts.
  if (m_pCjHeader)
    m_pCjHeader->SortByColumn(kCjSortColumn, kSortDescending);
  else
    m_lstCj.EnableRedraw(true);
}

void CQzHQksDlg::FillAllCjSummary() {
  RunCoalesced(m_bAllCjHzFilling, m_bAllCjHzAgain, &CQzHQksDlg::FillAllCjSummaryOnce);
}

void CQzHQksDlg::FillAllCjSummaryOnce() {
  ClientInfo* rec = m_pClientInfo;
  {
    ListMeasure measure(this, m_lstCjHz, m_anCjHzColWidth, m_nCjHzColCount);
    ResetWidths(m_anCjHzColWidth, m_anCjHzColInitWidth, m_nCjHzColCount);
    m_lstCjHz.EnableRedraw(false);
    m_lstCjHz.DeleteAllRows();
    if (rec) {
      const bool warrantsOnly = m_nAccountKind == kKindWarrantsOnly;
      const std::vector<WtCopy> orders = CopyWtList(rec, true, [] { return g_hQzPanel.load() != nullptr; });
      int n = 0;
      for (const WtCopy& o : orders) {
        if (!Live()) break;
        if (warrantsOnly && !IsQzCode(o.zqdm.c_str())) continue;
        if (++n % kPumpEvery == 0) PumpMessages();
        const COLORREF color = SideColor(o.bsflag);
        const int row = m_lstCjHz.InsertRow(0, o.zqmc, color, kCellBack, false);
        if (row < 0) continue;
        measure.Widen(0, o.zqmc);
        m_lstCjHz.SetRowZqdm(row, o.zqdm);
        m_lstCjHz.SetRowWtbh(row, o.wtbh);
        RowWriter w(m_lstCjHz, measure, row, color);
        w.Put(1, SideText(o.bsflag));
        w.Put(2, o.wtbh);
        w.Put(3, Format(PriceFormat(OrderPriceDecimals(o.wtjg)), o.wtjg));
        w.Put(4, Format("%ld", o.wtsl));
        const double average = AveragePrice(o);
        w.Put(5, average != 0 ? Format("%.2f", average) : std::string());
        w.Put(6, CountText(o.cjsl));
        w.Put(7, CountText(static_cast<long long>(o.wtsl) - o.cjsl));
      }
    }
    measure.ApplyAll();
  }
  if (m_pCjHzHeader)
    m_pCjHzHeader->SortByColumn(kCjHzSortColumn, kSortDescending);
  else
    m_lstCjHz.EnableRedraw(true);
}

// ---- fills refresh of the orders list ----

LRESULT CQzHQksDlg::OnCjRefresh(WPARAM, LPARAM) {
  if (m_bClosing) return 0;
  if (g_bTraceLog) WriteTraceLog(GetResString(nullptr, kStrCjRefresh));
  if (m_lstWt.GetItemCount() <= 0) return 0;
  bool sellSeen = false;
  bool sellChanged = false;
  bool buyFilled = false;
  {
    ListMeasure measure(this, m_lstWt, m_anWtColWidth, m_nWtColCount);
    m_lstWt.EnableRedraw(false);
    m_bCjRefreshing = 1;
    for (int i = m_lstWt.GetItemCount() - 1; i >= 0 && Live(); --i) {
      // Read without yielding: a handler run from inside this walk could
      // move the rows under it.
      const ListCellInfo* cells = m_lstWt.GetRowCells(i);
      if (!cells || cells[0].rowStatus == kRowFinished) continue;
      WtCopy o;
      if (!CopyWtRecord(m_pClientInfo, m_lstWt.GetRowWtbh(i), &o, false)) continue;
      if (!IsQzCode(o.zqdm.c_str())) continue;
      const bool sellCode = o.zqdm == m_strSellCode;
      std::string oldFilled;
      if (sellCode) {
        sellSeen = true;
        oldFilled = m_lstWt.GetCellText(i, 5);
      }
      COLORREF color;
      if (o.bsflag == 0) {
        color = kRed;
        if (sellCode && o.cjsl == o.wtsl) buyFilled = true;
      } else if (o.bsflag == 1) {
        color = kBlue;
      } else {
        continue;
      }
      const std::string filled = CountText(o.cjsl);
      m_lstWt.SetCellText(i, 5, filled, color, kCellBack);
      std::string state;
      bool finished = false;
      if (o.cjsl == o.wtsl) {
        state = Res(kStrFilled);
        finished = true;
      } else if (o.bFinished) {
        state = Res(o.cjsl > 0 ? kStrPartCancelled : kStrCancelled);
        finished = true;
      } else if (o.cjsl > 0) {
        state = Res(kStrPartFilled);
      } else {
        state = Res(g_nEdition == kEditionSentText ? kStrSent : kStrNotFilled);
      }
      if (finished) {
        m_lstWt.SetRowStatus(i, kRowFinished);
        m_lstWt.DimRow(i);
        m_bHasFinishedRows = 1;
      }
      if (sellCode && (finished || filled != oldFilled)) sellChanged = true;
      m_lstWt.SetCellText(i, 6, state, color, kCellBack);
      m_lstWt.SetCellMark(i, 6, 0);
      measure.Widen(5, filled);
      measure.Widen(6, state);
    }
    m_bCjRefreshing = 0;
    measure.Apply(5);
    measure.Apply(6);
  }
  m_lstWt.EnableRedraw(true);
  if (sellSeen && sellChanged) QueryMaxSellable(buyFilled ? 1 : 0);
  if (g_bTraceLog) WriteTraceLog(GetResString(nullptr, kStrCjRefreshDone));
  return 0;
}
