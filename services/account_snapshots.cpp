#include "services/account_snapshots.h"

#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"

namespace {

bool Stopping() { return g_bExit.load() != 0; }

template <class Take>
int Walk(ClientInfo** out, int capacity, Take take) {
  if (Stopping() || out == nullptr || capacity <= 0) return 0;
  int n = 0;
  AccountRegistryLock.Lock();
  AccountLetGoMarks[GetCurrentThreadId()] = AccountRemovalCount;
  for (const auto& [key, rec] : ClientMap) {
    if (Stopping() || n >= capacity) break;
    if (rec != nullptr && take(key, rec)) out[n++] = rec;
  }
  AccountRegistryLock.Unlock();
  return Stopping() ? 0 : n;
}

// Keeps the records of a snapshot that pass keep, walked from the last.
template <class Keep>
int Collect(ClientInfo** out, int capacity, Keep keep) {
  if (out == nullptr || capacity <= 0) return 0;
  std::vector<ClientInfo*> all(kSnapshotCapacity);
  const int total = SnapshotAccounts(all.data(), kSnapshotCapacity);
  int n = 0;
  for (int i = total - 1; i >= 0 && n < capacity; --i) {
    if (Stopping()) return 0;
    if (keep(all[i])) out[n++] = all[i];
  }
  return n;
}

}  // namespace

int SnapshotAccounts(ClientInfo** out, int capacity) {
  return Walk(out, capacity, [](const std::string&, ClientInfo*) { return true; });
}

bool SnapshotAccountsLastFirst(std::vector<ClientInfo*>& table, std::vector<ClientInfo*>& work) {
  work.clear();
  if (table.empty()) table.resize(kSnapshotCapacity);
  int n = 0;
  for (;;) {
    n = SnapshotAccounts(table.data(), static_cast<int>(table.size()));
    if (n < static_cast<int>(table.size())) break;
    table.resize(table.size() * 2);
  }
  for (int i = n - 1; i >= 0; --i) {
    if (g_bExit.load() != 0) {
      work.clear();
      return false;
    }
    work.push_back(table[i]);
  }
  return true;
}

void StepEachAccount(const std::vector<ClientInfo*>& work, const std::function<void(ClientInfo*)>& step,
                     const std::function<void(ClientInfo*)>& failed) {
  for (ClientInfo* rec : work) {
    if (g_bExit.load() != 0) return;
    Sleep(10);
    try {
      step(rec);
    } catch (...) {
      failed(rec);
    }
  }
}

bool AccountUsable(const ClientInfo* rec) { return rec->bLoggedIn.load() != 0 && rec->bReady.load() != 0; }

int SnapshotAccountsWithKeys(ClientInfo** out, std::vector<std::string>& keys, int capacity) {
  return Walk(out, capacity, [&](const std::string& key, ClientInfo* rec) {
    if (rec->bLoggedIn.load() == 0) return false;
    keys.push_back(key);
    return true;
  });
}

int CollectWtNewQueryAccounts(ClientInfo** out, int capacity) {
  return Collect(out, capacity, [](ClientInfo* r) {
    return r->nFillsFunc.load() == 256 && r->nNewQueryProbe.load() == -1 && r->Config.SUPPORTFYXCX == 0;
  });
}

int CollectMonitoredAccounts(ClientInfo** out, int capacity) {
  return Collect(out, capacity, [](ClientInfo* r) {
    if (r->bLoggedIn.load() == 0) return false;
    if (r->nUserStatus == 3 || r->nUserStatus == 4 || r->nUserStatus == 6) return false;
    if (r->pHostComm[0] != nullptr && r->pHostComm[1] != nullptr) {
      r->pOpenWtLock->Lock();
      const bool open = !r->OpenWtMap.empty();
      r->pOpenWtLock->Unlock();
      return open;
    }
    return r->nConnectAttempts.load() < 3;
  });
}

void LetGoOfAccounts() {
  ScopedLock lock(AccountRegistryLock);
  auto it = AccountLetGoMarks.find(GetCurrentThreadId());
  if (it != AccountLetGoMarks.end()) it->second = AccountRemovalCount;
}

bool StillHeldBy(DWORD threadId, std::uint64_t stamp) {
  auto it = AccountLetGoMarks.find(threadId);
  return it != AccountLetGoMarks.end() && it->second < stamp;
}
