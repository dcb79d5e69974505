#include "services/host_jobs.h"

#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"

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
  job->SetFieldInt(f::kDirection, o.side);
  job->SetFieldInt(f::kAccountClass, o.accountClass);
  job->SetFieldText(f::kGddm, o.gddm.c_str(), 0);
  job->SetFieldText(f::kCode, o.code.c_str(), 0);
  job->SetFieldText(f::kName, o.name.c_str(), 0);
  job->SetFieldDouble(f::kPrice, o.price, o.decimals);
  job->SetFieldInt(f::kQuantity, o.quantity);
  if (o.priceType) job->SetFieldInt(f::kPriceType, *o.priceType);
  if (o.seat) job->SetFieldText(f::kSeat, o.seat->c_str(), 0);
  if (o.kind133) job->SetFieldInt(f::kOrderKind133, *o.kind133);
  if (o.reverse) job->SetFieldInt(f::kOrderStatus, *o.reverse);
  if (o.noLimit) job->SetFieldInt(f::kFillDate, *o.noLimit);
  if (o.times) job->SetFieldInt(f::kFswtNum, *o.times);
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
  job->SetFunction(host::fn::kCancel);
  return job;
}
