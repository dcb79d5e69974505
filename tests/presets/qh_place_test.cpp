// Placing a futures preset order from the view: the checks of the form
// (message, focus, nothing stored), the record that goes into the account's
// preset list and the row the list shows for it.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "qh_fixture.h"

namespace {

using qh_test::ViewFixture;

class QhPlace : public ViewFixture {};

TEST_F(QhPlace, ViewOpensWithContractsTradingCodesAndFunds) {
  EXPECT_EQ(QhYmdPanelWnd.load(), ViewWnd());
  EXPECT_EQ(View().PositionsFunction(), 1502);
  // One entry for each contract the fixture lists at the host.
  EXPECT_EQ(::SendMessage(Item(qh::kContract), CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(Text(qh::kFunds), "500000.00");
  // A line is the seat, the trading code and the exchange, with spaces between and around them,
  // built from the account's code {26, T0001, S26}.
  EXPECT_STREQ(View().AccountLine(0), " S26 T0001 26 ");
  EXPECT_STREQ(View().AccountLine(1), " S22 S0002 22 ");
  // The account has three codes, so index 3 is the first empty line.
  EXPECT_STREQ(View().AccountLine(3), "");
  EXPECT_EQ(View().m_bBusy, 0) << "every reply ended the busy state";
}

TEST_F(QhPlace, LimitBuyIsStoredAndListedWithItsCondition) {
  FillLimitOrder();
  // The float is counted in ticks: 3 x 0.2 = 0.6 is stored as the price offset.
  SetText(qh::kPriceFloat, "3");
  Click(qh::kBuy);
  const auto presets = Presets();
  ASSERT_EQ(presets.size(), 1u);
  const YmdInfo& r = presets[0];
  EXPECT_STREQ(r.zqdm, "IF2601");
  EXPECT_STREQ(r.zqmc, "沪深2601");
  EXPECT_STREQ(r.gddm, "T0001");
  EXPECT_STREQ(r.xwdm, "S26");
  EXPECT_EQ(r.zhlb, 26);
  EXPECT_EQ(r.setcode, 47);
  EXPECT_EQ(r.wtsl, 2);
  EXPECT_EQ(r.bsflag, 0);
  EXPECT_EQ(r.wtfs, 0);
  EXPECT_EQ(r.bspeckwtjg, TRUE);
  // The typed price is stored without the float; only the list adds the two, as 3800.2 + 0.6 =
  // 3800.8.
  EXPECT_DOUBLE_EQ(r.dspeckwtjg, 3800.2);
  // Compared with a tolerance, since 3 x 0.2 is not exactly 0.6 in binary.
  EXPECT_NEAR(r.fjgfd, 0.6, 1e-9);
  EXPECT_DOUBLE_EQ(r.cfjg, 3805);
  EXPECT_EQ(r.ncftj, 0);
  // The second entry of the compare combo, which the list shows as >=.
  EXPECT_EQ(r.ncffx, 1);
  EXPECT_EQ(r.nddcs, 1);
  EXPECT_EQ(r.cycle_type, 1);
  // Automatic placing was not switched on, so the preset asks before it orders, and the list's
  // automatic column says 否.
  EXPECT_EQ(r.bcftip, 1);
  EXPECT_EQ(r.bqhflag, TRUE);
  EXPECT_EQ(r.bytd, TRUE);
  EXPECT_EQ(r.xsflag, 1);
  EXPECT_EQ(r.BRUNNING, 1);

  CTradeListCtrl& list = View().m_listYmd;
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(list.GetCellText(0, 1), "IF2601");
  EXPECT_EQ(list.GetCellText(0, 2), "开 仓");
  EXPECT_EQ(list.GetCellText(0, 3), "最新价>=3805.0元 买");
  EXPECT_EQ(list.GetCellText(0, 4), "3800.8");
  EXPECT_EQ(list.GetCellText(0, 7), "否");
  EXPECT_EQ(list.GetCellText(0, 8), "投机");
  EXPECT_EQ(list.GetCellTextColor(0, 3), RGB(255, 0, 0));
  EXPECT_EQ(View().CurrentTab(), 0);
}

TEST_F(QhPlace, EachMissingFieldShowsItsMessageMovesTheFocusAndStoresNothing) {
  struct Case {
    const char* what;
    UINT field;
    std::string value;
    const char* text;
  };
  // A lone point gets past a check for empty text but holds no number, so it must be refused like
  // a zero.
  const Case cases[] = {
      {"no price", qh::kPrice, "", "请输入委托价格!"},
      {"zero price", qh::kPrice, "0", "请输入委托价格!"},
      {"a point as price", qh::kPrice, ".", "请输入委托价格!"},
      {"no quantity", qh::kQty, "", "请输入委托数量!"},
      {"zero quantity", qh::kQty, "0", "请输入委托数量!"},
      {"no trigger price", qh::kTrigPrice, "", "请输入触发价格!"},
      {"zero trigger price", qh::kTrigPrice, "0", "请输入触发价格!"},
      {"no hit count", qh::kHitCount, "", "点到次数"},
      {"zero hit count", qh::kHitCount, "0", "点到次数"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared on each pass, so that exactly one box can be expected below.
    fyx::ui::ClearRecordedMessageBoxes();
    // The whole form is filled again, since the case before left one field bad; the field under
    // test is then the only thing wrong.
    FillLimitOrder();
    ::SetWindowText(Item(c.field), c.value.c_str());
    fyx::ui::PumpUntilIdle();
    Click(qh::kBuy);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(boxes[0].caption, "信息提示");
    HWND focus = ::GetFocus();
    // For a control with an edit child, the focus may sit in the child.
    EXPECT_TRUE(focus == Item(c.field) || ::GetParent(focus) == Item(c.field));
    EXPECT_TRUE(Presets().empty());
    EXPECT_EQ(View().m_listYmd.GetItemCount(), 0);
  }
}

TEST_F(QhPlace, NoContractShowsItsMessage) {
  Click(qh::kReset);
  Click(qh::kBuy);
  const auto boxes = Boxes();
  // Reset has emptied the price and quantity too, yet one box appears: the checks stop at the
  // first failure, and the contract is tested before them.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "请输入合约代码!");
  EXPECT_TRUE(Presets().empty());
}

TEST_F(QhPlace, TypedCodeMatchesOnlyAnUpperCaseEntry) {
  // "if2601" is upper-cased and found; "cu2602" is held in lower case and
  // never matches, so the routine ends without a message.
  FillLimitOrder();
  ::SendMessage(Item(qh::kContract), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  ::SetWindowText(Item(qh::kContract), "if2601");
  Click(qh::kSell);
  ASSERT_EQ(Presets().size(), 1u);
  // Selling differs from buying only in the button pressed, and is stored as 1 where a buy stores
  // 0.
  EXPECT_EQ(Presets()[0].bsflag, 1);

  ::SendMessage(Item(qh::kContract), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  ::SetWindowText(Item(qh::kContract), "cu2602");
  Click(qh::kSell);
  // The count is still that of the first sale; the second click stored nothing.
  EXPECT_EQ(Presets().size(), 1u);
  for (const auto& b : Boxes()) EXPECT_NE(b.source, hostsim::kBoxSourceHost) << b.text;
}

TEST_F(QhPlace, MarketAndLastPriceOrdersNeedNoPrice) {
  FillLimitOrder();
  Select(qh::kPriceType, 1);
  // A market order uses neither a price nor a float, so both fields are disabled.
  EXPECT_FALSE(::IsWindowEnabled(Item(qh::kPrice)));
  EXPECT_FALSE(::IsWindowEnabled(Item(qh::kPriceFloat)));
  Click(qh::kBuy);
  Select(qh::kPriceType, 2);
  EXPECT_TRUE(::IsWindowEnabled(Item(qh::kPriceFloat)));
  // Again in ticks: 2 x 0.2 = 0.4, this time added to the last price when the order is made.
  SetText(qh::kPriceFloat, "2");
  Click(qh::kBuy);
  const auto presets = Presets();
  ASSERT_EQ(presets.size(), 2u);
  EXPECT_EQ(presets[0].wtfs, 1);
  EXPECT_EQ(presets[0].ncjsx, 2);
  // No fixed price is marked for a market order, although the form was filled with 3800.2 before
  // the type was changed.
  EXPECT_EQ(presets[0].bspeckwtjg, FALSE);
  EXPECT_DOUBLE_EQ(presets[0].fjgfd, 0);
  EXPECT_EQ(presets[1].nbjfs, 2);
  EXPECT_NEAR(presets[1].fjgfd, 0.4, 1e-9);
  EXPECT_EQ(View().m_listYmd.GetCellText(0, 4), "市价委托");
  EXPECT_EQ(View().m_listYmd.GetCellText(1, 4), "最新价浮动0.4元");
}

TEST_F(QhPlace, ConfirmationCancelStoresNothing) {
  // This setting makes the view ask before it stores. TearDown resets it for the next test.
  SysSettings.JYConfirm = 1;
  fyx::ui::SetMessageBoxPolicy(hostsim::AlwaysAnswer(IDCANCEL));
  FillLimitOrder();
  Click(qh::kBuy);
  EXPECT_TRUE(Presets().empty());
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("合约代码: IF2601 沪深2601"), std::string::npos);
  EXPECT_NE(boxes[0].text.find("触发条件: 最新价>=3805.0元"), std::string::npos);
  // The box also tells the user that the triggered order will ask again, because automatic placing
  // is off.
  EXPECT_NE(boxes[0].text.find("触发后弹出提示是否下单!"), std::string::npos);
  fyx::ui::SetMessageBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  // The same form is sent again without refilling, so a cancel has left its fields as they were.
  Click(qh::kBuy);
  EXPECT_EQ(Presets().size(), 1u);
}

TEST_F(QhPlace, TheComboSelectionCountsOnlyWhileTheFieldShowsIt) {
  // IF2601 chosen, then another contract typed over it, or the form reset
  // and filled again: the order is for what the field shows, never for the
  // stale selection.
  struct Case {
    const char* name;
    std::function<void(QhPlace*)> after;
    const char* stored;  // nullptr: nothing stored
  };
  const Case cases[] = {
      {"if2601 typed over IF2601", [](QhPlace* t) { ::SetWindowText(t->Item(qh::kContract), "if2601"); }, "IF2601"},
      {"cu2602 typed over IF2601", [](QhPlace* t) { ::SetWindowText(t->Item(qh::kContract), "cu2602"); }, nullptr},
      {"reset, then all but the contract",
       [](QhPlace* t) {
         // Everything but the contract is filled in again, so the old selection is the only thing
         // that could let the order through.
         t->Click(qh::kReset);
         t->SetText(qh::kPrice, "3800.2");
         t->SetText(qh::kQty, "2");
         t->SetText(qh::kTrigPrice, "3805");
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Presets pile up over the cases, so each case is measured against its own starting count.
    const size_t before = Presets().size();
    FillLimitOrder();
    c.after(this);
    Click(qh::kBuy);
    const auto presets = Presets();
    ASSERT_EQ(presets.size(), before + (c.stored ? 1 : 0));
    if (c.stored) {
      EXPECT_STREQ(presets.back().zqdm, c.stored);
    }
  }
  // Only the reset case shows a message. The boxes are not cleared between cases, so this total
  // also proves that cu2602 ended silently.
  EXPECT_EQ(Messages().size(), 1u) << "the reset form asks for the contract";
  if (!Messages().empty()) {
    EXPECT_EQ(Messages().back().text, "请输入合约代码!");
  }
}

TEST_F(QhPlace, AConfirmationWithoutTheHostsHelperIsACancel) {
  SysSettings.JYConfirm = 1;
  FillLimitOrder();
  IKrGUIUtility* gui = View().m_helpers.pGui;
  View().m_helpers.pGui = nullptr;
  Click(qh::kBuy);
  // The helper is put back right after the click and before the checks, so the view has it again
  // when TearDown closes it.
  View().m_helpers.pGui = gui;
  // Without the helper the question cannot be put, and an unasked question counts as a no: neither
  // the record nor the row appears.
  EXPECT_TRUE(Presets().empty());
  EXPECT_EQ(View().m_listYmd.GetItemCount(), 0);
}

TEST_F(QhPlace, ALogoutTakesTheAccountsRowsOut) {
  FillLimitOrder();
  Click(qh::kBuy);
  ASSERT_EQ(View().m_listYmd.GetItemCount(), 1);
  // The view stays open during the logout. TearDown looks for the client's record before it logs
  // out, so it does not do so twice.
  harness_->Logout(client_);
  EXPECT_EQ(View().m_listYmd.GetItemCount(), 0);
}

}  // namespace
