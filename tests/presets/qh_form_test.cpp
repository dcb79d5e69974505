// The order form: spins with their steps, formats and bounds, the input
// filters, typing a contract, the price type, reset and the keys.
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/keys.h"
#include "qh_fixture.h"

namespace {

using qh_test::ViewFixture;

// SetUp opens the view for these tests, so each one starts with loaded contracts and answered
// queries.
class QhForm : public ViewFixture {
 protected:
  // The up arrow reports -1, the down arrow +1.
  void Spin(UINT spin, int delta) {
    // A spin holds no value of its own here. The view gets the notice a real arrow press would
    // send and works out the new text from the edit beside it.
    NMUPDOWN nm{};
    nm.hdr.hwndFrom = Item(spin);
    nm.hdr.idFrom = spin;
    nm.hdr.code = UDN_DELTAPOS;
    nm.iDelta = delta;
    ::SendMessage(ViewWnd(), WM_NOTIFY, spin, reinterpret_cast<LPARAM>(&nm));
    fyx::ui::PumpUntilIdle();
  }
  // Writes the view's tick directly, so a step size can be tested without a contract that has it.
  // Clearing first and copying one byte less than the buffer keeps the text terminated.
  void SetTick(const char* tick) {
    std::memset(View().m_szTick, 0, sizeof View().m_szTick);
    std::strncpy(View().m_szTick, tick, sizeof View().m_szTick - 1);
  }
};

TEST_F(QhForm, SpinsStepAndKeepTheirBounds) {
  struct Case {
    const char* what;
    UINT edit, spin;
    const char* tick;
    const char* before;
    int delta;
    const char* after;
  };
  // Quantity and hit count step by 1 whatever the tick is, while prices step by the tick: 3000 +
  // 0.2 gives 3000.20, and 3 - 5 would be -2, so 0 is shown. The float may go negative, since it
  // is an offset and not a price.
  const Case cases[] = {
      {"quantity 0 down", qh::kQty, qh::kQtySpin, "0.2", "0", +1, "0"},
      {"quantity empty up", qh::kQty, qh::kQtySpin, "0.2", "", -1, "1"},
      {"quantity at the top", qh::kQty, qh::kQtySpin, "0.2", "999999999", -1, "999999999"},
      {"float goes below 0", qh::kPriceFloat, qh::kPriceFloatSpin, "0.2", "0", +1, "-1"},
      {"price by a tick of 0.2", qh::kPrice, qh::kPriceSpin, "0.2", "3000", -1, "3000.20"},
      {"price by a whole tick", qh::kPrice, qh::kPriceSpin, "1", "3000", -1, "3001"},
      {"price clamped at 0", qh::kPrice, qh::kPriceSpin, "5", "3", +1, "0"},
      {"no tick: 0.01", qh::kTrigPrice, qh::kTrigPriceSpin, "", "1.5", -1, "1.51"},
      {"hit count at 99", qh::kHitCount, qh::kHitCountSpin, "0.2", "99", -1, "99"},
      {"hit count at 1", qh::kHitCount, qh::kHitCountSpin, "0.2", "1", +1, "1"},
      {"hit count empty", qh::kHitCount, qh::kHitCountSpin, "0.2", "", -1, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetTick(c.tick);
    ::SetWindowText(Item(c.edit), c.before);
    fyx::ui::PumpUntilIdle();
    Spin(c.spin, c.delta);
    EXPECT_EQ(Text(c.edit), c.after);
    // A spin also moves the focus to its edit, so the user can go on typing there.
    EXPECT_EQ(::GetFocus(), Item(c.edit));
  }
}

TEST_F(QhForm, ThePriceFilterTakesTheTicksDecimals) {
  // With the host's switch on, as the account's settings give it.
  g_CurClientSettings.LIMITPRICEDOT = 1;
  struct Case {
    const char* tick;
    const char* typed;
    const char* kept;
  };
  // A tick of 0.05 has two decimals, so the third one in 3800.255 is refused and 3800.25 stays. A
  // tick of 1 has none, so even the point is refused.
  const Case cases[] = {{"0.05", "3800.25", "3800.25"}, {"0.05", "3800.255", "3800.25"}, {"1", "3800.", "3800"},
                        {"0.2", "3800.2", "3800.2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tick) + " " + c.typed);
    SetTick(c.tick);
    ::SetWindowText(Item(qh::kPrice), "");
    fyx::ui::PumpUntilIdle();
    ::SetFocus(Item(qh::kPrice));
    // The keys go to the focused control, which is why the focus is set to the price first.
    fyx::ui::TypeText(c.typed);
    EXPECT_EQ(Text(qh::kPrice), c.kept);
    EXPECT_EQ(View().PriceDecimals(), CountDecimals(c.tick));
  }
  // The fixture's TearDown does not reset this switch by name, so the test puts it back. Only
  // EXPECT checks stand above, so a failed one still reaches this line.
  g_CurClientSettings.LIMITPRICEDOT = 0;
}

TEST_F(QhForm, TypingAContractSelectsItsEntryFromFiveCharacters) {
  ::SendMessage(Item(qh::kContract), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  struct Case {
    const char* typed;
    int selected;  // -1: none
  };
  // Entries: IF2601, cu2602, SR901 (in the host's order).
  const Case cases[] = {{"IF26", -1}, {"if2601", 0}, {"cu2602", -1}, {"SR901", 2}};
  // IF26 has four characters and is not looked up. The typed code is compared in upper case, so
  // if2601 finds IF2601, but cu2602 becomes CU2602 and misses its lower-case entry.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ::SendMessage(Item(qh::kContract), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ::SetWindowText(Item(qh::kContract), c.typed);
    ::SendMessage(ViewWnd(), WM_COMMAND, MAKEWPARAM(qh::kContract, CBN_EDITCHANGE),
                  reinterpret_cast<LPARAM>(Item(qh::kContract)));
    fyx::ui::PumpUntilIdle();
    EXPECT_EQ(View().m_cbContract.GetCurSel(), c.selected);
  }
  // These checks rely on SR901 being the last case, whose selection is still in place.
  EXPECT_EQ(View().ContractName(), "白糖901");
  EXPECT_STREQ(View().Tick(), "1");
}

TEST_F(QhForm, AContractOfAnExchangeListsItsTradingCodes) {
  ASSERT_GE(SelectContract("cu2602"), 0);
  // The account has codes on exchanges 26, 22 and 23; only the one for 22 belongs to cu2602.
  EXPECT_EQ(View().m_cbJybm.GetCount(), 1);
  std::string code;
  View().m_cbJybm.GetLBText(0, code);
  EXPECT_EQ(code, "S0002");
  EXPECT_EQ(View().Exchange(), "22");
  EXPECT_EQ(Text(qh::kPrice), "") << "a new contract clears the price";
}

TEST_F(QhForm, ResetKeepsFloatHitCountAndSelections) {
  FillLimitOrder();
  // Set after the fill, because FillLimitOrder puts the hit count back to 1 and would hide a reset
  // that changes it.
  SetText(qh::kPriceFloat, "2");
  SetText(qh::kHitCount, "3");
  Select(qh::kKp, 2);
  Click(qh::kReset);
  EXPECT_EQ(Text(qh::kPrice), "");
  EXPECT_EQ(Text(qh::kQty), "");
  EXPECT_EQ(Text(qh::kTrigPrice), "");
  EXPECT_EQ(Text(qh::kBuyAvail), "");
  EXPECT_EQ(Text(qh::kPriceFloat), "2");
  EXPECT_EQ(Text(qh::kHitCount), "3");
  EXPECT_EQ(View().m_cbKp.GetCurSel(), 2);
  // A combo with an edit field gives the focus to that child window, so the parent is accepted
  // too.
  EXPECT_EQ(::GetFocus() == Item(qh::kContract) || ::GetParent(::GetFocus()) == Item(qh::kContract), true);
}

TEST_F(QhForm, EnterNeverReachesTheHitCountAndUpNeverTheContract) {
  // The host offers each key of its view to the add-in before dispatching it.
  auto key = [this](UINT vk) {
    MSG m{};
    m.hwnd = ::GetFocus();
    m.message = WM_KEYDOWN;
    m.wParam = vk;
    return addin_->PreTranslateMessage(ViewWnd(), &m);
  };
  struct Case {
    UINT from, vk, to;
  };
  const Case cases[] = {
      {qh::kPriceFloat, VK_RETURN, qh::kPriceFloat},  // the hit count is next: refused
      {qh::kKp, VK_UP, qh::kKp},                     // the contract is before: refused
      {qh::kKp, VK_DOWN, qh::kJybm},
      {qh::kJybm, VK_RETURN, qh::kPriceType},
      {qh::kPriceType, VK_UP, qh::kJybm},
      {qh::kTrigPrice, VK_TAB, qh::kPriceFloat},
  };
  for (const Case& c : cases) {
    ::SetFocus(Item(c.from));
    // A refused move still consumes the key: the result is true although the focus stays where it
    // was.
    EXPECT_TRUE(key(c.vk)) << c.from;
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), static_cast<int>(c.to)) << c.from;
  }
}

TEST_F(QhForm, AutoPlaceWarnsWhenSwitchedOnOnly) {
  Click(qh::kAutoWt);
  auto boxes = Messages();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "风险提示：该设置确认后将自动下单!");
  Click(qh::kAutoWt);
  // The record of boxes is not cleared between the clicks, so a count still at 1 means that
  // switching off added none.
  EXPECT_EQ(Messages().size(), 1u);
}

}  // namespace
