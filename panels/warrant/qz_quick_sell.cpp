// The warrant panel's quick sell: one gesture at a price (the order-book
// price menu, the minus-key hot key), the quantity from the sell strategy
// (the whole sellable quantity, a fixed quantity, or one part of N when
// selling in parts). Also the strategy radios, the sell quantity rule the
// other sell paths share, and the part-count table of selling in parts with
// its progress label.
//
// The part-count table holds one entry per security code and shareholder
// code, registered by the code set-up (qz_code_setup.cpp) and never saved;
// it is bounded: a full table takes no more entries, and a code without one
// sells by the full count every time.
//
// User-interface thread only; the holdings are read under their lock, only
// for the lookup.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "host/gui_utility.h"
#include "module/globals.h"
#include "panels/warrant/qz_helpers.h"
#include "panels/warrant/qz_panel.h"
#include "panels/warrant/qz_sizing.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/edit_helpers.h"
#include "services/order_check.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

namespace {

using qz::FieldText;
using qz::Res;

using qz_sizing::kLot;

constexpr UINT kStrInfoCaption = 10001;     // 信息提示
constexpr UINT kStrNothingToSell = 10419;   // 没有可卖股份!
constexpr UINT kStrSetSellSizing = 10447;   // 请设置固定卖出量或权证清仓次数!
constexpr UINT kStrSellCaption = 10448;     // 卖出提示
constexpr UINT kStrQuickSellStart = 10449;  // 开始疾风卖出...
constexpr UINT kStrQuickSellEnd = 10450;    // 疾风卖出完毕...

}  // namespace

// ---- the part-count table of selling in parts ----

int CQzHQksDlg::FindQzqcEntry(const std::string& code, const std::string& gddm) const {
  const int count = std::clamp(m_nQzqcCount, 0, static_cast<int>(std::size(m_nQzqcLeft)));
  for (int i = 0; i < count; ++i) {
    if (code == FieldText(m_szQzqcCode[i], sizeof m_szQzqcCode[i]) &&
        gddm == FieldText(m_szQzqcGddm[i], sizeof m_szQzqcGddm[i])) {
      return i;
    }
  }
  return -1;
}

void CQzHQksDlg::AdvanceQzqc(const std::string& code, const std::string& gddm) {
  const int i = FindQzqcEntry(code, gddm);
  if (i < 0) return;
  const int n = SysSettings.QZQCNUM;
  // After the part that took the whole rest the count starts again.
  m_nQzqcLeft[i] = m_nQzqcLeft[i] > 1 ? m_nQzqcLeft[i] - 1 : n;
  ShowSellProgress(n, m_nQzqcLeft[i]);
}

void CQzHQksDlg::ShowSellProgress(int total, int left) {
  m_strSellProgress = Format("%d/%d", left, total);
  UpdateData(FALSE);
  InvalidateDlgItem(this, static_cast<int>(qz::kSellProgress));
}

long long CQzHQksDlg::SellQuantityFor(long long b, const std::string& code, const std::string& gddm,
                                      BOOL fromAnswer) const {
  if (SysSettings.USERQZQC) {
    const int i = FindQzqcEntry(code, gddm);
    // A count below 1 would divide by zero: it sells the rest at once.
    const long long left = std::max(1, i >= 0 ? m_nQzqcLeft[i] : SysSettings.QZQCNUM);
    if (left == 1) return b;  // the last part takes the whole rest
    const long long q = b / left / kLot * kLot;
    return (q == 0 || q >= b) ? b : q;
  }
  const int mode = SysSettings.SELLVOLFLAG;
  if (mode == 2) return std::min<long long>(SysSettings.FIXSELLVOL, b);
  if (mode == 1 || fromAnswer) return b;
  return 0;
}

// ---- the quick sell ----

void CQzHQksDlg::QuickSell(double price) {
  // The lock stops every order of the panel, whichever way it comes.
  if (!PassOrderGate()) return;
  if (LockRequest()) return;
  const WtClickScope click(this);
  const int mode = SysSettings.SELLVOLFLAG;
  // Mode 3 sizes no sell of its own (no radio stores it): unless selling in
  // parts, which comes first, it asks for a strategy instead of reporting
  // that there is nothing to sell.
  if (mode < 1 || mode > 3 || (mode == 3 && !SysSettings.USERQZQC)) {
    if (m_helpers.pGui != nullptr) {
      m_helpers.pGui->MessageBox(Res(kStrSetSellSizing), Res(kStrSellCaption), MB_ICONINFORMATION, m_hWnd, 0);
    }
    return;
  }
  const bool sellSide = m_nActiveSide == 1;
  WtLine line;
  line.side = 1;
  line.code = sellSide ? m_strSellCode : m_strBuyCode;
  line.name = sellSide ? m_strSellName : m_strBuyName;
  // No code on the side has nothing to sell (told below); a code the host
  // does not know is never ordered.
  if (!line.code.empty() && !OrderCodeKnown(line.code, &line.decimals)) {
    return;
  }
  const std::string& code = line.code;
  // The price as the code's decimals show it; the order goes at that.
  const double p = Atof(Format(Format("%%.%df", line.decimals), price));
  line.price = p;
  if (!(p > 0.0)) {
    return;
  }
  // Sized by the holding of the account's own code of the code's market:
  // an account without one is told so, as Enter tells it.
  if (!code.empty()) {
    OrderAsk ask;
    ask.code = code;
    ask.price = p;
    ask.account = m_pClientInfo;
    if (!OrderCheckPassed(m_helpers.pPort, m_helpers.pGui, m_hWnd, ask, nullptr)) return;
  }
  const GddmRow row = MarketGddmRow(code);
  const std::string gddm = FieldText(row.gddm, sizeof row.gddm);
  line.gddm = gddm;
  line.zhlb = row.nzhlb;
  long long sellable = 0;
  if (m_pClientInfo != nullptr && m_pClientInfo->pGfLock != nullptr && !code.empty()) {
    ScopedLock lock(*m_pClientInfo->pGfLock);
    auto it = m_pClientInfo->GfIndex.find(gddm + code);
    if (it != m_pClientInfo->GfIndex.end() && it->second != nullptr) sellable = it->second->kmsl;
  }
  const long long q = std::min(SellQuantityFor(sellable, code, gddm, FALSE), qz_sizing::kMaxBatchQuantity);
  if (q <= 0) {
    if (m_helpers.pGui != nullptr) {
      m_helpers.pGui->MessageBox(Res(kStrNothingToSell), Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
    }
    return;
  }
  if (SysSettings.USERQZQC) AdvanceQzqc(code, gddm);
  RunQuickBatch(sellSide ? 1 : 0, line, static_cast<int>(q), kStrQuickSellStart, kStrQuickSellEnd);
}

// ---- the sell strategy radios ----
// A strategy radio stores its mode at once; selling in parts is stored when
// the panel closes (with the offsets and the last code).

namespace {

void SetSellSizing(CQzHQksDlg* dlg, signed char mode) {
  dlg->UpdateData(TRUE);
  {
    ScopedLock lock(SysSettingsLock);
    SysSettings.USERQZQC = 0;
    SysSettings.SELLVOLFLAG = mode;
  }
  dlg->ShowItem(qz::kSellProgress, FALSE);
  SaveSysSettings(dlg->m_helpers.pPort, SYSSET_SELLVOLFLAG);
  dlg->m_strSellQty.clear();
  dlg->UpdateData(FALSE);
}

}  // namespace

void CQzHQksDlg::OnSellAllOut() { SetSellSizing(this, 1); }
void CQzHQksDlg::OnSellFixedQty() { SetSellSizing(this, 2); }

void CQzHQksDlg::OnSellInParts() {
  UpdateData(TRUE);
  {
    ScopedLock lock(SysSettingsLock);
    SysSettings.USERQZQC = 1;
  }
  ShowItem(qz::kSellProgress, TRUE);
  m_strSellQty.clear();
  UpdateData(FALSE);
}
