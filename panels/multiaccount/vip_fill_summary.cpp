// The fill summary (8649): one row per security and side over the group's
// accounts, from their order caches and, with the merge check on, from the
// fills of the last days that another add-in's history service gives
// ("DorvaGN.FN17"). The history is kept in two maps until the day count
// changes or the history refresh asks again: one merged here, one for the
// trade statistics.
//
// User-interface thread only. Each account's orders are copied under its
// own locks (accounts/order_copies.h) and summed without them; the pending
// window messages are handled every 200 orders, rows or records, and the
// two filling flags keep this fill and the trade statistics apart.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "accounts/order_copies.h"
#include "accounts/order_marks.h"
#include "host/addin_port.h"
#include "host/feature.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "host/helper_records.h"
#include "host/stock_data.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "services/account_kinds.h"
#include "services/edit_helpers.h"
#include "services/lists/header_ctrl.h"
#include "services/lists/list_measure.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

// Fills and orders are folded into one CjhzInfo per key of market, side and code, and the list is
// then rebuilt from those records. FillCjhzList() starts from copies of the history records when
// the merge is on, adds the orders of each account and writes the rows. LoadHistoryCj() queries
// the service, and MergeHistoryAnswer() folds the answer into both history maps. Quantities are
// summed and prices averaged by quantity, so an average must be updated before the quantity that
// weights it.
constexpr int kMaxAccounts = 500;
constexpr size_t kHistoryRecord = sizeof(host::HisCjInfo);  // 299
// COLORREF keeps red in the lowest byte, hence 0x0000FF for red and 0xFF0000 for blue.
constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000;
constexpr COLORREF kCellBack = RGB(250, 250, 250);

// from need not be terminated within fromSize. The copy is cut to size - 1 characters and always
// terminated, so size must be at least 1.
void CopyText(char* to, size_t size, const char* from, size_t fromSize) {
  const size_t n = std::min(strnlen(from, fromSize), size - 1);
  std::memcpy(to, from, n);
  to[n] = '\0';
}

// Turns a time into a sortable number: 5 March 2024 becomes 20240305.
int DateNumber(std::int64_t t) {
  const CTime day(t);
  return day.GetYear() * 10000 + day.GetMonth() * 100 + day.GetDay();
}

// The fill amount and the quantity it covers of an order with f filled:
// its fills when it has some, else its average fill price.
bool OrderFillAmount(const WtCopy& o, double* amount) {
  // Once an order has fills of its own, their sum is used even if it is 0; the average price is
  // not consulted.
  if (!o.fills.empty()) {
    double sum = 0;
    for (const CjData& c : o.fills)
      if (c.cjsl > 0) sum += c.cjsl * c.cjjg;
    *amount = sum;
    return true;
  }
  // An average price of 0 counts as unknown. *amount then stays untouched and the caller leaves
  // its amount and price alone.
  if (o.cjjg != 0) {
    *amount = o.cjsl * o.cjjg;
    return true;
  }
  return false;
}

}  // namespace

// 100 at 10.00 merged with 300 at 12.00 gives 4600 / 400 = 11.50. When the new total is not
// positive the average is kept, which avoids dividing by zero, but the quantity is still added.
void MergeAverage(double* average, std::int64_t* quantity, std::int64_t q, double p) {
  if (*quantity + q > 0)
    *average = (static_cast<double>(*quantity) * *average + static_cast<double>(q) * p) / static_cast<double>(*quantity + q);
  *quantity += q;
}

void CVipHQksDlg::FillCjhzList() {
  // PumpMessages() below can bring a second request in while this fill is running; it returns here
  // and changes nothing.
  if (m_bCjhzFilling || m_bMmtjFilling) return;
  m_bCjhzFilling = 1;
  std::unordered_map<std::string, CjhzInfo> work;
  // The hash map has no usable order, so the rows follow this list.
  std::vector<std::string> order;  // keys in first-seen order
  work.reserve(3000);

  if (m_bMergeHistory) {
    const int days = std::atoi(m_strHistoryDays.c_str());
    if (days != m_nHistoryDaysLoaded) {
      // Stored before the load, because LoadHistoryCj() works out its first day from this member.
      m_nHistoryDaysLoaded = days;
      m_pHistoryBuf.clear();
      LoadHistoryCj();
    }
    // The records are copied into work, so today's orders are never added to the kept history and
    // the next fill can start from it again.
    for (const auto& [key, record] : m_mapCjhzHistory) {
      if (g_bExit) break;
      if (work.emplace(key.substr(0, 199), record).second) order.push_back(key.substr(0, 199));
    }
  }

  ClientInfo* accounts[kMaxAccounts] = {};
  const int n = GetGroupClients(accounts);
  const HWND self = m_hWnd;
  // Turns false on exit, or once the panel's window is no longer the one this fill began with,
  // which can happen while messages are pumped.
  const auto keepGoing = [self] { return !g_bExit && g_hVipPanelWnd.load() == self; };
  int seen = 0;
  for (int a = 0; a < n && !g_bExit; ++a) {
    ClientInfo* rec = accounts[a];
    for (const WtCopy& o : CopyWtList(rec, false, keepGoing)) {
      if (!keepGoing()) break;
      if (++seen % 200 == 0) PumpMessages();
      // An order marked for this account is left out of every sum.
      if (IsWtMarkedA(rec, o.wtbh.c_str())) continue;
      // Must have the same form as the history key in MergeHistoryAnswer(), or history and orders
      // of one security would land in separate rows. Market 1, side 0 and code 600000 give
      // "10600000".
      const std::string key = Format("%d%d%s", o.setcode, o.bsflag, o.zqdm);
      // Of 1000 ordered with 400 filled, the other 600 count as cancelled once the order is
      // finished and as open until then.
      const int unfilled = o.wtsl - o.cjsl;
      double amount = 0;
      const bool priced = o.cjsl > 0 && OrderFillAmount(o, &amount);
      auto [it, fresh] = work.try_emplace(key);
      CjhzInfo& r = it->second;
      if (fresh) {
        order.push_back(key);
        CopyText(r.code, sizeof r.code, o.zqdm.c_str(), o.zqdm.size());
        CopyText(r.name, sizeof r.name, o.zqmc.c_str(), o.zqmc.size());
        r.side = o.bsflag;
        r.orderPrice = o.wtjg;
        r.orderQty = o.wtsl;
        if (priced) {
          r.fillAmount = amount;
          r.fillPrice = amount / o.cjsl;
        }
        r.fillQty = o.cjsl;
        (o.bFinished ? r.cancelledQty : r.openQty) = unfilled;
        r.market = o.setcode;
        // Three decimals only if the first order's price needs them: 1.235 becomes 1235, which
        // leaves 5, while 12.34 becomes 12340, which leaves 0. Rounding absorbs the binary error
        // of the product. Later orders do not change the choice.
        r.decimals = std::llround(std::fabs(o.wtjg) * 1000.0) % 10 != 0 ? 3 : 2;
        continue;
      }
      MergeAverage(&r.orderPrice, &r.orderQty, o.wtsl, o.wtjg);
      (o.bFinished ? r.cancelledQty : r.openQty) += unfilled;
      if (priced) {
        r.fillAmount += amount;
        // Weighted with the old fillQty, so it has to stand before the addition below. 200 at 5.00
        // plus an amount of 1800 for 300 gives 2800 / 500 = 5.60.
        if (r.fillQty + o.cjsl > 0)
          r.fillPrice = (static_cast<double>(r.fillQty) * r.fillPrice + amount) / static_cast<double>(r.fillQty + o.cjsl);
      }
      r.fillQty += o.cjsl;
    }
  }

  // The list: rows for what was filled, widest texts, the amount column
  // only when the institution shows it.
  ColumnWidths& widths = m_widths[kSlotCjhz];
  // Starts again from the header widths, so columns can shrink when the new texts are shorter.
  std::copy(widths.header(), widths.header() + kListMaxColumns, widths.widest());
  m_listCjhz.EnableRedraw(false);
  m_listCjhz.DeleteAllRows();
  {
    ListMeasure measure(this, m_listCjhz, widths.widest(), widths.count());
    const std::string buy = Res(10525), sell = Res(10526);
    int rows = 0;
    for (const std::string& key : order) {
      if (g_bExit) break;
      const CjhzInfo& r = work[key];
      if (r.fillQty <= 0) continue;
      const COLORREF colour = r.side == 0 ? kRed : kBlue;
      const char* priceFmt = r.decimals == 2 ? "%.2f" : "%.3f";
      const int row = m_listCjhz.InsertRow(m_listCjhz.GetItemCount(), r.name, colour, kCellBack);
      if (row < 0) continue;
      measure.Widen(0, r.name);
      const std::string texts[10] = {r.name,
                                     r.side == 0 ? buy : sell,
                                     Format(priceFmt, r.fillPrice),
                                     Format("%I64d", r.fillQty),
                                     Format("%.2f", r.fillAmount),
                                     Format("%I64d", r.openQty),
                                     Format("%I64d", r.orderQty),
                                     Format("%I64d", r.cancelledQty),
                                     Format(priceFmt, r.orderPrice),
                                     r.code};
      for (int c = 1; c < 10; ++c) {
        m_listCjhz.SetCellText(row, c, texts[c], colour, kCellBack);
        measure.Widen(c, texts[c]);
      }
      m_listCjhz.SetRowZqdm(row, r.code);
      m_listCjhz.SetRowZqmc(row, r.name);
      m_listCjhz.SetRowXsflag(row, r.decimals);
      m_listCjhz.SetRowNscflag(row, r.market);
      m_listCjhz.SetRowNbsflag(row, r.side);
      // Messages are handled with the list half built; m_bCjhzFilling, still set, keeps another
      // fill from emptying it meanwhile.
      if (++rows % 200 == 0) PumpMessages();
    }
    BOOL showAmount = FALSE;
    {
      ScopedLock lock(SysSettingsLock);
      showAmount = SysSettings.bcjje;
    }
    // Width 0 hides the fill amount. Its measured width stays in widest(), from which
    // OnJgParamSet() shows the column again without a new fill.
    for (int c = 0; c < widths.count(); ++c)
      m_listCjhz.SetColumnWidth(c, c == 4 && !showAmount ? 0 : widths.widest()[c]);
  }
  // Column 3 holds the filled quantity.
  if (m_pHeaders[kSlotCjhz] != nullptr)
    m_pHeaders[kSlotCjhz]->SortByColumn(3, 2);  // the posted sort turns redraw back on
  else
    m_listCjhz.EnableRedraw(true);
  // Cleared last, after the final message pump of this fill.
  m_bCjhzFilling = 0;
}

// Both maps are emptied before the service is asked, so a failed query leaves no history rather
// than that of another day count.
void CVipHQksDlg::LoadHistoryCj() {
  m_mapCjhzHistory.clear();
  m_mapMmtjHistory.clear();
  host::HisCjQuery query{};
  query.market = 0xFFFF;
  const std::int64_t now = fyx::CrtTime();
  // Three days asked on 10 May give 7 May to 10 May, today included. The count is widened first
  // because the seconds of a large day count would overflow an int.
  query.firstDay = DateNumber(now - static_cast<std::int64_t>(m_nHistoryDaysLoaded) * 86400);
  query.lastDay = DateNumber(now);
  int written = 0;
  if (!AskHistoryService(&query, &m_pHistoryBuf, &written)) return;
  // written counts bytes, and only that part of the buffer is read.
  MergeHistoryAnswer(m_pHistoryBuf.data(), static_cast<size_t>(written));
}

// Adds to both maps without clearing them, so merging the same answer twice would count it twice.
// An incomplete record at the end is ignored; TRUE means there was at least one whole record.
BOOL CVipHQksDlg::MergeHistoryAnswer(const char* data, size_t size) {
  if (data == nullptr) return FALSE;
  const size_t count = size / kHistoryRecord;
  for (size_t i = 0; i < count && !g_bExit; ++i) {
    const char* p = data + i * kHistoryRecord;
    host::HisCjInfo f;
    // Copied out because records that follow each other at this size are not aligned for direct
    // access.
    std::memcpy(&f, p, sizeof f);
    char code[7] = {};
    CopyText(code, sizeof code, f.code, sizeof f.code);
    char name[20] = {};
    CopyText(name, sizeof name, f.name, sizeof f.name);
    host::StockLookupInfo info{};
    GetCodeMarket(code, &info);
    const int market = ZhlbToSetcode(info.marketClass);
    // Anything the lookup gives other than 2 is shown with three decimals.
    const int decimals = info.decimals == 2 ? 2 : 3;
    const auto fill = [&](CjhzInfo& r) {
      // The copy length is that of the target, so the record's code and name fields must not be
      // larger than the 7 and 20 byte locals.
      std::memcpy(r.code, code, sizeof r.code);
      std::memcpy(r.name, name, sizeof r.name);
      r.market = market;
      r.decimals = decimals;
    };

    auto [c, freshC] = m_mapCjhzHistory.try_emplace(Format("%d%d%s", market, f.side, code));
    CjhzInfo& s = c->second;
    if (freshC) {
      fill(s);
      s.side = f.side;
      // The history holds fills only, so each one also stands in as an order of the same price and
      // quantity, with nothing open or cancelled.
      s.orderPrice = s.fillPrice = f.price;
      s.orderQty = s.fillQty = f.quantity;
      s.fillAmount = static_cast<double>(f.quantity) * f.price;
    } else {
      MergeAverage(&s.orderPrice, &s.orderQty, f.quantity, f.price);
      if (f.quantity > 0) {
        MergeAverage(&s.fillPrice, &s.fillQty, f.quantity, f.price);
        s.fillAmount += static_cast<double>(f.quantity) * f.price;
      }
    }

    // This key has no side: one record holds both directions of a security. Side 0 uses fillPrice
    // and fillQty, any other side orderPrice and orderQty, so these fields do not mean what they
    // mean in the other map.
    auto [m, freshM] = m_mapMmtjHistory.try_emplace(Format("%d%s", market, code));
    CjhzInfo& t = m->second;
    double* average = f.side == 0 ? &t.fillPrice : &t.orderPrice;
    std::int64_t* quantity = f.side == 0 ? &t.fillQty : &t.orderQty;
    if (freshM) {
      fill(t);
      *average = f.price;
      *quantity = f.quantity;
    } else if (f.quantity > 0) {
      MergeAverage(average, quantity, f.quantity, f.price);
    }
    // Pumped at the end of a pass, when no reference into the maps is used any more.
    if ((i + 1) % 200 == 0) PumpMessages();
  }
  return count > 0 ? TRUE : FALSE;
}
