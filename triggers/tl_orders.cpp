#include "triggers/tl_orders.h"

#include <string>

#include "accounts/request_layer.h"
#include "accounts/stock_quote.h"
#include "host/addin_port.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/random.h"
#include "services/account_snapshots.h"
#include "accounts/order_split.h"

namespace {

namespace f = host::field;

bool Stopping() { return g_bExit.load() != 0; }
bool Usable(const ClientInfo* rec) { return AccountUsable(rec); }

enum class Answer { kSeen, kNotAwaited, kAbandoned };

// Polls a sent request. Abandoned: the module stopped, the account went, or
// the host stayed silent past kAnswerTimeoutMs (the worker serves every
// account and must not hang on one).
Answer AwaitAnswer(ClientInfo* rec, IKrJob* job) {
  if (!ShouldWaitForAnswer(rec)) return Answer::kNotAwaited;
  if (!WaitForAnswer(rec, job) || Stopping() || !Usable(rec)) return Answer::kAbandoned;
  return Answer::kSeen;
}

// The return code once it may be read, or -1 when the answer was abandoned.
int ReturnCodeOf(ClientInfo* rec, IKrJob* job) {
  const Answer a = AwaitAnswer(rec, job);
  if (a == Answer::kAbandoned) return -1;
  if (a == Answer::kNotAwaited && (Stopping() || !Usable(rec))) return -1;
  return job->GetReturnCode();
}

void Text(IKrJob* job, int field, const char* text) { job->SetFieldText(field, text ? text : "", 0); }

void SendWithSerial(IKrJob* job, WORD function) {
  job->SetFieldInt(f::kKeepAnswer, 1);
  job->SetFunction(function);
  const DWORD serial = job->GetSerial();
  job->SetFieldInt(f::kSerial, static_cast<int>(serial));
  job->Send(nullptr, 0, 0, serial);
}

// Sends the cancel; the return code (or -1) when confirm, else 0 once sent.
// -2: nothing was sent.
int SendCancel(ClientInfo* rec, const TlCancelArgs& o, bool confirm) {
  if (!rec || Stopping() || !rec->pPort) return -2;
  if (confirm && !Usable(rec)) return -2;
  IKrClient* client = rec->pPort->GetClient(rec->szToken.c_str());
  if (!client) return -2;
  IKrJob* job = client->CreateJob(0, 0);
  if (!job) {
    client->Release();
    return -2;
  }
  Text(job, f::kAccountId, client->GetAccountId());
  job->SetFieldInt(f::kAccountClass, o.market);
  Text(job, f::kGddm, o.gddm);
  Text(job, f::kCode, o.zqdm);
  Text(job, f::kOrderNumber, o.wtbh);
  Text(job, f::kOrderDate, o.text142);
  job->SetFieldInt(f::kMarketFlag, o.field100);
  Text(job, f::kSeat, o.xwdm);
  Text(job, f::kXtzxh, o.text718);
  Text(job, f::kOrderDate1227, o.text1227);
  SendWithSerial(job, host::fn::kCancel);
  int code = 0;
  if (confirm) {
    code = ReturnCodeOf(rec, job);
  } else if (rec->bLoggedIn.load() != 0) {
    AwaitAnswer(rec, job);  // the answer is not used, but the host is given its time
  }
  job->Release();
  client->Release();
  return code;
}

void Place(ClientInfo* rec, const TlWtRecord* part, const TlWtLeg* leg, int* quantity, double* price,
           bool reverse, std::string* refusal) {
  if (!rec || !part || !leg || !quantity || !price || !rec->pPort) return;
  IKrClient* client = rec->pPort->GetClient(rec->szToken.c_str());
  if (!client) return;
  const long long wanted = *quantity;
  IKrUser* user = client->GetUser() ? client->GetUser()->Acquire() : nullptr;
  BYTE market = 0, spare = 0;
  SHORT decimals = 2;
  signed char securityClass = 0;
  if (user) user->LookupStock(leg->zqdm, &market, &decimals, &spare, &securityClass);
  auto release = [&] {
    if (user) user->Release();
    client->Release();
  };
  double book = 0;
  RequestStockQuote(rec, leg->zqdm, leg->nqhscflag, &book, BookLevelToQuoteField(leg->nfsjgindex),
                    leg->bqhflag ? TRUE : FALSE);
  if (!(book > 0)) {
    release();
    return;
  }
  const bool futures = leg->bqhflag != 0;
  const double tick = futures ? leg->zxbddw : (decimals == 2 ? 0.01 : 0.001);
  const double orderPrice = book + leg->nfsjgfd * tick;
  *price = orderPrice;
  fyx::CrtSrand(static_cast<unsigned>(fyx::CrtTime()));
  OrderSplitPlan plan;  // a futures leg goes as one order
  if (!futures) plan = SplitOrderQuantity(securityClass, leg->zqdm, wanted);
  OrderSplitter splitter(plan, wanted);
  auto keepGoing = [rec] { return !Stopping() && Usable(rec); };
  const int priceDecimals = futures ? leg->qhxsflag : decimals;
  const int direction = reverse ? (leg->bsflag == 0 ? 1 : 0) : (leg->bsflag != 0 ? 1 : 0);
  const int openClose = reverse ? (leg->kpflag == 0 ? 1 : 0) : leg->kpflag;
  while (keepGoing()) {
    const long long piece = splitter.Next(keepGoing);
    if (piece <= 0) break;
    const int share = static_cast<int>(piece);
    IKrJob* job = client->CreateJob(0, 0);
    if (!job) break;
    job->SetFieldText(f::kAccountId, rec->szRequestAccount.c_str(), 0);
    job->SetFieldInt(f::kDirection, direction);
    Text(job, f::kGddm, leg->gddm);
    Text(job, f::kCode, leg->zqdm);
    Text(job, f::kName, leg->zqmc);
    job->SetFieldInt(f::kQuantity, share);
    job->SetFieldInt(f::kPriceType, 0);
    Text(job, f::kSeat, leg->xwdm);
    if (futures) {
      job->SetFieldInt(f::kOpenClose, openClose);
      job->SetFieldInt(f::kHedge, 0);
      if (reverse) job->SetFieldInt(f::kLhycs, leg->lhycs);
      job->SetFieldInt(f::kCjsx, 0);
      job->SetFieldInt(f::kAccountClass, leg->setcode);
    } else {
      job->SetFieldInt(f::kAccountClass, market);
      job->SetFieldInt(f::kOrderKind133, securityClass < 0 ? 0 : 2);
    }
    job->SetFieldDouble(f::kPrice, static_cast<float>(orderPrice), priceDecimals);
    job->SetFieldInt(f::kPairedMarker, f::kPairedMarkerValue);
    job->SetFieldInt(f::kPairedNumber, part->tlbh);
    job->SetFieldInt(f::kPch, leg->pch + part->ntlnum);
    job->SetFieldInt(f::kTlStatus, 107);
    job->SetFieldInt(f::kQhFlag, leg->bqhflag);
    if (!reverse) job->SetFieldInt(f::kLhycs, leg->lhycs);
    job->SetFieldInt(f::kZhdmB, leg->bzhdm);
    if (leg->bzhdm) {
      Text(job, f::kZhdm, leg->zhdm);
      Text(job, f::kZhmc, leg->zhmc);
    }
    job->SetFieldInt(f::kTlNum, part->ntlnum);
    job->SetFieldInt(f::kFsjgIndex, leg->nfsjgindex);
    job->SetFieldInt(f::kFsjgfd, leg->nfsjgfd);
    job->SetFieldInt(f::kCdys, leg->ncdys);
    job->SetFieldInt(f::kQhxsFlag, leg->qhxsflag);
    job->SetFieldDouble(f::kZxbddw, static_cast<float>(leg->zxbddw), leg->qhxsflag);
    job->SetFieldInt(f::kQhscFlag, leg->nqhscflag);
    SendWithSerial(job, host::fn::kOrder);
    // Only a refusal seen leaves the piece to send again: an order whose
    // answer was not seen (not waited for, or abandoned) may stand at the
    // broker, and the order cache shows it once it does.
    const Answer answer = AwaitAnswer(rec, job);
    const bool refused = answer == Answer::kSeen && job->GetReturnCode() != 0;
    if (!refused) *quantity -= share;
    if (refused && refusal) {
      const char* text = job->GetErrorText();
      *refusal = text ? text : "";
    }
    job->Release();
    if (answer == Answer::kAbandoned) break;
  }
  release();
}

}  // namespace

BOOL CancelTlOrder(ClientInfo* rec, const TlCancelArgs& order) {
  return SendCancel(rec, order, false) == -2 ? FALSE : TRUE;
}

BOOL CancelTlOrderConfirmed(ClientInfo* rec, const TlCancelArgs& order) {
  return SendCancel(rec, order, true) == 0 ? TRUE : FALSE;
}

void PlaceTlLegOrder(ClientInfo* rec, const TlWtRecord* part, const TlWtLeg* leg, int* quantity, double* price,
                     std::string* refusal) {
  Place(rec, part, leg, quantity, price, false, refusal);
}

void PlaceTlReverseOrder(ClientInfo* rec, const TlWtRecord* part, const TlWtLeg* leg, int* quantity,
                         double* price, std::string* refusal) {
  Place(rec, part, leg, quantity, price, true, refusal);
}

int BookLevelToQuoteField(int level) {
  if (level >= 0 && level <= 4) return 934 - level;
  if (level >= 6 && level <= 10) return 904 + level;
  return f::kLastPrice;
}
