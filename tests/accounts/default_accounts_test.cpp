// Default accounts per security and the holding and funds lookups.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "accounts/account_registry.h"
#include "accounts/default_accounts.h"
#include "order_fixture.h"
#include "services/account_lists.h"
#include "services/trace_log.h"

namespace {

using accounts_test::OrderFixture;

class DefaultAccounts : public OrderFixture {
 protected:
  DefaultAccounts() {
    std::snprintf(g_szListUser, sizeof g_szListUser, "%s", rec_->szToken.c_str());
    ClearDefaults();
    hostsim::AccountSetup setup;
    setup.userId = "u2";
    setup.accountId = "A2";
    setup.funds = 1000;
    rec2_ = MakeRecord(host_->AddAccount(setup));
    rec2_->nKind = 2;
  }
  ~DefaultAccounts() override {
    ClearDefaults();
    g_szListUser[0] = '\0';
  }
  static void ClearDefaults() {
    ScopedLock lock(StockDefaultAccountLock);
    StockDefaultAccountMap.clear();
    StockDefaultAccountList.clear();
  }
  void Enter(ClientInfo* r) {
    ScopedLock lock(AccountRegistryLock);
    AccountRegistry[KindNameKey(r->nKind, r->szAccountId.c_str())] = r;
    ClientMap[r->szToken] = r;
  }
  // One holding of 600000 (set code 1) with the two quantities.
  void Hold(ClientInfo* r, long long f200, long long f201, const char* seat = "") {
    r->GfList.assign(2, GfListItem{});
    GfListItem& g = r->GfList[0];
    std::snprintf(g.zqdm, sizeof g.zqdm, "%s", "600000");
    std::snprintf(g.gddm, sizeof g.gddm, "%s", "G1");
    std::snprintf(g.xwdm, sizeof g.xwdm, "%s", seat);
    g.setcode = 1;
    g.gfsl = f200;
    g.kmsl = f201;
    r->GfIndex["1600000"] = &g;
    r->GfIndex["G1600000"] = &g;
    if (*seat) r->GfIndex[std::string("G1600000") + seat] = &g;
  }
  size_t Stored() {
    ClearDefaults();
    ExchangeGpdefzhList(port_.get(), g_szListUser, TRUE);
    ScopedLock lock(StockDefaultAccountLock);
    return StockDefaultAccountList.size();
  }
  ClientInfo* rec2_ = nullptr;
};

TEST_F(DefaultAccounts, SetChangeAndRemoveAreSaved) {
  SetStockDefaultAccount(port_.get(), "600000", 1, 1, "A1");
  int qsid = 0;
  char name[kDefaultAccountNameSize] = {};
  EXPECT_EQ(GetStockDefaultAccountInfo("600000", 1, &qsid, name), 1);
  EXPECT_EQ(qsid, 1);
  EXPECT_STREQ(name, "A1");
  EXPECT_EQ(Stored(), 1u);
  SetStockDefaultAccount(port_.get(), "600000", 1, 2, "A2");
  GetStockDefaultAccountInfo("600000", 1, &qsid, name);
  EXPECT_EQ(qsid, 2);
  EXPECT_STREQ(name, "A2");
  SetStockDefaultAccount(port_.get(), "600000", 1, -1, "");
  EXPECT_EQ(Stored(), 0u);
  GetStockDefaultAccountInfo("600000", 1, &qsid, name);
  EXPECT_EQ(qsid, -1);
  EXPECT_STREQ(name, "");
  // Removing a default that does not exist changes nothing.
  SetStockDefaultAccount(port_.get(), "000001", 0, -1, "");
  EXPECT_TRUE(StockDefaultAccountList.empty());
}

// Once the loading account has gone, a change stays in memory and is traced;
// the current account's own list in its profile is left as it was.
TEST_F(DefaultAccounts, ChangesAfterTheLoadingAccountLeftOverwriteNoOtherList) {
  std::snprintf(g_szListUser, sizeof g_szListUser, "%s", rec2_->szToken.c_str());
  SetStockDefaultAccount(port_.get(), "000001", 0, 1, "A1");  // rec2's own list
  g_szListUser[0] = 'x';  // the loading account's client is gone
  Enter(rec2_);
  {
    ScopedLock lock(AccountRegistryLock);
    g_pCurClient = rec2_;
  }
  const std::string dir = (folder_ / "log").string() + "/";
  std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", dir.c_str());
  std::filesystem::create_directories(dir);
  g_bTraceLog = 1;
  SetStockDefaultAccount(port_.get(), "600000", 1, 2, "A2");
  g_bTraceLog = 0;
  g_szLogPath[0] = '\0';
  EXPECT_EQ(StockDefaultAccountList.size(), 2u);

  ClearDefaults();
  ExchangeGpdefzhList(port_.get(), rec2_->szToken.c_str(), TRUE);
  ASSERT_EQ(StockDefaultAccountList.size(), 1u);
  EXPECT_STREQ(StockDefaultAccountList.front().zqdm, "000001");
  SYSTEMTIME today;
  GetLocalTime(&today);
  std::ifstream in(dir + TraceLogFileName("", today), std::ios::binary);
  const std::string trace((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(trace.find("(x"), std::string::npos) << trace;
}

TEST_F(DefaultAccounts, FindsTheDefaultOnlyWhileItIsLoggedIn) {
  Enter(rec2_);
  SetStockDefaultAccount(port_.get(), "600000", 1, 2, "A2");
  EXPECT_EQ(FindStockDefaultAccount("600000", 1), rec2_);
  EXPECT_EQ(FindStockDefaultAccount("600000", 0), nullptr);
  rec2_->bLoggedIn = 0;
  EXPECT_EQ(FindStockDefaultAccount("600000", 1), nullptr);
  rec2_->bLoggedIn = 1;
  rec2_->nKind = 36;  // kind 36 with its query switch off
  Enter(rec2_);
  EXPECT_EQ(FindAccountByQsid(36, "A2"), nullptr);
  EXPECT_EQ(FindAccountByQsid(-1, "A2"), nullptr);
}

TEST_F(DefaultAccounts, WithoutDefaultTheBiggestHolderAnswers) {
  Enter(rec_);
  Enter(rec2_);
  Hold(rec_, 100, 100);
  Hold(rec2_, 300, 300);
  int qsid = 0;
  char name[kDefaultAccountNameSize] = {};
  GetStockDefaultAccountEx("600000", 1, &qsid, name);
  EXPECT_EQ(qsid, 2);
  EXPECT_STREQ(name, "A2");
  // A default wins over the holdings.
  SetStockDefaultAccount(port_.get(), "600000", 1, 1, "A1");
  GetStockDefaultAccountEx("600000", 1, &qsid, name);
  EXPECT_EQ(qsid, 1);
}

TEST_F(DefaultAccounts, WithoutHolderTheFirstAccountWalkedAnswers) {
  Enter(rec2_);
  int qsid = 0;
  char name[kDefaultAccountNameSize] = {};
  GetStockDefaultAccountEx("600000", 1, &qsid, name);
  EXPECT_EQ(qsid, 2);
  EXPECT_STREQ(name, "A2");
  {
    ScopedLock lock(AccountRegistryLock);
    ClientMap.clear();
  }
  GetStockDefaultAccountEx("600000", 1, &qsid, name);
  EXPECT_EQ(qsid, -1);
  EXPECT_STREQ(name, "");
}

TEST_F(DefaultAccounts, HoldingLookups) {
  Hold(rec_, 500, 300, "S1");
  EXPECT_EQ(FindAccountRecord(rec_, "600000", "G1", ""), 300);
  EXPECT_EQ(FindAccountRecord(rec_, "600000", "G1", "S1"), 300);
  EXPECT_EQ(FindAccountRecord(rec_, "600000", "G1", "S2"), 0);
  EXPECT_EQ(FindAccountRecord(rec_, "60000", "G1", ""), 0);
  EXPECT_EQ(GetHoldingQuantityBySetcode(rec_, "600000", 1), 300);
  EXPECT_EQ(GetHoldingQuantityBySetcode(rec_, "600000", 0), 0);
  rec_->GfList[0].kmsl = -5;
  EXPECT_EQ(FindAccountRecord(rec_, "600000", "G1", ""), 0);

  rec_->GfExList.assign(1, GfListItemEx{});
  rec_->GfExList[0].f721 = 7;
  rec_->GfExList[0].f723 = 9;
  rec_->GfExIndex["G1600000"] = &rec_->GfExList[0];
  EXPECT_EQ(GetPositionVolume(rec_, "600000", "G1", "", 1), 7);
  EXPECT_EQ(GetPositionVolume(rec_, "600000", "G1", "", 0), 9);
  EXPECT_EQ(GetPositionVolume(rec_, "600001", "G1", "", 0), 0);

  rec_->Zj2.balance[0] = 1234.5;
  EXPECT_DOUBLE_EQ(GetAccountFunds(rec_), 1234.5);
  EXPECT_DOUBLE_EQ(GetAccountFunds(nullptr), 0.0);
}

}  // namespace
