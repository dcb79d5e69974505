// The host's trading password: the current user's check that the add-in
// calls, and the unlock of the trading screen, as the event log tells them.
#include <string>

#include <gtest/gtest.h>

#include "hostsim/sim_port.h"
#include "sim_fixture.h"

namespace {

constexpr const char* kSecret = "s3cret9";

class TradePassword : public hostsim_test::SimFixture {
 protected:
  TradePassword() : port_(*host_) {
    hostsim::AccountSetup setup;
    setup.userId = "u2";
    setup.accountId = "A2";
    setup.tradePassword = kSecret;
    locked_ = host_->AddAccount(setup);
    port_.SetActive(locked_);
  }

  // Every event since the fixture began, one line each.
  std::string Events() const {
    std::string all;
    for (const hostsim::Event* e : host_->Events().Since(0)) all += e->text + "\n";
    return all;
  }

  hostsim::SimPort port_;
  hostsim::SimClient* locked_ = nullptr;
};

TEST_F(TradePassword, CheckIsCountedAndToldWithoutTheText) {
  struct Case {
    const char* name;
    const char* typed;
    BOOL accepted;
    const char* verdict;
  };
  const Case cases[] = {
      {"right", kSecret, TRUE, "host checks the trading password of u2: accepted"},
      {"wrong", "s3cret", FALSE, "host checks the trading password of u2: refused"},
      {"longer", "s3cret99", FALSE, "host checks the trading password of u2: refused"},
      {"empty", "", FALSE, "host checks the trading password of u2: refused"},
      {"none", nullptr, FALSE, "host checks the trading password of u2: refused"},
  };
  int checks = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t from = host_->Events().Next();
    IKrUser* user = port_.GetCurrentUser();
    ASSERT_NE(user, nullptr);
    EXPECT_STREQ(user->GetUserId(), "u2") << "the active account's user";
    EXPECT_EQ(user->CheckTradePassword(c.typed), c.accepted);
    user->Release();
    EXPECT_EQ(locked_->User()->PasswordChecks(), ++checks);
    const auto events = host_->Events().Since(from);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->text, c.verdict);
  }
  EXPECT_EQ(Events().find("s3cret"), std::string::npos) << Events();
}

TEST_F(TradePassword, UserWithoutPasswordRefusesEverything) {
  port_.SetActive(client_);  // u1 has none
  IKrUser* user = port_.GetCurrentUser();
  ASSERT_NE(user, nullptr);
  for (const char* typed : {"", kSecret, "0"}) EXPECT_FALSE(user->CheckTradePassword(typed)) << typed;
  user->Release();
}

TEST_F(TradePassword, UnlockChecksAgainAndLeavesTheLockOnRefusal) {
  port_.SetTradeLocked(true);
  EXPECT_FALSE(port_.UnlockTrade("wrong"));
  EXPECT_TRUE(port_.IsTradeLocked());
  EXPECT_FALSE(port_.UnlockTrade(nullptr));
  EXPECT_TRUE(port_.IsTradeLocked());
  EXPECT_TRUE(port_.UnlockTrade(kSecret));
  EXPECT_FALSE(port_.IsTradeLocked());
  // The unlock's own check is the host's, not one the add-in asked for.
  EXPECT_EQ(locked_->User()->PasswordChecks(), 0);

  const std::string log = Events();
  EXPECT_NE(log.find("host trading screen stays locked: wrong trading password"), std::string::npos) << log;
  EXPECT_NE(log.find("host trading screen unlocked by the add-in"), std::string::npos) << log;
  EXPECT_EQ(log.find(kSecret), std::string::npos) << log;
  EXPECT_EQ(log.find("wrong\n"), std::string::npos) << log;
}

TEST_F(TradePassword, UnlockUsesTheCurrentUsersPassword) {
  // Another user's password does not unlock while u1's account is active.
  port_.SetActive(client_);
  port_.SetTradeLocked(true);
  EXPECT_FALSE(port_.UnlockTrade(kSecret));
  EXPECT_TRUE(port_.IsTradeLocked());
  port_.SetActive(locked_);
  EXPECT_TRUE(port_.UnlockTrade(kSecret));
  EXPECT_FALSE(port_.IsTradeLocked());
}

}  // namespace
