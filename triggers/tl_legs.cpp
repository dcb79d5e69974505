#include "triggers/tl_legs.h"

#include <iterator>
#include <list>
#include <vector>

#include "accounts/default_accounts.h"
#include "accounts/order_cache.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "module/order_record.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "platform/text/format.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "triggers/auto_trade_refusals.h"
#include "triggers/tl_orders.h"

namespace {

constexpr UINT kTextTradeBackGivenUp = 11500;
constexpr UINT kTextChaseGivenUp = 11501;

using LegIt = std::list<TlWtLeg>::iterator;

bool Stopping() { return g_bExit.load() != 0; }

int SecondsOfDay(int h, int m, int s) { return h * 3600 + m * 60 + s; }

int NowSecondsOfDay() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return SecondsOfDay(st.wHour, st.wMinute, st.wSecond);
}

std::string LegKey(const ClientInfo* rec, const TlWtRecord* part, const char* wtbh) {
  return Format("%d|%s|%d|%s", rec->nKind, rec->szAccountId.c_str(), part->tlbh, wtbh);
}

// A copy of the leg, taken under the paired-map lock.
TlWtLeg Copy(ClientInfo* rec, const TlWtLeg* leg) {
  ScopedLock lock(*rec->pTlMapLock);
  return *leg;
}

template <class Change>
void EditLeg(ClientInfo* rec, TlWtLeg* leg, Change change) {
  ScopedLock lock(*rec->pTlMapLock);
  change(*leg);
}

// The leg's cached order as the step needs it.
struct OrderLook {
  enum Kind { kWait, kGone, kWorking, kOver } kind = kWait;
  WtRecord* order = nullptr;
  int wtsl = 0;
  int filled = 0;       // unknown counts as 0
  double average = 0;   // fill price, else order price
  int seconds = 0;      // order time of day
  int tlstatus = 0;     // the order's paired-order state
  int market = 0, field100 = 0;
  std::string gddm, zqdm, wtbh, text142, xwdm, text718, text1227;
  int Unfilled() const { return wtsl > filled ? wtsl - filled : 0; }
  TlCancelArgs Cancel() const {
    return TlCancelArgs{market,          gddm.c_str(), zqdm.c_str(),    wtbh.c_str(),    text142.c_str(),
                        field100,        xwdm.c_str(), text718.c_str(), text1227.c_str()};
  }
};

OrderLook LookUp(ClientInfo* rec, const char* wtbh) {
  OrderLook l;
  WtRecord* o = FindWtRecord(rec, wtbh);  // may tell a window: no lock held
  if (!o) {
    l.kind = rec->nFillsQueryState.load() == 1 ? OrderLook::kGone : OrderLook::kWait;
    return l;
  }
  ScopedLock lock(*rec->pWtLock);
  l.order = o;
  l.wtsl = o->wtsl;
  l.filled = o->cjsl > 0 ? o->cjsl : 0;
  l.average = o->cjjg > 0 ? o->cjjg : o->wtjg;
  l.seconds = SecondsOfDay(o->wtsj[3], o->wtsj[4], o->wtsj[5]);
  l.tlstatus = o->ntlstatus;
  l.market = o->zhlb;
  l.field100 = o->scflag;
  l.gddm = o->gddm;
  l.zqdm = o->zqdm;
  l.wtbh = o->wtbh;
  l.text142 = o->szText142;
  l.xwdm = o->xwdm;
  l.text718 = o->szText718;
  l.text1227 = o->szDate;
  l.kind = (o->bFinished != 0 || o->cjsl >= o->wtsl) ? OrderLook::kOver : OrderLook::kWorking;
  return l;
}

// The leg's state, and its order's when one was looked up.
void SetState(ClientInfo* rec, TlWtLeg* leg, WtRecord* order, int state) {
  ScopedLock lock(*rec->pTlMapLock);
  leg->ntlstatus = state;
  if (order) {
    ScopedLock wt(*rec->pWtLock);
    order->ntlstatus = state;
  }
}

// After a failed cancel: back to the order's earlier state, unless the order
// cache has moved the leg on meanwhile.
void PutBack(ClientInfo* rec, TlWtLeg* leg, WtRecord* order, int sentState, int before) {
  ScopedLock lock(*rec->pTlMapLock);
  if (leg->ntlstatus != sentState) return;
  leg->ntlstatus = before;
  ScopedLock wt(*rec->pWtLock);
  order->ntlstatus = before;
}

void StampCancel(ClientInfo* rec, TlWtLeg* leg) {
  SYSTEMTIME st;
  GetLocalTime(&st);
  EditLeg(rec, leg, [&](TlWtLeg& l) {
    l.bcdoperflag = 1;
    l.cdsj = YmdTime{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
  });
}

// Whether ncdys seconds have passed since the cancel stamp, else since the
// order time given (time of day only).
bool CancelDue(const TlWtLeg& leg, int orderSeconds) {
  const int ref = leg.bcdoperflag ? SecondsOfDay(leg.cdsj.hour, leg.cdsj.minute, leg.cdsj.second) : orderSeconds;
  return NowSecondsOfDay() - ref >= leg.ncdys;
}

void ClearFrozen(TlWtLeg& l) {
  l.djsl = 0;
  l.djje = 0;
}

// The frozen values of a rest still to be sent; the amount only at a price.
void FreezeRest(ClientInfo* rec, TlWtLeg* leg, int rest, double price, bool amountOnlyAtPrice) {
  const double stockFee = rec->VipFeeRate.load();
  const double futuresRate = rec->QhFeeRate.load() + rec->QhBzjRatio.load();
  EditLeg(rec, leg, [&](TlWtLeg& l) {
    const bool byAmount = l.bqhflag ? l.kpflag != 0 : l.bsflag == 1;
    if (!byAmount) {
      l.djsl = -rest;
      return;
    }
    if (amountOnlyAtPrice && !(price > 0)) return;
    l.djje = l.bqhflag ? -futuresRate * l.lhycs * rest * price : -(1 + stockFee) * rest * price;
  });
}

bool SameSecurity(const TlWtLeg& a, const TlWtLeg& b) {
  if (std::string(a.zqdm) != b.zqdm || a.setcode != b.setcode || a.bsflag != b.bsflag || a.bqhflag != b.bqhflag)
    return false;
  return !a.bqhflag || a.kpflag == b.kpflag;
}

// The later legs of the part in one of the states that match leg.
std::vector<TlWtLeg*> LaterTwins(ClientInfo* rec, TlWtRecord* part, LegIt it, int stateA, int stateB) {
  std::vector<TlWtLeg*> out;
  ScopedLock lock(*rec->pTlMapLock);
  for (LegIt later = std::next(it); later != part->legs.end(); ++later) {
    if ((later->ntlstatus == stateA || later->ntlstatus == stateB) && SameSecurity(*it, *later))
      out.push_back(&*later);
  }
  return out;
}

// Cancels a working order with confirmation under the given sent state;
// a failed cancel puts both back. The stamp is made either way.
bool ConfirmedCancel(ClientInfo* rec, TlWtLeg* leg, const OrderLook& look, int sentState) {
  SetState(rec, leg, look.order, sentState);
  const bool ok = CancelTlOrderConfirmed(rec, look.Cancel()) != FALSE;
  if (!ok) PutBack(rec, leg, look.order, sentState, look.tlstatus);
  StampCancel(rec, leg);
  return ok;
}

// ---- close out ----

struct LegStep {
  ClientInfo* rec;
  TlWtRecord* part;
  TlPartPending& pending;
  TlPassShared& pass;
  TlLegMemory& memory;

  // Status 107: a reverse or chase order still open after ncdys is
  // cancelled; its unfilled quantity goes again at the current price once
  // the order is over (ResendAfterCancel). The cancel's answer can come
  // before fills the broker made meanwhile reach the cache.
  void Chase(LegIt it) {
    TlWtLeg* leg = &*it;
    const TlWtLeg copy = Copy(rec, leg);
    const OrderLook look = LookUp(rec, copy.wtbh);
    switch (look.kind) {
      case OrderLook::kWait: pending.close = true; return;
      case OrderLook::kGone: SetState(rec, leg, nullptr, 4); return;
      case OrderLook::kOver: SetState(rec, leg, look.order, 4); return;
      case OrderLook::kWorking: break;
    }
    pending.close = true;
    if (!CancelDue(copy, look.seconds)) return;
    CancelToSendAgain(leg, copy, look);
    for (TlWtLeg* twin : LaterTwins(rec, part, it, 107, 107)) {
      const TlWtLeg twinCopy = Copy(rec, twin);
      const OrderLook t = LookUp(rec, twinCopy.wtbh);
      if (t.kind == OrderLook::kOver) {
        SetState(rec, twin, t.order, 4);
      } else if (t.kind == OrderLook::kWorking && CancelDue(twinCopy, t.seconds)) {
        CancelToSendAgain(twin, twinCopy, t);
      }
    }
  }

  void CancelToSendAgain(TlWtLeg* leg, const TlWtLeg& copy, const OrderLook& look) {
    if (!ConfirmedCancel(rec, leg, look, 3)) return;
    EditLeg(rec, leg, ClearFrozen);
    memory.chaseAfterCancel.insert(LegKey(rec, part, copy.wtbh));
  }

  // A chase leg whose cancel was confirmed: once its order is over, and its
  // filled count final, what it left unfilled is sent again.
  void ResendAfterCancel(TlWtLeg* leg) {
    const TlWtLeg copy = Copy(rec, leg);
    auto found = memory.chaseAfterCancel.find(LegKey(rec, part, copy.wtbh));
    if (found == memory.chaseAfterCancel.end()) return;
    const OrderLook look = LookUp(rec, copy.wtbh);
    if (look.kind == OrderLook::kGone) {
      memory.chaseAfterCancel.erase(found);
      return;
    }
    if (look.kind != OrderLook::kOver) {
      pending.close = true;
      return;
    }
    memory.chaseAfterCancel.erase(found);
    const int unfilled = look.Unfilled();
    if (unfilled <= 0) return;
    pending.close = true;
    int rest = unfilled;
    double price = 0;
    PlaceTlLegOrder(rec, part, &copy, &rest, &price);
    if (rest <= 0) return;
    RefreshIfDue(rec, pass);
    EditLeg(rec, leg, [&](TlWtLeg& l) {
      l.ntlstatus = 109;
      l.closewtsl = rest;
    });
    FreezeRest(rec, leg, rest, price, false);
  }

  // A rest given up after its tries: the leg is dropped, not closed out, as
  // what it was to trade is still held, and the trader is told once.
  void GiveUp(TlWtLeg* leg, const TlWtLeg& copy, bool reverse, const std::string& refusal) {
    SetState(rec, leg, nullptr, 6);
    EditLeg(rec, leg, [](TlWtLeg& l) { l.bGivenUp = TRUE; });
    pending.givenUp = true;
    const char* format = GetResString(nullptr, reverse ? kTextTradeBackGivenUp : kTextChaseGivenUp);
    std::string text = Format(format ? format : "", part->tlbh, copy.zqdm, copy.closewtsl);
    WriteTraceLog(text.c_str());
    if (!refusal.empty()) text += "\r\n" + refusal;
    ShowPlaceRefusal(rec, text);
  }

  // Status 109 (leg direction) or 108 (reverse direction): the rest that was
  // not sent goes out again, at most kTlMaxSendAttempts counted times.
  void SendRest(TlWtLeg* leg, bool reverse) {
    pending.close = true;
    const TlWtLeg copy = Copy(rec, leg);
    const std::string key = LegKey(rec, part, copy.wtbh);
    auto& counts = reverse ? memory.reverseCount : memory.chaseCount;
    if (!reverse && GetPositionVolume(rec, copy.zqdm, copy.gddm, copy.xwdm, copy.bsflag) == 0) {
      if (++counts[key] >= kTlMaxSendAttempts) {
        counts.erase(key);
        GiveUp(leg, copy, reverse, std::string());
      }
      return;
    }
    int rest = copy.closewtsl;
    double price = 0;
    std::string refusal;
    if (reverse) {
      PlaceTlReverseOrder(rec, part, &copy, &rest, &price, &refusal);
    } else {
      PlaceTlLegOrder(rec, part, &copy, &rest, &price, &refusal);
    }
    if (rest <= 0) {
      counts.erase(key);
      SetState(rec, leg, nullptr, 4);
      return;
    }
    EditLeg(rec, leg, [&](TlWtLeg& l) { l.closewtsl = rest; });
    if (++counts[key] >= kTlMaxSendAttempts) {
      counts.erase(key);
      TlWtLeg left = copy;
      left.closewtsl = rest;
      GiveUp(leg, left, reverse, refusal);
      return;
    }
    RefreshIfDue(rec, pass);
    FreezeRest(rec, leg, rest, price, true);
  }

  // Status 1 or 2: the filled quantity of this leg and of its later twins
  // is traded back in one order; what still works is cancelled.
  void Reverse(LegIt it) {
    TlWtLeg* leg = &*it;
    const TlWtLeg copy = Copy(rec, leg);
    const OrderLook look = LookUp(rec, copy.wtbh);
    if (look.kind == OrderLook::kWait) {
      pending.close = true;
      return;
    }
    int back = 0;
    double average = 0;
    if (look.kind == OrderLook::kGone) {
      SetState(rec, leg, nullptr, 4);
    } else {
      average = look.average;
      if (look.kind == OrderLook::kWorking) {
        SetState(rec, leg, look.order, 3);
        pending.close = true;
        if (CancelTlOrder(rec, look.Cancel())) {
          const int filled = LookUp(rec, copy.wtbh).filled;
          EditLeg(rec, leg, [&](TlWtLeg& l) {
            ClearFrozen(l);
            l.cjsl = filled;
          });
          back += filled;
          memory.tradedBack[LegKey(rec, part, copy.wtbh)] = filled;
        } else {
          PutBack(rec, leg, look.order, 3, look.tlstatus);
        }
        StampCancel(rec, leg);
      } else {
        SetState(rec, leg, look.order, 4);
        EditLeg(rec, leg, [&](TlWtLeg& l) { l.cjsl = look.filled; });
        back += look.filled;
      }
    }
    for (TlWtLeg* twin : LaterTwins(rec, part, it, 1, 2)) {
      const TlWtLeg twinCopy = Copy(rec, twin);
      const OrderLook t = LookUp(rec, twinCopy.wtbh);
      if (t.kind == OrderLook::kWait) {
        pending.close = true;
        continue;
      }
      if (t.kind == OrderLook::kGone) {
        SetState(rec, twin, nullptr, 4);
        continue;
      }
      if (!(average > 0)) average = t.average;
      if (t.kind == OrderLook::kOver) {
        SetState(rec, twin, t.order, 4);
        EditLeg(rec, twin, [&](TlWtLeg& l) { l.cjsl = t.filled; });
        back += t.filled;
        continue;
      }
      pending.close = true;
      if (ConfirmedCancel(rec, twin, t, 3)) {
        const int filled = LookUp(rec, twinCopy.wtbh).filled;
        EditLeg(rec, twin, [&](TlWtLeg& l) {
          ClearFrozen(l);
          l.cjsl = filled;
        });
        back += filled;
        memory.tradedBack[LegKey(rec, part, twinCopy.wtbh)] = filled;
      }
    }
    if (back <= 0) return;
    TradeBack(leg, copy, back, average);
  }

  // Trades quantity of leg back; what the host did not take waits in state
  // 108, frozen at the order price (or fallbackPrice when none was found).
  void TradeBack(TlWtLeg* leg, TlWtLeg copy, int quantity, double fallbackPrice) {
    pending.close = true;
    int rest = quantity;
    double price = 0;
    PlaceTlReverseOrder(rec, part, &copy, &rest, &price);
    if (rest <= 0) return;
    RefreshIfDue(rec, pass);
    EditLeg(rec, leg, [&](TlWtLeg& l) {
      l.ntlstatus = 108;
      l.closewtsl = rest;
    });
    FreezeRest(rec, leg, rest, price > 0 ? price : fallbackPrice, false);
  }

  // A leg traded back while its order still worked: fills that came after
  // the cancel are traded back once the order is over.
  void CatchUpFills(TlWtLeg* leg) {
    const TlWtLeg copy = Copy(rec, leg);
    const std::string key = LegKey(rec, part, copy.wtbh);
    auto found = memory.tradedBack.find(key);
    if (found == memory.tradedBack.end()) return;
    const OrderLook look = LookUp(rec, copy.wtbh);
    if (look.kind == OrderLook::kGone) {
      memory.tradedBack.erase(found);
      return;
    }
    if (look.kind != OrderLook::kOver) {
      pending.close = true;
      return;
    }
    const int missed = look.filled - found->second;
    memory.tradedBack.erase(found);
    if (missed <= 0) return;
    TradeBack(leg, copy, missed, look.average);
  }

  // Returns false when the walk of the part's legs stops here.
  bool CloseOut(LegIt it) {
    TlWtLeg* leg = &*it;
    const TlWtLeg copy = Copy(rec, leg);
    switch (copy.ntlstatus) {
      case 4:
      case 6:
        if (copy.bGivenUp) pending.givenUp = true;
        CatchUpFills(leg);
        ResendAfterCancel(leg);
        break;
      case 3:
        pending.close = true;
        CatchUpFills(leg);
        ResendAfterCancel(leg);
        if (CancelDue(copy, SecondsOfDay(copy.wtsj.hour, copy.wtsj.minute, copy.wtsj.second))) {
          pass.orderSync = true;
          StampCancel(rec, leg);
        }
        break;
      case 107: Chase(it); break;
      case 109: SendRest(leg, false); break;
      case 108: SendRest(leg, true); break;
      case 1:
      case 2: Reverse(it); break;
      default: break;
    }
    return true;
  }

  // ---- end ----
  void End(LegIt it) {
    TlWtLeg* leg = &*it;
    const TlWtLeg copy = Copy(rec, leg);
    memory.chaseAfterCancel.erase(LegKey(rec, part, copy.wtbh));  // an end sends nothing again
    switch (copy.ntlstatus) {
      case 5: pending.end = true; break;
      case 3:
        if (CancelDue(copy, SecondsOfDay(copy.wtsj.hour, copy.wtsj.minute, copy.wtsj.second))) {
          pass.orderSync = true;
          StampCancel(rec, leg);
        }
        break;
      case 108:
      case 109: SetState(rec, leg, nullptr, 6); break;
      case 1:
      case 107: {
        const OrderLook look = LookUp(rec, copy.wtbh);
        if (look.kind == OrderLook::kWait) {
          pending.end = true;
          break;
        }
        if (look.kind == OrderLook::kGone) {
          SetState(rec, leg, nullptr, 6);
          break;
        }
        EditLeg(rec, leg, [&](TlWtLeg& l) { l.cjsl = look.filled; });
        if (look.kind == OrderLook::kOver) {
          SetState(rec, leg, look.order, 6);
          break;
        }
        pending.end = true;
        if (ConfirmedCancel(rec, leg, look, 5)) EditLeg(rec, leg, ClearFrozen);
        break;
      }
      default: break;
    }
  }
};

}  // namespace

void RefreshIfDue(ClientInfo* rec, TlPassShared& pass) {
  const int now = fyx::CrtTime32(fyx::CrtTime());
  if (now - pass.lastRefresh < 3) return;
  rec->bRefreshData = 1;
  rec->bRefreshFunds = 1;
  pass.refreshAsked = true;
}

void RunTlLegs(ClientInfo* rec, TlWtRecord* part, int noperator, TlPartPending& pending, TlPassShared& pass,
               TlLegMemory& memory) {
  if (!rec || !part) return;
  LegStep step{rec, part, pending, pass, memory};
  LegIt it;
  {
    ScopedLock lock(*rec->pTlMapLock);
    it = part->legs.begin();
    if (it == part->legs.end()) return;
  }
  for (;;) {
    if (Stopping()) return;
    Sleep(1);
    int state = 0;
    {
      ScopedLock lock(*rec->pTlMapLock);
      state = it->ntlstatus;
    }
    if (noperator == 1) {
      if (state != 2 && state != 6) {
        pending.open = true;
        return;
      }
    } else if (noperator == 2) {
      step.CloseOut(it);
    } else if (noperator == 3) {
      step.End(it);
    }
    ScopedLock lock(*rec->pTlMapLock);
    if (++it == part->legs.end()) return;
  }
}
