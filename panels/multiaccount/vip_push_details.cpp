// The push-detail list (8925): each fill the broker pushes for the module's
// accounts, newest first, at the moment the push worker has booked it, and
// with the answer-time option a first line of answer and fill latencies.
//
// The push worker sends WM_WT_ANSWERED and waits: wParam its job, lParam
// the account, both read only while the worker offers them
// (module/push_notices.h) and only to copy what the row needs (the
// account's cached order under its locks). No record pointer outlives the
// handler but the row's account field, which the list reads through the
// registry check. The order cache posts the same message with 0, 0 to
// rewrite only the latency line.
//
// Adding a row may let window messages through (a long list, the fills
// refill after it): a push that arrives meanwhile is queued and added when
// the row in progress is done, so rows never move under their writer.
//
// User-interface thread only; m_csPushDetail is held while rows are added,
// m_csPushPending (inside it) around the pending-quantity count.
#include <string>
#include <utility>
#include <vector>

#include "accounts/order_cache.h"
#include "accounts/order_copies.h"
#include "accounts/push_data_worker.h"
#include "accounts/fills_worker.h"
#include "module/globals.h"
#include "module/push_notices.h"
#include "panels/multiaccount/vip_panel.h"
#include "panels/multiaccount/vip_row_texts.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "services/lists/list_measure.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrLatency = 10583;
constexpr int kRowTypeLatency = 2;
constexpr int kKindCancel = 2;
constexpr COLORREF kLatencyColour = vip::kRowRed;

template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
  return GetField(field, N);
}

const char* PriceFormat(int decimals) { return decimals == 2 ? "%.2f" : "%.3f"; }

// A record that books no fill: a cancellation, or no quantity or price.
bool NoFill(const CVipHQksDlg::PushFillCopy& f) {
  return f.fillNumber == "-1" || f.price == 0.0 || f.kind == kKindCancel || f.quantity < 1;
}

}  // namespace

LRESULT CVipHQksDlg::OnWtAnswered(WPARAM wp, LPARAM lp) {
  auto* job = reinterpret_cast<const PushJob*>(wp);
  auto* account = reinterpret_cast<ClientInfo*>(lp);
  const bool nested = m_bPushDetailBusy != 0;
  if (!nested) WriteLatencyLine();
  if (wp == 0 && lp == 0) return 0;

  if (IsOfferedPushNotice(job, account)) {
    // The worker waits in its send and holds the account pinned: copy now.
    PushFillCopy f;
    const host::PushOrderBlock& b = job->block;
    f.account = account;
    f.accountName = account->szDisplayName;
    f.orderNumber = FieldText(b.orderNumber);
    f.fillNumber = FieldText(b.fillNumber);
    f.code = FieldText(b.code);
    f.name = FieldText(b.name);
    f.hour = static_cast<int>(b.hour);
    f.minute = static_cast<int>(b.minute);
    f.second = static_cast<int>(b.second);
    f.price = b.price;
    f.quantity = b.quantity;
    f.kind = b.eventType;
    f.decimals = static_cast<int>(b.decimalsFlag);
    WtCopy order;
    if (CopyWtRecord(account, f.orderNumber, &order, false) && !order.bEtf) {
      f.cached = true;
      f.orderQty = order.wtsl;
      f.orderPrice = order.wtjg;
      if (f.name.empty()) f.name = order.zqmc;
      if (f.code.empty()) f.code = order.zqdm;
    }
    m_pushFillQueue.push_back(std::move(f));
  } else {
    WriteTraceLog("多帐户面板: 推送成交通知不是本模块发出的, 不受理");
  }

  if (!nested) {
    ScopedLock lock(m_csPushDetail);
    m_bPushDetailBusy = 1;
    while (!m_pushFillQueue.empty() && PanelOpen()) {
      const PushFillCopy f = std::move(m_pushFillQueue.front());
      m_pushFillQueue.erase(m_pushFillQueue.begin());
      AddPushDetailRow(f);
    }
    m_pushFillQueue.clear();
    m_bPushDetailBusy = 0;
    WriteLatencyLine();  // latencies that came while rows were added
  }
  PostMessage(WM_CJ_REFRESH, 0, 0);
  if (m_nLowerPane == 0 && !nested) RepeatCjDetail();
  return 0;
}

void CVipHQksDlg::WriteLatencyLine() {
  if (g_nShowAnswerTime.load() != 1 || m_listPushCj.GetSafeHwnd() == nullptr) return;
  const char* format = GetResString(nullptr, kStrLatency);
  if (format == nullptr) return;
  const std::string text =
      Format(format, OrderTiming.LastOrderLatency.load(), OrderTiming.PushLatencyLast.load(),
             OrderTiming.PushLatencyMax.load(), OrderTiming.PushLatencyMin.load());
  if (text == m_strLatencyLine) return;
  m_strLatencyLine = text;
  // Row 0 is the latency line once there is one; a list that starts with a
  // fill row gets the line inserted above it.
  const bool present = m_listPushCj.GetItemCount() > 0 && m_listPushCj.GetRowNrowttype(0) == kRowTypeLatency;
  m_listPushCj.SetRowEx(!present, 0, kRowTypeLatency, 0, text, kLatencyColour, vip::kRowBack);
}

void CVipHQksDlg::AddPushDetailRow(const PushFillCopy& f) {
  if (f.account == nullptr || !f.cached) return;
  if (NoFill(f)) {
    RefreshAfterPush(f.orderNumber, f.account);
    return;
  }
  if (!m_bPushBtnShown) {
    m_bPushBtnShown = 1;
    ShowItem(vip::kPushDetail, TRUE);
    EnableItem(vip::kPushDetail, TRUE);
    OnPushDetail();
  }
  const COLORREF colour = vip::KindColour(f.kind);
  if (f.orderQty <= 0) {
    ScopedLock lock(m_csPushPending);
    ++m_nPushPendingQty;
  }
  ColumnWidths& widths = m_widths[kSlotPushCj];
  m_listPushCj.EnableRedraw(false);
  m_listPushCj.SetUpdating(true);
  {
    ListMeasure measure(this, m_listPushCj, widths.widest(), widths.count());
    const bool latency = m_listPushCj.GetItemCount() > 0 && m_listPushCj.GetRowNrowttype(0) == kRowTypeLatency;
    const int at = latency ? 1 : 0;
    const int row = m_listPushCj.InsertRow(at, f.accountName, colour, vip::kRowBack);
    measure.Widen(0, f.accountName);
    if (row >= 0) {
      m_listPushCj.SetRowPclientinfo(row, f.account);
      m_listPushCj.SetRowXsflag(row, f.decimals);
      m_listPushCj.SetRowNbsflag(row, f.kind);
      m_listPushCj.SetRowZqdm(row, f.code);
      m_listPushCj.SetRowWtbh(row, f.orderNumber);
      m_listPushCj.SetRowNkmsl(row, f.orderQty);
      const char* price = PriceFormat(f.decimals);
      const std::string cells[10] = {f.accountName,
                                     f.name,
                                     vip::SideText(f.kind),
                                     Format("%ld", f.orderQty),
                                     Format(price, f.orderPrice),
                                     Format("%ld", f.quantity),
                                     Format(price, f.price),
                                     f.orderNumber,
                                     f.fillNumber,
                                     Format("%02d:%02d:%02d", f.hour, f.minute, f.second)};
      for (int c = 1; c < 10; ++c) {
        m_listPushCj.SetCellText(row, c, cells[c], colour, vip::kRowBack);
        measure.Widen(c, cells[c]);
      }
    }
    measure.ApplyAll();
  }
  m_listPushCj.SetUpdating(false);
  m_listPushCj.EnableRedraw(true);
  RefreshAfterPush(f.orderNumber, f.account);
}

BOOL CVipHQksDlg::UpdatePushDetailQty(int row, int quantity, double price, const std::string& wtbh) {
  if (row < 0 || row >= m_listPushCj.GetItemCount()) return FALSE;
  if (m_listPushCj.GetRowNkmsl(row) > 0 || m_listPushCj.GetRowWtbh(row) != wtbh) return FALSE;
  if (m_bPushDetailBusy) return FALSE;
  const COLORREF colour = vip::KindColour(m_listPushCj.GetRowNbsflag(row));
  const std::string qty = Format("%ld", quantity);
  const std::string px = Format(PriceFormat(m_listPushCj.GetRowXsflag(row)), price);
  ColumnWidths& widths = m_widths[kSlotPushCj];
  m_listPushCj.EnableRedraw(false);
  m_listPushCj.SetUpdating(true);
  {
    ListMeasure measure(this, m_listPushCj, widths.widest(), widths.count());
    m_listPushCj.SetCellText(row, 3, qty, colour, vip::kRowBack);
    m_listPushCj.SetRowNkmsl(row, quantity);
    m_listPushCj.SetCellText(row, 4, px, colour, vip::kRowBack);
    measure.Widen(3, qty);
    measure.Widen(4, px);
    measure.Apply(3);
    measure.Apply(4);
  }
  m_listPushCj.SetUpdating(false);
  m_listPushCj.EnableRedraw(true);
  return TRUE;
}

// The order's row in the all-orders list (of the pushing account only), the
// fills list and the summary.
void CVipHQksDlg::RefreshAfterPush(const std::string& wtbh, ClientInfo* account) {
  RefreshWtRow(wtbh, account);
  FillCjhzList();
  FillMmtjList();
}
