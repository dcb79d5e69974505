// The host's code-list helpers as the module calls them, and the read-back
// of the lists handed to the port.
#include "hostsim/code_list_helpers.h"

#include <gtest/gtest.h>

#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "hostsim/sim_port.h"
#include "tests/hostsim/sim_fixture.h"

namespace {

// Checks code lists in both directions: those the host hands out through the vip and policy
// helpers, and packed ones the module gives the port when it subscribes. The tests work through
// port_, built over the fixture's host: Install has to run before GetHelper can find a helper, and
// SubscribedLists gives back the lists in call order.
class CodeListHelpersTest : public hostsim_test::SimFixture {
 protected:
  hostsim::SimPort& Port() { return port_; }
  hostsim::SimPort port_{*host_};
};

TEST_F(CodeListHelpersTest, EachHelperWritesItsEntriesUpToTheCapacity) {
  hostsim::CodeListHelpers helpers;
  helpers.Install(Port());
  helpers.SetVipCodes({"0000001", "1600000", "1600519"});
  helpers.SetPolicyCodes({"0300750"});
  char buffer[1024] = {};
  int count = -1;
  // Entries are seven characters with no separator, so 14 bytes hold two of the three codes: count
  // is 2 and 1600519 is left out.
  host::VipGetCodeList(Port().GetHelper(host::kHelperVip), buffer, 14, &count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(std::string(buffer, 15), std::string("00000011600000\0", 15));
  char other[1024] = {};
  host::PolicyGetCodeList(Port().GetHelper(host::kHelperPolicy), other, 1000, &count);
  EXPECT_EQ(count, 1);
  EXPECT_STREQ(other, "0300750");
  // Null buffers are refused, and the vip helper's slot 27 is no list.
  host::PolicyGetCodeList(Port().GetHelper(host::kHelperPolicy), nullptr, 1000, &count);
  Port().GetHelper(host::kHelperVip)->CallService27(0, 0, 0, 0, 0);
  // The call with a null buffer and the one to slot 27 leave no record, so just the two filled
  // lists are counted.
  ASSERT_EQ(helpers.Calls().size(), 2u);
  EXPECT_EQ(helpers.Calls()[0].written, 2);
}

TEST_F(CodeListHelpersTest, InstallsOnlyTheHelpersAsked) {
  hostsim::CodeListHelpers helpers;
  helpers.Install(Port(), true, false);
  EXPECT_NE(Port().GetHelper(host::kHelperVip), nullptr);
  EXPECT_EQ(Port().GetHelper(host::kHelperPolicy), nullptr);
}

TEST_F(CodeListHelpersTest, SubscribedListsDecodeByKind) {
  // The market byte is its own literal because "\0" followed by digits would be read as a longer
  // octal escape. The length is given since the data starts with a zero byte: 2 entries x 7 bytes
  // = 14.
  const std::string stock("\0" "000001" "\1" "600000", 14);
  Port().SubscribeStockData("", 0, stock.data(), static_cast<int>(stock.size()), 39, 0, 0);
  // Kind 59 uses ten-byte entries: a market byte, 0x2f = 47, then the code padded with zeros to
  // nine.
  const std::string futures("\x2f" "IF2701\0\0\0", 10);
  Port().SubscribeStockData("", 0, futures.data(), 10, 59, 0, 0);
  Port().SubscribeStockData("", 0, stock.data(), 13, 39, 0, 0);
  Port().SubscribeStockData("", 0, nullptr, 0, 59, 0, 0);
  const auto lists = Port().SubscribedLists();
  ASSERT_EQ(lists.size(), 4u);
  EXPECT_EQ(hostsim::DecodeSubscription(lists[0]).entries, (std::vector<std::string>{"0:000001", "1:600000"}));
  EXPECT_EQ(hostsim::DecodeSubscription(lists[1]).entries, std::vector<std::string>{"47:IF2701"});
  EXPECT_FALSE(hostsim::DecodeSubscription(lists[2]).ok) << "not a whole number of entries";
  EXPECT_TRUE(hostsim::DecodeSubscription(lists[3]).ok);
  EXPECT_TRUE(hostsim::DecodeSubscription(lists[3]).entries.empty());
  EXPECT_EQ(Port().Subscriptions(), (std::vector<std::string>{"39:14", "59:10", "39:13", "59:0"}));
}

}  // namespace
