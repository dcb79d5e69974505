#include "platform/controls/list_view_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/commctrl.h"

namespace fyx::controls {
namespace {

// A list of `rows` items with three columns 50, 60, 70 wide; header 20,
// rows 17, client 300 x 20 + 5 * 17 (five full rows).
ListViewModel MakeList(int rows) {
  ListViewModel m;
  m.SetMetrics({20, 17, 0});
  m.SetClientSize(300, 20 + 5 * 17);
  m.InsertColumn(0, {LVCFMT_LEFT, 50, "a", 0, 0});
  m.InsertColumn(1, {LVCFMT_RIGHT, 60, "b", 1, 0});
  m.InsertColumn(2, {LVCFMT_CENTER, 70, "c", 2, 0});
  for (int i = 0; i < rows; ++i) {
    m.InsertItem(i, "r" + std::to_string(i), 100 + i);
    m.SetText(i, 1, "s" + std::to_string(i));
  }
  return m;
}

std::vector<LPARAM> Params(const ListViewModel& m) {
  std::vector<LPARAM> out;
  for (int i = 0; i < m.ItemCount(); ++i) out.push_back(m.Item(i)->param);
  return out;
}

TEST(ListViewModel, ItemsAndSubItems) {
  ListViewModel m = MakeList(3);
  EXPECT_EQ(m.InsertItem(-1, "x"), -1);
  EXPECT_EQ(m.InsertItem(99, "end"), 3);  // clamped to the count
  EXPECT_EQ(m.Text(3, 0), "end");
  EXPECT_EQ(m.Text(3, 1), "");
  EXPECT_TRUE(m.SetText(0, 2, "z"));
  EXPECT_FALSE(m.SetText(0, 3, "beyond the columns"));
  EXPECT_FALSE(m.SetText(9, 0, "no such item"));
  EXPECT_EQ(m.Text(0, 2), "z");
  EXPECT_TRUE(m.DeleteItem(1));
  EXPECT_EQ(m.Text(1, 0), "r2");
  EXPECT_FALSE(m.DeleteItem(5));

  // An item may exist without any column (its text is sub-item 0).
  ListViewModel bare;
  EXPECT_EQ(bare.InsertItem(0, "lonely"), 0);
  EXPECT_EQ(bare.Text(0, 0), "lonely");
  EXPECT_FALSE(bare.SetText(0, 1, "x"));
}

TEST(ListViewModel, ColumnInsertAndDeleteShiftTexts) {
  ListViewModel m = MakeList(1);
  m.SetText(0, 2, "t2");
  m.InsertColumn(1, {0, 10, "new", 1, 0});
  EXPECT_EQ(m.Text(0, 0), "r0");
  EXPECT_EQ(m.Text(0, 1), "");
  EXPECT_EQ(m.Text(0, 2), "s0");
  EXPECT_EQ(m.Text(0, 3), "t2");
  EXPECT_TRUE(m.DeleteColumn(1));
  EXPECT_EQ(m.Text(0, 1), "s0");
  EXPECT_FALSE(m.DeleteColumn(3));
  // Deleting column 0 repeatedly empties the columns.
  while (m.ColumnCount() > 0) EXPECT_TRUE(m.DeleteColumn(0));
  EXPECT_EQ(m.ItemCount(), 1);
}

TEST(ListViewModel, FocusIsUniqueAndSingleSelectionClearsOthers) {
  ListViewModel m = MakeList(4);
  auto apply = [&](int item, UINT state, UINT mask, bool single) {
    auto changes = m.PlanState(item, state, mask, single);
    for (const StateChange& c : changes) m.ApplyState(c.item, c.new_state);
    return changes;
  };
  apply(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED, false);
  auto changes = apply(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED, false);
  // Row 1 loses the focus (one change), row 3 gains both.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].item, 1);
  EXPECT_EQ(changes[0].new_state, LVIS_SELECTED);
  EXPECT_EQ(m.FocusedItem(), 3);
  EXPECT_EQ(m.SelectedCount(), 2);
  EXPECT_EQ(m.NextItem(-1, LVNI_SELECTED), 1);
  EXPECT_EQ(m.NextItem(1, LVNI_SELECTED), 3);
  EXPECT_EQ(m.NextItem(3, LVNI_SELECTED), -1);
  EXPECT_EQ(m.NextItem(-1, LVNI_FOCUSED), 3);
  EXPECT_EQ(m.NextItem(-1, LVNI_ALL), 0);

  // Single selection: selecting row 0 deselects 1 and 3.
  apply(0, LVIS_SELECTED, LVIS_SELECTED, true);
  EXPECT_EQ(m.SelectedCount(), 1);
  EXPECT_EQ(m.NextItem(-1, LVNI_SELECTED), 0);

  // Item -1: every item, but never the focus on all.
  apply(-1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED, false);
  EXPECT_EQ(m.SelectedCount(), 4);
  EXPECT_EQ(m.FocusedItem(), 3);
  apply(-1, 0, LVIS_SELECTED | LVIS_FOCUSED, false);
  EXPECT_EQ(m.SelectedCount(), 0);
  EXPECT_EQ(m.FocusedItem(), -1);
  EXPECT_TRUE(apply(-1, 0, LVIS_SELECTED, false).empty());  // nothing changes, nothing reported
}

TEST(ListViewModel, FocusFollowsInsertDeleteAndSort) {
  ListViewModel m = MakeList(3);
  m.ApplyState(1, LVIS_FOCUSED);
  m.InsertItem(0, "top", 1);
  EXPECT_EQ(m.FocusedItem(), 2);
  m.DeleteItem(0);
  EXPECT_EQ(m.FocusedItem(), 1);
  m.Sort([](LPARAM a, LPARAM b) { return static_cast<int>(b - a); });  // descending
  EXPECT_EQ(m.Text(m.FocusedItem(), 0), "r1");
  m.DeleteItem(m.FocusedItem());
  EXPECT_EQ(m.FocusedItem(), -1);
}

TEST(ListViewModel, SortIsStableAndSeesThePreSortOrder) {
  ListViewModel m;
  const LPARAM keys[] = {3, 1, 2, 1, 3, 1};
  for (int i = 0; i < 6; ++i) {
    m.InsertItem(i, std::to_string(i), keys[i]);
  }
  std::vector<std::string> seen_first;
  ASSERT_TRUE(m.Sort([&](LPARAM a, LPARAM b) {
    seen_first.push_back(m.Text(0, 0));  // index reads during the sort
    return static_cast<int>(a - b);
  }));
  for (const std::string& s : seen_first) EXPECT_EQ(s, "0");
  std::vector<std::string> order;
  for (int i = 0; i < 6; ++i) order.push_back(m.Text(i, 0));
  EXPECT_EQ(order, (std::vector<std::string>{"1", "3", "5", "2", "0", "4"}));
}

TEST(ListViewModel, SortSurvivesHostileComparisons) {
  struct Case {
    const char* name;
    int (*cmp)(LPARAM, LPARAM);
  };
  const Case cases[] = {
      {"always greater", [](LPARAM, LPARAM) { return 1; }},
      {"always less", [](LPARAM, LPARAM) { return -1; }},
      {"inconsistent", [](LPARAM a, LPARAM b) { return static_cast<int>((a * 7 + b * 3) % 3) - 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListViewModel m;
    for (int i = 0; i < 37; ++i) m.InsertItem(i, "", i);
    ASSERT_TRUE(m.Sort([&](LPARAM a, LPARAM b) { return c.cmp(a, b); }));
    std::vector<LPARAM> p = Params(m);
    std::sort(p.begin(), p.end());
    for (int i = 0; i < 37; ++i) EXPECT_EQ(p[i], i);  // a permutation, nothing lost
  }
}

TEST(ListViewModel, SortThatChangesTheListLeavesTheOrder) {
  ListViewModel m = MakeList(4);
  bool deleted = false;
  EXPECT_FALSE(m.Sort([&](LPARAM a, LPARAM b) {
    if (!deleted) deleted = m.DeleteItem(0);
    return static_cast<int>(b - a);
  }));
  EXPECT_EQ(Params(m), (std::vector<LPARAM>{101, 102, 103}));
}

TEST(ListViewModel, ItemAndSubItemRectangles) {
  ListViewModel m = MakeList(8);
  struct Case {
    int item, sub, code;
    RECT want;
  };
  const Case cases[] = {
      {0, 0, LVIR_BOUNDS, {0, 20, 180, 37}},  // sub-item 0 is the whole row
      {2, 0, LVIR_BOUNDS, {0, 54, 180, 71}},
      {2, 1, LVIR_BOUNDS, {50, 54, 110, 71}},
      {2, 2, LVIR_BOUNDS, {110, 54, 180, 71}},
      {2, 0, LVIR_LABEL, {0, 54, 50, 71}},
      {7, 0, LVIR_BOUNDS, {0, 139, 180, 156}},  // below the client area, still a rectangle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << "/" << c.sub << "/" << c.code);
    RECT rc;
    ASSERT_TRUE(m.SubItemRect(c.item, c.sub, c.code, &rc));
    EXPECT_EQ(rc.left, c.want.left);
    EXPECT_EQ(rc.top, c.want.top);
    EXPECT_EQ(rc.right, c.want.right);
    EXPECT_EQ(rc.bottom, c.want.bottom);
  }
  RECT rc;
  EXPECT_FALSE(m.SubItemRect(8, 0, LVIR_BOUNDS, &rc));
  EXPECT_FALSE(m.SubItemRect(0, 3, LVIR_BOUNDS, &rc));

  // Scrolled down by two rows and right by 30 pixels; columns in order 2, 0, 1.
  m.SetTopIndex(2);
  m.SetScrollX(30);
  EXPECT_EQ(m.ScrollX(), 0);  // everything fits: no horizontal scrolling
  m.SetClientSize(100, 20 + 5 * 17);
  m.SetScrollX(30);
  ASSERT_TRUE(m.Order().Set({2, 0, 1}));
  ASSERT_TRUE(m.SubItemRect(2, 1, LVIR_BOUNDS, &rc));
  EXPECT_EQ(rc.left, 70 + 50 - 30);
  EXPECT_EQ(rc.top, 20);
  ASSERT_TRUE(m.ItemRect(2, LVIR_LABEL, &rc));
  EXPECT_EQ(rc.left, 70 - 30);
}

TEST(ListViewModel, HitTest) {
  ListViewModel m = MakeList(3);
  struct Case {
    POINT pt;
    bool full_row;
    int item;
    UINT flags;
  };
  const Case cases[] = {
      {{10, 25}, false, 0, LVHT_ONITEMLABEL},
      {{60, 25}, false, -1, LVHT_NOWHERE},  // another column without full-row select
      {{60, 25}, true, 0, LVHT_ONITEMLABEL},
      {{179, 60}, true, 2, LVHT_ONITEMLABEL},
      {{181, 60}, true, -1, LVHT_NOWHERE},  // right of the last column
      {{10, 10}, true, -1, LVHT_NOWHERE},   // the header strip
      {{10, 75}, true, -1, LVHT_NOWHERE},   // below the last row
      {{-1, 25}, true, -1, LVHT_TOLEFT},
      {{10, 500}, true, -1, LVHT_BELOW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y << " full " << c.full_row);
    ListHit h = m.HitTest(c.pt, c.full_row, false);
    EXPECT_EQ(h.item, c.item);
    EXPECT_EQ(h.flags, c.flags);
  }
  ListHit h = m.HitTest({120, 42}, false, true);
  EXPECT_EQ(h.item, 1);
  EXPECT_EQ(h.sub_item, 2);

  m.SetMetrics({20, 17, 16});  // check boxes: the state icon leads column 0
  EXPECT_EQ(m.HitTest({5, 25}, true, false).flags, LVHT_ONITEMSTATEICON);
  EXPECT_EQ(m.HitTest({20, 25}, true, false).flags, LVHT_ONITEMLABEL);
}

TEST(ListViewModel, EnsureVisible) {
  // Five full rows per page, twenty rows.
  struct Case {
    int top_before, item;
    bool partial_ok;
    int top_after;
  };
  const Case cases[] = {
      {0, 3, false, 0},   {0, 5, false, 1},   {0, 19, false, 15}, {10, 4, false, 4},
      {10, 14, false, 10}, {10, 15, false, 11}, {0, 99, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.top_before << " -> " << c.item);
    ListViewModel m = MakeList(20);
    m.SetTopIndex(c.top_before);
    m.EnsureVisible(c.item, c.partial_ok);
    EXPECT_EQ(m.TopIndex(), c.top_after);
  }
  // A sixth, partly visible row is accepted only with partial_ok.
  ListViewModel m = MakeList(20);
  m.SetClientSize(300, 20 + 5 * 17 + 8);
  EXPECT_FALSE(m.EnsureVisible(5, true));
  EXPECT_TRUE(m.EnsureVisible(5, false));
  EXPECT_EQ(m.TopIndex(), 1);
  // The top index never leaves rows unused at the bottom.
  m.SetTopIndex(100);
  EXPECT_EQ(m.TopIndex(), 15);
  while (m.ItemCount() > 3) m.DeleteItem(0);
  EXPECT_EQ(m.TopIndex(), 0);
}

TEST(ListViewModel, VisibleRangeOfAPaintArea) {
  ListViewModel m = MakeList(20);
  int first, last;
  m.VisibleRange(0, 105, &first, &last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 5);
  m.VisibleRange(54, 55, &first, &last);  // one pixel of row 2
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 3);
  m.VisibleRange(0, 20, &first, &last);  // the header only
  EXPECT_EQ(first, last);
}

}  // namespace
}  // namespace fyx::controls
