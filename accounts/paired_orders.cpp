#include "accounts/paired_orders.h"

#include <string>

#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "module/order_record.h"
#include "module/paired_index.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "tessel/mlang/safe_sprintf.h"

namespace {

template <std::size_t N>
void Copy(char (&dst)[N], const char* src) {
  fyx::mlang::CopyText(dst, static_cast<std::ptrdiff_t>(N), src ? src : "");
}

YmdTime Now() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return YmdTime{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
}

}  // namespace

TlWtLeg MakeTlWtLeg(const WtRecord& o) {
  TlWtLeg leg;
  leg.wtsj = Now();
  leg.pch = o.pch;
  Copy(leg.wtbh, o.wtbh);
  Copy(leg.zqdm, o.zqdm);
  Copy(leg.zqmc, o.zqmc);
  leg.ntlstatus = o.ntlstatus;
  leg.bsflag = static_cast<SHORT>(o.bsflag);
  leg.kpflag = static_cast<SHORT>(o.kpflag);
  leg.bqhflag = o.bqhflag;
  leg.lhycs = o.lhycs;
  leg.setcode = o.zhlb;
  Copy(leg.gddm, o.gddm);
  Copy(leg.xwdm, o.xwdm);
  leg.bzhdm = o.bzhdm;
  if (o.bzhdm) {
    Copy(leg.zhdm, o.zhdm);
    Copy(leg.zhmc, o.zhmc);
  }
  leg.wtsl = o.wtsl;
  leg.nfsjgindex = o.nfsjgindex;
  leg.nfsjgfd = o.nfsjgfd;
  leg.ncdys = o.ncdys;
  leg.qhxsflag = o.qhxsflag;
  leg.zxbddw = o.zxbddw;
  leg.nqhscflag = o.nqhscflag;
  return leg;
}

void RegisterTlWtLeg(ClientInfo* rec, const WtRecord* order) {
  if (!rec || !order || !order->btlwt) return;
  TlWtLeg leg = MakeTlWtLeg(*order);
  ScopedLock mapLock(*rec->pTlMapLock);
  if (TlWtRecord* paired = FindTlWt(rec, order->tlbh)) {
    paired->legs.push_back(leg);
    return;
  }
  auto* paired = new TlWtRecord();
  paired->btlwt = order->btlwt;
  paired->kssj = Now();
  paired->tlbh = order->tlbh;
  paired->ntlnum = order->ntlnum;
  paired->ntlstatus = 1;
  paired->noperator = 1;
  paired->legs.push_back(leg);
  {
    ScopedLock listLock(*rec->pTlWtLock);
    rec->TlWtList.push_back(paired);
  }
  SetTlWt(rec, order->tlbh, paired);
}
