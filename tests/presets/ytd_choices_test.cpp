// The entry choices and the code lookup: direction captions and colours,
// the trigger inputs by trigger type, the shareholder list and its
// selection, the reset, the stocks-only rule and the short codes.
#include <string>

#include <gtest/gtest.h>

#include "core/logout.h"
#include "host/request_functions.h"
#include "hostsim/controls.h"
#include "hostsim/port_window.h"
#include "presets/ytd_ids.h"
#include "presets/ytd_text.h"
#include "accounts/account_indexes.h"
#include "tests/presets/ytd_fixture.h"

namespace ytd_test {
namespace {

// The helpers read state the controls and the simulated host already hold, so a test can call them
// at any point without changing the view.
class ChoicesTest : public ViewFixture {
 protected:
  // A missing control gives 0xFFFFFFFF, which equals neither colour the tests expect, so it fails
  // the comparison instead of passing unnoticed.
  COLORREF ColourOf(UINT id) {
    hostsim::SimControl* c = side_->FindControl(Item(id));
    return c ? c->TextColor() : 0xFFFFFFFF;
  }
  // Counts over the whole sent log, so tests take the number beforehand and compare the
  // difference.
  int LookupsSent() {
    int n = 0;
    for (const auto& s : Host().Requests().Sent()) n += s.function == host::fn::kSecurityLookup;
    return n;
  }
  // Needs both states, so a false result means hidden, disabled or both.
  bool Shown(UINT id) { return ::IsWindowVisible(Item(id)) && ::IsWindowEnabled(Item(id)); }
};

TEST_F(ChoicesTest, DirectionRelabelsAndRecoloursTheEntry) {
  EXPECT_EQ(Text(ytd::kMaxTitle), "最大可买:");
  // COLORREF keeps red in its low byte: 0x0000FF is red for buying, 0x008000 further down is green
  // for selling.
  EXPECT_EQ(ColourOf(ytd::kPlace), 0x0000FFu);
  Choose(ytd::kDirection, 1);
  EXPECT_EQ(Text(ytd::kMaxTitle), "最大可卖:");
  EXPECT_EQ(Text(ytd::kQtyTitle), "卖出数量:");
  EXPECT_EQ(Text(ytd::kPriceTitle), "卖出价格:");
  for (UINT id : {ytd::kMaxTitle, ytd::kMaxValue, ytd::kQtyTitle, ytd::kPriceTitle, ytd::kPlace})
    EXPECT_EQ(ColourOf(id), 0x008000u) << id;
  Choose(ytd::kDirection, 0);
  EXPECT_EQ(Text(ytd::kPriceTitle), "买入价格:");
  EXPECT_EQ(ColourOf(ytd::kPriceTitle), 0x0000FFu);
}

TEST_F(ChoicesTest, TriggerTypeShowsItsInputsOnly) {
  EXPECT_FALSE(Shown(ytd::kTrigTitle));
  EXPECT_FALSE(Shown(ytd::kTrigPrice));
  EXPECT_FALSE(Shown(ytd::kTrigTime));
  // Choose presses Home and then Down twice, so the selection steps through type 1 before it rests
  // on 2; the price inputs must not be left showing.
  Choose(ytd::kTrigType, 2);
  EXPECT_TRUE(Shown(ytd::kTrigTime));
  EXPECT_FALSE(Shown(ytd::kCompare));
  EXPECT_EQ(Text(ytd::kTrigTitle), "触发时间:");
  Choose(ytd::kTrigType, 1);
  EXPECT_TRUE(Shown(ytd::kCompare));
  EXPECT_TRUE(Shown(ytd::kTrigPrice));
  EXPECT_TRUE(Shown(ytd::kTrigPriceSpin));
  EXPECT_FALSE(Shown(ytd::kTrigTime));
  EXPECT_EQ(Text(ytd::kTrigTitle), "触发价格:");
  Choose(ytd::kTrigType, 0);
  EXPECT_FALSE(Shown(ytd::kTrigTitle));
  EXPECT_FALSE(Shown(ytd::kCompare));
  EXPECT_EQ(Text(ytd::kTrigTitle), "触发价格:") << "type 0 leaves the caption";
}

TEST_F(ChoicesTest, ResetClearsTheSecurityAndKeepsTheChoices) {
  Choose(ytd::kDirection, 1);
  Choose(ytd::kTrigType, 1);
  EnterBuy("10.00", "100");
  View().OnReset();
  EXPECT_EQ(Text(ytd::kCode), "");
  EXPECT_EQ(Text(ytd::kName), "");
  EXPECT_EQ(Text(ytd::kPrice), "");
  EXPECT_EQ(Text(ytd::kQty), "");
  EXPECT_EQ(Text(ytd::kMaxValue), "");
  EXPECT_EQ(View().m_cbDirection.GetCurSel(), 1);
  EXPECT_EQ(View().m_cbTrigType.GetCurSel(), 1);
  EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), static_cast<int>(ytd::kCode));
  // The next lookup of the same code asks the host again.
  const int before = LookupsSent();
  // Type doesn't clear the box first; it relies on the reset having emptied it.
  Type(ytd::kCode, kStockSh);
  Advance(200);
  EXPECT_EQ(LookupsSent(), before + 1);
}

TEST_F(ChoicesTest, LookupExpandsShortCodesIgnoresOtherLengthsAndAsksOnce) {
  const int before = LookupsSent();
  SetText(ytd::kCode, "60003");
  View().LookupCode();
  EXPECT_EQ(LookupsSent(), before) << "five digits: nothing";
  // The expanded code ends in the digits entered: 036 becomes 600036 and, below, 0001 becomes
  // 000001, both stocks the fixture adds.
  SetText(ytd::kCode, "036");
  View().LookupCode();
  EXPECT_EQ(Text(ytd::kCode), "600036");
  Advance(200);
  EXPECT_EQ(LookupsSent(), before + 1);
  // The box now holds 600036 in full, so this call meets the code just looked up.
  View().LookupCode();
  Advance(200);
  EXPECT_EQ(LookupsSent(), before + 1) << "the same code again asks nothing";
  SetText(ytd::kCode, "0001");
  View().LookupCode();
  EXPECT_EQ(Text(ytd::kCode), "000001");
}

TEST_F(ChoicesTest, NonStocksAreRefusedOnceWithoutAQuery) {
  // Copying a listed stock keeps its other quote fields filled; just the code, name and unit kind
  // differ.
  hostsim::Quote bond = *Host().Quotes().Get(kStockSh);
  bond.code = "019001";
  bond.name = "国债";
  bond.unitKind = 0;
  Host().Quotes().Set(bond);
  const int before = LookupsSent();
  Type(ytd::kCode, "019001");
  Advance(200);
  EXPECT_EQ(LastBoxText(), ytd::Res(10131));
  EXPECT_EQ(LookupsSent(), before);
  EXPECT_EQ(Text(ytd::kQtyUnit), "张");
  const size_t boxes = Boxes().size();
  View().LookupCode();
  EXPECT_EQ(Boxes().size(), boxes) << "the refused code is the last lookup's: no second message";
}

TEST_F(ChoicesTest, AccountChangeRebuildsThePrefilledList) {
  YmdInfo r;
  r.BRUNNING = 1;
  r.bytd = 1;
  r.wtsl = 100;
  std::snprintf(r.zqdm, sizeof r.zqdm, "%s", kStockSh);
  // The record goes straight into the account's list, which the view doesn't notice by itself: the
  // count stays 0 until the posted message is pumped.
  AddPanelYmdRecord(Account(), r);
  EXPECT_EQ(View().m_listYtd.GetItemCount(), 0);
  ::PostMessage(ViewWnd(), WM_CURACCOUNT_CHANGED, 0, 0);
  Advance(100);
  EXPECT_EQ(View().m_listYtd.GetItemCount(), 1);
}

class GddmRowsTest : public ViewFixture {
 public:
  // The codes are set in the constructor because SetUp hands account_ to the host.
  GddmRowsTest() {
    // The middle row belongs to neither listed market, so combo position and row index part ways:
    // position 1 carries row 2.
    account_.codes = {{0, "0100", "S0"}, {7, "7777", "S7"}, {1, "A100", "S1"}};
  }
};

TEST_F(GddmRowsTest, ListsTheMarketsRowsWithTheirRowIndex) {
  CComboBox& combo = View().m_cbGddm;
  ASSERT_EQ(combo.GetCount(), 2);
  std::string text;
  combo.GetLBText(0, text);
  EXPECT_EQ(text, "深A 0100");
  combo.GetLBText(1, text);
  EXPECT_EQ(text, "沪A A100");
  EXPECT_EQ(combo.GetItemData(0), 0u);
  EXPECT_EQ(combo.GetItemData(1), 2u);
  // Selecting position 1 first makes the later return to 0 a real change.
  View().SelectGddm(Account(), 1, "A100");
  EXPECT_EQ(combo.GetCurSel(), 1);
  View().SelectGddm(Account(), 0, "0100");
  EXPECT_EQ(combo.GetCurSel(), 0);
}

}  // namespace
}  // namespace ytd_test
