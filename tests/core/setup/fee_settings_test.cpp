// The fee rates of an account: stored setting, then the account's
// configuration text, then the fixed rate; at login and on the host's
// fee-settings event.
#include <string>

#include <gtest/gtest.h>

#include "core/fee_settings.h"
#include "tests/core/setup/setup_fixture.h"

namespace {

using setup_test::SetupFixture;

class FeeSettings : public SetupFixture {
 protected:
  void Store(const char* setting, const std::string& key, const std::string& value) {
    Host().SystemProfile().SetValue(std::string("ROOT/SysSet/fyx/") + setting, key, value);
  }
  // A record of account A1 with the given configuration texts.
  ClientInfo* Record(const char* vip, const char* bzj, const char* qh) {
    ClientInfo* rec = NewRecord("none");
    rec->szAccountId = "A1";
    std::snprintf(rec->Config.FYXVIPCSFL, sizeof rec->Config.FYXVIPCSFL, "%s", vip);
    std::snprintf(rec->Config.GZQHBZJBL, sizeof rec->Config.GZQHBZJBL, "%s", bzj);
    std::snprintf(rec->Config.GZQHCSFL, sizeof rec->Config.GZQHCSFL, "%s", qh);
    return rec;
  }
};

TEST_F(FeeSettings, StoredValueThenConfigurationThenFixedRate) {
  const std::string blanks99(99, ' ');
  const struct {
    const char* name;
    const char* vip;  // stored values; null: none
    const char* bzj;
    const char* qh;
    const char* cfg[3];
    double rates[3];
  } cases[] = {
      // A missing vipfee has no default; the futures settings have "12" and "5".
      {"nothing stored", nullptr, nullptr, nullptr, {"3", "20", "7"}, {0.0003, 0.12, 0.0005}},
      {"zeros, configuration empty", "0", "0", "0", {"", "", ""}, {0.0008, 0.12, 0.0005}},
      {"zeros, configuration zero", "0", "0", "0", {"0", "0", "0"}, {0.0008, 0.12, 0.0005}},
      {"zeros, configuration set", "0", "", "x", {"3", "20", "7"}, {0.0003, 0.20, 0.0007}},
      {"stored values", "2.5", "15", "3", {"3", "20", "7"}, {0.00025, 0.15, 0.0003}},
      {"negative passes", "-1", "-5", "-2", {"3", "20", "7"}, {-0.0001, -0.05, -0.0002}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Host().SystemProfile().Reset();
    if (c.vip) Store("vipfee", "FA1", c.vip);
    if (c.bzj) Store("qhbzjbl", "FA1", c.bzj);
    if (c.qh) Store("qhfee", "FA1", c.qh);
    ClientInfo* rec = Record(c.cfg[0], c.cfg[1], c.cfg[2]);
    LoadFeeSettings(&harness_->Port(), rec);
    EXPECT_DOUBLE_EQ(rec->VipFeeRate, c.rates[0]);
    EXPECT_DOUBLE_EQ(rec->QhBzjRatio, c.rates[1]);
    EXPECT_DOUBLE_EQ(rec->QhFeeRate, c.rates[2]);
  }
}

TEST_F(FeeSettings, OnlyTheFirst99CharactersAreRead) {
  // 99 blanks read as no number; the digit after them is never seen.
  Store("vipfee", "FA1", std::string(99, ' ') + "7");
  ClientInfo* rec = Record("3", "12", "5");
  LoadFeeSettings(&harness_->Port(), rec);
  EXPECT_DOUBLE_EQ(rec->VipFeeRate, 0.0003);
}

TEST_F(FeeSettings, LoginReadsTheRatesUnderTheAccountIdWithoutBlanks) {
  hostsim::SimClient* client = AddAccount("u1", "A1", 32);
  AddAccount("u1", "A2", 32);  // several accounts: the id is "u1 A1"
  Store("vipfee", "Fu1A1", "2.5");
  Store("qhbzjbl", "Fu1A1", "15");
  ClientInfo* rec = SetUp(client);
  ASSERT_EQ(rec->szAccountId, "u1 A1");
  EXPECT_DOUBLE_EQ(rec->VipFeeRate, 0.00025);
  EXPECT_DOUBLE_EQ(rec->QhBzjRatio, 0.15);
}

TEST_F(FeeSettings, EventRereadsEveryLoggedInAccountUnlessStopping) {
  ClientInfo* a = Record("3", "12", "5");
  ClientInfo* b = Record("3", "12", "5");
  b->szAccountId = "B1";
  b->szToken = "other";
  Enter(a);
  Enter(b);
  Store("vipfee", "FA1", "1");
  Store("vipfee", "FB1", "2");

  g_bExit = 1;
  addin_->OnFeeSettingsChanged(0, 0);
  EXPECT_DOUBLE_EQ(a->VipFeeRate, 0);
  EXPECT_DOUBLE_EQ(b->VipFeeRate, 0);

  g_bExit = 0;
  addin_->OnFeeSettingsChanged(0, 0);
  EXPECT_DOUBLE_EQ(a->VipFeeRate, 0.0001);
  EXPECT_DOUBLE_EQ(b->VipFeeRate, 0.0002);
  EXPECT_DOUBLE_EQ(b->QhFeeRate, 0.0005);
}

}  // namespace
