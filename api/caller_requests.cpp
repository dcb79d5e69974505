#include "api/caller_requests.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "accounts/account_registry.h"
#include "accounts/order_cache.h"
#include "accounts/order_door.h"
#include "accounts/stock_list.h"
#include "api/service_call.h"
#include "accounts/request_layer.h"
#include "core/config_readers.h"
#include "host/addin_port.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "platform/files/debug_output.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "services/account_kinds.h"
#include "services/host_jobs.h"
#include "services/shareholder_codes.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/safe_sprintf.h"

namespace f = host::field;
namespace fn = host::fn;

namespace {

constexpr int kFieldBuffer = 198;

bool Stopping() { return g_bExit.load() != 0; }

// Logged in and connected: the state in which a request may go out.
bool Ready(const ClientInfo* account) {
  return account != nullptr && account->bLoggedIn.load() != 0 && account->bReady.load() != 0;
}

void SetOutcome(CallerOutcome* outcome, CallerOutcome value) {
  if (outcome) *outcome = value;
}

template <std::size_t N>
void Copy(char (&dst)[N], const std::string& src) {
  fyx::mlang::CopyText(dst, static_cast<std::ptrdiff_t>(N), src);
}

void Trace(const std::string& s) { WriteTraceLog(s.c_str()); }

// The numbered steps of a builder that traces them ("<name>...<step>");
// a builder without a name traces none.
void Step(const char* name, const char* step) {
  if (name) Trace(std::string(name) + "..." + step);
}

std::string FieldValue(IKrJob* job, int field) {
  char buf[kFieldBuffer + 2] = {};
  job->GetFieldValue(field, buf, kFieldBuffer, 0);
  return buf;
}

std::string RequestText(IKrJob* job, int field) {
  char buf[kFieldBuffer + 2] = {};
  job->GetRequestText(field, buf, kFieldBuffer, "");
  return buf;
}

// A text member of the module's own records (UTF-8, up to its NUL).
std::string Text(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

std::string ErrorText(IKrJob* job) {
  const char* e = job->GetErrorText();
  return e ? e : "";
}

OrderJobFields OrderFields(const WtArgs& a) {
  OrderJobFields order;
  order.side = a.bsflag;
  order.accountClass = a.zhlb;
  order.gddm = a.gddm;
  order.code = a.code;
  order.name = a.name;
  order.price = a.price;
  order.decimals = a.priceThird;
  order.quantity = a.quantity;
  order.priceType = a.priceType;
  return order;
}

// A caller's request at the order door: the caller's price is as typed (it
// must fit the code's decimals); the host's lock is not asked.
DoorRequest CallerRequest(ClientInfo* account, DWORD bound) {
  DoorRequest r;
  r.owner.kind = RequestOwnerKind::kCaller;
  r.account = account;
  r.bound = bound;
  return r;
}

// A request the door did not send: its refusal's text (the order check, a
// cancel without its number) for the caller, as a host refusal's would be;
// nothing when no request could be had.
void DoorRefused(const DoorResult& sent, std::string& text) {
  if (sent.outcome != DoorOutcome::kNotSent) text = DoorRefusalText(sent);
}

// What an order put into the cache carries beyond WtArgs.
struct CacheExtras {
  bool autoCancel = false;  // the program order's fields 0 and 1
  int field0 = 0;
  int field1 = 0;
  int priceThird = -1;      // the program order's third price value (-1: none)
  int futures = 0;
  int kpflag = 0;
  const ProgramWtRecord* record = nullptr;  // a program-trading record's own values
};

// Caches an accepted order whose answer row is current; the order number
// is the duplicate key (the order map's key), so a number already cached
// is not cached twice.
void CacheOrder(ClientInfo* account, IKrJob* job, DWORD answerTick, const std::string& wtbh, const WtArgs& a,
                const CacheExtras& x) {
  WtInfo info;
  info.dwAnswerTick = answerTick;
  info.dwSendTick = static_cast<DWORD>(std::strtoul(RequestText(job, f::kSendTick).c_str(), nullptr, 10));
  info.dwElapsed = answerTick - info.dwSendTick;
  Copy(info.wtbh, Cut936(wtbh, 29));
  Copy(info.zqdm, Cut936(a.code, 9));
  Copy(info.zqmc, Cut936(a.name, 19));
  Copy(info.gddm, Cut936(a.gddm, 30));
  const std::string t = RequestText(job, f::kSendTime);
  static constexpr int kStart[6] = {0, 4, 6, 8, 10, 12};
  static constexpr int kLen[6] = {4, 2, 2, 2, 2, 2};
  for (int i = 0; i < 6; ++i) {
    info.wtsj[i] = t.size() > static_cast<std::size_t>(kStart[i]) ? std::atoi(t.substr(kStart[i], kLen[i]).c_str()) : 0;
  }
  info.wtsl = a.quantity;
  info.bsflag = static_cast<WORD>(a.bsflag);
  info.wtjg = a.price;
  info.zhlb = a.zhlb;  // -1: the order cache takes the class of gddm's row
  info.wPriceType = static_cast<WORD>(a.priceType);
  if (x.autoCancel) {
    info.bAutoCancel = x.field0;
    info.nAutoCancelDelay = x.field1;
  } else {
    info.nAutoCancelDelay = 2;
  }
  const std::string f242 = Cut936(FieldValue(job, f::kOrderDateText), 39);
  if (info.wtbh[0] == '\0' || Stopping()) return;
  const bool known = IsWtCached(account, info.wtbh) != nullptr;
  WtRecord* r = AddWtToCache(account, &info);
  if (!r || known) return;
  ScopedLock lock(*account->pWtLock);
  Copy(r->szDate, f242);
  r->bqhflag = x.futures;
  r->kpflag = static_cast<WORD>(x.kpflag);
  if (x.priceThird >= 0) r->qhxsflag = x.priceThird;
  if (const ProgramWtRecord* rec = x.record) {
    // The record's own set code and fields 329-331 (329 is also the
    // price's third value); a record order keeps no field-100 value.
    r->setcode = static_cast<WORD>(rec->f331);
    r->scflag = 0;
    r->qhxsflag = rec->f329;
    r->zxbddw = rec->f330;
    r->nqhscflag = rec->f331;
  }
}

// The answer of an order request: TRUE with the order number of the first
// row (empty without one); *answerTick and the row are left for caching.
BOOL ReadOrderAnswer(IKrJob* job, std::string& text, CallerOutcome* outcome, DWORD* answerTick, bool* hasRow) {
  if (job->GetReturnCode() != 0) {
    text = ErrorText(job);
    SetOutcome(outcome, CallerOutcome::kRefused);
    return FALSE;
  }
  *answerTick = GetTickCount();
  text.clear();
  job->MoveFirst();
  *hasRow = job->MoveNext() != FALSE;
  if (*hasRow) text = FieldValue(job, f::kOrderNumber);
  SetOutcome(outcome, CallerOutcome::kAccepted);
  return TRUE;
}

// Whether an order may go for the named account: it is there and ready,
// the module runs and there is a port. A missing or unready account gets
// "该帐户没有登录!" and nothing is sent.
bool MayPlace(IAddinPort* port, const ClientInfo* account, std::string& text, CallerOutcome* outcome) {
  SetOutcome(outcome, CallerOutcome::kNotSent);
  if (!account || (!Stopping() && !Ready(account))) {
    text = GetResString(nullptr, kStrAccountNotLoggedIn);
    return false;
  }
  return !Stopping() && port != nullptr;
}

// The order of a named account that MayPlace let go: the request at the
// order door (waited for up to bound), the answer and the cache (cached:
// what the cached order keeps).
BOOL PlaceForAccount(IAddinPort* port, ClientInfo* account, OrderJobFields order, const WtArgs& cached,
                     std::string& text, DWORD bound, const char* unknownText, const CacheExtras& extras,
                     CallerOutcome* outcome, const char* traceName = nullptr) {
  DoorRequest r = CallerRequest(account, bound);
  r.order = std::move(order);
  r.order.placedBy = 2;
  r.onSent = [&](const OrderJobFields&) {
    Step(traceName, "6");
    Step(traceName, "7");
    if (Ready(account)) Step(traceName, "9");
  };
  const DoorAnswer a = SendThroughDoorAndWait(port, r, true);
  if (!a.sent.Went()) {
    DoorRefused(a.sent, text);
    return FALSE;
  }
  if (!a.Answered()) {
    text = unknownText;
    SetOutcome(outcome, CallerOutcome::kUnknown);
    return FALSE;
  }
  DWORD answerTick = 0;
  bool hasRow = false;
  if (!ReadOrderAnswer(a.job.get(), text, outcome, &answerTick, &hasRow)) return FALSE;
  if (hasRow) CacheOrder(account, a.job.get(), answerTick, text, cached, extras);
  return TRUE;
}

BOOL CancelCore(IAddinPort* port, ClientInfo* account, const CancelArgs& a, std::string& text, bool wait,
                CallerOutcome* outcome) {
  SetOutcome(outcome, CallerOutcome::kNotSent);
  if (Stopping() || !port) return FALSE;
  if (!Ready(account)) {
    text = GetResString(nullptr, kStrAccountNotLoggedIn);
    return FALSE;
  }
  DoorRequest r = CallerRequest(account, kAnswerTimeoutMs);
  r.cancel = true;
  r.cancelFields = {.zhlb = std::to_string(a.zhlb), .gddm = a.gddm, .code = a.code, .wtbh = a.wtbh,
                    .scflag = std::to_string(a.field100), .date = a.text142, .seat = a.text173,
                    .xtzxh = a.text718, .date1227 = a.text1227, .realAccount = std::nullopt};
  const DoorAnswer d = SendThroughDoorAndWait(port, r, wait);
  if (!d.sent.Went()) {
    DoorRefused(d.sent, text);
    return FALSE;
  }
  if (!wait) {
    SetOutcome(outcome, CallerOutcome::kSent);
    return TRUE;
  }
  if (!d.Answered()) {
    text = kTextCdUnknown;
    SetOutcome(outcome, CallerOutcome::kUnknown);
    return FALSE;
  }
  if (d.job->GetReturnCode() != 0) {
    text = ErrorText(d.job.get());
    SetOutcome(outcome, CallerOutcome::kRefused);
    return FALSE;
  }
  text = GetResString(nullptr, kStrCancelSubmitted);
  SetOutcome(outcome, CallerOutcome::kAccepted);
  return TRUE;
}

constexpr char kTraceWt4[] = "KR6_WtNewBuySell4";
constexpr int kMaxShareholderRows = 100;

// What a record order is sent with: code, market class, shareholder code
// and field-173 text.
struct RecordSecurity {
  std::string code;
  int zhlb = 0;
  std::string gddm;
  std::string text173;
};

// A futures contract: the account's contract map (the rows of its stock
// list, as FN81 reads them) gives the contract's code and exchange class,
// the cached shareholder-code query 1122 the code and seat of that class.
// A contract the map does not know goes out as the caller wrote it, with
// no shareholder code and class 0.
RecordSecurity FuturesSecurity(IAddinPort* port, ClientInfo* account, const std::string& recCode) {
  RecordSecurity s;
  s.code = recCode;
  const std::string key = StockListKey(recCode.c_str());
  const StockListRecord* contract = FindStockListRecord(account, key.c_str());
  if (!contract) return s;
  Step(kTraceWt4, "2");
  {
    ScopedLock lock(*account->pStockMapLock);
    s.code = Cut936(Text(contract->code, sizeof contract->code), 29);
    s.zhlb = contract->value100;
  }
  IKrClient* client = SlotClient(account, Query1122Slot.load());
  Step(kTraceWt4, "3");
  if (!client) return s;
  if (IKrJob* cached = port->GetCachedJob(client, MakeCacheQueryName(fn::kShareholderCodes).c_str(), 0)) {
    Step(kTraceWt4, "4");
    const int rows = std::min(cached->GetRowCount(), kMaxShareholderRows);
    Step(kTraceWt4, "5");
    cached->MoveFirst();
    for (int i = 0; i < rows && cached->MoveNext(); ++i) {
      if (std::atoi(FieldValue(cached, f::kAccountClass).c_str()) != s.zhlb) continue;
      s.text173 = FieldValue(cached, f::kSeat);
      s.gddm = FieldValue(cached, f::kGddm);
      break;
    }
    cached->Release();
  }
  client->Release();
  return s;
}

RecordSecurity StockSecurity(IAddinPort* port, ClientInfo* account, const std::string& recCode) {
  RecordSecurity s;
  s.code = recCode;
  const GddmRow row = OrderGddmRow(port, account, recCode.c_str());
  s.gddm = Text(row.gddm, sizeof row.gddm);
  s.zhlb = row.nzhlb;
  s.text173 = Text(row.F173, sizeof row.F173);
  return s;
}

}  // namespace

BOOL SendCancelRequest(IAddinPort* port, ClientInfo* account, const CancelArgs& args, std::string& text,
                       CallerOutcome* outcome) {
  return CancelCore(port, account, args, text, true, outcome);
}

BOOL SendQuickCancelRequest(IAddinPort* port, ClientInfo* account, const CancelArgs& args, std::string& text,
                            BOOL wait, CallerOutcome* outcome) {
  return CancelCore(port, account, args, text, wait != FALSE, outcome);
}

BOOL SendWtOnActiveClient(IAddinPort* port, const WtArgs& args, std::string& text, CallerOutcome* outcome) {
  SetOutcome(outcome, CallerOutcome::kNotSent);
  if (Stopping() || !port) return FALSE;
  // The host's active client, its account's shareholder codes judged.
  DoorRequest r = CallerRequest(nullptr, kAnswerTimeoutMs);
  r.order = OrderFields(args);
  const DoorAnswer a = SendThroughDoorAndWait(port, r, true);
  if (!a.sent.Went()) {
    DoorRefused(a.sent, text);
    return FALSE;
  }
  if (!a.Answered()) {
    text = kTextWtUnknown;
    SetOutcome(outcome, CallerOutcome::kUnknown);
    return FALSE;
  }
  DWORD answerTick = 0;
  bool hasRow = false;
  const BOOL ok = ReadOrderAnswer(a.job.get(), text, outcome, &answerTick, &hasRow);
  if (ok) OrderTiming.LastOrderLatency = answerTick - static_cast<DWORD>(std::strtoul(
                                                          RequestText(a.job.get(), f::kSendTick).c_str(), nullptr, 10));
  return ok;
}

BOOL SendWtRequest(IAddinPort* port, ClientInfo* account, const WtArgs& args, std::string& text,
                   CallerOutcome* outcome) {
  if (!MayPlace(port, account, text, outcome)) return FALSE;
  return PlaceForAccount(port, account, OrderFields(args), args, text, kAnswerTimeoutMs, kTextWtUnknown,
                         CacheExtras{}, outcome);
}

BOOL SendProgramWtRequest(IAddinPort* port, ClientInfo* account, const WtArgs& args, char* buffer, std::size_t size,
                          int field0, int field1, CallerOutcome* outcome) {
  CacheExtras x;
  x.autoCancel = true;
  x.field0 = field0;
  x.field1 = field1;
  x.priceThird = args.priceThird;
  std::string text;
  CallerOutcome got = CallerOutcome::kNotSent;
  BOOL ok = FALSE;
  if (MayPlace(port, account, text, &got)) {
    OrderJobFields order = OrderFields(args);
    order.autoCancel0 = field0;
    order.autoCancel1 = field1;
    ok = PlaceForAccount(port, account, std::move(order), args, text, kProgramAnswerTimeoutMs, kTextWtTimeout, x,
                         &got);
  }
  SetOutcome(outcome, got);
  if (buffer && size > 0 && (got != CallerOutcome::kNotSent || !text.empty())) {
    fyx::mlang::CopyText(buffer, static_cast<std::ptrdiff_t>(size), text);
  }
  return ok;
}

BOOL KR6_WtNewBuySell4(IAddinPort* port, ClientInfo* account, const ProgramWtRecord* rec, int priceType,
                       double price, std::string& text, CallerOutcome* outcome) {
  Step(kTraceWt4, "1");
  SetOutcome(outcome, CallerOutcome::kNotSent);
  if (!account) {
    text = GetResString(nullptr, kStrAccountNotLoggedIn);
    OutputDebugString(text);
    Trace(text);
    return FALSE;
  }
  if (!rec) return FALSE;
  CallerOutcome got = CallerOutcome::kNotSent;
  if (!MayPlace(port, account, text, &got)) {
    SetOutcome(outcome, got);
    return FALSE;
  }
  const std::string recCode = Cut936(GetText(rec->code, sizeof rec->code), 29);
  Step(kTraceWt4, "1...1");
  const RecordSecurity s =
      rec->qhflag != 0 ? FuturesSecurity(port, account, recCode) : StockSecurity(port, account, recCode);
  Step(kTraceWt4, "1...2");
  const char* kind = rec->qhflag ? "期货" : (account->nParam281 ? "信用" : "股票");
  // The order line goes to the module's own log only, never to the
  // debugger output that any program can read.
  Trace(Format("%s下单 zqdm:%s gddm:%s zhlb:%d mmbz:%d wtjg:%.3f wtsl:%ld kpbz:%d ", kind, s.code, s.gddm, s.zhlb,
               static_cast<int>(rec->bsflag), price, static_cast<long>(rec->quantity),
               static_cast<int>(rec->kpflag)));
  Step(kTraceWt4, "1...3");
  OrderJobFields order;
  order.side = rec->bsflag;
  order.accountClass = s.zhlb;
  order.gddm = s.gddm;
  order.code = s.code;
  order.price = price;
  order.decimals = rec->f329;
  order.quantity = rec->quantity;
  order.priceType = priceType;
  order.seat = s.text173;
  FuturesOrderFields& q = order.futures.emplace();
  q.openClose = rec->kpflag;
  q.hedge = 0;
  q.cjsx = 0;
  q.qhFlag = rec->qhflag;
  // Copies: the record is packed, its members are not aligned.
  q.qhxsFlag = static_cast<int>(rec->f329);
  q.zxbddw = static_cast<float>(rec->f330);
  q.qhscFlag = static_cast<int>(rec->f331);
  // The cached order keeps the record's own price and what was sent.
  WtArgs cached;
  cached.code = s.code;
  cached.gddm = s.gddm;
  cached.zhlb = s.zhlb;
  cached.bsflag = rec->bsflag;
  cached.priceType = priceType;
  cached.price = rec->price;
  cached.priceThird = rec->f329;
  cached.quantity = rec->quantity;
  CacheExtras x;
  x.futures = rec->qhflag;
  x.kpflag = rec->kpflag;
  x.record = rec;
  const BOOL ok = PlaceForAccount(port, account, std::move(order), cached, text, kAnswerTimeoutMs, kTextWtUnknown, x,
                                  &got, kTraceWt4);
  SetOutcome(outcome, got);
  switch (got) {
    case CallerOutcome::kUnknown: Step(kTraceWt4, "12"); break;
    case CallerOutcome::kRefused: Step(kTraceWt4, "10"); break;
    case CallerOutcome::kAccepted: Step(kTraceWt4, "11"); break;
    default: break;
  }
  return ok;
}

BOOL LookupCodeMarket(IAddinPort* port, ClientInfo* account, const char* code, std::uint8_t out[5]) {
  if (!port || !account || !out || !code) return FALSE;
  IKrClient* client = port->GetClient(account->szToken.c_str());
  if (!client) return FALSE;
  BOOL found = FALSE;
  IKrUser* borrowed = client->GetUser();
  if (IKrUser* user = borrowed ? borrowed->Acquire() : nullptr) {
    BYTE market = out[0];
    SHORT decimals = 0;
    std::memcpy(&decimals, out + 1, sizeof decimals);
    BYTE spare = out[3];
    signed char unit = static_cast<signed char>(out[4]);
    found = user->LookupStock(code, &market, &decimals, &spare, &unit);
    out[0] = market;
    std::memcpy(out + 1, &decimals, sizeof decimals);
    out[3] = spare;
    out[4] = static_cast<std::uint8_t>(unit);
    user->Release();
  }
  client->Release();
  return found;
}

SHORT GetZhGddm(IAddinPort* port, ClientInfo* account, GddmRow* row, const char* code, BOOL credit) {
  if (!account || !row) return -1;
  std::uint8_t looked[5] = {};
  const int market = LookupCodeMarket(port, account, code, looked) ? looked[0] : 0;
  return ChooseGddm(account, row, market, credit);
}

GddmRow OrderGddmRow(IAddinPort* port, ClientInfo* account, const char* code, SHORT* result) {
  GddmRow row = FirstGddmRow(account);
  const SHORT r = GetZhGddm(port, account, &row, code, FALSE);
  if (result) *result = r;
  return row;
}
