// Host controls made by class name: their windows and interfaces, the
// placeholder's style and Z place, radio data exchange, labels and the mini
// quote reporting prices, the protected edit, and handing controls back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_codes.h"
#include "hostsim/controls.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/metrics.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/paint.h"
#include "platform/gdi/surface.h"
#include "platform/ui/afx_dialog.h"
#include "platform/ui/afx_wnd.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "tests/hostsim/window_fixture.h"

namespace {

using hostsim_test::SeenOf;
using hostsim_test::WindowFixture;

// Makes host controls by class name through port_ and checks them from three sides: as ordinary
// windows, through the interface the module gets from GetInterface(0), and through side_, which
// finds the simulated object behind a window and keeps a record of each creation. Messages that
// reach the parent window are collected and read back with SeenOf, whose counts add up over a
// test, so later checks build on earlier clicks. Replace swaps a plain placeholder child for a
// host control, and ChildIds then shows the resulting order.
class ControlsTest : public WindowFixture {
 protected:
  HWND Child(HWND parent, const char* cls, int id, DWORD style, RECT rc, const char* text = "") {
    return CreateWindowEx(0, cls, text, style | WS_CHILD | WS_VISIBLE, rc.left, rc.top, rc.right - rc.left,
                          rc.bottom - rc.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr,
                          nullptr);
  }
  // What the module's host-control wrapper does in place of a placeholder.
  IControl* Replace(const char* cls, HWND parent, int id) {
    HWND placeholder = GetDlgItem(parent, id);
    RECT rc;
    GetWindowRect(placeholder, &rc);
    // GetWindowRect answers in screen coordinates, while a child is placed in its parent's client
    // coordinates, so both corners are mapped before the control is made.
    POINT corners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
    MapWindowPoints(nullptr, parent, corners, 2);
    RECT client{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    // Style and caption are read while the placeholder still exists; the new control takes both
    // over, which is how WS_GROUP and WS_TABSTOP survive the swap.
    const DWORD style = static_cast<DWORD>(GetWindowLong(placeholder, GWL_STYLE));
    const std::string text = GetWindowTextString(placeholder);
    IControl* c = port_.CreateControl(cls, parent, &client, static_cast<UINT>(id), style, text.c_str());
    if (!c) return nullptr;
    // The new control goes directly behind the placeholder in Z order, so it inherits that place
    // once the placeholder is destroyed. Destroying first would lose the window that marks the
    // place. The zero position and size are ignored under these flags.
    SetWindowPos(c->GetHwnd(), placeholder, 0, 0, 0, 0, 0x1B);
    DestroyWindow(placeholder);
    return c;
  }
  std::vector<int> ChildIds(HWND parent) {
    std::vector<int> ids;
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so the ids come out in Z
    // order, which is also the dialog's tab order.
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ids.push_back(GetDlgCtrlID(c));
    return ids;
  }
};

TEST_F(ControlsTest, EachClassByNameWithItsWindowAndInterface) {
  HWND parent = Top();
  const char* classes[] = {"ButtonEx", "CheckBoxEx", "RadioButton", "Label", "SoftkeyBtEx", "SafeEdit", "AddinGlance"};
  RECT rc{10, 20, 90, 44};
  UINT id = 1000;
  for (const char* cls : classes) {
    SCOPED_TRACE(cls);
    IControl* c = port_.CreateControl(cls, parent, &rc, ++id, host::kHostControlStyle, "文字");
    ASSERT_NE(c, nullptr);
    HWND h = c->GetHwnd();
    ASSERT_TRUE(IsWindow(h));
    EXPECT_EQ(GetClassNameString(h), cls);
    EXPECT_EQ(GetParent(h), parent);
    EXPECT_EQ(GetDlgCtrlID(h), static_cast<int>(id));
    EXPECT_EQ(GetWindowTextString(h), "文字");
    EXPECT_TRUE(IsWindowVisible(h));
    RECT wr;
    GetWindowRect(h, &wr);
    POINT tl{wr.left, wr.top};
    // The window's corner is taken back to client coordinates to compare with rc: left 10, top 20,
    // and a width of 90 - 10 = 80.
    ScreenToClient(parent, &tl);
    EXPECT_EQ(tl.x, 10);
    EXPECT_EQ(tl.y, 20);
    EXPECT_EQ(wr.right - wr.left, 80);
    EXPECT_NE(c->GetInterface(0), nullptr);
    EXPECT_EQ(c->GetInterface(1), nullptr);
    // The lookup by window must give the very object the port returned, not another wrapper for
    // it.
    EXPECT_EQ(side_->FindControl(h), c);
    // Ordinary control messages.
    EnableWindow(h, FALSE);
    EXPECT_FALSE(IsWindowEnabled(h));
    ShowWindow(h, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(h));
  }
  // An unknown class and a missing parent both end in null, with no control made.
  EXPECT_EQ(port_.CreateControl("NoSuchClass", parent, &rc, 1, host::kHostControlStyle, ""), nullptr);
  EXPECT_EQ(port_.CreateControl("Label", nullptr, &rc, 1, host::kHostControlStyle, ""), nullptr);
  const auto records = side_->Controls();
  // Refused creations are recorded too: seven made plus two refused is nine. Index 7 is the first
  // refusal, with no window, and it does not count as live.
  ASSERT_EQ(records.size(), 9u);
  EXPECT_EQ(records[7].className, "NoSuchClass");
  EXPECT_EQ(records[7].window, nullptr);
  EXPECT_EQ(side_->LiveControls(), 7);
}

TEST_F(ControlsTest, PlaceholdersKeepStyleAndZPlaceAndRadiosExchange) {
  HWND dlg = Top();
  Child(dlg, WC_EDIT, 10, WS_TABSTOP | WS_GROUP, {5, 5, 100, 25});
  // WS_GROUP on 11 opens the radio group and WS_GROUP on 15 opens the next one, so the group runs
  // from 11 to 14 with the label 12 in its middle.
  Child(dlg, WC_BUTTON, 11, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, {5, 30, 100, 50}, "买入");
  Child(dlg, WC_STATIC, 12, 0, {5, 55, 100, 75}, "说明");
  Child(dlg, WC_BUTTON, 13, BS_AUTORADIOBUTTON, {5, 80, 100, 100}, "卖出");
  Child(dlg, WC_BUTTON, 14, BS_AUTORADIOBUTTON, {5, 105, 100, 125}, "撤单");
  Child(dlg, WC_BUTTON, 15, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, {5, 130, 100, 150}, "确定");
  ASSERT_NE(Replace("RadioButton", dlg, 11), nullptr);
  ASSERT_NE(Replace("Label", dlg, 12), nullptr);
  ASSERT_NE(Replace("RadioButton", dlg, 13), nullptr);
  ASSERT_NE(Replace("RadioButton", dlg, 14), nullptr);
  ASSERT_NE(Replace("ButtonEx", dlg, 15), nullptr);
  EXPECT_EQ(ChildIds(dlg), (std::vector<int>{10, 11, 12, 13, 14, 15})) << "each took its placeholder's place";
  HWND r1 = GetDlgItem(dlg, 11);
  EXPECT_EQ(GetClassNameString(r1), "RadioButton");
  EXPECT_EQ(GetWindowTextString(r1), "买入");
  const DWORD style = static_cast<DWORD>(GetWindowLong(r1, GWL_STYLE));
  EXPECT_EQ(style & (WS_GROUP | WS_TABSTOP), WS_GROUP | WS_TABSTOP);
  EXPECT_EQ(GetNextDlgTabItem(dlg, GetDlgItem(dlg, 10), FALSE), r1) << "tab order follows the placeholder's place";

  CWnd wnd;
  wnd.Attach(dlg);
  int value = 2;
  {
    CDataExchange dx(&wnd, FALSE);
    // The value is a zero-based index that counts radio buttons only: 11 is 0, 13 is 1 and 14 is
    // 2. Had the label been counted, 2 would have meant 13.
    DDX_Radio(&dx, 11, value);
  }
  EXPECT_EQ(SendMessage(GetDlgItem(dlg, 14), BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED))
      << "the label between them is not counted";
  // Clicking 13 has to clear 14, which works only while both are automatic radio buttons in one
  // group.
  fyx::ui::Click(GetDlgItem(dlg, 13));
  EXPECT_EQ(SendMessage(GetDlgItem(dlg, 14), BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
  {
    CDataExchange dx(&wnd, TRUE);
    // TRUE turns the exchange round, from controls to value; 13 is now checked, so the index read
    // is 1.
    DDX_Radio(&dx, 11, value);
  }
  EXPECT_EQ(value, 1);
  // The local CWnd did not create this window, so it lets go of the handle before its destructor
  // runs.
  wnd.Detach();
}

TEST_F(ControlsTest, RadioButtonCountsAsRadioWhateverItsStyle) {
  HWND parent = Top();
  RECT rc{0, 0, 50, 20};
  struct Case {
    const char* cls;
    DWORD style;
    bool radio;
  } cases[] = {{"RadioButton", host::kHostControlStyle, true},
               {"RadioButton", host::kHostControlStyle | BS_AUTORADIOBUTTON, true},
               {"ButtonEx", host::kHostControlStyle, false},
               {"CheckBoxEx", host::kHostControlStyle | BS_AUTOCHECKBOX, false},
               {"Label", host::kHostControlStyle, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    IControl* ctl = port_.CreateControl(c.cls, parent, &rc, 1, c.style, "");
    ASSERT_NE(ctl, nullptr);
    // MFC's DDX_Radio sends this message to recognise the radio buttons of a group; a control that
    // answers without the flag would be passed over and shift the indexes.
    EXPECT_EQ((SendMessage(ctl->GetHwnd(), WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0, c.radio);
  }
}

TEST_F(ControlsTest, CheckBoxKeepsItsCheckAndButtonsTheirCaption) {
  HWND parent = Top();
  RECT rc{10, 10, 100, 30};
  IControl* box = port_.CreateControl("CheckBoxEx", parent, &rc, 7, host::kHostControlStyle | BS_AUTOCHECKBOX, "");
  ASSERT_NE(box, nullptr);
  SendMessage(box->GetHwnd(), BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessage(box->GetHwnd(), BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
  // An automatic check box flips its own state on a click, so the check set by message is cleared
  // with no help from the parent.
  fyx::ui::Click(box->GetHwnd());
  EXPECT_EQ(SendMessage(box->GetHwnd(), BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
  RECT below{10, 40, 100, 60};
  IControl* button = port_.CreateControl("ButtonEx", parent, &below, 8, host::kHostControlStyle, "锁定");
  auto* own = static_cast<IButtonExCtrl*>(button->GetInterface(0));
  own->SetText("解锁");
  own->SetTextColor(RGB(255, 0, 0));
  // Text set through the interface must also be the window's text, since other code may read the
  // caption from the window.
  EXPECT_EQ(GetWindowTextString(button->GetHwnd()), "解锁");
  fyx::ui::Click(button->GetHwnd());
  const auto commands = SeenOf(WM_COMMAND);
  ASSERT_FALSE(commands.empty());
  // The low word of wParam is the control's id, 8, and the high word the notification code.
  EXPECT_EQ(commands.back().wp, MAKEWPARAM(8, BN_CLICKED)) << "a click reaches the parent as a command";
  EXPECT_EQ(commands.back().lp, reinterpret_cast<LPARAM>(button->GetHwnd()));
  EXPECT_EQ(side_->FindControl(button->GetHwnd())->TextColor(), RGB(255, 0, 0));
  // The general control interface and the button's own interface set one and the same colour, and
  // the later call wins.
  button->SetTextColor(RGB(0, 0, 255));
  EXPECT_EQ(side_->FindControl(button->GetHwnd())->TextColor(), RGB(0, 0, 255));
}

// A locked price shows on its button in the colour the module gave it, and
// host controls draw in the font of the dialog they stand in.
TEST_F(ControlsTest, HostButtonsPaintInTheirOwnColourAndTheParentsFont) {
  HWND parent = Top();
  HFONT dialogFont = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "宋体");
  // The parent gets its font before the control is made, and the control already answers with that
  // font right after creation.
  SendMessage(parent, WM_SETFONT, reinterpret_cast<WPARAM>(dialogFont), FALSE);
  RECT rc{10, 10, 100, 30};
  IControl* button = port_.CreateControl("ButtonEx", parent, &rc, 8, host::kHostControlStyle, "卖三");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(SendMessage(button->GetHwnd(), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(dialogFont));
  static_cast<IButtonExCtrl*>(button->GetInterface(0))->SetTextColor(RGB(255, 0, 0));
  // Forces the pending paint now, so that Ops has this button's drawing to return.
  UpdateWindow(button->GetHwnd());
  auto ops = fyx::gdi::Ops(button->GetHwnd());
  const fyx::gdi::DrawOp* caption = fyx::gdi::FindText(ops, "卖三");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->state.text_colour, RGB(255, 0, 0));
  EXPECT_EQ(caption->state.font, dialogFont);
  // Still a button: its face and frame are drawn.
  EXPECT_EQ(fyx::gdi::ColourAt(ops, POINT{0, 0}), GetSysColor(COLOR_3DHIGHLIGHT));

  RECT below{10, 40, 100, 60};
  IControl* box = port_.CreateControl("CheckBoxEx", parent, &below, 9, host::kHostControlStyle | BS_AUTOCHECKBOX, "");
  ASSERT_NE(box, nullptr);
  SendMessage(box->GetHwnd(), BM_SETCHECK, BST_CHECKED, 0);
  UpdateWindow(box->GetHwnd());
  ops = fyx::gdi::Ops(box->GetHwnd());
  // The box is 90 x 20, so y = 10 is half way down, where the mark crosses x = 6. The point is in
  // the control's own coordinates.
  EXPECT_EQ(fyx::gdi::ColourAt(ops, POINT{6, 10}), GetSysColor(COLOR_WINDOWTEXT)) << "its check mark";
  // The windows still use the font, so they are destroyed before it is deleted.
  DestroyWindow(parent);
  DeleteObject(dialogFont);
}

TEST_F(ControlsTest, LabelsAreTransparentUntilTheyReportPrices) {
  HWND parent = Top();
  RECT rc{20, 20, 120, 40};
  IControl* c = port_.CreateControl("Label", parent, &rc, 1364, host::kHostControlStyle, "10.01");
  ASSERT_NE(c, nullptr);
  HWND label = c->GetHwnd();
  // No click message is set yet, so the label lets the mouse through and the parent gets the
  // button press itself.
  fyx::ui::Click(label);
  EXPECT_EQ(SeenOf(WM_LBUTTONDOWN).size(), 1u) << "the click fell through to the parent";
  EXPECT_TRUE(SeenOf(host::WM_HQ_PRICE_CLICK).empty());

  auto* own = static_cast<ILabelCtrl*>(c->GetInterface(0));
  // Setting a click message is what makes the label take the mouse; the parent's count of raw
  // button presses stays at 1 from here on.
  own->SetClickMessage(1, 1, host::WM_HQ_PRICE_CLICK);
  own->SetDblClickMessage(1, host::WM_HQ_PRICE_DBLCLK);
  own->SetMenuMessage(1, host::WM_HQ_PRICE_MENU);
  // The level comes back as lParam of the click and menu messages, which tells the receiver which
  // label was used.
  own->SetLevel(11);
  fyx::ui::Click(label);
  EXPECT_EQ(SeenOf(WM_LBUTTONDOWN).size(), 1u) << "now the label takes it";
  auto clicks = SeenOf(host::WM_HQ_PRICE_CLICK);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].hwnd, parent);
  // wParam carries the price in thousandths. 10.01 has no exact binary form, so cutting off the
  // product instead of rounding could lose a thousandth.
  EXPECT_EQ(clicks[0].wp, 10010u) << "10.01 x 1000, not 10009";
  EXPECT_EQ(clicks[0].lp, 11);
  POINT mid{50, 10};
  fyx::ui::DoubleClick(label, mid);
  EXPECT_EQ(SeenOf(host::WM_HQ_PRICE_DBLCLK).size(), 1u);
  fyx::ui::RightClick(label, mid);
  ASSERT_EQ(SeenOf(host::WM_HQ_PRICE_MENU).size(), 1u);
  EXPECT_EQ(SeenOf(host::WM_HQ_PRICE_MENU)[0].lp, 11);

  auto* sim = static_cast<hostsim::SimLabelControl*>(side_->FindControl(label));
  struct Case {
    const char* text;
    DWORD want;
  } cases[] = {{"9.999", 9999}, {"0.001", 1}, {"1234.5", 1234500}, {"", 0}, {"-", 0}, {"-1.5", 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    own->SetText(k.text);
    EXPECT_EQ(sim->PriceWord(), k.want);
  }
}

TEST_F(ControlsTest, MiniQuoteReportsClicksAndNewQuotes) {
  HWND parent = Top();
  RECT rc{0, 0, 200, 120};
  IControl* c = port_.CreateControl("AddinGlance", parent, &rc, 7009, host::kHostControlStyle, "");
  ASSERT_NE(c, nullptr);
  auto* glance = static_cast<IGlanceCtrl*>(c->GetInterface(0));
  char buf[32];
  EXPECT_FALSE(glance->GetField(host::kGlanceFieldPrice, buf, sizeof buf, 0)) << "no security yet";
  glance->SetCode("600000");
  // One message number serves both clicks and new quotes, so the receiver has to tell them apart
  // by the parameters.
  glance->SetNotify(1, host::WM_HQ_PRICE_CLICK);
  glance->SetOption(0, 1);
  ASSERT_TRUE(glance->GetField(host::kGlanceFieldPrice, buf, sizeof buf, 0));
  EXPECT_STREQ(buf, "10.00");
  EXPECT_FALSE(glance->GetField(950, buf, sizeof buf, 0));
  // A field the control does not serve also empties the buffer, so the 10.00 from the call before
  // does not linger in it.
  EXPECT_STREQ(buf, "");

  fyx::ui::Click(c->GetHwnd());
  auto seen = SeenOf(host::WM_HQ_PRICE_CLICK);
  ASSERT_EQ(seen.size(), 1u);
  // A click carries the price in thousandths, 10.00 as 10000, with 0 in lParam.
  EXPECT_EQ(seen[0].wp, 10000u);
  EXPECT_EQ(seen[0].lp, 0);

  host_->Quotes().Move("600000", 10.05);
  host_->Quotes().Move("000001", 12.10);  // not shown: no notice
  // The queue is emptied before counting, so a notice wrongly sent for 000001 would show up as
  // well.
  fyx::ui::PumpUntilIdle();
  seen = SeenOf(host::WM_HQ_PRICE_CLICK);
  ASSERT_EQ(seen.size(), 2u);
  // A new quote carries 1000 in both words and not the price, which would be 10050. The receiver
  // has to fetch the price with GetField, as done below.
  EXPECT_EQ(seen[1].wp, 1000u);
  EXPECT_EQ(seen[1].lp, 1000);
  glance->GetField(host::kGlanceFieldPrice, buf, sizeof buf, 0);
  EXPECT_STREQ(buf, "10.05");

  glance->SetCode("");
  host_->Quotes().Move("600000", 10.10);
  fyx::ui::PumpUntilIdle();
  // The count stays at 2: after the code was changed, a move of 600000 no longer brings a notice.
  EXPECT_EQ(SeenOf(host::WM_HQ_PRICE_CLICK).size(), 2u);
}

TEST_F(ControlsTest, SafeEditTextAndOptionWord) {
  HWND parent = Top();
  RECT rc{0, 0, 100, 20};
  IControl* c = port_.CreateControl("SafeEdit", parent, &rc, 5, host::kHostControlStyle | ES_PASSWORD, "");
  ASSERT_NE(c, nullptr);
  auto* edit = static_cast<ISafeEditCtrl*>(c->GetInterface(0));
  edit->SetText("密码12");
  char buf[6];
  // Six bytes leave five for text besides the terminator. Each of the two Chinese characters takes
  // three bytes, so the second would end at byte 6 and is left out whole. The full text is 3 + 3 +
  // 1 + 1 = 8 bytes.
  EXPECT_EQ(edit->GetText(buf, sizeof buf), 3) << "never splits a character";
  EXPECT_STREQ(buf, "密");
  char full[32];
  EXPECT_EQ(edit->GetText(full, sizeof full), 8);
  EXPECT_STREQ(full, "密码12");
  const DWORD word = edit->GetOptionWord();
  edit->SetOption4(30);
  edit->SetOptionWord(word | 4);
  // The word reads back exactly as set, so the separate option 4 set just before has not leaked
  // into it.
  EXPECT_EQ(edit->GetOptionWord(), word | 4);
  EXPECT_EQ(static_cast<hostsim::SimSafeEditControl*>(side_->FindControl(c->GetHwnd()))->Option4(), 30);
  // Typed into like any edit.
  edit->SetText("");
  // Typed keys go to the window with the focus, so the edit takes it first; it was emptied so that
  // only the typed digits are read back.
  SetFocus(c->GetHwnd());
  fyx::ui::TypeText("8642");
  EXPECT_EQ(edit->GetText(full, sizeof full), 4);
  EXPECT_STREQ(full, "8642");
}

TEST_F(ControlsTest, HandingBackDestroysTheWindowOnce) {
  HWND parent = Top();
  RECT rc{0, 0, 100, 20};
  IControl* a = port_.CreateControl("ButtonEx", parent, &rc, 1, host::kHostControlStyle, "");
  IControl* b = port_.CreateControl("Label", parent, &rc, 2, host::kHostControlStyle, "");
  ASSERT_TRUE(a && b);
  HWND ha = a->GetHwnd(), hb = b->GetHwnd();
  port_.DestroyControl(a);
  EXPECT_FALSE(IsWindow(ha));
  EXPECT_EQ(side_->LiveControls(), 1);
  // The pointer was handed back already; passing it again must not lower the count of live
  // controls, which is still 1 further down.
  port_.DestroyControl(a);  // a second time: nothing
  // The parent goes first: the control's window goes with it, the object
  // stays until it is handed back.
  DestroyWindow(parent);
  EXPECT_FALSE(IsWindow(hb));
  EXPECT_EQ(side_->LiveControls(), 1);
  port_.DestroyControl(b);
  EXPECT_EQ(side_->LiveControls(), 0);
  const auto records = side_->Controls();
  ASSERT_EQ(records.size(), 2u);
  // Records outlast both window and object, so a test can still see afterwards that each control
  // was handed back.
  EXPECT_TRUE(records[0].handedBack);
  EXPECT_TRUE(records[1].handedBack);
}

}  // namespace
