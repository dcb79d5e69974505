// The summary list 9077 ("买卖统计"): per security what the group's accounts
// bought and sold today, at which averages, the day arbitrage after fees,
// the net quantity bought and the day's profit or loss at the current
// price; with the merge check 9083 on, the fills of the last days (edit
// 8942) are counted too. Also the forced refresh (WM_FORCE_REFRESH), the
// merge check and the day count, both kept in the settings block.
//
// The current price is asked one security at a time, from the host's quote
// store when it has the security, else by a quote query on an account of
// the group that the read waits for (bounded) on this thread.
//
// User-interface thread only. The orders are copied under each account's
// lock; pending messages run every 200 entries, and the two filling flags
// keep this list and the fills list from being rebuilt inside each other.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "accounts/order_copies.h"
#include "accounts/stock_quote.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "panels/multiaccount/vip_row_texts.h"
#include "platform/text/format.h"
#include "services/edit_helpers.h"
#include "services/lists/header_ctrl.h"
#include "services/lists/list_measure.h"
#include "services/sys_settings.h"

namespace {

constexpr int kLastPriceField = 949;
constexpr int kYieldEvery = 200;
constexpr int kSortSold = 3, kSortDescending = 2;
constexpr int kFilterDigits = 1;
constexpr int kSettingsGroupMerge = SYSSET_TJLSCJ, kSettingsGroupDays = SYSSET_NLSCJNUM;

// One security of the summary: what was bought and sold, at which averages.
struct MmtjInfo {
  std::string code, name;
  int market = 0;
  int decimals = 2;
  std::int64_t buyQty = 0, sellQty = 0;  // 64 bits: history quantities add up
  double buyAverage = 0, sellAverage = 0;
};

int Decimals(const WtCopy& o) {
  return o.xsflag == 2 || o.xsflag == 3 ? o.xsflag : vip::OrderDecimals(o.wtjg);
}

// Merges one filled order into its side: by its fills when it has some,
// else by its answered average; an order with neither leaves the side's
// average 0.
void MergeOrder(MmtjInfo& r, const WtCopy& o) {
  const bool buy = o.bsflag == 0;
  std::int64_t& q = buy ? r.buyQty : r.sellQty;
  double& p = buy ? r.buyAverage : r.sellAverage;
  const int f = o.cjsl;
  double amount = 0;
  bool priced = false;
  if (!o.fills.empty()) {
    for (const CjData& c : o.fills)
      if (c.cjsl > 0) amount += c.cjsl * c.cjjg;
    priced = true;
  } else if (o.cjjg != 0) {
    amount = f * o.cjjg;
    priced = true;
  }
  p = priced && f + q > 0 ? (amount + static_cast<double>(q) * p) / static_cast<double>(f + q) : 0;
  q += f;
}

}  // namespace

void CVipHQksDlg::FillMmtjList() {
  if (m_bCjhzFilling || m_bMmtjFilling) return;
  m_bMmtjFilling = 1;
  std::unordered_map<std::string, MmtjInfo> work;
  std::vector<std::string> order;  // keys in first-seen order
  work.reserve(3000);
  int handled = 0;

  // The history keeps a bought pair (fill fields) and a sold pair (order
  // fields) per security.
  if (m_bMergeHistory) {
    for (const auto& [key, h] : m_mapMmtjHistory) {
      if (g_bExit) break;
      MmtjInfo r;
      r.code.assign(h.code, strnlen(h.code, sizeof h.code));
      r.name.assign(h.name, strnlen(h.name, sizeof h.name));
      r.market = h.market;
      r.decimals = h.decimals;
      r.buyQty = h.fillQty;
      r.buyAverage = h.fillPrice;
      r.sellQty = h.orderQty;
      r.sellAverage = h.orderPrice;
      if (work.emplace(key, std::move(r)).second) order.push_back(key);
      if (++handled % kYieldEvery == 0) PumpMessages();
    }
  }

  ClientInfo* accounts[500] = {};
  const int n = GetGroupClients(accounts);
  ClientInfo* asker = nullptr;  // the account the current prices are asked for
  const std::function<bool()> going = [this] { return PanelOpen(); };
  for (int a = 0; a < n && !g_bExit; ++a) {
    ClientInfo* rec = accounts[a];
    asker = rec;
    for (const WtCopy& o : CopyWtList(rec, true, going)) {
      if (!going()) break;
      if (o.bEtf || o.cjsl <= 0) continue;
      const std::string key = Format("%d%s", o.setcode, o.zqdm);
      auto [it, fresh] = work.try_emplace(key);
      MmtjInfo& r = it->second;
      if (fresh) {
        order.push_back(key);
        r.code = o.zqdm.substr(0, 6);
        r.name = o.zqmc.substr(0, 19);
        r.market = o.setcode;
        r.decimals = Decimals(o);
      }
      MergeOrder(r, o);
      if (++handled % kYieldEvery == 0) PumpMessages();
    }
  }
  // The pumping may have let the asker log out.
  if (!InGroup(asker)) asker = nullptr;

  const double fee = m_dFeeRate;
  ColumnWidths& widths = m_widths[kSlotMmtj];
  ResetWidths(widths.widest(), widths.header(), widths.count());
  m_listMmtj.EnableRedraw(false);
  m_listMmtj.DeleteAllRows();
  {
    ListMeasure measure(this, m_listMmtj, widths.widest(), widths.count());
    for (const std::string& key : order) {
      if (g_bExit) break;
      const MmtjInfo& r = work[key];
      double price = -1.0;
      if (asker != nullptr) RequestStockQuote(asker, r.code.c_str(), r.market, &price, kLastPriceField, FALSE);
      double profit = r.sellQty * r.sellAverage - r.buyQty * r.buyAverage;
      if (price > 0) profit -= (r.sellQty - r.buyQty) * price;
      const COLORREF colour = profit > 0 ? vip::kRowRed : profit < 0 ? vip::kRowBlue : vip::kRowBlack;
      const std::int64_t both = std::min(r.buyQty, r.sellQty);
      const std::string arbitrage =
          both > 0 ? Format("%.2f", (r.sellAverage - r.buyAverage) * both -
                                         (r.buyAverage + r.sellAverage) * fee * both)
                   : std::string();
      const char* priceFmt = r.decimals == 2 ? "%.2f" : "%.3f";
      const int row = m_listMmtj.InsertRow(m_listMmtj.GetItemCount(), r.name, colour, vip::kRowBack);
      if (row < 0) continue;
      m_listMmtj.SetRowZqdm(row, r.code);
      m_listMmtj.SetRowZqmc(row, r.name);
      m_listMmtj.SetRowXsflag(row, r.decimals);
      m_listMmtj.SetRowNscflag(row, r.market);
      m_listMmtj.SetRowNbsflag(row, -1);
      const std::string texts[9] = {r.name,
                                    Format("%I64d", r.buyQty),
                                    Format(priceFmt, r.buyAverage),
                                    Format("%I64d", r.sellQty),
                                    Format(priceFmt, r.sellAverage),
                                    arbitrage,
                                    Format("%I64d", r.buyQty - r.sellQty),
                                    Format("%.2f", profit),
                                    r.code};
      measure.Widen(0, texts[0]);
      for (int c = 1; c < 9; ++c) {
        m_listMmtj.SetCellText(row, c, texts[c], colour, vip::kRowBack);
        measure.Widen(c, texts[c]);
      }
    }
    measure.ApplyAll();
  }
  if (m_pHeaders[kSlotMmtj] != nullptr)
    m_pHeaders[kSlotMmtj]->SortByColumn(kSortSold, kSortDescending);  // the sort turns redraw back on
  else
    m_listMmtj.EnableRedraw(true);
  m_bMmtjFilling = 0;
}

LRESULT CVipHQksDlg::OnForceRefresh(WPARAM, LPARAM) {
  FillMmtjList();
  return 0;
}

void CVipHQksDlg::OnMergeHistory() {
  UpdateData(TRUE);
  {
    ScopedLock lock(SysSettingsLock);
    SysSettings.tjlscj = m_bMergeHistory;
  }
  SaveSysSettings(m_helpers.pPort, kSettingsGroupMerge);
  EnableItem(vip::kHistoryDays, m_bMergeHistory ? FALSE : TRUE);
  FillCjhzList();
  FillMmtjList();
}

void CVipHQksDlg::OnChangeHistoryDays() {
  if (m_nDataWriteDepth) return;
  FilterEditInput(this, &m_editHistoryDays, kFilterDigits, 0);
  {
    ScopedLock lock(SysSettingsLock);
    SysSettings.nlscjnum = std::atoi(m_strHistoryDays.c_str());
  }
  SaveSysSettings(m_helpers.pPort, kSettingsGroupDays);
}
