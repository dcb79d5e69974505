#include "triggers/subscribe_codes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "accounts/account_registry.h"
#include "host/addin_port.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "module/order_record.h"
#include "platform/base/thread_annotations.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "services/account_kinds.h"
#include "services/account_snapshots.h"
#include "services/open_orders.h"
#include "services/quote_state.h"
#include "services/trace_log.h"

namespace {

constexpr size_t kMaxEntries = 50;
constexpr size_t kEntrySize = 7;  // market digit, six-character code
constexpr size_t kSlotSize = 10;  // market byte, code of at most 9, zeros
constexpr DWORD kGapMs = 3000;
constexpr int kHelperBufferSize = 1024;
constexpr int kHelperCapacity = 1000;
constexpr int kStockKind = 39;
constexpr int kFuturesKind = 59;

using Slot = std::array<char, kSlotSize>;

bool Stopping() { return g_bExit.load() != 0; }
bool Usable(const ClientInfo* rec) { return AccountUsable(rec); }

CCriticalSection CollectLock;

// What was handed to the host last, and when the last collection was.
struct Handed {
  bool collected = false;
  DWORD lastTick = 0;
  std::string stock;  // the entries as text, market digits included
  std::vector<Slot> futures;
};
Handed LastHanded GUARDED_BY(CollectLock);

// A stock entry of a market and a code, or "" when it would not be 7
// characters: a market that is no single digit (the classes 12..14 stand
// for market 0) or a code that is not six characters.
std::string StockEntry(int market, const char* code, size_t room) {
  if (market >= 12 && market <= 14) market = ZhlbToSetcode(market);
  if (market < 0 || market > 9 || !code) return {};
  const size_t n = strnlen(code, room);
  if (n != kEntrySize - 1) return {};
  for (size_t i = 0; i < n; ++i)
    if (code[i] <= ' ' || code[i] > '~') return {};
  return std::string(1, static_cast<char>('0' + market)) + std::string(code, n);
}

struct Lists {
  std::vector<std::string> stock;
  std::vector<Slot> futures;

  bool StockFull() const { return stock.size() >= kMaxEntries; }
  bool FuturesFull() const { return futures.size() >= kMaxEntries; }
  // Entries are compared whole, never as a run of text that could straddle
  // two entries.
  void AddStock(const std::string& entry) {
    if (entry.size() != kEntrySize || StockFull()) return;
    if (std::find(stock.begin(), stock.end(), entry) == stock.end()) stock.push_back(entry);
  }
  void AddFutures(int setcode, const char* code, size_t room) {
    if (FuturesFull()) return;
    const size_t n = strnlen(code, std::min(room, kSlotSize - 1));
    if (n == 0) return;
    Slot slot = {};
    slot[0] = static_cast<char>(setcode & 0xff);
    std::memcpy(slot.data() + 1, code, n);
    if (std::find(futures.begin(), futures.end(), slot) == futures.end()) futures.push_back(slot);
  }
};

// The 7-character entries a helper lists, in order.
void ReadHelperList(IHelper* helper, bool vip, Lists& lists) {
  if (!helper) return;
  char buffer[kHelperBufferSize] = {};
  int count = 0;
  if (vip) {
    host::VipGetCodeList(helper, buffer, kHelperCapacity, &count);
  } else {
    host::PolicyGetCodeList(helper, buffer, kHelperCapacity, &count);
  }
  // The count is the helper's word: only what fits the capacity is read.
  const int n = std::clamp(count, 0, kHelperCapacity / static_cast<int>(kEntrySize));
  for (int i = 0; i < n; ++i) {
    if (lists.StockFull() || Stopping()) return;
    const char* e = buffer + static_cast<size_t>(i) * kEntrySize;
    if (e[0] < '0' || e[0] > '9') continue;
    lists.AddStock(StockEntry(e[0] - '0', e + 1, kEntrySize - 1));
  }
}

// One account's armed presets, holdings and open orders.
void CollectAccount(ClientInfo* rec, Lists& lists) {
  struct Armed {
    bool futures;
    int setcode;
    char code[10];
  };
  std::vector<Armed> armed;
  if (rec->pYmdLock) {
    ScopedLock lock(*rec->pYmdLock);
    for (const YmdInfo* y : rec->YmdList) {
      if (!y || y->BRUNNING == 0 || y->bfinished != 0 || y->wtsl <= 0) continue;
      Armed a = {y->bqhflag != 0, y->setcode, {}};
      std::memcpy(a.code, y->zqdm, sizeof a.code);
      a.code[sizeof a.code - 1] = '\0';
      armed.push_back(a);
    }
  }
  for (const Armed& a : armed) {
    if (Stopping() || (lists.StockFull() && lists.FuturesFull())) break;
    if (a.futures) {
      lists.AddFutures(a.setcode, a.code, sizeof a.code);
    } else {
      lists.AddStock(StockEntry(a.setcode, a.code, sizeof a.code));
    }
    Sleep(1);
  }

  if (!lists.StockFull() && rec->pGfLock) {
    std::vector<GfListItem> holdings;
    {
      ScopedLock lock(*rec->pGfLock);
      holdings = rec->GfList;
    }
    for (const GfListItem& h : holdings) {
      if (lists.StockFull() || Stopping()) break;
      lists.AddStock(StockEntry(h.setcode, h.zqdm, sizeof h.zqdm));
      Sleep(1);
    }
  }

  if (!lists.StockFull()) {
    WtRecord** open = nullptr;
    const int n = CollectOpenWts(rec, &open);
    for (int i = 0; i < n && open; ++i) {
      if (lists.StockFull() || Stopping()) break;
      if (const WtRecord* w = open[i]) lists.AddStock(StockEntry(w->setcode, w->zqdm, sizeof w->zqdm));
      Sleep(1);
    }
    FreeOpenWts(&open);
  }
}

// Hands over each list that differs from the one handed over last.
void HandOver(IAddinPort* port, const Lists& lists) REQUIRES(CollectLock) {
  std::string text;
  for (const std::string& e : lists.stock) text += e;
  if (text != LastHanded.stock) {
    std::string data = text;
    for (size_t i = 0; i < data.size(); i += kEntrySize) data[i] = static_cast<char>(data[i] - '0');
    port->SubscribeStockData("", 0, data.data(), static_cast<int>(data.size()), kStockKind, 0, 0);
    LastHanded.stock = text;
  }
  if (lists.futures != LastHanded.futures) {
    std::vector<char> data(lists.futures.size() * kSlotSize + 1, '\0');
    for (size_t i = 0; i < lists.futures.size(); ++i)
      std::memcpy(data.data() + i * kSlotSize, lists.futures[i].data(), kSlotSize);
    port->SubscribeStockData("", 0, data.data(), static_cast<int>(lists.futures.size() * kSlotSize), kFuturesKind, 0,
                             0);
    LastHanded.futures = lists.futures;
  }
}

bool PassedOver(ClientInfo* rec) { return !rec || !Usable(rec) || IsKind36Off(rec); }

}  // namespace

int CollectSubscribeCodes() {
  if (g_bQuoteAvailable.load() == 0) return 0;
  ScopedLock lock(CollectLock);
  const DWORD tick = GetTickCount();
  if (LastHanded.collected && tick - LastHanded.lastTick < kGapMs) return 0;
  LastHanded.collected = true;
  LastHanded.lastTick = tick;
  if (Stopping()) return 0;

  std::vector<ClientInfo*> snapshot(kSnapshotCapacity);
  int n = 0;
  for (;;) {
    n = SnapshotAccounts(snapshot.data(), static_cast<int>(snapshot.size()));
    if (n < static_cast<int>(snapshot.size())) break;
    snapshot.resize(snapshot.size() * 2);
  }
  // The host's port, through the first usable account (last first): it
  // lists the helpers' codes and takes the lists, also when the helpers
  // alone fill the stock list.
  IAddinPort* port = nullptr;
  for (int i = n - 1; i >= 0 && !port; --i)
    if (!PassedOver(snapshot[i])) port = snapshot[i]->pPort;
  if (!port || GetHostQuoteState(port) == 0) return 0;

  Lists lists;
  ReadHelperList(port->GetHelper(host::kHelperVip), true, lists);
  if (!lists.StockFull()) ReadHelperList(port->GetHelper(host::kHelperPolicy), false, lists);

  int pin = TRUE;
  ClientInfo* pinned = nullptr;
  try {
    for (int i = n - 1; i >= 0; --i) {
      if (Stopping() || lists.StockFull()) break;
      ClientInfo* rec = snapshot[i];
      Sleep(10);
      if (PassedOver(rec)) continue;
      WriteTraceLogLock("exit lock TRUE...52");
      if (!PinAccount(rec, &pin)) {
        WriteTraceLogLock("exit lock FALSE...52_logout");
        continue;
      }
      pinned = rec;
      CollectAccount(rec, lists);
      WriteTraceLogLock("exit lock FALSE...52");
      pinned = nullptr;
      PinAccount(rec, &pin);
    }
  } catch (...) {
    // The lists gathered so far are still handed over.
    if (pinned) {
      WriteTraceLogLock("exit lock FALSE...subcri EXCEPT");
      PinAccount(pinned, &pin);
    }
  }
  if (!Stopping()) HandOver(port, lists);
  return 0;
}

void ClearSubscribedLists() {
  ScopedLock lock(CollectLock);
  LastHanded.collected = false;
  LastHanded.stock.clear();
  LastHanded.futures.clear();
}
