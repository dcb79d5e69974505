// The warrant panel's quick buy: one gesture at a price (the order-book
// price menu, the plus-key hot key), the quantity from the buy strategy
// (all funds, a fixed quantity, a fixed amount of money), capped by what the
// funds pay for and cut to whole lots. And the three strategy radios, each
// stored at once.
//
// A quick buy is one click on the panel's request slot and runs the order
// batch (qz_orders.cpp) through the order door, checked as Enter is; the
// endings of its requests complete it (qz_replies.cpp).
//
// User-interface thread only; the funds are read under their lock.
#include <algorithm>
#include <string>

#include "host/gui_utility.h"
#include "module/globals.h"
#include "panels/warrant/qz_helpers.h"
#include "panels/warrant/qz_panel.h"
#include "panels/warrant/qz_sizing.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

namespace {

using qz::Res;

using qz_sizing::kLot;

constexpr UINT kStrSetBuySizing = 10443;   // 请设置固定买入量或固定资金买入量!
constexpr UINT kStrBuyCaption = 10444;     // 买入提示
constexpr UINT kStrQuickBuyStart = 10445;  // 开始疾风买入...
constexpr UINT kStrQuickBuyEnd = 10446;    // 疾风买入完毕...

}  // namespace

void CQzHQksDlg::QuickBuy(double price) {
  // The lock stops every order of the panel, whichever way it comes.
  if (!PassOrderGate()) return;
  if (LockRequest()) return;
  const WtClickScope click(this);
  const int mode = SysSettings.BUYVOLFLAG;
  if (mode < 1 || mode > 3) {
    if (m_helpers.pGui != nullptr) {
      m_helpers.pGui->MessageBox(Res(kStrSetBuySizing), Res(kStrBuyCaption), MB_ICONINFORMATION, m_hWnd, 0);
    }
    return;
  }
  const bool sellSide = m_nActiveSide == 1;
  WtLine line;
  line.side = 0;
  line.code = sellSide ? m_strSellCode : m_strBuyCode;
  line.name = sellSide ? m_strSellName : m_strBuyName;
  if (!OrderCodeKnown(line.code, &line.decimals)) {
    return;
  }
  // The price as the code's decimals show it; the order goes at that.
  const double p = Atof(Format(Format("%%.%df", line.decimals), price));
  line.price = p;
  if (!(p > 0.0)) {
    return;
  }
  long long target = 0;
  if (mode == 2) target = static_cast<long long>(SysSettings.FIXBUYVOL);
  if (mode == 3) target = qz_sizing::SharesFor(SysSettings.FIXBUYMONEY, p);
  if (mode != 1 && target <= 0) {
    return;
  }
  // The same available funds the maximum buyable shows, so that an all-funds
  // quick buy orders what the "全部" button would put in.
  const double funds = qz_sizing::ReadFunds(m_pClientInfo).available;
  const double fee = std::max(funds * m_dFeeRate, m_dMinFee);
  const long long affordable = funds - fee > 0.0 ? qz_sizing::SharesFor(funds - fee, p) : 0;
  long long q = mode == 1 ? affordable : std::min(target, affordable);
  q = std::min(q, qz_sizing::kMaxBatchQuantity) / kLot * kLot;
  if (q <= 0) {
    return;
  }
  const GddmRow row = MarketGddmRow(line.code);
  line.gddm = qz::FieldText(row.gddm, sizeof row.gddm);
  line.zhlb = row.nzhlb;
  RunQuickBatch(sellSide ? 1 : 0, line, static_cast<int>(q), kStrQuickBuyStart, kStrQuickBuyEnd);
}

void CQzHQksDlg::RunQuickBatch(int entrySide, const WtLine& line, int quantity, UINT startText, UINT endText) {
  WriteTraceLog(Res(startText));
  // Ended as the command returns when nothing of it went (its entries
  // untouched); otherwise the last of its requests to end ends it.
  StartWtSending(entrySide, endText);
  SendSplitOrder(line, quantity);
}

// ---- the buy strategy radios: each choice is stored at once ----

namespace {

void SetBuySizing(CQzHQksDlg* dlg, signed char mode) {
  dlg->UpdateData(TRUE);
  {
    ScopedLock lock(SysSettingsLock);
    SysSettings.BUYVOLFLAG = mode;
  }
  SaveSysSettings(dlg->m_helpers.pPort, SYSSET_BUYVOLFLAG);
  dlg->m_strBuyQty.clear();
  dlg->UpdateData(FALSE);
}

}  // namespace

void CQzHQksDlg::OnBuyAllIn() { SetBuySizing(this, 1); }
void CQzHQksDlg::OnBuyFixedQty() { SetBuySizing(this, 2); }
void CQzHQksDlg::OnBuyFixedAmount() { SetBuySizing(this, 3); }
