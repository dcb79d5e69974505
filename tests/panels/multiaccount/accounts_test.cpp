// The account scope and the entry rules that orders rest on: the group
// helper's groups and members, which accounts are in scope, the memory of
// recent piece sizes, the shareholder code of an order, the buy-quantity
// allotment, the spins, the data-exchange rule of the change handlers, and
// the worker's list notice answered at once (a sent message from another
// thread, run later by the posted message).
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "accounts/fills_worker.h"
#include "host/helper_calls.h"
#include "host/host_codes.h"
#include "hostsim/helper_base.h"
#include "platform/controls/commctrl.h"
#include "platform/kernel/thread.h"
#include "tests/panels/multiaccount/vip_fixture.h"
#include "tests/services/trace_lines.h"

namespace {

using vip_test::VipFixture;

// "KrVipHelper" with groups: the two-call protocol of names and members.
struct GroupHelper final : hostsim::SimHelperBase<> {
  std::vector<std::string> groups;
  std::vector<std::vector<std::pair<int, std::string>>> members;
  int selected = 0;
  int namesCount = -1, membersCount = -1;  // >= 0: the count answered instead
  HWND registered = nullptr;
  UINT message = 0;
  INT_PTR CallService(INT_PTR buffer, INT_PTR count, INT_PTR, INT_PTR, INT_PTR) override {
    int* n = reinterpret_cast<int*>(count);
    if (buffer == 0) {
      *n = namesCount >= 0 ? namesCount : static_cast<int>(groups.size());
      return -1;
    }
    char* out = reinterpret_cast<char*>(buffer);
    for (size_t i = 0; i < groups.size() && static_cast<int>(i) < *n; ++i)
      std::strncpy(out + i * host::kGroupNameSize, groups[i].c_str(), host::kGroupNameSize - 1);
    return selected;
  }
  INT_PTR CallService26(INT_PTR group, INT_PTR buffer, INT_PTR count, INT_PTR, INT_PTR) override {
    const std::string name = reinterpret_cast<const char*>(group);
    int* n = reinterpret_cast<int*>(count);
    size_t g = 0;
    while (g < groups.size() && groups[g] != name) ++g;
    if (g == groups.size()) {
      *n = 0;
      return 0;
    }
    if (buffer == 0) {
      *n = membersCount >= 0 ? membersCount : static_cast<int>(members[g].size());
      return -1;
    }
    auto* out = reinterpret_cast<host::ZhGroupMember*>(buffer);
    for (size_t i = 0; i < members[g].size() && static_cast<int>(i) < *n; ++i) {
      out[i].kind = static_cast<std::uint32_t>(members[g][i].first);
      std::strncpy(out[i].accountId, members[g][i].second.c_str(), sizeof out[i].accountId - 1);
    }
    return 0;
  }
  INT_PTR CallService27(INT_PTR wnd, INT_PTR msg, INT_PTR, INT_PTR, INT_PTR) override {
    registered = reinterpret_cast<HWND>(wnd);
    message = static_cast<UINT>(msg);
    return 0;
  }
};

class Groups : public VipFixture {
 protected:
  Groups() { openAtSetUp_ = false; }
  void SetUp() override {
    VipFixture::SetUp();
    helper_.groups = {"所有帐户", "甲组"};
    helper_.members = {{}, {{First()->nKind, Second()->szAccountId}}};
    Port().RegisterHelper(host::kHelperVip, &helper_);
  }
  std::vector<ClientInfo*> Scope() {
    ClientInfo* out[500] = {};
    const int n = Panel().GetGroupClients(out);
    return std::vector<ClientInfo*>(out, out + n);
  }
  GroupHelper helper_;
};

TEST_F(Groups, TheChosenGroupIsTheScope) {
  OpenPanel();
  EXPECT_EQ(helper_.registered, PanelWnd()) << "the panel hears of group changes";
  EXPECT_EQ(helper_.message, host::WM_ZHGROUP_CHANGED);
  EXPECT_EQ(Panel().m_comboZhGroup.GetCount(), 2);
  EXPECT_EQ(Scope().size(), 2u) << "所有帐户 is every account";
  Panel().m_comboZhGroup.SetCurSel(1);
  Panel().SendMessage(WM_COMMAND, MAKEWPARAM(vip::kZhGroupCombo, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(Item(vip::kZhGroupCombo)));
  EXPECT_EQ(Panel().m_strZhGroup, "甲组");
  ASSERT_EQ(Scope().size(), 1u);
  EXPECT_EQ(Scope()[0], Second());
  // A member with no display text is named by its broker tag and id.
  EXPECT_EQ(Second()->szDisplayName, Second()->szOemQstag + " " + Second()->szAccountId);
  // An account the host flags is never in scope.
  Second()->nParam281 = 1;
  EXPECT_TRUE(Scope().empty());
  Second()->nParam281 = 0;
  // The group renamed at the host: its index is taken; the scope follows.
  helper_.groups[1] = "乙组";
  helper_.selected = 0;
  Panel().SendMessage(host::WM_ZHGROUP_CHANGED, 0, 0);
  EXPECT_EQ(Panel().m_strZhGroup, "所有帐户");
  EXPECT_EQ(Scope().size(), 2u);
  ClosePanel();
  EXPECT_EQ(helper_.message, 0u) << "the tear-down ends the notices";
}

TEST_F(Groups, AnIndexOutsideTheListChoosesEveryAccount) {
  helper_.selected = 7;
  OpenPanel();
  EXPECT_EQ(Panel().m_strZhGroup, "");
  EXPECT_EQ(Scope().size(), 2u);
}

// A count the helper's answer cannot hold is refused with a trace line,
// never trusted for `count + 1` or a buffer of gigabytes; the panel then
// has no groups (every account in scope) or a group without members.
TEST_F(Groups, CountsBeyondWhatTheHelperCanHoldAreRefusedWithATrace) {
  std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", Host().LogPath().c_str());
  g_bTraceLog = 1;
  struct Case {
    const char* what;
    int names, members;
    int groupsShown;
    const char* trace;
  } cases[] = {
      {"INT_MAX names", INT_MAX, -1, 0, "组数 2147483647 超过"},
      {"50,000,000 names", 50000000, -1, 0, "组数 50000000 超过"},
      {"a member count of 500,000,000", -1, 500000000, 2, "组员数 500000000 超过"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    helper_.namesCount = c.names;
    helper_.membersCount = c.members;
    helper_.selected = 1;
    OpenPanel();
    EXPECT_EQ(Panel().m_comboZhGroup.GetCount(), c.groupsShown);
    EXPECT_EQ(Panel().m_nZhMemberCount, 0);
    EXPECT_TRUE(test_trace::HasLine(c.trace));
    ClosePanel();
  }
  g_bTraceLog = 0;
  g_szLogPath[0] = '\0';
}

TEST_F(VipFixture, RecentValuesHoldUpTo48AndTheFortyNinthEmptiesThem) {
  Panel().ClearNotifyIds();
  for (int v = 1; v <= 48; ++v) EXPECT_TRUE(Panel().IsNewNotifyId(v * 100)) << v;
  for (int v = 1; v <= 48; ++v) EXPECT_FALSE(Panel().IsNewNotifyId(v * 100)) << v;
  EXPECT_TRUE(Panel().IsNewNotifyId(4900));
  EXPECT_TRUE(Panel().IsNewNotifyId(100)) << "the 49th new value emptied the store";
}

TEST_F(VipFixture, AnOrdersShareholderCodeFollowsTheSecuritysClass) {
  GddmRow row = {};
  EXPECT_EQ(Panel().GetMarketGddm(First(), &row, kStock, 0), 1);
  EXPECT_STREQ(row.gddm, "A20001");
  EXPECT_EQ(row.nzhlb, 1);
  EXPECT_EQ(Panel().GetMarketGddm(First(), &row, kStock, 0), 0) << "already right: unchanged";
  EXPECT_EQ(Panel().GetMarketGddm(First(), &row, kStockSz, 0), 1);
  EXPECT_EQ(row.nzhlb, 0);
}

TEST_F(VipFixture, ABuyQuantityIsAllottedInWholeLots) {
  SysSettings.buyvol = 1000000;
  struct Case {
    int bondType;
    std::uint32_t maxBuy;
    int typed;
    std::uint32_t allotted;
  };
  const Case cases[] = {{-1, 99800, 1250, 1200}, {0, 99800, 1250, 1250}, {-1, 99800, 99, 0}, {-1, 500, 1250, 1200}};
  // The caps only weigh the accounts against each other: one account takes it all.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Panel().m_nBondType = c.bondType;
    First()->nMaxBuyQty = c.maxBuy;
    First()->nAllocBuyQty = 12345;
    Panel().AllotBuyQuantity(c.typed);
    EXPECT_EQ(First()->nAllocBuyQty, c.allotted);
  }
}

TEST_F(VipFixture, OnlyADirectTextSetRunsTheChangeHandler) {
  SysSettings.buyvol = 1000000;
  Panel().m_nBondType = -1;
  First()->nMaxBuyQty = 99800;
  SetText(vip::kBuyQty, "700");
  EXPECT_EQ(First()->nAllocBuyQty, 700u);
  // The panel's own data exchange leaves the allotment as it is.
  Panel().m_strBuyQty = "";
  Panel().ShowData();
  EXPECT_EQ(Text(vip::kBuyQty), "");
  EXPECT_EQ(First()->nAllocBuyQty, 700u);
}

TEST_F(VipFixture, SpinsStepPricesAndQuantities) {
  struct Case {
    UINT spin;
    UINT edit;
    const char* before;
    int delta;
    const char* after;
  };
  Panel().m_strPriceFmt = "%.2f";
  Panel().m_nBondType = -1;
  const Case cases[] = {
      {vip::kBuyPriceSpin, vip::kBuyPrice, "", -1, "0.01"},
      {vip::kBuyPriceSpin, vip::kBuyPrice, "0.00", 1, "0.00"},
      {vip::kBuyPriceSpin, vip::kBuyPrice, "10000.00", -1, "10000.00"},
      {vip::kBuyQtySpin, vip::kBuyQty, "50", 1, "0"},
      {vip::kSellQtySpin, vip::kSellQty, "999999950", -1, "999999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " " + std::to_string(c.delta));
    SetText(c.edit, c.before);
    NMUPDOWN ud{};
    ud.hdr.hwndFrom = Item(c.spin);
    ud.hdr.idFrom = c.spin;
    ud.hdr.code = UDN_DELTAPOS;
    ud.iDelta = c.delta;
    Panel().SendMessage(WM_NOTIFY, c.spin, reinterpret_cast<LPARAM>(&ud));
    EXPECT_EQ(Text(c.edit), c.after);
  }
}

struct Notice {
  HWND wnd;
  LRESULT result = -1;
};

UINT SendRefresh(void* p) {
  auto* n = static_cast<Notice*>(p);
  n->result = ::SendMessage(n->wnd, WM_LIST_REFRESH, 1, 0);
  return 0;
}

TEST_F(VipFixture, AWorkersListNoticeReturnsAtOnceAndTheRunComesLater) {
  Panel().m_listCancel.DeleteAllRows();
  Notice notice{PanelWnd()};
  Thread* t = BeginThread(&SendRefresh, &notice);
  ASSERT_NE(t, nullptr);
  // The send is served by the pump; the run is only posted.
  for (int i = 0; i < 50 && notice.result != 0; ++i) Advance(1);
  EXPECT_EQ(notice.result, 0);
  EXPECT_TRUE(WaitForThread(t, 1000));
  delete t;
  MSG msg;
  EXPECT_FALSE(::PeekMessage(&msg, PanelWnd(), vip::WM_LIST_REFRESH_RUN, vip::WM_LIST_REFRESH_RUN, PM_NOREMOVE))
      << "the pump already ran it";
}

}  // namespace
