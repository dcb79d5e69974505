// LoadGddms: shareholder rows of ROOT/Gddms/Values and each market's
// default and credit shareholder code.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config_readers.h"
#include "tests/core/config/config_fixture.h"

namespace {

using config_test::Attributes;
using config_test::ConfigReaders;

Attributes Row(int accountClass, const std::string& gddm, int credit = 0, const std::string& f1217 = "") {
  return {{"F125", std::to_string(accountClass)},
          {"F123", gddm},
          {"F281", std::to_string(credit)},
          {"F1217", f1217}};
}

TEST_F(ConfigReaders, RowsAreReadFieldByFieldAndCut) {
  Start();
  hostsim::SimClient* client = AddAccount(7);
  SetGddmValues(client, {{{"F124", std::string(60, 'a')},
                          {"F123", "A123456789012345678901"},
                          {"F125", "1"},
                          {"F116", "42x"},
                          {"F121", "12345678901234567890"},
                          {"F173", "SEAT-1234567890"},
                          {"F1217", "note-abcdefghijklmnopq"},
                          {"F281", "3"}},
                         {{"F125", "70001"}, {"F123", "Z9"}}});
  ClientInfo* rec = Record(client, 7);
  ASSERT_EQ(addin_->LoadGddms(rec), 2);
  EXPECT_EQ(rec->GddmRowCount, 2);
  const GddmRow& r = rec->Gddms[0];
  EXPECT_EQ(std::string(r.F124), std::string(49, 'a'));
  EXPECT_STREQ(r.gddm, "A123456789012345678");
  EXPECT_EQ(r.nzhlb, 1);
  EXPECT_EQ(r.F116, 42);
  EXPECT_STREQ(r.zjzh, "123456789012345");
  EXPECT_STREQ(r.F173, "SEAT-123456");
  EXPECT_STREQ(r.F1217, "note-abcdefghijklmn");
  EXPECT_EQ(r.bCredit, 3);
  // Missing keys read as empty and 0; the class is a 16-bit number.
  const GddmRow& s = rec->Gddms[1];
  EXPECT_EQ(s.nzhlb, static_cast<SHORT>(70001));
  EXPECT_STREQ(s.zjzh, "");
  EXPECT_EQ(s.bCredit, 0);
  // Codes in the market slots are cut to 14 characters; a credit row is
  // also the market's credit code.
  EXPECT_STREQ(rec->DefaultGddm[kMarketSHAG], "A1234567890123");
  EXPECT_STREQ(rec->CreditGddm[kMarketSHAG], "A1234567890123");
}

TEST_F(ConfigReaders, TheLoginCodeChoosesTheDefaultOfItsMarket) {
  struct Case {
    const char* name;
    int uidType;
    const char* uid;
    const char* wantShanghai;
  };
  const Case cases[] = {
      {"login with the second Shanghai A code", 1, "A222", "A2222222"},
      {"login code of that market matching no row: its first row", 1, "B999", "A1111111"},
      {"login with a code of another market: each market's first row", 0, "A222", "A1111111"},
  };
  Start();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hostsim::SimClient* client = AddAccount(7, {}, "G" + std::to_string(++n));
    SetGddmValues(client, {Row(0, "0111111"), Row(1, "A1111111"), Row(1, "A2222222"), Row(0, "0222222")});
    ClientInfo* rec = Record(client, 7);
    rec->UIDType = c.uidType;
    rec->UID = c.uid;
    ASSERT_EQ(addin_->LoadGddms(rec), 4);
    EXPECT_STREQ(rec->DefaultGddm[kMarketSHAG], c.wantShanghai);
    EXPECT_STREQ(rec->DefaultGddm[kMarketSZAG], "0111111");
    EXPECT_EQ(rec->GddmClassCount[kMarketSHAG], 2);
    EXPECT_EQ(rec->GddmClassCount[kMarketSZAG], 2);
    EXPECT_EQ(rec->GddmSetMarks[GddmDefaultMark(kMarketSHAG)], 1);
    EXPECT_EQ(rec->GddmSetMarks[GddmDefaultMark(kMarketSZBG)], 0);
    EXPECT_STREQ(rec->DefaultGddm[kMarketSZBG], "");
    EXPECT_EQ(rec->HasNonBGddm, 1);
  }
}

TEST_F(ConfigReaders, CreditCodesComeFromTheFirstCreditRow) {
  struct Case {
    const char* name;
    int kind;
    std::vector<Attributes> rows;
    const char* wantCredit;  // Shenzhen A
  };
  const Case cases[] = {
      {"two credit rows: the first", 7, {Row(0, "0100"), Row(0, "0200", 1), Row(0, "0300", 1)}, "0200"},
      {"combined account: the credit mark in field 1217", 32, {Row(0, "0100"), Row(0, "0200", 0, "融资信用账户")},
       "0200"},
      // 16 bytes in the host's code page: the mark lies inside the 19 the field holds.
      {"combined account: the mark late in a long field-1217 text", 32,
       {Row(0, "0100"), Row(0, "0200", 0, "上海融资融券信用")}, "0200"},
      {"other kinds ignore the mark", 7, {Row(0, "0100"), Row(0, "0200", 0, "融资信用账户")}, ""},
      {"no credit row", 32, {Row(0, "0100"), Row(0, "0200")}, ""},
  };
  Start();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hostsim::SimClient* client = AddAccount(c.kind, {}, "C" + std::to_string(++n));
    SetGddmValues(client, c.rows);
    ClientInfo* rec = Record(client, c.kind);
    addin_->LoadGddms(rec);
    EXPECT_STREQ(rec->CreditGddm[kMarketSZAG], c.wantCredit);
    EXPECT_EQ(rec->GddmSetMarks[GddmCreditMark(kMarketSZAG)], c.wantCredit[0] ? 1 : 0);
    EXPECT_STREQ(rec->DefaultGddm[kMarketSZAG], "0100");
  }
}

TEST_F(ConfigReaders, RowsOfOtherClassesAreStoredButFillNoMarket) {
  Start();
  struct Case {
    const char* name;
    std::vector<Attributes> rows;
    int nonB;
  };
  const Case cases[] = {
      {"a class-5 row beside B shares", {Row(2, "2000"), Row(5, "5000", 1), Row(3, "C3000")}, 1},
      {"B shares only", {Row(2, "2000"), Row(3, "C3000")}, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hostsim::SimClient* client = AddAccount(7, {}, "O" + std::to_string(++n));
    SetGddmValues(client, c.rows);
    ClientInfo* rec = Record(client, 7);
    const int rows = static_cast<int>(c.rows.size());
    EXPECT_EQ(addin_->LoadGddms(rec), rows);
    EXPECT_EQ(rec->GddmRowCount, rows);
    EXPECT_EQ(rec->HasNonBGddm, c.nonB);
    EXPECT_STREQ(rec->DefaultGddm[kMarketSZBG], "2000");
    EXPECT_STREQ(rec->DefaultGddm[kMarketSHBG], "C3000");
    int marks = 0;
    for (SHORT m : rec->GddmSetMarks) marks += m;
    EXPECT_EQ(marks, 2);  // the class-5 credit row sets nothing
    int counted = 0;
    for (int k : rec->GddmClassCount) counted += k;
    EXPECT_EQ(counted, 2);
  }
}

TEST_F(ConfigReaders, AtMostTwoHundredRowsAreStored) {
  Start();
  hostsim::SimClient* client = AddAccount(7);
  std::vector<Attributes> rows;
  for (int i = 0; i < 205; ++i) rows.push_back(Row(i < 200 ? 0 : 1, "G" + std::to_string(i)));
  SetGddmValues(client, rows);
  ClientInfo* rec = Record(client, 7);
  EXPECT_EQ(addin_->LoadGddms(rec), 200);
  EXPECT_EQ(rec->GddmRowCount, 200);
  EXPECT_STREQ(rec->Gddms[199].gddm, "G199");
  EXPECT_EQ(rec->GddmClassCount[kMarketSZAG], 200);
  EXPECT_EQ(rec->GddmClassCount[kMarketSHAG], 0);  // the rows past 200 take no part
  EXPECT_STREQ(rec->DefaultGddm[kMarketSHAG], "");
}

TEST_F(ConfigReaders, WithoutRowsToReadTheRecordIsLeftAlone) {
  Start();
  struct Case {
    const char* name;
    const char* remove;  // path removed from the login information; null: no client
  };
  int n = 0;
  for (const Case& c : {Case{"no Values node", "ROOT/Gddms/Values"}, Case{"no Gddms node", "ROOT/Gddms"},
                        Case{"no client", nullptr}}) {
    SCOPED_TRACE(c.name);
    hostsim::SimClient* client = AddAccount(7, {}, "N" + std::to_string(++n));
    if (c.remove) client->LoginInfo().RemoveNode(client->LoginInfo().FindPath(c.remove));
    ClientInfo* rec = Record(c.remove ? client : nullptr, 7);
    rec->GddmRowCount = 3;
    rec->HasNonBGddm = 1;
    rec->GddmSetMarks[0] = 1;
    std::snprintf(rec->Gddms[0].gddm, sizeof rec->Gddms[0].gddm, "KEEP");
    EXPECT_EQ(addin_->LoadGddms(rec), 0);
    EXPECT_EQ(rec->GddmRowCount, 3);
    EXPECT_EQ(rec->HasNonBGddm, 1);
    EXPECT_EQ(rec->GddmSetMarks[0], 1);
    EXPECT_STREQ(rec->Gddms[0].gddm, "KEEP");
  }
}

}  // namespace
