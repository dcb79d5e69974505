// The warrant panel's cancellable-orders list (8670): rows of the panel's
// own orders, completed by the host's answers, and the reload of the open
// orders from the account's order cache; the two-step list refresh the
// account workers ask for. Also the helpers every list writer shares
// (qz_list_rows.h).
//
// A row's key (0..29998) travels in the reply tags of its order and cancel
// requests; once the host gave the order number the row is also found by
// (account name, order number).
//
// User-interface thread only.
#include <algorithm>
#include <cmath>
#include <set>

#include "accounts/order_cache.h"
#include "host/request_fields.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "panels/warrant/qz_list_rows.h"
#include "panels/warrant/qz_helpers.h"
#include "panels/warrant/qz_panel.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/account_kinds.h"
#include "services/order_texts.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

using namespace qz_lists;

namespace {

using qz::Live;
using qz::Res;

constexpr int kRowKeyLimit = 29999;  // keys 0..29998

constexpr UINT kStrSent = 10422;         // " 已报"
constexpr UINT kStrPartFilled = 10437;   // " 部分成交"
constexpr UINT kStrNotFilled = 10438;    // " 未成交"
constexpr UINT kStrCancelSent = 10408;   // "撤单已提交"
constexpr UINT kStrWtStart = 10423, kStrWtDone = 10424;
constexpr UINT kStrGfStart = 10425, kStrGfDone = 10426;
constexpr UINT kStrCjStart = 10427, kStrCjDone = 10428;
constexpr UINT kStrCjHzStart = 10429, kStrCjHzDone = 10430;
constexpr UINT kStrAllCjStart = 10431, kStrAllCjDone = 10432;
constexpr UINT kStrAllCjHzStart = 10433, kStrAllCjHzDone = 10434;

constexpr int kEditionSentText = 1;  // the edition that calls an untouched open order " 已报"

void Trace(UINT id) {
  if (g_bTraceLog) WriteTraceLog(GetResString(nullptr, id));
}

// The panel's window is registered and the module runs.
// The account's market flag of an account class; classes outside the six
// stock markets have none.
int MarketFlag(const ClientInfo* rec, int accountClass) {
  return accountClass == 14 ? 0 : MarketFlagOfClass(rec, accountClass);
}

// The open row of the panel's own order whose answer never came (no number
// yet) that agrees with the cached order o in code, side, quantity and
// price: taken out of unknown, its index; else -1.
int TakeUnknownRow(CTradeListCtrl& list, std::set<int>* unknown, const WtCopy& o) {
  for (auto it = unknown->begin(); it != unknown->end(); ++it) {
    const int row = list.FindRowByKey(static_cast<std::uint32_t>(*it));
    if (row < 0 || row >= list.GetItemCount() || list.GetRowStatus(row) != kRowOpen) continue;
    if (list.GetRowWtbh(row) != "0" || list.GetRowZqdm(row) != o.zqdm || list.GetRowNbsflag(row) != o.bsflag) continue;
    if (list.GetCellText(row, 3) != CountText(o.wtsl)) continue;
    if (std::fabs(Atof(list.GetCellText(row, 4)) - o.wtjg) >= 0.0005) continue;
    unknown->erase(it);
    return row;
  }
  return -1;
}

std::string OpenStateText(int filled) {
  if (filled > 0) return Res(kStrPartFilled);
  return Res(g_nEdition == kEditionSentText ? kStrSent : kStrNotFilled);
}

}  // namespace

// ---- shared list helpers ----

namespace qz_lists {

COLORREF SideColor(int side) { return OrderSideColor(side); }

std::string SideText(int side) { return OrderSideText(side); }

std::string CountText(long long n) { return n > 0 ? Format("%I64d", n) : std::string(); }

int OrderPriceDecimals(double price) {
  const long long mills = std::llround(std::fabs(price) * 1000.0);
  return mills % 10 != 0 ? 3 : 2;
}

std::string PriceFormat(int decimals) { return Format("%%.%df", decimals); }


}  // namespace qz_lists

// ---- order rows ----

int CQzHQksDlg::TakeWtRowKey() {
  ScopedLock lock(m_csWtRowSeq);
  const int key = m_nWtRowSeq;
  m_nWtRowSeq = key + 1 >= kRowKeyLimit ? 0 : key + 1;
  return key;
}

int CQzHQksDlg::AddWtRow(int side, const std::string& code, const std::string& name, const std::string& gddm,
                         int quantity, double price, int wtfs, int zhlb, const std::string& zjzh,
                         const std::string& xwdm, int key) {
  m_bWtRowBusy = 1;
  m_lstWt.SetUpdating(true);
  if (key < 0) key = TakeWtRowKey();
  const COLORREF color = side == 0 ? kRed : kBlue;
  {
    ListMeasure measure(this, m_lstWt, m_anWtColWidth, m_nWtColCount);
    m_lstWt.EnableRedraw(false);
    const int row = m_lstWt.InsertRow(m_lstWt.GetItemCount(), "", color, kCellBack, false);
    if (row >= 0) {
      m_lstWt.SetRowKeyIndexed(row, static_cast<std::uint32_t>(key));
      m_lstWt.SetRowStatus(row, kRowOpen);
      m_lstWt.SetRowNwtfs(row, wtfs);
      m_lstWt.SetRowNzhlb(row, zhlb);
      m_lstWt.SetRowNbsflag(row, side);
      m_lstWt.SetRowGddm(row, gddm);
      m_lstWt.SetRowZjzh(row, zjzh);
      m_lstWt.SetRowXwdm(row, xwdm);
      m_lstWt.SetRowZqdm(row, code);
      m_lstWt.SetRowWtbh(row, "0");
      m_lstWt.SetRowNscflag(row, MarketFlag(m_pClientInfo, zhlb));
      auto put = [&](int column, const std::string& text) {
        m_lstWt.SetCellText(row, column, text, color, kCellBack);
        measure.Widen(column, text);
      };
      put(1, name);
      put(2, SideText(side));
      put(3, Format("%ld", quantity));
      put(4, Format(m_strPriceFmt, price));
      m_lstWt.SetCellText(row, 5, "", color, kCellBack);
      m_lstWt.SetCellText(row, 6, "", color, kCellBack);
      m_lstWt.SetCellMark(row, 6, 0);
      put(7, code);
    }
    measure.ApplyAll();
  }
  m_lstWt.EnableRedraw(true);
  m_lstWt.SetUpdating(false);
  return key;
}

void CQzHQksDlg::SetWtRowStatus(int rowKey, const std::string& wtbh, const std::string& status, BOOL accepted) {
  if (g_hQzPanel.load() == nullptr) return;
  if (g_bExit) {
    m_bWtRowBusy = 0;
    return;
  }
  m_lstWt.SetUpdating(true);
  const int row = m_lstWt.FindRowByKey(static_cast<std::uint32_t>(rowKey));
  if (row < 0 || row >= m_lstWt.GetItemCount()) {
    LowerPanelOrders(m_pClientInfo, 0);
    m_bWtRowBusy = 0;
    m_lstWt.SetUpdating(false);
    return;
  }
  m_lstWt.EnableRedraw(false);
  const COLORREF color = m_lstWt.GetRowNbsflag(row) == 0 ? kRed : kBlue;
  {
    ListMeasure measure(this, m_lstWt, m_anWtColWidth, m_nWtColCount);
    std::string text;
    if (!wtbh.empty()) {
      m_lstWt.SetCellText(row, 0, wtbh, color, kCellBack);
      measure.Widen(0, wtbh);
      m_lstWt.SetRowOrderKey(row, m_pClientInfo ? m_pClientInfo->szAccountId : std::string(), wtbh);
      text = Res(kStrSent);
      measure.Widen(6, text);
    } else if (accepted) {
      // Taken by the host, number not given: the cache will show it later.
      text = Res(kStrSent);
      measure.Widen(6, text);
    } else {
      LowerPanelOrders(m_pClientInfo, 0);
      m_lstWt.SetRowStatus(row, kRowFinished);
      m_bHasFinishedRows = 1;
      m_lstWt.DimRow(row);
      text = Format(" %s", status);
    }
    m_lstWt.SetCellText(row, 6, text, color, kCellBack);
    m_lstWt.SetCellMark(row, 6, 0);
    m_lstWt.SetUpdating(false);
    measure.Apply(0);
    measure.Apply(6);
    m_lstWt.RedrawRow(row);
    m_lstWt.EnableRedraw(true);
  }
  m_bWtRowBusy = 0;
}

void CQzHQksDlg::SetCdRowStatus(int rowKey, BOOL finished, const std::string& text, BOOL widen) {
  if (!Live()) return;
  const int row = m_lstWt.FindRowByKey(static_cast<std::uint32_t>(rowKey));
  if (row < 0 || row >= m_lstWt.GetItemCount()) return;
  ListMeasure measure(this, m_lstWt, m_anWtColWidth, m_nWtColCount);
  m_lstWt.EnableRedraw(false);
  if (finished) {
    m_lstWt.SetRowStatus(row, kRowFinished);
    m_bHasFinishedRows = 1;
    m_lstWt.DimRow(row);
  }
  const COLORREF color = m_lstWt.GetRowNbsflag(row) == 0 ? kRed : kBlue;
  const std::string shown = Format(" %s", text);
  m_lstWt.SetCellText(row, 6, shown, color, kCellBack);
  if (widen || text == Res(kStrCancelSent)) measure.Widen(6, shown);
  m_lstWt.SetCellMark(row, 6, 0);
  measure.Apply(6);
  m_lstWt.EnableRedraw(true);
}

void CQzHQksDlg::FillWtList() {
  m_bWtFilling = 1;
  {
    ListMeasure measure(this, m_lstWt, m_anWtColWidth, m_nWtColCount);
    ResetWidths(m_anWtColWidth, m_anWtColInitWidth, m_nWtColCount);
    m_lstWt.SetUpdating(true);
    m_lstWt.EnableRedraw(false);
    m_lstWt.RenumberRows();
    const int listed = m_lstWt.GetItemCount();
    const std::string account = m_pClientInfo ? m_pClientInfo->szAccountId : std::string();
    const std::vector<WtCopy> open = CopyOpenWts(m_pClientInfo);
    for (auto it = open.rbegin(); it != open.rend() && Live(); ++it) {
      const WtCopy& o = *it;
      if (!IsQzCode(o.zqdm.c_str())) continue;
      const COLORREF color = SideColor(o.bsflag);
      const std::string qty = CountText(o.wtsl);
      const std::string price = Format(PriceFormat(OrderPriceDecimals(o.wtjg)), o.wtjg);
      const std::string side = SideText(o.bsflag);
      int row = m_lstWt.FindRowByOrderKey(account, o.wtbh);
      // The row of the panel's own order whose answer never came is this
      // order's, when they agree.
      const bool adopted = (row < 0 || row >= listed) && (row = TakeUnknownRow(m_lstWt, &m_unknownRows, o)) >= 0;
      if (row < 0 || row >= listed) {
        row = m_lstWt.InsertRow(m_lstWt.GetItemCount(), o.wtbh, color, kCellBack, false);
        if (row < 0) continue;
        m_lstWt.SetRowKeyIndexed(row, static_cast<std::uint32_t>(TakeWtRowKey()));
      }
      if (row >= listed || adopted) {
        m_lstWt.SetCellText(row, 0, o.wtbh, color, kCellBack);
        m_lstWt.SetRowOrderKey(row, account, o.wtbh);
        m_lstWt.SetRowStatus(row, kRowOpen);
        m_lstWt.SetRowZqdm(row, o.zqdm);
        m_lstWt.SetRowGddm(row, o.gddm);
        m_lstWt.SetRowNzhlb(row, o.zhlb);
        m_lstWt.SetRowNbsflag(row, o.bsflag);
        m_lstWt.SetRowNscflag(row, o.scflag);
        m_lstWt.SetRowXwdm(row, o.xwdm);
        m_lstWt.SetRowXtzxh(row, o.xtzxh);
        m_lstWt.SetRowWtrq(row, o.wtrq);
        m_lstWt.SetCellText(row, 1, o.zqmc, color, kCellBack);
        m_lstWt.SetCellText(row, 2, side, color, kCellBack);
        m_lstWt.SetCellText(row, 3, qty, color, kCellBack);
        m_lstWt.SetCellText(row, 4, price, color, kCellBack);
        m_lstWt.SetCellText(row, 7, o.zqdm, color, kCellBack);
      }
      // A listed row keeps its texts; the widths still follow the record.
      measure.Widen(0, o.wtbh);
      measure.Widen(1, o.zqmc);
      measure.Widen(2, side);
      measure.Widen(3, qty);
      measure.Widen(4, price);
      measure.Widen(7, o.zqdm);
      const std::string filled = CountText(o.cjsl);
      const std::string state = OpenStateText(o.cjsl);
      m_lstWt.SetCellText(row, 5, filled, color, kCellBack);
      m_lstWt.SetCellText(row, 6, state, color, kCellBack);
      m_lstWt.SetCellMark(row, 6, 0);
      measure.Widen(5, filled);
      measure.Widen(6, state);
    }
    m_lstWt.SetUpdating(false);
    measure.ApplyAll();
  }
  SettleUnknownRows();
  m_lstWt.EnableRedraw(true);
  m_bWtFilling = 0;
}

void CQzHQksDlg::SettleUnknownRows() {
  // The reload lists the account's open orders as the host last answered
  // for them: a row of an order whose answer never came that none of them
  // took is no open order of the account, and goes with the finished ones.
  for (int key : m_unknownRows) {
    const int row = m_lstWt.FindRowByKey(static_cast<std::uint32_t>(key));
    if (row < 0 || row >= m_lstWt.GetItemCount() || m_lstWt.GetRowStatus(row) != kRowOpen) continue;
    m_lstWt.SetRowStatus(row, kRowFinished);
    m_lstWt.DimRow(row);
    m_bHasFinishedRows = 1;
  }
  m_unknownRows.clear();
}

// ---- the two-step list refresh ----

LRESULT CQzHQksDlg::OnListRefresh(WPARAM wp, LPARAM lp) {
  // Sent by a worker that waits for the answer: only note what to reload.
  if (g_hQzPanel.load() == nullptr || m_bClosing || g_bExit) return 0;
  HWND focus = ::GetFocus();
  WPARAM orders = wp;
  // With no cached orders the list still reloads when rows wait to be settled.
  if (orders == 2) orders = ((m_pClientInfo && m_pClientInfo->nWtCount > 0) || !m_unknownRows.empty()) ? 1 : 0;
  const WORD fills = LOWORD(lp);
  const WORD holdings = HIWORD(lp);
  if (orders != 0 || fills != 0 || holdings != 0)
    PostMessage(WM_LIST_REFRESH_RUN, orders, static_cast<LPARAM>(MAKELONG(fills, holdings)));
  if (focus) ::SetFocus(focus);
  return 0;
}

LRESULT CQzHQksDlg::OnListRefreshRun(WPARAM wp, LPARAM lp) {
  if (m_bClosing) return 0;
  HWND focus = ::GetFocus();
  if (wp == 1) {
    Trace(kStrWtStart);
    FillWtList();
    Trace(kStrWtDone);
  }
  if (HIWORD(lp) == 1) {
    Trace(kStrGfStart);
    FillGfList();
    Trace(kStrGfDone);
  }
  switch (LOWORD(lp)) {
    case 1:
      Trace(kStrCjStart);
      FillCjList();
      Trace(kStrCjDone);
      Trace(kStrCjHzStart);
      FillCjSummary();
      Trace(kStrCjHzDone);
      break;
    case 2:
      Trace(kStrAllCjStart);
      FillAllCjList();
      Trace(kStrAllCjDone);
      Trace(kStrAllCjHzStart);
      FillAllCjSummary();
      Trace(kStrAllCjHzDone);
      break;
    default:
      break;
  }
  if (focus) ::SetFocus(focus);
  return 0;
}

LRESULT CQzHQksDlg::OnListRefreshCmd(WPARAM, LPARAM) {
  OnRefresh();
  return 0;
}
