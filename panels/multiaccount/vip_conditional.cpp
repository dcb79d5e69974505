// Conditional presets: the buttons 追涨 and 抄底 (buy side) and 止盈 and 止损
// (sell side) turn the side's code, price and quantity into one preset
// order of the side's account instead of an order: a buy for the host's
// current account, bounded by what it may buy; a sell for the account
// chosen for the sell code, bounded by what it may sell (kind 32: not
// bounded). The record goes into the account's preset list, where the
// trigger engine watches it, and its row into list 8858. No request goes
// to the host.
//
// Money first: no preset is made without a shareholder code of the
// security's own market (it would fire with another market's code), and
// the preset's market and price decimals are those of its own code, not of
// whichever security the panel set up last. A code the host does not know
// makes no preset. Each refusal is written to the trace.
//
// User-interface thread only; no other click starts while one is in hand.
#include <algorithm>
#include <cstdio>
#include <string>

#include "accounts/account_indexes.h"
#include "accounts/order_cache.h"
#include "host/stock_data.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/kernel/clock.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "services/account_kinds.h"
#include "services/shareholder_codes.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tessel/mlang/safe_sprintf.h"

namespace {

constexpr unsigned kMinBuy = 100;
constexpr int kAccountKindUnbounded = 32;
constexpr int kMaxPanelAccounts = 500;

void Trace(const std::string& what, const std::string& code) {
  WriteTraceLog(Format("多帐户面板: 预埋单未建立 %s: %s", code.c_str(), what.c_str()).c_str());
}

void SetYmdTimeNow(YmdTime* t) {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  t->year = st.wYear;
  t->month = st.wMonth;
  t->day = st.wDay;
  t->hour = st.wHour;
  t->minute = st.wMinute;
  t->second = st.wSecond;
}

}  // namespace

void CVipHQksDlg::OnChaseBuy() { PlaceConditionalPreset(0); }
void CVipHQksDlg::OnDipBuy() { PlaceConditionalPreset(1); }
void CVipHQksDlg::OnTakeProfit() { PlaceConditionalPreset(2); }
void CVipHQksDlg::OnStopLoss() { PlaceConditionalPreset(3); }

void CVipHQksDlg::PlaceConditionalPreset(int mdtype) {
  const int side = mdtype <= 1 ? 0 : 1;
  if (!OrderClickMayStart()) return;
  const ClickInHand hand(this);
  std::string code, name;
  double price = 0.0;
  long long quantity = 0;
  // The entries' checks focus the entry at fault; the quantity edit
  // empties before any preset is made.
  if (!ReadOrderEntries(side, &code, &name, &price, &quantity)) return;
  SetBusyState(FALSE);
  YmdInfo preset;
  preset.mdfs = 0;
  preset.mdtype = mdtype;
  preset.cfjg = price;
  StorePanelPresets(side, code, name, quantity, preset);
  SetBusyState(TRUE);
}

int CVipHQksDlg::StorePanelPresets(int side, const std::string& code, const std::string& name,
                                    long long quantity, const YmdInfo& terms) {
  const bool buy = side == 0;
  host::StockLookupInfo info{};
  if (!GetCodeMarket(code.c_str(), &info)) {
    Trace("证券代码未知", code);
    return 0;
  }
  YmdInfo preset = terms;
  preset.cycle_type = 2;
  preset.bfswt = buy ? m_bBuyReverse : m_bSellReverse;
  {
    ScopedLock lock(SysSettingsLock);
    preset.bnolimitfs = SysSettings.BNOLIMITFSWT;
    preset.fswtnum = SysSettings.FSWTCS;
  }
  ClientInfo* accounts[kMaxPanelAccounts] = {};
  const int n = buy ? GetCurrentClient(accounts) : GetSelectedClient(accounts);
  int made = 0;
  for (int i = 0; i < n && !g_bExit; ++i) {
    ClientInfo* rec = accounts[i];
    if (rec == nullptr) continue;
    GddmRow row{};
    std::string xwdm;
    long long bound = 0;
    if (buy) {
      if (rec->nMaxBuyQty < kMinBuy) continue;
      row = FirstGddmRow(rec);
      if (GetMarketGddm(rec, &row, code.c_str(), 0) < 0) {
        Trace("帐户没有该市场的股东代码", code);
        continue;
      }
      bound = rec->nMaxBuyQty;
    } else {
      std::string zjzh;
      PickZhForOrder(rec, code, &row, &xwdm, &zjzh, &bound);
      if (rec->nKind != kAccountKindUnbounded && bound <= 0) continue;
      if (rec->nKind == kAccountKindUnbounded) bound = quantity;
    }
    row.gddm[sizeof row.gddm - 1] = '\0';
    if (row.gddm[0] == '\0') {
      Trace("没有股东代码", code);
      continue;
    }
    preset.BRUNNING = 1;
    preset.bsflag = static_cast<SHORT>(buy ? 0 : 1);
    preset.wtfs = 0;
    std::snprintf(preset.zqdm, sizeof preset.zqdm, "%s", code.substr(0, 9).c_str());
    fyx::mlang::CopyText(preset.zqmc, static_cast<std::ptrdiff_t>(sizeof preset.zqmc), Cut936(name, 19));
    preset.wtsl = static_cast<int>(std::min(quantity, bound));
    std::snprintf(preset.gddm, sizeof preset.gddm, "%s", row.gddm);
    preset.zhlb = row.nzhlb;
    std::snprintf(preset.xwdm, sizeof preset.xwdm, "%s", buy ? "" : xwdm.substr(0, 19).c_str());
    SetYmdTimeNow(&preset.mdsj);
    // A time-sliced preset's first slice counts from its creation.
    if (preset.mdtype == 7 || preset.mdtype == 8) preset.flastfssj = preset.mdsj;
    preset.scflag = MarketFlagOfClass(rec, preset.zhlb);
    preset.xsflag = info.decimals;
    preset.setcode = ZhlbToSetcode(info.marketClass);
    YmdInfo* stored = AddYmdRecord(rec, preset);
    if (stored == nullptr) {
      Trace("预埋单未能保存", code);
      continue;
    }
    AddYmdRow(rec, preset, stored);
    ++made;
  }
  return made;
}
