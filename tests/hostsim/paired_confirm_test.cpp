// The stand-in for the other add-in's paired-order confirmation service:
// found by name through the port, each call recorded, answered by policy.
#include "hostsim/paired_confirm_service.h"

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "host/helper.h"
#include "hostsim/sim_port.h"
#include "platform/text/cp936.h"
#include "tests/hostsim/sim_fixture.h"

namespace {

using Service = hostsim::PairedConfirmService;

// The two members are built before the constructor body runs, so the port and the service both
// exist when Install registers one with the other. They go in reverse, the service before the port
// it is installed in.
class PairedConfirm : public hostsim_test::SimFixture {
 protected:
  PairedConfirm() : port_(*host_) { service_.Install(port_); }

  // Asks as the module does; the answer starts at -1.
  std::pair<int, int> Ask(int tlbh, int kind, const char* label, int inSize = Service::kRequestSize) {
    // Bytes 0 to 3 carry tlbh, 4 to 7 kind, and the label field starts at 8 with room for 100
    // bytes. The zero fill keeps unused bytes the same in every call.
    unsigned char in[Service::kRequestSize] = {};
    const std::uint32_t n = static_cast<std::uint32_t>(tlbh), k = static_cast<std::uint32_t>(kind);
    std::memcpy(in, &n, 4);
    std::memcpy(in + 4, &k, 4);
    PutField(reinterpret_cast<char*>(in + 8), 100, label);
    // size goes in as the room for the answer and may come back changed: kWrongSize yields {0, 8},
    // while kSilent leaves both at {-1, 4}.
    int answer = -1, size = 4;
    IHelper* h = port_.GetHelper(Service::kId);
    EXPECT_NE(h, nullptr);
    if (h) h->CallService(reinterpret_cast<INT_PTR>(in), inSize, reinterpret_cast<INT_PTR>(&answer),
                          reinterpret_cast<INT_PTR>(&size), 0);
    return {answer, size};
  }

  hostsim::SimPort port_;
  Service service_;
};

TEST_F(PairedConfirm, AnswersByPolicyAndRecordsEachCall) {
  struct Case {
    Service::Policy policy;
    std::pair<int, int> want;
  } cases[] = {{Service::Policy::kConfirm, {0, 4}},
               {Service::Policy::kRefuse, {1, 4}},
               {Service::Policy::kSilent, {-1, 4}},
               {Service::Policy::kWrongSize, {0, 8}}};
  for (const auto& c : cases) {
    service_.SetPolicy(c.policy);
    EXPECT_EQ(Ask(7, 12, "u1 A1"), c.want);
  }
  const auto calls = service_.Calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].tlbh, 7);
  EXPECT_EQ(calls[0].kind, 12);
  EXPECT_EQ(calls[0].label, "u1 A1");
  EXPECT_EQ(calls[0].outSize, 4);
}

TEST_F(PairedConfirm, PerNumberAnswerWinsAndBadRequestsAreRefused) {
  service_.SetPolicy(Service::Policy::kRefuse);
  service_.SetAnswerFor(9, 0);
  EXPECT_EQ(Ask(9, 1, "A1").first, 0);
  EXPECT_EQ(Ask(8, 1, "A1").first, 1);
  EXPECT_EQ(Ask(9, 1, "A1", 100).first, -1);  // wrong request size: nothing written
  // Three requests were made, but the 100-byte one leaves no record.
  EXPECT_EQ(service_.Calls().size(), 2u);
  service_.Reset();
  // Number 8 got 1 under kRefuse; a 0 now shows that Reset also drops the policy.
  EXPECT_EQ(Ask(8, 1, "A1").first, 0);
}

}  // namespace
