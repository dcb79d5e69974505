// The warrant panel's quick buy: one gesture at a price (the order-book
// price menu, the plus-key hot key), the quantity from the buy strategy
// (all funds, a fixed quantity, a fixed amount of money), capped by what the
// funds pay for and cut to whole lots. And the three strategy radios, each
// stored at once.
//
// A quick buy is one use of the panel's request slot and runs the order
// batch (qz_orders.cpp); the batch's answers complete it in OnHostReply
// when they are still outstanding after the send loop.
//
// User-interface thread only; the funds are read under their lock.
#include <algorithm>
#include <string>

#include "host/gui_utility.h"
#include "module/globals.h"
#include "panels/warrant/qz_panel.h"
#include "panels/warrant/qz_sizing.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

namespace {

using qz_sizing::kLot;

constexpr UINT kStrSetBuySizing = 10443;   // 请设置固定买入量或固定资金买入量!
constexpr UINT kStrBuyCaption = 10444;     // 买入提示
constexpr UINT kStrQuickBuyStart = 10445;  // 开始疾风买入...
constexpr UINT kStrQuickBuyEnd = 10446;    // 疾风买入完毕...

const char* Res(UINT id) {
  const char* text = GetResString(nullptr, id);
  return text != nullptr ? text : "";
}

}  // namespace

void CQzHQksDlg::QuickBuy(double price) {
  // The lock screen stops every order of the panel, whichever way it comes.
  if (m_bLockShown) return;
  if (LockRequest()) return;
  const int mode = SysSettings.BUYVOLFLAG;
  if (mode < 1 || mode > 3) {
    m_bRequestBusy = 0;
    if (m_helpers.pGui != nullptr) {
      m_helpers.pGui->MessageBox(Res(kStrSetBuySizing), Res(kStrBuyCaption), MB_ICONINFORMATION, m_hWnd, 0);
    }
    return;
  }
  const bool sellSide = m_nActiveSide == 1;
  const std::string code = sellSide ? m_strSellCode : m_strBuyCode;
  const std::string name = sellSide ? m_strSellName : m_strBuyName;
  // The price as the code's decimals show it; the order goes at that.
  const double p = Atof(Format(m_strPriceFmt, price));
  if (!(p > 0.0)) {
    m_bRequestBusy = 0;
    return;
  }
  long long target = 0;
  if (mode == 2) target = static_cast<long long>(SysSettings.FIXBUYVOL);
  if (mode == 3) target = qz_sizing::SharesFor(SysSettings.FIXBUYMONEY, p);
  if (mode != 1 && target <= 0) {
    m_bRequestBusy = 0;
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
    m_bRequestBusy = 0;
    return;
  }
  const GddmRow row = MarketGddmRow(code);
  RunQuickBatch(0, sellSide ? 1 : 0, code, name, row.gddm, row.nzhlb, p, static_cast<int>(q), Res(kStrQuickBuyStart),
                Res(kStrQuickBuyEnd));
}

void CQzHQksDlg::RunQuickBatch(int side, int entrySide, const std::string& code, const std::string& name,
                               const std::string& gddm, int zhlb, double price, int quantity, const char* startText,
                               const char* endText) {
  WriteTraceLog(startText);
  SetBusyState(FALSE);
  m_nWtSide = entrySide;
  SendWtBatch(side, code, name, gddm, zhlb, "", "", price, quantity);
  // Ended already when every part was answered inside the batch, or the
  // panel went while it ran; otherwise the last answer ends it.
  if (m_nWtOk + m_nWtFail == m_nWtTotal || g_hQzPanel.load() != m_hWnd) {
    WriteTraceLog(endText);
    m_bRequestBusy = 0;
    if (g_hQzPanel.load() == m_hWnd) SetBusyState(TRUE);
  }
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
