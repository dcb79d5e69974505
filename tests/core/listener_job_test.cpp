// The job listener on the simulated host's send path: orders stamped on the
// way out, answered orders and cancels recorded in the answer registry.
#include "core/job_listener.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "accounts/answer_registry.h"
#include "accounts/order_cache.h"
#include "host/job_listener.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/sim_host.h"
#include "hostsim/sim_port.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "tests/accounts/job_forwarder.h"
#include "tests/test_folder.h"

namespace {

namespace f = host::field;
namespace fn = host::fn;

using Forwarder = accounts_test::JobForwarder;

// Stands for the order-answer worker's thread; only its presence counts.
struct WorkerStandIn : Thread {};

std::int64_t LocalMs(int y, int mo, int d, int h, int mi, int s) {
  fyx::ScopedFixedZone zone(480);
  return fyx::LocalToCrtTime(y, mo, d, h, mi, s) * 1000;
}

constexpr DWORD kStartTick = 70000;

class JobListenerTest : public ::testing::Test {
 public:
  JobListenerTest()
      : zone_(480), clock_(LocalMs(2015, 3, 2, 9, 5, 7), kStartTick), forwarder_(nullptr) {
    folder_ = fyxtest::TestFolder("core_job_");
    std::filesystem::remove_all(folder_);
    host_ = std::make_unique<hostsim::SimHost>(folder_);
    port_ = std::make_unique<hostsim::SimPort>(*host_);
    host_->AddStock("600000", "浦发银行", 10.00, 1);
    hostsim::AccountSetup setup;
    setup.userId = "u16";
    setup.accountId = "A16";
    setup.kind = 16;
    setup.funds = 100000;
    client_ = host_->AddAccount(setup);
    forwarder_ = Forwarder(port_.get());
    port_->AddJobListener(&forwarder_);
    EmptyAnswerRegistry();
    g_bExit = 0;
    g_pOrderAnswerThread = &worker_;
  }
  ~JobListenerTest() override {
    port_->RemoveJobListener(&forwarder_);
    g_pOrderAnswerThread = nullptr;
    g_bExit = 0;
    EmptyAnswerRegistry();
    {
      ScopedLock lock(AnswerRegistryLock);
      g_nAnswerSerial = 0;
    }
    port_.reset();
    host_.reset();
    std::filesystem::remove_all(folder_);
  }

  // Sends on the account and waits for the answer; the answered job (owned).
  IKrJob* Send(WORD function, const hostsim::SimRow& fields) {
    IKrJob* job = client_->CreateJob(0, 0);
    for (const auto& [id, text] : fields) job->SetFieldText(id, text.c_str(), 0);
    job->SetFunction(function);
    job->Send(nullptr, 0, 0, 0);
    while (job->Wait(0, 0)) host_->Requests().DeliverDue();
    return job;
  }
  IKrJob* Order(long long qty = 100, const std::string& mark = "") {
    hostsim::SimRow r = {{f::kAccountId, "A16"}, {f::kDirection, "0"}, {f::kCode, "600000"},
                         {f::kPrice, "10.00"}, {f::kQuantity, std::to_string(qty)}};
    if (!mark.empty()) r[f::kPlacedBy] = mark;
    return Send(fn::kOrder, r);
  }
  static std::string OrderNumberOf(IKrJob* job) {
    char text[64] = {};
    job->MoveFirst();
    if (job->MoveNext()) job->GetFieldValue(f::kOrderNumber, text, sizeof text, 0);
    return text;
  }
  static WtInfo* Registered(const std::string& key) {
    ScopedLock lock(AnswerRegistryLock);
    auto it = AnswerRegistry.find(key);
    return it == AnswerRegistry.end() ? nullptr : it->second;
  }
  static size_t RegistrySize() {
    ScopedLock lock(AnswerRegistryLock);
    return AnswerRegistry.size();
  }
  hostsim::SentRequest LastSent() const { return host_->Requests().Sent().back(); }

  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  std::filesystem::path folder_;
  std::unique_ptr<hostsim::SimHost> host_;
  std::unique_ptr<hostsim::SimPort> port_;
  hostsim::SimClient* client_ = nullptr;
  Forwarder forwarder_;
  WorkerStandIn worker_;
};

TEST_F(JobListenerTest, OrderLeavesWithSendTickAndLocalTime) {
  IKrJob* job = Order();
  const auto sent = LastSent();
  EXPECT_EQ(sent.fields.at(f::kSendTick), std::to_string(kStartTick));
  EXPECT_EQ(sent.fields.at(f::kSendTime), "20150302090507");
  // The answered request still carries the stamps for the round-trip time.
  char text[32] = {};
  job->GetRequestText(f::kSendTime, text, sizeof text, "");
  EXPECT_STREQ(text, "20150302090507");
  job->Release();
}

TEST_F(JobListenerTest, CancelsAndQueriesAreNotStamped) {
  IKrJob* order = Order();
  const std::string number = OrderNumberOf(order);
  order->Release();
  for (WORD function : {fn::kCancel, fn::kFunds}) {
    SCOPED_TRACE(function);
    hostsim::SimRow r = {{f::kAccountId, "A16"}};
    if (function == fn::kCancel) r[f::kOrderNumber] = number;
    Send(function, r)->Release();
    const auto sent = LastSent();
    EXPECT_EQ(sent.fields.count(f::kSendTick), 0u);
    EXPECT_EQ(sent.fields.count(f::kSendTime), 0u);
  }
}

TEST_F(JobListenerTest, AnsweredOrderIsRecordedUnderSerialAndOrderKey) {
  host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(250));
  IKrJob* job = client_->CreateJob(0, 0);
  for (auto& [id, text] : hostsim::SimRow{{f::kAccountId, "A16"}, {f::kDirection, "0"}, {f::kCode, "600000"},
                                          {f::kPrice, "10.00"}, {f::kQuantity, "100"}})
    job->SetFieldText(id, text.c_str(), 0);
  job->SetFunction(fn::kOrder);
  job->Send(nullptr, 0, 0, 0);
  EXPECT_EQ(RegistrySize(), 0u);  // nothing until the answer
  fyx::AdvanceClock(250);
  while (job->Wait(0, 0)) host_->Requests().DeliverDue();

  const std::string number = OrderNumberOf(job);
  ASSERT_FALSE(number.empty());
  WtInfo* bySerial = Registered("0");
  ASSERT_NE(bySerial, nullptr);
  EXPECT_EQ(Registered(AnswerOrderKey(16, number.c_str())), bySerial);
  EXPECT_EQ(RegistrySize(), 2u);
  // The answer tick less the send tick in field 404 is the round trip.
  char sendTick[16] = {};
  bySerial->pJob->GetRequestText(f::kSendTick, sendTick, sizeof sendTick, "");
  EXPECT_EQ(bySerial->dwAnswerTick - static_cast<DWORD>(std::stoul(sendTick)), 250u);
  EXPECT_EQ(bySerial->pJob->GetFunction(), fn::kOrder);
  job->Release();
}

TEST_F(JobListenerTest, AnswersWithoutAnOrderKeyKeepOnlyTheirSerialKey) {
  struct Case {
    const char* what;
    bool fail;
    const char* mark;
  };
  const Case cases[] = {
      {"the host refused the order", true, ""},
      {"the service functions placed and cache it", false, "2"},
  };
  DWORD serial = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.fail) host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Failure("资金不足"));
    Order(100, c.mark)->Release();
    host_->Requests().ClearPolicies();
    EXPECT_NE(Registered(AnswerSerialKey(serial)), nullptr);
    EXPECT_EQ(RegistrySize(), serial + 1);
    ++serial;
  }
  // A cancel is recorded by its serial only, too.
  IKrJob* order = Order();
  const std::string number = OrderNumberOf(order);
  order->Release();
  Send(fn::kCancel, {{f::kAccountId, "A16"}, {f::kOrderNumber, number}})->Release();
  EXPECT_EQ(RegistrySize(), 5u);  // 2 serial-only, the order's two keys, the cancel
  EXPECT_EQ(Registered(AnswerSerialKey(3))->pJob->GetFunction(), fn::kCancel);
}

TEST_F(JobListenerTest, NothingHappensWhileTheModuleIsNotListening) {
  struct Case {
    const char* what;
    int exit;
    bool worker;
    bool disabled;
  };
  const Case cases[] = {
      {"stopping", 1, true, false},
      {"no order-answer worker", 0, false, false},
      {"add-in disabled", 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_bExit = c.exit;
    g_pOrderAnswerThread = c.worker ? &worker_ : nullptr;
    port_->SetDisabled(c.disabled);
    Order()->Release();
    EXPECT_EQ(LastSent().fields.count(f::kSendTick), 0u);
    EXPECT_EQ(RegistrySize(), 0u);
  }
  g_bExit = 0;
  g_pOrderAnswerThread = &worker_;
  port_->SetDisabled(false);
  ::OnJobSending(port_.get(), nullptr);
  ::OnJobAnswered(port_.get(), nullptr);
  EXPECT_EQ(RegistrySize(), 0u);
}

TEST_F(JobListenerTest, SerialStartsAgainAtZeroAfterTheLastOne) {
  {
    ScopedLock lock(AnswerRegistryLock);
    g_nAnswerSerial = kAnswerSerialLast;
  }
  Order(100, "2")->Release();
  Order(100, "2")->Release();
  EXPECT_NE(Registered("100000000"), nullptr);
  EXPECT_NE(Registered("0"), nullptr);
  ScopedLock lock(AnswerRegistryLock);
  EXPECT_EQ(g_nAnswerSerial, 1u);
}

TEST_F(JobListenerTest, OrdersFromSeveralThreadsGetDistinctSerials) {
  constexpr int kPerThread = 40;
  struct Arg {
    JobListenerTest* test;
  } arg{this};
  auto proc = [](void* p) -> UINT {
    auto* self = static_cast<Arg*>(p)->test;
    for (int i = 0; i < kPerThread; ++i) self->Order(100, "2")->Release();
    return 0;
  };
  Thread* a = BeginThread(proc, &arg);
  Thread* b = BeginThread(proc, &arg);
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(WaitForThread(a, 60000));
  ASSERT_TRUE(WaitForThread(b, 60000));
  delete a;
  delete b;
  EXPECT_EQ(RegistrySize(), static_cast<size_t>(2 * kPerThread));
  for (int i = 0; i < 2 * kPerThread; ++i) EXPECT_NE(Registered(AnswerSerialKey(i)), nullptr) << i;
}

}  // namespace
