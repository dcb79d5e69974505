#include "api/caller_requests.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "accounts/account_registry.h"
#include "accounts/order_cache.h"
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

constexpr DWORD kPollMs = 10;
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

// The client and job of one request, released on every way out.
class RequestJob {
 public:
  RequestJob(IKrClient* client) : client_(client), job_(client ? client->CreateJob(0, 0) : nullptr) {}
  ~RequestJob() {
    if (job_) job_->Release();
    if (client_) client_->Release();
  }
  RequestJob(const RequestJob&) = delete;
  RequestJob& operator=(const RequestJob&) = delete;
  bool Made() const { return job_ != nullptr; }
  IKrClient* Client() const { return client_; }
  IKrJob* Job() const { return job_; }

 private:
  IKrClient* client_;
  IKrJob* job_;
};

void Trace(const std::string& s) { WriteTraceLog(s.c_str()); }

// The numbered steps of a builder that traces them ("<name>...<step>");
// a builder without a name traces none.
void Step(const char* name, const char* step) {
  if (name) Trace(std::string(name) + "..." + step);
}

// Steps 4 and 5 of every request: the function, the keep-answer mark with
// the serial, the send.
void SetFunctionAndSend(IKrJob* job, WORD function, bool placedByService, const char* traceName = nullptr) {
  if (placedByService) job->SetFieldInt(f::kPlacedBy, 2);
  job->SetFunction(function);
  Step(traceName, "6");
  job->SetFieldInt(f::kKeepAnswer, 1);
  const DWORD serial = job->GetSerial();
  job->SetFieldDword(f::kSerial, serial);
  job->Send(nullptr, 0, 0, serial);
  Step(traceName, "7");
}

enum class WaitEnd { kAnswered, kEnded };

// Polls every 10 ms until the answer is there, the module stops, the
// account (when given) logs out or loses its connection, or bound passes.
WaitEnd WaitAnswer(IKrJob* job, const ClientInfo* account, DWORD bound) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (Stopping() || (account && !Ready(account))) return WaitEnd::kEnded;
    if (job->Wait(0, 0) == 0) return WaitEnd::kAnswered;
    if (GetTickCount() - start >= bound) return WaitEnd::kEnded;
    Sleep(kPollMs);
  }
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

void SetOrderFields(IKrJob* job, IKrClient* client, const WtArgs& a) {
  job->SetFieldText(f::kAccountId, client->GetAccountId(), 0);
  OrderJobFields order;
  order.side = a.bsflag;
  order.accountClass = a.zhlb;
  order.gddm = a.gddm;
  order.code = a.code;
  order.name = a.name;
  order.price = static_cast<float>(a.price);
  order.decimals = a.priceThird;
  order.quantity = a.quantity;
  order.priceType = a.priceType;
  SetOrderJobFields(job, order);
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

// The order of a named account: readiness first, then the request, the
// wait (bound), the answer and the cache.
BOOL PlaceForAccount(IAddinPort* port, ClientInfo* account, const WtArgs& args, std::string& text, DWORD bound,
                     const char* unknownText, const CacheExtras& extras, CallerOutcome* outcome,
                     const std::function<void(IKrJob*, IKrClient*)>& moreFields, const char* traceName = nullptr) {
  SetOutcome(outcome, CallerOutcome::kNotSent);
  if (!account || (!Stopping() && !Ready(account))) {
    text = GetResString(nullptr, kStrAccountNotLoggedIn);
    return FALSE;
  }
  if (Stopping() || !port) return FALSE;
  RequestJob rj(port->GetClient(account->szToken.c_str()));
  if (!rj.Made()) return FALSE;
  IKrJob* job = rj.Job();
  if (moreFields) {
    moreFields(job, rj.Client());
  } else {
    SetOrderFields(job, rj.Client(), args);
  }
  SetFunctionAndSend(job, fn::kOrder, true, traceName);
  if (Ready(account)) Step(traceName, "9");
  if (WaitAnswer(job, account, bound) != WaitEnd::kAnswered) {
    text = unknownText;
    SetOutcome(outcome, CallerOutcome::kUnknown);
    return FALSE;
  }
  DWORD answerTick = 0;
  bool hasRow = false;
  if (!ReadOrderAnswer(job, text, outcome, &answerTick, &hasRow)) return FALSE;
  if (hasRow) CacheOrder(account, job, answerTick, text, args, extras);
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
  RequestJob rj(port->GetClient(account->szToken.c_str()));
  if (!rj.Made()) return FALSE;
  IKrJob* job = rj.Job();
  job->SetFieldText(f::kAccountId, rj.Client()->GetAccountId(), 0);
  job->SetFieldInt(f::kAccountClass, a.zhlb);
  job->SetFieldText(f::kGddm, a.gddm.c_str(), 0);
  job->SetFieldText(f::kCode, a.code.c_str(), 0);
  job->SetFieldText(f::kOrderNumber, a.wtbh.c_str(), 0);
  job->SetFieldText(f::kOrderDate, a.text142.c_str(), 0);
  job->SetFieldInt(f::kMarketFlag, a.field100);
  job->SetFieldText(f::kSeat, a.text173.c_str(), 0);
  job->SetFieldText(f::kXtzxh, a.text718.c_str(), 0);
  job->SetFieldText(f::kOrderDate1227, a.text1227.c_str(), 0);
  SetFunctionAndSend(job, fn::kCancel, false);
  if (!wait) {
    SetOutcome(outcome, CallerOutcome::kSent);
    return TRUE;
  }
  if (WaitAnswer(job, account, kAnswerTimeoutMs) != WaitEnd::kAnswered) {
    text = kTextCdUnknown;
    SetOutcome(outcome, CallerOutcome::kUnknown);
    return FALSE;
  }
  if (job->GetReturnCode() != 0) {
    text = ErrorText(job);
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
  RequestJob rj(port->GetActiveClient());
  if (!rj.Made()) return FALSE;
  IKrJob* job = rj.Job();
  SetOrderFields(job, rj.Client(), args);
  SetFunctionAndSend(job, fn::kOrder, false);
  if (WaitAnswer(job, nullptr, kAnswerTimeoutMs) != WaitEnd::kAnswered) {
    text = kTextWtUnknown;
    SetOutcome(outcome, CallerOutcome::kUnknown);
    return FALSE;
  }
  DWORD answerTick = 0;
  bool hasRow = false;
  const BOOL ok = ReadOrderAnswer(job, text, outcome, &answerTick, &hasRow);
  if (ok) OrderTiming.LastOrderLatency = answerTick - static_cast<DWORD>(std::strtoul(
                                                          RequestText(job, f::kSendTick).c_str(), nullptr, 10));
  return ok;
}

BOOL SendWtRequest(IAddinPort* port, ClientInfo* account, const WtArgs& args, std::string& text,
                   CallerOutcome* outcome) {
  return PlaceForAccount(port, account, args, text, kAnswerTimeoutMs, kTextWtUnknown, CacheExtras{}, outcome, {});
}

BOOL SendProgramWtRequest(IAddinPort* port, ClientInfo* account, const WtArgs& args, char* buffer, std::size_t size,
                          int field0, int field1, CallerOutcome* outcome) {
  CacheExtras x;
  x.autoCancel = true;
  x.field0 = field0;
  x.field1 = field1;
  x.priceThird = args.priceThird;
  std::string text;
  const auto fields = [&](IKrJob* job, IKrClient* client) {
    SetOrderFields(job, client, args);
    job->SetFieldInt(f::kAutoCancel0, field0);
    job->SetFieldInt(f::kAutoCancel1, field1);
  };
  CallerOutcome got = CallerOutcome::kNotSent;
  const BOOL ok = PlaceForAccount(port, account, args, text, kProgramAnswerTimeoutMs, kTextWtTimeout, x, &got, fields);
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
  const std::string recCode = Cut936(GetText(rec->code, sizeof rec->code), 29);
  // The cached order keeps the record's own price and what was sent.
  WtArgs cached;
  cached.code = recCode;
  cached.bsflag = rec->bsflag;
  cached.priceType = priceType;
  cached.price = rec->price;
  cached.priceThird = rec->f329;
  cached.quantity = rec->quantity;
  const auto fields = [&](IKrJob* job, IKrClient* client) {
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
    job->SetFieldText(f::kAccountId, client->GetAccountId(), 0);
    job->SetFieldInt(f::kDirection, rec->bsflag);
    job->SetFieldInt(f::kAccountClass, s.zhlb);
    job->SetFieldText(f::kGddm, s.gddm.c_str(), 0);
    job->SetFieldText(f::kCode, s.code.c_str(), 0);
    job->SetFieldText(f::kName, "", 0);
    job->SetFieldDouble(f::kPrice, static_cast<float>(price), rec->f329);
    job->SetFieldInt(f::kQuantity, rec->quantity);
    job->SetFieldInt(f::kPriceType, priceType);
    job->SetFieldInt(f::kOpenClose, rec->kpflag);
    job->SetFieldInt(f::kHedge, 0);
    job->SetFieldInt(f::kCjsx, 0);
    job->SetFieldInt(f::kQhFlag, rec->qhflag);
    job->SetFieldInt(f::kQhxsFlag, rec->f329);
    job->SetFieldDouble(f::kZxbddw, static_cast<float>(rec->f330), rec->f329);
    job->SetFieldInt(f::kQhscFlag, rec->f331);
    job->SetFieldText(f::kSeat, s.text173.c_str(), 0);
    cached.code = s.code;
    cached.gddm = s.gddm;
    cached.zhlb = s.zhlb;
  };
  CacheExtras x;
  x.futures = rec->qhflag;
  x.kpflag = rec->kpflag;
  x.record = rec;
  CallerOutcome got = CallerOutcome::kNotSent;
  const BOOL ok =
      PlaceForAccount(port, account, cached, text, kAnswerTimeoutMs, kTextWtUnknown, x, &got, fields, kTraceWt4);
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
