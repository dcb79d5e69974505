// What the spin, the combo box, the date and time pickers and the toolbar
// draw: the arrows, the pickers' edges, the
// toolbar's button images, greyed when disabled.
#include <gtest/gtest.h>

#include "platform/controls/afx_toolbar.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/metrics.h"
#include "platform/gdi/surface.h"
#include "tests/platform/controls/control_fixture.h"

namespace fyx::controls {
namespace {

std::vector<gdi::DrawOp> Painted(HWND h) {
  gdi::Clear(h);
  InvalidateRect(h, nullptr, TRUE);
  UpdateWindow(h);
  return gdi::Ops(h);
}

COLORREF At(const std::vector<gdi::DrawOp>& ops, int x, int y) {
  return gdi::ColourAt(ops, POINT{x, y}).value_or(CLR_INVALID);
}

using ControlPaintTest = ctltest::ControlTest;

// A 14 x 18 spin: the up arrow's tip row is 1 pixel wide, its base 7; the
// down arrow's the other way round.
TEST_F(ControlPaintTest, SpinDrawsBothArrowsGreyWhenDisabled) {
  HWND spin = Child(UPDOWN_CLASS, UDS_ARROWKEYS, 401, 14, 18);
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "enabled" : "disabled");
    EnableWindow(spin, enabled);
    const auto ops = Painted(spin);
    const COLORREF ink = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Up half: rows 0..8, centre (7, 4); the tip at row 2, the base at row 5.
    EXPECT_EQ(At(ops, 7, 2), ink);
    EXPECT_EQ(At(ops, 5, 2), face);
    EXPECT_EQ(At(ops, 4, 5), ink);
    EXPECT_EQ(At(ops, 10, 5), ink);
    // Down half: rows 9..17, centre (7, 13); the base at row 11, the tip at row 14.
    EXPECT_EQ(At(ops, 4, 11), ink);
    EXPECT_EQ(At(ops, 7, 14), ink);
    EXPECT_EQ(At(ops, 5, 14), face);
  }
}

// A drop list asked for a vertical scroll bar (as templates ask) keeps it
// for its list: the closed field shows its own button with one down arrow.
TEST_F(ControlPaintTest, ComboBoxShowsItsDropArrowAndNoScrollBarOverTheField) {
  HWND combo = Child(WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL, 402, 100, 120);
  EXPECT_EQ(GetWindowLong(combo, GWL_STYLE) & WS_VSCROLL, 0);
  RECT window, client;
  GetWindowRect(combo, &window);
  GetClientRect(combo, &client);
  EXPECT_EQ(client.right, window.right - window.left);
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "enabled" : "disabled");
    EnableWindow(combo, enabled);
    const auto ops = Painted(combo);
    const COLORREF ink = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    // The button is the right 17 pixels; the arrow's tip (1 pixel, row
    // cy + 1) sits below its base (7 pixels, row cy - 2).
    const int cx = 100 - 17 + 17 / 2, cy = client.bottom / 2;
    EXPECT_EQ(At(ops, cx, cy + 1), ink);
    EXPECT_EQ(At(ops, cx - 1, cy + 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(At(ops, cx - 3, cy - 2), ink);
    EXPECT_EQ(At(ops, cx - 3, cy - 1), GetSysColor(COLOR_BTNFACE));
  }
}

// Whether a pixel of the colour is painted in the box.
bool Inks(const std::vector<gdi::DrawOp>& ops, RECT box, COLORREF ink) {
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      if (At(ops, x, y) == ink) return true;
  return false;
}

// The date picker draws its sunken edge and a drop button with an arrow;
// the time picker (DTS_UPDOWN) a spin with one arrow a half, and no text
// runs under either.
TEST_F(ControlPaintTest, DateAndTimePickersDrawTheirEdgeAndTheirButtons) {
  HWND date = Child(DATETIMEPICK_CLASS, DTS_SHORTDATEFORMAT, 403, 100, 20);
  HWND time = Child(DATETIMEPICK_CLASS, DTS_TIMEFORMAT, 404, 100, 20);
  const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
  for (HWND h : {date, time}) {
    SCOPED_TRACE(h == date ? "date" : "time");
    const auto ops = Painted(h);
    EXPECT_EQ(At(ops, 0, 0), GetSysColor(COLOR_3DSHADOW)) << "the edge's outer line";
    EXPECT_EQ(At(ops, 99, 19), GetSysColor(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(At(ops, 1, 1), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(At(ops, 85, 4), GetSysColor(COLOR_BTNFACE)) << "the button's face";
  }
  const auto dateOps = Painted(date);
  EXPECT_TRUE(Inks(dateOps, RECT{82, 2, 98, 18}, ink)) << "the drop arrow";
  const auto timeOps = Painted(time);
  EXPECT_TRUE(Inks(timeOps, RECT{82, 2, 98, 10}, ink)) << "the spin's up arrow";
  EXPECT_TRUE(Inks(timeOps, RECT{82, 10, 98, 18}, ink)) << "the spin's down arrow";
}

TEST_F(ControlPaintTest, ToolbarButtonsShowTheirImages) {
  ToolBarImage dot(16, std::string(16, '.'));
  dot[8] = "........#.......";  // one inked pixel at (8, 8)
  ToolBarImage bar(16, std::string(16, '.'));
  bar[0] = "################";  // the top row
  RegisterToolBarResource({8071, 16, 16, {501, 0, 502}, {dot, bar}});
  CToolBar toolbar;
  ASSERT_TRUE(toolbar.CreateEx(CWnd::FromHandle(parent_), TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP,
                               RECT{4, 4, 0, 0}));
  ASSERT_TRUE(toolbar.LoadToolBar(8071));
  RECT first, second;
  ASSERT_TRUE(toolbar.GetItemRect(0, &first));
  ASSERT_TRUE(toolbar.GetItemRect(2, &second));
  // A 23 x 22 button centres its 16 x 16 image: the image starts 3 in and 3 down.
  const int fx = first.left + 3, fy = first.top + 3, sx = second.left + 3, sy = second.top + 3;
  auto ops = Painted(toolbar.m_hWnd);
  const COLORREF ink = GetSysColor(COLOR_BTNTEXT), face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(At(ops, fx + 8, fy + 8), ink);
  EXPECT_EQ(At(ops, fx + 7, fy + 8), face);
  EXPECT_EQ(At(ops, sx, sy), ink);
  EXPECT_EQ(At(ops, sx + 15, sy), ink);
  EXPECT_EQ(At(ops, sx + 15, sy + 1), face);

  toolbar.EnableButton(502, FALSE);
  ops = Painted(toolbar.m_hWnd);
  EXPECT_EQ(At(ops, fx + 8, fy + 8), ink);
  EXPECT_EQ(At(ops, sx + 4, sy), GetSysColor(COLOR_GRAYTEXT));
  toolbar.DestroyWindow();
}

}  // namespace
}  // namespace fyx::controls
