// The warrant quick-order command ("vips.fyx", "DorvaJy.M-1_FN6"): checks
// that the current account may trade warrants here, then runs the panel
// modally until the trader closes it.
#include "core/warrant_command.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/app.h"
#include "core/feature_entry.h"
#include "core/fyx_addin.h"
#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"
#include "platform/ui/afx_dialog.h"
#include "platform/ui/message_box.h"
#include "services/account_kinds.h"
#include "services/sys_settings.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrInfoCaption = 10001;
constexpr UINT kStrTradeLocked = 10061;
constexpr UINT kStrQueryOnly = 10062;
constexpr UINT kStrServiceNotForAccount = 11101;
constexpr UINT kStrNoWarrantTrading = 10910;
constexpr UINT kStrNonTradingAccount = 11023;
constexpr UINT kStrOrdinaryCentre = 10067;
constexpr UINT kStrFeeNotice = 10068;
constexpr UINT kStrNoFeeRate = 10069;
constexpr UINT kStrPanelStart = 10070;
constexpr UINT kStrPanelExit = 10071;

// Account kinds with texts of their own.
constexpr int kKindCredit = 16;
constexpr int kKindFixedFeeNotice = 42;

constexpr int kFeeBuffer = 100;

// Set once by the panel's folder during static initialisation.
WarrantPanelFactory g_warrantPanelFactory = nullptr;

const char* Text(UINT id) { return GetResString(nullptr, id); }

void Notice(const HostHelpers& h, const std::string& text) {
  if (h.pGui) h.pGui->MessageBox(text.c_str(), Text(kStrInfoCaption), MB_ICONINFORMATION, nullptr, 0);
}

// The text as a decimal number; anything that is not one counts as 0.
double RateOf(const char* text) {
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  return end == text ? 0.0 : v;
}

}  // namespace

WarrantPanelFactory SetWarrantPanelFactory(WarrantPanelFactory factory) {
  WarrantPanelFactory previous = g_warrantPanelFactory;
  g_warrantPanelFactory = factory;
  return previous;
}

WarrantPanelFactory GetWarrantPanelFactory() { return g_warrantPanelFactory; }

int CFyxAddin::OnWarrantPanelCommand(CFeatureEntry* entry, HWND, IFeature*, IFeature**) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  const WarrantPanelFactory factory = g_warrantPanelFactory;
  if (!factory) return CommandNotBuilt(entry);
  const HostHelpers& h = Helpers();
  IAddinPort* port = h.pPort;
  if (!port) return 0;

  if (port->IsTradeLocked()) {
    Notice(h, Text(kStrTradeLocked));
    return 0;
  }
  if (g_nQueryOnlyMode) {
    Notice(h, Text(kStrQueryOnly));
    return 0;
  }
  ClientInfo* rec = CurrentAccount();
  // Records are freed only by the logout, on this thread: rec stays valid
  // until the panel runs.
  if (!rec) return 0;
  if (rec->nParam281 || rec->nParam500) {
    Notice(h, Text(rec->nKind == kKindCredit ? kStrServiceNotForAccount : kStrNoWarrantTrading));
    return 0;
  }
  if (IsKind36Off(rec)) {
    Notice(h, Text(kStrNonTradingAccount));
    return 0;
  }
  if (rec->Config.FYXMUSTVIPHOST && !rec->bVipHost) {
    Notice(h, Text(kStrOrdinaryCentre));
    return 0;
  }

  char stored[kFeeBuffer] = {};
  ExchangeSysSetString(port, TRUE, "fyx", "qzfee", Format("F%s", rec->szAccountId).c_str(), stored, kFeeBuffer,
                       "");
  stored[kFeeBuffer - 1] = '\0';
  const std::string configured(rec->Config.FYXQZCSFL, strnlen(rec->Config.FYXQZCSFL, sizeof rec->Config.FYXQZCSFL));
  if (!(RateOf(stored) > 0) && !(RateOf(configured.c_str()) > 0)) {
    Notice(h, rec->nKind == kKindFixedFeeNotice ? std::string(Text(kStrFeeNotice))
                                                 : Format(Text(kStrNoFeeRate), rec->szAccountId));
    // Where the trader can enter the rate, however the box was answered.
    port->RunFeature(kWarrantFeeSettingsPage, 1);
    return 0;
  }

  LoadUserSettings();
  WriteTraceLog(Text(kStrPanelStart));
  {
    std::unique_ptr<CDialog> panel(factory(this));
    if (panel) panel->DoModal();
  }
  WriteTraceLog(Text(kStrPanelExit));
  return 1;
}
