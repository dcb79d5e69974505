// Menu building, resources, and the popup loop with its chooser.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/menus/afx_menu.h"
#include "platform/menus/menu.h"
#include "platform/menus/menu_driver.h"
#include "platform/menus/menu_resource.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace {

using fyx::menus::ShownMenu;

std::vector<std::string> Texts(HMENU m) {
  std::vector<std::string> out;
  for (int i = 0; i < GetMenuItemCount(m); ++i) {
    std::string t = GetMenuString(m, static_cast<UINT>(i), MF_BYPOSITION);
    out.push_back(GetMenuItemID(m, i) == 0 && t.empty() ? "-" : t);
  }
  return out;
}

// A template shaped like the module's list menus: a bar of popups.
fyx::menus::MenuTemplate ListMenus(int id) {
  using fyx::menus::Command;
  using fyx::menus::Popup;
  using fyx::menus::Separator;
  return {id,
          {Popup("列表菜单", {Command(1033, "买入"), Command(1035, "卖出"), Separator(),
                              Command(32856, "添加到板块"), Command(1725, "相关资讯"), Separator(),
                              Command(32820, "输出(&P)"), Command(32822, "汇总(&H)"), Separator(),
                              Command(32824, "刷新(&R)")}),
           Popup("调整栏目顺序", {Command(38772, "调整栏目顺序")})}};
}

TEST(Menus, BuildInsertModifyAndQuery) {
  HMENU m = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(m, MF_STRING, 10, "one"));
  ASSERT_TRUE(AppendMenu(m, MF_SEPARATOR, 0, nullptr));
  ASSERT_TRUE(AppendMenu(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "more"));
  ASSERT_TRUE(AppendMenu(sub, MF_STRING, 20, "deep"));
  ASSERT_TRUE(InsertMenu(m, 0, MF_BYPOSITION | MF_STRING, 5, "zero"));
  ASSERT_TRUE(InsertMenu(m, 20, MF_BYCOMMAND | MF_STRING, 15, "before deep"));  // into the sub-menu
  EXPECT_FALSE(InsertMenu(m, 99, MF_BYCOMMAND, 1, "x"));

  EXPECT_EQ(Texts(m), (std::vector<std::string>{"zero", "one", "-", "more"}));
  EXPECT_EQ(Texts(sub), (std::vector<std::string>{"before deep", "deep"}));
  EXPECT_EQ(GetMenuItemID(m, 1), 10u);
  EXPECT_EQ(GetMenuItemID(m, 3), 0xFFFFFFFFu);  // a popup
  EXPECT_EQ(GetMenuItemID(m, 9), 0xFFFFFFFFu);
  EXPECT_EQ(GetSubMenu(m, 3), sub);
  EXPECT_EQ(GetSubMenu(m, 1), nullptr);
  EXPECT_EQ(GetMenuString(m, 20, MF_BYCOMMAND), "deep");

  ASSERT_TRUE(ModifyMenu(m, 1, MF_BYPOSITION | MF_STRING, 11, "uno"));
  EXPECT_EQ(GetMenuItemID(m, 1), 11u);
  EXPECT_EQ(GetMenuString(m, 1, MF_BYPOSITION), "uno");
  EXPECT_EQ(GetMenuState(m, 3, MF_BYPOSITION) >> 8, 2u);  // popup: item count in the high byte

  EXPECT_EQ(EnableMenuItem(m, 20, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(EnableMenuItem(m, 20, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(m, 1, MF_BYPOSITION | MF_DISABLED), MF_ENABLED);
  EXPECT_EQ(EnableMenuItem(m, 77, MF_BYCOMMAND | MF_GRAYED), 0xFFFFFFFFu);
  EXPECT_EQ(CheckMenuItem(m, 0, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(CheckMenuItem(m, 5, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
  EXPECT_TRUE(GetMenuState(m, 1, MF_BYPOSITION) & MF_DISABLED);

  ASSERT_TRUE(DestroyMenu(m));
  EXPECT_FALSE(IsMenu(m));
  EXPECT_FALSE(IsMenu(sub));  // sub-menus go with their parent
  EXPECT_EQ(GetMenuItemCount(m), -1);
  EXPECT_FALSE(AppendMenu(m, MF_STRING, 1, "late"));
  HMENU again = CreatePopupMenu();
  EXPECT_NE(again, m);  // handles are not reused
  DestroyMenu(again);
}

TEST(Menus, RemoveKeepsASubMenuAndDeleteDestroysIt) {
  HMENU m = CreatePopupMenu();
  HMENU a = CreatePopupMenu();
  HMENU b = CreatePopupMenu();
  AppendMenu(m, MF_POPUP, reinterpret_cast<UINT_PTR>(a), "a");
  AppendMenu(m, MF_POPUP, reinterpret_cast<UINT_PTR>(b), "b");
  AppendMenu(m, MF_STRING, 3, "c");
  ASSERT_TRUE(RemoveMenu(m, 0, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(a));
  ASSERT_TRUE(DeleteMenu(m, 0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(b));
  ASSERT_TRUE(DeleteMenu(m, 3, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(m), 0);
  EXPECT_FALSE(RemoveMenu(m, 0, MF_BYPOSITION));
  HMENU c = CreatePopupMenu();
  AppendMenu(m, MF_POPUP, reinterpret_cast<UINT_PTR>(c), "c");
  ASSERT_TRUE(ModifyMenu(m, 0, MF_BYPOSITION | MF_STRING, 4, "plain"));
  EXPECT_FALSE(IsMenu(c));  // a replaced popup is destroyed
  DestroyMenu(a);
  DestroyMenu(m);
}

TEST(Menus, StringBuffersCountCodePageBytesAndNeverSplit) {
  HMENU m = CreatePopupMenu();
  AppendMenu(m, MF_STRING, 1, "设置止盈止损");  // 12 bytes in 936, 18 in UTF-8
  char buf[32];
  EXPECT_EQ(GetMenuString(m, 1, buf, sizeof buf, MF_BYCOMMAND), 12);
  EXPECT_STREQ(buf, "设置止盈止损");
  char small[10];
  EXPECT_EQ(GetMenuString(m, 1, small, sizeof small, MF_BYCOMMAND), 6);  // 9 UTF-8 bytes fit
  EXPECT_STREQ(small, "设置止");
  char tiny[8];
  EXPECT_EQ(GetMenuString(m, 1, tiny, sizeof tiny, MF_BYCOMMAND), 4);
  EXPECT_STREQ(tiny, "设置");
  EXPECT_EQ(GetMenuString(m, 9, buf, sizeof buf, MF_BYCOMMAND), 0);
  EXPECT_STREQ(buf, "");
  DestroyMenu(m);
}

TEST(MenuResources, LoadBuildsAFreshMenuEachTime) {
  fyx::menus::RegisterMenuTemplate(ListMenus(9001));
  HMENU one = LoadMenu(nullptr, 9001);
  HMENU two = LoadMenu(nullptr, MAKEINTRESOURCE(9001));
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_NE(one, two);
  EXPECT_EQ(LoadMenu(nullptr, 9002), nullptr);
  EXPECT_EQ(GetMenuItemCount(one), 2);
  EXPECT_EQ(GetMenuString(one, 1, MF_BYPOSITION), "调整栏目顺序");
  EXPECT_EQ(GetMenuItemID(GetSubMenu(one, 1), 0), 38772u);

  // The list menu's preparation with every option off leaves the export part.
  HMENU list = GetSubMenu(one, 0);
  EnableMenuItem(list, 32820, MF_BYCOMMAND | MF_GRAYED);
  EnableMenuItem(list, 32822, MF_BYCOMMAND | MF_GRAYED);
  for (UINT pos : {5u, 4u, 3u, 2u, 1u, 0u}) ASSERT_TRUE(RemoveMenu(list, pos, MF_BYPOSITION));
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"输出(&P)", "汇总(&H)", "-", "刷新(&R)"}));
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(two, 0)), 10);  // the other copy is untouched
  DestroyMenu(one);
  DestroyMenu(two);
}

// The owner of the popup menus: records the commands it receives.
std::vector<WPARAM> g_commands;
LPARAM g_command_lparam = -1;
LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND) {
    g_commands.push_back(wp);
    g_command_lparam = lp;
    return 0;
  }
  if (msg == WM_USER + 1) {
    g_commands.push_back(0xABCD);  // a posted message served inside the menu loop
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

class PopupMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      WNDCLASS wc;
      wc.lpfnWndProc = &OwnerProc;
      wc.lpszClassName = "MenuTestOwner";
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    owner_ = CreateWindowEx(0, "MenuTestOwner", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_TRUE(IsWindow(owner_));
    g_commands.clear();
    fyx::menus::ClearShownMenus();
    menu_ = CreatePopupMenu();
    // The order-book shape: a buy column, then a sell column after a column break.
    AppendMenu(menu_, MF_STRING, 32880, "1.23元 买入");
    AppendMenu(menu_, MF_STRING | MF_GRAYED, 32881, "1.24元 买入");
    AppendMenu(menu_, MF_STRING | MF_MENUBARBREAK, 33880, "1.23元 卖出");
    AppendMenu(menu_, MF_STRING | MF_CHECKED, 33881, "1.24元 卖出");
    HMENU grey = CreatePopupMenu();
    AppendMenu(grey, MF_STRING, 40000, "inside grey");
    AppendMenu(menu_, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(grey), "grey popup");
  }
  void TearDown() override {
    fyx::menus::SetMenuChooser(nullptr);
    DestroyMenu(menu_);
    DestroyWindow(owner_);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  HWND owner_ = nullptr;
  HMENU menu_ = nullptr;
};

TEST_F(PopupMenu, TheChosenCommandIsPostedAfterTheCallReturns) {
  std::vector<WPARAM> seen_during;
  fyx::menus::SetMenuChooser([&](const ShownMenu& m) {
    seen_during = g_commands;
    return fyx::menus::FindCommand(m, "1.24元 卖出");
  });
  ASSERT_TRUE(TrackPopupMenu(menu_, TPM_LEFTALIGN, 100, 120, 0, owner_, nullptr));
  EXPECT_TRUE(g_commands.empty()) << "the command must not be sent during the call";
  Pump();
  ASSERT_EQ(g_commands.size(), 1u);
  EXPECT_EQ(g_commands[0], MAKEWPARAM(33881, 0));
  EXPECT_EQ(g_command_lparam, 0);

  auto shown = fyx::menus::ShownMenus();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].owner, owner_);
  EXPECT_EQ(shown[0].at.x, 100);
  EXPECT_EQ(shown[0].at.y, 120);
  EXPECT_EQ(shown[0].chosen, 33881u);
  ASSERT_EQ(shown[0].items.size(), 5u);
  EXPECT_TRUE(shown[0].items[1].grayed);
  EXPECT_TRUE(shown[0].items[2].column_break);
  EXPECT_TRUE(shown[0].items[3].checked);
  EXPECT_TRUE(shown[0].items[4].popup);
  EXPECT_EQ(shown[0].items[4].items[0].id, 40000u);
}

TEST_F(PopupMenu, ReturnCmdReturnsTheIdAndPostsNothing) {
  fyx::menus::SetMenuChooser(fyx::menus::ChooseCommand(33880));
  EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, 0, 0, 0, owner_, nullptr), 33880);
  fyx::menus::SetMenuChooser(nullptr);  // the default picks nothing
  EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, 0, 0, 0, owner_, nullptr), 0);
  EXPECT_TRUE(TrackPopupMenu(menu_, 0, 0, 0, 0, owner_, nullptr));
  Pump();
  EXPECT_TRUE(g_commands.empty());
  EXPECT_EQ(fyx::menus::ShownMenus().size(), 3u);
}

TEST_F(PopupMenu, GreyAndDisabledItemsCannotBePicked) {
  struct Case {
    const char* name;
    UINT ask;
  };
  const Case cases[] = {{"grey item", 32881}, {"item in a grey popup", 40000}, {"not in the menu", 12345}};
  EnableMenuItem(menu_, 32880, MF_BYCOMMAND | MF_DISABLED);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fyx::menus::ClearShownMenus();
    fyx::menus::SetMenuChooser(fyx::menus::ChooseCommand(c.ask));
    EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, 0, 0, 0, owner_, nullptr), 0);
    EXPECT_TRUE(TrackPopupMenu(menu_, 0, 0, 0, 0, owner_, nullptr));
    Pump();
    EXPECT_TRUE(g_commands.empty());
    auto shown = fyx::menus::ShownMenus();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].chosen, 0u);
    EXPECT_EQ(shown[1].refused, c.ask);
  }
  fyx::menus::SetMenuChooser(fyx::menus::ChooseCommand(32880));  // disabled too
  EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, 0, 0, 0, owner_, nullptr), 0);
}

TEST_F(PopupMenu, TheLoopServesPendingMessagesFirst) {
  PostMessage(owner_, WM_USER + 1, 0, 0);
  PostMessage(owner_, WM_KEYDOWN, 'A', 0);  // input waits for the menu to close
  fyx::menus::SetMenuChooser([](const ShownMenu&) {
    EXPECT_EQ(g_commands.size(), 1u);  // served before the choice
    return 0u;
  });
  EXPECT_TRUE(TrackPopupMenu(menu_, 0, 0, 0, 0, owner_, nullptr));
  ASSERT_EQ(g_commands.size(), 1u);
  EXPECT_EQ(g_commands[0], 0xABCDu);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_KEYDOWN);
}

TEST_F(PopupMenu, InvalidMenuOrOwnerFails) {
  EXPECT_FALSE(TrackPopupMenu(menu_, 0, 0, 0, 0, nullptr, nullptr));
  HMENU dead = CreatePopupMenu();
  DestroyMenu(dead);
  EXPECT_FALSE(TrackPopupMenu(dead, 0, 0, 0, 0, owner_, nullptr));
  BOOL from_worker = TRUE;
  std::thread worker([&] { from_worker = TrackPopupMenu(menu_, 0, 0, 0, 0, owner_, nullptr); });
  worker.join();
  EXPECT_FALSE(from_worker);  // only the owner's thread runs the loop
  EXPECT_TRUE(fyx::menus::ShownMenus().empty());
}

struct FakeWnd {
  HWND h;
  HWND GetSafeHwnd() const { return h; }
};

TEST_F(PopupMenu, CMenuLoadsTracksAndCleansUp) {
  fyx::menus::RegisterMenuTemplate(ListMenus(9003));
  size_t before = fyx::menus::LiveMenuCount();
  {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(9003));
    CMenu* header = menu.GetSubMenu(1);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetMenuItemID(0), 38772u);
    EXPECT_EQ(menu.GetSubMenu(1), header);  // the same temporary while the menu lives
    CMenu* lock = menu.GetSubMenu(0);
    lock->CheckMenuItem(3, MF_BYPOSITION | MF_CHECKED);
    std::string text;
    lock->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, "买入");
    fyx::menus::SetMenuChooser(fyx::menus::ChooseText("调整栏目顺序"));
    FakeWnd wnd{owner_};
    EXPECT_TRUE(header->TrackPopupMenu(TPM_LEFTALIGN, 5, 6, &wnd));
  }
  EXPECT_EQ(fyx::menus::LiveMenuCount(), before);
  Pump();
  ASSERT_EQ(g_commands.size(), 1u);
  EXPECT_EQ(LOWORD(g_commands[0]), 38772);
}

}  // namespace
