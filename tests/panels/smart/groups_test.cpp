// The account group: the panel works on the accounts of the group chosen in
// its combo ("KrVipHelper"'s groups and members); "所有帐户" or no group lets
// every logged-in account through.
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/helper_names.h"
#include "host/helper_records.h"
#include "host/host_codes.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/helper_base.h"
#include "module/globals.h"
#include "tests/panels/smart/smart_fixture.h"
#include "tests/services/trace_lines.h"

namespace zn_test {
namespace {

// Two groups; "B组" holds account 20002 only.
class GroupHelper final : public hostsim::SimHelperBase<> {
 public:
  // Answers in two steps: with a null buffer it writes the number of groups and returns -1, and
  // with a buffer it copies the names and returns 0.
  INT_PTR CallService(INT_PTR buffer, INT_PTR count, INT_PTR, INT_PTR, INT_PTR) override {
    const std::vector<std::string> names = {"所有帐户", "B组"};
    auto* n = reinterpret_cast<int*>(count);
    if (buffer == 0) {
      *n = namesCount >= 0 ? namesCount : static_cast<int>(names.size());
      return -1;
    }
    char* out = reinterpret_cast<char*>(buffer);
    // The incoming count is read as the highest index: a value of 1 lets entries 0 and 1 through.
    for (size_t i = 0; i < names.size() && static_cast<int>(i) < *n + 1; ++i)
      std::snprintf(out + i * host::kGroupNameSize, host::kGroupNameSize, "%s", names[i].c_str());
    *n = static_cast<int>(names.size());
    return 0;
  }
  // Same two steps for the members of one group, except that a group with no members answers the
  // count call with 0, so there is nothing to fetch.
  INT_PTR CallService26(INT_PTR group, INT_PTR buffer, INT_PTR count, INT_PTR, INT_PTR) override {
    const std::string name = reinterpret_cast<const char*>(group);
    const int members = name == "B组" ? 1 : 0;
    auto* n = reinterpret_cast<int*>(count);
    if (buffer == 0) {
      *n = membersCount >= 0 ? membersCount : members;
      return *n > 0 ? -1 : 0;
    }
    auto* out = reinterpret_cast<host::ZhGroupMember*>(buffer);
    if (members > 0) {
      // Taken from the field at call time, so a test can change the kind before it picks a group.
      out[0].kind = static_cast<std::uint32_t>(kind);
      std::snprintf(out[0].accountId, sizeof out[0].accountId, "20002");
      std::snprintf(out[0].displayText, sizeof out[0].displayText, "乙");
    }
    *n = members;
    return 0;
  }
  int kind = 0;
  // These replace the count in the null-buffer step only; the copying step still reports the real
  // number.
  int namesCount = -1, membersCount = -1;  // >= 0: the count answered instead
};

// Registers the two-group helper with the port, then has the panel reload its combo through
// WM_ZHGROUP_CHANGED. The port gets the helper's address, so helper_ is a member and outlives
// TearDown().
class Groups : public SmartFixture {
 protected:
  void SetUp() override {
    SmartFixture::SetUp();
    // A member matches an account by id and kind together, so the helper must report the account's
    // own kind.
    helper_.kind = Account(1)->nKind;
    Port().RegisterHelper(host::kHelperVip, &helper_);
    Panel().SendMessage(host::WM_ZHGROUP_CHANGED, 0, 1);
  }
  void Pick(int index) {
    // SetCurSel sends no selection-change notification, so the handler is called by hand.
    Panel().m_cbZhGroup.SetCurSel(index);
    Panel().OnSelchangeZhGroup();
  }
  GroupHelper helper_;
};

TEST_F(Groups, TheChosenGroupDecidesTheAccounts) {
  EXPECT_EQ(Panel().m_cbZhGroup.GetCount(), 2);
  EXPECT_EQ(Panel().GroupClients().size(), 2u) << "所有帐户 lets every account through";
  Pick(1);
  const auto accounts = Panel().GroupClients();
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0], Account(1));
  EXPECT_EQ(Account(1)->szDisplayName, "乙");
}

TEST_F(Groups, AQuickBuyGoesOnlyToTheGroupsAccounts) {
  Pick(1);
  SetUpBuyCode();
  ClickItem(zn::kBuyFixedQty);
  // Each account in the group would send its own order for this quantity, so one order proves the
  // other account was left out.
  SysSettings.FIXBUYVOL = 500;
  Panel().UpdateMaxBuyable();
  Panel().QuickBuy(10.00);
  Advance(200);
  const auto sent = Sent(host::fn::kOrder);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(FieldOf(sent[0], host::field::kAccountId), "20002");
}

TEST_F(Groups, AMemberOfAnotherKindDoesNotMatch) {
  // The id 20002 still matches; a kind that is off by one is enough to leave the group empty.
  helper_.kind = Account(1)->nKind + 1;
  Pick(1);
  EXPECT_TRUE(Panel().GroupClients().empty());
}

// Counts the helper's answer cannot hold are refused with a trace line,
// as in the multi-account panel: no groups, or a group without members.
TEST_F(Groups, CountsBeyondWhatTheHelperCanHoldAreRefusedWithATrace) {
  // The trace path and switch are globals shared by the whole process, so they are set for this
  // test and put back at its end.
  std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", Host().LogPath().c_str());
  g_bTraceLog = 1;
  helper_.namesCount = INT_MAX;
  Panel().SendMessage(host::WM_ZHGROUP_CHANGED, 0, 1);
  EXPECT_EQ(Panel().m_cbZhGroup.GetCount(), 0);
  EXPECT_TRUE(test_trace::HasLine("组数 2147483647 超过"));
  // -1 restores the real count of 2, which also shows that the panel recovers after a refused
  // answer.
  helper_.namesCount = -1;
  Panel().SendMessage(host::WM_ZHGROUP_CHANGED, 0, 1);
  ASSERT_EQ(Panel().m_cbZhGroup.GetCount(), 2);
  // The names are answered normally now, so the refusal comes from the member query that Pick()
  // starts.
  helper_.membersCount = 500000000;
  Pick(1);
  EXPECT_TRUE(Panel().m_zhMembers.empty());
  EXPECT_TRUE(test_trace::HasLine("组员数 500000000 超过"));
  g_bTraceLog = 0;
  g_szLogPath[0] = '\0';
}

}  // namespace
}  // namespace zn_test
