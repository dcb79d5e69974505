// Placing a pre-filled order: the entry checked field by field (one message,
// the focus on the field, nothing stored), the record the placement stores,
// its row, and the notice to the multi-account panel.
#include <gtest/gtest.h>

#include "platform/text/format.h"
#include "presets/ytd_ids.h"
#include "presets/ytd_text.h"
#include "tests/hostsim/window_fixture.h"
#include "platform/ui/input.h"
#include "tests/presets/ytd_fixture.h"
#include "triggers/triggered_order.h"

namespace ytd_test {
namespace {

// Each test fills the entry fields, clicks the place button and checks the message boxes, the
// stored presets and the list rows. Typing a full code starts a lookup whose answer arrives only
// while Advance runs, and that answer moves the focus, so the tests wait for it before they go on.
// Tests that loop over cases share one view and one record of boxes, and therefore reset the entry
// at the start of each round.
class PlaceTest : public ViewFixture {};

TEST_F(PlaceTest, OpensAsTheHostsViewByItsRuntimeClass) {
  EXPECT_EQ(YtdPanelWnd.load(), ViewWnd());
  EXPECT_EQ(Text(ytd::kScan), "5");
  EXPECT_EQ(View().m_listYtd.GetColumnCount(), 7);
  // The global window handle follows the view's life: set while it is open, null once it has
  // closed.
  CloseView();
  EXPECT_EQ(YtdPanelWnd.load(), nullptr) << "a closed view is no longer addressed";
}

TEST_F(PlaceTest, LookupFillsTheNameAndTheMaximum) {
  Type(ytd::kCode, kStockSh);
  // The name, the market and the move of the focus all come with the host's answer, so nothing can
  // be checked before this wait.
  Advance(300);
  EXPECT_EQ(Text(ytd::kName), "招商银行");
  EXPECT_EQ(View().m_nSecType, 1);
  EXPECT_EQ(View().m_nMarket, 1);
  EXPECT_EQ(Focused(), Item(ytd::kPrice)) << "the lookup's answer moves on to the price";
  Type(ytd::kPrice, "10.00");
  ::SetFocus(Item(ytd::kQty));  // leaving the price asks for the maximum again
  Advance(300);
  // 100000 of funds at 10.00, in lots of 100.
  EXPECT_EQ(::GetWindowTextString(Item(ytd::kMaxValue)), "10000");
}

// One faulty entry among otherwise valid ones. The trigger price counts only with trigger type 1
// and the time only with type 2; message is a text resource number and focus the control that must
// have the focus afterwards.
struct BadEntry {
  const char* name;
  const char* code;
  const char* price;
  const char* qty;
  const char* scan;
  int trigType;
  const char* trigPrice;
  int hour, minute;
  UINT message;
  UINT focus;
};

TEST_F(PlaceTest, BadEntryShowsOneMessageFocusesTheFieldAndStoresNothing) {
  // The limit rows lie just outside the accepted ranges: 1 and 21 around a scan of 2 to 20, 9:14
  // and 15:01 around 9:15 to 15:00.
  const BadEntry cases[] = {
      {"five-digit code", "60003", "10.00", "100", "5", 0, "", 10, 0, 10132, ytd::kCode},
      {"no price", "600036", "", "100", "5", 0, "", 10, 0, 10133, ytd::kPrice},
      {"zero price", "600036", "0", "100", "5", 0, "", 10, 0, 10133, ytd::kPrice},
      {"zero quantity", "600036", "10.00", "0", "5", 0, "", 10, 0, 10134, ytd::kQty},
      {"scan too short", "600036", "10.00", "100", "1", 0, "", 10, 0, 10135, ytd::kScan},
      {"scan too long", "600036", "10.00", "100", "21", 0, "", 10, 0, 10135, ytd::kScan},
      {"zero trigger price", "600036", "10.00", "100", "5", 1, "0", 10, 0, 10136, ytd::kTrigPrice},
      {"before 9:15", "600036", "10.00", "100", "5", 2, "", 9, 14, 10141, ytd::kTrigTime},
      {"after 15:00", "600036", "10.00", "100", "5", 2, "", 15, 1, 10141, ytd::kTrigTime},
  };
  for (const BadEntry& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a box left from the previous case could satisfy the checks for this one.
    fyx::ui::ClearRecordedMessageBoxes();
    View().OnReset();
    Choose(ytd::kTrigType, c.trigType);
    Type(ytd::kCode, c.code);
    // The answer to a full code moves the focus to the price; waiting here keeps it from
    // disturbing the focus check after the click.
    Advance(300);
    SetText(ytd::kPrice, c.price);
    SetText(ytd::kQty, c.qty);
    SetText(ytd::kScan, c.scan);
    if (c.trigType == 1) SetText(ytd::kTrigPrice, c.trigPrice);
    View().m_tmTrigger = CTime(2026, 1, 5, c.hour, c.minute, 0);
    // Copies the time from the member into its control; otherwise the next read of the controls
    // would bring the old time back.
    View().UpdateData(FALSE);
    ClickItem(ytd::kPlace);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(LastBoxText(), ytd::Res(c.message));
    EXPECT_EQ(Focused(), Item(c.focus));
    EXPECT_TRUE(Presets().empty());
    EXPECT_EQ(View().m_listYtd.GetItemCount(), 0);
  }
}

TEST_F(PlaceTest, AnUnknownCodeOrAPriceBeyondTheCodesDecimalsStoresNothing) {
  // said is the piece of text the message has to quote, the code or the price as typed.
  struct Case {
    const char* code;
    const char* price;
    UINT focus;
    const char* said;
  } cases[] = {
      {"688999", "10.00", ytd::kCode, "688999"},
      {"600036", "10.005", ytd::kPrice, "10.005"},  // never rounded to 10.01
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    fyx::ui::ClearRecordedMessageBoxes();
    View().OnReset();
    Type(ytd::kCode, c.code);
    Advance(300);
    SetText(ytd::kPrice, c.price);
    SetText(ytd::kQty, "100");
    ClickItem(ytd::kPlace);
    ASSERT_FALSE(Boxes().empty());
    // Only the quoted entry is looked for, so the wording around it may change without breaking
    // the test.
    EXPECT_NE(LastBoxText().find(c.said), std::string::npos) << LastBoxText();
    EXPECT_EQ(Focused(), Item(c.focus));
    EXPECT_EQ(Text(ytd::kPrice), c.price) << "what was typed stays";
    EXPECT_TRUE(Presets().empty());
  }
}

TEST_F(PlaceTest, TriggerTimesAtTheEdgesPass) {
  // Both limits belong to the accepted range. The two orders share code, price and quantity and
  // differ in the time alone, yet both must be stored.
  for (auto [h, m] : {std::pair{9, 15}, std::pair{15, 0}}) {
    View().OnReset();
    Choose(ytd::kTrigType, 2);
    EnterBuy("10.00", "100");
    View().m_tmTrigger = CTime(2026, 1, 5, h, m, 0);
    View().UpdateData(FALSE);
    ClickItem(ytd::kPlace);
  }
  // The records come in the order of placing, 9:15 first. A time trigger is stored with mdfs 1, a
  // price trigger with mdfs 0.
  const auto presets = Presets();
  ASSERT_EQ(presets.size(), 2u);
  EXPECT_EQ(presets[0].mdfs, 1);
  EXPECT_EQ(presets[0].mdtype, 5);
  EXPECT_EQ(presets[0].cfsj.hour, 9);
  EXPECT_EQ(presets[1].cfsj.hour, 15);
}

TEST_F(PlaceTest, PriceTriggerBuyIsStoredListedAndAnnounced) {
  // The multi-account panel is not built: a plain window stands for it.
  hostsim_test::Seen().clear();
  // The recorder class notes the messages its windows receive, which is how the announcement is
  // found at the end.
  HWND vip = ::CreateWindowEx(0, hostsim_test::RecorderClass(), "vip", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr);
  // Has to be set before the click, because the placement announces the new preset to this window.
  g_hVipPanelWnd = vip;
  Choose(ytd::kTrigType, 1);
  // With a buy, comparison choice 1 is stored as mdtype 1 and shown as "<=" in the row.
  Choose(ytd::kCompare, 1);
  EnterBuy("10.05", "1000");
  // The trigger price differs from the order price of 10.05, so exchanging the two would show in
  // cfjg and dspeckwtjg.
  SetText(ytd::kTrigPrice, "10.00");
  ClickItem(ytd::kPlace);

  const auto presets = Presets();
  ASSERT_EQ(presets.size(), 1u);
  const YmdInfo& r = presets[0];
  EXPECT_EQ(r.BRUNNING, 1);
  EXPECT_EQ(r.mdfs, 0);
  EXPECT_EQ(r.mdtype, 1) << "a buy at or below";
  EXPECT_DOUBLE_EQ(r.cfjg, 10.00);
  EXPECT_STREQ(r.zqdm, "600036");
  EXPECT_STREQ(r.zqmc, "招商银行");
  EXPECT_STREQ(r.gddm, "A10001");
  EXPECT_EQ(r.zhlb, 1);
  EXPECT_EQ(r.setcode, 1);
  EXPECT_EQ(r.wtsl, 1000);
  EXPECT_EQ(r.bsflag, 0);
  EXPECT_EQ(r.bytd, TRUE);
  EXPECT_EQ(r.bspeckwtjg, TRUE);
  EXPECT_DOUBLE_EQ(r.dspeckwtjg, 10.05);
  EXPECT_EQ(r.bcftip, 1) << "without auto order the user confirms when it fires";
  EXPECT_EQ(r.cycle_type, 1);
  EXPECT_EQ(r.nscanspan, 5);
  EXPECT_EQ(r.fswtnum, 1);

  ASSERT_EQ(View().m_listYtd.GetItemCount(), 1);
  EXPECT_EQ(View().m_listYtd.GetCellText(0, 2), "<=10.00买");
  EXPECT_EQ(View().m_listYtd.GetCellText(0, 6), "否");
  // Windows colours keep red in the low byte: 0x0000FF is red for a buy, and 0xFF0000 in the sell
  // test is blue.
  EXPECT_EQ(View().m_listYtd.GetCellTextColor(0, 1), 0x0000FFu);

  bool announced = false;
  // The notice must have reached this very window and name the account's record in its lParam.
  for (const auto& m : hostsim_test::SeenOf(WM_YMD_ADDED))
    if (m.hwnd == vip && m.lp == reinterpret_cast<LPARAM>(Account())) announced = true;
  EXPECT_TRUE(announced);
  ::DestroyWindow(vip);
}

TEST_F(PlaceTest, AutoOrderWarnsWhenCheckedAndStoresWithoutPrompt) {
  ClickItem(ytd::kAutoOrder);
  EXPECT_EQ(LastBoxText(), ytd::Res(10114));
  const size_t shown = Boxes().size();
  ClickItem(ytd::kAutoOrder);
  EXPECT_EQ(Boxes().size(), shown) << "clearing the box shows nothing";
  // The third click checks the box again after on and off, so the order below is placed with auto
  // order.
  ClickItem(ytd::kAutoOrder);
  EnterBuy();
  ClickItem(ytd::kPlace);
  ASSERT_EQ(Presets().size(), 1u);
  EXPECT_EQ(Presets()[0].bcftip, 0);
}

TEST_F(PlaceTest, CancelledConfirmationStoresNothing) {
  SysSettings.JYConfirm = 1;
  // The policy answers a box the moment it opens, so it must be installed before the click.
  fyx::ui::SetMessageBoxPolicy([](const fyx::ui::MessageBoxRecord&) { return IDCANCEL; });
  EnterBuy();
  ClickItem(ytd::kPlace);
  EXPECT_TRUE(Presets().empty());
  EXPECT_EQ(View().m_listYtd.GetItemCount(), 0);
}

// The second click of a double click stores no second preset; a click after
// the double-click time, or with other entries, is a deliberate one.
TEST_F(PlaceTest, ADoubleClickStoresOnePreset) {
  EnterBuy("10.05", "1000");
  ClickItem(ytd::kPlace);
  // Same entries within the double-click time, so the count stays at 1. The changed quantity then
  // makes it 2, and the repeat after the wait makes it 3.
  ClickItem(ytd::kPlace);
  EXPECT_EQ(Presets().size(), 1u);
  SetText(ytd::kQty, "900");
  ClickItem(ytd::kPlace);
  EXPECT_EQ(Presets().size(), 2u) << "other entries";
  // The limit is a system setting, so the wait is derived from it instead of being a fixed number.
  Advance(::GetDoubleClickTime() + 100);
  ClickItem(ytd::kPlace);
  EXPECT_EQ(Presets().size(), 3u) << "after the double-click time";
  EXPECT_EQ(View().m_listYtd.GetItemCount(), 3);
}

TEST_F(PlaceTest, SellLowersTheSellableQuantityNotBelowZero) {
  // The holding must exist before the code is entered, as the sellable quantity is asked for then.
  // Selling 300 of 200 would leave -100, which is held at 0.
  Broker().SetHolding(kAccountId, kStockSh, 200, 9.0);
  Choose(ytd::kDirection, 1);
  // The helper leaves the direction chosen above alone, so this enters a sell despite its name.
  EnterBuy("10.50", "300");
  Advance(300);
  EXPECT_EQ(View().m_nMaxSell, 200);
  ClickItem(ytd::kPlace);
  ASSERT_EQ(Presets().size(), 1u);
  EXPECT_EQ(Presets()[0].bsflag, 1);
  EXPECT_EQ(View().m_nMaxSell, 0);
  EXPECT_EQ(::GetWindowTextString(Item(ytd::kMaxValue)), "0");
  EXPECT_EQ(View().m_listYtd.GetCellTextColor(0, 1), 0xFF0000u);
}


// The sellable answer's shareholder code goes with a sell only when the
// account holds it; one it does not hold is refused whatever the market.
TEST_F(PlaceTest, ASellUnderAShareholderCodeTheAccountDoesNotHoldIsRefused) {
  for (const char* code : {kStockSh, kStockSz}) {
    SCOPED_TRACE(code);
    fyx::ui::ClearRecordedMessageBoxes();
    View().OnReset();
    Choose(ytd::kDirection, 1);
    Type(ytd::kCode, code);
    Advance(300);
    // Planted after the wait, since the lookup's own answer would otherwise replace it.
    View().m_strSellGddm = "X99999";  // left by an answer for another account
    View().m_strSellXwdm = "S9";
    SetText(ytd::kPrice, "10.50");
    SetText(ytd::kQty, "100");
    ClickItem(ytd::kPlace);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(LastBoxText(), Format(ytd::Res(11523), "X99999"));
    EXPECT_EQ(Focused(), Item(ytd::kGddm));
    EXPECT_TRUE(Presets().empty());
  }
}

// A code the host does not know has no market: the shareholder code the
// trader chose stays chosen (no Shenzhen code is guessed for it).
TEST_F(PlaceTest, AnUnknownCodeLeavesTheChosenShareholderCode) {
  const int items = static_cast<int>(::SendMessage(Item(ytd::kGddm), CB_GETCOUNT, 0, 0));
  int sh = -1;
  // Stops at the first entry that contains the code; sh stays -1 if there is none, which the
  // assertion below catches.
  for (int i = 0; i < items && sh < 0; ++i) {
    // CB_GETLBTEXT is given no buffer size, so an entry has to fit into 64 characters with its
    // terminating zero.
    char text[64] = {};
    ::SendMessage(Item(ytd::kGddm), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    if (std::string(text).find("A10001") != std::string::npos) sh = i;
  }
  ASSERT_GE(sh, 0);
  Choose(ytd::kGddm, sh);
  const std::string chosen = Text(ytd::kGddm);
  Type(ytd::kCode, "688999");
  Advance(300);
  EXPECT_EQ(Text(ytd::kGddm), chosen);
}

}  // namespace
}  // namespace ytd_test

