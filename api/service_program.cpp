// Program-trading service functions for an external program-trading
// client: the quantity that moves a stock account (FN253) or a futures
// account (FN262) towards a position ratio, and orders for an account named
// by its user key (FN254 stocks, FN265 stocks and futures).
//
// The ratio functions answer 0 whenever no quantity can be worked out (no
// account, no funds, a price or a margin that is not above 0), and a
// quantity that does not fit the answer is held at the largest one that
// does, never wrapped. Futures quantities are lots, worked out from the
// margin of one lot (fee rate plus margin ratio, times multiplier and
// price) on both sides.
//
// The order functions answer kProgramWtUnknown, not a refusal, for an order
// that was sent but whose answer never came: the broker may still carry it
// out, and a caller that retried a refusal would order twice.
//
// Threads: the caller's. The accounts are pinned while their values are
// read and while an order runs.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "accounts/account_registry.h"
#include "accounts/order_cache.h"
#include "api/caller_requests.h"
#include "api/dorva_export.h"
#include "api/orders_records.h"
#include "api/program_records.h"
#include "api/service_accounts.h"
#include "api/service_bodies.h"
#include "host/addin_port.h"
#include "host/kr_client.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/files/debug_output.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"
#include "services/trace_log.h"

namespace {

constexpr double kRatioMargin = 0.001;  // percent points
constexpr double kQuantityCap = 999900;
constexpr double kQhAvailableShare = 0.9992;  // of the available funds, side 0 of FN262


// The funds values the ratio functions read, copied under the funds lock.
struct RatioFunds {
  double total = 0;
  double marketValue = 0;
  double available = 0;
};

RatioFunds FundsOf(ClientInfo* rec) {
  RatioFunds f;
  ScopedLock lock(*rec->pFundsLock1);
  // The host's own total when the funds answer said to use it.
  f.total = rec->nFundsTotalSource == 1 ? rec->Currency0Totals[0] : rec->Zj1.total[0];
  f.marketValue = rec->Zj1.holdingsValue[0];
  f.available = rec->Zj1.available[0];
  return f;
}

// A quantity from a real number: truncated toward zero, 0 for anything not
// above 0 or not a number, held at the largest i32.
std::int64_t Quantity(double q) {
  if (!(q > 0)) return 0;
  if (q >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int64_t>(q);
}

std::int32_t Hundreds(std::int64_t q) { return static_cast<std::int32_t>(q / 100 * 100); }

bool UsablePrice(double price) { return std::isfinite(price) && price > 0; }

// The available quantity (host field 201) of the account's holding of code
// in market class zhlb; 0 unless the code has 6 characters.
std::int64_t HoldingAvailQty(ClientInfo* rec, const std::string& code, int zhlb) {
  if (code.size() != 6) return 0;
  const std::string key = Format("%d%s", SetcodeOfAccountClass(zhlb), code.c_str());
  ScopedLock lock(*rec->pGfLock);
  auto it = rec->GfIndex.find(key);
  if (it == rec->GfIndex.end() || !it->second) return 0;
  return std::max<long long>(it->second->kmsl, 0);
}

// The account of a user key and request account id, when it can trade.
ClientInfo* RatioAccount(const char (&userKey)[100], const char (&account)[100]) {
  const std::string key = GetText(userKey), id = GetText(account);
  ClientInfo* rec = FindAccountByNames(key.c_str(), id.c_str(), FALSE);
  return rec && rec->bReady ? rec : nullptr;
}

std::int32_t CheckCwRatio(const CwRatioRequest& q) {
  if (q.side > 1 || !UsablePrice(q.price)) return 0;
  ClientInfo* rec = RatioAccount(q.userKey, q.account);
  if (!rec) return 0;
  ScopedAccountPin pin(rec);
  if (!pin.Held()) return 0;
  if (q.maxOrders != -1 && rec->nWtCount >= q.maxOrders) return 0;
  const RatioFunds f = FundsOf(rec);
  if (!(f.total > 0)) return 0;
  const double ratio = f.marketValue * 100 / f.total;
  std::int64_t qty = 0;
  if (q.side == 0) {
    if (!(ratio + kRatioMargin < q.targetRatio)) return 0;
    const std::int64_t q1 = Quantity((q.targetRatio - ratio) * f.total / (q.price * 100));
    const std::int64_t q2 = Quantity((1 - rec->VipFeeRate) * f.available / q.price);
    qty = std::min(q1, q2);
  } else {
    if (!(q.lowerRatio + kRatioMargin < ratio)) return 0;
    const std::int64_t q1 = Quantity((ratio - q.lowerRatio) * f.total / (q.price * 100));
    const std::int64_t q2 = HoldingAvailQty(rec, GetText(q.zqdm), q.market);
    qty = std::min(q1, q2);
  }
  if (q.noCap == 0) qty = std::min<std::int64_t>(qty, static_cast<std::int64_t>(kQuantityCap));
  return Hundreds(qty);
}

// Byte 201 at 0 first works out the lots the funds buy towards the target
// (margin quantity); side 0 then answers the stock-style quantity in
// hundreds, side 1 the lots that sell down to the lower ratio (never the
// buy quantity of the first step), any other side the margin quantity.
std::int32_t CheckQhCwRatio(const QhCwRatioRequest& q) {
  if (!UsablePrice(q.price)) return 0;
  ClientInfo* rec = RatioAccount(q.userKey, q.account);
  if (!rec) return 0;
  ScopedAccountPin pin(rec);
  if (!pin.Held()) return 0;
  const RatioFunds f = FundsOf(rec);
  if (!(f.total > 0)) return 0;
  const double ratio = f.marketValue * 100 / f.total;
  const double margin = (rec->QhFeeRate + rec->QhBzjRatio) * q.multiplier * q.price;
  const bool marginUsable = std::isfinite(margin) && margin > 0;
  std::int64_t result = 0;
  if (q.lotsOnly == 0) {
    if (!(ratio + kRatioMargin < q.targetRatio) || !marginUsable) return 0;
    const std::int64_t q1 = Quantity((q.targetRatio - ratio) * f.total / (margin * 100));
    const std::int64_t q2 = Quantity(f.available / margin);
    result = std::min(q1, q2);
  }
  if (q.side == 0) {
    if (!(ratio + kRatioMargin < q.targetRatio)) return static_cast<std::int32_t>(result);
    const std::int64_t q1 = Quantity((q.targetRatio - ratio) * f.total / (q.price * 100));
    const std::int64_t q2 = Quantity(f.available * kQhAvailableShare / q.price);
    return Hundreds(std::min({q1, q2, static_cast<std::int64_t>(kQuantityCap)}));
  }
  if (q.side == 1) {
    if (!(q.lowerRatio + kRatioMargin < ratio) || !marginUsable) return 0;
    return static_cast<std::int32_t>(Quantity((ratio - q.lowerRatio) * f.total / (margin * 100)));
  }
  return static_cast<std::int32_t>(result);
}

// ---- FN254, FN265: orders for the account of a user key ----

constexpr char kTagProgramWt[] = "130";
constexpr int kHostRefreshEvery = 5000;  // program-trading orders between two host refresh calls
constexpr std::size_t kTextBuffer = 200;


bool Stopping() { return g_bExit != 0; }
void LogXdzt(const std::string& text) { WriteTraceLogXdzt(text.c_str()); }
IAddinPort* PortOf(const ServiceCall& call) { return call.self ? call.self->m_helpers.pPort : nullptr; }

// The price an order goes out with: mode 1 sends 1.0 with the caller's
// price type, any other mode the caller's price with type 0.
void ChoosePrice(std::int32_t mode, double price, std::int32_t type, double* sendPrice, int* sendType) {
  *sendPrice = mode == 1 ? 1.0 : price;
  *sendType = mode == 1 ? type : 0;
}

std::int32_t ResultOf(CallerOutcome outcome) {
  switch (outcome) {
    case CallerOutcome::kAccepted: return kProgramWtAccepted;
    case CallerOutcome::kUnknown: return kProgramWtUnknown;
    default: return kProgramWtRefused;
  }
}

// Counts a program-trading request of the account, accepted, refused or
// not sent; every 5001st has the host refresh the account's client.
void CountProgramWt(IAddinPort* port, ClientInfo* rec) {
  if (++rec->nProgramWtCount <= kHostRefreshEvery) return;
  rec->nProgramWtCount = 0;
  if (!port) return;
  if (IKrClient* client = port->GetClient(rec->szToken.c_str())) {
    port->ClientCall166(client, 1);
    client->Release();
  }
}

BOOL ProgramWt(ServiceCall& call) {
  const auto* q = call.In<ProgramWtRequest>();
  auto* out = call.Out<ProgramWtResult>();
  IAddinPort* port = PortOf(call);
  const std::string code = GetText(q->zqdm), userKey = GetText(q->userKey), account = GetText(q->account);
  LogXdzt("开始下单1");
  // The user key and the account id are all it takes to trade: the key is
  // logged masked.
  LogXdzt(Format("请求参数60: %s %d %.3f %ld  %s  %s %d %d %d", code.c_str(), +q->bsflag, +q->price,
                 static_cast<long>(q->quantity), MaskUserKey(userKey).c_str(), account.c_str(), +q->field0,
                 +q->field1, +q->logValue));
  WtArgs args;
  args.code = code;
  args.name = GetText(q->zqmc);
  args.bsflag = q->bsflag;
  args.priceThird = q->priceThird;
  args.quantity = q->quantity;
  ChoosePrice(q->priceMode, q->price, q->priceType, &args.price, &args.priceType);

  ClientInfo* rec = FindAccountByNames(userKey.c_str(), account.c_str(), FALSE);
  if (!rec || !rec->bReady) {
    out->result = kProgramWtRefused;
    PutText(out->reason, kTextNoConnection);
    LogXdzt("没有下单");
    return TRUE;
  }
  BodyPin pin(rec, kTagProgramWt);
  if (!pin.Held()) {
    out->result = kProgramWtRefused;
    PutText(out->reason, kTextNoConnection);
    LogXdzt("应答结果: 0,");
    LogXdzt("结束下单");
    return TRUE;
  }
  // Without a code for the security's market the order would go out with
  // another market's code, or with none: it is not sent.
  SHORT chosen = 0;
  const GddmRow row = OrderGddmRow(port, rec, code.c_str(), &chosen);
  if (chosen < 0 || row.gddm[0] == '\0') {
    out->result = kProgramWtRefused;
    PutText(out->reason, kTextNoGddm);
    LogXdzt(Format("应答结果: %d,%s", 0, kTextNoGddm));
    CountProgramWt(port, rec);
    pin.Release(1);
    LogXdzt("结束下单");
    return TRUE;
  }
  args.gddm = std::string(row.gddm, strnlen(row.gddm, sizeof row.gddm));
  args.zhlb = row.nzhlb;
  char text[kTextBuffer] = {};
  CallerOutcome outcome = CallerOutcome::kNotSent;
  SendProgramWtRequest(port, rec, args, text, sizeof text, q->field0, q->field1, &outcome);
  const std::string answer(text, strnlen(text, sizeof text));  // UTF-8, as the builder writes it
  out->result = ResultOf(outcome);
  if (out->result == kProgramWtAccepted) {
    PutText(out->wtbh, answer);
    PutText(out->gddm, args.gddm);
    out->zhlb = args.zhlb;
  } else {
    PutText(out->reason, answer);
  }
  CountProgramWt(port, rec);  // every request, sent or not
  LogXdzt(Format("应答结果: %d,%s", out->result, answer.c_str()));
  pin.Release(1);
  LogXdzt("结束下单");
  return TRUE;
}

BOOL ProgramQhWt(ServiceCall& call) {
  // A fixed record: without a buffer nothing is sent.
  call.SetOutLen(sizeof(ProgramQhWtResult));
  if (!call.out) return FALSE;
  const auto* q = call.In<ProgramWtRecord>();
  auto* out = call.Out<ProgramQhWtResult>();
  IAddinPort* port = PortOf(call);
  const std::string userKey = GetText(q->userKey), account = GetText(q->account);
  double price = 0;
  int priceType = 0;
  ChoosePrice(q->priceMode, q->price, q->priceType, &price, &priceType);
  // The debugger output is anyone's to read: no key and no order line.
  OutputDebugString("下单");

  bool found = false;
  for (int i = 0; i < call.accountCount; ++i) {
    if (Stopping()) {
      // Nothing was sent; the caller's record says nothing either way.
      OutputDebugString("下单over");
      return FALSE;
    }
    ClientInfo* rec = call.accounts[i];
    if (!rec || rec->szUserKey != userKey) continue;
    // Under a user key of several accounts the account id decides.
    if (rec->bSingleAccount > 1 && rec->szRequestAccount != account) continue;
    found = true;
    BodyPin pin(rec, kTagProgramWt);
    if (!pin.Held()) {
      out->result = kProgramWtRefused;
      PutText(out->reason, Format("帐户%s锁定失败", userKey.c_str()));
      break;
    }
    std::string text;
    CallerOutcome outcome = CallerOutcome::kNotSent;
    KR6_WtNewBuySell4(port, rec, q, priceType, price, text, &outcome);
    out->result = ResultOf(outcome);
    if (out->result == kProgramWtAccepted)
      PutText(out->wtbh, text);
    else
      PutText(out->reason, outcome == CallerOutcome::kUnknown ? text : Format("err:%s", text.c_str()));
    pin.Release(1);
    break;
  }
  if (!found) {
    out->result = kProgramWtRefused;
    PutText(out->reason, Format("没有找到帐户%s", userKey.c_str()));
  }
  OutputDebugString("下单over");
  return TRUE;
}

}  // namespace

BOOL ServiceFn254(ServiceCall& call) { return ProgramWt(call); }
BOOL ServiceFn265(ServiceCall& call) { return ProgramQhWt(call); }

BOOL ServiceFn253(ServiceCall& call) {
  PutAnswer(call, CheckCwRatio(*call.In<CwRatioRequest>()));
  return TRUE;
}

BOOL ServiceFn262(ServiceCall& call) {
  PutAnswer(call, CheckQhCwRatio(*call.In<QhCwRatioRequest>()));
  return TRUE;
}
