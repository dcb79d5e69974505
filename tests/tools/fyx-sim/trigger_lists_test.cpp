// The player's preset and rule commands: the items they write into an
// account's stored lists, read back with the add-in's own record exchange,
// and the lines they refuse without touching the profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "hostsim/xml_profile.h"
#include "module/host_xml_doc.h"
#include "module/list_records.h"
#include "tessel/litexml/xmlprofile.h"
#include "tests/tools/fyx-sim/play_fixture.h"
#include "tools/fyx-sim/player.h"
#include "tools/fyx-sim/scenario.h"

namespace {

using fyxsim_test::Played;

// The checks read the saved profile file and not the player's memory, so they cover the writing as
// well as the parsing of a line.
class TriggerListsTest : public fyxsim_test::PlayFixture {
 protected:
  TriggerListsTest() : PlayFixture("fyx-sim-lists-") {}

  // The items of ROOT/vip/<list> in the user's profile file, loaded as the
  // add-in loads them.
  template <class T>
  std::vector<T> Items(const char* list, int (*exchange)(T*, const CXmlSection&, const char*),
                       const std::string& user = "alice") {
    // There is one file per user, not per account: alice's is folder_/profiles/user_alice.xml.
    hostsim::SimXmlProfile file(folder_ / "profiles" / ("user_" + user + ".xml"));
    // Without this check a file that fails to load could pass for an empty list, which several
    // tests expect. It is EXPECT because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(file.Load());
    // file, doc and px build on one another by pointer; declared in this order they are destroyed
    // in reverse, so none outlives what it reads from.
    CHostXmlDoc doc(&file);
    CXmlProfile px(&doc, TRUE);
    CXmlSection section = px.GetRootSection().GetSection("vip").GetSection(list);
    std::vector<T> out;
    // A list that was not written yet counts as an empty one.
    if (!section.IsValid()) return out;
    CXmlSectionEnum items = section.EnumSections("ITEM", -1);
    // FindNext returns the item at pos and moves pos on, which is why the loop header has no step.
    for (XmlNode pos = items.FindFirst(); pos != nullptr;) {
      // A new record for each item, so that nothing carries over from the item before.
      T rec{};
      exchange(&rec, items.FindNext(pos), "VALUE");
      out.push_back(rec);
    }
    return out;
  }
  // Record type, list name and exchange function belong together; a wrong pairing of name and
  // function would read one list's items with the other's fields.
  std::vector<YmdInfo> Presets() { return Items<YmdInfo>("ymd", ExchangeYmdItem); }
  std::vector<ZyzsInfo> Rules() { return Items<ZyzsInfo>("zyzs", ExchangeZyzsItem); }
};

// The two lines give different fields on purpose: the first leaves out BRUNNING, cycle_type and
// nddcs to show their defaults, the second sets BRUNNING=0 to show that a given value wins over
// the default of 1.
TEST_F(TriggerListsTest, PresetsGoAfterTheListsLastItemAsTheAddinReadsThem) {
  const Played p = Play(
      "account 10001 user=alice\n"
      "preset 10001 600000 mdtype=5 cfsj_hour=10 cfsj_minute=30 cfsj_second=0 wtsl=500 cfjg=10.5 "
      "zqmc=\"浦发银行\" bcftip=1 bfswt=YES setcode=1\n"
      "preset 10001 000001 mdtype=8 mdfs=1 bperday=0 fsspan=7 BRUNNING=0 bsflag=1\n");
  ASSERT_EQ(p.rc, 0) << p.err;
  EXPECT_NE(p.out.find("preset 10001 600000: item 1 of ROOT/vip/ymd (mdtype=5 zqdm=600000 cfsj_hour=10"),
            std::string::npos)
      << p.out;
  EXPECT_NE(p.out.find("preset 10001 000001: item 2 of ROOT/vip/ymd"), std::string::npos) << p.out;

  // The size is asserted before items[0] and items[1] are touched, as a shorter list would be read
  // past its end.
  const std::vector<YmdInfo> items = Presets();
  ASSERT_EQ(items.size(), 2u);
  const YmdInfo& a = items[0];
  EXPECT_STREQ(a.zqdm, "600000");
  EXPECT_EQ(a.mdtype, 5);
  // The words cfsj_hour, cfsj_minute and cfsj_second of the line fill members of one field, cfsj.
  EXPECT_EQ(a.cfsj.hour, 10);
  EXPECT_EQ(a.cfsj.minute, 30);
  EXPECT_EQ(a.wtsl, 500);
  EXPECT_DOUBLE_EQ(a.cfjg, 10.5);
  EXPECT_STREQ(a.zqmc, "浦发银行");
  EXPECT_EQ(a.bcftip, 1);
  EXPECT_EQ(a.bfswt, TRUE);
  EXPECT_EQ(a.setcode, 1);
  // Fields the line did not give have the values the add-in loads for them.
  EXPECT_EQ(int{a.BRUNNING}, 1);
  EXPECT_EQ(a.cycle_type, 2);
  EXPECT_EQ(a.nddcs, 1);
  const YmdInfo& b = items[1];
  EXPECT_STREQ(b.zqdm, "000001");
  EXPECT_EQ(b.mdtype, 8);
  EXPECT_EQ(b.mdfs, 1);
  EXPECT_EQ(b.bperday, 0);
  EXPECT_EQ(b.fsspan, 7);
  EXPECT_EQ(int{b.BRUNNING}, 0);
  EXPECT_EQ(b.bsflag, 1);
}

// The line spells its switches in three ways, YES, 1 and TRUE, and each is read back as TRUE.
TEST_F(TriggerListsTest, RulesGoToTheirOwnListAndLeaveThePresetsAlone) {
  const Played p = Play(
      "account 10001 user=alice\n"
      "preset 10001 600000 mdtype=5\n"
      "rule 10001 600000 cbj=9.8 bzy=YES zylx=0 zybl=5.5 bzs=1 zsbl=3 bcftip=TRUE\n");
  ASSERT_EQ(p.rc, 0) << p.err;
  EXPECT_NE(p.out.find("rule 10001 600000: item 1 of ROOT/vip/zyzs"), std::string::npos) << p.out;
  ASSERT_EQ(Presets().size(), 1u);
  const std::vector<ZyzsInfo> rules = Rules();
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_STREQ(rules[0].zqdm, "600000");
  EXPECT_DOUBLE_EQ(rules[0].cbj, 9.8);
  EXPECT_EQ(int{rules[0].bzy}, TRUE);
  EXPECT_DOUBLE_EQ(rules[0].zybl, 5.5);
  EXPECT_EQ(int{rules[0].bzs}, TRUE);
  EXPECT_DOUBLE_EQ(rules[0].zsbl, 3.0);
  // bhl is not in the line, so it has to come back off.
  EXPECT_EQ(int{rules[0].bhl}, FALSE);
  EXPECT_EQ(rules[0].bcftip, TRUE);
  EXPECT_EQ(rules[0].xsflag, 2);  // the exchange's default
}

// Account 20002 belongs to bob, so the rule goes to his file; alice's, which Rules() reads, stays
// without one.
TEST_F(TriggerListsTest, TheListIsTheAccountsUsersOwn) {
  const Played p = Play(
      "account 10001 user=alice\n"
      "account 20002 user=bob\n"
      "rule 20002 000001 bhl=YES hlbl=2\n");
  ASSERT_EQ(p.rc, 0) << p.err;
  EXPECT_EQ(Items<ZyzsInfo>("zyzs", ExchangeZyzsItem, "bob").size(), 1u);
  EXPECT_TRUE(Rules().empty());
}

TEST_F(TriggerListsTest, BadLinesAreRefusedAndTheListStaysAsItWas) {
  // reason is a part of the message, enough to tell which check refused the line.
  struct Case {
    const char* line;
    const char* reason;
  } cases[] = {
      {"preset 10001 600000 bogus=1", "\"bogus\" is not a field of ymd"},
      {"preset 10001 600000 nymdid=3", "\"nymdid\" is not a field of ymd"},
      {"preset 10001 600000 bbusy=1", "\"bbusy\" is not a field of ymd"},
      {"rule 10001 600000 mdtype=5", "\"mdtype\" is not a field of zyzs"},
      {"preset 10001 600000 wtsl=abc", "wtsl takes a whole number, not \"abc\""},
      {"preset 10001 600000 wtsl=1.5", "wtsl takes a whole number"},
      {"preset 10001 600000 wtsl=", "wtsl takes a whole number"},
      {"preset 10001 600000 cfjg=1e3", "cfjg takes a decimal number"},
      {"preset 10001 600000 bfswt=maybe", "bfswt takes YES or NO"},
      {"rule 10001 600000 bzy=2", "bzy takes YES or NO"},
      {"preset 10001 600000 wtsl=99999999999", "wtsl cannot hold 99999999999"},
      {"preset 10001 600000 bsflag=40000", "bsflag cannot hold 40000"},
      {"preset 10001 600000 zqmc=\"浦发银行浦发银行浦发银行\"", "is too long for zqmc"},
      {"preset 10001 6000001234 wtsl=100", "is too long for zqdm"},
      {"preset 10001 600000 zqdm=000001", "the code is the second word"},
      {"preset 10001 mdtype=5", "needs an account and a code"},
      {"rule 10001", "needs an account and a code"},
      {"preset 99 600000 mdtype=5", "no account \"99\""},
  };
  // The cases cover unknown names, malformed values, values that do not fit, and missing words or
  // accounts. nymdid and bbusy are members of YmdInfo and are refused all the same, since a line
  // may not set them. An empty wtsl= is not taken as 0, and a number too large for its field is
  // refused, not cut.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Played p =
        Play(std::string("account 10001 user=alice\npreset 10001 000001 wtsl=300\n") + c.line + "\necho never\n");
    EXPECT_EQ(p.rc, 2);
    EXPECT_NE(p.err.find("line 3: "), std::string::npos) << p.err;
    EXPECT_NE(p.err.find(c.reason), std::string::npos) << p.err;
    EXPECT_EQ(p.out.find("never"), std::string::npos);
    // One item with wtsl 300 means that the refused line neither added an item nor changed the
    // stored one.
    const std::vector<YmdInfo> kept = Presets();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_STREQ(kept[0].zqdm, "000001");
    EXPECT_EQ(kept[0].wtsl, 300);
    EXPECT_TRUE(Rules().empty());
    // Presets are added after the last item, so a profile left from this case would make the next
    // one find two.
    std::filesystem::remove_all(folder_ / "profiles");
  }
}

// Both commands must come before the login or after the logout, because the add-in holds the lists
// of a logged-in user.
TEST_F(TriggerListsTest, ALoggedInAccountsListsAreLeftAlone) {
  for (const char* command : {"preset", "rule"}) {
    SCOPED_TRACE(command);
    const Played p =
        Play(std::string("account 10001 user=alice\nlogin 10001\n") + command + " 10001 600000 wtsl=100\n");
    EXPECT_EQ(p.rc, 2);
    EXPECT_NE(p.err.find("account \"10001\" is logged in"), std::string::npos) << p.err;
    EXPECT_NE(p.err.find("before `login`"), std::string::npos) << p.err;
    EXPECT_TRUE(Presets().empty());
    EXPECT_TRUE(Rules().empty());
  }
  // The user's other accounts share the profile the add-in has loaded.
  const Played shared =
      Play("account 10001 user=alice\naccount 10002 user=alice\nlogin 10001\nrule 10002 600000 bzy=1\n");
  // Account 10002 itself is not logged in; the message names 10001, the account that stands in the
  // way.
  EXPECT_EQ(shared.rc, 2);
  EXPECT_NE(shared.err.find("account \"10001\" of the same user is logged in"), std::string::npos) << shared.err;
  EXPECT_TRUE(Rules().empty());
  // After the logout the lists are the profile's again.
  const Played p = Play("account 10001 user=alice\nlogin 10001\nlogout 10001\npreset 10001 600000 wtsl=100\n");
  EXPECT_EQ(p.rc, 0) << p.err;
  // The same preset line that was refused after the login is stored once the account is logged
  // out.
  EXPECT_EQ(Presets().size(), 1u);
}

}  // namespace
