#include "accounts/account_registry.h"

#include "accounts/account_trace.h"
#include "host/addin_port.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/text/format.h"

std::string KindNameKey(int kind, const char* accountName) {
  return Format("%d|%s", kind, accountName ? accountName : "");
}

std::string UserAccountKey(const char* userKey, const char* accountId) {
  return Format("%s|%s", userKey ? userKey : "", accountId ? accountId : "");
}

std::string SingleAccountKey(const char* userKey) { return Format("%ssinglezjzh", userKey ? userKey : ""); }

std::string ClientMapKey(const char* token, const char* accountId) {
  return Format("%s|%s", token ? token : "", accountId ? accountId : "");
}

namespace {

ClientInfo* Lookup(const std::string& key) {
  ClientInfo* found = nullptr;
  {
    ScopedLock lock(AccountRegistryLock);
    if (AccountRegistry.empty()) return nullptr;
    auto it = AccountRegistry.find(key);
    if (it != AccountRegistry.end()) found = it->second;
  }
  if (!found || !found->bLoggedIn) return nullptr;
  return found;
}

}  // namespace

ClientInfo* FindAccountByTypeId(int kind, std::string accountName, BOOL) {
  return Lookup(KindNameKey(kind, accountName.c_str()));
}

ClientInfo* FindAccountByTypeIdChecked(int kind, const char* accountName, BOOL) {
  return Lookup(KindNameKey(kind, accountName));
}

ClientInfo* FindSingleAccount(const char* userKey, BOOL) {
  ClientInfo* rec = Lookup(SingleAccountKey(userKey));
  if (rec && rec->bSingleAccount > 1) return nullptr;
  return rec;
}

ClientInfo* FindAccountByNames(const char* userKey, const char* accountId, BOOL flag) {
  if (ClientInfo* single = FindSingleAccount(userKey, flag)) return single;
  return Lookup(UserAccountKey(userKey, accountId));
}

std::string FindAccountByTypeIdStr(int kind, const char* accountName) {
  ClientInfo* rec = FindAccountByTypeId(kind, accountName ? accountName : "", FALSE);
  return rec ? rec->szHelperAccount : std::string();
}

BOOL PinAccount(ClientInfo* rec, int* pinState) {
  if (!rec || !pinState) return FALSE;
  const bool pin = *pinState != FALSE;
  if (pin && (g_bExit || !rec->bLoggedIn)) return FALSE;
  if (!rec->pPinLock) return FALSE;
  int count = 0;
  {
    ScopedLock lock(*rec->pPinLock);
    rec->nPinCount += pin ? 1 : -1;
    *pinState = pin ? FALSE : TRUE;
    count = rec->nPinCount;
  }
  TraceLock(Format("%s  lockcount: %ld", rec->szAccountId, count));
  return TRUE;
}

StockListRecord* FindStockListRecord(ClientInfo* rec, const char* code) {
  if (g_bExit || !rec || !rec->bLoggedIn || !code || !*code || rec->nParam500 == 0) return nullptr;
  CSingleLock lock(rec->pStockMapLock, TRUE);  // the funds worker fills the map
  auto it = rec->StockListMap.find(code);
  return it == rec->StockListMap.end() ? nullptr : it->second;
}

int GetFyxHelper(IAddinPort* port) {
  if (!port) return 0;
  IHelper* helper = port->GetHelper(host::kHelperFyx);
  if (!helper) return 0;
  return static_cast<int>(host::FyxReloadPresetOrders(helper));
}
