// Pushed data as other components hand it to the module: requests of any
// kind, size and content queued for the running push-data worker, which
// applies them to a logged-in account with cached orders. Records and fill
// blocks start as sound ones and the input changes their fields, or gives
// a block's bytes whole. The worker must not crash, a fill never takes an
// order's filled quantity above its quantity, and the worker stops when
// asked with no job left behind.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "accounts/account_registry.h"
#include "accounts/push_data_worker.h"
#include "fuzz/account_host.h"
#include "host/helper_names.h"
#include "host/push_records.h"
#include "hostsim/helper_base.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/text/cp936.h"
#include "platform/ui/message_queue.h"
#include "fuzz/fuzz_check.h"

namespace {

// A host helper that hears the worker's notices and answers 0.
class QuietHelper final : public hostsim::SimHelperBase<> {};


template <std::size_t N>
void Text(FuzzedDataProvider& in, char (&field)[N], const char* sound) {
  switch (in.ConsumeIntegralInRange<int>(0, 7)) {
    case 0: {  // any bytes, perhaps without a terminator
      const std::string bytes = in.ConsumeBytesAsString(N);
      std::memset(field, 0, N);
      std::memcpy(field, bytes.data(), bytes.size());
      break;
    }
    case 1:
      std::snprintf(field, N, "%s", in.ConsumeRandomLengthString(N).c_str());
      break;
    default:
      std::snprintf(field, N, "%s", sound);
  }
}

double Price(FuzzedDataProvider& in) {
  static const double kPrices[] = {10.5, 0.0, -1.0, 1e300, std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity(), 0.001};
  if (in.ConsumeIntegralInRange<int>(0, 3) != 0) return 10.5;
  return kPrices[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kPrices) - 1)];
}

int Quantity(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
      return in.ConsumeIntegral<int>();
    case 1:
      return std::numeric_limits<int>::max();
    default:
      return in.ConsumeIntegralInRange<int>(-10, 600);
  }
}

host::PushOrderBlock Block(FuzzedDataProvider& in) {
  host::PushOrderBlock b = {};
  if (in.ConsumeIntegralInRange<int>(0, 7) == 0) {
    const std::string bytes = in.ConsumeBytesAsString(sizeof b);
    std::memcpy(&b, bytes.data(), bytes.size());
    return b;
  }
  const std::uint32_t ymd[3] = {2026, 12, 28};
  std::memcpy(b.head, ymd, sizeof ymd);
  b.hour = 9;
  b.minute = 31;
  b.second = in.ConsumeIntegralInRange<std::uint32_t>(0, 70);
  const std::string wtbh = std::to_string(in.ConsumeIntegralInRange<int>(1, 4));
  const std::string cjbh = "F" + std::to_string(in.ConsumeIntegralInRange<int>(0, 5));
  Text(in, b.orderNumber, wtbh.c_str());
  Text(in, b.fillNumber, in.ConsumeIntegralInRange<int>(0, 5) == 0 ? "-1" : cjbh.c_str());
  b.price = Price(in);
  b.quantity = Quantity(in);
  Text(in, b.position, "P7");
  b.eventType = in.ConsumeIntegralInRange<std::int32_t>(-1, 3);
  Text(in, b.remark, "R9");
  Text(in, b.code, "600000");
  PutField(b.name, sizeof b.name, "浦发银行");
  b.decimalsFlag = in.ConsumeIntegralInRange<std::uint32_t>(1, 4);
  return b;
}

void Queue(FuzzedDataProvider& in, ClientInfo* rec) {
  const auto kind = in.ConsumeIntegralInRange<DWORD>(0, 5);
  host::PushRecord r = {};
  r.size = in.ConsumeIntegralInRange<int>(0, 15) == 0 ? in.ConsumeIntegral<std::uint32_t>() : 208;
  r.kind = in.ConsumeIntegralInRange<int>(0, 15) == 0 ? in.ConsumeIntegral<std::int32_t>() : 1;
  const std::string identity = kind <= host::kPushChannelDown ? rec->szUserId : rec->szUserKey;
  Text(in, r.identity, identity.c_str());
  const host::PushOrderBlock b = Block(in);
  int recordSize = sizeof r;
  int blockSize = sizeof b;
  if (in.ConsumeIntegralInRange<int>(0, 15) == 0) recordSize = in.ConsumeIntegralInRange<int>(-1, 300);
  if (in.ConsumeIntegralInRange<int>(0, 15) == 0) blockSize = in.ConsumeIntegralInRange<int>(-1, 300);
  // A size beyond the buffer would be the caller's own overrun, not data.
  if (recordSize > static_cast<int>(sizeof r)) recordSize = sizeof r + 1;
  if (blockSize > static_cast<int>(sizeof b)) blockSize = sizeof b + 1;
  const bool withBlock = kind == host::kPushOrderEvent || in.ConsumeBool();
  QueuePushJob(kind, &r, recordSize, withBlock ? &b : nullptr, withBlock ? blockSize : 0, GetTickCount());
}

// Lets the worker finish every queued job, serving its sends meanwhile.
void Settle() {
  for (int i = 0; i < 10000 && PushJobCount() != 0; ++i) {
    fyx::ui::ServePendingSends();
    Sleep(1);
  }
  for (int i = 0; i < 30; ++i) {
    fyx::ui::ServePendingSends();
    Sleep(1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  QuietHelper vip, policy, etf;  // outlive the host that calls them
  fuzz_host::AccountHost host("fyx_fuzz_push_");
  ClientInfo* rec = host.Rec();
  rec->szUserId = "u1";
  rec->nTradeDate = fyx::LocalDateNumber();
  {
    ScopedLock lock(AccountRegistryLock);
    ClientMap[rec->szToken] = rec;
  }
  host.Port().RegisterHelper(host::kHelperVip, &vip);
  host.Port().RegisterHelper(host::kHelperPolicy, &policy);
  host.Port().RegisterHelper(host::kHelperEtf, &etf);
  EmptyPushJobQueue();
  PushSeenFlag = 0;

  std::vector<WtRecord*> cached;
  for (int n = in.ConsumeIntegralInRange<int>(0, 4); n > 0; --n) {
    const std::string wtbh = std::to_string(cached.size() + 1);
    if (WtRecord* o = host.CacheOrder(wtbh.c_str(), in.ConsumeIntegralInRange<int>(0, 1000))) {
      ScopedLock lock(*rec->pWtLock);
      o->cjsl = in.ConsumeIntegralInRange<int>(0, o->wtsl);
      cached.push_back(o);
    }
  }

  FUZZ_CHECK(StartPushDataWorker());
  Thread* worker = g_pPushDataThread.load();
  FUZZ_CHECK(worker != nullptr);
  for (int n = in.ConsumeIntegralInRange<int>(1, 6); n > 0 && in.remaining_bytes() > 0; --n) Queue(in, rec);
  Settle();

  g_bExit = 1;
  FUZZ_CHECK(fyx::ui::WaitForThreadServingSends(worker, 60000));
  delete worker;
  g_pPushDataThread = nullptr;
  g_bExit = 0;
  FUZZ_CHECK(PushJobCount() == 0);

  {
    ScopedLock lock(*rec->pWtLock);
    for (WtRecord* o : cached) FUZZ_CHECK(o->cjsl >= 0 && o->cjsl <= o->wtsl);
  }
  EmptyPushJobQueue();
  PushSeenFlag = 0;
  return 0;
}
