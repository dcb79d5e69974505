// The account set-up as the login runs it: what the set-up decides from the
// host client and user, the login information and the ini flags, and that
// the stored lists reach the record.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/account_setup.h"
#include "platform/kernel/clock.h"
#include "tests/core/setup/setup_fixture.h"

namespace {

using setup_test::SetupFixture;

using AccountSetup = SetupFixture;

TEST_F(AccountSetup, AccountIdsFollowKindAndSingleAccountUser) {
  // Users s1 and z1 log in with one account each, m1 with two.
  hostsim::SimClient* single32 = AddAccount("s1", "S1", 32);
  hostsim::SimClient* multi32 = AddAccount("m1", "M1", 32);
  AddAccount("m1", "M2", 32);
  hostsim::SimClient* other = AddAccount("o1", "O1", 1);
  hostsim::SimClient* otherNoId = AddAccount("e1", "", 1);
  hostsim::SimClient* single32NoId = AddAccount("z1", "", 32);
  const struct {
    hostsim::SimClient* client;
    const char* accountId;
    const char* requestAccount;
    int single;
  } cases[] = {
      {single32, "s1", "S1", 1},
      {multi32, "m1 M1", "M1", 0},
      {other, "O1", "O1", 1},
      {otherNoId, "e1", "e1", 1},
      {single32NoId, "z1", "z1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.client->Token());
    ClientInfo* rec = SetUp(c.client);
    EXPECT_EQ(rec->szAccountId, c.accountId);
    EXPECT_EQ(rec->szRequestAccount, c.requestAccount);
    EXPECT_EQ(rec->bSingleAccount, c.single);
    EXPECT_EQ(rec->szUserKey, std::string("K") + c.client->User()->GetUserId());
    EXPECT_EQ(rec->szUserId, c.client->User()->GetUserId());
  }
}

TEST_F(AccountSetup, ReadsIdentityAndLoginInformationAndGivesTheHostObjectsBack) {
  hostsim::SimClient* client = AddAccount("u1", "A1", 1);
  client->User()->SetMarketFlags(0x1234);
  client->SetIntParam(1221, 7);
  client->SetIntParam(1222, 8);
  client->SetIntParam(1216, 9);
  hostsim::SimXmlProfile& info = client->LoginInfo();
  info.SetValue("ROOT/logininfo", "UIDType", "3");
  info.SetValue("ROOT/Summary", "Name", std::string(40, 'N'));
  info.SetValue("ROOT/Summary", "QXDM", "12");
  info.SetValue("ROOT/Summary", "QXMC", "q");
  info.SetValue("ROOT/Summary", "UID", "12345678901234567890123");
  info.SetValue("ROOT/ServerStatus", "VipHost", "YES");

  ClientInfo* rec = SetUp(client);
  EXPECT_EQ(rec->nKind, 1);
  EXPECT_EQ(rec->nUserStatus, 0x34);
  EXPECT_EQ(rec->UID, "u1");
  EXPECT_EQ(rec->UIDType, 3);
  EXPECT_EQ(rec->szName, std::string(28, 'N'));  // a 29-byte field
  EXPECT_EQ(rec->nBranch, 1);                     // "0001"
  EXPECT_EQ(rec->szBranchName, "模拟营业部");
  EXPECT_EQ(rec->nQxdm, 12);
  EXPECT_EQ(rec->szQxmc, "q");
  EXPECT_EQ(rec->szSummaryUid, "12345678901234567890123");
  EXPECT_EQ(rec->szMaskedUid, "0253167927025316792");  // the first 19 characters, masked
  EXPECT_EQ(rec->bVipHost, 1);
  EXPECT_EQ(rec->szOemQstag, "sim");
  EXPECT_EQ(rec->nParam1221, 7);
  EXPECT_EQ(rec->nParam1222, 8);
  EXPECT_EQ(rec->nParam1216, 9);
  EXPECT_EQ(rec->bCurrent, 0);
  EXPECT_EQ(rec->nLastQueryTime, fyx::CrtTime32(fyx::CrtTime()));
  EXPECT_EQ(client->References(), 0);
  EXPECT_EQ(client->User()->References(), 0);
}

// The login texts' sizes are bytes of the host's code page: a Chinese
// character takes two of them, not the three of its in-memory form.
TEST_F(AccountSetup, LoginTextSizesCountHostCodePageBytes) {
  hostsim::SimClient* client = AddAccount("u1", "A1", 1);
  hostsim::SimXmlProfile& info = client->LoginInfo();
  std::string name;
  for (int i = 0; i < 14; ++i) name += "张";  // 28 bytes: fills the 29-byte field
  std::string area;
  for (int i = 0; i < 10; ++i) area += "区";  // 20 bytes: one too many for 19
  info.SetValue("ROOT/Summary", "Name", name);
  info.SetValue("ROOT/Summary", "QXMC", area);
  info.SetValue("ROOT/Summary", "BRANCHNAME", "a" + name + name + name + name);  // 113 bytes

  ClientInfo* rec = SetUp(client);
  EXPECT_EQ(rec->szName, name);
  EXPECT_EQ(rec->szQxmc, area.substr(0, 9 * 3));
  EXPECT_EQ(rec->szBranchName, "a" + name + name + name + name.substr(0, 6 * 3));  // 1 + 3 x 28 + 2 x 6 of 98 bytes
}

TEST_F(AccountSetup, IniFlagsOrTheirDefaults) {
  hostsim::SimClient* client = AddAccount("u1", "A1", 1);
  ClientInfo* plain = SetUp(client);
  EXPECT_EQ(plain->bSpecRef, 0);
  EXPECT_EQ(plain->nRefSpan, 60);

  std::ofstream(Host().HomePath() + "zelcsjy.ini") << "[flag]\nspecrefzjgf=1\nnrefspan=30\n";
  ClientInfo* flagged = SetUp(client);
  EXPECT_EQ(flagged->bSpecRef, 1);
  EXPECT_EQ(flagged->nRefSpan, 30);
}

TEST_F(AccountSetup, SecondAccountOfAUserIsShared) {
  hostsim::SimClient* a1 = AddAccount("u1", "A1", 1);
  hostsim::SimClient* a2 = AddAccount("u1", "A2", 1);
  hostsim::SimClient* b1 = AddAccount("u2", "B1", 1);
  ClientInfo* first = SetUp(a1);
  EXPECT_EQ(first->bSharedUser, 0);
  Enter(first);
  ClientInfo* second = SetUp(a2);
  ClientInfo* stranger = SetUp(b1);
  EXPECT_EQ(second->bSharedUser, 1);
  EXPECT_EQ(stranger->bSharedUser, 0);
  EXPECT_EQ(first->bSharedUser, 0);
}

TEST_F(AccountSetup, WithoutAClientOnlyTheIdentityStaysEmpty) {
  std::ofstream(Host().HomePath() + "zelcsjy.ini") << "[flag]\nspecrefzjgf=1\n";
  ClientInfo* rec = NewRecord("no such token");
  addin_->SetUpAccount(rec);
  EXPECT_EQ(rec->nKind, 0);
  EXPECT_EQ(rec->szUserKey, "");
  EXPECT_EQ(rec->szAccountId, "");
  EXPECT_EQ(rec->szRequestAccount, "");
  EXPECT_EQ(rec->szSummaryUid, "");
  EXPECT_EQ(rec->bSpecRef, 1);
  EXPECT_EQ(rec->nFundsFunc, 104);  // kind 0 keeps the old query set
  EXPECT_GE(rec->CjRefreshSpan, 20);
  EXPECT_NE(g_nFillsPeriod, -1);
  EXPECT_LE(g_nFillsPeriod, rec->CjRefreshSpan);
  EXPECT_EQ(rec->nLastQueryTime, fyx::CrtTime32(fyx::CrtTime()));
}

TEST_F(AccountSetup, StoredListsAreLoaded) {
  hostsim::SimClient* client = AddAccount("u1", "A1", 1);
  hostsim::SimXmlProfile& profile = client->User()->Profile();
  profile.SetValue("ROOT/vip/zyzs/ITEM", "zqdm", "600000");
  profile.SetValue("ROOT/vip/gflock/ITEM", "zqdm", "600036");
  profile.SetValue("ROOT/vip/gflock/ITEM", "gddm", "AA1");
  profile.SetValue("ROOT/vip/gflock/ITEM", "setcode", "1");

  ClientInfo* rec = SetUp(client);
  ASSERT_EQ(rec->ZyzsList.size(), 1u);
  EXPECT_EQ(rec->ZyzsIndex.count("600000"), 1u);
  ASSERT_EQ(rec->GfLockList.size(), 1u);
  EXPECT_EQ(rec->GfLockIndex.count("600036AA11"), 1u);
  EXPECT_EQ(rec->nGfLockCount, 1);
}

TEST_F(AccountSetup, QueryDefaultsFollowKindAndParameters) {
  hostsim::SimClient* newKind = AddAccount("u1", "A1", 1);
  hostsim::SimClient* kind26 = AddAccount("u2", "B1", 26);
  hostsim::SimClient* with281 = AddAccount("u3", "C1", 1);
  with281->SetIntParam(281, 1);
  hostsim::SimClient* oldKind = AddAccount("u4", "D1", 7);
  const struct {
    hostsim::SimClient* client;
    int funcs[5];
    int newSet;
    int col146;
  } cases[] = {
      {newKind, {250, 252, 254, 256, 169}, 1, 1},
      {kind26, {250, 1114, 254, 256, 169}, 1, 1},
      {with281, {104, 1114, 1102, 1108, 0}, 0, -1},
      {oldKind, {104, 1114, 1102, 1108, 0}, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.client->Token());
    setup_test::ResetPeriods();
    ClientInfo* rec = SetUp(c.client);
    EXPECT_EQ(rec->nFundsFunc, c.funcs[0]);
    EXPECT_EQ(rec->nHoldingsFunc, c.funcs[1]);
    EXPECT_EQ(rec->nOrdersFunc, c.funcs[2]);
    EXPECT_EQ(rec->nFillsFunc, c.funcs[3]);
    EXPECT_EQ(rec->nPositionField, c.funcs[4]);
    EXPECT_EQ(rec->bNewQuerySet, c.newSet);
    EXPECT_EQ(rec->nCol146State, c.col146);
    EXPECT_EQ(rec->bCancelInFills, c.newSet);  // the new set's fill answer reports cancellations
    EXPECT_EQ(rec->nNewQueryProbe, -1);  // the fills worker probes it
    if (c.newSet) {
      EXPECT_EQ(g_nFillsPeriod, rec->CjRefreshSpan);
      EXPECT_EQ(g_nFundsPeriod, rec->ZjRefreshSpan);
    } else {
      // The periods were taken from the intervals before the old set raised
      // them, and raising never lifts a period.
      EXPECT_GE(rec->CjRefreshSpan, 20);
      EXPECT_NE(g_nFillsPeriod, -1);
      EXPECT_LE(g_nFillsPeriod, rec->CjRefreshSpan);
    }
  }
}

TEST_F(AccountSetup, AccountWithParameter281AndNoSpecialRefreshIdles) {
  hostsim::SimClient* client = AddAccount("u1", "A1", 1);
  client->SetIntParam(281, 1);
  ClientInfo* rec = SetUp(client);
  EXPECT_EQ(rec->CjRefreshSpan, 9999);
  EXPECT_EQ(rec->ZjRefreshSpan, 9999);
  EXPECT_EQ(rec->nFundsFunc, 104);
  EXPECT_EQ(g_nFillsPeriod, 9999);
  EXPECT_EQ(g_nFundsPeriod, 9999);
}

TEST_F(AccountSetup, QuoteTipClockStartsWithTheFirstAccountThatAsks) {
  hostsim::AccountSetup account;
  account.userId = "u1";
  account.accountId = "A1";
  account.configs["WTCONTROL/CONHQTIPFLAG"] = "0";
  hostsim::SimClient* quiet = Host().AddAccount(account);
  account.accountId = "A2";
  account.configs["WTCONTROL/CONHQTIPFLAG"] = "1";
  hostsim::SimClient* asking = Host().AddAccount(account);

  SetUp(quiet);
  EXPECT_EQ(addin_->tQuoteTipClock.bSet, 0);
  fyx::AdvanceClock(5000);
  SetUp(asking);
  const LONGLONG started = fyx::CrtTime();
  EXPECT_EQ(addin_->tQuoteTipClock.bSet, 1);
  EXPECT_EQ(addin_->tQuoteTipClock.tWhen, started);
  fyx::AdvanceClock(5000);
  SetUp(asking);
  EXPECT_EQ(addin_->tQuoteTipClock.tWhen, started);
}

}  // namespace
