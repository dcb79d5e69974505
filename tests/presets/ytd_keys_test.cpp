// The keyboard walk along the entry fields, the mini quote's price clicks
// and notices, and the timers that follow the host's activation.
#include <string>

#include <gtest/gtest.h>

#include "host/host_codes.h"
#include "host/request_functions.h"
#include "presets/ytd_ids.h"
#include "tests/presets/ytd_fixture.h"

namespace ytd_test {
namespace {

// The tests drive the open view from outside, with key messages given to its pre-translation,
// messages sent or posted to its window and a directly called timer handler, then read back the
// focus, the field texts and the host's request log. Posted messages and answers take effect only
// while Advance lets time pass, so the checks follow it. The second fixture repeats the start with
// another account kind.
class KeysTest : public ViewFixture {
 protected:
  UINT FocusedId() { return static_cast<UINT>(::GetDlgCtrlID(::GetFocus())); }
  // The key as the view's pre-translation sees it (the host's message
  // loop offers it); true when the view kept it.
  bool Press(UINT from, UINT vk) {
    ::SetFocus(Item(from));
    MSG m{};
    m.hwnd = Item(from);
    m.message = WM_KEYDOWN;
    m.wParam = vk;
    // The message is handed over directly and never posted, so a key the view declines reaches no
    // control here.
    const bool kept = View().PreTranslateMessage(&m) != FALSE;
    fyx::ui::PumpUntilIdle();
    return kept;
  }
};

TEST_F(KeysTest, EnterDownAndUpWalkTheEntryFields) {
  struct Step {
    int trigType;
    UINT from;
    UINT key;
    UINT to;
  } steps[] = {
      {0, ytd::kDirection, VK_RETURN, ytd::kGddm}, {0, ytd::kGddm, VK_DOWN, ytd::kCode},
      {0, ytd::kCode, VK_RETURN, ytd::kPrice},     {0, ytd::kPrice, VK_RETURN, ytd::kQty},
      {0, ytd::kQty, VK_RETURN, ytd::kScan},       {0, ytd::kScan, VK_RETURN, ytd::kTrigType},
      {0, ytd::kTrigType, VK_RETURN, ytd::kTrigType},  // no trigger input to go to
      {1, ytd::kTrigType, VK_RETURN, ytd::kCompare},   {1, ytd::kCompare, VK_RETURN, ytd::kTrigPrice},
      {1, ytd::kTrigPrice, VK_RETURN, ytd::kTrigPrice}, {1, ytd::kTrigPrice, VK_UP, ytd::kCompare},
      {2, ytd::kTrigType, VK_DOWN, ytd::kTrigTime},    {2, ytd::kTrigTime, VK_UP, ytd::kTrigType},
      {0, ytd::kDirection, VK_UP, ytd::kDirection},    {0, ytd::kCode, VK_UP, ytd::kGddm},
  };
  // Each step sets its own trigger type and starting field, so the steps do not depend on their
  // order.
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.from << " key " << s.key);
    Choose(ytd::kTrigType, s.trigType);
    // A combo box that received Up or Down itself would move its selection, so the direction is
    // compared around every key.
    const int direction = View().m_cbDirection.GetCurSel();
    EXPECT_TRUE(Press(s.from, s.key)) << "the key is consumed";
    EXPECT_EQ(FocusedId(), s.to);
    EXPECT_EQ(View().m_cbDirection.GetCurSel(), direction) << "the keys never change a choice";
  }
}

TEST_F(KeysTest, PriceClicksFillThePriceInTheSecuritysDecimals) {
  SysSettings.FILLPRICE = 1;
  // The click carries the price in thousandths: 12340 is 12.34 with two decimals and 12.340 with
  // three.
  View().m_nPriceDecimals = 2;
  ::SendMessage(ViewWnd(), host::WM_HQ_PRICE_CLICK, 12340, 0);
  EXPECT_EQ(Text(ytd::kPrice), "12.34");
  View().m_nPriceDecimals = 3;
  ::SendMessage(ViewWnd(), host::WM_HQ_PRICE_CLICK, 12340, 0);
  EXPECT_EQ(Text(ytd::kPrice), "12.340");
  SysSettings.FILLPRICE = 0;
  ::SendMessage(ViewWnd(), host::WM_HQ_PRICE_CLICK, 5000, 0);
  EXPECT_EQ(Text(ytd::kPrice), "12.340") << "switched off, a click changes nothing";
  // With 1000 in both parameters the check is on the recorded code; price filling is still off
  // from the step above.
  SetText(ytd::kCode, "600036");
  ::SendMessage(ViewWnd(), host::WM_HQ_PRICE_CLICK, 1000, 1000);
  EXPECT_EQ(View().m_strLookupCode, "600036") << "the quote notice records the code";
}

TEST_F(KeysTest, ActivationResetsTheEntryAndRefreshesTheHoldings) {
  SetText(ytd::kQty, "500");
  int before = 0;
  // The comparison adds 0 or 1, which counts the holdings requests of all windows.
  for (const auto& s : Host().Requests().Sent()) before += s.function == host::fn::kHoldings;
  ::PostMessage(ViewWnd(), host::WM_VIEW_ACTIVATE, 0, 0);
  // The activation was posted, so it is handled only once messages are pumped here.
  Advance(300);
  EXPECT_EQ(Text(ytd::kQty), "");
  EXPECT_EQ(FocusedId(), ytd::kCode);
  int after = 0;
  for (const auto& s : Host().Requests().Sent()) after += s.function == host::fn::kHoldings;
  // The start asked the host already, so the cached answer serves.
  EXPECT_EQ(after, before);
}

class Kind51Test : public ViewFixture {
 public:
  // The constructor runs before SetUp, so the kind is in place before the set-up begins.
  Kind51Test() { account_.kind = 51; }
};

TEST_F(Kind51Test, StartTickSendsNoHoldingsQueryAndAnEmptyCodeNoFundsQuery) {
  // Requests logged while the view opened would otherwise fail the loop below.
  Host().Requests().ClearLog();
  View().OnTimer(ytd::TIMER_START);
  View().QueryMaxBuy();
  Advance(100);
  for (const auto& s : Host().Requests().Sent()) {
    if (s.window != ViewWnd()) continue;
    EXPECT_NE(s.function, host::fn::kHoldings);
    EXPECT_NE(s.function, host::fn::kFunds);
  }
}

}  // namespace
}  // namespace ytd_test
