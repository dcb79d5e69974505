// How buttons show their state on the recording surface: the push button's
// frame, the check box's mark and the radio button's dot.
#include "platform/gdi/metrics.h"
#include "platform/gdi/surface.h"
#include "platform/ui/button_paint.h"
#include "tests/platform/ui/ui_fixture.h"

namespace fyx::ui::test {
namespace {

using detail::kButtonMarkSize;

class ButtonPaintTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    top = Top(WS_POPUP | WS_VISIBLE, {0, 0, 400, 300});
  }
  // A button of 100 x 20 pixels (or `size`), painted afresh.
  HWND Button(DWORD style, const char* text, SIZE size = {100, 20}) {
    return Child(top, ++id_, WS_VISIBLE | style, {10, 10, 10 + size.cx, 10 + size.cy}, WC_BUTTON, text);
  }
  static std::vector<gdi::DrawOp> Painted(HWND h) {
    gdi::Clear(h);
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
    return gdi::Ops(h);
  }
  static COLORREF At(const std::vector<gdi::DrawOp>& ops, int x, int y) {
    return gdi::ColourAt(ops, POINT{x, y}).value_or(CLR_INVALID);
  }
  HWND top = nullptr;
  int id_ = 100;
};

// The box of a 20-pixel-high check box is at (0, 3); its mark's middle
// column is at x = 6, rows 9 to 11; x = 10 is interior the mark leaves.
TEST_F(ButtonPaintTest, CheckBoxShowsItsMarkInEveryState) {
  struct Case {
    const char* name;
    DWORD style;
    WPARAM check;
    bool enabled;
    int mark;      // system colour at the mark, -1: the interior's
    int interior;  // system colour of the box's interior
  };
  const Case cases[] = {
      {"unchecked", BS_AUTOCHECKBOX, BST_UNCHECKED, true, -1, COLOR_WINDOW},
      {"checked", BS_AUTOCHECKBOX, BST_CHECKED, true, COLOR_WINDOWTEXT, COLOR_WINDOW},
      {"indeterminate", BS_AUTO3STATE, BST_INDETERMINATE, true, COLOR_GRAYTEXT, COLOR_BTNFACE},
      {"disabled checked", BS_AUTOCHECKBOX, BST_CHECKED, false, COLOR_GRAYTEXT, COLOR_BTNFACE},
      {"disabled unchecked", BS_CHECKBOX, BST_UNCHECKED, false, -1, COLOR_BTNFACE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND h = Button(c.style, "买卖关联");
    SendMessage(h, BM_SETCHECK, c.check, 0);
    EnableWindow(h, c.enabled);
    const auto ops = Painted(h);
    EXPECT_EQ(At(ops, 0, 3), GetSysColor(COLOR_3DSHADOW));   // the box's outer edge
    EXPECT_EQ(At(ops, 10, 6), GetSysColor(c.interior));
    EXPECT_EQ(At(ops, 6, 10), GetSysColor(c.mark < 0 ? c.interior : c.mark));
    const gdi::DrawOp* text = gdi::FindText(ops, "买卖关联");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->rect.left, detail::kButtonTextIndent);  // beside the box
    if (!c.enabled) {
      EXPECT_EQ(text->state.text_colour, GetSysColor(COLOR_GRAYTEXT));
    }
  }
}

TEST_F(ButtonPaintTest, CheckBoxWithoutCaptionStillDrawsItsBox) {
  HWND h = Button(BS_AUTOCHECKBOX, "", {15, 15});
  SendMessage(h, BM_SETCHECK, BST_CHECKED, 0);
  const auto ops = Painted(h);
  EXPECT_TRUE(gdi::Texts(ops).empty());
  const int top = (15 - kButtonMarkSize) / 2;
  EXPECT_EQ(At(ops, 0, top), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(At(ops, 10, top + 3), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(At(ops, 6, top + 7), GetSysColor(COLOR_WINDOWTEXT));
}

// The circle of a 20-pixel-high radio button: its ring at (0, 9), inside
// at (2, 9), the dot's middle at (6, 9).
TEST_F(ButtonPaintTest, RadioButtonShowsItsDotWhenChosen) {
  struct Case {
    const char* name;
    WPARAM check;
    bool enabled;
    int centre;
    int inside;
  };
  const Case cases[] = {
      {"unchosen", BST_UNCHECKED, true, COLOR_WINDOW, COLOR_WINDOW},
      {"chosen", BST_CHECKED, true, COLOR_WINDOWTEXT, COLOR_WINDOW},
      {"disabled chosen", BST_CHECKED, false, COLOR_GRAYTEXT, COLOR_BTNFACE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND h = Button(BS_AUTORADIOBUTTON | WS_GROUP, "固定买入量");
    SendMessage(h, BM_SETCHECK, c.check, 0);
    EnableWindow(h, c.enabled);
    const auto ops = Painted(h);
    EXPECT_EQ(At(ops, 0, 9), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(At(ops, 2, 9), GetSysColor(c.inside));
    EXPECT_EQ(At(ops, 6, 9), GetSysColor(c.centre));
    ASSERT_NE(gdi::FindText(ops, "固定买入量"), nullptr);
  }
}

TEST_F(ButtonPaintTest, PushButtonFrameFollowsDefaultPressedAndDisabled) {
  HWND normal = Button(BS_PUSHBUTTON, "刷新");
  const auto up = Painted(normal);
  EXPECT_EQ(At(up, 50, 4), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(At(up, 0, 0), GetSysColor(COLOR_3DHIGHLIGHT));
  EXPECT_EQ(At(up, 99, 19), GetSysColor(COLOR_3DDKSHADOW));
  const gdi::DrawOp* caption = gdi::FindText(up, "刷新");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->format & DT_CENTER, static_cast<UINT>(DT_CENTER));
  const RECT upRect = caption->rect;

  // Held down: the frame sinks and the caption moves one pixel with it.
  SendMessage(normal, BM_SETSTATE, TRUE, 0);
  const auto down = Painted(normal);
  EXPECT_EQ(At(down, 0, 0), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(At(down, 99, 19), GetSysColor(COLOR_3DHIGHLIGHT));
  caption = gdi::FindText(down, "刷新");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->rect.left, upRect.left + 1);
  EXPECT_EQ(caption->rect.top, upRect.top + 1);

  // The default button: a dark outline, then the raised frame inside it.
  HWND def = Button(BS_DEFPUSHBUTTON, "确定");
  const auto heavy = Painted(def);
  EXPECT_EQ(At(heavy, 0, 0), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(At(heavy, 50, 0), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(At(heavy, 1, 1), GetSysColor(COLOR_3DHIGHLIGHT));
  EXPECT_EQ(At(heavy, 98, 18), GetSysColor(COLOR_3DDKSHADOW));

  HWND off = Button(BS_PUSHBUTTON, "撤单");
  EnableWindow(off, FALSE);
  const auto greyed = Painted(off);
  caption = gdi::FindText(greyed, "撤单");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->state.text_colour, GetSysColor(COLOR_GRAYTEXT));
}

TEST_F(ButtonPaintTest, PressingRepaints) {
  HWND h = Button(BS_PUSHBUTTON, "全部");
  Painted(h);
  SendMessage(h, BM_SETSTATE, TRUE, 0);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(h, &update, FALSE));
}

}  // namespace
}  // namespace fyx::ui::test
