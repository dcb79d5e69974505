#include "triggers/tl_orders.h"

#include <string>

#include "accounts/order_door.h"
#include "accounts/request_layer.h"
#include "accounts/stock_quote.h"
#include "host/addin_port.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/random.h"
#include "services/account_snapshots.h"
#include "services/host_jobs.h"
#include "services/host_objects.h"
#include "accounts/order_split.h"

namespace {

namespace f = host::field;

bool Stopping() { return g_bExit.load() != 0; }
bool Usable(const ClientInfo* rec) { return AccountUsable(rec); }

enum class Answer { kSeen, kNotAwaited, kAbandoned };

// The answer of a request the door sent, polled when the account waits
// for answers. Abandoned: the module stopped, the account went, or the host
// stayed silent past kAnswerTimeoutMs (the worker serves every account and
// must not hang on one).
Answer AnswerOf(ClientInfo* rec, const DoorAnswer& a, bool waited) {
  if (!waited) return Answer::kNotAwaited;
  if (!a.Answered() || Stopping() || !Usable(rec)) return Answer::kAbandoned;
  return Answer::kSeen;
}

std::string Text(const char* text) { return text ? text : ""; }

// A request of the paired-order worker at the order door.
DoorRequest LegRequest(ClientInfo* rec, IKrClient* client) {
  DoorRequest r;
  r.owner.kind = RequestOwnerKind::kEngine;
  r.account = rec;
  r.client = client;
  return r;
}

// Sends the cancel; the return code (or -1) when confirm, else 0 once sent.
// -2: nothing was sent (a cancel without an order number is not).
int SendCancel(ClientInfo* rec, const TlCancelArgs& o, bool confirm) {
  if (!rec || Stopping() || !rec->pPort) return -2;
  if (confirm && !Usable(rec)) return -2;
  DoorRequest r = LegRequest(rec, nullptr);
  r.cancel = true;
  r.cancelFields = {.zhlb = std::to_string(o.market), .gddm = Text(o.gddm), .code = Text(o.zqdm),
                    .wtbh = Text(o.wtbh), .scflag = std::to_string(o.field100), .date = Text(o.text142),
                    .seat = Text(o.xwdm), .xtzxh = Text(o.text718), .date1227 = Text(o.text1227),
                    .realAccount = std::nullopt};
  // Unconfirmed, the answer is not used, but the host is given its time.
  const bool wait = ShouldWaitForAnswer(rec);
  const DoorAnswer a = SendThroughDoorAndWait(rec->pPort, r, wait);
  if (!a.sent.Went()) return -2;
  if (!confirm) return 0;
  const Answer answer = AnswerOf(rec, a, wait);
  if (answer == Answer::kAbandoned) return -1;
  if (answer == Answer::kNotAwaited && (Stopping() || !Usable(rec))) return -1;
  return a.job->GetReturnCode();
}

// The leg's own fields of an order (135, 319-331, 372, 374).
PairedLegFields LegFields(const TlWtRecord* part, const TlWtLeg* leg, bool reverse) {
  PairedLegFields p;
  p.tlbh = part->tlbh;
  p.pch = leg->pch + part->ntlnum;
  p.tlStatus = 107;
  p.qhFlag = leg->bqhflag;
  // A leg traded back carries the multiplier only when it is a future.
  if (!reverse || leg->bqhflag) p.lhycs = leg->lhycs;
  p.zhdmB = leg->bzhdm;
  if (leg->bzhdm) {
    p.zhdm = Text(leg->zhdm);
    p.zhmc = Text(leg->zhmc);
  }
  p.tlNum = part->ntlnum;
  p.fsjgIndex = leg->nfsjgindex;
  p.fsjgfd = leg->nfsjgfd;
  p.cdys = leg->ncdys;
  p.qhxsFlag = leg->qhxsflag;
  p.zxbddw = static_cast<float>(leg->zxbddw);
  p.qhscFlag = leg->nqhscflag;
  return p;
}

void Place(ClientInfo* rec, const TlWtRecord* part, const TlWtLeg* leg, int* quantity, double* price,
           bool reverse, std::string* refusal) {
  if (!rec || !part || !leg || !quantity || !price || !rec->pPort) return;
  HostRef<IKrClient> client = TakeAccountClient(rec->pPort, rec->szToken.c_str());
  if (!client) return;
  const long long wanted = *quantity;
  HostRef<IKrUser> user = TakeClientUser(client.get());
  BYTE market = 0, spare = 0;
  SHORT decimals = 2;
  signed char securityClass = 0;
  if (user) user->LookupStock(leg->zqdm, &market, &decimals, &spare, &securityClass);
  double book = 0;
  RequestStockQuote(rec, leg->zqdm, leg->nqhscflag, &book, BookLevelToQuoteField(leg->nfsjgindex),
                    leg->bqhflag ? TRUE : FALSE);
  if (!(book > 0)) return;
  const bool futures = leg->bqhflag != 0;
  const double tick = futures ? leg->zxbddw : (decimals == 2 ? 0.01 : 0.001);
  const double orderPrice = book + leg->nfsjgfd * tick;
  *price = orderPrice;
  fyx::CrtSrand(static_cast<unsigned>(fyx::CrtTime()));
  OrderSplitPlan plan;  // a futures leg goes as one order
  if (!futures) plan = SplitOrderQuantity(securityClass, leg->zqdm, wanted);
  OrderSplitter splitter(plan, wanted);
  auto keepGoing = [rec] { return !Stopping() && Usable(rec); };
  OrderJobFields order;
  order.accountId = rec->szRequestAccount;
  order.side = reverse ? (leg->bsflag == 0 ? 1 : 0) : (leg->bsflag != 0 ? 1 : 0);
  order.gddm = Text(leg->gddm);
  order.code = Text(leg->zqdm);
  order.name = Text(leg->zqmc);
  order.priceType = 0;
  order.seat = Text(leg->xwdm);
  order.price = orderPrice;
  order.decimals = futures ? leg->qhxsflag : decimals;
  if (futures) {
    FuturesOrderFields& q = order.futures.emplace();
    q.openClose = reverse ? (leg->kpflag == 0 ? 1 : 0) : leg->kpflag;
    q.hedge = 0;
    q.cjsx = 0;
    q.qhFlag = leg->bqhflag;
    order.accountClass = leg->setcode;
  } else {
    order.accountClass = market;
    order.kind133 = securityClass < 0 ? 0 : 2;
  }
  order.paired = LegFields(part, leg, reverse);
  while (keepGoing()) {
    const long long piece = splitter.Next(keepGoing);
    if (piece <= 0) break;
    const int share = static_cast<int>(piece);
    DoorRequest r = LegRequest(rec, client.get());
    r.order = order;
    r.order.quantity = share;
    r.priceTyped = false;  // worked out from the book: it goes in the code's decimals
    const bool wait = ShouldWaitForAnswer(rec);
    const DoorAnswer a = SendThroughDoorAndWait(rec->pPort, r, wait);
    if (!a.sent.Went()) {
      // The door's check (or no request): nothing of the rest goes.
      if (a.sent.outcome != DoorOutcome::kNotSent && refusal) *refusal = DoorRefusalText(a.sent);
      break;
    }
    // Only a refusal seen leaves the piece to send again: an order whose
    // answer was not seen (not waited for, or abandoned) may stand at the
    // broker, and the order cache shows it once it does.
    const Answer answer = AnswerOf(rec, a, wait);
    const bool refused = answer == Answer::kSeen && a.job->GetReturnCode() != 0;
    if (!refused) *quantity -= share;
    if (refused && refusal) {
      const char* text = a.job->GetErrorText();
      *refusal = text ? text : "";
    }
    if (answer == Answer::kAbandoned) break;
  }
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
