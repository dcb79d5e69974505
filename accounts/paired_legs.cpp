#include "accounts/paired_legs.h"

#include <cstring>
#include <string>
#include <vector>

#include "accounts/order_cache.h"
#include "accounts/paired_orders.h"
#include "host/addin_port.h"
#include "host/helper.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "module/order_record.h"
#include "platform/kernel/clock.h"
#include "platform/text/cp936.h"

namespace {

bool Final(int state) { return state == 2 || state == 4 || state == 6; }
bool Going(const ClientInfo* rec) { return g_bExit == 0 && rec->bLoggedIn != 0; }

void PutInt(unsigned char* at, int v) {
  const auto u = static_cast<unsigned>(v);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(u >> (8 * i));
}

// The leg update from its order; the caller holds the paired-map lock.
void UpdateLeg(ClientInfo* rec, TlWtLeg& leg, WtRecord* o) {
  ScopedLock lock(*rec->pWtLock);
  leg.cjsl = o->cjsl;
  leg.bcdflag = o->bFinished;
  const double s = leg.ntlstatus == 1 ? 1.0 : -1.0;
  if (o->bqhflag) {
    if (o->kpflag) {
      leg.djje = s * (rec->QhFeeRate + rec->QhBzjRatio) * leg.lhycs * o->cjjg * o->cjsl;
    } else {
      leg.djsl = static_cast<int>(s * o->cjsl);
    }
  } else if (o->bsflag) {
    leg.djje = s * o->cjsl * o->cjjg * (1 + rec->VipFeeRate);
  } else {
    leg.djsl = static_cast<int>(s * o->cjsl);
  }
  int state = leg.ntlstatus;
  if (o->cjsl == o->wtsl) {
    if (state == 1) {
      state = 2;
    } else if (state == 3 || state == 107) {
      state = 4;
    }
  }
  if (o->bFinished) {
    if (state == 1 || state == 5) {
      state = 6;
    } else if (state == 3 || state == 107) {
      state = 4;
    }
  }
  leg.ntlstatus = state;
  o->ntlstatus = state;
}

// Sums over the paired orders that count, under the paired-map lock and,
// for the walk of the list, the paired-order lock.
template <class LegValue>
double SumLegs(ClientInfo* rec, int leaveOut, int tlbh, LegValue value) {
  double sum = 0;
  ScopedLock lock(*rec->pTlMapLock);
  ScopedLock list(*rec->pTlWtLock);
  for (TlWtRecord* t : rec->TlWtList) {
    if (!Going(rec)) break;
    if (!t || t->ntlstatus == 4 || t->ntlstatus == 6) continue;
    if (leaveOut && tlbh != -1 && t->tlbh == tlbh) continue;
    for (const TlWtLeg& leg : t->legs) {
      if (leg.ntlstatus == 4 || leg.ntlstatus == 6) continue;
      sum += value(leg);
    }
  }
  return sum;
}

// A numbered service of another add-in, when the host offers it.
IHelper* Service(ClientInfo* rec, const char* id) {
  IAddinPort* port = rec->pPort;
  if (!port || !port->FindFeatureEntry(id)) return nullptr;
  return port->GetHelper(id);
}

int HoldingQuantity(ClientInfo* rec, const char* code, const char* gddm, const char* xwdm, int leaveOut, int tlbh,
                    int bsflag, bool sameSide) {
  if (!rec) return 0;
  const std::string c = code ? code : "", g = gddm ? gddm : "", x = xwdm ? xwdm : "";
  int sum = static_cast<int>(SumLegs(rec, leaveOut, tlbh, [&](const TlWtLeg& leg) -> double {
    if (c != leg.zqdm || g != leg.gddm) return 0;
    if (leg.xwdm[0] != '\0' && x != leg.xwdm) return 0;
    if ((leg.bsflag == bsflag) != sameSide) return 0;
    return leg.djsl;
  }));
  if (sum < 0) sum = 0;
  if (IHelper* svc = Service(rec, "DorvaGN.FN82")) {
    unsigned char request[kQuantityRequestSize];
    BuildQuantityRequest(rec, code, gddm, xwdm, tlbh, bsflag, request);
    int answer = 0;
    int answerSize = sizeof answer;  // the peer reads and writes the result size through its pointer
    if (svc->CallService(reinterpret_cast<INT_PTR>(request), kQuantityRequestSize, reinterpret_cast<INT_PTR>(&answer),
                         reinterpret_cast<INT_PTR>(&answerSize), 0)) {
      sum += answer;
    }
  }
  return sum;
}

}  // namespace

void BuildQuantityRequest(const ClientInfo* rec, const char* code, const char* gddm, const char* xwdm, int tlbh,
                          int bsflag, unsigned char (&out)[kQuantityRequestSize]) {
  std::memset(out, 0, sizeof out);
  PutInt(out, rec->nKind);
  PutField(reinterpret_cast<char*>(out + 4), 100, rec->szAccountId);
  PutField(reinterpret_cast<char*>(out + 104), 10, code ? code : "");
  PutField(reinterpret_cast<char*>(out + 114), 31, gddm ? gddm : "");
  PutField(reinterpret_cast<char*>(out + 145), 20, xwdm ? xwdm : "");
  PutInt(out + 169, tlbh);
  PutInt(out + 173, bsflag);
}

void BuildAmountRequest(const ClientInfo* rec, int leaveOut, int tlbh, unsigned char (&out)[kAmountRequestSize]) {
  std::memset(out, 0, sizeof out);
  PutInt(out, rec->nKind);
  PutField(reinterpret_cast<char*>(out + 4), 100, rec->szAccountId);
  PutInt(out + 104, leaveOut);
  PutInt(out + 108, tlbh);
}

void ApplyOrderToHolding(ClientInfo* rec, WtRecord* order) {
  if (!rec || !order) return;
  int tlbh = 0, pch = 0;
  {
    ScopedLock lock(*rec->pWtLock);
    if (!order->btlwt || Final(order->ntlstatus)) return;
    tlbh = order->tlbh;
    pch = order->pch;
  }
  ScopedLock lock(*rec->pTlMapLock);
  TlWtRecord* t = FindTlWt(rec, tlbh);
  if (!t || t->tlbh != tlbh) return;
  for (TlWtLeg& leg : t->legs) {
    if (!Going(rec)) break;
    if (leg.pch == pch) UpdateLeg(rec, leg, order);
  }
}

void ScanHoldings(ClientInfo* rec) {
  if (!rec) return;
  // Complete the cache for the legs' orders first, with no lock held:
  // caching an order sends the multi-account panel a message, and a panel
  // or listener waiting for the paired-map lock meanwhile would never answer.
  std::vector<std::string> numbers;
  {
    ScopedLock lock(*rec->pTlMapLock);
    ScopedLock list(*rec->pTlWtLock);
    for (TlWtRecord* t : rec->TlWtList)
      for (const TlWtLeg& leg : t->legs) numbers.emplace_back(leg.wtbh);
  }
  for (const std::string& n : numbers) {
    if (!Going(rec)) return;
    FindWtRecord(rec, n.c_str());
  }
  ScopedLock lock(*rec->pTlMapLock);
  ScopedLock list(*rec->pTlWtLock);
  for (TlWtRecord* t : rec->TlWtList) {
    if (!Going(rec)) break;
    for (TlWtLeg& leg : t->legs) {
      if (!Going(rec)) break;
      WtRecord* o = IsWtCached(rec, leg.wtbh);
      if (!o) continue;
      bool update = false;
      {
        ScopedLock wt(*rec->pWtLock);
        // A leg whose order is already final is skipped, not updated again:
        // its state no longer gives the sign its frozen values were taken
        // with. The later legs still need their update.
        update = o->btlwt && o->tlbh == t->tlbh && o->pch == leg.pch && !Final(o->ntlstatus);
      }
      if (update) UpdateLeg(rec, leg, o);
    }
    Sleep(1);
  }
}

int GetHoldingQuantityA(ClientInfo* rec, const char* code, const char* gddm, const char* xwdm, int leaveOut,
                        int tlbh, int bsflag) {
  return HoldingQuantity(rec, code, gddm, xwdm, leaveOut, tlbh, bsflag, true);
}

int GetHoldingQuantityB(ClientInfo* rec, const char* code, const char* gddm, const char* xwdm, int leaveOut,
                        int tlbh, int bsflag) {
  return HoldingQuantity(rec, code, gddm, xwdm, leaveOut, tlbh, bsflag, false);
}

double GetHoldingQuantityC(ClientInfo* rec, int leaveOut, int tlbh) {
  if (!rec) return 0;
  double sum = SumLegs(rec, leaveOut, tlbh, [](const TlWtLeg& leg) { return leg.djje; });
  if (sum < 0) sum = 0;
  if (IHelper* svc = Service(rec, "DorvaGN.FN69")) {
    unsigned char request[kAmountRequestSize];
    BuildAmountRequest(rec, leaveOut, tlbh, request);
    double answer = 0;
    int answerSize = sizeof answer;
    if (svc->CallService(reinterpret_cast<INT_PTR>(request), kAmountRequestSize, reinterpret_cast<INT_PTR>(&answer),
                         reinterpret_cast<INT_PTR>(&answerSize), 0)) {
      sum += answer;
    }
  }
  return sum;
}
