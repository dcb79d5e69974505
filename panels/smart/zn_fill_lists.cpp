// The fills list 8158, the fills-summary list 8649 and the holdings list
// 8671 of the group's accounts, each refilled from copies taken under the
// account's own lock (the lock is left before any row is written), and the
// holdings double-click that puts a holding on the sell side.
//
// User-interface thread only.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "accounts/account_indexes.h"
#include "accounts/fill_lists.h"
#include "accounts/fill_record.h"
#include "accounts/order_copies.h"
#include "accounts/request_layer.h"
#include "host/addin_port.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_functions.h"
#include "host/request_fields.h"
#include "module/client_info.h"
#include "module/order_record.h"
#include "panels/smart/zn_panel.h"
#include "panels/smart/zn_shared.h"
#include "platform/gdi/afx_gdi.h"
#include "platform/text/format.h"
#include "services/account_kinds.h"
#include "services/host_objects.h"
#include "services/lists/header_ctrl.h"
#include "services/order_texts.h"
#include "services/text_helpers.h"

using zn::Res;

namespace {

constexpr UINT kStrUp = 10740;    // "↑"
constexpr UINT kStrDown = 10741;  // "↓"
// Accounts of this kind have their holdings listed even when quantity and sellable quantity are
// both zero.
constexpr int kKindShowsAll = 32;

// A list column: title is the string resource of its heading, kind the data type handed to the
// header control for that column.
struct Column {
  UINT title;
  int kind;
};
// The position in this table is the cell index. Both fillers of this list build their cells array
// in this order, and FillAllCjList sorts by index 9, the time, so a column moved here must be
// moved there too.
constexpr Column kCjColumns[] = {{10287, kKindText},    {10250, kKindText},    {10251, kKindText},
                                 {10252, kKindInteger}, {10253, kKindDecimal}, {10254, kKindInteger},
                                 {10258, kKindDecimal}, {10249, kKindText},    {10259, kKindText},
                                 {10260, kKindText},    {10261, kKindText}};
// Same rule for the summary list: index 3 holds the order number it is sorted by, and
// UpdateCjSummary rewrites indexes 6 to 8 (average price, filled, remaining) in place.
constexpr Column kCjHzColumns[] = {{10287, kKindText},    {10250, kKindText},    {10251, kKindText},
                                   {10271, kKindText},    {10253, kKindDecimal}, {10252, kKindInteger},
                                   {10272, kKindDecimal}, {10254, kKindInteger}, {10273, kKindInteger}};
// In the holdings list UpdateHoldingsPrice rewrites indexes 4, 5 and 7 (market value, price,
// profit or loss), and both loaders sort by index 2, the quantity.
constexpr Column kGfColumns[] = {{10287, kKindText},    {10250, kKindText},    {10262, kKindInt64},
                                 {10263, kKindInt64},   {10264, kKindDecimal}, {10265, kKindDecimal},
                                 {10266, kKindDecimal}, {10267, kKindDecimal}, {10256, kKindText},
                                 {10270, kKindText}};

// A COLORREF holds blue in its high byte and red in its low one, so a profit is red, a loss blue
// and zero black.
COLORREF ProfitColour(double yk) { return yk > 0 ? 0x0000FF : yk < 0 ? 0xFF0000 : 0; }


// A price by its order's decimals flag: 2 two decimals, anything else three.
std::string PriceText(double price, int decimalsFlag) { return Format(decimalsFlag == 2 ? "%.2f" : "%.3f", price); }

// One fill copied by value, so it stays usable after the order lock is released. FilledOrdersOf
// fills it by position, so the order of these fields must match the list there.
struct FillCopy {
  int hour, minute, second, quantity;
  double price;
  std::string number, serial;
  int side;
  int year, month, day;
};

// What makes a fill one in list 8158: its account and fill number (and
// day); a fill without a number (a per-order summary) by its order,
// quantity and time.
std::string FillKey(const ClientInfo* rec, const CjData& c, const std::string& wtbh) {
  const std::string number = zn::FieldText(c.cjbh, sizeof c.cjbh);
  // The account kind and id come first because different accounts may have equal fill numbers.
  // Kind 1, account A1 on 6 May 2024 gives "1|A1|20240506|", and fill 77 is appended to that.
  const std::string head =
      Format("%d|%s|%04d%02d%02d|", rec->nKind, rec->szAccountId.c_str(), c.year, c.month, c.day);
  if (!number.empty()) return head + number;
  // The extra bar keeps the two forms apart: order W5 with 300 at 09:30:05 ends in
  // "||W5|300|093005", where a numbered fill has its number straight after the first bar.
  return head + Format("|%s|%d|%02d%02d%02d", wtbh.c_str(), c.cjsl, c.hour, c.minute, c.second);
}

// Converts the copy and calls the other overload, so a fill gets the same key whether it was found
// at its order or in another list. Only the fields that overload reads are set; if the key comes
// to use another one, it must be set here as well.
std::string FillKey(const ClientInfo* rec, const FillCopy& c, const std::string& wtbh) {
  CjData d;
  d.year = c.year;
  d.month = c.month;
  d.day = c.day;
  d.hour = c.hour;
  d.minute = c.minute;
  d.second = c.second;
  d.cjsl = c.quantity;
  std::snprintf(d.cjbh, sizeof d.cjbh, "%s", c.number.c_str());
  return FillKey(rec, d, wtbh);
}

// An order and its fills, detached from the account's cache. FillAllCjList and FillAllCjSummary
// both work from this form, so neither touches the cached chain while writing rows.
struct OrderFills {
  std::string wtbh, zqdm, zqmc;
  int bsflag = 0, wtsl = 0, cjsl = 0, xsflag = 0;
  double wtjg = 0, cjjg = 0;
  std::vector<FillCopy> fills;
};

// Copies an account's orders that have something filled, holding the order lock for the whole walk
// because the chain is followed by raw pointers. An account without that lock yields an empty
// result.
std::vector<OrderFills> FilledOrdersOf(ClientInfo* rec) {
  std::vector<OrderFills> out;
  if (rec->pWtLock == nullptr) return out;
  ScopedLock lock(*rec->pWtLock);
  // The walk also ends when the program exits or the panel window is gone; what was copied until
  // then is returned.
  for (const WtRecord* r = rec->pWtList; r != nullptr && !g_bExit && g_hZnjyPanel.load() != nullptr; r = r->pNext) {
    // An order is passed over only if it has neither a filled quantity nor a chained fill, since
    // either of the two may be there without the other.
    if (r->cjsl <= 0 && r->pCjList == nullptr) continue;
    OrderFills o;
    o.wtbh = zn::FieldText(r->wtbh, sizeof r->wtbh);
    o.zqdm = zn::FieldText(r->zqdm, sizeof r->zqdm);
    o.zqmc = zn::FieldText(r->zqmc, sizeof r->zqmc);
    o.bsflag = r->bsflag;
    o.wtsl = r->wtsl;
    o.cjsl = r->cjsl;
    o.wtjg = r->wtjg;
    o.cjjg = r->cjjg;
    o.xsflag = r->qhxsflag;
    for (const CjInfo* c = r->pCjList; c != nullptr; c = c->pNext)
      o.fills.push_back({c->hour, c->minute, c->second, c->cjsl, c->cjjg, zn::FieldText(c->cjbh, sizeof c->cjbh),
                         zn::FieldText(c->szPosition, sizeof c->szPosition), c->bsflag, c->year, c->month,
                         c->day});
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace

void CZnjyHQksDlg::InitOtherLists() {
  CClientDC dc(this);
  struct Setup {
    CTradeListCtrl* list;
    int header;
    const Column* columns;
    int count;
  };
  // The header numbers are fixed: m_pHeader[1] serves the holdings list, [2] the fills and [3] the
  // fills summary. The sort calls in this file use the same numbers.
  const Setup setups[] = {
      {&m_listCj, 2, kCjColumns, static_cast<int>(std::size(kCjColumns))},
      {&m_listCjHz, 3, kCjHzColumns, static_cast<int>(std::size(kCjHzColumns))},
      {&m_listGf, 1, kGfColumns, static_cast<int>(std::size(kGfColumns))},
  };
  for (const Setup& s : setups) {
    // Text is measured in the list's own font, otherwise the widths would be those of the device
    // context's default font.
    CFont* old = dc.SelectObject(s.list->GetListFont());
    for (int i = 0; i < s.count; ++i) {
      const std::string text = Res(s.columns[i].title);
      const int width = static_cast<int>(dc.GetTextExtent(text).cx);
      s.list->InsertColumn(i, text.c_str(), LVCFMT_CENTER, width);
      s.list->SetColumnWidth(i, width);
      m_pHeader[s.header]->SetColumnFormat(i, s.columns[i].kind, 0, 0, 1);
    }
    // The former font goes back before the device context is released, so the list's font is not
    // left selected in it.
    dc.SelectObject(old);
  }
  // The holdings list's menu offers the take-profit/stop-loss settings of
  // the selected holding (WM_OPEN_ZYZS to the panel).
  m_listGf.EnableTpSlMenu(true, 0);
  InitYmdList();
}

// Sets each column to its widest text, heading included, so an empty list still shows its headings
// in full. It measures all cells of the list, which is why the fillers call it once after their
// last row and not per row.
void CZnjyHQksDlg::FitColumns(CTradeListCtrl& list) {
  CClientDC dc(this);
  CFont* old = dc.SelectObject(list.GetListFont());
  const int columns = list.GetColumnCount(), rows = list.GetItemCount();
  for (int c = 0; c < columns; ++c) {
    char heading[200] = {};
    LVCOLUMN column{};
    column.mask = LVCF_TEXT;
    column.pszText = heading;
    column.cchTextMax = sizeof heading;
    list.GetColumn(c, &column);
    int width = static_cast<int>(dc.GetTextExtent(std::string(heading)).cx);
    for (int r = 0; r < rows; ++r) width = std::max(width, static_cast<int>(dc.GetTextExtent(list.GetCellText(r, c)).cx));
    list.SetColumnWidth(c, width);
  }
  dc.SelectObject(old);
}

void CZnjyHQksDlg::FillAllCjList() {
  // Redrawing stays off until rows and widths are final, so the list is not repainted for each
  // inserted row.
  m_listCj.EnableRedraw(false);
  m_listCj.DeleteAllRows();
  // The set of listed keys must be emptied together with the rows. Otherwise AddUnlistedFills
  // would take the deleted fills as still shown and leave them out.
  m_cjListed.clear();
  for (ClientInfo* rec : GroupClients()) {
    if (g_bExit) break;
    AddUnlistedFills(rec);
  }
  FitColumns(m_listCj);
  m_listCj.EnableRedraw(true);
  // Rows go in at the top in the order the sources give them; the sort by index 9 then arranges
  // them by time.
  m_pHeader[2]->SortByColumn(9, 2);
}

// Every fill of rec the list does not show yet: those chained to its
// cached orders, then its ETF list (fills whose order is not cached yet),
// then its latest fills (a fill neither chained nor parked). Each fill is
// listed once, whichever answer brought it and however late.
void CZnjyHQksDlg::AddUnlistedFills(ClientInfo* rec) {
  for (const OrderFills& o : FilledOrdersOf(rec)) {
    const COLORREF colour = OrderSideColor(o.bsflag);
    for (const FillCopy& c : o.fills) {
      // Entries without a quantity or with the number "-1" are passed over before the key is
      // stored, so they leave no trace in the set.
      if (c.quantity < 1 || c.number == "-1") continue;
      // One call both tests and marks: insert reports false in second when the key was already
      // there, so a fill seen earlier in any of the three sources is not added again.
      if (!m_cjListed.insert(FillKey(rec, c, o.wtbh)).second) continue;
      const int row = m_listCj.InsertRow(0, rec->szAccountId, colour, zn::kCellBack);
      if (row < 0) continue;
      m_listCj.SetRowPclientinfo(row, rec);
      const std::string cells[11] = {rec->szAccountId,
                                     o.zqmc,
                                     OrderSideText(o.bsflag),
                                     Format("%ld", static_cast<long>(o.wtsl)),
                                     PriceText(o.wtjg, o.xsflag),
                                     Format("%ld", static_cast<long>(c.quantity)),
                                     PriceText(c.price, o.xsflag),
                                     o.wtbh,
                                     c.number,
                                     Format("%02d:%02d:%02d", c.hour, c.minute, c.second),
                                     c.serial};
      // Column 0 was already written by InsertRow with the account id, so the loop starts at 1.
      for (int k = 1; k < 11; ++k) m_listCj.SetCellText(row, k, cells[k], colour, zn::kCellBack);
    }
  }
  for (const EtfWtRecord& f : CopyParkedFills(rec)) {
    if (g_bExit || g_hZnjyPanel.load() == nullptr) break;
    // The chained fills went first because their rows carry the order's quantity and price. A
    // parked fill has no such order at hand and is inserted with those two cells empty.
    if (m_cjListed.insert(FillKey(rec, f.cj, zn::FieldText(f.wtbh, sizeof f.wtbh))).second)
      InsertFillRecordRow(rec, f, nullptr);
  }
  // The list is copied under its lock and worked through afterwards, so the order lookup and the
  // row writing below do not run while this lock is held.
  std::vector<EtfWtRecord> latest;
  if (rec->pFillListLock != nullptr) {
    ScopedLock lock(*rec->pFillListLock);
    for (const EtfWtRecord* r = rec->pFillList; r != nullptr; r = r->pNext) {
      if (g_bExit || g_hZnjyPanel.load() == nullptr || rec->bReady.load() == 0) break;
      if (r->cj.cjsl >= 1) latest.push_back(*r);
    }
  }
  for (const EtfWtRecord& f : latest) {
    const std::string wtbh = zn::FieldText(f.wtbh, sizeof f.wtbh);
    if (!m_cjListed.insert(FillKey(rec, f.cj, wtbh)).second) continue;
    WtCopy order;
    // The order may have reached the cache by now. If so, its quantity and price are shown; if
    // not, the row is added without them.
    const bool known = CopyWtRecord(rec, wtbh, &order, false) != FALSE;
    InsertFillRecordRow(rec, f, known ? &order : nullptr);
  }
}

void CZnjyHQksDlg::FillAllCjSummary() {
  m_listCjHz.EnableRedraw(false);
  m_listCjHz.DeleteAllRows();
  for (ClientInfo* rec : GroupClients()) {
    if (g_bExit) break;
    for (const OrderFills& o : FilledOrdersOf(rec)) {
      // Stricter than FilledOrdersOf, which also passes orders that have a chained fill but no
      // filled quantity; those get no summary row.
      if (o.cjsl <= 0) continue;
      const COLORREF colour = OrderSideColor(o.bsflag);
      const int row = m_listCjHz.InsertRow(0, rec->szAccountId, colour, zn::kCellBack);
      if (row < 0) continue;
      m_listCjHz.SetRowPclientinfo(row, rec);
      m_listCjHz.SetRowZqdm(row, o.zqdm);
      m_listCjHz.SetRowWtbh(row, o.wtbh);
      // The average is weighted by quantity: 100 at 10.00 and 300 at 10.20 make 4060 over 400, so
      // 10.15.
      long long total = 0;
      double amount = 0;
      for (const FillCopy& c : o.fills)
        if (c.quantity > 0) {
          total += c.quantity;
          amount += c.quantity * c.price;
        }
      std::string average;
      // Without usable fills the order's own average price is taken, and if that is 0 the cell
      // stays empty. The test on total also keeps the division from a zero divisor.
      if (total >= 1)
        average = PriceText(amount / static_cast<double>(total), o.xsflag);
      else if (o.cjjg != 0)
        average = PriceText(o.cjjg, o.xsflag);
      // The last cell is what is still open: 1000 ordered and 400 filled gives 600, and a
      // completely filled order shows an empty cell.
      const std::string cells[9] = {rec->szAccountId,
                                    o.zqmc,
                                    OrderSideText(o.bsflag),
                                    o.wtbh,
                                    PriceText(o.wtjg, o.xsflag),
                                    Format("%ld", static_cast<long>(o.wtsl)),
                                    average,
                                    o.cjsl > 0 ? Format("%ld", static_cast<long>(o.cjsl)) : std::string(),
                                    o.wtsl - o.cjsl > 0 ? Format("%ld", static_cast<long>(o.wtsl - o.cjsl)) : std::string()};
      for (int k = 1; k < 9; ++k) m_listCjHz.SetCellText(row, k, cells[k], colour, zn::kCellBack);
    }
  }
  FitColumns(m_listCjHz);
  m_listCjHz.EnableRedraw(true);
  m_pHeader[3]->SortByColumn(3, 2);
}

// The fills that came since the list last looked, on top of list 8158; the
// rows already there stay. An account's latest-fills list holds only the
// last answer that had any, and one refresh may follow several answers (or
// none of an account's), so every account's fills are looked through and
// those not listed yet are added.
void CZnjyHQksDlg::AddNewCjRows() {
  m_listCj.EnableRedraw(false);
  for (ClientInfo* rec : GroupClients()) {
    if (g_bExit || g_hZnjyPanel.load() == nullptr) break;
    // An account that is not ready is left for a later refresh. Nothing is lost by that, because
    // its fills are not yet marked as listed.
    if (rec->bReady.load() == 0) continue;
    AddUnlistedFills(rec);
  }
  // The widths are fitted again because a new row may hold longer text. The list is not sorted
  // here, so new rows stay on top.
  FitColumns(m_listCj);
  m_listCj.EnableRedraw(true);
}

// Adds one row for a fill that did not come from an order's chain. The caller must have put its
// key into m_cjListed, as nothing here checks for duplicates. A null order is allowed and leaves
// the order quantity and price empty.
void CZnjyHQksDlg::InsertFillRecordRow(ClientInfo* rec, const EtfWtRecord& f, const WtCopy* order) {
  const COLORREF colour = OrderSideColor(f.cj.bsflag);
  const int row = m_listCj.InsertRow(0, rec->szAccountId, colour, zn::kCellBack);
  if (row < 0) return;
  m_listCj.SetRowPclientinfo(row, rec);
  const std::string cells[11] = {
      rec->szAccountId,
      zn::FieldText(f.zqmc, sizeof f.zqmc),
      OrderSideText(f.cj.bsflag),
      order != nullptr ? Format("%ld", static_cast<long>(order->wtsl)) : std::string(),
      order != nullptr ? PriceText(order->wtjg, order->xsflag) : std::string(),
      f.cj.cjsl > 0 ? Format("%ld", static_cast<long>(f.cj.cjsl)) : std::string(),
      f.cj.cjsl >= 0 ? Format(f.cj.nDecimals == 2 ? "%.2f" : "%.3f", f.cj.cjjg) : std::string(),
      zn::FieldText(f.wtbh, sizeof f.wtbh),
      f.cj.cjsl > 0 ? zn::FieldText(f.cj.cjbh, sizeof f.cj.cjbh) : std::string(),
      Format("%02d:%02d:%02d", f.cj.hour, f.cj.minute, f.cj.second),
      zn::FieldText(f.cj.szPosition, sizeof f.cj.szPosition)};
  // Columns 3 and 4 are the order's quantity and price; without an order they are empty and get
  // colour 0 instead of the side's colour.
  for (int k = 1; k < 11; ++k)
    m_listCj.SetCellText(row, k, cells[k], (k == 3 || k == 4) && order == nullptr ? 0 : colour, zn::kCellBack);
}

// The summary rows of the orders the latest fills name: a new order gains a
// row on top, a known one has its average price and quantities rewritten.
void CZnjyHQksDlg::UpdateCjSummary() {
  m_listCjHz.EnableRedraw(false);
  for (ClientInfo* rec : GroupClients()) {
    if (g_bExit) break;
    // Only the order numbers are taken under the fill list's lock; the orders are looked up after
    // it is released. An order with two latest fills appears twice, and the second pass rewrites
    // the same row with the same kind of totals.
    std::vector<std::string> numbers;
    if (rec->pFillListLock != nullptr) {
      ScopedLock lock(*rec->pFillListLock);
      for (const EtfWtRecord* r = rec->pFillList; r != nullptr; r = r->pNext)
        if (r->cj.cjsl > 0) numbers.push_back(zn::FieldText(r->wtbh, sizeof r->wtbh));
    }
    for (const std::string& wtbh : numbers) {
      if (g_bExit || g_hZnjyPanel.load() == nullptr || rec->bReady.load() == 0) break;
      WtCopy o;
      // The fills are copied along with the order, as the totals below need them. An order not in
      // the cache is skipped and can be picked up by a later refresh.
      if (!CopyWtRecord(rec, wtbh, &o, true)) continue;
      const COLORREF colour = OrderSideColor(o.bsflag);
      int row = -1;
      for (int i = 0; i < m_listCjHz.GetItemCount() && row < 0; ++i)
        if (m_listCjHz.GetRowWtbh(i) == wtbh) row = i;
      if (row < 0) {
        row = m_listCjHz.InsertRow(0, rec->szAccountId, colour, zn::kCellBack);
        if (row < 0) continue;
        m_listCjHz.SetRowPclientinfo(row, rec);
        m_listCjHz.SetRowZqdm(row, o.zqdm);
        m_listCjHz.SetRowWtbh(row, wtbh);
        // These first six cells are written once, when the row is created; for a known row only
        // the three cells after them change.
        const std::string head[6] = {rec->szAccountId, o.zqmc, OrderSideText(o.bsflag), wtbh,
                                     PriceText(o.wtjg, o.xsflag), Format("%ld", static_cast<long>(o.wtsl))};
        for (int k = 1; k < 6; ++k) m_listCjHz.SetCellText(row, k, head[k], colour, zn::kCellBack);
      }
      // The totals are built anew from all the order's fills, not added to the figures shown, so
      // running this again for the same fills does not count them twice.
      long long total = 0;
      double amount = 0;
      for (const CjData& c : o.fills)
        if (c.cjsl > 0) {
          total += c.cjsl;
          amount += c.cjsl * c.cjjg;
        }
      std::string average;
      if (total >= 1)
        average = Format(m_strPriceFormat.c_str(), amount / static_cast<double>(total));
      else if (o.cjjg != 0)
        average = Format(m_strPriceFormat.c_str(), o.cjjg);
      const std::string tail[3] = {
          average, o.cjsl > 0 ? Format("%ld", static_cast<long>(o.cjsl)) : std::string(),
          o.wtsl - o.cjsl > 0 ? Format("%ld", static_cast<long>(o.wtsl - o.cjsl)) : std::string()};
      // Index 6 is the average price, 7 the filled quantity and 8 the quantity still open.
      for (int k = 0; k < 3; ++k) m_listCjHz.SetCellText(row, 6 + k, tail[k], colour, zn::kCellBack);
    }
  }
  FitColumns(m_listCjHz);
  m_listCjHz.EnableRedraw(true);
}

void CZnjyHQksDlg::LoadCachedGfList() {
  m_listGf.EnableRedraw(false);
  m_listGf.DeleteAllRows();
  for (ClientInfo* rec : GroupClients()) {
    if (g_bExit) break;
    std::vector<GfListItem> copies;
    if (rec->pGfLock != nullptr) {
      ScopedLock lock(*rec->pGfLock);
      // The smaller of the counter and the real vector size bounds the loop, so a counter that is
      // ahead of the vector cannot lead past its end.
      const int n = std::min<int>(rec->nGfCount.load(), static_cast<int>(rec->GfList.size()));
      for (int i = 0; i < n; ++i) {
        // The copy starts zeroed and takes over the fields named below. A row that needs a further
        // field must have it added here, or it will read zero.
        GfListItem copy{};
        const GfListItem& g = rec->GfList[static_cast<size_t>(i)];
        std::memcpy(copy.zqdm, g.zqdm, sizeof copy.zqdm);
        std::memcpy(copy.zqmc, g.zqmc, sizeof copy.zqmc);
        std::memcpy(copy.gddm, g.gddm, sizeof copy.gddm);
        std::memcpy(copy.zjzh, g.zjzh, sizeof copy.zjzh);
        std::memcpy(copy.xwdm, g.xwdm, sizeof copy.xwdm);
        copy.setcode = g.setcode;
        copy.gfsl = g.gfsl;
        copy.kmsl = g.kmsl;
        copy.cbj = g.cbj;
        copy.zxj = g.zxj;
        copy.sz = g.sz;
        copy.yk = g.yk;
        copy.nDecimals = g.nDecimals;
        copy.zhlb = g.zhlb;
        copies.push_back(copy);
      }
    }
    for (const GfListItem& g : copies) {
      if (g_bExit || g_hZnjyPanel.load() == nullptr) break;
      // A row is kept while something is still sellable even if the quantity is 0, and the other
      // way round.
      if (!(rec->nKind == kKindShowsAll || g.gfsl > 0 || g.kmsl > 0)) continue;
      const COLORREF colour = ProfitColour(g.yk);
      const std::string code = zn::FieldText(g.zqdm, sizeof g.zqdm);
      const std::string name = zn::FieldText(g.zqmc, sizeof g.zqmc);
      // The marks show which take-profit or stop-loss settings exist: 1 puts the up arrow before
      // the name, 2 the down arrow and 3 both.
      const int marks = GetZyzsType(rec, code.c_str());
      const std::string shown = Format("%s%s%s", (marks == 1 || marks == 3) ? Res(kStrUp) : "",
                                       (marks == 2 || marks == 3) ? Res(kStrDown) : "", name.c_str());
      const int row = m_listGf.InsertRow(0, rec->szAccountId, colour, zn::kCellBack);
      if (row < 0) continue;
      // These row values are kept beside the visible text because later steps read them:
      // UpdateHoldingsPrice needs code, quantity, cost and decimals, and OnDblclkGfList needs
      // code, shareholder code, seat and funds account.
      m_listGf.SetRowPclientinfo(row, rec);
      m_listGf.SetRowZqdm(row, code);
      m_listGf.SetRowNkmsl(row, g.kmsl);
      m_listGf.SetRowGddm(row, zn::FieldText(g.gddm, sizeof g.gddm));
      // The plain name is stored, without the arrows that the visible cell may carry.
      m_listGf.SetRowZqmc(row, name);
      m_listGf.SetRowNzqsl(row, g.gfsl);
      m_listGf.SetRowXwdm(row, zn::FieldText(g.xwdm, sizeof g.xwdm));
      m_listGf.SetRowZjzh(row, zn::FieldText(g.zjzh, sizeof g.zjzh));
      m_listGf.SetRowCbj(row, g.cbj);
      // Anything but 3 is stored as 2, so a later price update formats the price with the decimals
      // chosen here.
      m_listGf.SetRowXsflag(row, g.nDecimals == 3 ? 3 : 2);
      const char* priceFormat = g.nDecimals == 3 ? "%.3f" : "%.2f";
      // B-share money values (classes 2 and 3) keep three decimals.
      const char* moneyFormat = g.zhlb == 2 || g.zhlb == 3 ? "%.3f" : "%.2f";
      const std::string cells[10] = {rec->szAccountId,
                                     shown,
                                     Format("%I64d", g.gfsl),
                                     Format("%I64d", g.kmsl),
                                     Format(moneyFormat, g.sz),
                                     Format(priceFormat, g.zxj),
                                     Format(priceFormat, g.cbj),
                                     Format(moneyFormat, g.yk),
                                     code,
                                     zn::FieldText(g.gddm, sizeof g.gddm)};
      for (int k = 1; k < 10; ++k) m_listGf.SetCellText(row, k, cells[k], colour, zn::kCellBack);
    }
  }
  FitColumns(m_listGf);
  m_listGf.EnableRedraw(true);
  // The largest holdings order depends on index 2, the quantity; the rows themselves came in
  // account by account.
  m_pHeader[1]->SortByColumn(2, 2);
}

// Puts the selected holding on the sell side. Without a selected row or without a code in it, the
// entry fields stay as they were.
void CZnjyHQksDlg::OnDblclkGfList(NMHDR*, LRESULT* result) {
  if (result != nullptr) *result = 0;
  const int row = m_listGf.GetFirstSelectedRow();
  if (row < 0) return;
  const std::string code = m_listGf.GetRowZqdm(row);
  if (code.empty()) return;
  m_strSellCode = code;
  // With linked codes the buy side takes the code as well, and its price and maximum, which
  // belonged to the former code, are emptied.
  if (m_bLinkCode) {
    m_strBuyCode = code;
    m_strBuyPrice.clear();
    m_strMaxBuy.clear();
  }
  m_strSellPrice.clear();
  m_strMaxSell.clear();
  // Records that the sell code comes from a holdings row, together with that row's shareholder
  // code, seat and funds account, since the same code may be held under several of them.
  // OnChangeSellCode clears these again when a code is typed.
  m_bSellPicked = 1;
  m_strPickedGddm = m_listGf.GetRowGddm(row);
  m_strPickedXwdm = m_listGf.GetRowXwdm(row);
  m_strPickedZjzh = m_listGf.GetRowZjzh(row);
  UpdateData(FALSE);
  SetupSellCode();
  SetTimer(zn::TIMER_FOCUS_SELL, 100, nullptr);
}

// A quote of code revalues its holdings rows: price, market value and
// floating profit or loss from the quantity and cost the fillers stored.
void CZnjyHQksDlg::UpdateHoldingsPrice(const std::string& code, float price) {
  // A price below 0.001 counts as no price. Without this test a zero quote would show the holdings
  // as worthless.
  if (price < 0.001f || m_listGf.GetItemCount() == 0) return;
  m_listGf.EnableRedraw(false);
  const int rows = m_listGf.GetItemCount();
  for (int i = 0; i < rows && !g_bExit && g_hZnjyPanel.load() != nullptr; ++i) {
    if (m_listGf.GetRowZqdm(i) != code) continue;
    const long long quantity = m_listGf.GetRowNzqsl(i);
    const double cost = m_listGf.GetRowCbj(i);
    // The colour follows cost against price, and the cells rewritten below take it; cells not
    // rewritten keep the colour from loading.
    const COLORREF colour = cost < price ? 0x0000FF : cost > price ? 0xFF0000 : 0;
    // For 1000 held at a cost of 10.00, a price of 10.50 gives a value of 10500.00 and a profit of
    // 500.00. A row with no quantity keeps both cells and has only its price renewed.
    if (quantity > 0) {
      m_listGf.SetCellText(i, 4, Format("%.2f", static_cast<double>(quantity) * price), colour, zn::kCellBack);
      m_listGf.SetCellText(i, 7, Format("%.2f", (price - cost) * static_cast<double>(quantity)), colour, zn::kCellBack);
    }
    m_listGf.SetCellText(i, 5, Format(m_listGf.GetRowXsflag(i) == 2 ? "%.2f" : "%.3f", price), colour, zn::kCellBack);
  }
  FitColumns(m_listGf);
  m_listGf.EnableRedraw(true);
}

// The holdings from the host's cached holdings answer of each group account,
// kept under the account's cache name of the slot its workers asked through.
void CZnjyHQksDlg::LoadHostGfList() {
  IAddinPort* port = m_helpers.pPort;
  // This check stands before the rows are deleted, so without a port the list keeps what it shows.
  if (port == nullptr) return;
  m_listGf.EnableRedraw(false);
  m_listGf.DeleteAllRows();
  // Reads one field of the current row as text. The buffer is zeroed and one byte longer than the
  // length passed, so the result stays terminated, and a field that is not written reads as empty,
  // which converts to 0.
  auto text = [](IKrJob* job, int field) {
    char buf[199] = {};
    job->GetFieldValue(field, buf, 198, 0);
    return std::string(buf);
  };
  for (ClientInfo* rec : GroupClients()) {
    if (g_bExit) break;
    // The account's recorded holdings function is used if there is one, else the default. It is
    // part of the cache name, so it must be the function the answer was asked with.
    const int function = rec->nHoldingsFunc.load() != 0 ? rec->nHoldingsFunc.load() : host::fn::kHoldings;
    // The account's workers keep the answer under the slot they asked
    // through; each is looked at, then the current account's client.
    HostRef<IKrJob> job;
    // The slots are tried in this order, and the first cached answer found ends the search.
    for (int slot : {0, 1, -1}) {
      HostRef<IKrClient> client(SlotClient(rec, slot));
      if (client)
        job.reset(port->GetCachedJob(client.get(), FyxCacheName(rec->szToken.c_str(), function, slot).c_str(), 0));
      if (job) break;
    }
    // The last attempt goes through the current account's client, but the cache name is still
    // built from this account's token, so the rows found are those of rec and not of the current
    // account.
    if (!job) {
      ClientInfo* current = CurrentAccount();
      HostRef<IKrClient> other = TakeAccountClient(port, current != nullptr ? current->szToken.c_str() : nullptr);
      if (other)
        job.reset(port->GetCachedJob(other.get(), FyxCacheName(rec->szToken.c_str(), function, -1).c_str(), 0));
    }
    // An account without a cached answer adds no rows, and the remaining accounts are still
    // loaded.
    if (!job) continue;
    job->MoveFirst();
    const int rows = job->GetRowCount();
    for (int i = 0; i < rows && !g_bExit && g_hZnjyPanel.load() != nullptr; ++i) {
      // The step to the row comes before its fields are read. If it fails, the loop ends early,
      // even when the row count promised more.
      if (!job->MoveNext()) break;
      const std::string code = text(job.get(), host::field::kCode);
      // An empty or non-numeric field converts to 0, so such a row is dropped below unless the
      // account's kind shows all holdings.
      const long long quantity = std::atoll(text(job.get(), 200).c_str());
      const long long sellable = std::atoll(text(job.get(), host::field::kSellable).c_str());
      if (!(rec->nKind == kKindShowsAll || quantity > 0 || sellable > 0)) continue;
      const double yk = std::atof(text(job.get(), 204).c_str());
      const COLORREF colour = ProfitColour(yk);
      const int row = m_listGf.InsertRow(0, rec->szAccountId, colour, zn::kCellBack);
      if (row < 0) continue;
      m_listGf.SetRowPclientinfo(row, rec);
      const std::string last = text(job.get(), host::field::kLastPrice);
      const size_t dot = last.find('.');
      // The decimals are taken from the price text: "12.345" has three digits after the dot and
      // gives 3, while "12.34" or a text without a dot gives 2.
      m_listGf.SetRowXsflag(row, dot != std::string::npos && last.size() - dot - 1 >= 3 ? 3 : 2);
      const std::string name = text(job.get(), host::field::kName);
      const int marks = GetZyzsType(rec, code.c_str());
      const std::string shown = Format("%s%s%s", (marks == 1 || marks == 3) ? Res(kStrUp) : "",
                                       (marks == 2 || marks == 3) ? Res(kStrDown) : "", name.c_str());
      // The cost is shown exactly as the host wrote it, and its numeric value is stored with the
      // row further down.
      const std::string cost = text(job.get(), 202);
      const std::string cells[10] = {rec->szAccountId,
                                     shown,
                                     text(job.get(), 200),
                                     text(job.get(), host::field::kSellable),
                                     Format("%.2f", std::atof(text(job.get(), 205).c_str())),
                                     last,
                                     cost,
                                     Format("%.2f", yk),
                                     code,
                                     text(job.get(), host::field::kGddm)};
      for (int k = 1; k < 10; ++k) m_listGf.SetCellText(row, k, cells[k], colour, zn::kCellBack);
      // The same row values are stored as in LoadCachedGfList, so price updates and the
      // double-click work alike whichever of the two loaded the list.
      m_listGf.SetRowZqdm(row, code);
      m_listGf.SetRowNkmsl(row, sellable);
      m_listGf.SetRowGddm(row, cells[9]);
      m_listGf.SetRowZqmc(row, name);
      m_listGf.SetRowNzqsl(row, quantity);
      m_listGf.SetRowCbj(row, std::atof(cost.c_str()));
      m_listGf.SetRowXwdm(row, text(job.get(), host::field::kSeat));
      m_listGf.SetRowZjzh(row, text(job.get(), host::field::kAccountId));
    }
  }
  FitColumns(m_listGf);
  m_listGf.EnableRedraw(true);
  m_pHeader[1]->SortByColumn(2, 2);
}
