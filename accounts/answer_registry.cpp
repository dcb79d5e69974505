#include "accounts/answer_registry.h"

#include <cstdlib>
#include <unordered_set>

#include "accounts/order_cache.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "platform/text/format.h"

namespace {
constexpr int kMarkBuffer = 198;
constexpr int kOrderNumberBuffer = 98;
constexpr int kPlacedByServices = 2;
}  // namespace

std::string AnswerSerialKey(DWORD serial) { return Format("%u", serial); }

DWORD NextAnswerSerial(DWORD serial) { return serial >= kAnswerSerialLast ? 0 : serial + 1; }

DWORD RecordAnswer(WtInfo* info, const std::string& orderKey) {
  info->szOrderKey = orderKey;
  ScopedLock lock(AnswerRegistryLock);
  if (AnswerRegistry.empty()) AnswerRegistry.reserve(kAnswerRegistryHashSize);
  const DWORD serial = g_nAnswerSerial;
  AnswerRegistry[AnswerSerialKey(serial)] = info;
  if (!orderKey.empty()) AnswerRegistry[orderKey] = info;
  g_nAnswerSerial = NextAnswerSerial(serial);
  return serial;
}

WtInfo* TakeAnswer(DWORD serial, const std::string& orderKey) {
  ScopedLock lock(AnswerRegistryLock);
  auto it = AnswerRegistry.find(AnswerSerialKey(serial));
  if (it == AnswerRegistry.end()) return nullptr;
  WtInfo* info = it->second;
  AnswerRegistry.erase(it);
  if (!orderKey.empty()) {
    auto byOrder = AnswerRegistry.find(orderKey);
    if (byOrder != AnswerRegistry.end() && byOrder->second == info) AnswerRegistry.erase(byOrder);
  }
  return info;
}

WtInfo* PeekNextAnswer(DWORD* serial) {
  ScopedLock lock(AnswerRegistryLock);
  if (serial) *serial = AnswerConsumeSeq;
  if (AnswerRegistry.empty()) return nullptr;
  auto it = AnswerRegistry.find(AnswerSerialKey(AnswerConsumeSeq));
  return it == AnswerRegistry.end() ? nullptr : it->second;
}

WtInfo* ConsumeAnswer(DWORD serial, size_t* left) {
  ScopedLock lock(AnswerRegistryLock);
  WtInfo* info = nullptr;
  auto it = AnswerRegistry.find(AnswerSerialKey(serial));
  if (it != AnswerRegistry.end()) {
    info = it->second;
    AnswerRegistry.erase(it);
    if (info && !info->szOrderKey.empty()) {
      auto byOrder = AnswerRegistry.find(info->szOrderKey);
      if (byOrder != AnswerRegistry.end() && byOrder->second == info) AnswerRegistry.erase(byOrder);
    }
    AnswerConsumeSeq = NextAnswerSerial(serial);
  }
  if (left) *left = AnswerRegistry.size();
  return info;
}

void AnswerSerials(DWORD* consume, DWORD* produce) {
  ScopedLock lock(AnswerRegistryLock);
  if (consume) *consume = AnswerConsumeSeq;
  if (produce) *produce = g_nAnswerSerial;
}

size_t AnswerRegistryCount() {
  ScopedLock lock(AnswerRegistryLock);
  return AnswerRegistry.size();
}

void FreeAnswer(WtInfo* info) {
  if (!info) return;
  if (info->pJob) info->pJob->Release();
  delete info;
}

void EmptyAnswerRegistry() {
  std::unordered_set<WtInfo*> records;
  {
    ScopedLock lock(AnswerRegistryLock);
    for (auto& [key, info] : AnswerRegistry)
      if (info) records.insert(info);
    AnswerRegistry.clear();
    AnswerConsumeSeq = g_nAnswerSerial;
  }
  for (WtInfo* info : records) FreeAnswer(info);
}

std::string AnswerOrderKeyOfJob(IKrJob* job) {
  if (!job) return {};
  char mark[kMarkBuffer] = {};
  job->GetRequestText(host::field::kPlacedBy, mark, sizeof mark, "");
  if (std::atoi(mark) == kPlacedByServices) return {};
  if (job->GetReturnCode() != 0) return {};
  job->MoveFirst();
  if (!job->MoveNext()) return {};
  char orderNumber[kOrderNumberBuffer] = {};
  job->GetFieldValue(host::field::kOrderNumber, orderNumber, sizeof orderNumber, 0);
  if (!orderNumber[0]) return {};
  IKrUser* user = job->GetUser();
  IKrUser* held = user ? user->Acquire() : nullptr;
  if (!held) return {};
  const int kind = held->GetAccountKind();
  held->Release();
  return AnswerOrderKey(kind, orderNumber);
}
