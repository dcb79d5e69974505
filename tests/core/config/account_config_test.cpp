// LoadAccountConfig: the values a record gets without a profile, the key
// defaults of an existing ROOT/Configs by account kind and edition, values
// read from the profile, the refresh rules and the stock fee map.
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "tests/core/config/config_fixture.h"

namespace {

using config_test::ConfigReaders;

struct MemberRow {
  const char* name;
  int AccountConfig::*member;
  int noProfile;
  int keyDefault;  // kind 7, edition 0
};
using C = AccountConfig;
const MemberRow kMembers[] = {
    {"ZJCXCZBZ", &C::ZJCXCZBZ, 0, 0},
    {"FYXZJCXCZBZ", &C::FYXZJCXCZBZ, 0, 0},
    {"GTZZC", &C::GTZZC, 0, 0},
    {"SZAG", &C::SZAG, 1, 1},
    {"SZBG", &C::SZBG, 4, 4},
    {"SHAG", &C::SHAG, 2, 2},
    {"SHBG", &C::SHBG, 3, 3},
    {"SBAG", &C::SBAG, 6, 6},
    {"SBBG", &C::SBBG, 7, 7},
    {"SBGB", &C::SBGB, 8, 8},
    {"FYXZXSXSJ", &C::FYXZXSXSJ, 5, 5},
    {"FYXZXSXSJ normal copy", &C::FYXZXSXSJNormal, 5, 5},
    {"QYTSZXSXSJ", &C::QYTSZXSXSJ, 0, 0},
    {"TSFYXZXSXSJ", &C::TSFYXZXSXSJ, 100, 100},
    {"STARTSCTIME", &C::STARTSCTIME, 9, 9},
    {"STOPSCTIME", &C::STOPSCTIME, 16, 16},
    {"LIMITPRICEDOT", &C::LIMITPRICEDOT, 0, 0},
    {"Fyxqzfl_showtext", &C::Fyxqzfl_showtext, 0, 0},
    {"TYPE_WTBH", &C::TYPE_WTBH, 1, 1},
    {"TYPE_CJBH", &C::TYPE_CJBH, 1, 1},
    {"TYPE_LSH", &C::TYPE_LSH, 1, 1},
    {"HQFRESHTIME", &C::HQFRESHTIME, 2, 2},
    {"ClientTimeout", &C::ClientTimeout, 25, 25},
    {"LOCKSYSTEMMIN", &C::LOCKSYSTEMMIN, 0, 30},
    {"FYXMUSTVIPHOST", &C::FYXMUSTVIPHOST, 0, 0},
    {"fyxcodetip", &C::fyxcodetip, 0, 0},
    {"ZDSXCJZJ", &C::ZDSXCJZJ, 0, 1},
    {"ZDSXCJZJ reset value", &C::ZDSXCJZJReset, 0, 0},
    {"FYXZCGP", &C::FYXZCGP, 0, 0},
    {"BYDWTTB", &C::BYDWTTB, 0, 0},
    {"YDWTTBJG", &C::YDWTTBJG, 10, 10},
    {"SJTSSXCJ", &C::SJTSSXCJ, 1, 1},
    {"CALCMAXBUY", &C::CALCMAXBUY, 0, 0},
    {"SHOWCJHS", &C::SHOWCJHS, 0, 0},
    {"CONTROLSENDREQ", &C::CONTROLSENDREQ, 0, 0},
    {"REQNUMPERSECOND", &C::REQNUMPERSECOND, 100, 20},
    {"SUPPORTFYXCX", &C::SUPPORTFYXCX, 0, 0},
    {"CONHQTIPFLAG", &C::CONHQTIPFLAG, 0, 0},
    {"clickrefreshzjgf", &C::clickrefreshzjgf, 0, 0},
    {"switchlistheader", &C::switchlistheader, 0, 0},
    {"bNetOptimic", &C::bNetOptimic, 0, 0},
    {"querytimeflag", &C::querytimeflag, 0, 1},
    {"fyxenablesxgf", &C::fyxenablesxgf, 0, 0},
    {"QXTLSXJG_ZJ", &C::QXTLSXJG_ZJ, 50, 50},
    {"QXTLSXJG_CJ", &C::QXTLSXJG_CJ, 10, 10},
};
struct TextRow {
  const char* name;
  char (AccountConfig::*member)[10];
  const char* noProfile;
  const char* keyDefault;
};
const TextRow kTexts[] = {
    {"FYXQZCSFL", &C::FYXQZCSFL, "8", "8"},
    {"FYXVIPCSFL", &C::FYXVIPCSFL, "8", "8"},
    {"GZQHBZJBL", &C::GZQHBZJBL, "", "12"},
    {"GZQHCSFL", &C::GZQHCSFL, "", "5"},
};

void ExpectColumn(const ClientInfo* rec, bool keyDefaults) {
  for (const MemberRow& m : kMembers) {
    EXPECT_EQ(rec->Config.*m.member, keyDefaults ? m.keyDefault : m.noProfile) << m.name;
  }
  for (const TextRow& t : kTexts) {
    EXPECT_STREQ(rec->Config.*t.member, keyDefaults ? t.keyDefault : t.noProfile) << t.name;
  }
}

TEST_F(ConfigReaders, WithoutConfigsEveryMemberHoldsItsNoProfileValue) {
  Start();
  struct Case {
    const char* name;
    bool knownClient;
  };
  for (const Case& c : {Case{"no Configs node", true}, Case{"no client for the account", false}}) {
    SCOPED_TRACE(c.name);
    hostsim::SimClient* client = c.knownClient ? AddAccount(7) : nullptr;
    ClientInfo* rec = Record(client, 7);
    rec->ZjRefreshSpan = 0;
    rec->CjRefreshSpan = 0;
    addin_->LoadAccountConfig(rec);
    ExpectColumn(rec, false);
    EXPECT_EQ(rec->ZjRefreshSpan, 10);
    EXPECT_EQ(rec->CjRefreshSpan, 10);
    EXPECT_TRUE(rec->StockFeeMap.empty());
    // The workers' copies follow the block.
    EXPECT_EQ(rec->ScFlags[kMarketSZAG], 1);
    EXPECT_EQ(rec->ScFlags[kMarketSHAG], 2);
    EXPECT_EQ(rec->ScFlags[kMarketSBGB], 8);
    EXPECT_EQ(rec->nReqNumPerSecond, 100);
    EXPECT_EQ(rec->nQueryTimeFlag, 0);
  }
}

TEST_F(ConfigReaders, AnEmptyConfigsNodeGivesEveryKeyItsDefault) {
  Start();
  // The intervals take the larger of FYXZXSXSJ and the user's floors, which
  // the reader loads itself.
  SetSysSet("FYX", "ZJSXSJ", "3");
  SetSysSet("FYX", "CJSXSJ", "12");
  hostsim::SimClient* client = AddAccount(7);
  AddEmptyConfigs(client);
  ClientInfo* rec = Record(client, 7);
  addin_->LoadAccountConfig(rec);
  ExpectColumn(rec, true);
  EXPECT_EQ(rec->ZjRefreshSpan, 5);
  EXPECT_EQ(rec->CjRefreshSpan, 12);
  EXPECT_EQ(rec->bAutoRefresh, 1);
  EXPECT_EQ(rec->bAutoRefreshConfigured, 0);
}

TEST_F(ConfigReaders, DefaultsFollowTheAccountKindAndTheEdition) {
  struct Case {
    int kind;
    int edition;
    bool configs;
    int ZJCXCZBZ, SZAG, SHAG, SZBG, FYXZXSXSJ, ZDSXCJZJ, YDWTTBJG, CONHQTIPFLAG;
  };
  const Case cases[] = {
      {1, 0, true, 1, 1, 2, 4, 5, 1, 10, 0},   {43, 0, true, 1, 1, 2, 4, 5, 1, 10, 0},
      {4, 0, true, 0, 0, 1, 4, 5, 1, 10, 0},   {36, 0, true, 0, 0, 1, 4, 5, 1, 10, 0},
      {16, 0, true, 0, 2, 1, 4, 5, 0, 10, 0},  {54, 0, true, 0, 2, 1, 4, 5, 1, 10, 0},
      {29, 0, true, 0, 0, 1, 2, 5, 1, 10, 0},  {32, 0, true, 0, 1, 2, 4, 5, 1, 30, 0},
      {45, 0, true, 0, 1, 2, 4, 5, 1, 10, 1},  {51, 0, true, 0, 1, 2, 4, 5, 1, 10, 1},
      {81, 0, true, 0, 1, 2, 4, 5, 1, 10, 1},  {7, 1, true, 0, 1, 2, 4, 10, 1, 10, 0},
      // Without Configs only the async interval and the quote-tip flag
      // still depend on the kind.
      {1, 0, false, 0, 1, 2, 4, 5, 0, 10, 0},  {29, 0, false, 0, 1, 2, 4, 5, 0, 10, 0},
      {16, 0, false, 0, 1, 2, 4, 5, 0, 10, 0}, {32, 0, false, 0, 1, 2, 4, 5, 0, 30, 0},
      {45, 0, false, 0, 1, 2, 4, 5, 0, 10, 1}, {7, 1, false, 0, 1, 2, 4, 5, 0, 10, 0},
  };
  Start();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " edition " << c.edition
                                    << (c.configs ? " with Configs" : " without Configs"));
    g_nEdition = c.edition;
    hostsim::SimClient* client = AddAccount(c.kind, {}, "K" + std::to_string(++n));
    if (c.configs) AddEmptyConfigs(client);
    ClientInfo* rec = Record(client, c.kind);
    addin_->LoadAccountConfig(rec);
    const AccountConfig& got = rec->Config;
    EXPECT_EQ(got.ZJCXCZBZ, c.ZJCXCZBZ);
    EXPECT_EQ(got.SZAG, c.SZAG);
    EXPECT_EQ(got.SHAG, c.SHAG);
    EXPECT_EQ(got.SZBG, c.SZBG);
    EXPECT_EQ(got.SHBG, 3);
    EXPECT_EQ(got.FYXZXSXSJ, c.FYXZXSXSJ);
    EXPECT_EQ(got.FYXZXSXSJNormal, c.FYXZXSXSJ);
    EXPECT_EQ(got.ZDSXCJZJ, c.ZDSXCJZJ);
    EXPECT_EQ(got.YDWTTBJG, c.YDWTTBJG);
    EXPECT_EQ(got.CONHQTIPFLAG, c.CONHQTIPFLAG);
  }
}

TEST_F(ConfigReaders, ProfileValuesLandInTheirMembersAndTheWorkersCopies) {
  Start();
  hostsim::SimClient* client = AddAccount(29, {
                                                  {"WTCONTROL/ZJCXCZBZ", "1"},
                                                  {"WTCONTROL/GTZZC", "2"},
                                                  {"SCFLAG/SZAG", "5"},
                                                  {"SCFLAG/SBGB", "11"},
                                                  {"WTCONTROL/REQNUMPERSECOND", ""},
                                                  {"WTCONTROL/LOCKSYSTEMMIN", "45min"},
                                                  {"WTCONTROL/HQFRESHTIME", "abc"},
                                                  {"WTCONTROL/STARTSCTIME", "8"},
                                                  {"WTCONTROL/STOPSCTIME", "15"},
                                                  {"WTCONTROL/TYPE_LSH", "0"},
                                                  {"WTCONTROL/querytimeflag", "0"},
                                                  {"WTCONTROL/YDWTTBJG", "60"},
                                                  {"WTCONTROL/CONTROLSENDREQ", "1"},
                                                  {"OTHER/bNetOptimic", "1"},
                                                  {"OTHER/SHOWCJHS", "1"},  // not its section
                                                  {"WTCONTROL/FYXQZCSFL", "0.0012345678"},
                                                  {"WTCONTROL/FYXVIPCSFL", ""},
                                                  {"WTCONTROL/GZQHBZJBL", "15"},
                                              });
  ClientInfo* rec = Record(client, 29);
  addin_->LoadAccountConfig(rec);
  const AccountConfig& c = rec->Config;
  struct Expect {
    const char* name;
    int got;
    int want;
  };
  for (const Expect& e : {
           Expect{"ZJCXCZBZ", c.ZJCXCZBZ, 1},
           Expect{"GTZZC", c.GTZZC, 2},
           Expect{"SZAG over the kind's default", c.SZAG, 5},
           Expect{"SHAG kind default", c.SHAG, 1},
           Expect{"SBGB", c.SBGB, 11},
           Expect{"empty REQNUMPERSECOND reads 0", c.REQNUMPERSECOND, 0},
           Expect{"leading digits of LOCKSYSTEMMIN", c.LOCKSYSTEMMIN, 45},
           Expect{"no digits in HQFRESHTIME", c.HQFRESHTIME, 0},
           Expect{"STARTSCTIME", c.STARTSCTIME, 8},
           Expect{"STOPSCTIME", c.STOPSCTIME, 15},
           Expect{"TYPE_LSH", c.TYPE_LSH, 0},
           Expect{"querytimeflag", c.querytimeflag, 0},
           Expect{"YDWTTBJG", c.YDWTTBJG, 60},
           Expect{"CONTROLSENDREQ", c.CONTROLSENDREQ, 1},
           Expect{"bNetOptimic of OTHER", c.bNetOptimic, 1},
           Expect{"SHOWCJHS only of WTCONTROL", c.SHOWCJHS, 0},
       }) {
    EXPECT_EQ(e.got, e.want) << e.name;
  }
  EXPECT_STREQ(c.FYXQZCSFL, "0.001234");  // at most 8 characters
  EXPECT_STREQ(c.FYXVIPCSFL, "");
  EXPECT_STREQ(c.GZQHBZJBL, "15");
  EXPECT_STREQ(c.GZQHCSFL, "5");

  EXPECT_EQ(rec->ZJCXCZBZ, 1);
  EXPECT_EQ(rec->GTZZC, 2);
  EXPECT_EQ(rec->ScFlags[kMarketSZAG], 5);
  EXPECT_EQ(rec->ScFlags[kMarketSHAG], 1);
  EXPECT_EQ(rec->ScFlags[kMarketSZBG], 2);
  EXPECT_EQ(rec->ScFlags[kMarketSBGB], 11);
  EXPECT_EQ(rec->nStartScTime, 8);
  EXPECT_EQ(rec->nStopScTime, 15);
  EXPECT_EQ(rec->nTypeLsh, 0);
  EXPECT_EQ(rec->bControlSendReq, 1);
  EXPECT_EQ(rec->nReqNumPerSecond, 0);
  EXPECT_EQ(rec->nQueryTimeFlag, 0);
}

TEST_F(ConfigReaders, TheRemoteOrderSwitchReadsAsABoolean) {
  Start();
  const std::pair<const char*, int> cases[] = {{"YES", 1}, {"true", 1}, {"1", 1}, {"2", 0}, {"no", 0}, {"", 0}};
  int n = 0;
  for (const auto& [text, want] : cases) {
    SCOPED_TRACE(text);
    hostsim::SimClient* client = AddAccount(7, {{"WTCONTROL/BYDWTTB", text}}, "B" + std::to_string(++n));
    ClientInfo* rec = Record(client, 7);
    addin_->LoadAccountConfig(rec);
    EXPECT_EQ(rec->Config.BYDWTTB, want);
  }
}

TEST_F(ConfigReaders, RefreshIntervalsFollowTheSpecialAndUserFloors) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> configs;
    bool configsNode;
    int bSpecRef, nRefSpan;
    const char *zjFloor, *cjFloor;
    int fyx, special, specialTime, zj, cj;
  };
  const Case cases[] = {
      {"own floor below the user's", {{"WTCONTROL/FYXZXSXSJ", "7"}}, true, 0, 0, "3", "12", 7, 0, 100, 7, 12},
      {"special refresh flag of zelcsjy.ini", {{"WTCONTROL/FYXZXSXSJ", "5"}}, true, 1, 60, "10", "10", 60, 0, 100,
       60, 60},
      {"user floor above the special span", {}, true, 1, 60, "80", "10", 60, 0, 100, 80, 60},
      {"no Configs: the special span is not applied", {}, false, 1, 60, "80", "10", 5, 0, 100, 10, 10},
      {"special time switched off: its key is not read",
       {{"WTCONTROL/QYTSZXSXSJ", "0"}, {"WTCONTROL/TSFYXZXSXSJ", "30"}}, true, 0, 0, "10", "10", 5, 0, 100, 10, 10},
      {"special time allowed by a non-zero value",
       {{"WTCONTROL/QYTSZXSXSJ", "5"}, {"WTCONTROL/TSFYXZXSXSJ", "30"}}, true, 0, 0, "10", "10", 5, 1, 30, 10, 10},
      {"special time allowed, its time missing", {{"WTCONTROL/QYTSZXSXSJ", "1"}}, true, 0, 0, "10", "10", 5, 1, 100,
       10, 10},
  };
  Start();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetSysSet("FYX", "ZJSXSJ", c.zjFloor);
    SetSysSet("FYX", "CJSXSJ", c.cjFloor);
    hostsim::SimClient* client = AddAccount(7, c.configs, "R" + std::to_string(++n));
    if (c.configsNode) AddEmptyConfigs(client);
    ClientInfo* rec = Record(client, 7);
    rec->bSpecRef = c.bSpecRef;
    rec->nRefSpan = c.nRefSpan;
    addin_->LoadAccountConfig(rec);
    EXPECT_EQ(rec->Config.FYXZXSXSJ, c.fyx);
    EXPECT_EQ(rec->Config.FYXZXSXSJNormal, c.fyx);
    EXPECT_EQ(rec->Config.QYTSZXSXSJ, c.special);
    EXPECT_EQ(rec->Config.TSFYXZXSXSJ, c.specialTime);
    EXPECT_EQ(rec->ZjRefreshSpan, c.zj);
    EXPECT_EQ(rec->CjRefreshSpan, c.cj);
  }
}

TEST_F(ConfigReaders, AutoRefreshHasAWorkingAndAResetValue) {
  struct Case {
    int kind;
    const char* value;  // null: key missing
    int working, reset;
  };
  const Case cases[] = {{16, nullptr, 0, 0}, {7, nullptr, 1, 0}, {7, "3", 3, 3}, {16, "0", 0, 0}};
  Start();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " value " << (c.value ? c.value : "(missing)"));
    std::map<std::string, std::string> configs = {{"WTCONTROL/GTZZC", "0"}};
    if (c.value) configs["WTCONTROL/ZDSXCJZJ"] = c.value;
    hostsim::SimClient* client = AddAccount(c.kind, configs, "Z" + std::to_string(++n));
    ClientInfo* rec = Record(client, c.kind);
    addin_->LoadAccountConfig(rec);
    EXPECT_EQ(rec->Config.ZDSXCJZJ, c.working);
    EXPECT_EQ(rec->Config.ZDSXCJZJReset, c.reset);
    EXPECT_EQ(rec->bAutoRefresh, c.working);
    EXPECT_EQ(rec->bAutoRefreshConfigured, c.reset);
  }
}

TEST_F(ConfigReaders, StockFeeEntriesAreKeyedByTheirCode) {
  using Map = std::map<std::string, std::string>;
  struct Case {
    const char* name;
    Map keys;  // below STOCKFEE
    Map want;
  };
  const std::string longCode(70, '9');
  const std::string longEntry = longCode + "," + std::string(240, '1');
  const Case cases[] = {
      {"a later entry of a code replaces an earlier one; missing entries fall under the empty key",
       {{"STOCKNUM", "5"},
        {"STOCK_1", "600000,0.0003,5"},
        {"STOCK_2", "000001,0.0002,"},
        {"STOCK_3", "600000,0.0001,1"},
        {"STOCK_5", "NOCOMMA"},
        {"STOCK_6", "600036,0.0001,1"}},
       {{"600000", "600000,0.0001,1"}, {"000001", "000001,0.0002,"}, {"", ""}, {"NOCOMMA", "NOCOMMA"}}},
      {"no count: nothing is read", {{"STOCK_1", "600000,1,1"}}, {}},
      {"a long code keys by its first 63 characters, the entry is cut to 259",
       {{"STOCKNUM", "1"}, {"STOCK_1", longEntry}},
       {{longCode.substr(0, 63), longEntry.substr(0, 259)}}},
      {"a huge count reads what exists and ends on the empty entry",
       {{"STOCKNUM", "2000000000"}, {"STOCK_1", "600000,1,5"}, {"stock_2", "000001,1,5"}},
       {{"600000", "600000,1,5"}, {"000001", "000001,1,5"}, {"", ""}}},
      {"an empty-code entry after a missing one keeps its text",
       {{"STOCKNUM", "3"}, {"STOCK_1", ",first"}, {"STOCK_3", ",third"}},
       {{"", ",third"}}},
      {"a missing entry after an empty-code one replaces it",
       {{"STOCKNUM", "3"}, {"STOCK_2", ",second"}},
       {{"", ""}}},
      {"entries past the count are not read", {{"STOCKNUM", "1"}, {"STOCK_1", "600000,1,5"}, {"STOCK_9", ",x"}},
       {{"600000", "600000,1,5"}}},
  };
  Start();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, std::string> configs;
    for (const auto& [key, value] : c.keys) configs["STOCKFEE/" + key] = value;
    hostsim::SimClient* client = AddAccount(7, configs, "F" + std::to_string(++n));
    ClientInfo* rec = Record(client, 7);
    addin_->LoadAccountConfig(rec);
    const Map got(rec->StockFeeMap.begin(), rec->StockFeeMap.end());
    EXPECT_EQ(got, c.want);
  }
}

TEST_F(ConfigReaders, ConnectCfgAndThePairedOrderFlag) {
  Start();
  {
    std::ofstream cfg(Host().HomePath() + "connect.cfg");
    cfg << "[VERSION]\r\nIsJZ=1\r\n";
  }
  struct Case {
    int kind;
    int hasTl;
    int isJz, wantHasTl;
  };
  int n = 0;
  for (const Case& c : {Case{16, 1, 1, 1}, Case{7, 0, 7, 0}}) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    g_bHasTl = c.hasTl;
    ClientInfo* rec = Record(AddAccount(c.kind, {}, "J" + std::to_string(++n)), c.kind);
    rec->IsJZ = 7;  // kept by kinds other than 16
    addin_->LoadAccountConfig(rec);
    EXPECT_EQ(rec->IsJZ, c.isJz);
    EXPECT_EQ(rec->HasTl, c.wantHasTl);
  }
}

}  // namespace
