// The basic controls: edit, button, check box, radio button, static.
#include "platform/ui/afx_controls.h"
#include "platform/ui/keys.h"
#include "tests/platform/ui/ui_fixture.h"

namespace fyx::ui::test {
namespace {

class ControlsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    top = Top(WS_POPUP | WS_VISIBLE, {0, 0, 400, 300});
  }
  // WM_COMMAND notifications the parent got: (id, code).
  std::vector<std::pair<int, UINT>> Commands() {
    std::vector<std::pair<int, UINT>> out;
    for (const Seen& s : Log()) {
      if (s.hwnd == top && s.msg == WM_COMMAND) out.emplace_back(LOWORD(s.wp), HIWORD(s.wp));
    }
    return out;
  }
  HWND Edit(int id, DWORD style = WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL) {
    return Child(top, id, style, {10, 10, 200, 30}, WC_EDIT);
  }
  HWND top = nullptr;
};

using Notes = std::vector<std::pair<int, UINT>>;

TEST_F(ControlsTest, SettingAnEditsTextSendsEnChangeEvenWhenUnchanged) {
  HWND single = Edit(10);
  HWND multi = Edit(11, WS_VISIBLE | ES_MULTILINE | ES_READONLY);
  Log().clear();
  SetWindowText(single, "100");
  SetWindowText(single, "100");
  SetWindowText(multi, "lines");
  EXPECT_EQ(Commands(), (Notes{{10, EN_CHANGE}, {10, EN_CHANGE}}));
  EXPECT_EQ(SendMessage(single, EM_GETSEL, 0, 0), MAKELONG(0, 0));  // caret at 0, no selection
}

TEST_F(ControlsTest, TheLimitBindsTypingOnly) {
  HWND e = Edit(10);
  SendMessage(e, EM_LIMITTEXT, 3, 0);
  EXPECT_EQ(SendMessage(e, EM_GETLIMITTEXT, 0, 0), 3);
  SetWindowText(e, "123456");  // not bound by the limit
  EXPECT_EQ(GetWindowTextString(e), "123456");
  SetWindowText(e, "");
  SetFocus(e);
  Log().clear();
  TypeText("12345");
  EXPECT_EQ(GetWindowTextString(e), "123");
  EXPECT_EQ(Commands(), (Notes{{10, EN_CHANGE}, {10, EN_CHANGE}, {10, EN_CHANGE}, {10, EN_MAXTEXT}, {10, EN_MAXTEXT}}));
  // A double-byte character counts two bytes.
  SetWindowText(e, "买");
  SendMessage(e, EM_SETSEL, 2, -1);
  TypeText("12");
  EXPECT_EQ(GetWindowTextString(e), "买1");
  SendMessage(e, EM_LIMITTEXT, 0, 0);
  EXPECT_EQ(SendMessage(e, EM_GETLIMITTEXT, 0, 0), 32767);
}

TEST_F(ControlsTest, TypingReplacesTheSelectionAndSelectionRules) {
  HWND e = Edit(10);
  CEdit edit;
  edit.Attach(e);
  SetWindowText(e, "600000");
  struct Sel {
    int start, end;
    int want_start, want_end;
  } cases[] = {{0, -1, 0, 6}, {6, -1, 6, 6}, {2, 4, 2, 4}, {4, 2, 2, 4}, {3, 99, 3, 6}};
  for (const Sel& c : cases) {
    SCOPED_TRACE(c.start * 100 + c.end);
    edit.SetSel(c.start, c.end);
    int s = 0, t = 0;
    edit.GetSel(s, t);
    EXPECT_EQ(s, c.want_start);
    EXPECT_EQ(t, c.want_end);
  }
  edit.SetSel(2, 4);
  edit.SetSel(-1, 0);  // no selection, the caret stays
  int s = 0, t = 0;
  edit.GetSel(s, t);
  EXPECT_EQ(s, t);
  SetFocus(e);
  edit.SetSel(1, 5);
  TypeText("9");
  EXPECT_EQ(GetWindowTextString(e), "690");
  TypeText("\b\b");
  EXPECT_EQ(GetWindowTextString(e), "0");
  // Selection positions never split a character.
  SetWindowText(e, "买入");
  edit.SetSel(1, 3);
  edit.GetSel(s, t);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(t, 2);
  edit.Detach();
}

TEST_F(ControlsTest, ReadOnlyRefusesTypingAndPasswordHidesOnlyThePicture) {
  HWND ro = Edit(10, WS_VISIBLE | ES_READONLY);
  SetFocus(ro);
  TypeText("12");
  EXPECT_EQ(GetWindowTextString(ro), "");
  HWND pw = Edit(11, WS_VISIBLE | ES_PASSWORD);
  EXPECT_EQ(SendMessage(pw, EM_GETPASSWORDCHAR, 0, 0), '*');
  SetFocus(pw);
  TypeText("abc");
  EXPECT_EQ(GetWindowTextString(pw), "abc");
  SendMessage(pw, EM_SETPASSWORDCHAR, 0, 0);
  EXPECT_EQ(SendMessage(pw, EM_GETPASSWORDCHAR, 0, 0), 0);
}

TEST_F(ControlsTest, EditFocusNotifications) {
  HWND a = Edit(10);
  HWND b = Edit(11);
  SetFocus(a);
  Log().clear();
  SetFocus(b);
  EXPECT_EQ(Commands(), (Notes{{10, EN_KILLFOCUS}, {11, EN_SETFOCUS}}));
}

TEST_F(ControlsTest, ChecksAndRadios) {
  HWND check = Child(top, 20, WS_VISIBLE | BS_AUTOCHECKBOX, {10, 10, 100, 30}, WC_BUTTON, "check");
  HWND r1 = Child(top, 21, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, {10, 40, 100, 60}, WC_BUTTON, "r1");
  HWND r2 = Child(top, 22, WS_VISIBLE | BS_AUTORADIOBUTTON, {10, 70, 100, 90}, WC_BUTTON, "r2");
  HWND r3 = Child(top, 23, WS_VISIBLE | BS_AUTORADIOBUTTON, {10, 100, 100, 120}, WC_BUTTON, "r3");
  HWND other = Child(top, 24, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, {10, 130, 100, 150}, WC_BUTTON, "x");
  LRESULT state_in_handler = -1;
  CurrentHandler() = [&](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_COMMAND && LOWORD(wp) == 20) state_in_handler = SendMessage(check, BM_GETCHECK, 0, 0);
    return std::nullopt;
  };
  Log().clear();
  SendMessage(check, BM_SETCHECK, BST_CHECKED, 0);  // no notification
  SendMessage(other, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_TRUE(Commands().empty());
  Click(check);
  EXPECT_EQ(state_in_handler, BST_UNCHECKED);  // toggled before BN_CLICKED
  EXPECT_EQ(Commands(), (Notes{{20, BN_CLICKED}}));
  SendMessage(r1, BM_SETCHECK, BST_CHECKED, 0);
  SendMessage(r3, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessage(r1, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(r3, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessage(other, BM_GETCHECK, 0, 0), BST_CHECKED);  // another group
  EXPECT_EQ(SendMessage(r2, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON, DLGC_RADIOBUTTON);
  EXPECT_EQ(SendMessage(check, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON, 0);
}

TEST_F(ControlsTest, PushButtonClickAndStaticText) {
  HWND ok = Child(top, IDOK, WS_VISIBLE | BS_DEFPUSHBUTTON, {10, 10, 100, 30}, WC_BUTTON, "OK");
  HWND label = Child(top, 30, WS_VISIBLE | SS_LEFT, {10, 40, 100, 60}, WC_STATIC, "old");
  Log().clear();
  Click(ok);
  SendMessage(ok, BM_CLICK, 0, 0);
  EXPECT_EQ(Commands(), (Notes{{IDOK, BN_CLICKED}, {IDOK, BN_CLICKED}}));
  EXPECT_EQ(SendMessage(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  Log().clear();
  SetWindowText(label, "new");
  EXPECT_EQ(GetWindowTextString(label), "new");
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(SendMessage(label, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
}

}  // namespace
}  // namespace fyx::ui::test
