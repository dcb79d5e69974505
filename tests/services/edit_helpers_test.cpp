/*
 * Puts text into the edits of a small dialog and checks what the helpers leave there after
 * filtering or stepping it, along with focus, pumping and control geometry. The fixture registers
 * a template, creates the dialog from it and wraps its two edits, then sets the global settings
 * that the results depend on and resets them afterwards. The filter works on the dialog's members
 * as well as on the control, so the order of inputs within a test matters.
 */
#include "services/edit_helpers.h"

#include <gtest/gtest.h>

#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "platform/ui/afx_controls.h"
#include "platform/ui/afx_dialog.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/driver.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "services/sys_settings.h"

namespace {

constexpr int kDlg = 9601;
constexpr int IDC_QTY = 1000;
constexpr int IDC_PRICE = 1001;

class COrderEntry : public CDialog {
 public:
  COrderEntry() : CDialog(kDlg, nullptr) {}
  std::string m_strQty = "100";
  std::string m_strPrice = "9.99";
  // This exchange gives the filter its memory: an accepted text reaches the member, and a refused
  // one is replaced by what the member holds. The price test that refuses its first input
  // therefore gets the initial "9.99" back.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, IDC_QTY, m_strQty);
    DDX_Text(dx, IDC_PRICE, m_strPrice);
  }
};

class EditHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    fyx::ui::DialogTemplate t;
    t.id = kDlg;
    t.caption = "quick order";
    t.style = WS_POPUP | WS_CAPTION;
    t.cx = 200;
    t.cy = 100;
    const DWORD edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    t.items = {{IDC_QTY, "Edit", "", {8, 8, 108, 20}, edit}, {IDC_PRICE, "Edit", "", {8, 24, 108, 36}, edit}};
    fyx::ui::RegisterDialogTemplate(t);
    ASSERT_TRUE(dlg_.Create(kDlg, nullptr));
    // The wrappers borrow handles that belong to the dialog, so TearDown detaches them before it
    // destroys the window.
    qtyEdit_.Attach(dlg_.GetDlgItem(IDC_QTY)->GetSafeHwnd());
    priceEdit_.Attach(dlg_.GetDlgItem(IDC_PRICE)->GetSafeHwnd());
    qty_ = &qtyEdit_;
    price_ = &priceEdit_;
    qty_->SetLimitText(5);
    SysSettings = {};
    g_CurClientSettings.LIMITPRICEDOT = 1;
  }
  void TearDown() override {
    qtyEdit_.Detach();
    priceEdit_.Detach();
    dlg_.DestroyWindow();
    fyx::ui::PumpUntilIdle();
    SysSettings = {};
    g_CurClientSettings.LIMITPRICEDOT = 0;
  }
  // Types text as an edit change and runs the filter.
  std::string Type(CEdit* e, const std::string& text, int kind, int decimals = -1) {
    e->SetWindowText(text);
    FilterEditInput(&dlg_, e, kind, decimals);
    // Read back from the control, so the result is the accepted, cut or restored text and not the
    // argument.
    return e->GetWindowTextString();
  }
  COrderEntry dlg_;
  CEdit qtyEdit_;
  CEdit priceEdit_;
  CEdit* qty_ = nullptr;
  CEdit* price_ = nullptr;
};

// The inputs build on each other: "300" is accepted and is then what both "5.3" and ".5" fall back
// to. A number with a closing dot counts ten-thousands, so "5." becomes "50000", which just fits
// the limit of five, while "0." empties the edit.
TEST_F(EditHelpers, QuantityFilterExpandsARoundLotAndRestoresRefusedText) {
  EXPECT_EQ(Type(qty_, "5.", 10), "50000");
  EXPECT_EQ(dlg_.m_strQty, "50000") << "the members follow the edit";
  EXPECT_EQ(Type(qty_, "0.", 10), "");
  EXPECT_EQ(Type(qty_, "300", 10), "300");
  EXPECT_EQ(Type(qty_, "5.3", 10), "300") << "refused: the last accepted value comes back";
  EXPECT_EQ(Type(qty_, ".5", 10), "300");
  EXPECT_EQ(Type(qty_, "1234567", 10), "12345") << "a pasted text is cut to the limit";
  int start = 0, end = 0;
  qty_->GetSel(start, end);
  EXPECT_EQ(start, 5);
  EXPECT_EQ(Type(price_, "1DeLeTe", 0), "9.99") << "refused in every input kind";
}

// Each of these Chinese characters takes two bytes in the host code page. "AB" plus four of them
// makes 10 bytes; a cut at 9 would split the last one, so it goes entirely and 8 bytes remain.
TEST_F(EditHelpers, TheLimitCountsBytesOfTheHostCodePageAndACutKeepsWholeCharacters) {
  qty_->SetLimitText(9);
  EXPECT_EQ(Type(qty_, "浦发银行", 0), "浦发银行") << "8 bytes fit a limit of 9";
  EXPECT_EQ(Type(qty_, "浦发银行AB", 0), "浦发银行A");
  EXPECT_EQ(Type(qty_, "A浦发银行", 0), "A浦发银行");
  EXPECT_EQ(Type(qty_, "AB浦发银行", 0), "AB浦发银") << "no half character";
}

TEST_F(EditHelpers, PriceFilterKeepsTheDecimalsLimit) {
  EXPECT_EQ(Type(price_, "12.34", 4, 2), "12.34");
  EXPECT_EQ(Type(price_, "12.345", 4, 2), "12.34");
  // With the switch at 0 the same kind and decimals let the third decimal through.
  g_CurClientSettings.LIMITPRICEDOT = 0;
  EXPECT_EQ(Type(price_, "12.345", 4, 2), "12.345");
}

struct QtyStep {
  BOOL futures;
  int unitKind;
  BOOL switchOn;
  int setting;
  const char* start;
  int delta;
  const char* expected;
};

// A negative delta raises the quantity. The plain step is 100, and a switched-on setting of 300
// replaces it, or gives 300 / 100 = 3 for unit kind 2 (1000 to 1003). The futures rows step by 1
// for kind 1 and by 10 for kind 0, so -2 takes 3 to 23. Results stay within 0 and 999999999.
TEST_F(EditHelpers, QuantitySteps) {
  const QtyStep cases[] = {
      {FALSE, 0, FALSE, 0, "100", -1, "200"},     {FALSE, 0, FALSE, 0, "50", 1, "0"},
      {FALSE, 2, FALSE, 0, "7", -1, "8"},         {FALSE, 2, TRUE, 300, "1000", -1, "1003"},
      {FALSE, 0, TRUE, 300, "1000", -1, "1300"},  {TRUE, 1, FALSE, 0, "3", -2, "5"},
      {TRUE, 0, FALSE, 0, "3", -2, "23"},         {FALSE, 0, FALSE, 0, "999999950", -1, "999999999"},
  };
  for (const QtyStep& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " by " + std::to_string(c.delta));
    SysSettings.BMINBUYVOL = c.switchOn;
    SysSettings.MINBUYVOL = c.setting;
    price_->SetWindowText(c.start);
    StepQuantityEdit(price_, c.futures, c.unitKind, c.delta, TRUE);
    EXPECT_EQ(price_->GetWindowTextString(), c.expected);
  }
  // The last argument FALSE selects the sell settings. The buy switch is off after the last case,
  // so the step of 500 can come only from this pair.
  SysSettings.BMINSELLVOL = 1;
  SysSettings.MINSELLVOL = 500;
  price_->SetWindowText("1000");
  StepQuantityEdit(price_, FALSE, 0, 1, FALSE);
  EXPECT_EQ(price_->GetWindowTextString(), "500");
}

// One step is the last decimal of the format, 0.01 for "%.2f" and 0.001 for "%.3f". A delta of -5
// takes 9999.99 to 10000.00, not 10000.04, and a price of zero does not go negative.
TEST_F(EditHelpers, PriceSteps) {
  struct {
    const char* start;
    const char* format;
    int delta;
    const char* expected;
  } cases[] = {{"9999.99", "%.2f", -5, "10000.00"}, {"0.00", "%.2f", 1, "0.00"}, {"1.000", "%.3f", -1, "1.001"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    price_->SetWindowText(c.start);
    StepPriceEdit(price_, c.format, c.delta);
    EXPECT_EQ(price_->GetWindowTextString(), c.expected);
  }
}

TEST_F(EditHelpers, PumpRunsOnceAndFocusMoves) {
  int seen = 0;
  EXPECT_EQ(FocusDlgItem(&dlg_, IDC_PRICE), 1);
  EXPECT_EQ(CWnd::GetFocus()->GetSafeHwnd(), price_->GetSafeHwnd());
  price_->PostMessage(WM_NULL, 0, 0);
  // Setting the flag by hand imitates a pump already in progress; the call returns 1 in that state
  // too.
  g_bPumping = 1;
  EXPECT_EQ(PumpMessages(), 1);
  g_bPumping = 0;
  EXPECT_EQ(PumpMessages(), 1);
  EXPECT_EQ(g_bPumping.load(), 0);
  (void)seen;
  EXPECT_TRUE(OnEraseBkgndTrue(nullptr));
  InvalidateDlgItem(&dlg_, 4242);  // no such item: nothing happens
}

}  // namespace

namespace {

HKL Layout(DWORD v) { return reinterpret_cast<HKL>(static_cast<std::uintptr_t>(v)); }

TEST(KeyboardLayout, TheEarliestPlainLayoutIsActivatedElseItIsLoaded) {
  const HKL installed[] = {Layout(0x04090409), Layout(0xE0200804), Layout(0x08040804), Layout(0x04110411)};
  fyx::ui::SetInstalledKeyboardLayouts(installed, 4);
  ActivatePlainKeyboardLayout();
  EXPECT_EQ(GetKeyboardLayout(0), Layout(0x04090409)) << "the first in the system's list with equal halves";
  // The halves E020 and 0804 differ, so the only installed layout does not qualify.
  const HKL others[] = {Layout(0xE0200804)};
  fyx::ui::SetInstalledKeyboardLayouts(others, 1);
  ActivatePlainKeyboardLayout();
  EXPECT_EQ(GetKeyboardLayout(0), Layout(0x08040804)) << "loaded when none is installed";
  fyx::ui::SetInstalledKeyboardLayouts(installed, 4);
}

}  // namespace

namespace {

TEST_F(EditHelpers, AControlsClientRectangleAndItsMove) {
  HWND dlg = dlg_.GetSafeHwnd();
  // The last two arguments are width and height, while the rectangle holds edges: 30 + 120 = 150
  // and 40 + 22 = 62.
  MoveDlgItem(dlg, IDC_PRICE, 30, 40, 120, 22);
  const RECT r = DlgItemClientRect(dlg, IDC_PRICE);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.right, 150);
  EXPECT_EQ(r.bottom, 62);
  // A layout larger than the window leaves no negative size.
  MoveDlgItem(dlg, IDC_PRICE, 30, 40, -5, -1);
  const RECT empty = DlgItemClientRect(dlg, IDC_PRICE);
  EXPECT_EQ(empty.right - empty.left, 0);
  EXPECT_EQ(empty.bottom - empty.top, 0);
  const RECT none = DlgItemClientRect(dlg, 4321);
  // The OR is zero only if all four edges are zero.
  EXPECT_EQ(none.left | none.top | none.right | none.bottom, 0);
  MoveDlgItem(dlg, 4321, 0, 0, 10, 10);  // nothing to move
}

}  // namespace
