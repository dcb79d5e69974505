#include "triggers/record_end.h"

#include <utility>
#include <vector>

#include "accounts/order_answers_seen.h"
#include "module/client_info.h"
#include "module/list_records.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "triggers/auto_trade_refusals.h"
#include "triggers/trigger_orders.h"
#include "triggers/triggered_order.h"

namespace {

CCriticalSection* LockOf(const TriggeredOrder& t) {
  if (!t.pClientInfo) return nullptr;
  return t.nKind == kTriggeredZyzs ? t.pClientInfo->pZyzsLock : t.pClientInfo->pYmdLock;
}

// Runs f under the record's list lock (none when the account has no lock).
template <class F>
auto Locked(const TriggeredOrder& t, F f) {
  CCriticalSection* lock = LockOf(t);
  if (!lock) return f();
  ScopedLock held(*lock);
  return f();
}

bool Sliced(const YmdInfo& y) { return y.mdfs == 1 && (y.mdtype == 7 || y.mdtype == 8); }

void EndPreset(YmdInfo& y, const TriggeredOrder& t, bool givenUp) {
  if (Sliced(y) && !givenUp) {
    // A dated window stays armed for its next slice until it has ended; an
    // every-day window keeps what it has.
    if (!y.bperday) y.BRUNNING = t.bWindowEnded ? 0 : 1;
  } else {
    y.BRUNNING = 0;
    y.bfinished = 1;
  }
  y.bconfirmed = 0;
  y.bbusy = 0;
}

void EndRule(ZyzsInfo& z) {
  z.bzy = 0;
  z.bzs = 0;
  z.bhl = 0;
  z.bconfirmed = 0;
  z.bbusy = 0;
}

bool Armed(const TriggeredOrder& t) {
  if (t.nKind == kTriggeredPreset && t.pYmdInfo) {
    const YmdInfo& y = *t.pYmdInfo;
    return y.BRUNNING != 0 && y.bfinished == 0 && y.wtsl > 0;
  }
  if (t.nKind == kTriggeredZyzs && t.pZyzsInfo) {
    const ZyzsInfo& z = *t.pZyzsInfo;
    switch (t.nTriggerPart) {
      case 0: return z.bzy != 0;
      case 1: return z.bzs != 0;
      case 2: return z.bhl != 0;
      default: return z.bzy != 0 || z.bzs != 0 || z.bhl != 0;
    }
  }
  return false;
}

}  // namespace

bool KeepRuleForTheRest(const TriggeredOrder& t, BOOL result) {
  if (t.nKind != kTriggeredZyzs || !t.pZyzsInfo) return false;
  // What the placing left at the broker; without a placing on this thread
  // (the caller's own routine) the whole order counts as out.
  PlacedPieces placed = TakePlacedPieces();
  const std::vector<SentPiece> pieces = TakeSentPieces();
  const long long out = placed.known ? placed.quantity : t.order.quantity;
  // An order with nothing out is the caller's to end or release.
  if (out <= 0) return false;
  // A piece neither refused nor answered by the end of the placing: sent,
  // its outcome unknown. Never sent again blindly; its answer may still come.
  std::vector<ZyzsInfo::UnknownPiece> unknown;
  if (result != TRUE) {
    const DWORD now = GetTickCount();
    for (const SentPiece& p : pieces)
      if (!p.refused && !FindOrderAnswer(p.serial, nullptr)) unknown.push_back({p.serial, p.quantity, now});
  }
  Locked(t, [&] {
    ZyzsInfo& z = *t.pZyzsInfo;
    z.nSoldPartHeld = t.nHeld;
    z.nSoldPartSellable = t.nSellable;
    z.nSoldPart = out;
    z.nSoldPartAt = t.nGfSerial;
    z.bSoldPartOut = 1;
    z.nSoldPartDate = t.pClientInfo ? t.pClientInfo->nTradeDate.load() : 0;
    z.nSoldPartSeen = 0;
    z.soldPartOrders = std::move(placed.numbers);
    z.soldPartUnknown = std::move(unknown);
    z.nFiredPart = 0;
    z.bconfirmed = 0;
    z.bbusy = 0;
  });
  return true;
}

void ConfirmTriggeredRecord(const TriggeredOrder& t) {
  if (t.nKind == kTriggeredPreset && t.pYmdInfo) t.pYmdInfo->bconfirmed = 1;
  if (t.nKind == kTriggeredZyzs && t.pZyzsInfo) t.pZyzsInfo->bconfirmed = 1;
}

void EndTriggeredRecord(const TriggeredOrder& t, bool givenUp) {
  Locked(t, [&] {
    if (t.nKind == kTriggeredPreset && t.pYmdInfo) EndPreset(*t.pYmdInfo, t, givenUp);
    if (t.nKind == kTriggeredZyzs && t.pZyzsInfo) EndRule(*t.pZyzsInfo);
  });
}

void ReleaseTriggeredRecord(const TriggeredOrder& t) {
  Locked(t, [&] {
    if (t.nKind == kTriggeredPreset && t.pYmdInfo) {
      t.pYmdInfo->bconfirmed = 0;
      t.pYmdInfo->bbusy = 0;
    }
    if (t.nKind == kTriggeredZyzs && t.pZyzsInfo) {
      t.pZyzsInfo->bconfirmed = 0;
      t.pZyzsInfo->bbusy = 0;
    }
  });
}

bool TriggeredRecordArmed(const TriggeredOrder& t) {
  return Locked(t, [&] { return Armed(t); });
}
