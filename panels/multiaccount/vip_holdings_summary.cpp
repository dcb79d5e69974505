// The holdings summary (8671): one row per security that any account of
// the chosen group holds, summed over the accounts, with the position
// strategy of the security and the units to trade to reach its target.
// Row 0 is the funds line: the pass never rewrites or deletes it.
//
// Each account's holdings and its cached orders are copied under their own
// locks, one lock at a time; the orders are summed once per account, so a
// pass grows with holdings plus orders, not with their product.
//
// User-interface thread only; a call during a pass asks for one more pass
// a second after it (TIMER_ZHGF).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "accounts/account_indexes.h"
#include "accounts/account_registry.h"
#include "accounts/default_accounts.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "module/order_record.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/text/format.h"
#include "services/account_lists.h"
#include "services/lists/header_ctrl.h"
#include "services/lists/list_measure.h"
#include "services/text_helpers.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

// A security first met in an account of this kind keeps its row in FillZhGfList even when nothing
// of it is held or sellable.
constexpr int kAccountKindUnbounded = 32;
// COLORREF is laid out as 0x00BBGGRR, so 0x0000FF is red and 0xFF0000 is blue.
constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000, kBlack = 0;
constexpr COLORREF kCellBack = RGB(250, 250, 250);
constexpr int kMaxAccounts = 500;

// Copies at most size - 1 bytes and always terminates. The source may lack a terminator as long as
// size - 1 of its bytes can be read; size must be at least 1, because size - 1 would wrap at 0.
void CopyText(char* to, size_t size, const char* from) {
  const size_t n = strnlen(from, size - 1);
  std::memcpy(to, from, n);
  to[n] = '\0';
}

// A take-profit/stop-loss kind merged with another account's.
int MergeTpsl(int have, int add) {
  // Kinds 1 and 2 are the two single marks, 3 is both and 0 is none, so the merge never loses a
  // mark. Accounts with 1, 0 and 2 in turn give 1, 1, then 3.
  if (have == 3) return 3;
  if (have == 0) return add;
  if (have == 1 && (add == 2 || add == 3)) return 3;
  if (have == 2 && (add == 1 || add == 3)) return 3;
  return have;
}

// Filled quantities of an account's cached orders, by "code|class",
// bought (0) and sold (1).
std::unordered_map<std::string, std::pair<long long, long long>> TodayFills(ClientInfo* rec,
                                                                           const std::function<bool()>& keepGoing) {
  std::unordered_map<std::string, std::pair<long long, long long>> out;
  // An account without an order lock yields no fills; its holdings still count.
  if (rec->pWtLock == nullptr) return out;
  ScopedLock lock(*rec->pWtLock);
  // keepGoing is asked at each record, so a long list is abandoned soon after the panel goes; the
  // sums so far are returned.
  for (const WtRecord* r = rec->pWtList; r != nullptr && !g_bExit && keepGoing(); r = r->pNext) {
    if (r->cjsl <= 0) continue;
    // The class belongs to the key so that fills of one code under different classes stay apart.
    // GatherZhGf builds the same "%s|%d" text for its lookup, and the two must change together.
    auto& sums = out[Format("%s|%d", std::string(r->zqdm, strnlen(r->zqdm, sizeof r->zqdm)), r->zhlb)];
    (r->bsflag == 0 ? sums.first : sums.second) += r->cjsl;
  }
  return out;
}

}  // namespace

// Merges the accounts into out->records and notes each new key in out->keys. The vector gives
// FillZhGfList a first-seen order, which the hash map cannot.
void GatherZhGf(ClientInfo* const* accounts, int count, ZhGfPass* out, const std::function<bool()>& keepGoing) {
  out->records.reserve(3000);
  for (int a = 0; a < count && !g_bExit; ++a) {
    ClientInfo* rec = accounts[a];
    if (rec == nullptr || rec->pGfLock == nullptr) continue;
    std::vector<GfListItem> holdings;
    {
      ScopedLock lock(*rec->pGfLock);
      // The counter and the vector are separate, so the count is held between 0 and the vector's
      // size before it is used as a range.
      const size_t n = std::min<size_t>(static_cast<size_t>(std::max(0, rec->nGfCount.load())), rec->GfList.size());
      holdings.assign(rec->GfList.begin(), rec->GfList.begin() + static_cast<std::ptrdiff_t>(n));
    }
    if (holdings.empty()) continue;
    // Runs on the copied holdings after pGfLock is released, since TodayFills takes pWtLock.
    const auto fills = TodayFills(rec, keepGoing);
    for (const GfListItem& g : holdings) {
      if (g_bExit || !keepGoing()) break;
      char code[7] = {};
      CopyText(code, sizeof code, g.zqdm);
      // Market and code together: setcode 1 with code 600000 gives "1600000". FillZhGfList keys
      // the strategies in the same form and looks them up with this text.
      const std::string key = Format("%d%s", g.setcode, code);
      auto [it, fresh] = out->records.try_emplace(key);
      ZhGfInfo& z = it->second;
      const int tpsl = GetZyzsType(rec, code);
      // The first account to hold the security settles its name, market, price, decimals, class
      // and kind; later accounts change only sums, cost and marks.
      if (fresh) {
        out->keys.push_back(key);
        std::memcpy(z.code, code, sizeof z.code);
        CopyText(z.name, sizeof z.name, g.zqmc);
        z.market = g.setcode;
        z.quantity = g.gfsl;
        z.sellable = g.kmsl;
        z.cost = g.cbj;
        z.price = g.zxj;
        z.value = g.sz;
        z.profit = g.yk;
        z.decimals = g.nDecimals;
        z.tpslKind = tpsl;
        z.accountClass = g.zhlb;
        z.accountKind = rec->nKind;
        z.locked = IsHoldingLocked(rec, code, g.setcode, g.gddm, g.xwdm);
      } else {
        z.value += g.sz;
        z.profit += g.yk;
        z.sellable += g.kmsl;
        // The cost is averaged by quantity and must be worked out before z.quantity grows. 100 at
        // 10.00 joined by 300 at 12.00 gives 4600 / 400 = 11.50. With a combined quantity of zero
        // or less the earlier cost stays, which avoids dividing by zero.
        if (z.quantity + g.gfsl > 0)
          z.cost = (static_cast<double>(z.quantity) * z.cost + static_cast<double>(g.gfsl) * g.cbj) /
                   static_cast<double>(z.quantity + g.gfsl);
        z.quantity += g.gfsl;
        z.tpslKind = MergeTpsl(z.tpslKind, tpsl);
        // The first nonzero lock state is kept, and later accounts are then not asked.
        if (z.locked == 0) z.locked = IsHoldingLocked(rec, code, g.setcode, g.gddm, g.xwdm);
      }
      // The totals take in each holding gathered, also those whose row FillZhGfList leaves out.
      out->value += g.sz;
      out->profit += g.yk;
      auto f = fills.find(Format("%s|%d", code, g.zhlb));
      if (f != fills.end()) {
        z.boughtToday += f->second.first;
        z.soldToday += f->second.second;
      }
    }
  }
}

std::string PositionDiffText(const ZhGfInfo& z, const CwclInfo& s) {
  return CVipHQksDlg::PositionDifferenceText(s, z.quantity, z.price);
}

void CVipHQksDlg::FillZhGfList() {
  if (m_bZhGfFilling) {
    m_bZhGfRefill = 1;
    return;
  }
  m_bZhGfFilling = 1;
  // Cleared at the start, so that only calls arriving during this pass lead to another. A pending
  // timer is dropped too, as this pass does its work.
  m_bZhGfRefill = 0;
  KillTimer(vip::TIMER_ZHGF);

  // Gathering.
  ZhGfPass pass;
  {
    ClientInfo* accounts[kMaxAccounts] = {};
    const int n = GetGroupClients(accounts);
    // The handle is captured by value; gathering stops once the global panel window is no longer
    // this one.
    const HWND self = m_hWnd;
    GatherZhGf(accounts, n, &pass, [self] { return g_hVipPanelWnd.load() == self; });
  }
  m_dZhGfValue = pass.value;
  m_dZhGfProfit = pass.profit;

  // Strategy snapshot.
  std::unordered_map<std::string, CwclInfo> strategies;
  {
    ScopedLock lock(PositionStrategyLock);
    strategies.reserve(PositionStrategyList.size());
    // Copied under the lock so that the row loop can look strategies up without it. If a key
    // occurs twice, the later entry wins.
    for (const CwclInfo& c : PositionStrategyList) strategies[Format("%d%s", c.setcode, c.zqdm)] = c;
  }

  // Preparing the list.
  ColumnWidths& widths = m_widths[kSlotZhGf];
  // Each pass starts again from the header widths, so a column can shrink once its long texts are
  // gone.
  std::copy(widths.header(), widths.header() + kListMaxColumns, widths.widest());
  bool inserted = false, sellableChanged = false;
  {
    ListMeasure measure(this, m_listZhGf, widths.widest(), widths.count());
    m_listZhGf.EnableRedraw(false);
    const int selected = m_listZhGf.GetFirstSelectedRow();
    // The selection is remembered by market and code, since inserting, deleting and sorting change
    // row numbers. Row 0 and no selection (-1) are not restored.
    const bool keepSelection = selected >= 1;
    const std::string selKey = keepSelection ? IntToString(m_listZhGf.GetRowNscflag(selected)) : std::string();
    const std::string selCode = keepSelection ? m_listZhGf.GetRowZqdm(selected) : std::string();
    int fundsWidth = 0;
    {
      CClientDC dc(this);
      CFont* old = dc.SelectObject(m_listZhGf.GetListFont());
      fundsWidth = static_cast<int>(0.9 * dc.GetTextExtent(m_strFundsLine).cx);
      dc.SelectObject(old);
    }
    m_listZhGf.SetUpdating(true);
    m_listZhGf.RenumberRows();

    const std::string up = Res(10520), down = Res(10521), lock = Res(10522);
    for (const std::string& key : pass.keys) {
      if (g_bExit) break;
      const ZhGfInfo& z = pass.records[key];
      // An existing row skipped here does not get status 1, so the finishing loop deletes it.
      if (z.accountKind != kAccountKindUnbounded && z.sellable <= 0 && z.quantity <= 0) continue;
      const COLORREF colour = z.profit > 0 ? kRed : z.profit < 0 ? kBlue : kBlack;
      const std::string market = IntToString(z.market);
      int row = m_listZhGf.FindRowByOrderKey(market, z.code);
      const bool isNew = row < 0;
      const std::string name =
          Format("%s%s%s%s", (z.tpslKind == 1 || z.tpslKind == 3) ? up : std::string(),
                 (z.tpslKind == 2 || z.tpslKind == 3) ? down : std::string(), z.locked ? lock : std::string(), z.name);
      if (row < 0) {
        row = m_listZhGf.InsertRow(m_listZhGf.GetItemCount(), name, colour, kCellBack);
        if (row < 0) continue;
        inserted = true;
        // The identity fields are written only on insertion; later passes find the row by this
        // order key.
        m_listZhGf.SetRowZqdm(row, z.code);
        m_listZhGf.SetRowXsflag(row, z.decimals);
        m_listZhGf.SetRowNscflag(row, z.market);
        m_listZhGf.SetRowOrderKey(row, market, z.code);
        m_listZhGf.SetRowZqmc(row, z.name);
      } else {
        m_listZhGf.SetCellText(row, 0, name, colour, kCellBack);
      }
      measure.Widen(0, name);
      m_listZhGf.SetRowBlockgf(row, z.locked);
      m_listZhGf.SetRowZyzstype(row, z.tpslKind);
      // Marks the row as written in this pass. The finishing loop sets it back to 0 for the next
      // one.
      m_listZhGf.SetRowStatus(row, 1);
      m_listZhGf.SetRowNkmsl(row, z.sellable);
      m_listZhGf.SetRowNzqsl(row, z.quantity);
      m_listZhGf.SetRowCbj(row, z.cost);
      auto put = [&](int column, const std::string& text) {
        m_listZhGf.SetCellText(row, column, text, colour, kCellBack);
        measure.Widen(column, text);
      };
      const char* valueFmt = (z.accountClass == 2 || z.accountClass == 3) ? "%.3f" : "%.2f";
      const char* priceFmt = z.decimals == 2 ? "%.2f" : "%.3f";
      put(1, Format("%I64d", z.quantity));
      // The old text has to be read before put(2) overwrites it. New rows are not compared,
      // because an insertion already causes the sort.
      if (!sellableChanged && !isNew) {
        const std::string old = m_listZhGf.GetCellText(row, 2);
        if (static_cast<long long>(std::atoi(old.c_str())) != z.sellable) sellableChanged = true;
      }
      put(2, Format("%I64d", z.sellable));
      put(3, Format("%ld", z.boughtToday));
      put(4, Format("%ld", z.soldToday));
      put(6, Format(valueFmt, z.value));
      put(7, Format(priceFmt, z.price));
      put(8, Format(priceFmt, z.cost));
      put(9, Format(valueFmt, z.profit));
      auto s = strategies.find(key);
      const int kind = s != strategies.end() ? s->second.cwtype : 0;
      const std::string strategy = kind == 1 ? Res(10978) : kind == 2 ? Res(10979) : std::string();
      put(10, strategy);
      // The iterator is used only when strategy has text, which requires kind 1 or 2 and therefore
      // a found entry.
      put(5, strategy.empty() ? std::string() : PositionDiffText(z, s->second));
      put(11, z.code);
      int qsid = -1;
      char account[kDefaultAccountNameSize] = {};
      GetStockDefaultAccountInfo(z.code, z.market, &qsid, account);
      put(12, qsid == -1 ? std::string() : FindAccountByTypeIdStr(qsid, account));
    }

    // Finishing: rows not written in this pass go, row 0 stays.
    for (int r = m_listZhGf.GetItemCount() - 1; r >= 1; --r) {
      if (m_listZhGf.GetRowStatusOr1(r) == 1)
        m_listZhGf.SetRowStatus(r, 0);
      else
        m_listZhGf.DeleteRow(r);
    }
    m_listZhGf.SetUpdating(false);
    const int columns = widths.count();
    int others = 0;
    for (int c = 0; c + 1 < columns; ++c) {
      m_listZhGf.SetColumnWidth(c, widths.widest()[c]);
      others += widths.widest()[c];
    }
    // The last column takes up the slack for the funds line: with the others at 700, the line at
    // 900 and its own widest text at 80, it becomes 200.
    if (columns > 0) m_listZhGf.SetColumnWidth(columns - 1, std::max(widths.widest()[columns - 1], fundsWidth - others));
    // Sorting moves rows, so it runs only when rows were added or a sellable quantity changed, and
    // before the selection is looked up again.
    if ((inserted || sellableChanged) && m_pHeaders[kSlotZhGf] != nullptr) m_pHeaders[kSlotZhGf]->SortByColumnNow(2, 2);
    if (keepSelection) {
      m_listZhGf.RenumberRows();
      const int row = m_listZhGf.FindRowByOrderKey(selKey, selCode);
      if (row >= 1 && row < m_listZhGf.GetItemCount()) {
        m_listZhGf.EnsureVisible(row, FALSE);
        m_listZhGf.SelectRow(row);
      }
    }
    m_listZhGf.EnableRedraw(true);
  }
  m_bZhGfFilling = 0;
  // The repeat goes through a timer rather than a loop, which lets the thread handle other
  // messages in between.
  if (m_bZhGfRefill) {
    m_bZhGfRefill = 0;
    SetTimer(vip::TIMER_ZHGF, 1000, nullptr);
  }
}
