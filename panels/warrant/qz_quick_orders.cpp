// Quick orders of the warrant panel (one gesture at a price, sized by the
// buy or sell strategy), the sizing radios, the part-count table of selling
// in parts, and the buyable and sellable quantities beside the entries.
//
// A quick order is one use of the panel's request slot and runs the order
// batch (qz_orders.cpp); the batch's answers complete it in OnHostReply.
// Quantities are 64-bit until the batch takes them, and capped to what one
// order can carry: a tiny price never wraps a quantity.
//
// User-interface thread only. The account's funds and holdings are read
// under their locks, only for the copy.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "accounts/default_accounts.h"
#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "host/host_codes.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/globals.h"
#include "panels/warrant/qz_panel.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/edit_helpers.h"
#include "services/host_objects.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

namespace {

namespace f = host::field;

constexpr UINT kStrInfoCaption = 10001;     // 信息提示
constexpr UINT kStrNothingToSell = 10419;   // 没有可卖股份!
constexpr UINT kStrSetBuySizing = 10443;    // 请设置固定买入量或固定资金买入量!
constexpr UINT kStrBuyCaption = 10444;      // 买入提示
constexpr UINT kStrQuickBuyStart = 10445;   // 开始疾风买入...
constexpr UINT kStrQuickBuyEnd = 10446;     // 疾风买入完毕...
constexpr UINT kStrSetSellSizing = 10447;   // 请设置固定卖出量或权证清仓次数!
constexpr UINT kStrSellCaption = 10448;     // 卖出提示
constexpr UINT kStrQuickSellStart = 10449;  // 开始疾风卖出...
constexpr UINT kStrQuickSellEnd = 10450;    // 疾风卖出完毕...

// Quantities are cut down to a multiple of this by integer division and multiplication, so 8095
// becomes 8000.
constexpr long long kLot = 100;
// The most one batch carries: the quantity edits hold nine digits.
constexpr long long kMaxBatchQuantity = 999999900;
// Upper bound for every index into the part-count table, whatever m_nQzqcCount says.
constexpr int kQzqcSlots = 100;

const char* Res(UINT id) {
  const char* text = GetResString(nullptr, id);
  return text != nullptr ? text : "";
}

// Whole shares of amount / price, truncated, never beyond what a 64-bit
// count holds.
long long SharesFor(double amount, double price) {
  // The comparisons are negated so that a NaN amount or price also ends here with 0.
  if (!(amount > 0.0) || !(price > 0.0)) return 0;
  const double q = std::floor(amount / price);
  // A tiny price can make the quotient infinite or larger than 64 bits, and converting such a
  // double is undefined. The limit 9.0e18 lies just under 2^63, so whatever passes it converts
  // exactly.
  if (!std::isfinite(q) || q >= 9.0e18) return std::numeric_limits<long long>::max();
  return static_cast<long long>(q);
}

// The cap is below the largest 32-bit int, so the narrowing loses nothing. There is no lower bound
// here: both callers have already turned away quantities of 0 or less.
int BatchQuantity(long long q) { return static_cast<int>(std::min(q, kMaxBatchQuantity)); }

}  // namespace

// ---- the part-count table of selling in parts ----

int CQzHQksDlg::FindQzqcEntry(const std::string& code, const std::string& gddm) const {
  const int count = std::clamp(m_nQzqcCount, 0, kQzqcSlots);
  for (int i = 0; i < count; ++i) {
    // strnlen stops at the field size, so a code that fills its field without a terminating zero
    // is still read within bounds. Both code and gddm must match, and the first match wins.
    if (code == std::string(m_szQzqcCode[i], strnlen(m_szQzqcCode[i], sizeof m_szQzqcCode[i])) &&
        gddm == std::string(m_szQzqcGddm[i], strnlen(m_szQzqcGddm[i], sizeof m_szQzqcGddm[i]))) {
      return i;
    }
  }
  return -1;
}

// Steps the entry's count down and wraps it after the last part: with QZQCNUM 3 the count runs 3,
// 2, 1, 3. A pair without an entry changes nothing, not even the label.
void CQzHQksDlg::AdvanceQzqc(const std::string& code, const std::string& gddm) {
  const int i = FindQzqcEntry(code, gddm);
  if (i < 0) return;
  const int n = SysSettings.QZQCNUM;
  m_nQzqcLeft[i] = m_nQzqcLeft[i] > 1 ? m_nQzqcLeft[i] - 1 : n;
  ShowSellProgress(n, m_nQzqcLeft[i]);
}

// The arguments are total then left, but the text shows left first: two of three parts remaining
// reads "2/3".
void CQzHQksDlg::ShowSellProgress(int total, int left) {
  m_strSellProgress = Format("%d/%d", left, total);
  UpdateData(FALSE);
  InvalidateDlgItem(this, static_cast<int>(qz::kSellProgress));
}

// Sizes a sell from the sellable quantity b; selling in parts takes precedence over SELLVOLFLAG.
// With b = 1000 and three parts left, 1000 / 3 = 333 is cut to 300; the remaining 700 with two
// left gives 350, again cut to 300; the last part takes the 400 that remain.
long long CQzHQksDlg::SellQuantityFor(long long b, const std::string& code, const std::string& gddm,
                                      BOOL fromAnswer) const {
  if (SysSettings.USERQZQC) {
    const int i = FindQzqcEntry(code, gddm);
    // A pair without a table entry uses the full count. The floor of 1 keeps the division below
    // from dividing by zero.
    const long long left = std::max(1, i >= 0 ? m_nQzqcLeft[i] : SysSettings.QZQCNUM);
    if (left == 1) return b;  // the last part takes the whole rest
    const long long q = b / left / kLot * kLot;
    // When a part is smaller than one lot, everything goes at once: 250 in three parts gives 83,
    // cut to 0, so all 250 are sold.
    return (q == 0 || q >= b) ? b : q;
  }
  const int mode = SysSettings.SELLVOLFLAG;
  // The fixed quantity is limited by the holding but not cut to lots.
  if (mode == 2) return std::min<long long>(SysSettings.FIXSELLVOL, b);
  // fromAnswer makes the whole of b the fallback for a mode that sizes nothing; without it the
  // result is 0 and QuickSell sends no order.
  if (mode == 1 || fromAnswer) return b;
  return 0;
}

// ---- quick orders ----

void CQzHQksDlg::QuickBuy(double price) {
  // Past this point each early return clears m_bRequestBusy by hand. A new exit must do the same,
  // or the panel's request slot stays taken.
  if (LockRequest()) return;
  const int mode = SysSettings.BUYVOLFLAG;
  if (mode < 1 || mode > 3) {
    m_bRequestBusy = 0;
    if (m_helpers.pGui != nullptr) {
      m_helpers.pGui->MessageBox(Res(kStrSetBuySizing), Res(kStrBuyCaption), MB_ICONINFORMATION, m_hWnd, 0);
    }
    return;
  }
  // The active side only picks which code and name are traded; the order is a buy either way.
  const bool sellSide = m_nActiveSide == 1;
  const std::string code = sellSide ? m_strSellCode : m_strBuyCode;
  const std::string name = sellSide ? m_strSellName : m_strBuyName;
  // The price as the code's decimals show it.
  const double p = Atof(Format(m_strPriceFmt, price));
  // Tested after the formatting, because a price below the last shown decimal can turn into zero
  // there.
  if (!(p > 0.0)) {
    m_bRequestBusy = 0;
    return;
  }
  long long target = 0;
  if (mode == 2) target = SysSettings.FIXBUYVOL;
  if (mode == 3) target = SharesFor(SysSettings.FIXBUYMONEY, p);
  // Mode 1 leaves target at 0 on purpose, since it is sized by the funds alone.
  if (mode != 1 && target <= 0) {
    m_bRequestBusy = 0;
    return;
  }
  const double funds = GetAccountFunds(m_pClientInfo);
  // The fee is reckoned on all the funds, not on the order's value. With funds of 10000, a rate of
  // 0.001 and a minimum of 5 it is 10; the remaining 9990 at 1.234 pay for 8095 shares, which the
  // lot cut below makes 8000.
  const double fee = std::max(funds * m_dFeeRate, m_dMinFee);
  const long long affordable = funds - fee > 0.0 ? SharesFor(funds - fee, p) : 0;
  long long q = mode == 1 ? affordable : std::min(target, affordable);
  q = std::min(q, kMaxBatchQuantity) / kLot * kLot;
  if (q <= 0) {
    m_bRequestBusy = 0;
    return;
  }
  const GddmRow row = MarketGddmRow(code);
  WriteTraceLog(Res(kStrQuickBuyStart));
  SetBusyState(FALSE);
  m_nWtSide = sellSide ? 1 : 0;
  SendWtBatch(0, code, name, row.gddm, row.nzhlb, "", "", p, BatchQuantity(q));
  // True when every request is already counted as succeeded or failed on return, so the batch is
  // ended here. The panel handle is compared because the panel may have gone during the call; its
  // controls are then left alone.
  if (m_nWtOk + m_nWtFail == m_nWtTotal || g_hQzPanel.load() != m_hWnd) {
    WriteTraceLog(Res(kStrQuickBuyEnd));
    m_bRequestBusy = 0;
    if (g_hQzPanel.load() == m_hWnd) SetBusyState(TRUE);
  }
}

void CQzHQksDlg::QuickSell(double price) {
  if (LockRequest()) return;
  const int mode = SysSettings.SELLVOLFLAG;
  if (mode < 1 || mode > 3) {
    m_bRequestBusy = 0;
    if (m_helpers.pGui != nullptr) {
      m_helpers.pGui->MessageBox(Res(kStrSetSellSizing), Res(kStrSellCaption), MB_ICONINFORMATION, m_hWnd, 0);
    }
    return;
  }
  const bool sellSide = m_nActiveSide == 1;
  const std::string code = sellSide ? m_strSellCode : m_strBuyCode;
  const std::string name = sellSide ? m_strSellName : m_strBuyName;
  const double p = Atof(Format(m_strPriceFmt, price));
  if (!(p > 0.0)) {
    m_bRequestBusy = 0;
    return;
  }
  const GddmRow row = MarketGddmRow(code);
  // Stays 0 when there is no client, lock, code or matching holding, which leads to the
  // nothing-to-sell message below.
  long long sellable = 0;
  if (m_pClientInfo != nullptr && m_pClientInfo->pGfLock != nullptr && !code.empty()) {
    // The lock covers just the lookup and the copy of kmsl, so it is not held while a message box
    // is open or the batch is sent.
    ScopedLock lock(*m_pClientInfo->pGfLock);
    auto it = m_pClientInfo->GfIndex.find(std::string(row.gddm) + code);
    if (it != m_pClientInfo->GfIndex.end() && it->second != nullptr) sellable = it->second->kmsl;
  }
  // No lot cut here, unlike the buy: an odd remainder such as 250 must be able to go out whole.
  const long long q = std::min(SellQuantityFor(sellable, code, row.gddm, FALSE), kMaxBatchQuantity);
  if (q <= 0) {
    m_bRequestBusy = 0;
    if (m_helpers.pGui != nullptr) {
      m_helpers.pGui->MessageBox(Res(kStrNothingToSell), Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
    }
    return;
  }
  // Must follow the sizing above, because it changes the count that SellQuantityFor divides by.
  if (SysSettings.USERQZQC) AdvanceQzqc(code, row.gddm);
  WriteTraceLog(Res(kStrQuickSellStart));
  SetBusyState(FALSE);
  m_nWtSide = sellSide ? 1 : 0;
  SendWtBatch(1, code, name, row.gddm, row.nzhlb, "", "", p, BatchQuantity(q));
  if (m_nWtOk + m_nWtFail == m_nWtTotal || g_hQzPanel.load() != m_hWnd) {
    WriteTraceLog(Res(kStrQuickSellEnd));
    m_bRequestBusy = 0;
    if (g_hQzPanel.load() == m_hWnd) SetBusyState(TRUE);
  }
}

LRESULT CQzHQksDlg::OnClearoutSell(WPARAM, LPARAM) {
  // The clear-out of all holdings comes with its own confirmation in a
  // later step; until then F5 sells nothing.
  WriteTraceLog("clear-out sell: not offered yet");
  return 0;
}

// ---- buyable and sellable quantities ----

void CQzHQksDlg::UpdateMaxBuyable() {
  // Fetches the typed code and price into the members before they are read.
  UpdateData(TRUE);
  if (!IsCompleteCode(m_strBuyCode)) return;
  const double price = Atof(m_strBuyPrice);
  if (!(price > 0.0)) {
    m_strMaxBuy.clear();
    UpdateData(FALSE);
    InvalidateDlgItem(this, static_cast<int>(qz::kMaxBuy));
    return;
  }
  TrimString(m_strBuyCode);
  double available = 0.0, balance = 0.0;
  if (m_pClientInfo != nullptr && m_pClientInfo->pFundsLock2 != nullptr) {
    ScopedLock lock(*m_pClientInfo->pFundsLock2);
    available = m_pClientInfo->Zj2.available[0];
    balance = m_pClientInfo->Zj2.balance[0];
  }
  if (available <= 0.0 && balance <= 0.0) return;  // the funds are not known yet
  std::string text;
  if (available > 0.0) {
    // The fee is taken on the whole available amount.
    const double fee = std::max(available * m_dFeeRate, m_dMinFee);
    // If the fee eats up the whole available amount, q is 0 and the text stays empty rather than
    // showing a zero.
    const long long q = available > fee ? SharesFor(available - fee, price) / kLot * kLot : 0;
    if (q > 0) text = Format("%I64d", q);
  }
  // An unchanged figure skips the write-back and the repaint.
  if (text == m_strMaxBuy) return;
  m_strMaxBuy = text;
  UpdateData(FALSE);
  InvalidateDlgItem(this, static_cast<int>(qz::kMaxBuy));
}

BOOL CQzHQksDlg::SendRowQuery(WORD function, int zhlb, const std::string& gddm, int value) {
  IAddinPort* port = m_helpers.pPort;
  if (g_bExit || port == nullptr) return FALSE;
  HostRef<IKrClient> client(port->GetActiveClient());
  if (!client) return FALSE;
  HostRef<IKrJob> job(client->CreateJob(0, 0));
  if (!job) return FALSE;
  const char* account = client->GetAccountId();
  job->SetFieldText(f::kAccountId, account != nullptr ? account : "", 0);
  job->SetFieldInt(f::kAccountClass, zhlb);
  job->SetFieldText(f::kGddm, gddm.c_str(), 0);
  job->SetFunction(function);
  // Only the low 16 bits of value travel in the reply tag: 0x12345 arrives as 0x2345.
  job->Send(m_hWnd, host::WM_HOST_REPLY, host::tag::WithKey(host::tag::kSellable, static_cast<WORD>(value & 0xFFFF)), 0);
  return TRUE;
}

void CQzHQksDlg::QueryMaxSellable(int flag) {
  UpdateData(TRUE);
  if (!IsCompleteCode(m_strSellCode) || !IsQzCode(m_strSellCode.c_str())) return;
  TrimString(m_strSellCode);
  SetBusyState(FALSE);
  m_sellGddmRow = MarketGddmRow(m_strSellCode);
  // A sell taken from a holding keeps the market row's nzhlb but queries under that holding's own
  // gddm.
  if (m_bSellFromGf) std::snprintf(m_sellGddmRow.gddm, sizeof m_sellGddmRow.gddm, "%s", m_strSellGfGddm.c_str());
  // A query that could not be sent brings no answer, so the busy state is undone at once.
  if (!SendRowQuery(host::fn::kHoldings, m_sellGddmRow.nzhlb, m_sellGddmRow.gddm, flag)) SetBusyState(TRUE);
}

void CQzHQksDlg::OnBuyAll() {
  m_editBuyQty.SetWindowText(m_strMaxBuy);
  m_editBuyQty.SetFocus();
  // Selects the whole text, so that typing replaces the figure.
  m_editBuyQty.SetSel(0, -1);
}

void CQzHQksDlg::OnSellAll() {
  m_editSellQty.SetWindowText(m_strMaxSell);
  m_editSellQty.SetFocus();
  m_editSellQty.SetSel(0, -1);
}

// ---- the sizing radios: each choice is stored at once ----

namespace {

// The edits are read into the members first, because the closing UpdateData(FALSE) writes all
// bound members back and would otherwise overwrite what the user typed. The settings lock is
// released before saving.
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

void SetSellSizing(CQzHQksDlg* dlg, signed char mode) {
  dlg->UpdateData(TRUE);
  {
    ScopedLock lock(SysSettingsLock);
    // Must be cleared along with setting the mode: SellQuantityFor tests this flag first and would
    // ignore the mode.
    SysSettings.USERQZQC = 0;
    SysSettings.SELLVOLFLAG = mode;
  }
  if (CWnd* label = dlg->GetDlgItem(static_cast<int>(qz::kSellProgress))) label->ShowWindow(SW_HIDE);
  SaveSysSettings(dlg->m_helpers.pPort, SYSSET_SELLVOLFLAG);
  SaveSysSettings(dlg->m_helpers.pPort, SYSSET_USERQZQC);
  dlg->m_strSellQty.clear();
  dlg->UpdateData(FALSE);
}

}  // namespace

void CQzHQksDlg::OnBuyAllIn() { SetBuySizing(this, 1); }
void CQzHQksDlg::OnBuyFixedQty() { SetBuySizing(this, 2); }
void CQzHQksDlg::OnBuyFixedAmount() { SetBuySizing(this, 3); }
void CQzHQksDlg::OnSellAllOut() { SetSellSizing(this, 1); }
void CQzHQksDlg::OnSellFixedQty() { SetSellSizing(this, 2); }

// SELLVOLFLAG keeps its earlier value, but SellQuantityFor does not consult it while USERQZQC is
// set.
void CQzHQksDlg::OnSellInParts() {
  UpdateData(TRUE);
  {
    ScopedLock lock(SysSettingsLock);
    SysSettings.USERQZQC = 1;
  }
  if (CWnd* label = GetDlgItem(static_cast<int>(qz::kSellProgress))) label->ShowWindow(SW_SHOW);
  SaveSysSettings(m_helpers.pPort, SYSSET_USERQZQC);
  m_strSellQty.clear();
  UpdateData(FALSE);
}
