// The account fixture with the order cache's clean-up: every record's
// orders, fills, paired orders and lists are freed, and AnswerRegistry is
// emptied (releasing its requests), so each test starts and ends clean.
#pragma once

#include <string>
#include <vector>

#include "account_fixture.h"
#include "accounts/account_exit.h"
#include "accounts/order_cache.h"
#include "hostsim/sim_job.h"
#include "module/list_records.h"
#include "module/order_record.h"

namespace accounts_test {

inline void ClearAnswerRegistry() {
  ScopedLock lock(AnswerRegistryLock);
  for (auto& [key, info] : AnswerRegistry) {
    if (!info) continue;
    if (key.starts_with("W")) continue;  // the same record is also under its "%u" key
    if (info->pJob) info->pJob->Release();
    delete info;
  }
  AnswerRegistry.clear();
}

class OrderFixture : public AccountFixture {
 protected:
  OrderFixture() {
    ClearAnswerRegistry();
    g_nShowAnswerTime = -1;
    g_hVipPanelWnd = nullptr;
    ScopedLock lock(SecurityTypeCacheLock);
    SecurityTypeCache.clear();
  }
  ~OrderFixture() override {
    g_bExit = 0;
    for (ClientInfo* r : records_) FreeContents(r);
    ClearAnswerRegistry();
    ScopedLock lock(SecurityTypeCacheLock);
    SecurityTypeCache.clear();
  }

  static void FreeContents(ClientInfo* r) {
    ResetAccountQueryState(r);
    for (YmdInfo* y : r->YmdList) delete y;
    r->YmdList.clear();
    r->YmdIndex.clear();
    for (ZyzsInfo* z : r->ZyzsList) delete z;
    r->ZyzsList.clear();
    r->ZyzsIndex.clear();
    for (GfLockInfo* g : r->GfLockList) delete g;
    r->GfLockList.clear();
    r->GfLockIndex.clear();
  }


 public:
  // A built order in answer form.
  static WtInfo Info(const char* wtbh, const char* code = "600000", int qty = 500, int zhlb = 1) {
    WtInfo i;
    std::snprintf(i.wtbh, sizeof i.wtbh, "%s", wtbh);
    std::snprintf(i.zqdm, sizeof i.zqdm, "%s", code);
    i.wtsl = qty;
    i.wtjg = 10.0;
    i.zhlb = zhlb;
    return i;
  }


 protected:
  // A request answered with `answer`, as the host keeps it for the job
  // listener: request fields as sent, answer rows readable.
  IKrJob* AnsweredJob(WORD function, const hostsim::SimRow& request, hostsim::SimAnswer answer) {
    auto* job = new hostsim::SimJob(host_->Requests(), client_);
    job->SetFunction(function);
    for (const auto& [field, text] : request) job->SetFieldText(field, text.c_str(), 0);
    job->SetAnswer(std::move(answer));
    job->MarkAnswered();
    return job;
  }

  // Sends a real request on client_ and waits for the broker's answer.
  IKrJob* Query(WORD function, const hostsim::SimRow& fields) {
    IKrJob* job = client_->CreateJob(0, 0);
    for (const auto& [field, text] : fields) job->SetFieldText(field, text.c_str(), 0);
    job->SetFunction(function);
    job->Send(nullptr, 0, 0, 0);
    while (job->Wait(0, 0)) Sleep(10);
    return job;
  }

  // Enters an answered order in AnswerRegistry as the job listener does.
  void Register(int kind, IKrJob* answered, DWORD answerTick = 0) {
    char wtbh[64] = {};
    answered->MoveFirst();
    if (answered->MoveNext()) answered->GetFieldValue(146, wtbh, sizeof wtbh, 0);
    auto* info = new WtInfo();
    info->dwAnswerTick = answerTick;
    info->pJob = answered;
    ScopedLock lock(AnswerRegistryLock);
    AnswerRegistry[std::to_string(AnswerRegistry.size())] = info;
    if (wtbh[0]) AnswerRegistry[AnswerOrderKey(kind, wtbh)] = info;
  }

  std::vector<std::string> ListOrder(ClientInfo* r) {
    std::vector<std::string> out;
    ScopedLock lock(*r->pWtLock);
    for (WtRecord* w = r->pWtList; w; w = w->pNext) out.push_back(w->wtbh);
    return out;
  }

  size_t OpenEntries(ClientInfo* r) {
    ScopedLock lock(*r->pOpenWtLock);
    return r->OpenWtMap.size();
  }
};

}  // namespace accounts_test
