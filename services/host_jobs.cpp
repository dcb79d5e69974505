#include "services/host_jobs.h"

#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"

namespace {

thread_local std::vector<BuiltOrder> t_built;

void NoteBuilt(IKrJob* job, int quantity) {
  if (t_built.size() >= kBuiltOrdersKept) t_built.erase(t_built.begin());
  t_built.push_back(BuiltOrder{job->GetSerial(), quantity});
}

}  // namespace

std::vector<BuiltOrder> TakeBuiltOrders() {
  std::vector<BuiltOrder> taken;
  taken.swap(t_built);
  return taken;
}

BuiltOrder LastBuiltOrder() { return t_built.empty() ? BuiltOrder{} : t_built.back(); }

HostRef<IKrJob> MakeAccountJob(IKrClient* client) {
  if (client == nullptr) return HostRef<IKrJob>();
  HostRef<IKrJob> job(client->CreateJob(0, 0));
  if (!job) return job;
  const char* id = client->GetAccountId();
  job->SetFieldText(host::field::kAccountId, id != nullptr ? id : "", 0);
  return job;
}

void SetOrderJobFields(IKrJob* job, const OrderJobFields& o) {
  namespace f = host::field;
  if (job == nullptr) return;
  if (o.accountId) job->SetFieldText(f::kAccountId, o.accountId->c_str(), 0);
  if (o.autoCancel0) job->SetFieldInt(f::kAutoCancel0, *o.autoCancel0);
  if (o.autoCancel1) job->SetFieldInt(f::kAutoCancel1, *o.autoCancel1);
  if (o.placedBy) job->SetFieldInt(f::kPlacedBy, *o.placedBy);
  job->SetFieldInt(f::kDirection, o.side);
  job->SetFieldInt(f::kAccountClass, o.accountClass);
  job->SetFieldText(f::kGddm, o.gddm.c_str(), 0);
  job->SetFieldText(f::kCode, o.code.c_str(), 0);
  job->SetFieldText(f::kName, o.name.c_str(), 0);
  job->SetFieldDouble(f::kPrice, static_cast<float>(o.price), o.decimals);
  job->SetFieldInt(f::kQuantity, o.quantity);
  if (o.priceType) job->SetFieldInt(f::kPriceType, *o.priceType);
  if (o.seat) job->SetFieldText(f::kSeat, o.seat->c_str(), 0);
  if (o.kind133) job->SetFieldInt(f::kOrderKind133, *o.kind133);
  if (o.reverse) job->SetFieldInt(f::kOrderStatus, *o.reverse);
  if (o.noLimit) job->SetFieldInt(f::kFillDate, *o.noLimit);
  if (o.times) job->SetFieldInt(f::kFswtNum, *o.times);
  if (const auto& q = o.futures) {
    job->SetFieldInt(f::kOpenClose, q->openClose);
    job->SetFieldInt(f::kHedge, q->hedge);
    if (q->cjsx) job->SetFieldInt(f::kCjsx, *q->cjsx);
    job->SetFieldInt(f::kQhFlag, q->qhFlag);
    if (q->qhxsFlag) job->SetFieldInt(f::kQhxsFlag, *q->qhxsFlag);
    if (q->zxbddw) job->SetFieldDouble(f::kZxbddw, *q->zxbddw, q->qhxsFlag.value_or(o.decimals));
    if (q->qhscFlag) job->SetFieldInt(f::kQhscFlag, *q->qhscFlag);
    if (q->lhycs) job->SetFieldInt(f::kLhycs, *q->lhycs);
  }
  if (const auto& p = o.paired) {
    job->SetFieldInt(f::kPairedMarker, f::kPairedMarkerValue);
    job->SetFieldInt(f::kPairedNumber, p->tlbh);
    job->SetFieldInt(f::kPch, p->pch);
    job->SetFieldInt(f::kTlStatus, p->tlStatus);
    job->SetFieldInt(f::kQhFlag, p->qhFlag);
    if (p->lhycs) job->SetFieldInt(f::kLhycs, *p->lhycs);
    job->SetFieldInt(f::kZhdmB, p->zhdmB);
    if (p->zhdmB) {
      job->SetFieldText(f::kZhdm, p->zhdm.c_str(), 0);
      job->SetFieldText(f::kZhmc, p->zhmc.c_str(), 0);
    }
    job->SetFieldInt(f::kTlNum, p->tlNum);
    job->SetFieldInt(f::kFsjgIndex, p->fsjgIndex);
    job->SetFieldInt(f::kFsjgfd, p->fsjgfd);
    job->SetFieldInt(f::kCdys, p->cdys);
    job->SetFieldInt(f::kQhxsFlag, p->qhxsFlag);
    job->SetFieldDouble(f::kZxbddw, p->zxbddw, p->qhxsFlag);
    job->SetFieldInt(f::kQhscFlag, p->qhscFlag);
  }
  NoteBuilt(job, o.quantity);
}

HostRef<IKrJob> MakeOrderJob(IKrClient* client, const OrderJobFields& order) {
  HostRef<IKrJob> job = MakeAccountJob(client);
  if (!job) return job;
  SetOrderJobFields(job.get(), order);
  job->SetFunction(host::fn::kOrder);
  return job;
}

HostRef<IKrJob> MakeCancelJob(IKrClient* client, const CancelOrderFields& order) {
  namespace f = host::field;
  HostRef<IKrJob> job = MakeAccountJob(client);
  if (!job) return job;
  job->SetFieldText(f::kAccountClass, order.zhlb.c_str(), 0);
  job->SetFieldText(f::kGddm, order.gddm.c_str(), 0);
  job->SetFieldText(f::kCode, order.code.c_str(), 0);
  job->SetFieldText(f::kOrderNumber, order.wtbh.c_str(), 0);
  job->SetFieldText(f::kOrderDate, order.date.c_str(), 0);
  job->SetFieldText(f::kMarketFlag, order.scflag.c_str(), 0);
  job->SetFieldText(f::kSeat, order.seat.c_str(), 0);
  job->SetFieldText(f::kXtzxh, order.xtzxh.c_str(), 0);
  if (order.date1227) job->SetFieldText(f::kOrderDate1227, order.date1227->c_str(), 0);
  if (order.realAccount) job->SetFieldText(f::kOrderStatus, order.realAccount->c_str(), 0);
  job->SetFunction(host::fn::kCancel);
  return job;
}
