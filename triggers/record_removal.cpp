#include "triggers/record_removal.h"

#include <atomic>
#include <initializer_list>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "accounts/fills_worker.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "module/ymd_notices.h"
#include "platform/kernel/clock.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "services/account_lists.h"

namespace {

// lParam of WM_LIST_REFRESH: reload the holdings list only.
constexpr LPARAM kHoldingsRefresh = 0x10000;

bool Stopping() { return g_bExit.load() != 0; }
bool LoggedIn(const ClientInfo* rec) { return rec->bLoggedIn.load() != 0; }

// Every ended record is reported, so that a row that holds one ends; it is
// removed only once no thread holds it any more (bbusy 0): the one that
// ends a record lets go of it last.
bool Ended(const YmdInfo& r) { return r.BRUNNING == 0 || r.bfinished != 0 || r.wtsl <= 0; }
bool Removable(const YmdInfo& r) { return Ended(r) && r.bbusy == 0; }
bool Ended(const ZyzsInfo& r) { return !r.bzy && !r.bzs && !r.bhl; }
bool Removable(const ZyzsInfo& r) { return Ended(r) && r.bbusy == 0; }

// Sends msg to every open window among windows (each handle read as its
// turn comes), each with a block of its own: [rec, records...]; lParam the
// number of records. The receiver frees the block (delete[]); a window that
// is not open gets no block.
template <class T>
void Tell(ClientInfo* rec, const std::vector<T*>& records, UINT msg,
          std::initializer_list<const std::atomic<HWND>*> windows) {
  if (records.empty()) return;
  for (const std::atomic<HWND>* w : windows) {
    const HWND h = w->load();
    if (!h || !IsWindow(h)) continue;
    auto block = std::make_unique<void*[]>(records.size() + 1);
    block[0] = rec;
    for (size_t i = 0; i < records.size(); ++i) block[i + 1] = records[i];
    SendMessage(h, msg, reinterpret_cast<WPARAM>(block.release()), static_cast<LPARAM>(records.size()));
  }
}

// As Tell, to one window that claims its block (module/ymd_notices.h): a
// block it did not claim, because it went meanwhile, is freed here.
void TellClaiming(ClientInfo* rec, const std::vector<YmdInfo*>& records, const std::atomic<HWND>& window) {
  if (records.empty()) return;
  const HWND h = window.load();
  if (!h || !IsWindow(h)) return;
  auto block = std::make_unique<void*[]>(records.size() + 1);
  block[0] = rec;
  for (size_t i = 0; i < records.size(); ++i) block[i + 1] = records[i];
  OfferYmdNotice(block.get());
  SendMessage(h, WM_YMD_DONE, reinterpret_cast<WPARAM>(block.get()), static_cast<LPARAM>(records.size()));
  if (!WithdrawYmdNotice(block.get())) block.release();  // the window took it and freed it
}

// Takes out of list and index the records of told that may still be
// removed, and frees them. A record ended after the windows were told
// stays for the next call, which tells them first.
template <class T>
void RemoveTold(ClientInfo* rec, std::list<T*>& list, std::unordered_map<std::string, T*>& index,
                const std::vector<T*>& told, bool pause) {
  const std::unordered_set<T*> reported(told.begin(), told.end());
  std::unordered_set<T*> removed;
  for (auto it = list.begin(); it != list.end();) {
    if (Stopping() || !LoggedIn(rec)) break;
    T* r = *it;
    if (r && reported.count(r) && Removable(*r)) {
      removed.insert(r);
      it = list.erase(it);
    } else {
      ++it;
    }
    if (pause) Sleep(1);
  }
  if (removed.empty()) return;
  // Only the entries that lead to a removed record: a newer record under
  // the same key keeps its entry.
  std::erase_if(index, [&](const auto& entry) { return removed.count(entry.second) != 0; });
  for (T* r : removed) delete r;
}

}  // namespace

int RemoveYmdRecord(ClientInfo* rec, YmdInfo** out) {
  if (!rec || !rec->pYmdLock) return 0;
  std::vector<YmdInfo*> stock;
  std::vector<YmdInfo*> futures;
  int n = 0;
  {
    ScopedLock lock(*rec->pYmdLock);
    // Every ended record is set apart, also past a full array, so that
    // none is removed without the windows having been told.
    for (YmdInfo* r : rec->YmdList) {
      if (Stopping() || !LoggedIn(rec)) break;
      if (!r) continue;
      if (Ended(*r)) {
        (r->bqhflag ? futures : stock).push_back(r);
        continue;
      }
      if (r->bbusy != 0 || !out || n >= kTriggerBatch) continue;
      out[n++] = r;
      Sleep(1);
    }
  }
  if (stock.empty() && futures.empty()) return Stopping() ? 0 : n;

  const bool told = !Stopping() && LoggedIn(rec);
  if (told) {
    Tell(rec, stock, WM_YMD_DONE, {&g_hTipListWnd, &g_hVipPanelWnd});
    TellClaiming(rec, stock, g_hZnjyPanel);
    TellClaiming(rec, stock, YtdPanelWnd);
    Tell(rec, futures, WM_YMD_DONE, {&g_hTipListWnd});
    TellClaiming(rec, futures, QhYmdPanelWnd);
  }
  {
    ScopedLock lock(*rec->pYmdLock);
    if (told) {
      stock.insert(stock.end(), futures.begin(), futures.end());
      RemoveTold(rec, rec->YmdList, rec->YmdIndex, stock, true);
    }
    ExchangeYmdList(rec, FALSE);
  }
  return Stopping() ? 0 : n;
}

int RemoveZyzsRecord(ClientInfo* rec, ZyzsInfo** out) {
  if (!rec || !rec->pZyzsLock) return 0;
  std::vector<ZyzsInfo*> ended;
  bool changed = false;
  int n = 0;
  {
    ScopedLock lock(*rec->pZyzsLock);
    for (ZyzsInfo* r : rec->ZyzsList) {
      if (Stopping() || !LoggedIn(rec)) break;
      if (!r) continue;
      if (Ended(*r)) {
        ended.push_back(r);
        continue;
      }
      if (r->bchanged.Exchange(0) != 0) {
        changed = true;  // stored now, handed out next time
        continue;
      }
      if (r->bbusy == 0 && out && n < kTriggerBatch) out[n++] = r;
    }
    if (ended.empty() && changed) ExchangeZyzsList(rec, FALSE);
  }
  if (ended.empty()) {
    if (changed && !Stopping() && LoggedIn(rec)) {
      const HWND vip = g_hVipPanelWnd.load();
      if (vip && IsWindow(vip)) SendMessage(vip, WM_LIST_REFRESH, 0, kHoldingsRefresh);
    }
    return Stopping() ? 0 : n;
  }

  const bool told = !Stopping() && LoggedIn(rec);
  if (told) Tell(rec, ended, WM_ZYZS_CHANGED, {&g_hTipListWnd, &g_hVipPanelWnd});
  {
    ScopedLock lock(*rec->pZyzsLock);
    if (told) RemoveTold(rec, rec->ZyzsList, rec->ZyzsIndex, ended, false);
    ExchangeZyzsList(rec, FALSE);
  }
  return Stopping() ? 0 : n;
}
