// Window scroll bars: clamping, showing and hiding, the thumb drag.
#include "platform/ui/scroll_bar.h"
#include "tests/platform/ui/ui_fixture.h"

namespace fyx::ui::test {
namespace {

using ScrollBarTest = UiTest;

SCROLLINFO Info(UINT mask, int min = 0, int max = 0, UINT page = 0, int pos = 0) {
  SCROLLINFO si;
  si.fMask = mask;
  si.nMin = min;
  si.nMax = max;
  si.nPage = page;
  si.nPos = pos;
  return si;
}

TEST_F(ScrollBarTest, PageAndPositionAreClampedToTheRange) {
  HWND w = Top(WS_POPUP | WS_VISIBLE, {0, 0, 400, 300});
  struct Case {
    int min, max;
    UINT page;
    int pos;
    UINT want_page;
    int want_pos;
  } cases[] = {
      {0, 99, 10, 95, 10, 90},  // max - page + 1
      {0, 99, 10, 90, 10, 90},  {0, 99, 0, 150, 0, 99}, {0, 9, 20, 5, 10, 0},
      {10, 20, 5, 0, 5, 10},    {0, 99, 10, -5, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " page " << c.page << " pos " << c.pos);
    SCROLLINFO in = Info(SIF_RANGE | SIF_PAGE | SIF_POS, c.min, c.max, c.page, c.pos);
    EXPECT_EQ(SetScrollInfo(w, SB_VERT, &in, TRUE), c.want_pos);
    SCROLLINFO out = Info(SIF_ALL);
    ASSERT_TRUE(GetScrollInfo(w, SB_VERT, &out));
    EXPECT_EQ(out.nMin, c.min);
    EXPECT_EQ(out.nMax, c.max);
    EXPECT_EQ(out.nPage, c.want_page);
    EXPECT_EQ(out.nPos, c.want_pos);
    EXPECT_EQ(out.nTrackPos, c.want_pos);
  }
  // A position alone keeps the range; the bars are separate.
  SCROLLINFO range = Info(SIF_RANGE | SIF_PAGE, 0, 99, 10);
  SetScrollInfo(w, SB_VERT, &range, TRUE);
  SCROLLINFO pos = Info(SIF_POS, 0, 0, 0, 42);
  EXPECT_EQ(SetScrollInfo(w, SB_VERT, &pos, TRUE), 42);
  SCROLLINFO horz = Info(SIF_POS);
  ASSERT_TRUE(GetScrollInfo(w, SB_HORZ, &horz));
  EXPECT_EQ(horz.nPos, 0);
  SCROLLINFO bad = Info(SIF_ALL);
  EXPECT_FALSE(GetScrollInfo(nullptr, SB_VERT, &bad));
}

TEST_F(ScrollBarTest, ABarShowsWhileTheRangeExceedsThePage) {
  HWND w = Top(WS_POPUP | WS_VISIBLE, {0, 0, 400, 300});
  auto client_width = [&] {
    RECT rc;
    GetClientRect(w, &rc);
    return rc.right;
  };
  auto sizes = [&] {
    std::vector<int> out;
    for (const Seen& s : Log()) {
      if (s.hwnd == w && s.msg == WM_SIZE) out.push_back(LOWORD(s.lp));
    }
    return out;
  };
  Log().clear();
  SCROLLINFO more = Info(SIF_RANGE | SIF_PAGE, 0, 99, 10);
  SetScrollInfo(w, SB_VERT, &more, TRUE);
  EXPECT_NE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL, 0);
  EXPECT_EQ(client_width(), 400 - 17);
  SetScrollInfo(w, SB_VERT, &more, TRUE);  // no change: no WM_SIZE
  SCROLLINFO fits = Info(SIF_PAGE, 0, 0, 100);
  SetScrollInfo(w, SB_VERT, &fits, TRUE);
  EXPECT_EQ(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL, 0);
  EXPECT_EQ(client_width(), 400);
  EXPECT_EQ(sizes(), (std::vector<int>{383, 400}));
  SCROLLINFO keep = Info(SIF_PAGE | SIF_DISABLENOSCROLL, 0, 0, 100);
  SetScrollInfo(w, SB_VERT, &keep, TRUE);
  EXPECT_EQ(client_width(), 383);
}

TEST_F(ScrollBarTest, ThumbDragReportsTheTrackPosition) {
  HWND w = Top(WS_POPUP | WS_VISIBLE, {0, 0, 400, 300});
  SCROLLINFO range = Info(SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 5);
  SetScrollInfo(w, SB_VERT, &range, TRUE);
  std::vector<std::pair<WORD, int>> seen;  // code, track position read in the handler
  CurrentHandler() = [&](HWND h, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (h != w || m != WM_VSCROLL) return std::nullopt;
    SCROLLINFO si = Info(SIF_TRACKPOS | SIF_POS);
    GetScrollInfo(w, SB_VERT, &si);
    seen.emplace_back(LOWORD(wp), si.nTrackPos);
    if (LOWORD(wp) == 5) {
      EXPECT_EQ(HIWORD(wp), si.nTrackPos);
      EXPECT_EQ(si.nPos, 5);  // the handler moves it, not the bar
    }
    return 0;
  };
  DragScrollThumb(w, SB_VERT, 70);
  EXPECT_EQ(seen, (std::vector<std::pair<WORD, int>>{{5, 70}, {4, 70}, {8, 5}}));
  seen.clear();
  DragScrollThumb(w, SB_VERT, 500);  // clamped like a position
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().second, 90);
}

}  // namespace
}  // namespace fyx::ui::test
