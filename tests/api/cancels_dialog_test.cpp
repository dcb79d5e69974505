// The quick-cancel confirmation on its own: where it opens, how it ends,
// what it shows, and that its buttons are the host's.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "api/quick_cancel_dialog.h"
#include "hostsim/controls.h"
#include "platform/gdi/metrics.h"
#include "platform/ui/driver.h"
#include "platform/ui/input.h"
#include "platform/ui/keys.h"
#include "platform/ui/window.h"
#include "resources/quick_cancel_dialog.h"
#include "tessel/mlang/mlang.h"
#include "tests/hostsim/window_fixture.h"

namespace {

// Returns what the control shows, cut to the 256 byte buffer. The buffer starts zeroed, so a call
// that writes nothing reads as an empty string.
std::string Text(HWND dlg, int id) {
  char buf[256] = {};
  GetDlgItemText(dlg, id, buf, sizeof buf);
  return buf;
}

// The string table is set before a test body builds its dialog, because the dialog picks up its
// default caption on construction. The destructor takes the table away again before strings_,
// whose address was handed out, is destroyed.
class FastCdDialog : public hostsim_test::WindowFixture {
 protected:
  FastCdDialog() { SetCurrentStringTable(&strings_, nullptr, "fyx", 65536); }
  ~FastCdDialog() override {
    fyx::ui::SetModalHook(nullptr);
    SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
  }

  // Runs the dialog modally; inside shows it to `look` once, then ends it
  // with `end`. The dialog's result.
  INT_PTR Run(CFastCdDlg& dlg, std::function<void(HWND)> look, std::function<void(HWND)> end) {
    // The hook is called repeatedly while the dialog is modal. Turn 0 runs look and leaves the
    // dialog open; turn 1 and any later turn run end, until the dialog closes.
    int turn = 0;
    fyx::ui::SetModalHook([&](HWND h, int, const std::string&) {
      if (turn++ == 0) {
        look(h);
        return true;
      }
      end(h);
      return true;
    });
    const INT_PTR r = dlg.DoModal();
    // The hook refers to turn, look and end by reference, so it has to go before they do.
    fyx::ui::SetModalHook(nullptr);
    return r;
  }

  // Helpers attached to the fixture's port are what give the dialog's buttons their host controls;
  // the default caption test passes unattached ones instead.
  HostHelpers Helpers() {
    HostHelpers h;
    h.Attach(&port_);
    return h;
  }

  CMLangTable strings_;
};

TEST_F(FastCdDialog, OpensWithItsTopLeftCornerAtTheCursorEvenNearTheScreenEdge) {
  const int cx = GetSystemMetrics(SM_CXSCREEN);
  const int cy = GetSystemMetrics(SM_CYSCREEN);
  // On a 1920 by 1080 screen the last two points are (1908, 1071) and (1919, 30), so the dialog
  // must hang over the edge. Moving it back into view would fail the corner checks.
  const POINT points[] = {{40, 60}, {cx - 12, cy - 9}, {cx - 1, 30}};
  for (const POINT p : points) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    ASSERT_TRUE(SetCursorPos(p.x, p.y));
    CFastCdDlg dlg(Helpers(), nullptr);
    RECT rc{};
    SIZE size{};
    // The rectangle is copied while the dialog is open, since the window is gone once Run returns.
    Run(
        dlg,
        [&](HWND h) {
          GetWindowRect(h, &rc);
          size = {rc.right - rc.left, rc.bottom - rc.top};
        },
        [](HWND h) { fyx::ui::ClickDlgItem(h, IDCANCEL); });
    EXPECT_EQ(+rc.left, p.x);
    EXPECT_EQ(+rc.top, p.y);
    // The template's size, kept.
    const RECT client = fyx::ui::DialogUnitsToPixels(RECT{0, 0, 149, 145}, 9);
    // The whole window includes its frame, so it may exceed the template's client size but not
    // fall below it.
    EXPECT_GE(+size.cx, client.right);
    EXPECT_GE(+size.cy, client.bottom);
  }
}

TEST_F(FastCdDialog, OnlyTheConfirmButtonEndsItWithOk) {
  struct Case {
    const char* how;
    std::function<void(HWND)> end;
    INT_PTR result;
  };
  const Case cases[] = {
      {"撤单", [](HWND h) { fyx::ui::ClickDlgItem(h, IDOK); }, IDOK},
      {"取 消", [](HWND h) { fyx::ui::ClickDlgItem(h, IDCANCEL); }, IDCANCEL},
      {"Escape",
       [](HWND h) {
         // PressKey names no window, so the focus is first put inside the dialog for the key to
         // arrive there.
         SetFocus(GetDlgItem(h, IDCANCEL));
         fyx::ui::PressKey(VK_ESCAPE);
       },
       IDCANCEL},
      {"close box", [](HWND h) { PostMessage(h, WM_CLOSE, 0, 0); }, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    CFastCdDlg dlg(Helpers(), nullptr);
    EXPECT_EQ(Run(dlg, [](HWND) {}, c.end), c.result);
  }
}

TEST_F(FastCdDialog, ShowsTheCallersTextsAndEmptyWhereItSetNone) {
  CFastCdDlg dlg(Helpers(), nullptr);
  dlg.m_strNumber = "N88";
  dlg.m_strCode = "600000";
  dlg.m_strPrice = "10.500";
  dlg.m_strCaption = "疾风撤单-卖出";
  std::string caption, number, code, price, name, codeLabel, nameLabel, question, filled;
  bool hostButtons = false;
  Run(
      dlg,
      [&](HWND h) {
        char buf[128] = {};
        GetWindowText(h, buf, sizeof buf);
        caption = buf;
        number = Text(h, IDC_FASTCD_NUMBER);
        code = Text(h, IDC_FASTCD_CODE);
        price = Text(h, IDC_FASTCD_PRICE);
        name = Text(h, IDC_FASTCD_NAME);
        filled = Text(h, IDC_FASTCD_FILLED);
        codeLabel = Text(h, IDC_FASTCD_CODE_LABEL);
        nameLabel = Text(h, IDC_FASTCD_NAME_LABEL);
        question = Text(h, IDC_FASTCD_QUESTION);
        // Host controls and window handles are compared while the dialog is up. The handle check
        // ties the member to the real button 1 rather than to a second control beside it.
        hostButtons = dlg.m_btnOK.HostControl() != nullptr && dlg.m_btnCancel.HostControl() != nullptr &&
                      GetDlgItem(h, IDOK) == dlg.m_btnOK.m_hWnd && Text(h, IDOK) == "撤单" &&
                      Text(h, IDCANCEL) == "取 消";
      },
      [](HWND h) { fyx::ui::ClickDlgItem(h, IDCANCEL); });
  EXPECT_EQ(caption, "疾风撤单-卖出");
  EXPECT_EQ(number, "N88");
  EXPECT_EQ(code, "600000");
  EXPECT_EQ(price, "10.500");
  EXPECT_EQ(name, "");
  EXPECT_EQ(filled, "");
  EXPECT_EQ(codeLabel, "") << "the label shows the caller's text only";
  EXPECT_EQ(nameLabel, "");
  EXPECT_EQ(question, "你确定要撤消这笔委托吗?");
  EXPECT_TRUE(hostButtons) << "buttons 1 and 2 are the host's ButtonEx controls";
}

TEST_F(FastCdDialog, DefaultCaptionIsTheStringTablesWithoutAHostItKeepsPlainButtons) {
  // Nothing is attached here, so there is no host control to create; the dialog must still open
  // and end with the plain button's result.
  HostHelpers none;
  CFastCdDlg dlg(none, nullptr);
  EXPECT_EQ(dlg.m_strCaption, "疾风撤单");
  std::string caption;
  const INT_PTR r = Run(
      dlg,
      [&](HWND h) {
        char buf[128] = {};
        GetWindowText(h, buf, sizeof buf);
        caption = buf;
      },
      [](HWND h) { fyx::ui::ClickDlgItem(h, IDOK); });
  EXPECT_EQ(caption, "疾风撤单");
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(dlg.m_btnOK.HostControl(), nullptr);
}

}  // namespace
