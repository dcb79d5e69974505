// Timed presets and the take-profit/stop-loss dialog. The buttons 定时 of
// either side ask the trigger-time dialog (7011) for a moment or a
// time-sliced window and make one preset of the side's account that fires
// then, as the conditional presets do (vip_conditional.cpp). WM_OPEN_ZYZS
// from the holdings or accounts list opens the take-profit/stop-loss
// dialog (7010) for the row's security and the group's accounts that hold
// it; the holdings and the accounts pane are refreshed afterwards.
//
// Both dialogs come through core/'s seams, which the folders that build
// them fill; the panel holds no lock while one runs, and the accounts
// offered to the rule dialog are pinned for its run.
//
// User-interface thread only.
#include <string>
#include <vector>

#include "accounts/account_registry.h"
#include "accounts/quote_reads.h"
#include "core/smart_panel_seams.h"
#include "core/trading_dialogs.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/text/parse.h"

namespace {

constexpr int kMaxRuleAccounts = 500;

}  // namespace

void CVipHQksDlg::OnTimedBuy() { PlaceTimedPreset(0); }
void CVipHQksDlg::OnTimedSell() { PlaceTimedPreset(1); }

void CVipHQksDlg::PlaceTimedPreset(int side) {
  if (!OrderClickMayStart()) return;
  const ClickInHand hand(this);  // for the dialog's run too
  std::string code, name;
  double price = 0.0;
  long long quantity = 0;
  // A cancelled dialog keeps every entry: the quantity empties only after
  // the dialog's OK.
  if (!ReadOrderEntries(side, &code, &name, &price, &quantity, false)) return;
  if (!KnownCodeOrSay(code)) return;
  TriggerTimeDialogRunner run = GetTriggerTimeDialogRunner();
  if (run == nullptr) {
    TraceNotBuilt("dialog", 7011);
    return;
  }
  TriggerTimeChoice when;
  const INT_PTR result = run(m_helpers, m_hWnd, &when);
  if (result != IDOK || !PanelOpen()) return;
  (side == 0 ? m_strBuyQty : m_strSellQty).clear();
  ShowData();
  SetBusyState(FALSE);

  const bool sliced = when.nMode != 0;
  YmdInfo preset;
  preset.mdfs = 1;
  preset.mdtype = side == 0 ? (sliced ? 7 : 5) : (sliced ? 8 : 6);
  // A timed buy fires at the price of its moment; a timed sell keeps the
  // price typed.
  preset.cfjg = side == 0 ? 0.0 : price;
  if (sliced) {
    preset.bperday = when.bEveryDay;
    preset.fsstartsj = when.start;
    preset.fsendsj = when.end;
    preset.fsspan = Atoi(when.strInterval);
  } else {
    preset.cfsj = when.trigger;
  }
  StorePanelPresets(side, code, name, quantity, preset);
  SetBusyState(TRUE);
}

LRESULT CVipHQksDlg::OnOpenZyzs(WPARAM wp, LPARAM) {
  CTradeListCtrl& list = wp == 1 ? m_listZhGf : m_listZh;
  int row = 0;
  if (wp == 1) {
    row = m_listZhGf.GetFirstSelectedRow();
    if (row < 0 || m_listZhGf.GetRowNrowttype(row) != 0) return 0;
  }
  const std::string code = list.GetRowZqdm(row);
  const std::string name = list.GetRowZqmc(row);
  const int market = list.GetRowNscflag(row);
  const TradingDialogs* dialogs = GetTradingDialogs();
  if (dialogs == nullptr || dialogs->holdingZyzs == nullptr) {
    TraceNotBuilt("dialog", 7010);
    return 0;
  }
  // The dialog holds 500 accounts: the first 500 holders are offered.
  std::vector<ClientInfo*> group(kMaxRuleAccounts);
  const int count = GetGroupClients(group.data());
  std::vector<ClientInfo*> holders;
  std::vector<int> pins;
  for (int i = 0; i < count && !g_bExit && static_cast<int>(holders.size()) < kMaxRuleAccounts; ++i) {
    if (!IsCodeInAccountIndex(group[i], code.c_str())) continue;
    int pin = TRUE;
    if (!PinAccount(group[i], &pin)) continue;
    holders.push_back(group[i]);
    pins.push_back(pin);
  }
  dialogs->holdingZyzs(m_helpers.pOwner, m_hWnd, code, name, holders);
  for (size_t i = 0; i < holders.size(); ++i) PinAccount(holders[i], &pins[i]);
  if (!PanelOpen()) return 0;
  FillZhGfList();
  SwitchLowerPane(1);
  m_bSkipZhReselect = 0;
  FillZhList(market, code);
  return 0;
}
