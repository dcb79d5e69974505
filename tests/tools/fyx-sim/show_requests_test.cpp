// `show requests`: the totals, then each function sent since the start with
// its count per account.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host/kr_job.h"
#include "host/request_functions.h"
#include "hostsim/request_hub.h"
#include "hostsim/sim_client.h"
#include "hostsim/sim_host.h"
#include "tools/fyx-sim/player.h"
#include "tools/fyx-sim/scenario.h"

namespace {

class ShowRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("fyx-sim-show-requests-" + std::to_string(std::random_device{}()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Plays the text without the add-in; before runs once the host exists.
  std::string Play(const std::string& text, const std::function<void(fyxsim::Player&)>& before = {}) {
    std::vector<fyxsim::ScenarioLine> lines;
    fyxsim::ParseError err;
    EXPECT_TRUE(fyxsim::ParseScenario(text, &lines, &err)) << err.reason;
    std::ostringstream out;
    fyxsim::Player player(out, {"", folder_.string()});
    if (before) before(player);
    EXPECT_EQ(player.Run(lines), 0) << out.str();
    return out.str();
  }

  std::filesystem::path folder_;
};

// The lines `show requests` printed after the echo MARK, up to the next
// line that is not one of them.
std::vector<std::string> ShownAfter(const std::string& out, const std::string& mark) {
  std::vector<std::string> shown;
  std::istringstream in(out.substr(out.find("] " + mark + "\n")));
  std::string line;
  std::getline(in, line);  // the mark
  while (std::getline(in, line)) {
    const std::string text = line.substr(line.find("] ") + 2);
    if (text.rfind("requests sent:", 0) != 0 && text.rfind("  ", 0) != 0) break;
    shown.push_back(text);
  }
  return shown;
}

void SendQuery(hostsim::SimClient* client, WORD function) {
  IKrJob* job = client->CreateJob(0, 0);
  job->SetFunction(function);
  job->Send(nullptr, 0, 0, 0);
  job->Release();
}

TEST_F(ShowRequestsTest, CountsEachFunctionPerAccountSinceTheStart) {
  // Queries of a third account: one of a function host/ has no name for,
  // one whose answer does not come during the run.
  auto before = [](fyxsim::Player& p) {
    hostsim::AccountSetup setup;
    setup.userId = "carol";
    setup.accountId = "30003";
    hostsim::SimClient* c = p.Host().AddAccount(setup);
    SendQuery(c, host::fn::kOrdersNew);
    SendQuery(c, host::fn::kOrdersNew);
    SendQuery(c, 9999);
    p.Host().Requests().SetPolicy(host::fn::kFillsNew, hostsim::FunctionPolicy::Delay(3600 * 1000));
    SendQuery(c, host::fn::kFillsNew);
  };
  const std::string out = Play(
      "stock 600000 浦发银行 10.00\n"
      "account 20002 user=bob funds=100000\n"
      "account 10001 user=alice funds=100000\n"
      "login 20002\n"
      "login 10001\n"
      "echo first\n"
      "show requests\n"
      "order 20002 buy 600000 9.90 100\n"
      "order 10001 buy 600000 9.80 100\n"
      "order 10001 buy 600000 9.70 100\n"
      "cancel 20002 1\n"
      "echo second\n"
      "show requests\n"
      "order 20002 sell 600000 10.50 100\n"
      "echo third\n"
      "show requests\n",
      before);

  const std::vector<std::string> first = {
      "requests sent: 4, outstanding 1",
      "  254 orders query: 2 (30003: 2)",
      "  256 fills query: 1 (30003: 1)",
      "  9999: 1 (30003: 1)",
  };
  // Functions by number, accounts by id, whatever order they were sent in.
  const std::vector<std::string> second = {
      "requests sent: 8, outstanding 1",
      "  200 cancel: 1 (20002: 1)",
      "  202 order: 3 (10001: 2, 20002: 1)",
      "  254 orders query: 2 (30003: 2)",
      "  256 fills query: 1 (30003: 1)",
      "  9999: 1 (30003: 1)",
  };
  const std::vector<std::string> third = {
      "requests sent: 9, outstanding 1",
      "  200 cancel: 1 (20002: 1)",
      "  202 order: 4 (10001: 2, 20002: 2)",
      "  254 orders query: 2 (30003: 2)",
      "  256 fills query: 1 (30003: 1)",
      "  9999: 1 (30003: 1)",
  };
  EXPECT_EQ(ShownAfter(out, "first"), first) << out;
  EXPECT_EQ(ShownAfter(out, "second"), second) << out;
  EXPECT_EQ(ShownAfter(out, "third"), third) << out;
}

}  // namespace
