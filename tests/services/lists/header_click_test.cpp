// The sortable header: clicks into sort requests, the divider margin,
// double-click, the arrow and title painting, colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>

#include "platform/gdi/surface.h"
#include "resources/list_menus.h"
#include "tests/services/lists/list_fixture.h"

namespace list_test {
namespace {

// COLORREF keeps red in the lowest byte, so 0x0000FF is red. The arrow is red for direction 1 and
// green for direction 2.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x008000;

// A test clicks into the header window, pumps until the queued work is done, and then reads the
// sort state, the order of the rows or the lines the header painted.
class HeaderClicks : public ListFixture {
 protected:
  void SetUp() override {
    CreateList();
    AddColumns(6, 60);
    for (int c = 0; c < 6; ++c) list_.GetSortHeader().SetColumnFormat(c, 2, 0, 0, 1);
    // The order b, c, a is neither ascending nor descending, so an unsorted list cannot be
    // mistaken for either result.
    for (const char* t : {"b", "c", "a"}) AddRow({t, t, t, t, t, t});
  }
  CRect ItemRect(int item) {
    CRect rc;
    list_.GetSortHeader().GetItemRect(item, &rc);
    return rc;
  }
  // dx counts from the item's left edge. The pump lets the list finish the sort that the click
  // asked for before the test looks.
  void ClickAt(int item, int dx) {
    const CRect rc = ItemRect(item);
    fyx::ui::Click(HeaderWnd(), POINT{rc.left + dx, rc.top + rc.Height() / 2});
    fyx::ui::PumpUntilIdle();
  }
  void ClickItem(int item) { ClickAt(item, ItemRect(item).Width() / 2); }
  // Colours of the lines the header painted.
  std::vector<COLORREF> LineColours() {
    InvalidateRect(HeaderWnd(), nullptr, TRUE);
    // Paints at once, so the lines read next show the current arrow and not an earlier one.
    UpdateWindow(HeaderWnd());
    std::vector<COLORREF> out;
    for (const fyx::gdi::DrawOp& op : fyx::gdi::Ops(HeaderWnd()))
      if (op.kind == fyx::gdi::OpKind::kLine) out.push_back(op.colour);
    return out;
  }
  static bool Has(const std::vector<COLORREF>& v, COLORREF c) { return std::find(v.begin(), v.end(), c) != v.end(); }
};

TEST_F(HeaderClicks, ClicksToggleDirectionAndMoveTheArrow) {
  // A reference, so the same name shows the new state after every click.
  const SortState& state = list_.GetSortHeader().GetSortState();
  // The direction flips at each click even when the column changes: 1, 2, 1, 2. Column 1 therefore
  // starts with 2, because the click on column 5 left 1.
  struct Step {
    int item, column, direction;
    COLORREF arrow;
  } steps[] = {{3, 3, 1, kRed}, {3, 3, 2, kGreen}, {5, 5, 1, kRed}, {1, 1, 2, kGreen}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.item);
    ClickItem(s.item);
    EXPECT_EQ(state.sortColumn, s.column);
    EXPECT_EQ(state.direction, s.direction);
    EXPECT_FALSE(list_.GetSortHeader().IsSorting());  // the list finished
    EXPECT_FALSE(list_.GetSortHeader().IsAutoResort());
    const auto lines = LineColours();
    EXPECT_TRUE(Has(lines, s.arrow));
    // The other colour must be gone too, or an old arrow would still be standing.
    EXPECT_FALSE(Has(lines, s.arrow == kRed ? kGreen : kRed));
  }
  EXPECT_EQ(ColumnTexts(1), (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(HeaderClicks, PressesNearADividerAreNotSortClicks) {
  const SortState& state = list_.GetSortHeader().GetSortState();
  const int width = ItemRect(2).Width();
  // With a width of 60 the offsets are 0, 1, 2, 57 and 59, all too near a divider to sort. The
  // click at 3 afterwards is the first from the left that counts.
  for (int dx : {0, 1, 2, width - 3, width - 1}) {
    SCOPED_TRACE(dx);
    ClickAt(2, dx);
    EXPECT_EQ(state.direction, 0);
    EXPECT_FALSE(list_.GetSortHeader().IsSorting());
  }
  ClickAt(2, 3);
  EXPECT_EQ(state.direction, 1);
  EXPECT_EQ(state.sortColumn, 2);
}

TEST_F(HeaderClicks, ClickWhileSortingIsSwallowed) {
  // Stands for a sort still under way: the click must change neither the direction nor the rows.
  list_.GetSortHeader().SetSorting(true);
  ClickItem(1);
  EXPECT_EQ(list_.GetSortHeader().GetSortState().direction, 0);
  EXPECT_EQ(ColumnTexts(0), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(HeaderClicks, DoubleClickSortsOnceAndLeavesNoArrow) {
  const CRect rc = ItemRect(0);
  fyx::ui::DoubleClick(HeaderWnd(), POINT{rc.left + rc.Width() / 2, rc.top + 5});
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(ColumnTexts(0), (std::vector<std::string>{"a", "b", "c"}));
  // The rows are in ascending order, yet the state is back at 0, so no arrow is drawn. The single
  // WM_LIST_SORTED shows that the two clicks did not sort twice.
  EXPECT_EQ(list_.GetSortHeader().GetSortState().direction, 0);
  EXPECT_EQ(HeardOf(WM_LIST_SORTED).size(), 1u);
  const auto lines = LineColours();
  EXPECT_FALSE(Has(lines, kRed));
  EXPECT_FALSE(Has(lines, kGreen));
}

TEST_F(HeaderClicks, ProgramSortsPostOrSend) {
  list_.GetSortHeader().SortByColumn(2, 2);
  EXPECT_EQ(ColumnTexts(2), (std::vector<std::string>{"b", "c", "a"}));  // posted: not yet
  // The posted request is marked as an automatic sort while it waits; the rows move only in the
  // pump.
  EXPECT_TRUE(list_.GetSortHeader().IsAutoResort());
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(ColumnTexts(2), (std::vector<std::string>{"c", "b", "a"}));
  // This one sorts before it returns, so the rows are checked without a pump.
  list_.GetSortHeader().SortByColumnNow(2, 1);
  EXPECT_EQ(ColumnTexts(2), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(list_.GetSortHeader().GetRequestedSortState().direction, 1);
}

TEST_F(HeaderClicks, TitlesCentredOrCutAndColoursFollowTheSystem) {
  // The two new columns force both cases: "ab" fits into 60 pixels, the long title does not fit
  // into 20.
  list_.DeleteAllColumns();
  list_.InsertColumn(0, "ab", LVCFMT_LEFT, 60);
  list_.InsertColumn(1, "a rather long column title", LVCFMT_LEFT, 20);
  list_.GetSortHeader().SetTextColor(RGB(1, 2, 3));
  InvalidateRect(HeaderWnd(), nullptr, TRUE);
  UpdateWindow(HeaderWnd());
  std::vector<fyx::gdi::DrawOp> ops = fyx::gdi::Ops(HeaderWnd());
  const fyx::gdi::DrawOp* fits = fyx::gdi::FindText(ops, "ab");
  ASSERT_NE(fits, nullptr);
  EXPECT_TRUE(fits->format & DT_CENTER);
  EXPECT_EQ(fits->state.text_colour, RGB(1, 2, 3));
  const auto texts = fyx::gdi::Texts(ops);
  // Without this flag the loop would also pass if no title had been cut at all.
  bool cut = false;
  for (const fyx::gdi::DrawOp* t : texts) {
    if (t->format & DT_END_ELLIPSIS) {
      cut = true;
      EXPECT_FALSE(t->format & DT_CENTER);
    }
  }
  EXPECT_TRUE(cut);

  // A change of the system colours replaces the colour set above with the button text colour.
  fyx::ui::NotifySysColorChange();
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(list_.GetSortHeader().GetTextColor(), GetSysColor(COLOR_BTNTEXT));
}

TEST_F(HeaderClicks, ColumnOrderCommandGoesToTheNotifyWindow) {
  list_.GetSortHeader().SendMessage(WM_COMMAND, ID_HEADER_COLUMN_ORDER, 0);
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(HeardOf(WM_LIST_COLORDER).size(), 1u);
}

}  // namespace
}  // namespace list_test
