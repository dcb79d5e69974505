#include "accounts/order_split.h"

#include <algorithm>

#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/random.h"
#include "platform/kernel/sync.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"

namespace {

constexpr long long kSharesPer10000 = 10000;
constexpr long long kSharesPerLot = 100;
constexpr int kWarrantMinPercent = 10;
// More pieces a chunk than this are taken as this: the plan stays countable.
constexpr int kMaxPiecesPerChunk = 1000;
// Draws again of a random piece whose size the send used already.
constexpr int kMaxRedraws = 8;

struct SplitSettings {
  int gpUse, zqUse, qzUse, gpVol, gpLsVol, gpPieces, zqVol, zqPieces, qzVol, qzPieces;
};

SplitSettings ReadSplitSettings() {
  ScopedLock lock(SysSettingsLock);
  const SysSettingsBlock& s = SysSettings;
  return {s.GPUSE, s.ZQUSE, s.QZUSE, s.GPVOL, s.GPLSVOL, s.GPSJNUM, s.ZQVOL, s.ZQSJNUM, s.QZVOL, s.QZSJNUM};
}

}  // namespace

OrderSplitPlan SplitOrderQuantity(signed char secType, const char* code, long long quantity) {
  OrderSplitPlan plan;
  plan.lot = secType >= 0 ? 10 : kSharesPerLot;
  const SplitSettings s = ReadSplitSettings();
  if (!s.gpUse && !s.zqUse && !s.qzUse) return plan;
  if (secType == 3) return plan;
  int use = 0;
  long long unit = 0;
  int pieces = 1;
  if (secType >= 0 && secType <= 2) {
    use = s.zqUse;
    unit = s.zqVol * kSharesPer10000;
    pieces = s.zqPieces;
  } else if (code != nullptr && IsWarrantCode(code)) {
    use = s.qzUse;
    unit = s.qzVol * kSharesPer10000;
    pieces = s.qzPieces;
  } else {
    use = s.gpUse;
    unit = s.gpVol * kSharesPer10000 + s.gpLsVol * kSharesPerLot;
    pieces = s.gpPieces;
  }
  if (!use || unit < 1 || quantity < unit) return plan;
  plan.split = true;
  plan.unit = unit;
  plan.pieces = std::max(pieces, 1);
  return plan;
}

OrderSplitPlan WarrantSplitPlan(long long quantity, long long maxOrder) {
  OrderSplitPlan plan;
  plan.lot = kSharesPerLot;
  plan.minPercent = kWarrantMinPercent;
  plan.maxOrder = maxOrder;
  const SplitSettings s = ReadSplitSettings();
  const long long unit = static_cast<long long>(s.qzVol) * kSharesPer10000;
  if (!s.qzUse || unit < 1 || quantity < unit) return plan;
  plan.split = true;
  plan.unit = unit;
  plan.pieces = std::clamp(s.qzPieces, 1, kMaxPiecesPerChunk);
  return plan;
}

OrderSplitPlan ClearoutSplitPlan(signed char secType, const char* code, long long quantity) {
  OrderSplitPlan plan = SplitOrderQuantity(secType, code, quantity);
  plan.lot = kSharesPerLot;
  plan.minPercent = kWarrantMinPercent;
  return plan;
}

OrderSplitter::OrderSplitter(const OrderSplitPlan& plan, long long quantity)
    : plan_(plan), rest_(std::max(quantity, 0LL)) {
  if (!plan_.split || plan_.unit < 1) {
    plan_.split = false;
    plan_.pieces = 1;
  }
  plan_.pieces = std::max(plan_.pieces, 1);
  plan_.lot = std::max(plan_.lot, 1LL);
  plan_.minPercent = std::clamp(plan_.minPercent, 1, 49);
  if (plan_.maxOrder > 0 && plan_.split) plan_.unit = std::min(plan_.unit, plan_.maxOrder);
}

long long OrderSplitter::NearestUnused(long long piece) const {
  // used_ holds fewer sizes than the steps tried, so one is free unless the
  // chunk has no room for it.
  const long long lot = plan_.lot;
  for (long long step = 1; step <= static_cast<long long>(used_.size()) + 1; ++step)
    for (const long long c : {piece - step * lot, piece + step * lot})
      if (c > 0 && c < chunk_ && !used_.contains(c)) return c;
  return piece;
}

long long OrderSplitter::Next(const std::function<bool()>& keepGoing) {
  if (chunk_ == 0) {
    if (rest_ <= 0) return 0;
    chunk_ = plan_.split ? std::min(rest_, plan_.unit) : rest_;
    if (plan_.maxOrder > 0) chunk_ = std::min(chunk_, plan_.maxOrder);
    rest_ -= chunk_;
    chunkStart_ = chunk_;
    index_ = 0;
  }
  long long piece = chunk_;
  const bool last = index_ >= plan_.pieces - 1;
  const bool shortChunk = index_ == 0 && chunkStart_ < plan_.unit;
  if (plan_.split && !last && !shortChunk) {
    // A size this send used already is drawn again, a bounded number of
    // times; then the nearest unused size in lots is taken.
    for (int draw = 0; draw <= kMaxRedraws; ++draw) {
      int x = 0;
      do {
        if (keepGoing && !keepGoing()) return 0;
        Sleep(1);
        x = fyx::CrtRand() % 50;
      } while (x < plan_.minPercent);
      piece = chunk_ * x / 100 / plan_.lot * plan_.lot;
      if (piece <= 0 || !used_.contains(piece)) break;
    }
    // Too little left to cut into lots: the rest goes as one order.
    if (piece <= 0) {
      piece = chunk_;
    } else if (used_.contains(piece)) {
      piece = NearestUnused(piece);
    }
    if (piece < chunk_) used_.insert(piece);
  }
  chunk_ -= piece;
  ++index_;
  return piece;
}

