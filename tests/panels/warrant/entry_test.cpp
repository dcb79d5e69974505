// The warrant panel's entry fields: linked codes, the automatic set-up of a
// typed code, spins, selection on focus and the quick-order offsets.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "host/request_functions.h"
#include "platform/controls/commctrl.h"
#include "platform/ui/timer.h"
#include "tests/panels/warrant/panel_fixture.h"

namespace {

using qz_test::PanelFixture;

// Drives the panel's entry edits and spin handlers, then checks control text, panel members, focus
// and the log of sent requests. The helpers cover what plain text reads can't: a count of quote
// queries, an edit's selection and a ready-made spin notification. SetText replaces a field's
// content, while Type adds keystrokes to what is already there. SysSettings is global, so the
// cases that depend on its switches assign them before acting.
class Entry : public PanelFixture {
 protected:
  // Counts over the whole request log, so a caller takes a count beforehand and compares the
  // difference.
  int QuoteQueries() {
    auto sent = Host().Requests().Sent();
    return static_cast<int>(std::count_if(sent.begin(), sent.end(),
                                          [](const hostsim::SentRequest& r) { return r.function == host::fn::kQuote; }));
  }
  // EM_GETSEL gives the end as the position after the last selected character: a fully selected
  // "2.5" reads as (0, 3).
  std::pair<int, int> Selection(UINT id) {
    DWORD from = 0, to = 0;
    ::SendMessage(Item(id), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    return {static_cast<int>(from), static_cast<int>(to)};
  }
  static NMUPDOWN Step(int delta) {
    NMUPDOWN nm{};
    nm.iDelta = delta;
    return nm;
  }
};

TEST_F(Entry, ALinkedCodeEmptiesTheOtherSideAsItIsTyped) {
  SetText(qz::kBuyPrice, "0.500");
  SetText(qz::kSellPrice, "1.000");
  SetText(qz::kSellQty, "200");
  Type(qz::kBuyCode, "580");
  EXPECT_EQ(Text(qz::kSellCode), "580");
  EXPECT_EQ(Text(qz::kSellPrice), "");
  EXPECT_EQ(Text(qz::kSellQty), "");
  // The copy to the sell side is the panel's own write: it does not echo
  // back and empty the side being typed.
  EXPECT_EQ(Text(qz::kBuyPrice), "0.500");

  // UpdateData(FALSE) carries the members out to the controls, so the cleared link flag and the
  // window agree before the next keystroke.
  Panel().m_bLinkCode = 0;
  Panel().UpdateData(FALSE);
  SetText(qz::kSellPrice, "1.000");
  // The keystroke lands after the "580" already there, giving "5800", while the unlinked sell side
  // keeps its code and price.
  Type(qz::kBuyCode, "0");
  EXPECT_EQ(Text(qz::kBuyCode), "5800");
  EXPECT_EQ(Text(qz::kSellCode), "580");
  EXPECT_EQ(Text(qz::kSellPrice), "1.000");
}

TEST_F(Entry, ACompleteWarrantCodeIsSetUpWhenAutoConfirmIsOn) {
  struct Case {
    int autoConfirm;
    const char* code;
    bool setUp;
  } cases[] = {{0, kWarrant, false}, {1, kStockSh, false}, {1, kWarrant, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code + std::string(c.autoConfirm ? " auto" : ""));
    SysSettings.GPAUTOCONFIRM = c.autoConfirm;
    // Without this a code remembered from the case before could satisfy or spoil the check below.
    // The edit is emptied too, because Type appends.
    Panel().m_strLastCode.clear();
    SetText(qz::kBuyCode, "");
    const int queries = QuoteQueries();
    Type(qz::kBuyCode, c.code);
    EXPECT_EQ(Panel().m_strLastCode, c.setUp ? c.code : "");
    // The set-up leaves a timer pending as soon as the code is complete; focus moves to the price
    // only after the clock has run on.
    EXPECT_EQ(fyx::ui::HasTimer(PanelWnd(), qz::TIMER_FOCUS_BUY), c.setUp);
    Advance(150);
    // One set-up, one quote query, though both linked code edits changed.
    EXPECT_EQ(QuoteQueries(), queries + (c.setUp ? 1 : 0));
    if (c.setUp) {
      EXPECT_EQ(::GetFocus(), Item(qz::kBuyPrice));
    }
  }
}

TEST_F(Entry, TypingTheSellCodeForgetsTheChosenHolding) {
  Panel().m_bSellFromGf = 1;
  Panel().m_strSellGfGddm = "HOLDER";
  // The link also works from sell to buy, which is why the buy code below reads "5".
  Type(qz::kSellCode, "5");
  EXPECT_EQ(Panel().m_bSellFromGf, 0);
  EXPECT_EQ(Panel().m_strSellGfGddm, "");
  EXPECT_EQ(Text(qz::kBuyCode), "5");
}

TEST_F(Entry, PriceSpinsStepByTheLastDecimalWithinTheirRange) {
  // The step is one unit of the last decimal in the format: with "%.3f" an up click takes 0.850 to
  // 0.851, with "%.2f" 10.00 to 10.01. Zero and 10000 are the limits, and a click at a limit
  // leaves the price as it is. An empty edit counts as zero, so one up click gives 0.01.
  struct Case {
    const char* format;
    const char* before;
    int delta;  // the up arrow sends -1
    const char* after;
  } cases[] = {{"%.3f", "0.850", -1, "0.851"}, {"%.2f", "10.00", -1, "10.01"}, {"%.3f", "0.000", 1, "0.000"},
               {"%.3f", "9999.999", -1, "10000.000"}, {"%.3f", "10000.000", -1, "10000.000"},
               {"%.2f", "", -1, "0.01"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + c.before);
    Panel().m_strPriceFmt = c.format;
    SetText(qz::kSellPrice, c.before);
    NMUPDOWN nm = Step(c.delta);
    // Starts at a value other than the expected 0, so the check passes only if the handler writes
    // the result itself.
    LRESULT result = 7;
    Panel().OnDeltaposSellPrice(&nm.hdr, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Text(qz::kSellPrice), c.after);
    EXPECT_EQ(Panel().m_nActiveSide, 1);
    EXPECT_EQ(::GetFocus(), Item(qz::kSellPrice));
  }
}

TEST_F(Entry, BothQuantitySpinsUseTheBuySidesMinimumVolume) {
  SysSettings.BMINBUYVOL = 1;
  SysSettings.MINBUYVOL = 1000;
  // The sell side's own switch is off, yet the sell quantity still moves by MINBUYVOL: 500 + 1000
  // = 1500.
  SysSettings.BMINSELLVOL = 0;
  SetText(qz::kSellQty, "500");
  NMUPDOWN nm = Step(-1);
  LRESULT result = 7;
  Panel().OnDeltaposSellQty(&nm.hdr, &result);
  EXPECT_EQ(Text(qz::kSellQty), "1500");
  EXPECT_EQ(result, 0);
  // MINBUYVOL still holds 1000, but with its switch off the step falls back to 100.
  SysSettings.BMINBUYVOL = 0;
  Panel().OnDeltaposBuyQty(&nm.hdr, &result);
  EXPECT_EQ(Text(qz::kBuyQty), "100");
  EXPECT_EQ(Panel().m_nActiveSide, 0);
}

TEST_F(Entry, FocusSelectsTheTextAndRecordsTheSide) {
  // With the switch on, nwtjgws is the number of trailing characters selected: "1.234" has five,
  // so 2 selects positions 3 to 5.
  SysSettings.bwtjgws = 1;
  SysSettings.nwtjgws = 2;
  SetText(qz::kBuyPrice, "1.234");
  ::SetFocus(Item(qz::kBuyPrice));
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(Selection(qz::kBuyPrice), std::make_pair(3, 5));  // the last two digits
  EXPECT_EQ(Panel().m_nActiveSide, 0);

  // With the switch off the whole price is selected.
  SysSettings.bwtjgws = 0;
  SetText(qz::kSellPrice, "2.5");
  ::SetFocus(Item(qz::kSellPrice));
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(Selection(qz::kSellPrice), std::make_pair(0, 3));
  EXPECT_EQ(Panel().m_nActiveSide, 1);

  SetText(qz::kBuyCode, "580026");
  ::SetFocus(Item(qz::kBuyCode));
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(Selection(qz::kBuyCode), std::make_pair(0, 6));
  EXPECT_EQ(Panel().m_nActiveSide, 0);
}

TEST_F(Entry, OffsetsShowTheirFormAndTakeTheirValues) {
  // A tick is one unit of the last decimal, so 5 ticks at three decimals are 5 x 0.001 = 0.005.
  // The percent edit is stored as a fraction: 1.50 becomes 0.015.
  Panel().m_nPriceDecimals = 3;
  SetText(qz::kBuyOffsetTicks, "5");
  SetText(qz::kSellOffsetPct, "1.50");
  // These two settings pick the form for each side: 0 gives the buy offset in ticks, 1 gives the
  // sell offset in percent.
  SysSettings.nsdtype = 0;
  SysSettings.nzptype = 1;
  ClickItem(qz::kBuyOffsetCheck);
  ClickItem(qz::kSellOffsetCheck);
  CQzHQksDlg& p = Panel();
  ASSERT_EQ(p.m_bBuyOffset, 1);
  EXPECT_DOUBLE_EQ(p.m_dBuyOffset, 0.005);
  EXPECT_TRUE(::IsWindowVisible(Item(qz::kBuyOffsetTicks)));
  EXPECT_FALSE(::IsWindowVisible(Item(qz::kBuyOffsetPct)));
  EXPECT_EQ(Text(qz::kBuyOffsetUnit), "厘");
  EXPECT_FALSE(::IsWindowEnabled(Item(qz::kBuyOffsetTicks)));  // fixed while on

  ASSERT_EQ(p.m_bSellOffset, 1);
  EXPECT_DOUBLE_EQ(p.m_dSellOffsetPct, 0.015);
  EXPECT_FALSE(::IsWindowVisible(Item(qz::kSellOffsetTicks)));
  EXPECT_TRUE(::IsWindowVisible(Item(qz::kSellOffsetPct)));
  EXPECT_EQ(Text(qz::kSellOffsetUnit), "%");

  // The click that switches the offset off works the value out again, with the new decimals: 5 x
  // 0.01 = 0.05, and the unit label follows.
  p.m_nPriceDecimals = 2;
  ClickItem(qz::kBuyOffsetCheck);  // off again
  EXPECT_EQ(p.m_bBuyOffset, 0);
  EXPECT_DOUBLE_EQ(p.m_dBuyOffset, 0.05);
  EXPECT_EQ(Text(qz::kBuyOffsetUnit), "分");
  EXPECT_TRUE(::IsWindowEnabled(Item(qz::kBuyOffsetTicks)));
}

TEST_F(Entry, OffsetEditsKeepTheirForm) {
  SetText(qz::kBuyOffsetTicks, "12");
  // An edit that breaks the form is refused whole and the last accepted text comes back; nothing
  // is trimmed to "1".
  SetText(qz::kBuyOffsetTicks, "1a");
  EXPECT_EQ(Text(qz::kBuyOffsetTicks), "12");
  SetText(qz::kBuyOffsetPct, "0.25");
  SetText(qz::kBuyOffsetPct, "0.2.5");
  EXPECT_EQ(Text(qz::kBuyOffsetPct), "0.25");
  // The member follows the accepted text, not the refused one.
  EXPECT_EQ(Panel().m_strBuyOffsetPct, "0.25");
}

}  // namespace
