// A picture shows what a trader must see of a control's state: the check
// box's mark, the radio button's dot, the push button's frame.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/metrics.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/picture.h"
#include "platform/ui/window.h"
#include "tests/platform/render/render_fixture.h"

namespace {

using fyx::gdi::test::Hex;
using fyx::gdi::test::Png;
using fyx::ui::kPictureFrame;
using fyx::ui::kPictureTitleBar;

// Works on the scratch folder from ScratchFolder: a test places controls on a popup, pictures the
// popup to a PNG there and reads single pixels back through Client.
class ControlPicture : public fyx::gdi::test::ScratchFolder {
 protected:
  HWND Control(HWND parent, const char* cls, const char* text, DWORD style, RECT r) {
    // The rectangle holds edges while CreateWindowEx takes a size, so {0, 20, 100, 40} becomes a
    // 100 x 20 control at (0, 20).
    return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                          r.bottom - r.top, parent, nullptr, nullptr, nullptr);
  }
  // Holds only for a picture of a top-level window, whose frame and title bar push client pixel
  // (0, 0) to (kPictureFrame, kPictureFrame + kPictureTitleBar).
  static COLORREF Client(const Png& png, int x, int y) {
    return png.At(x + kPictureFrame, y + kPictureFrame + kPictureTitleBar);
  }
};

TEST_F(ControlPicture, ChecksRadiosAndButtonsShowTheirStateInThePng) {
  HWND top = CreateWindowEx(0, WC_STATIC, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                            nullptr);
  ASSERT_TRUE(IsWindow(top));
  // Each 100 x 20 at x = 0, y = 0 / 20 / 40 / 60: their marks at (6, y + 10)
  // (the check mark's middle column, the dot's centre).
  HWND on = Control(top, WC_BUTTON, "全仓买入", BS_AUTOCHECKBOX, {0, 0, 100, 20});
  HWND off = Control(top, WC_BUTTON, "固定买入量", BS_AUTOCHECKBOX, {0, 20, 100, 40});
  HWND chosen = Control(top, WC_BUTTON, "固定资金量", BS_AUTORADIOBUTTON, {0, 40, 100, 60});
  Control(top, WC_BUTTON, "刷新", BS_PUSHBUTTON, {0, 60, 100, 80});
  SendMessage(on, BM_SETCHECK, BST_CHECKED, 0);
  SendMessage(off, BM_SETCHECK, BST_UNCHECKED, 0);
  SendMessage(chosen, BM_SETCHECK, BST_CHECKED, 0);

  const std::string path = Path("controls.png");
  std::string error;
  ASSERT_TRUE(fyx::ui::PictureWindow(top, path, &error)) << error;
  Png png(path);
  EXPECT_EQ(Hex(Client(png, 6, 10)), Hex(GetSysColor(COLOR_WINDOWTEXT))) << "the check mark";
  // The unchecked box is sampled where a mark would be: y = 30 is row 10 of the control that
  // starts at 20.
  EXPECT_EQ(Hex(Client(png, 6, 30)), Hex(GetSysColor(COLOR_WINDOW))) << "an empty box";
  EXPECT_EQ(Hex(Client(png, 0, 23)), Hex(GetSysColor(COLOR_3DSHADOW))) << "the box's edge";
  EXPECT_EQ(Hex(Client(png, 6, 49)), Hex(GetSysColor(COLOR_WINDOWTEXT))) << "the radio's dot";
  // The button spans x 0 to 99 and y 60 to 79, so (99, 79) is its last pixel and row 78 lies one
  // step inside.
  EXPECT_EQ(Hex(Client(png, 99, 79)), Hex(GetSysColor(COLOR_3DDKSHADOW))) << "the button's frame";
  EXPECT_EQ(Hex(Client(png, 50, 78)), Hex(GetSysColor(COLOR_3DSHADOW))) << "the button's inner frame";
  DestroyWindow(top);
}

}  // namespace
