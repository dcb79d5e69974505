// The warrant panel's holdings list (8671): reloads from the host's cached
// holdings answer and from the account's holdings cache, repricing from
// quotes, and the double-click that puts a holding on the sell side.
//
// Rows are written from copies: the host answer is read into records of
// the panel's own, the account's cache is copied under its lock.
//
// User-interface thread only; m_csGf is held while a reload or a reprice
// changes the rows.
#include <algorithm>
#include <cstring>
#include <vector>

#include "accounts/request_layer.h"
#include "host/addin_port.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "panels/warrant/qz_list_rows.h"
#include "host/stock_data.h"
#include "panels/warrant/qz_helpers.h"
#include "panels/warrant/qz_panel.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/account_kinds.h"

using namespace qz_lists;

namespace {

using qz::Live;

namespace f = host::field;

constexpr int kKindWithTodayColumns = 16;
constexpr int kSortColumn = 2;  // "可卖数量"
constexpr int kSortDescending = 2;
constexpr float kLowestPrice = 0.001f;

std::string Field(IKrJob* job, int field) {
  char buf[200] = {};
  job->GetFieldValue(field, buf, 198, 0);
  return buf;
}

// Copies text into a fixed field, cut to fit and terminated.
template <size_t N>
void CopyField(char (&out)[N], const std::string& text) {
  const size_t n = std::min(text.size(), N - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

COLORREF ProfitColor(double profit) { return profit > 0 ? kRed : (profit < 0 ? kBlue : kBlack); }

// The client of the account's pooled slot 0 with its cached holdings answer,
// else a fresh client with the fresh-client cache name; both owned by the
// caller. FALSE (nothing held) when the host has no cached answer.
BOOL CachedHoldings(ClientInfo* rec, IKrClient** client, IKrJob** answer) {
  *client = nullptr;
  *answer = nullptr;
  IAddinPort* port = rec->pPort;
  if (!port) return FALSE;
  const int function = rec->nHoldingsFunc;
  IKrClient* c = SlotClient(rec, 0);
  int slot = 0;
  if (!c) {
    c = SlotClient(rec, -1);
    slot = -1;
  }
  IKrJob* job = c ? port->GetCachedJob(c, FyxCacheName(rec->szToken.c_str(), function, slot).c_str(), 0) : nullptr;
  if (!job) {
    if (c) c->Release();
    c = SlotClient(rec, -1);
    job = c ? port->GetCachedJob(c, FyxCacheName(rec->szToken.c_str(), function, -1).c_str(), 0) : nullptr;
  }
  if (!job) {
    if (c) c->Release();
    return FALSE;
  }
  *client = c;
  *answer = job;
  return TRUE;
}

}  // namespace

// Appends one holdings row for a record; withMarket: the row also carries
// the record's market flag.
static void AddGfRow(CTradeListCtrl& list, ListMeasure& measure, const GfListItem& g, int decimals, bool todayColumns,
                     bool withMarket) {
  const COLORREF color = ProfitColor(g.yk);
  const int row = list.InsertRow(list.GetItemCount(), g.zqmc, color, kCellBack, false);
  if (row < 0) return;
  measure.Widen(0, g.zqmc);
  list.SetRowZqdm(row, g.zqdm);
  list.SetRowNkmsl(row, g.kmsl);
  list.SetRowGddm(row, g.gddm);
  list.SetRowZqmc(row, g.zqmc);
  list.SetRowNzqsl(row, g.gfsl);
  list.SetRowCbj(row, g.cbj);
  list.SetRowXwdm(row, g.xwdm);
  list.SetRowZjzh(row, g.zjzh);
  if (withMarket) list.SetRowNscflag(row, g.setcode);
  list.SetRowXsflag(row, decimals);
  const std::string priceFmt = PriceFormat(decimals);
  int column = 1;
  auto put = [&](const std::string& text) {
    list.SetCellText(row, column, text, color, kCellBack);
    measure.Widen(column, text);
    ++column;
  };
  put(Format("%I64d", g.gfsl));
  put(Format("%I64d", g.kmsl));
  put(Format("%.2f", g.sz));
  put(Format(priceFmt, g.zxj));
  put(Format(priceFmt, g.cbj));
  put(Format("%.2f", g.yk));
  if (todayColumns) {
    put(Format("%ld", g.f215));
    put(Format("%ld", g.f631));
  }
  put(g.zqdm);
  put(g.gddm);
}

int CQzHQksDlg::HoldingDecimals(const char* code, int recorded) {
  host::StockLookupInfo info{};
  if (GetCodeMarket(code, &info) && info.decimals > 0) return info.decimals;
  return recorded > 0 ? recorded : 2;
}

void CQzHQksDlg::FillGfList() {
  ClientInfo* rec = m_pClientInfo;
  if (!rec) return;
  IKrClient* client = nullptr;
  IKrJob* answer = nullptr;
  if (!CachedHoldings(rec, &client, &answer)) return;  // the list keeps what it shows
  answer->MoveFirst();
  const int rows = answer->GetRowCount();
  if (rows <= 0) {
    ScopedLock lock(m_csGf);
    m_lstGf.EnableRedraw(false);
    m_lstGf.DeleteAllRows();
    m_lstGf.EnableRedraw(true);
    answer->Release();
    client->Release();
    return;
  }
  const bool today = m_nAccountKind == kKindWithTodayColumns;
  std::vector<GfListItem> kept;
  answer->MoveFirst();
  if (answer->MoveNext()) {
    for (int i = 0; i < rows && Live(); ++i) {
      const std::string code = Field(answer, f::kCode);
      if (IsQzCode(code.c_str())) {
        GfListItem g{};
        CopyField(g.zqdm, code);
        CopyField(g.zqmc, Field(answer, f::kName));
        g.gfsl = Atoi64(Field(answer, f::kHoldingQuantity));
        g.kmsl = Atoi64(Field(answer, f::kSellable));
        g.sz = Atof(Field(answer, f::kMarketValue));
        g.zxj = static_cast<float>(Atof(Field(answer, f::kLastPrice)));
        g.cbj = static_cast<float>(Atof(Field(answer, f::kCostPrice)));
        g.yk = Atof(Field(answer, f::kFloatingPl));
        CopyField(g.gddm, Field(answer, f::kGddm));
        CopyField(g.xwdm, Field(answer, f::kSeat));
        CopyField(g.zjzh, Field(answer, f::kAccountId));
        g.f215 = Atoi(Field(answer, f::kBoughtToday));
        g.f631 = Atoi(Field(answer, f::kSoldToday));
        if (today || g.gfsl > 0 || g.kmsl > 0) kept.push_back(g);
      }
      if (!answer->MoveNext()) break;
    }
  }
  {
    ListMeasure measure(this, m_lstGf, m_anGfColWidth, m_nGfColCount);
    ResetWidths(m_anGfColWidth, m_anGfColInitWidth, m_nGfColCount);
    ScopedLock lock(m_csGf);
    m_lstGf.EnableRedraw(false);
    m_lstGf.DeleteAllRows();
    for (const GfListItem& g : kept) {
      if (!Live()) break;
      AddGfRow(m_lstGf, measure, g, HoldingDecimals(g.zqdm, g.nDecimals), today, true);
    }
    measure.ApplyAll();
    // Drawing comes back with the sort; without a header nothing sorts.
    if (m_pGfHeader)
      m_pGfHeader->SortByColumn(kSortColumn, kSortDescending);
    else
      m_lstGf.EnableRedraw(true);
  }
  answer->Release();
  client->Release();
}

void CQzHQksDlg::LoadCachedGfList() {
  m_lstGf.EnableRedraw(false);
  m_lstGf.DeleteAllRows();
  ClientInfo* rec = m_pClientInfo;
  std::vector<GfListItem> copy;
  if (rec && rec->pGfLock) {
    ScopedLock lock(*rec->pGfLock);
    const int n = std::min<int>(rec->nGfCount, static_cast<int>(rec->GfList.size()));
    if (n > 0) copy.assign(rec->GfList.begin(), rec->GfList.begin() + n);
  }
  if (copy.empty()) {
    m_lstGf.EnableRedraw(true);
    return;
  }
  const bool today = m_nAccountKind == kKindWithTodayColumns;
  {
    ListMeasure measure(this, m_lstGf, m_anGfColWidth, m_nGfColCount);
    ResetWidths(m_anGfColWidth, m_anGfColInitWidth, m_nGfColCount);
    for (const GfListItem& g : copy) {
      if (!Live()) break;
      if (!IsQzCode(g.zqdm)) continue;
      if (!today && g.gfsl <= 0 && g.kmsl <= 0) continue;
      AddGfRow(m_lstGf, measure, g, HoldingDecimals(g.zqdm, g.nDecimals), today, false);
    }
    measure.ApplyAll();
  }
  if (m_pGfHeader)
    m_pGfHeader->SortByColumn(kSortColumn, kSortDescending);
  else
    m_lstGf.EnableRedraw(true);
}

void CQzHQksDlg::UpdateGfPrice(const std::string& code, float price) {
  if (price < kLowestPrice || m_lstGf.GetItemCount() <= 0) return;
  ListMeasure measure(this, m_lstGf, m_anGfColWidth, m_nGfColCount);
  ScopedLock lock(m_csGf);
  m_lstGf.EnableRedraw(false);
  // The row's own security's decimals, not the entry code's.
  const std::string priceText = Format(PriceFormat(HoldingDecimals(code.c_str(), 0)), price);
  for (int row = 0; row < m_lstGf.GetItemCount() && Live(); ++row) {
    if (m_lstGf.GetRowZqdm(row) != code) continue;
    const std::int64_t quantity = m_lstGf.GetRowNzqsl(row);
    const double cost = m_lstGf.GetRowCbj(row);
    // The cost comes back from its "%.5f" text; compared at the price's
    // float precision, a cost equal to the price stays equal.
    const float costAsPrice = static_cast<float>(cost);
    const COLORREF color = costAsPrice < price ? kRed : (costAsPrice > price ? kBlue : kBlack);
    if (quantity > 0) {
      const std::string value = Format("%.2f", static_cast<double>(quantity) * price);
      m_lstGf.SetCellText(row, 3, value, color, kCellBack);
      measure.Widen(3, value);
    }
    m_lstGf.SetCellText(row, 4, priceText, color, kCellBack);
    measure.Widen(4, priceText);
    if (quantity > 0) {
      const std::string profit = Format("%.2f", (price - cost) * static_cast<double>(quantity));
      m_lstGf.SetCellText(row, 6, profit, color, kCellBack);
      measure.Widen(6, profit);
    }
  }
  measure.Apply(3);
  measure.Apply(4);
  measure.Apply(6);
  m_lstGf.EnableRedraw(true);
}

void CQzHQksDlg::OnDblclkGfList(NMHDR*, LRESULT* result) {
  const int row = m_lstGf.GetFirstSelectedRow();
  if (row < 0) return;
  const std::string code = m_lstGf.GetRowZqdm(row);
  if (code.empty()) {
    if (result) *result = 0;
    return;
  }
  m_strSellCode = code;
  if (m_bLinkCode) {
    m_strBuyCode = code;
    m_strBuyPrice.clear();
    m_strMaxBuy.clear();
  }
  m_strSellPrice.clear();
  m_strMaxSell.clear();
  m_bSellFromGf = TRUE;
  m_strSellGfGddm = m_lstGf.GetRowGddm(row);
  m_strSellGfXwdm = m_lstGf.GetRowXwdm(row);
  m_strSellGfZjzh = m_lstGf.GetRowZjzh(row);
  UpdateData(FALSE);
  SetupSellCode();
  SetTimer(qz::TIMER_FOCUS_SELL, 100, nullptr);
  if (result) *result = 0;
}
