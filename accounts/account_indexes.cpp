#include "accounts/account_indexes.h"

#include <cstring>
#include <string>

#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "module/order_record.h"
#include "platform/text/format.h"
#include "services/account_lists.h"
#include "services/sys_settings.h"

namespace {

bool Usable(const ClientInfo* rec) { return rec != nullptr && rec->bLoggedIn != 0 && g_bExit == 0; }

std::string GfLockKey(const char* code, const char* gddm, int setcode, const char* xwdm) {
  return Format("%s%s%d%s", code ? code : "", gddm ? gddm : "", setcode, xwdm ? xwdm : "");
}

// Order number and fill number with a separator neither holds, so "12"+"345"
// and "123"+"45" are two fills.
std::string PairKey(const char* orderNumber, const char* fillNumber) {
  return Format("%s|%s", orderNumber, fillNumber);
}

YmdInfo* AddPreset(ClientInfo* rec, YmdInfo preset, bool settingsCycle) {
  if (!rec) return nullptr;
  ScopedLock lock(*rec->pYmdLock);
  preset.nymdid = rec->nYmdSerial++;
  if (settingsCycle) {
    preset.cycle_type = SettingValue(SysSettings.cycle_type);
    preset.cycle_nminute = SettingValue(SysSettings.cycle_nminute);
    preset.bcftip = SettingValue(SysSettings.bcftip);
  }
  auto* copy = new YmdInfo(preset);
  rec->YmdList.push_back(copy);
  ExchangeYmdList(rec, FALSE);
  IndexYmdRecord(rec, copy);
  return copy;
}

}  // namespace

YmdInfo* AddYmdRecord(ClientInfo* rec, YmdInfo preset) { return AddPreset(rec, preset, true); }
YmdInfo* AddPanelYmdRecord(ClientInfo* rec, YmdInfo preset) { return AddPreset(rec, preset, false); }

void IndexYmdRecord(ClientInfo* rec, YmdInfo* preset) REQUIRES(rec->pYmdLock) {
  if (!rec || !preset) return;
  rec->YmdIndex[YmdIndexKey(*preset)] = preset;
}

YmdInfo* FindYmdRecord(ClientInfo* rec, const YmdInfo* key) {
  if (!rec || !key) return nullptr;
  ScopedLock lock(*rec->pYmdLock);
  auto it = rec->YmdIndex.find(YmdIndexKey(*key));
  return it == rec->YmdIndex.end() ? nullptr : it->second;
}

ZyzsInfo* FindZyzsRecord(ClientInfo* rec, const ZyzsInfo* key) {
  if (!rec || !key) return nullptr;
  ScopedLock lock(*rec->pZyzsLock);
  auto it = rec->ZyzsIndex.find(key->zqdm);
  return it == rec->ZyzsIndex.end() ? nullptr : it->second;
}

int GetZyzsType(ClientInfo* rec, const char* code) {
  if (!rec || !code) return 0;
  ScopedLock lock(*rec->pZyzsLock);
  auto it = rec->ZyzsIndex.find(code);
  if (it == rec->ZyzsIndex.end() || !it->second) return 0;
  const ZyzsInfo& z = *it->second;
  const bool profit = z.bzy || z.bhl;
  if (profit && z.bzs) return 3;
  if (profit) return 1;
  if (z.bzs) return 2;
  return 0;
}

BOOL IsHoldingLocked(ClientInfo* rec, const char* code, int setcode, const char* gddm, const char* xwdm) {
  if (!rec || rec->nGfLockCount == 0) return FALSE;
  ScopedLock lock(*rec->pGfLockLock);
  return rec->GfLockIndex.count(GfLockKey(code, gddm, setcode, xwdm)) ? TRUE : FALSE;
}

int RemoveGflockRecord(ClientInfo* rec, const char* code, int setcode, const char* gddm, const char* xwdm) {
  if (!rec) return 0;
  ScopedLock lock(*rec->pGfLockLock);
  auto same = [](const char* a, const char* b) { return std::strcmp(a, b ? b : "") == 0; };
  for (auto it = rec->GfLockList.begin(); it != rec->GfLockList.end(); ++it) {
    if (g_bExit || !rec->bLoggedIn) return 0;
    GfLockInfo* g = *it;
    if (same(g->zqdm, code) && same(g->gddm, gddm) && g->setcode == setcode && same(g->xwdm, xwdm)) {
      rec->GfLockIndex.erase(GfLockKey(g->zqdm, g->gddm, g->setcode, g->xwdm));
      rec->GfLockList.erase(it);
      delete g;
      ExchangeGflockList(rec, FALSE);
      return 0;
    }
  }
  return 0;
}

int LookupAccountPair(ClientInfo* rec, const char* fillNumber, const char* orderNumber) {
  if (!Usable(rec)) return 0;
  const std::string key = PairKey(orderNumber ? orderNumber : "", fillNumber ? fillNumber : "");
  ScopedLock lock(*rec->pSeenFillLock);
  return rec->SeenFills.insert(key).second ? 0 : 1;
}

void StoreAccountPair(ClientInfo* rec, const char* fillNumber, const char* orderNumber) {
  if (!Usable(rec) || !fillNumber || !*fillNumber || !orderNumber || !*orderNumber) return;
  const std::string key = PairKey(orderNumber, fillNumber);
  ScopedLock lock(*rec->pSeenFillLock);
  rec->SeenFills.insert(key);
}

WtRecord* RemoveAccountIndexEntry(ClientInfo* rec, const char* orderNumber) {
  if (!Usable(rec) || !orderNumber || !*orderNumber) return nullptr;
  WtRecord* order = nullptr;
  {
    ScopedLock lock(*rec->pOpenWtLock);
    auto it = rec->OpenWtMap.find(orderNumber);
    if (it == rec->OpenWtMap.end()) return nullptr;
    order = it->second;
  }
  bool open = false;
  {
    // The order's fields belong to the order lock; never hold both.
    ScopedLock lock(*rec->pWtLock);
    open = IsWtOpen(*order);
  }
  if (open) return order;
  ScopedLock lock(*rec->pOpenWtLock);
  auto it = rec->OpenWtMap.find(orderNumber);
  if (it != rec->OpenWtMap.end() && it->second == order) rec->OpenWtMap.erase(it);
  return nullptr;
}
