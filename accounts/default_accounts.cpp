#include "accounts/default_accounts.h"

#include <cstring>
#include <string>
#include <vector>

#include "accounts/account_registry.h"
#include "host/addin_port.h"
#include "host/kr_client.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "platform/text/format.h"
#include "services/account_kinds.h"
#include "services/account_lists.h"
#include "services/account_snapshots.h"
#include "services/trace_log.h"
#include "tessel/mlang/safe_sprintf.h"

namespace {

std::string DefaultKey(int setcode, const char* code) { return Format("%d%s", setcode, code ? code : ""); }

// The list is the loading account's: it is saved in that account's profile
// only. Once that account's client has gone there is nowhere to save it
// (another account's profile holds that account's own list), so the change
// stays in memory and a trace line says so.
bool SaveDefaults(IAddinPort* port) REQUIRES(StockDefaultAccountLock) {
  const std::string token = g_szListUser;
  IKrClient* c = port ? port->GetClient(token.c_str()) : nullptr;
  if (!c) {
    WriteTraceLog(Format("默认账户列表未保存: 载入它的账户已退出 (%s)", token.c_str()).c_str());
    return false;
  }
  c->Release();
  return ExchangeGpdefzhList(port, token.c_str(), FALSE);
}

// The logged-in records (and those that are not, in all-accounts mode or
// with the special-refresh flag), in the snapshot's order; room for every
// record the registry holds.
std::vector<ClientInfo*> Snapshot() {
  size_t room = 0;
  {
    ScopedLock lock(AccountRegistryLock);
    room = ClientMap.size();
  }
  std::vector<ClientInfo*> out(room + 16);
  out.resize(static_cast<size_t>(SnapshotAccounts(out.data(), static_cast<int>(out.size()))));
  std::erase_if(out, [](ClientInfo* r) { return !r || !(r->bLoggedIn || AllAccountsMode || r->bSpecRef); });
  return out;
}

template <class Item>
long long ReadHolding(const std::unordered_map<std::string, Item*>& index, const std::string& key,
                      long long (*field)(const Item&)) {
  auto it = index.find(key);
  if (it == index.end() || !it->second) return 0;
  const long long v = field(*it->second);
  return v < 0 ? 0 : v;
}

std::string HoldingKey(const char* code, const char* gddm, const char* xwdm) {
  if (xwdm && *xwdm) return Format("%s%s%s", gddm ? gddm : "", code, xwdm);
  return Format("%s%s", gddm ? gddm : "", code);
}

}  // namespace

bool SetStockDefaultAccount(IAddinPort* port, const char* code, int setcode, int qsid, const char* realzjzh) {
  if (!code) return false;
  ScopedLock lock(StockDefaultAccountLock);
  const std::string key = DefaultKey(setcode, code);
  auto it = StockDefaultAccountMap.find(key);
  if (it == StockDefaultAccountMap.end()) {
    if (qsid == -1) return true;
    GpDefZhInfo& r = StockDefaultAccountList.emplace_back();
    fyx::mlang::CopyText(r.zqdm, sizeof r.zqdm, code);
    r.setcode = static_cast<SHORT>(setcode);
    r.qsid = qsid;
    fyx::mlang::CopyText(r.realzjzh, sizeof r.realzjzh, realzjzh ? realzjzh : "");
    StockDefaultAccountMap[DefaultKey(r.setcode, r.zqdm)] = &r;
  } else if (qsid == -1) {
    for (auto r = StockDefaultAccountList.begin(); r != StockDefaultAccountList.end() && !g_bExit;) {
      if (r->setcode == static_cast<SHORT>(setcode) && DefaultKey(r->setcode, r->zqdm) == key) {
        StockDefaultAccountMap.erase(key);
        r = StockDefaultAccountList.erase(r);
      } else {
        ++r;
      }
    }
  } else {
    it->second->qsid = qsid;
    fyx::mlang::CopyText(it->second->realzjzh, sizeof it->second->realzjzh, realzjzh ? realzjzh : "");
  }
  return SaveDefaults(port);
}

int GetStockDefaultAccountInfo(const char* code, int setcode, int* qsid, char* realzjzh) {
  if (qsid) *qsid = -1;
  if (realzjzh) realzjzh[0] = '\0';
  ScopedLock lock(StockDefaultAccountLock);
  auto it = StockDefaultAccountMap.find(DefaultKey(setcode, code));
  if (it != StockDefaultAccountMap.end() && it->second) {
    if (qsid) *qsid = it->second->qsid;
    if (realzjzh) fyx::mlang::CopyText(realzjzh, kDefaultAccountNameSize, it->second->realzjzh);
  }
  return 1;
}

int GetStockDefaultAccountEx(const char* code, int setcode, int* qsid, char* accountName) {
  int q = -1;
  char name[kDefaultAccountNameSize] = {};
  GetStockDefaultAccountInfo(code, setcode, &q, name);
  if (q != -1) {
    if (qsid) *qsid = q;
    if (accountName) fyx::mlang::CopyText(accountName, kDefaultAccountNameSize, name);
    return 1;
  }
  struct Choice {
    bool set = false;
    int kind = -1;
    std::string name;
  } answer, second, last;
  if (!g_bExit && code) {
    const std::string key = DefaultKey(setcode, code);
    std::vector<ClientInfo*> accounts = Snapshot();
    long long most201 = 0, most200 = 0;
    for (auto it = accounts.rbegin(); it != accounts.rend() && !g_bExit; ++it) {
      ClientInfo* rec = *it;
      int pin = TRUE;
      if (!PinAccount(rec, &pin)) continue;  // logged out meanwhile
      if (!IsKind36Off(rec)) {
        if (!last.set) last = {true, rec->nKind, rec->szAccountId};
        ScopedLock lock(*rec->pGfLock);
        auto h = rec->GfIndex.find(key);
        if (h != rec->GfIndex.end() && h->second) {
          if (h->second->kmsl > most201) {
            most201 = h->second->kmsl;
            answer = {true, rec->nKind, rec->szAccountId};
          } else if (h->second->gfsl > most200) {
            most200 = h->second->gfsl;
            second = {true, rec->nKind, rec->szAccountId};
          }
        }
      }
      PinAccount(rec, &pin);
    }
  }
  const Choice& c = answer.set ? answer : second.set ? second : last;
  if (qsid) *qsid = c.set ? c.kind : -1;
  if (accountName) fyx::mlang::CopyText(accountName, kDefaultAccountNameSize, c.set ? c.name : std::string());
  return 1;
}

ClientInfo* FindStockDefaultAccount(const char* code, int setcode) {
  int qsid = -1;
  char name[kDefaultAccountNameSize] = {};
  GetStockDefaultAccountInfo(code, setcode, &qsid, name);
  return qsid == -1 ? nullptr : FindAccountByQsid(qsid, name);
}

ClientInfo* FindAccountByQsid(int qsid, const char* accountName) {
  if (qsid == -1) return nullptr;
  ClientInfo* rec = FindAccountByTypeId(qsid, accountName ? accountName : "", 1);
  if (IsKind36Off(rec)) return nullptr;
  return rec;
}

long long FindAccountRecord(ClientInfo* rec, const char* code, const char* gddm, const char* xwdm) {
  if (!rec || !code || std::strlen(code) != 6) return 0;
  const std::string key = HoldingKey(code, gddm, xwdm);
  ScopedLock lock(*rec->pGfLock);
  return ReadHolding<GfListItem>(rec->GfIndex, key, [](const GfListItem& g) { return g.kmsl; });
}

long long GetHoldingQuantityBySetcode(ClientInfo* rec, const char* code, int setcode) {
  if (!rec || !code || std::strlen(code) != 6) return 0;
  const std::string key = Format("%d%s", static_cast<SHORT>(setcode), code);
  ScopedLock lock(*rec->pGfLock);
  return ReadHolding<GfListItem>(rec->GfIndex, key, [](const GfListItem& g) { return g.kmsl; });
}

long long GetPositionVolume(ClientInfo* rec, const char* code, const char* gddm, const char* xwdm, int selector) {
  if (!rec || !code) return 0;
  const std::string key = HoldingKey(code, gddm, xwdm);
  ScopedLock lock(*rec->pGfExLock);
  if (selector != 0) {
    return ReadHolding<GfListItemEx>(rec->GfExIndex, key,
                                     [](const GfListItemEx& g) { return static_cast<long long>(g.f721); });
  }
  return ReadHolding<GfListItemEx>(rec->GfExIndex, key,
                                   [](const GfListItemEx& g) { return static_cast<long long>(g.f723); });
}

double GetAccountFunds(ClientInfo* rec) {
  if (!rec) return 0.0;
  ScopedLock lock(*rec->pFundsLock2);
  return rec->Zj2.balance[0];
}
