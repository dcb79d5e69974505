// The trade list's context menu: its items for each option combination,
// greying, and what each command posts to the list's parent.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/menus/afx_menu.h"
#include "platform/menus/menu_driver.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/driver.h"
#include "platform/ui/window.h"
#include "resources/list_menus.h"
#include "services/lists/list_menu.h"
#include "services/lists/list_messages.h"
#include "services/lists/trade_list.h"
#include "tessel/mlang/mlang.h"

namespace {

// Opens the trade list's context menu through a driver that records the menus shown and can pick
// from them, and runs the list's commands directly. A real parent window stands above the list,
// and its window procedure logs what the commands post into g_posted. That log, the menu log and
// the chooser outlive a single test, so the fixture resets them. Commands post their messages, so
// a test pumps the queue before it reads the log.
struct Posted {
  UINT msg;
  WPARAM wp;
  LPARAM lp;
  bool operator==(const Posted&) const = default;
};
std::vector<Posted> g_posted;

LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Recording starts at WM_USER to keep ordinary window traffic out of the log. The rest must
  // reach DefWindowProc, which among other things answers WM_NCCREATE so that the window can be
  // created.
  if (msg >= WM_USER) {
    g_posted.push_back({msg, wp, lp});
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

std::vector<std::string> Describe(const std::vector<fyx::menus::ShownItem>& items) {
  std::vector<std::string> out;
  for (const auto& item : items) {
    if (item.separator) {
      out.push_back("-");
      continue;
    }
    out.push_back(item.text + " " + std::to_string(item.id) + (item.grayed ? " grey" : ""));
  }
  return out;
}

class ListMenu : public ::testing::Test {
 protected:
  ListMenu() : clock_(1'767'576'600'000) {
    SetCurrentStringTable(&table_, nullptr, "noname", 10240);
    // A class name can be registered only once in a process, so the static runs this for the first
    // test and later tests reuse the result.
    static const bool registered = [] {
      WNDCLASS wc;
      wc.lpfnWndProc = ParentProc;
      wc.lpszClassName = "ListMenuParent";
      return RegisterClass(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    parent_ = CreateWindowEx(0, "ListMenuParent", "", WS_POPUP | WS_VISIBLE, 100, 50, 800, 600, nullptr, nullptr,
                             nullptr, nullptr);
    EXPECT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 700, 500), CWnd::FromHandle(parent_),
                             1001));
    list_.InsertColumn(0, "a", LVCFMT_LEFT, 60);
    fyx::menus::ClearShownMenus();
    // Cleared last, so that messages from creating the windows do not count.
    g_posted.clear();
  }
  ~ListMenu() override {
    // The chooser and the hook go first, since a hook may refer to locals of the test body that
    // has ended. The string table is unset at the end because table_ dies with the fixture.
    fyx::menus::SetMenuChooser(nullptr);
    fyx::ui::SetModalHook(nullptr);
    list_.DestroyWindow();
    DestroyWindow(parent_);
    fyx::ui::PumpUntilIdle();
    fyx::menus::ClearShownMenus();
    SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
  }

  // Row i is inserted at position i, so on an empty list the rows stand in order; a second call
  // would insert above the old ones.
  void AddRows(int n) {
    for (int i = 0; i < n; ++i) list_.InsertRow(i, "r", 0, 0xFFFFFF);
  }
  // Opens the menu (nothing picked) and returns its items.
  std::vector<std::string> Shown() {
    fyx::menus::ClearShownMenus();
    ShowListMenu(list_, CPoint(10, 20));
    const auto shown = fyx::menus::ShownMenus();
    // A count other than one is reported here, and the early return keeps shown[0] from being read
    // on an empty log.
    if (shown.size() != 1) {
      ADD_FAILURE() << shown.size() << " menus shown";
      return {};
    }
    return Describe(shown[0].items);
  }

  fyx::ScopedVirtualClock clock_;
  CMLangTable table_;
  HWND parent_ = nullptr;
  CTradeListCtrl list_;
};

TEST_F(ListMenu, ResourceHoldsTheListAndHeaderMenus) {
  RegisterListMenus();
  RegisterListMenus();  // a second call changes nothing
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_LIST_MENUS));
  ASSERT_EQ(menu.GetMenuItemCount(), 9u);
  EXPECT_EQ(GetMenuString(menu, 0, MF_BYPOSITION), "列表菜单");
  struct Item {
    UINT id;  // 0: a separator
    const char* text;
  };
  // The ids 1033, 1035 and 1725 have other captions here than in the menu the user sees: 1033 is
  // "买入" in the resource and "设置仓位策略" when shown.
  const Item items[] = {{1033, "买入"}, {1035, "卖出"}, {0, ""}, {32856, "添加到板块"}, {1725, "相关资讯"},
                        {0, ""}, {32820, "输出(&P)"}, {32822, "汇总(&H)"}, {0, ""}, {32824, "刷新(&R)"}};
  HMENU list = ::GetSubMenu(menu, kListMenuPos);
  ASSERT_EQ(GetMenuItemCount(list), static_cast<int>(std::size(items)));
  for (int i = 0; i < static_cast<int>(std::size(items)); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(GetMenuItemID(list, i), items[i].id);
    EXPECT_EQ(GetMenuString(list, static_cast<UINT>(i), MF_BYPOSITION), items[i].text);
    EXPECT_EQ((GetMenuState(list, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0, items[i].id == 0);
  }
  EXPECT_EQ(GetMenuItemCount(::GetSubMenu(menu, 1)), 0);
  EXPECT_EQ(GetMenuItemCount(::GetSubMenu(menu, 2)), 0);
  HMENU header = ::GetSubMenu(menu, kHeaderMenuPos);
  ASSERT_EQ(GetMenuItemCount(header), 1);
  EXPECT_EQ(GetMenuItemID(header, 0), ID_HEADER_COLUMN_ORDER);
  EXPECT_EQ(GetMenuString(header, 0, MF_BYPOSITION), "调整栏目顺序");
}

TEST_F(ListMenu, ItemsFollowTheOptions) {
  struct Case {
    const char* name;
    bool tpsl, account, strategy;
    std::vector<std::string> items;
  };
  const std::string out = "输出(&P) 32820", sum = "汇总(&H) 32822 grey", refresh = "刷新(&R) 32824";
  const std::string tpsl = "设置止盈止损 1725", account = "设置默认买卖帐户 1035", strategy = "设置仓位策略 1033";
  // Only the take-profit item brings a separator after it; the account and strategy items stand
  // directly above the output item. With no option on, the menu starts with output and has no
  // leading separator.
  const Case cases[] = {
      {"all on", true, true, true, {strategy, account, tpsl, "-", out, sum, "-", refresh}},
      {"none", false, false, false, {out, sum, "-", refresh}},
      {"tp/sl only", true, false, false, {tpsl, "-", out, sum, "-", refresh}},
      {"default account only", false, true, false, {account, out, sum, "-", refresh}},
      {"position strategy only", false, false, true, {strategy, out, sum, "-", refresh}},
      {"all but tp/sl", false, true, true, {strategy, account, out, sum, "-", refresh}},
  };
  // With rows present the output item is enabled; the summary item stays grey either way.
  AddRows(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list_.EnableTpSlMenu(c.tpsl, 2);
    list_.EnableDefaultAccountMenu(c.account, 3);
    list_.EnablePositionStrategyMenu(c.strategy);
    EXPECT_EQ(Shown(), c.items);
  }
}

TEST_F(ListMenu, OutputIsGreyOnAnEmptyListAndDoesNothingThere) {
  EXPECT_EQ(Shown(), (std::vector<std::string>{"输出(&P) 32820 grey", "汇总(&H) 32822 grey", "-", "刷新(&R) 32824"}));
  // Picking the grey item is refused.
  fyx::menus::SetMenuChooser(fyx::menus::ChooseCommand(ID_LIST_OUTPUT));
  ShowListMenu(list_, CPoint(1, 1));
  EXPECT_EQ(fyx::menus::ShownMenus().back().refused, ID_LIST_OUTPUT);
  // And the command itself opens no dialog.
  int dialogs = 0;
  // The hook counts and cancels a dialog, so one that did open would fail the test instead of
  // blocking it.
  fyx::ui::SetModalHook([&](HWND dlg, int, const std::string&) {
    ++dialogs;
    EndDialog(dlg, IDCANCEL);
    return true;
  });
  // True means that the command belongs to the list, even though an empty list gives it nothing to
  // do.
  EXPECT_TRUE(RunListCommand(list_, ID_LIST_OUTPUT));
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(dialogs, 0);
  EXPECT_TRUE(g_posted.empty());
}

TEST_F(ListMenu, ShownAtTheClickPointWithTheListAsOwner) {
  AddRows(1);
  Shown();
  const auto shown = fyx::menus::ShownMenus();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].owner, list_.GetSafeHwnd());
  // The list fills the parent's corner at (100, 50) and the popup has no border, so the list point
  // (10, 20) becomes (110, 70) on the screen.
  EXPECT_EQ(shown[0].at.x, 110);
  EXPECT_EQ(shown[0].at.y, 70);
}

TEST_F(ListMenu, CommandsPostTheOwnersMessagesToTheParent) {
  struct Case {
    const char* name;
    bool setOptions;
    int refreshMessage;
    UINT id;
    Posted posted;
  };
  const WPARAM none = static_cast<WPARAM>(-1);  // the default-account value when unset
  // The position strategy message carries the value given to EnableDefaultAccountMenu, here 3, and
  // not one of its own. A refresh message of -1 selects WM_VIEW_REFRESH.
  const Case cases[] = {
      {"position strategy", true, -1, ID_LIST_POSITION_STRATEGY, {WM_OPEN_CWCL, 3, 0}},
      {"default account", true, -1, ID_LIST_DEFAULT_ACCOUNT, {WM_OPEN_DEFZH, 3, 0}},
      {"tp/sl", true, -1, ID_LIST_TPSL, {WM_OPEN_ZYZS, 2, 0}},
      {"refresh, default message", true, -1, ID_LIST_REFRESH, {WM_VIEW_REFRESH, 0, 1}},
      {"refresh, own message", true, 0x5700, ID_LIST_REFRESH, {0x5700, 0, 1}},
      {"position strategy, defaults", false, -1, ID_LIST_POSITION_STRATEGY, {WM_OPEN_CWCL, none, 0}},
      {"tp/sl, defaults", false, -1, ID_LIST_TPSL, {WM_OPEN_ZYZS, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases with options off still expect a message: RunListCommand does not ask whether the
    // menu would have offered the item.
    list_.EnableTpSlMenu(c.setOptions, c.setOptions ? 2 : 1);
    list_.EnableDefaultAccountMenu(c.setOptions, c.setOptions ? 3 : -1);
    list_.SetRefreshMessage(c.refreshMessage);
    g_posted.clear();
    EXPECT_TRUE(RunListCommand(list_, c.id));
    EXPECT_TRUE(g_posted.empty()) << "posted, not sent";
    fyx::ui::PumpUntilIdle();
    EXPECT_EQ(g_posted, std::vector<Posted>{c.posted});
  }
}

TEST_F(ListMenu, OtherCommandsAreNotTheLists) {
  // The summary id 32822 and the resource's 32856 are refused like unknown ids: the result is
  // false and nothing is posted.
  for (UINT id : {0u, 32822u, 32856u, 38772u, 1034u}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(RunListCommand(list_, id));
  }
  fyx::ui::PumpUntilIdle();
  EXPECT_TRUE(g_posted.empty());
}

TEST_F(ListMenu, RightClickAndPickReachTheParent) {
  AddRows(1);
  list_.EnableTpSlMenu(true, 4);
  // The whole path in one go: the click opens the menu, the chooser picks by caption, and the
  // command posts the value 4 set above.
  fyx::menus::SetMenuChooser(fyx::menus::ChooseText("设置止盈止损"));
  fyx::ui::RightClick(list_.GetSafeHwnd(), POINT{30, 40});
  fyx::ui::PumpUntilIdle();
  ASSERT_EQ(fyx::menus::ShownMenus().size(), 1u);
  EXPECT_EQ(g_posted, (std::vector<Posted>{{WM_OPEN_ZYZS, 4, 0}}));
}

}  // namespace
