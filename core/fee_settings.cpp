#include "core/fee_settings.h"

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/fyx_addin.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/text/cp936.h"
#include "platform/text/parse.h"
#include "platform/ui/afx_app.h"
#include "services/account_snapshots.h"
#include "services/sys_settings.h"

namespace {

constexpr int kFeeTextSize = 100;

// A configuration text: at most its field's bytes, even without a terminator.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

struct FeeSetting {
  const char* name;
  const char* def;
  double factor;
  double whenZero;
  std::string (*fallback)(const ClientInfo* rec);
  std::atomic<double> ClientInfo::*field;
};

const FeeSetting kFeeSettings[] = {
    {"vipfee", "", 0.0001, 0.0008, [](const ClientInfo* r) { return FieldText(r->Config.FYXVIPCSFL); },
     &ClientInfo::VipFeeRate},
    {"qhbzjbl", "12", 0.01, 0.12, [](const ClientInfo* r) { return FieldText(r->Config.GZQHBZJBL); },
     &ClientInfo::QhBzjRatio},
    {"qhfee", "5", 0.0001, 0.0005, [](const ClientInfo* r) { return FieldText(r->Config.GZQHCSFL); },
     &ClientInfo::QhFeeRate},
};


}  // namespace

void LoadFeeSettings(IAddinPort* port, ClientInfo* rec) {
  if (rec == nullptr) return;
  const std::string key = "F" + rec->szAccountId;
  for (const FeeSetting& s : kFeeSettings) {
    char text[kFeeTextSize] = {};
    std::strncpy(text, s.def, kFeeTextSize - 1);  // also when the profile is missing
    ExchangeSysSetString(port, TRUE, "fyx", s.name, key.c_str(), text, kFeeTextSize, s.def);
    std::string value = text;
    if (Atof(value) == 0) value = Cut936(s.fallback(rec), kFeeTextSize - 1);
    double rate = Atof(value) * s.factor;
    if (rate == 0) rate = s.whenZero;
    (rec->*s.field).store(rate);
  }
}

void CFyxAddin::OnFeeSettingsChanged(int, int) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (g_bExit) return;
  std::vector<ClientInfo*> accounts(kSnapshotCapacity);
  const int n = SnapshotAccounts(accounts.data(), kSnapshotCapacity);
  for (int i = 0; i < n && !g_bExit; ++i) {
    if (accounts[static_cast<size_t>(i)] != nullptr) LoadFeeSettings(GetPort(), accounts[static_cast<size_t>(i)]);
  }
}
