// "设 置" of the holding take-profit/stop-loss dialog: checks the input in a
// fixed order (the first fault gets its message and the focus), shows the
// whole rule in words for confirmation, then updates, switches off or
// creates the account's rule for the security and saves the list.
//
// The account's rule is the one its index names for the code, found under
// the account's take-profit/stop-loss lock; so a rule that the trigger
// engine holds at the moment is never shadowed by a second one for the same
// holding. While the engine has the rule in hand (its order is being placed
// or waits for the trader) it is left alone and the trader is told to try
// again. A percent rule needs a cost above 0: the engine divides by it.
#include <cstring>
#include <ctime>

#include "dialogs/dialog_helpers.h"
#include "dialogs/gf_zyzs_dlg.h"
#include "host/gui_utility.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "module/ymd_notices.h"
#include "platform/kernel/sync.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "resources/gf_zyzs_dialog.h"
#include "services/account_lists.h"
#include "services/text_helpers.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"
#include "triggers/record_removal.h"
#include "triggers/triggered_order.h"

namespace {

constexpr UINT kStrEnterCost = 10212;      // 请输入成本价!
constexpr UINT kStrEnterProfit = 10213;    // 10213..10217 by unit
constexpr UINT kStrProfitLine = 10218;     // 10218..10222 by unit
constexpr UINT kStrNoProfit = 10223;       // 不启用止盈功能
constexpr UINT kStrEnterLoss = 10224;      // 10224..10228 by unit
constexpr UINT kStrLossLine = 10229;       // 10229..10233 by unit
constexpr UINT kStrNoLoss = 10234;         // 不启用止损功能
constexpr UINT kStrEnterPullback = 10235;  // 请输入盈利后回落比例(%)
constexpr UINT kStrThresholdPart = 10236;  // 10236..10240 by unit
constexpr UINT kStrPullbackLine = 10241;   // %s,盈利回落%%%s时,获利卖出
constexpr UINT kStrNoPullback = 10242;     // 不启用盈利后回落获利功能
constexpr UINT kStrEnterMinutes = 10243;   // 请输入有效分钟数!
constexpr UINT kStrConfirm = 10244;
constexpr UINT kStrAutoOrder = 10245;
constexpr UINT kStrAskFirst = 10246;
constexpr UINT kStrValidityLine = 10247;
constexpr UINT kStrMinutesLine = 10248;
constexpr UINT kStrValidity = 10329;       // 10329..10331 by validity
constexpr UINT kStrRuleBusy = 11250;       // the engine has the rule in hand

constexpr int kUnits = 5;
constexpr int kPercentUnit = 0;
constexpr int kCodeBytes = 10;
constexpr int kNameBytes = 20;

// A unit box's selection as a table index: one outside the five reads 0.
int UnitIndex(int unit) { return unit >= 0 && unit < kUnits ? unit : 0; }

}  // namespace

void CGfZyzsDlg::OnSet() {
  UpdateData(TRUE);
  std::string cost = m_strCost;
  TrimString(cost);
  if (cost.empty()) {
    dialogs::Refuse(m_helpers, this, Res(kStrEnterCost), IDC_ZYZS_COST);
    return;
  }

  const int profitUnit = m_cmbProfitUnit.GetCurSel();
  std::string profitLine = Res(kStrNoProfit);
  double profit = 0;
  if (m_bProfit) {
    std::string text = m_strProfit;
    TrimString(text);
    profit = dialogs::TextNumber(text);
    if (!(profit > 0)) {
      dialogs::Refuse(m_helpers, this, Res(kStrEnterProfit + UnitIndex(profitUnit)), IDC_ZYZS_PROFIT);
      return;
    }
    profitLine = Format(Res(kStrProfitLine + UnitIndex(profitUnit)), profit);
  }

  const int lossUnit = m_cmbLossUnit.GetCurSel();
  std::string lossLine = Res(kStrNoLoss);
  double loss = 0;
  if (m_bLoss) {
    std::string text = m_strLoss;
    TrimString(text);
    loss = dialogs::TextNumber(text);
    if (!(loss > 0)) {
      dialogs::Refuse(m_helpers, this, Res(kStrEnterLoss + UnitIndex(lossUnit)), IDC_ZYZS_LOSS);
      return;
    }
    lossLine = Format(Res(kStrLossLine + UnitIndex(lossUnit)), loss);
  }

  const int thresholdUnit = m_cmbThresholdUnit.GetCurSel();
  std::string pullbackLine = Res(kStrNoPullback);
  double threshold = 0;
  if (m_bPullback) {
    std::string text = m_strThreshold;
    TrimString(text);
    threshold = dialogs::TextNumber(text);
    if (!(threshold > 0)) {
      dialogs::Refuse(m_helpers, this, Res(kStrEnterProfit + UnitIndex(thresholdUnit)), IDC_ZYZS_THRESHOLD);
      return;
    }
    std::string percent = m_strPercent;
    TrimString(percent);
    if (dialogs::TextInteger(percent) <= 0) {
      dialogs::Refuse(m_helpers, this, Res(kStrEnterPullback), IDC_ZYZS_PULLBACK);
      return;
    }
    const std::string part = Format(Res(kStrThresholdPart + UnitIndex(thresholdUnit)), threshold);
    pullbackLine = Format(Res(kStrPullbackLine), part, m_strPercent);
  }

  const int validity = m_cmbTimeLimit.GetCurSel();
  if (validity == 0) {
    std::string minutes = m_strMinutes;
    TrimString(minutes);
    if (dialogs::TextInteger(minutes) == 0) {
      dialogs::Refuse(m_helpers, this, Res(kStrEnterMinutes), IDC_ZYZS_MINUTES);
      return;
    }
  }

  // A percent of a cost of 0 is no amount: the rule would fire at once or
  // never.
  const double costValue = dialogs::TextNumber(cost);
  const bool percent = (m_bProfit && profitUnit == kPercentUnit) || (m_bLoss && lossUnit == kPercentUnit) ||
                       (m_bPullback && thresholdUnit == kPercentUnit);
  if (percent && !(costValue > 0)) {
    dialogs::Refuse(m_helpers, this, Res(kStrEnterCost), IDC_ZYZS_COST);
    return;
  }

  ClientInfo* account = SelectedAccount();
  if (!account) return;

  const bool anyOn = m_bProfit || m_bLoss || m_bPullback;
  std::string text = Format(Res(kStrConfirm), dialogs::AccountLabel(m_helpers, account), m_strZqdm, m_strZqmc,
                            costValue, profitLine, lossLine, pullbackLine);
  if (anyOn) {
    text += Res(m_bAutoOrder ? kStrAutoOrder : kStrAskFirst);
    if (validity >= 0 && validity < 3) text += Format(Res(kStrValidityLine), Res(kStrValidity + validity));
    if (validity == 0) text += Format(Res(kStrMinutesLine), m_strMinutes);
  }
  if (dialogs::Box(m_helpers, this, text, host::kMessageBoxQuestion) == IDCANCEL) return;

  SYSTEMTIME now;
  GetLocalTime(&now);
  const YmdTime when{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
  auto fill = [&](ZyzsInfo& r) {
    r.mdsj = when;
    r.cbj = costValue;
    r.bzy = m_bProfit ? TRUE : FALSE;
    r.zylx = profitUnit;
    r.zybl = profit;
    r.bzs = m_bLoss ? TRUE : FALSE;
    r.zslx = lossUnit;
    r.zsbl = loss;
    r.bhl = m_bPullback ? TRUE : FALSE;
    r.hllx = thresholdUnit;
    r.dhlbl = threshold;
    r.hlbl = dialogs::TextNumber(m_strPercent);
    r.bcftip = m_bAutoOrder ? 0 : 1;
    r.cycle_type = validity;
    r.cycle_nminute = static_cast<int>(dialogs::TextInteger(m_strMinutes));
  };

  // The list maintenance first, as the engine's passes do.
  ZyzsInfo* active[kTriggerBatch] = {};
  RemoveZyzsRecord(account, active);

  ZyzsInfo* told = nullptr;
  bool busy = false;
  bool save = false;
  {
    ScopedLock lock(*account->pZyzsLock);
    ZyzsInfo* rule = IndexedRule(account);
    if (rule && rule->bbusy != 0) {
      busy = true;
    } else if (rule && !anyOn) {
      rule->bzy = FALSE;
      rule->bzs = FALSE;
      rule->bhl = FALSE;
      save = true;
    } else if (rule) {
      fill(*rule);
      told = rule;
      save = true;
    } else if (anyOn) {
      auto* created = new ZyzsInfo();
      std::snprintf(created->zqdm, sizeof created->zqdm, "%s", m_strZqdm.substr(0, kCodeBytes - 1).c_str());
      std::snprintf(created->zqmc, sizeof created->zqmc, "%s", Cut936(m_strZqmc, kNameBytes - 1).c_str());
      created->setcode = m_nSetcode;
      created->xsflag = m_nPriceDecimals;
      fill(*created);
      account->ZyzsList.push_back(created);
      account->ZyzsIndex[created->zqdm] = created;
      told = created;
      save = true;
    }
  }
  if (busy) {
    dialogs::Box(m_helpers, this, Res(kStrRuleBusy), MB_ICONINFORMATION);
    return;
  }
  // Told after the lock is left; the panel handles it before the save.
  if (told) NotifyPanel(account, told);
  if (save) {
    ScopedLock lock(*account->pZyzsLock);
    ExchangeZyzsList(account, FALSE);
  }
  if (m_nClientCount == 1) CDialog::OnOK();
}

void CGfZyzsDlg::NotifyPanel(ClientInfo* account, ZyzsInfo* rule) {
  const HWND panel = g_hVipPanelWnd.load();
  if (!panel || !::IsWindow(panel)) return;
  // Claimed by the panel as the trigger engine's rule notices are.
  SendClaimedNotice(panel, WM_ZYZS_CHANGED, new void*[2]{account, rule}, 1);
}
