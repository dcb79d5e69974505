// Pictures of windows: the window and its children repainted and put
// together as a person would see them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/metrics.h"
#include "platform/gdi/paint.h"
#include "platform/gdi/surface.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/picture.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/window.h"
#include "tests/platform/render/render_fixture.h"

namespace {

using fyx::gdi::test::Hex;
using fyx::gdi::test::Png;
using fyx::ui::kPictureFrame;
using fyx::ui::kPictureTitleBar;

// Each window of the test class paints its whole client area in its colour.
std::map<HWND, COLORREF>& Colours() {
  static std::map<HWND, COLORREF> colours;
  return colours;
}

LRESULT FilledProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillSolidRect(hdc, &rc, Colours()[hwnd]);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

constexpr COLORREF kParent = RGB(230, 230, 250);
constexpr COLORREF kChild = RGB(0, 128, 0);
constexpr COLORREF kOther = RGB(200, 0, 0);
constexpr COLORREF kGrandchild = RGB(0, 0, 200);

class Picture : public fyx::gdi::test::ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    static const bool registered = [] {
      WNDCLASS wc;
      wc.lpfnWndProc = &FilledProc;
      wc.lpszClassName = "RenderPictureTest";
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    top_ = Make(0, "行情 Quotes", WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 200}, nullptr, kParent);
    child_ = Make(0, "", WS_CHILD | WS_VISIBLE, RECT{30, 40, 90, 70}, top_, kChild);
  }
  void TearDown() override {
    DestroyWindow(top_);
    Colours().clear();
    ScratchFolder::TearDown();
  }
  HWND Make(DWORD ex, const char* text, DWORD style, RECT r, HWND parent, COLORREF colour) {
    HWND h = CreateWindowEx(ex, "RenderPictureTest", text, style, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, parent, nullptr, nullptr, nullptr);
    EXPECT_TRUE(IsWindow(h));
    Colours()[h] = colour;
    return h;
  }
  // A pixel of the top-level picture, in the window's client coordinates.
  static COLORREF Client(const Png& png, int x, int y) {
    return png.At(x + kPictureFrame, y + kPictureFrame + kPictureTitleBar);
  }
  HWND top_ = nullptr;
  HWND child_ = nullptr;
};

TEST_F(Picture, ChildrenShowAtTheirPlacesTopmostLastClippedToTheirParent) {
  HWND grandchild = Make(0, "", WS_CHILD | WS_VISIBLE, RECT{5, 5, 15, 15}, child_, kGrandchild);
  // Half outside the parent's client area (200 x 100).
  Make(0, "", WS_CHILD | WS_VISIBLE, RECT{180, 80, 230, 130}, top_, kOther);
  // Overlapping the first child, then brought over it.
  HWND over = Make(0, "", WS_CHILD | WS_VISIBLE, RECT{80, 60, 120, 90}, top_, kOther);
  BringWindowToTop(over);
  // Hidden: not in the picture.
  Make(0, "", WS_CHILD, RECT{150, 10, 190, 30}, top_, kOther);
  ASSERT_TRUE(IsWindow(grandchild));

  const std::string path = Path("top.png");
  std::string error;
  ASSERT_TRUE(fyx::ui::PictureWindow(top_, path, &error)) << error;
  Png png(path);
  ASSERT_EQ(png.width(), 200 + 2 * kPictureFrame);
  ASSERT_EQ(png.height(), 100 + kPictureTitleBar + 2 * kPictureFrame);

  struct Case {
    int x, y;
    COLORREF colour;
    const char* what;
  };
  const Case cases[] = {
      {5, 5, kParent, "the window's own paint"},
      {30, 40, kChild, "child's first pixel"},
      {79, 59, kChild, "child, outside the overlap"},
      {29, 40, kParent, "left of the child"},
      {36, 46, kGrandchild, "grandchild, relative to its own parent"},
      {45, 55, kChild, "beside the grandchild"},
      {85, 65, kOther, "the sibling brought to the top covers the overlap"},
      {199, 99, kOther, "the half-outside child up to the parent's edge"},
      {160, 20, kParent, "a hidden child is not drawn"},
  };
  for (const Case& c : cases) EXPECT_EQ(Hex(Client(png, c.x, c.y)), Hex(c.colour)) << c.what;
  // The frame just beyond the client area is not the clipped child's colour.
  EXPECT_NE(Hex(png.At(200 + kPictureFrame, 99 + kPictureFrame + kPictureTitleBar)), Hex(kOther));
  EXPECT_NE(Hex(png.At(199 + kPictureFrame, 100 + kPictureFrame + kPictureTitleBar)), Hex(kOther));
}

TEST_F(Picture, AWindowScrollBarShowsItsArrowsAndItsThumbWhereThePositionIs) {
  // 180 x 80 with a horizontal bar: client 180 x 63, the bar 17 high below.
  // Range 200, page 50, position 150: the thumb is the last quarter of the
  // 146-pixel track between the two 17-pixel arrow boxes.
  HWND scrolled = Make(0, "", WS_CHILD | WS_VISIBLE, RECT{10, 10, 190, 90}, top_, kChild);
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMax = 199;
  si.nPage = 50;
  si.nPos = 150;
  SetScrollInfo(scrolled, SB_HORZ, &si, TRUE);
  ASSERT_TRUE(GetWindowLong(scrolled, GWL_STYLE) & WS_HSCROLL);
  const std::string path = Path("bar.png");
  std::string error;
  ASSERT_TRUE(fyx::ui::PictureWindow(top_, path, &error)) << error;
  Png png(path);
  auto at = [&](int x, int y) { return Hex(Client(png, 10 + x, 10 + y)); };
  const COLORREF face = GetSysColor(COLOR_3DFACE);
  EXPECT_EQ(at(90, 30), Hex(kChild)) << "the client area";
  EXPECT_EQ(at(8, 71), Hex(GetSysColor(COLOR_BTNTEXT))) << "the left arrow";
  EXPECT_EQ(at(171, 71), Hex(GetSysColor(COLOR_BTNTEXT))) << "the right arrow";
  EXPECT_EQ(at(3, 75), Hex(face)) << "the left arrow's box";
  EXPECT_EQ(at(150, 71), Hex(face)) << "the thumb near the right end";
  EXPECT_NE(at(60, 71), Hex(face)) << "the empty track left of the thumb";
}

TEST_F(Picture, TheWindowIsRepaintedBeforeItIsDrawn) {
  // Nothing on record: the picture comes from a fresh paint.
  fyx::gdi::Clear(top_);
  fyx::gdi::Clear(child_);
  const std::string path = Path("fresh.png");
  std::string error;
  ASSERT_TRUE(fyx::ui::PictureWindow(top_, path, &error)) << error;
  Png png(path);
  EXPECT_EQ(Hex(Client(png, 5, 5)), Hex(kParent));
  EXPECT_EQ(Hex(Client(png, 50, 50)), Hex(kChild));
}

TEST_F(Picture, ATopLevelWindowHasATitleBarWithItsCaption) {
  const std::string path = Path("title.png");
  std::string error;
  ASSERT_TRUE(fyx::ui::PictureWindow(top_, path, &error)) << error;
  Png png(path);
  // The caption's ink shows in the bar as more than one colour.
  std::map<COLORREF, int> seen;
  for (int y = kPictureFrame; y < kPictureFrame + kPictureTitleBar; ++y)
    for (int x = kPictureFrame; x < 120; ++x) ++seen[png.At(x, y)];
  EXPECT_GT(seen.size(), 3u);
  EXPECT_NE(Hex(png.At(0, 0)), Hex(kParent));
}

TEST_F(Picture, AChildWindowIsPicturedAsItsClientAreaAlone) {
  HWND bordered = Make(0, "", WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{100, 10, 140, 40}, top_, kGrandchild);
  const std::string path = Path("child.png");
  std::string error;
  ASSERT_TRUE(fyx::ui::PictureWindow(child_, path, &error)) << error;
  Png png(path);
  EXPECT_EQ(png.width(), 60);
  EXPECT_EQ(png.height(), 30);
  EXPECT_EQ(Hex(png.At(0, 0)), Hex(kChild));
  EXPECT_EQ(Hex(png.At(59, 29)), Hex(kChild));

  // In its parent's picture, a bordered child has its frame round its client area.
  ASSERT_TRUE(fyx::ui::PictureWindow(top_, Path("top.png"), &error)) << error;
  Png top(Path("top.png"));
  EXPECT_EQ(Hex(Client(top, 100, 10)), Hex(GetSysColor(COLOR_3DSHADOW)));
  EXPECT_EQ(Hex(Client(top, 101, 11)), Hex(kGrandchild));
  ASSERT_TRUE(IsWindow(bordered));
}

TEST_F(Picture, FailuresLeaveNoFile) {
  std::string error;
  EXPECT_FALSE(fyx::ui::PictureWindow(nullptr, Path("none.png"), &error));
  EXPECT_NE(error.find("not a window"), std::string::npos) << error;
  EXPECT_FALSE(fyx::ui::PictureWindow(top_, Path("missing/top.png"), &error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

}  // namespace
