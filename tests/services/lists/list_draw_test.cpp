// The list's painting, read back from the recorded drawing operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/surface.h"
#include "tests/services/lists/list_fixture.h"

namespace list_test {
namespace {

using fyx::gdi::DrawOp;
using fyx::gdi::OpKind;

constexpr COLORREF kBackground = 0xFAFAFA;
constexpr COLORREF kGrid = 0x9C9C9C;
constexpr COLORREF kSelected = 0xBCBCBC;

// Tests build a small list, call Paint() and ask the recorded operations what colour a point has,
// which text was drawn and how, or which lines start in a cell. Positions come from the list
// itself through Cell(), so they follow its layout.
class ListDraw : public ListFixture {
 protected:
  std::vector<DrawOp> Paint() {
    // Earlier operations are dropped and UpdateWindow paints at once, so the result holds exactly
    // one fresh paint.
    fyx::gdi::Clear(list_.GetSafeHwnd());
    list_.Invalidate();
    list_.UpdateWindow();
    return fyx::gdi::Ops(list_.GetSafeHwnd());
  }
  CRect Cell(int row, int column) {
    CRect rc;
    list_.GetCellRect(row, column, LVIR_BOUNDS, &rc);
    return rc;
  }
  // Three pixels in and at half height, clear of the grid lines along the cell's edges.
  static POINT Inside(const CRect& rc) { return {rc.left + 3, rc.top + rc.Height() / 2}; }
  // Only a line's starting point decides; it may end outside. The left and top edges belong to the
  // rectangle, the right and bottom do not, so a line on a shared border counts for one cell. The
  // result points into ops, which must outlive it.
  static std::vector<const DrawOp*> Lines(const std::vector<DrawOp>& ops, COLORREF colour, const CRect& within) {
    std::vector<const DrawOp*> out;
    for (const DrawOp& op : ops) {
      if (op.kind != OpKind::kLine || op.colour != colour) continue;
      if (op.from.x >= within.left && op.from.x < within.right && op.from.y >= within.top && op.from.y < within.bottom)
        out.push_back(&op);
    }
    return out;
  }
};

TEST_F(ListDraw, EmptyListOrNoColumnsShowsOnlyTheBackground) {
  CreateList(0, 300, 200);
  for (bool withRow : {false, true}) {
    SCOPED_TRACE(withRow);
    if (withRow) list_.InsertRow(0, "orphan", 2, 2);  // no columns: no cells
    const auto ops = Paint();
    EXPECT_TRUE(fyx::gdi::Texts(ops).empty());
    // One point near the left edge, one in the middle and one near the bottom right corner of the
    // 300 by 200 list.
    for (POINT p : {POINT{5, 30}, POINT{150, 100}, POINT{295, 195}}) EXPECT_EQ(fyx::gdi::ColourAt(ops, p), kBackground);
  }
}

// A list narrower than its columns, repainted again and again, holds what
// one paint shows: no cell beyond the right edge is painted or kept.
TEST_F(ListDraw, RepaintsKeepOnlyWhatShows) {
  CreateList(0, 300, 200);
  AddColumns(20);  // 1,200 pixels of columns
  for (int r = 0; r < 30; ++r) AddRow({"r" + std::to_string(r), "1.00", "x"});
  list_.Invalidate();
  list_.UpdateWindow();
  // Paint() is not used here, since its Clear would hide operations piling up. The count after one
  // paint must still hold after 20 more.
  const std::size_t once = fyx::gdi::Ops(list_.GetSafeHwnd()).size();
  for (int i = 0; i < 20; ++i) {
    list_.Invalidate();
    list_.UpdateWindow();
  }
  const auto ops = fyx::gdi::Ops(list_.GetSafeHwnd());
  EXPECT_EQ(ops.size(), once);
  CRect client;
  list_.GetClientRect(&client);
  // The columns take 1,200 pixels and the list is 300 wide, so most cells lie beyond the right
  // edge.
  for (const DrawOp& op : ops) EXPECT_LT(op.rect.left, client.right) << fyx::gdi::DescribeOps({op});
}

TEST_F(ListDraw, CellColoursFollowThePrecedence) {
  // With this style a selection stays visible when the list has no focus, so the selected cases do
  // not depend on focus.
  CreateList(LVS_SHOWSELALWAYS);
  AddColumns(2);
  const COLORREF back = RGB(10, 20, 30), text = RGB(200, 0, 0);
  for (int i = 0; i < 3; ++i) list_.InsertRow(i, "r" + std::to_string(i), text, back);
  list_.DimRow(1);
  // Dimming beats selection, and selection beats the row's own colours. Row 1 was given the same
  // colours as row 0 and must show them in neither case.
  struct Case {
    int row;
    bool selected;
    COLORREF back, text;
  } cases[] = {
      {0, false, back, text},
      {0, true, kSelected, GetSysColor(COLOR_WINDOWTEXT)},
      {1, false, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOWTEXT)},
      {1, true, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOWTEXT)},  // dimmed wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + (c.selected ? " selected" : ""));
    // Index -1 addresses every row, so the selection of the previous case is cleared before this
    // one is set.
    list_.SetItemState(-1, 0, LVIS_SELECTED);
    if (c.selected) list_.SelectRow(c.row);
    const auto ops = Paint();
    EXPECT_EQ(fyx::gdi::ColourAt(ops, Inside(Cell(c.row, 0))), c.back);
    const DrawOp* t = fyx::gdi::FindText(ops, "r" + std::to_string(c.row));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->state.text_colour, c.text);
  }
  // Column 1 has the system colours of a fresh cell.
  list_.SetItemState(-1, 0, LVIS_SELECTED);
  EXPECT_EQ(fyx::gdi::ColourAt(Paint(), Inside(Cell(0, 1))), GetSysColor(COLOR_WINDOW));
}

TEST_F(ListDraw, TextAlignedByMark) {
  CreateList();
  AddColumns(3, 80);
  AddRow({"a", "b", "c"});
  list_.SetCellMark(0, 0, 0);
  list_.SetCellMark(0, 1, 1);  // column 2 keeps the default 2
  const auto ops = Paint();
  const struct {
    const char* text;
    UINT align;
  } cases[] = {{"a", DT_LEFT}, {"b", DT_CENTER}, {"c", DT_RIGHT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const DrawOp* t = fyx::gdi::FindText(ops, c.text);
    ASSERT_NE(t, nullptr);
    // DT_LEFT is 0 and cannot be tested as a bit, so both other bits are masked out and compared:
    // "a" must have neither.
    EXPECT_EQ(t->format & (DT_CENTER | DT_RIGHT), c.align);
    EXPECT_TRUE(t->format & DT_SINGLELINE);
    EXPECT_TRUE(t->format & DT_VCENTER);
  }
}

TEST_F(ListDraw, GridIsASingleLine) {
  CreateList();
  AddColumns(3, 50);
  AddRow({"a", "b", "c"});
  AddRow({"d", "e", "f"});
  const auto ops = Paint();
  // Column 0 has no left line, the others do; the last column's right line
  // and the last row's bottom line are drawn inside the cells.
  const CRect c00 = Cell(0, 0), c01 = Cell(0, 1), c12 = Cell(1, 2);
  EXPECT_NE(fyx::gdi::ColourAt(ops, {c00.left, c00.top + 5}), kGrid);
  EXPECT_EQ(fyx::gdi::ColourAt(ops, {c01.left, c01.top + 5}), kGrid);
  EXPECT_EQ(fyx::gdi::ColourAt(ops, {c01.left + 5, c01.top}), kGrid);
  EXPECT_EQ(fyx::gdi::ColourAt(ops, {c12.right - 1, c12.top + 5}), kGrid);
  EXPECT_EQ(fyx::gdi::ColourAt(ops, {c12.left + 5, c12.bottom - 1}), kGrid);
  // The line between two rows is the top line of the lower one; a bottom line here as well would
  // make it double.
  EXPECT_NE(fyx::gdi::ColourAt(ops, {c01.left + 5, c01.bottom - 1}), kGrid);  // not the last row
}

TEST_F(ListDraw, FullWidthRowSpansTheRow) {
  CreateList();
  AddColumns(3, 50);
  AddRow({"a", "b", "c"});
  list_.SetRowEx(true, 1, 2, 0, "a title line", 2, RGB(1, 1, 1));
  // Column 1 of the full-width row does get a text, to show that painting passes over it.
  list_.SetCellText(1, 1, "hidden");
  const auto ops = Paint();
  const DrawOp* t = fyx::gdi::FindText(ops, "a title line");
  ASSERT_NE(t, nullptr);
  CRect row;
  list_.GetItemRect(1, &row, LVIR_BOUNDS);
  EXPECT_EQ(t->layout_rect.left, row.left + 10);
  EXPECT_EQ(fyx::gdi::FindText(ops, "hidden"), nullptr);
  // The x comes from the ordinary row above, where column 1 has its left line; in this row the
  // same x must show the row's background.
  EXPECT_EQ(fyx::gdi::ColourAt(ops, {Cell(0, 1).left, row.top + 5}), RGB(1, 1, 1));  // no column line
  EXPECT_EQ(fyx::gdi::ColourAt(ops, {row.right - 1, row.top + 5}), kGrid);
}

TEST_F(ListDraw, CheckBoxesAndTheRedTick) {
  struct Case {
    bool mode;
    bool noBox;
    int state;
    bool box, tick;
  } cases[] = {
      {true, false, 0, true, false},
      {true, false, 1, true, true},
      {true, true, 0, false, false},
      {false, false, 0, false, false},
  };
  CreateList();
  AddColumns(2, 60);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + std::to_string(c.noBox) + std::to_string(c.state));
    // Each case starts with a new row 0, so no check state is carried over from the case before.
    list_.DeleteAllRows();
    list_.EnableCheckBoxes(c.mode);
    list_.InsertRow(0, "x", 2, 2, c.noBox);
    if (!c.mode) list_.GetRowCells(0)[0].check = 0;  // a box, but the list's mode is off
    list_.SetCellCheck(0, 0, c.state);
    const auto ops = Paint();
    const CRect cell = Cell(0, 0);
    // The box is drawn in black lines and the tick in red ones, so the two are told apart by
    // colour alone.
    EXPECT_EQ(!Lines(ops, 0x000000, cell).empty(), c.box);
    const auto tick = Lines(ops, 0x0000FF, cell);
    // The tick is made of 7 lines; the first starts 10 right of and 5 below the cell's corner and
    // runs 3 pixels down.
    EXPECT_EQ(tick.size(), c.tick ? 7u : 0u);
    if (c.tick) {
      EXPECT_EQ(tick[0]->from.x, cell.left + 10);
      EXPECT_EQ(tick[0]->from.y, cell.top + 5);
      EXPECT_EQ(tick[0]->to.y, cell.top + 8);
    }
  }
}

TEST_F(ListDraw, SelectedCheckCellShowsSelectionOnlyOnTheFirstSelectedRow) {
  CreateList(LVS_SHOWSELALWAYS);
  list_.EnableCheckBoxes(true);
  AddColumns(2, 60);
  for (int i = 0; i < 2; ++i) AddRow({"r", "s"});
  list_.SelectRow(0);
  list_.SelectRow(1);
  const auto ops = Paint();
  // Measured near the right end of the cell, away from the box at its left. Both rows are
  // selected, but only row 0 shows it in its check cell; row 1 shows it in column 1.
  EXPECT_EQ(fyx::gdi::ColourAt(ops, {Cell(0, 0).right - 5, Cell(0, 0).top + 5}), kSelected);
  EXPECT_NE(fyx::gdi::ColourAt(ops, {Cell(1, 0).right - 5, Cell(1, 0).top + 5}), kSelected);
  EXPECT_EQ(fyx::gdi::ColourAt(ops, Inside(Cell(1, 1))), kSelected);  // plain cells: every selected row
}

}  // namespace
}  // namespace list_test
