// The view's host queries and replies: the buyable quantity from the funds
// answer less the listed buy presets, the sellable quantity less the listed
// sell presets, the busy state, and the spin steps and fee rate the entry
// uses.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/host_codes.h"
#include "host/request_functions.h"
#include "hostsim/request_hub.h"
#include "presets/ytd_ids.h"
#include "tests/presets/ytd_fixture.h"

namespace ytd_test {
namespace {

// The tests set funds and holdings at the simulated broker, let the view ask for its maximum
// quantity and read the figure it shows. That figure is the host's answer less what the listed
// rows already reserve, so AddRow puts rows into the list without going through the entry.
// Requests are answered only while Advance runs. The second fixture adds another account and
// checks that an answer counts only for the account and direction the view shows when it arrives.
class RepliesTest : public ViewFixture {
 protected:
  // The log runs on from the opening of the view, so callers compare two counts instead of
  // expecting a fixed one.
  int SentByView(WORD function) {
    int n = 0;
    for (const auto& s : Host().Requests().Sent())
      if (s.function == function && s.window == ViewWnd()) ++n;
    return n;
  }
  // Each row is for the Shanghai code. The shareholder code and seat matter for sell rows only,
  // which reserve from one particular holding.
  void AddRow(int bsflag, int wtsl, double price, const std::string& gddm = "", const std::string& xwdm = "") {
    YmdInfo r;
    r.BRUNNING = 1;
    r.bytd = 1;
    r.bsflag = static_cast<SHORT>(bsflag);
    r.wtsl = wtsl;
    r.dspeckwtjg = price;
    r.xsflag = 2;
    std::snprintf(r.zqdm, sizeof r.zqdm, "%s", kStockSh);
    std::snprintf(r.gddm, sizeof r.gddm, "%s", gddm.c_str());
    std::snprintf(r.xwdm, sizeof r.xwdm, "%s", xwdm.c_str());
    View().AddYtdRow(r, nullptr);
  }
  std::string MaxValue() { return ::GetWindowTextString(Item(ytd::kMaxValue)); }
};

TEST_F(RepliesTest, BuyableQuantityLeavesRoomForTheListedBuyPresets) {
  // For the fee row, 300 at 10.00 with a rate of 0.0003 takes 3000.90 of 10000; the remaining
  // 6999.10 buys 699 shares, shown as 600 in whole lots. Without the fee it would be 700.
  struct Case {
    const char* name;
    double funds;
    int presetQty;
    double presetPrice;
    const char* price;
    const char* shown;
  } cases[] = {
      {"rounded down to lots", 10050, 0, 0, "10.00", "1000"},
      {"one buy preset with fees", 10000, 300, 10.00, "10.00", "600"},
      {"price below 0.001", 100000, 0, 0, "0.0009", "0"},
      {"no price", 100000, 0, 0, "", "0"},
      {"presets beyond the funds", 1000, 1000, 10.00, "10.00", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows of the previous case would go on reserving funds.
    View().m_listYtd.DeleteAllRows();
    Broker().SetFunds(kAccountId, c.funds);
    // A quantity of 0 in the table means the case has no buy preset.
    if (c.presetQty) AddRow(0, c.presetQty, c.presetPrice);
    AddRow(1, 5000, 10.00);  // a sell preset reserves no funds
    // A fixed rate makes the expected figures independent of the configured one.
    View().m_dFeeRate = 0.0003;
    View().m_strPrice = c.price;
    View().QueryMaxBuy();
    Advance(200);
    EXPECT_EQ(MaxValue(), c.shown);
  }
}

TEST_F(RepliesTest, SellableQuantityLeavesOutTheListedSellPresetsOfTheSameHolding) {
  Broker().SetHolding(kAccountId, kStockSh, 1000, 9.0);
  Choose(ytd::kDirection, 1);
  Type(ytd::kCode, kStockSh);
  Advance(300);
  ASSERT_EQ(View().m_nMaxSell, 1000);
  // Taken from the answer itself, so that the rows added below name exactly the holding that was
  // reported.
  const std::string gddm = View().m_strSellGddm;
  const std::string xwdm = View().m_strSellXwdm;
  EXPECT_FALSE(gddm.empty());
  AddRow(1, 300, 10.0, gddm, xwdm);
  AddRow(1, 200, 10.0, gddm, xwdm + "9");  // another seat
  // 1000 held less 300 gives 700; the 200 under the other seat are not taken off.
  View().QueryMaxSell();
  Advance(200);
  EXPECT_EQ(MaxValue(), "700");
  // Now 300 and 800 are reserved out of 1000, which would be -100.
  AddRow(1, 800, 10.0, gddm, xwdm);
  View().QueryMaxSell();
  Advance(200);
  EXPECT_EQ(MaxValue(), "0") << "never below 0";
  EXPECT_EQ(View().m_bBusy, 0) << "the sellable answer ends the busy state";
}

TEST_F(RepliesTest, NoHoldingOfTheCodeShowsZeroAndForgetsTheHoldingsAccount) {
  Choose(ytd::kDirection, 1);
  // Values left from an earlier holding; the answer without a holding has to clear them, or a sell
  // could carry them along.
  View().m_strSellGddm = "A10001";
  View().m_strSellXwdm = "S1";
  Type(ytd::kCode, kStockSz);
  Advance(300);
  EXPECT_EQ(MaxValue(), "0");
  EXPECT_TRUE(View().m_strSellGddm.empty());
  EXPECT_TRUE(View().m_strSellXwdm.empty());
}

TEST_F(RepliesTest, ShortCodeSendsNoHoldingsQueryAndAnUnknownReplyEndsTheBusyState) {
  const int before = SentByView(host::fn::kHoldings);
  View().m_strCode = "60003";
  // Brings the control in line with the member, so the query finds the short code in either place.
  View().UpdateData(FALSE);
  EXPECT_FALSE(View().QueryMaxSell());
  EXPECT_EQ(SentByView(host::fn::kHoldings), before);
  // Puts the view into the busy state first; otherwise the final check would hold without the
  // reply doing anything.
  View().EnableView(0);
  ASSERT_EQ(View().m_bBusy, 1);
  ::SendMessage(ViewWnd(), host::WM_HOST_REPLY, 0x7fff, 0x999);
  EXPECT_EQ(View().m_bBusy, 0);
}

TEST_F(RepliesTest, SpinStepsKeepTheirBounds) {
  // A delta of -1 raises the value and 1 lowers it. With two decimals the price step is 0.01, so
  // 12.34 becomes 12.35, while 0.005 would fall below zero and stops at 0.00.
  struct Case {
    const char* name;
    int decimals;
    UINT edit;
    const char* before;
    int delta;
    const char* after;
  } cases[] = {
      {"price at the top, three decimals", 3, ytd::kPrice, "10000", -1, "10000.000"},
      {"price down to zero", 2, ytd::kPrice, "0.005", 1, "0.00"},
      {"price up a cent", 2, ytd::kPrice, "12.34", -1, "12.35"},
      {"quantity at the top", 2, ytd::kQty, "999999900", -1, "999999900"},
      {"quantity down to zero", 2, ytd::kQty, "50", 1, "0"},
      {"scan at the top", 2, ytd::kScan, "20", -1, "20"},
      {"scan at the bottom", 2, ytd::kScan, "2", 1, "2"},
      {"empty scan", 2, ytd::kScan, "", 1, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    View().m_nPriceDecimals = c.decimals;
    SetText(c.edit, c.before);
    NMUPDOWN nm{};
    nm.hdr.hwndFrom = nullptr;
    // The notification names the spin button, not the edit field it changes, so the matching
    // button is looked up here.
    nm.hdr.idFrom = c.edit == ytd::kPrice ? ytd::kPriceSpin : c.edit == ytd::kQty ? ytd::kQtySpin : ytd::kScanSpin;
    nm.hdr.code = UDN_DELTAPOS;
    nm.iDelta = c.delta;
    ::SendMessage(ViewWnd(), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    EXPECT_EQ(Text(c.edit), c.after);
  }
}

TEST_F(RepliesTest, FeeRateFromTheStoredTextOrTheConfiguredDefault) {
  // The stored text counts in ten-thousandths: "3" gives 0.0003. A stored "0" is not taken as a
  // free rate but leads to the default of 0.0008.
  Host().SystemProfile().SetValue("ROOT/SysSet/fyx/vipfee", "F10001", "3");
  View().OnSettingsReload(0, 0);
  EXPECT_DOUBLE_EQ(View().m_dFeeRate, 0.0003);
  Host().SystemProfile().SetValue("ROOT/SysSet/fyx/vipfee", "F10001", "0");
  View().OnSettingsReload(0, 0);
  EXPECT_DOUBLE_EQ(View().m_dFeeRate, 0.0008);
}


// A second account becomes the current one while the view is open: the
// sellable answer, the shareholder code and the preset are that account's.
class AccountChangeTest : public RepliesTest {
 protected:
  static constexpr const char* kSecondId = "10002";
  void SetUp() override {
    RepliesTest::SetUp();
    hostsim::AccountSetup other;
    other.userId = "u10002";
    other.accountId = kSecondId;
    other.funds = 100000;
    second_ = Host().AddAccount(other);
    ASSERT_NE(second_, nullptr);
    harness_->Login(second_);
    // The tests start with the first account as the current one, whatever the second login made
    // current.
    harness_->SetActive(client_);
    Advance(300);
    Broker().SetHolding(kAccountId, kStockSh, 800, 9.0);
  }
  void TearDown() override {
    // An account without a record is already logged out and must not be logged out again. This
    // comes before the base class takes the fixture down.
    if (second_ != nullptr && RecordOf(second_) != nullptr) harness_->Logout(second_);
    RepliesTest::TearDown();
  }
  // Copies the records under the account's preset lock, so the caller can check them after it is
  // released. The account must be logged in, as its record is used without a test for null.
  std::vector<YmdInfo> PresetsOf(hostsim::SimClient* c) {
    std::vector<YmdInfo> out;
    ClientInfo* rec = RecordOf(c);
    ScopedLock lock(*rec->pYmdLock);
    for (const YmdInfo* r : rec->YmdList) out.push_back(*r);
    return out;
  }
  void EnterSell() {
    // The direction comes first, so that the code entered next leads to the sellable quantity.
    Choose(ytd::kDirection, 1);
    Type(ytd::kCode, kStockSh);
    Advance(300);
  }
  hostsim::SimClient* second_ = nullptr;
};

TEST_F(AccountChangeTest, TheSellableAnswerAndTheStoredSellAreTheNewAccounts) {
  Broker().SetHolding(kSecondId, kStockSh, 300, 9.5);
  EnterSell();
  ASSERT_EQ(MaxValue(), "800");
  ASSERT_EQ(View().m_strSellGddm, "A10001");
  // Nothing is typed after the change; the view has to ask again by itself.
  harness_->SetActive(second_);
  Advance(300);
  EXPECT_EQ(MaxValue(), "300") << "asked again for the new account";
  EXPECT_EQ(View().m_strSellGddm, "A10002");
  // Turns the confirmation box on, whose text shows which shareholder code the order would use.
  SysSettings.JYConfirm = 1;
  fyx::ui::SetMessageBoxPolicy([](const fyx::ui::MessageBoxRecord&) { return IDOK; });
  fyx::ui::ClearRecordedMessageBoxes();
  SetText(ytd::kPrice, "10.50");
  SetText(ytd::kQty, "100");
  ClickItem(ytd::kPlace);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_NE(LastBoxText().find("A10002"), std::string::npos) << LastBoxText();
  EXPECT_EQ(LastBoxText().find("A10001"), std::string::npos);
  const auto stored = PresetsOf(second_);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_STREQ(stored[0].gddm, "A10002");
  EXPECT_EQ(stored[0].bsflag, 1);
  EXPECT_TRUE(Presets().empty());
}

// The answer asked for the account before comes after the change: it is
// not taken for the new account, whose own answer shows.
TEST_F(AccountChangeTest, ALateSellableAnswerOfTheAccountBeforeIsNotTaken) {
  // The delay holds for both accounts' queries: the first is sent at the start, the second after
  // the change at about 100 ms. The wait of 5000 ms covers both answers, and the first one would
  // show 800 if it were taken.
  Host().Requests().SetPolicy(host::fn::kHoldings, hostsim::FunctionPolicy::Delay(2000));
  Choose(ytd::kDirection, 1);
  Type(ytd::kCode, kStockSh);
  Advance(100);
  harness_->SetActive(second_);
  Advance(5000);
  EXPECT_EQ(MaxValue(), "0") << "10002 holds none";
  EXPECT_TRUE(View().m_strSellGddm.empty());
  EXPECT_EQ(View().m_nMaxSell, 0);
  EXPECT_EQ(View().m_bBusy, 0) << "every answer ended the busy state";
  SetText(ytd::kPrice, "10.50");
  SetText(ytd::kQty, "100");
  // With no holding to supply a shareholder code, the sell falls back to the account's own one and
  // an empty seat.
  ClickItem(ytd::kPlace);
  const auto stored = PresetsOf(second_);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_STREQ(stored[0].gddm, "A10002") << "the account's own code of the market";
  EXPECT_STREQ(stored[0].xwdm, "");
}

// An answer that comes after the view changed what it shows, its account
// or its direction, leaves the figure of what it shows now.
TEST_F(AccountChangeTest, ALateAnswerForWhatTheViewNoLongerShowsLeavesTheFigure) {
  struct Case {
    const char* name;
    bool askedBuy;  // the late answer is the buyable one, else the sellable
    bool change;    // the second account becomes the current one
    const char* shown;
  } cases[] = {
      {"buyable of the account before, after sell and the change", true, true, "300"},
      {"buyable, after the user chose sell", true, false, "800"},
      {"sellable, after the user chose buy", false, false, "10000"},
  };
  Broker().SetHolding(kSecondId, kStockSh, 300, 9.5);
  Broker().SetFunds(kAccountId, 100000);
  // Sets the price member directly and asks at once, without going through the price field.
  const auto askBuyable = [&] {
    View().m_strPrice = "10.00";
    View().QueryMaxBuy();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness_->SetActive(client_);
    Advance(300);
    View().OnReset();
    Choose(ytd::kDirection, c.askedBuy ? 0 : 1);
    const WORD late = c.askedBuy ? host::fn::kFunds : host::fn::kHoldings;
    // Only the query to be overtaken is slowed down; the default policy is restored before the
    // view changes what it shows.
    Host().Requests().SetPolicy(late, hostsim::FunctionPolicy::Delay(2000));
    if (c.askedBuy)
      askBuyable();
    else
      Type(ytd::kCode, kStockSh);
    Advance(100);
    Host().Requests().SetPolicy(late, hostsim::FunctionPolicy{});
    Choose(ytd::kDirection, c.askedBuy ? 1 : 0);
    if (c.askedBuy)
      Type(ytd::kCode, kStockSh);
    else
      askBuyable();
    Advance(300);
    if (c.change) harness_->SetActive(second_);
    Advance(300);
    // About 700 ms have passed, so the delayed answer is still out and the figure is the current
    // one: 300 or 800 held, or 100000 at 10.00 for 10000.
    ASSERT_EQ(MaxValue(), c.shown) << "before the late answer";
    // Goes well past the 2000 ms delay, so the late answer has arrived when the figure is compared
    // again.
    Advance(3000);
    EXPECT_EQ(MaxValue(), c.shown);
    EXPECT_EQ(View().m_bBusy, 0);
  }
}

}  // namespace
}  // namespace ytd_test
