// The combo box, up-down, tab, date-time picker and tooltip windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/combo_box.h"
#include "platform/controls/date_time_picker.h"
#include "platform/controls/tab_control.h"
#include "platform/controls/tooltip.h"
#include "platform/controls/up_down.h"
#include "platform/gdi/objects.h"
#include "platform/ui/driver.h"
#include "platform/ui/keys.h"
#include "tests/platform/controls/control_fixture.h"

namespace fyx::controls {
namespace {

class ComboTest : public ctltest::ControlTest {
 protected:
  HWND MakeCombo(DWORD type, int id = 300) {
    HWND c = Child(WC_COMBOBOX, type | WS_VSCROLL, id, 120, 200);
    for (const char* s : {"买入", "卖出", "融资"})
      SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    return c;
  }
  size_t SelChanges() const { return HeardOf(WM_COMMAND, CBN_SELCHANGE).size(); }
};

TEST_F(ComboTest, ProgrammaticSelectionSendsNothing) {
  for (DWORD type : {CBS_DROPDOWNLIST, CBS_DROPDOWN}) {
    SCOPED_TRACE(type);
    HWND c = MakeCombo(type);
    ClearHeard();
    EXPECT_EQ(SendMessage(c, CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(GetWindowTextString(c), "卖出");
    EXPECT_EQ(SendMessage(c, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("融")), 2);
    EXPECT_EQ(SendMessage(c, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(GetWindowTextString(c), "");
    SendMessage(c, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(SendMessage(c, CB_SETCURSEL, 7, 0), CB_ERR);  // out of range clears
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), CB_ERR);
    SendMessage(c, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(c, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SelChanges(), 0u);
    EXPECT_TRUE(HeardOf(WM_COMMAND, CBN_EDITCHANGE).empty());
    DestroyWindow(c);
  }
}

TEST_F(ComboTest, UserSelectionNotifies) {
  HWND c = MakeCombo(CBS_DROPDOWNLIST);
  int seen_selection = -2;
  ClearHeard();
  ASSERT_TRUE(ChooseComboItem(c, 2));
  EXPECT_EQ(SelChanges(), 1u);
  EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 2);
  EXPECT_FALSE(ChooseComboItem(c, 3));
  // Keys in a focused drop list move the selection and notify.
  SetFocus(c);
  fyx::ui::PressKey(VK_UP);
  EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SelChanges(), 2u);
  (void)seen_selection;
}

TEST_F(ComboTest, ItemsDataAndTexts) {
  HWND c = MakeCombo(CBS_DROPDOWNLIST);
  EXPECT_EQ(SendMessage(c, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessage(c, CB_SETITEMDATA, 1, 4242), CB_OKAY);
  EXPECT_EQ(SendMessage(c, CB_GETITEMDATA, 1, 0), 4242);
  EXPECT_EQ(SendMessage(c, CB_GETITEMDATA, 5, 0), CB_ERR);
  const LRESULT len = SendMessage(c, CB_GETLBTEXTLEN, 0, 0);
  EXPECT_EQ(len, 6);  // the bytes the text takes in the buffer
  std::string buf(static_cast<size_t>(len) + 1, '\0');
  EXPECT_EQ(SendMessage(c, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buf.data())), len);
  EXPECT_STREQ(buf.c_str(), "买入");
  EXPECT_EQ(SendMessage(c, CB_GETLBTEXT, 9, reinterpret_cast<LPARAM>(buf.data())), CB_ERR);
  EXPECT_EQ(SendMessage(c, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("卖出")), 1);
  // A drop list has no edit: WM_SETTEXT is refused.
  EXPECT_EQ(SendMessage(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")), CB_ERR);
  // The closed height comes from the selection field.
  EXPECT_EQ(SendMessage(c, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 16), CB_OKAY);
  EXPECT_EQ(SendMessage(c, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 16);
  RECT rc;
  GetWindowRect(c, &rc);
  EXPECT_EQ(rc.bottom - rc.top, 22);
  EXPECT_EQ(SendMessage(c, CB_SETDROPPEDWIDTH, 150, 0), 150);
  EXPECT_EQ(SendMessage(c, CB_GETDROPPEDWIDTH, 0, 0), 150);
}

// Closed, a combo box is as high as its font makes it, whatever height it
// was made with (that one is the dropped list's).
TEST_F(ComboTest, TheClosedHeightComesFromTheFont) {
  struct Case {
    int font;
    int closed;
  };
  for (const Case& c : {Case{12, 19}, Case{13, 21}, Case{16, 26}}) {
    SCOPED_TRACE(c.font);
    for (DWORD type : {CBS_DROPDOWNLIST, CBS_DROPDOWN}) {
      HWND combo = MakeCombo(type);
      HFONT font = CreateFont(-c.font, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "宋体");
      SendMessage(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
      RECT rc;
      GetWindowRect(combo, &rc);
      EXPECT_EQ(rc.bottom - rc.top, c.closed);
      EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), c.closed - 6);
      DestroyWindow(combo);
      DeleteObject(font);
    }
  }
}

TEST_F(ComboTest, DropDownEditReportsUserTypingOnly) {
  HWND c = MakeCombo(CBS_DROPDOWN);
  HWND edit = GetDlgItem(c, kComboEditId);
  ASSERT_NE(edit, nullptr);
  ClearHeard();
  SetWindowText(c, "510050");
  EXPECT_EQ(GetWindowTextString(c), "510050");
  EXPECT_EQ(GetWindowTextString(edit), "510050");
  EXPECT_TRUE(HeardOf(WM_COMMAND, CBN_EDITCHANGE).empty());
  SetFocus(c);
  EXPECT_EQ(GetFocus(), edit);
  SendMessage(edit, EM_SETSEL, 0, -1);
  fyx::ui::TypeText("6");
  EXPECT_EQ(GetWindowTextString(c), "6");
  auto changes = HeardOf(WM_COMMAND, CBN_EDITCHANGE);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].id, 300u);
  EXPECT_EQ(changes[0].from, c);
  // A user pick writes the item into the edit.
  ChooseComboItem(c, 1);
  EXPECT_EQ(GetWindowTextString(c), "卖出");
  EXPECT_EQ(HeardOf(WM_COMMAND, CBN_EDITCHANGE).size(), 1u);
}

class UpDownTest : public ctltest::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    edit_ = Child(WC_EDIT, ES_AUTOHSCROLL, 400, 80, 20);
    spin_ = Child(UPDOWN_CLASS, UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 401, 16, 20);
  }
  HWND edit_ = nullptr;
  HWND spin_ = nullptr;
};

TEST_F(UpDownTest, DefaultRangeGivesMinusOneForUp) {
  EXPECT_EQ(SendMessage(spin_, UDM_GETBUDDY, 0, 0), reinterpret_cast<LRESULT>(edit_));
  EXPECT_EQ(SendMessage(spin_, UDM_GETRANGE, 0, 0), MAKELONG(0, 100));  // upper 0, lower 100
  SendMessage(spin_, UDM_SETPOS, 0, MAKELONG(50, 0));
  ClearHeard();
  ASSERT_TRUE(ClickUpDown(spin_, true));
  ASSERT_TRUE(ClickUpDown(spin_, false));
  auto deltas = HeardOf(WM_NOTIFY, UDN_DELTAPOS);
  ASSERT_EQ(deltas.size(), 2u);
  EXPECT_EQ(deltas[0].item, 50);  // iPos
  EXPECT_EQ(deltas[0].sub, -1);   // iDelta for up
  EXPECT_EQ(deltas[1].item, 49);
  EXPECT_EQ(deltas[1].sub, 1);
  EXPECT_EQ(GetWindowTextString(edit_), "50");
}

TEST_F(UpDownTest, CancelAndLimits) {
  SendMessage(spin_, UDM_SETRANGE32, 1, 10);
  SendMessage(spin_, UDM_SETPOS32, 0, 10);
  on_notify_ = [](NMHDR* h) -> LRESULT { return h->code == UDN_DELTAPOS; };
  ClickUpDown(spin_, false);
  EXPECT_EQ(SendMessage(spin_, UDM_GETPOS32, 0, 0), 10);  // cancelled
  on_notify_ = nullptr;
  ClearHeard();
  ClickUpDown(spin_, true);  // at the limit: still told, position stays
  EXPECT_EQ(HeardOf(WM_NOTIFY, UDN_DELTAPOS).size(), 1u);
  EXPECT_EQ(SendMessage(spin_, UDM_GETPOS32, 0, 0), 10);
  EXPECT_TRUE(HeardOf(WM_VSCROLL, SB_THUMBPOSITION).empty());
  ClickUpDown(spin_, false);
  EXPECT_EQ(HeardOf(WM_VSCROLL, SB_THUMBPOSITION).size(), 1u);
  EnableWindow(spin_, FALSE);
  EXPECT_FALSE(ClickUpDown(spin_, true));
}

TEST_F(UpDownTest, SetPosWritesTheBuddyWithoutDeltaPos) {
  SendMessage(spin_, UDM_SETRANGE32, 1, 999999);
  struct Case {
    int pos;
    DWORD extra_style;
    const char* text;
  };
  const Case cases[] = {{999, 0, "999"}, {1000, 0, "1,000"}, {123456, 0, "123,456"}, {1000, UDS_NOTHOUSANDS, "1000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    SetWindowLong(spin_, GWL_STYLE, (GetWindowLong(spin_, GWL_STYLE) & ~static_cast<LONG>(UDS_NOTHOUSANDS)) |
                                        static_cast<LONG>(c.extra_style));
    ClearHeard();
    SendMessage(spin_, UDM_SETPOS32, 0, c.pos);
    EXPECT_EQ(GetWindowTextString(edit_), c.text);
    EXPECT_TRUE(HeardOf(WM_NOTIFY, UDN_DELTAPOS).empty());
    EXPECT_EQ(HeardOf(WM_COMMAND, EN_CHANGE).size(), 1u);  // the buddy edit reports its new text
  }
  // GETPOS reads the buddy back, separators and all.
  SetWindowText(edit_, "2,500");
  EXPECT_EQ(LOWORD(SendMessage(spin_, UDM_GETPOS, 0, 0)), 2500);
  SetWindowText(edit_, "abc");
  EXPECT_EQ(HIWORD(SendMessage(spin_, UDM_GETPOS, 0, 0)), 1);
}

TEST_F(UpDownTest, AlignRightNarrowsTheBuddy) {
  RECT e, s;
  GetWindowRect(edit_, &e);
  GetWindowRect(spin_, &s);
  EXPECT_EQ(e.right - e.left, 64);
  EXPECT_EQ(s.left, e.right);
  EXPECT_EQ(s.bottom - s.top, e.bottom - e.top);
}

class TabTest : public ctltest::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    tab_ = Child(WC_TABCONTROL, 0, 500, 300, 200);
    for (const char* s : {"成交", "汇总", "撤单"}) {
      std::string t = s;
      TCITEM it;
      it.mask = TCIF_TEXT;
      it.pszText = t.data();
      SendMessage(tab_, TCM_INSERTITEM, SendMessage(tab_, TCM_GETITEMCOUNT, 0, 0), reinterpret_cast<LPARAM>(&it));
    }
  }
  HWND tab_ = nullptr;
};

TEST_F(TabTest, SetCurSelIsSilentUserClickNotifies) {
  EXPECT_EQ(SendMessage(tab_, TCM_GETCURSEL, 0, 0), 0);
  ClearHeard();
  EXPECT_EQ(SendMessage(tab_, TCM_SETCURSEL, 2, 0), 0);
  EXPECT_EQ(SendMessage(tab_, TCM_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendMessage(tab_, TCM_SETCURSEL, 9, 0), -1);
  EXPECT_TRUE(NotifyCodes().empty());

  int sel_at_changing = -1, sel_at_change = -1;
  on_notify_ = [&](NMHDR* h) -> LRESULT {
    if (h->code == TCN_SELCHANGING) sel_at_changing = static_cast<int>(SendMessage(tab_, TCM_GETCURSEL, 0, 0));
    if (h->code == TCN_SELCHANGE) sel_at_change = static_cast<int>(SendMessage(tab_, TCM_GETCURSEL, 0, 0));
    return 0;
  };
  RECT rc;
  SendMessage(tab_, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rc));
  EXPECT_EQ(rc.left, 2 + 24 + 12);  // after "成交": 4 bytes x 6 px + 12
  fyx::ui::Click(tab_, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
  EXPECT_EQ(NotifyCodes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
  EXPECT_EQ(sel_at_changing, 2);
  EXPECT_EQ(sel_at_change, 1);

  on_notify_ = [](NMHDR* h) -> LRESULT { return h->code == TCN_SELCHANGING; };
  EXPECT_FALSE(SelectTabByUser(tab_, 0));
  EXPECT_EQ(SendMessage(tab_, TCM_GETCURSEL, 0, 0), 1);
}

using PickerTest = ctltest::ControlTest;
using TooltipTest = ctltest::ControlTest;

SYSTEMTIME Time(int y, int mo, int d, int h, int mi, int s) {
  SYSTEMTIME st;
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(mo);
  st.wDay = static_cast<WORD>(d);
  st.wHour = static_cast<WORD>(h);
  st.wMinute = static_cast<WORD>(mi);
  st.wSecond = static_cast<WORD>(s);
  return st;
}

TEST_F(PickerTest, SetIsSilentUserChangeNotifies) {
  HWND p = Child(DATETIMEPICK_CLASS, DTS_TIMEFORMAT | DTS_RIGHTALIGN, 600, 80, 20);
  SYSTEMTIME st = Time(2026, 12, 28, 9, 30, 5);
  EXPECT_TRUE(SendMessage(p, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st)));
  EXPECT_TRUE(NotifyCodes().empty());
  SYSTEMTIME got;
  EXPECT_EQ(SendMessage(p, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&got)), static_cast<LRESULT>(GDT_VALID));
  EXPECT_EQ(got.wMinute, 30);
  EXPECT_EQ(GetWindowTextString(p), "09:30:05");
  SYSTEMTIME range[2] = {Time(2026, 12, 28, 10, 0, 0), Time(2027, 4, 7, 10, 0, 0)};
  EXPECT_TRUE(SendMessage(p, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range)));
  SendMessage(p, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&got));
  EXPECT_EQ(got.wHour, 10);  // moved into the range
  ASSERT_TRUE(SetDateTimeByUser(p, Time(2027, 1, 4, 11, 0, 0)));
  EXPECT_EQ(NotifyCodes(), (std::vector<UINT>{DTN_DATETIMECHANGE}));
}

TEST_F(TooltipTest, FollowsRelayedMouseMoves) {
  HWND button = Child(WC_BUTTON, 0, 700, 60, 20, "买");
  HWND tip = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, parent_, nullptr,
                            nullptr, nullptr);
  ASSERT_NE(tip, nullptr);
  std::string text = "市价买入";
  TOOLINFO ti;
  ti.uFlags = TTF_IDISHWND;
  ti.hwnd = parent_;
  ti.uId = reinterpret_cast<UINT_PTR>(button);
  ti.lpszText = text.data();
  EXPECT_TRUE(SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
  SendMessage(tip, TTM_SETTIPTEXTCOLOR, RGB(0, 0, 200), 0);
  EXPECT_EQ(SendMessage(tip, TTM_GETTIPTEXTCOLOR, 0, 0), static_cast<LRESULT>(RGB(0, 0, 200)));
  SendMessage(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 5000);
  EXPECT_EQ(SendMessage(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 5000);
  MSG m;
  m.hwnd = button;
  m.message = WM_MOUSEMOVE;
  m.lParam = MAKELPARAM(3, 3);
  SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  EXPECT_EQ(TooltipShownText(tip), "市价买入");
  SendMessage(tip, TTM_ACTIVATE, FALSE, 0);
  EXPECT_EQ(TooltipShownText(tip), "");
  SendMessage(tip, TTM_ACTIVATE, TRUE, 0);
  m.message = WM_LBUTTONDOWN;
  SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  EXPECT_EQ(TooltipShownText(tip), "");
  EXPECT_FALSE(IsWindowVisible(tip));
  DestroyWindow(tip);
}

}  // namespace
}  // namespace fyx::controls
