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
