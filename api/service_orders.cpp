// The order service functions: FN33 (the host's active account), FN36 (an
// account by kind and id) and FN39 (by user key and account id). Each reads
// its request record, chooses the shareholder code for the security's
// market, sends the order through a request builder (api/caller_requests.h)
// and answers one WtResult.
//
// Beyond the plain steps: the result record is never written through a
// null buffer or past a capacity that is too small, and nothing is sent
// then; an account without a shareholder code for the security's market
// is refused before anything is sent (the default row's code would go out
// for the wrong market); an account that cannot be found or pinned gets
// result 0 with a reason, not an untouched record; an order that went out
// without an answer is kWtUnknown, never a refusal. FN39's request line
// shows only the start of the user key, which with the account id is
// enough to trade.
#include <cstring>
#include <string>

#include "accounts/account_registry.h"
#include "api/caller_requests.h"
#include "api/dorva_export.h"
#include "api/orders_records.h"
#include "api/service_bodies.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/sync.h"
#include "platform/text/format.h"
#include "services/trace_log.h"

namespace {

IAddinPort* PortOf(const ServiceCall& call) { return call.self ? call.self->m_helpers.pPort : nullptr; }

bool Stopping() { return g_bExit.load() != 0; }

void Xdzt(const std::string& text) { WriteTraceLogXdzt(text.c_str()); }

// The result record, or null (nothing may be sent) when the caller gave no
// buffer or one smaller than the record. A null buffer is answered with
// the size the record needs.
WtResult* ResultOf(ServiceCall& call) {
  if (!call.out) {
    call.SetOutLen(sizeof(WtResult));
    return nullptr;
  }
  const int capacity = call.Capacity();
  if (capacity > 0 && capacity < static_cast<int>(sizeof(WtResult))) return nullptr;
  return call.Out<WtResult>();
}

void Refuse(WtResult* out, const std::string& reason) {
  out->result = kWtRefused;
  PutText(out->reason, reason);
}

void Answer(WtResult* out, BOOL ok, CallerOutcome outcome, const std::string& text) {
  if (ok) {
    out->result = kWtAccepted;
    PutText(out->wtbh, text);
    return;
  }
  out->result = outcome == CallerOutcome::kUnknown ? kWtUnknown : kWtRefused;
  PutText(out->reason, text);
}

// The order of a request record: price mode 1 sends price 1.0 with the
// record's price type, any other mode the record's price with type 0.
WtArgs OrderOf(const char* zqdm, std::size_t codeSize, const char* zqmc, std::size_t nameSize, int bsflag,
               int priceMode, double price, int priceType, int quantity) {
  WtArgs a;
  a.code = GetText(zqdm, codeSize);
  a.name = GetText(zqmc, nameSize);
  a.bsflag = bsflag;
  a.priceType = priceMode == 1 ? priceType : 0;
  a.price = priceMode == 1 ? 1.0 : price;
  a.priceThird = 3;
  a.quantity = quantity;
  return a;
}

// The account's shareholder code and class for the security into a: FALSE
// when the account has none for its market.
bool ChooseGddm(IAddinPort* port, ClientInfo* account, WtArgs& a) {
  SHORT chosen = 0;
  const GddmRow row = OrderGddmRow(port, account, a.code.c_str(), &chosen);
  if (chosen < 0) return false;
  a.gddm.assign(row.gddm, strnlen(row.gddm, sizeof row.gddm));
  a.zhlb = row.nzhlb;
  return !a.gddm.empty();
}

// Enough of a user key to tell keys apart in a log, not to use one.
std::string MaskedKey(const std::string& key) {
  return key.size() > 2 ? key.substr(0, 2) + "***" : std::string("***");
}

// FN36 and FN39 after the account lookup: the pin (tag), the code, the order.
// Returns the text that went into the record.
std::string PlaceOnAccount(ServiceCall& call, ClientInfo* account, const char* tag, WtArgs& order, WtResult* out,
                           int* result) {
  BodyPin pin(account, tag);
  if (!pin.Held()) {
    Refuse(out, kTextNoConnection);
    *result = kWtRefused;
    return std::string();
  }
  std::string text;
  if (!ChooseGddm(PortOf(call), account, order)) {
    text = kTextNoGddm;
    Refuse(out, text);
    *result = kWtRefused;
  } else {
    CallerOutcome outcome = CallerOutcome::kNotSent;
    const BOOL ok = SendWtRequest(PortOf(call), account, order, text, &outcome);
    Answer(out, ok, outcome, text);
    *result = out->result;
  }
  pin.Release(1);
  return text;
}

}  // namespace

BOOL ServiceFn33(ServiceCall& call) {
  const auto* in = call.In<AutoWtRequest>();
  WtResult* out = ResultOf(call);
  if (!in || !out) return FALSE;
  ClientInfo* account = Stopping() ? nullptr : CurrentAccount();
  if (!account) return FALSE;
  WtArgs order = OrderOf(in->zqdm, sizeof in->zqdm, in->zqmc, sizeof in->zqmc, in->bsflag, in->priceMode, in->price,
                         in->priceType, in->quantity);
  // The pin keeps the current account's record while its shareholder data
  // are copied; the order itself goes out on the host's active client.
  bool coded = false;
  {
    BodyPin pin(account, "33");
    if (!pin.Held()) {
      Refuse(out, kTextNoConnection);
      return TRUE;
    }
    coded = ChooseGddm(PortOf(call), account, order);
    pin.Release(1);
  }
  if (!coded) {
    Refuse(out, kTextNoGddm);
    return TRUE;
  }
  std::string text;
  CallerOutcome outcome = CallerOutcome::kNotSent;
  const BOOL ok = SendWtOnActiveClient(PortOf(call), order, text, &outcome);
  Answer(out, ok, outcome, text);
  return TRUE;
}

BOOL ServiceFn36(ServiceCall& call) {
  const auto* in = call.In<ZhWtRequest>();
  WtResult* out = ResultOf(call);
  if (!in || !out) return FALSE;
  Xdzt("开始下单");
  ClientInfo* account =
      FindAccountByTypeIdChecked(in->qsid, GetText(in->account, sizeof in->account).c_str(), FALSE);
  if (!account || !account->bReady || Stopping()) {
    Refuse(out, kTextNoConnection);
    Xdzt(kTextNoConnection);
    Xdzt("下单完成");
    return TRUE;
  }
  WtArgs order = OrderOf(in->zqdm, sizeof in->zqdm, in->zqmc, sizeof in->zqmc, in->bsflag, in->priceMode, in->price,
                         in->priceType, in->quantity);
  int result = kWtRefused;
  const std::string text = PlaceOnAccount(call, account, "129", order, out, &result);
  Xdzt(text);
  Xdzt("下单完成");
  return TRUE;
}

BOOL ServiceFn39(ServiceCall& call) {
  const auto* in = call.In<ZhWtRequest>();
  WtResult* out = ResultOf(call);
  if (!in || !out) return FALSE;
  const std::string userKey = GetText(in->userKey, sizeof in->userKey);
  const std::string accountId = GetText(in->account, sizeof in->account);
  const std::string code = GetText(in->zqdm, sizeof in->zqdm);
  Xdzt("开始下单1");
  // Packed fields go to Format by value: it takes its arguments by reference.
  const int bsflag = in->bsflag;
  const double price = in->price;
  const long quantity = in->quantity;
  Xdzt(Format("请求参数: %s %d %.3f %ld  %s  %s", code, bsflag, price, quantity, MaskedKey(userKey), accountId));
  ClientInfo* account = FindAccountByNames(userKey.c_str(), accountId.c_str(), FALSE);
  if (!account || !account->bReady || Stopping()) {
    Refuse(out, kTextNoConnection);
    Xdzt(Format("应答结果: %d,%s", 0, kTextNoConnection));
    Xdzt("结束下单");
    return TRUE;
  }
  WtArgs order = OrderOf(in->zqdm, sizeof in->zqdm, in->zqmc, sizeof in->zqmc, in->bsflag, in->priceMode, in->price,
                         in->priceType, in->quantity);
  int result = kWtRefused;
  const std::string text = PlaceOnAccount(call, account, "130", order, out, &result);
  Xdzt(Format("应答结果: %d,%s", result, text));
  Xdzt("结束下单");
  return TRUE;
}
