// The warrant panel's markets: the host's class of a code, the shareholder
// code that goes with it, and the panel's code rule.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "core/config_readers.h"
#include "host/stock_data.h"
#include "hostsim/quotes.h"
#include "tests/panels/warrant/panel_fixture.h"

namespace {

using qz_test::PanelFixture;

// Checks how the panel picks a shareholder code for a security and which codes it takes for
// warrants. AddOfClass files a quote under a host class, SetSlot fills the account's default code
// for a class, and GetMarketGddm then has to bring the two together in the caller's row. Its
// result is 1 when the row was replaced, 0 when it already fitted and -1 when no code was found,
// in which case the row stays untouched.
class Markets : public PanelFixture {
 protected:
  // A security the host files under class cls.
  void AddOfClass(const std::string& code, int cls) {
    hostsim::Quote q;
    q.code = code;
    q.name = "T" + code;
    q.accountClass = cls;
    q.market = cls == 0 ? 0 : 1;
    q.last = q.preClose = 1.0;
    Host().Quotes().Set(q);
  }
  // The account's ordinary code for cls, present or not.
  void SetSlot(int cls, const char* gddm, int present) {
    const int slot = MarketSlotOfClass(cls);
    std::strcpy(Account()->DefaultGddm[slot], gddm);
    // The code text alone is not enough: the slot counts only while its mark is set, which is what
    // present = 0 tests.
    Account()->GddmSetMarks[GddmDefaultMark(slot)] = static_cast<SHORT>(present);
  }
  static GddmRow Row(const char* gddm, int cls, int credit) {
    GddmRow row{};
    std::strcpy(row.gddm, gddm);
    row.nzhlb = static_cast<SHORT>(cls);
    row.bCredit = credit;
    return row;
  }
};

TEST_F(Markets, ShareholderCodeFollowsTheHostsClass) {
  // Only these classes get a slot. Host classes 4 and 5 have none of their own and are served by
  // the slots of 0 and 1; 6, 11 and 15 find nothing.
  for (int cls : {0, 1, 2, 3, 12, 13, 14}) SetSlot(cls, ("G" + std::to_string(cls)).c_str(), 1);
  struct Case {
    int hostClass;
    SHORT result;
    const char* gddm;  // the row afterwards
    int rowClass;
  } cases[] = {
      {4, 1, "G0", 0},       {5, 1, "G1", 1},       {2, 1, "G2", 2},       {3, 1, "G3", 3},
      {12, 1, "G12", 12},    {13, 1, "G13", 13},    {14, 1, "G14", 14},    {6, -1, "FIRST", 9},
      {11, -1, "FIRST", 9},  {15, -1, "FIRST", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hostClass);
    // Gives every class its own code, for example 591004 for class 4.
    const std::string code = "59" + std::to_string(1000 + c.hostClass);
    AddOfClass(code, c.hostClass);
    // Class 9 matches none of the cases, so the row can never pass as already right and hide a
    // failed lookup.
    GddmRow row = Row("FIRST", 9, 0);
    EXPECT_EQ(Panel().GetMarketGddm(&row, code.c_str(), 0), c.result);
    EXPECT_STREQ(row.gddm, c.gddm);
    EXPECT_EQ(row.nzhlb, c.rowClass);
  }
}

TEST_F(Markets, ARowOfTheRightClassKeepsItsOwnCode) {
  SetSlot(1, "SLOT1", 1);
  AddOfClass("580100", 1);
  GddmRow row = Row("OWN", 1, 0);
  EXPECT_EQ(Panel().GetMarketGddm(&row, "580100", 0), 0);
  EXPECT_STREQ(row.gddm, "OWN");
  // A credit row of that class is not the right one for an ordinary order.
  row = Row("OWN", 1, 1);
  EXPECT_EQ(Panel().GetMarketGddm(&row, "580100", 0), 1);
  EXPECT_STREQ(row.gddm, "SLOT1");
}

TEST_F(Markets, AMissingSlotLeavesTheRowAsItWas) {
  SetSlot(1, "SLOT1", 0);
  AddOfClass("580100", 1);
  GddmRow row = Row("FIRST", 0, 0);
  EXPECT_EQ(Panel().GetMarketGddm(&row, "580100", 0), -1);
  EXPECT_STREQ(row.gddm, "FIRST");
  EXPECT_EQ(row.nzhlb, 0);
  EXPECT_EQ(Panel().GetMarketGddm(nullptr, "580100", 0), -1);
}

TEST_F(Markets, AnUnknownCodeGetsNoShareholderCode) {
  SetSlot(0, "SZ0", 1);
  GddmRow row = Row("FIRST", 1, 0);
  EXPECT_EQ(Panel().GetMarketGddm(&row, "999999", 0), -1);
  EXPECT_STREQ(row.gddm, "FIRST");
  EXPECT_EQ(row.nzhlb, 1);
}

TEST_F(Markets, CodeMarketComesFromTheActiveClient) {
  hostsim::Quote q = *Host().Quotes().Get(kWarrant);
  // Changed on a copy of the existing quote, so the warrant's other fields stay as they were.
  q.decimals = 3;
  Host().Quotes().Set(q);
  host::StockLookupInfo info{};
  ASSERT_TRUE(Panel().GetCodeMarket(kWarrant, &info));
  // Packed fields: read by value.
  const int cls = info.marketClass, decimals = info.decimals;
  EXPECT_EQ(cls, 1);
  EXPECT_EQ(decimals, 3);

  EXPECT_FALSE(Panel().GetCodeMarket(kWarrant, nullptr));
  host::StockLookupInfo unknown{};
  EXPECT_FALSE(Panel().GetCodeMarket("999999", &unknown));
  // Without an active client even a code that was found a moment ago has no market.
  Port().SetActive(nullptr);
  EXPECT_FALSE(Panel().GetCodeMarket(kWarrant, &info));
  Port().SetActive(Client());
}

// The prefix 03 is enough by itself, while 58 is not: 580026 passes, but 58 and 581000 do not.
TEST_F(Markets, WarrantCodeRule) {
  struct Case {
    const char* code;
    BOOL warrant;
  } cases[] = {{"031234", TRUE}, {"580026", TRUE}, {"03", TRUE},     {"600000", FALSE},
               {"58", FALSE},    {"581000", FALSE}, {"", FALSE},     {"300003", FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Panel().IsQzCode(c.code), c.warrant);
  }
  Account()->FYXZCGP = 1;  // the account may trade any security here
  // The account's flag overrides the code rule entirely, so even the empty code refused above now
  // passes.
  for (const Case& c : cases) EXPECT_TRUE(Panel().IsQzCode(c.code)) << c.code;
}

}  // namespace
