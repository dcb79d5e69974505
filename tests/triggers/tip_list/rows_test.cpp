// Rows of the tip list: what a triggered record becomes, and the records
// that cannot become rows.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "platform/ui/picture.h"
#include "resources/tip_list_dialog.h"
#include "tests/triggers/tip_list/tip_list_fixture.h"

namespace tip_list_test {
namespace {

using TipListRows = TipListFixture;

TEST_F(TipListRows, TriggeredPresetBecomesACheckedRowAndShowsTheWindow) {
  EXPECT_FALSE(::IsWindowVisible(Wnd())) << "the list lives hidden until a row comes";
  YmdInfo& y = Preset();
  y.mdfs = 0;
  y.mdtype = 0;  // chase buy
  TriggerPreset(y);
  ASSERT_EQ(Rows(), 1);
  EXPECT_TRUE(::IsWindowVisible(Wnd()));
  EXPECT_EQ(Status(0), kTipRowPreset);
  EXPECT_EQ(List().GetCellCheck(0, 0), 1);
  EXPECT_EQ(Cell(0, 1), kAccountId);
  EXPECT_EQ(Cell(0, 2), "浦发银行");
  EXPECT_EQ(Cell(0, 3), "10.50") << "the fixed price";
  EXPECT_EQ(Cell(0, 4), "1000");
  EXPECT_EQ(Cell(0, 5).rfind("追涨买,现价", 0), 0u) << Cell(0, 5);
  EXPECT_NE(Cell(0, 5).find(">=10.50"), std::string::npos) << Cell(0, 5);
  EXPECT_EQ(Cell(0, 6), "600000");
  EXPECT_EQ(List().GetCellTextColor(0, 2), RGB(255, 0, 0)) << "a buy is red";
  EXPECT_EQ(y.bbusy, 1) << "the row holds the preset";
}

TEST_F(TipListRows, ConditionTextsOfTimedAndSlicedPresets) {
  struct Case {
    int mdfs, mdtype, bperday, bsflag;
    const char* condition;
    COLORREF colour;
  };
  const Case cases[] = {
      {1, 5, 0, 0, "定时买,2026-01-05 09:45:00", RGB(255, 0, 0)},
      {1, 6, 0, 1, "定时卖,2026-01-05 09:45:00", RGB(0, 0, 255)},
      {1, 7, 1, 0, "分时买,每天 09:40:00--10:40:00,间隔 30秒", RGB(255, 0, 0)},
      {1, 8, 0, 1, "分时卖,2026-01-05 09:40:00-- 2026-01-06 10:40:00,间隔 30秒", RGB(0, 0, 255)},
      {2, 0, 0, 0, "停牌股票第一笔成交", RGB(255, 0, 0)},
      {1, 99, 0, 0, "", RGB(255, 0, 0)},
  };
  int row = 0;
  for (const Case& c : cases) {
    YmdInfo& y = Preset();
    y.mdfs = c.mdfs;
    y.mdtype = c.mdtype;
    y.bperday = c.bperday;
    y.bsflag = static_cast<SHORT>(c.bsflag);
    y.cfsj = {2026, 1, 5, 9, 45, 0};
    y.fsstartsj = {2026, 1, 5, 9, 40, 0};
    y.fsendsj = {2026, 1, 6, 10, 40, 0};
    y.fsspan = 30;
    TriggerPreset(y);
    ASSERT_EQ(Rows(), row + 1);
    EXPECT_EQ(Cell(row, 5), c.condition) << c.mdfs << "/" << c.mdtype;
    EXPECT_EQ(List().GetCellTextColor(row, 0), c.colour) << c.mdfs << "/" << c.mdtype;
    ++row;
  }
}

// The futures price by its rule, and the stored decimals choosing a fixed
// format: a bad value gives three decimals, never a malformed format.
TEST_F(TipListRows, FuturesPresetPriceAndConditionDecimals) {
  struct Case {
    int xsflag;
    const char* price;
    const char* condition;
  };
  const Case cases[] = {
      {2, "1.00", ">=3500.00"},
      {3, "1.000", ">=3500.000"},
      {4, "1.000", ">=3500.0000"},
      {-7, "1.000", ">=3500.000"},
      {1000, "1.000", ">=3500.000"},
  };
  const auto problems = FormatProblemCount();
  int row = 0;
  for (const Case& c : cases) {
    YmdInfo& y = Preset("IF2601", "沪深300");
    y.bqhflag = TRUE;
    y.bspeckwtjg = FALSE;
    y.nbjfs = 1;  // exactly 1.0
    y.xsflag = c.xsflag;
    y.ncftj = 9;  // no watched price: empty name, 0
    y.ncffx = 1;
    y.cfjg = 3500;
    TriggerPreset(y);
    ASSERT_EQ(Rows(), row + 1) << "a futures preset is never dropped for its quote";
    EXPECT_EQ(Cell(row, 3), c.price) << c.xsflag;
    EXPECT_NE(Cell(row, 5).find(c.condition), std::string::npos) << c.xsflag << ": " << Cell(row, 5);
    ++row;
  }
  EXPECT_EQ(FormatProblemCount(), problems);
}

// The condition shows the quote that met it: the quote has moved on by the
// time the row is added (here 10.00, which would not meet either).
TEST_F(TipListRows, ConditionShowsThePriceThatMetIt) {
  YmdInfo& stock = Preset();
  stock.mdtype = 0;  // chase buy at or above 10.50
  TriggeredOrder* t = PresetRecord(stock);
  t->bMetQuote = 1;
  t->dMetLast = 10.60;
  Trigger(t);
  YmdInfo& futures = Preset("IF2601", "沪深300");
  futures.bqhflag = TRUE;
  futures.ncftj = 1;  // bid one
  futures.ncffx = 1;  // >=
  futures.cfjg = 3500;
  t = PresetRecord(futures);
  t->bMetQuote = 1;
  t->dMetLast = 3490;
  t->dMetBidOne = 3501;
  Trigger(t);
  ASSERT_EQ(Rows(), 2);
  EXPECT_NE(Cell(0, 5).find("现价10.60>=10.50"), std::string::npos) << Cell(0, 5);
  EXPECT_NE(Cell(1, 5).find("3501.00>=3500.00"), std::string::npos) << Cell(1, 5);
}

TEST_F(TipListRows, PresetWithoutQuoteOrPriceIsReleasedNotListed) {
  YmdInfo& y = Preset("999999", "无此证券");
  y.bspeckwtjg = FALSE;
  TriggerPreset(y);
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(y.bbusy, 0) << "the engine may evaluate it again";
  EXPECT_TRUE(::IsWindowVisible(Wnd())) << "shown whether or not a row was added";

  YmdInfo& fixed = Preset("999999", "无此证券");
  TriggerPreset(fixed);
  ASSERT_EQ(Rows(), 1) << "a fixed price lists it all the same";
  EXPECT_EQ(Cell(0, 3), "10.50");
}

TEST_F(TipListRows, RecordsThatCannotBecomeRows) {
  YmdInfo& y = Preset();
  auto* noAccount = PresetRecord(y);
  noAccount->pClientInfo = nullptr;
  Trigger(noAccount);
  auto* noPreset = PresetRecord(y);
  noPreset->pYmdInfo = nullptr;
  Trigger(noPreset);
  auto* otherKind = PresetRecord(y);
  otherKind->nKind = 5;
  Trigger(otherKind);
  auto* noRule = PresetRecord(y);
  noRule->nKind = kTriggeredZyzs;
  noRule->pYmdInfo = nullptr;
  Trigger(noRule);
  EXPECT_EQ(Rows(), 0);

  // The account logging out meanwhile: the pin is refused.
  Account()->bLoggedIn = 0;
  TriggerPreset(y);
  Account()->bLoggedIn = 1;
  EXPECT_EQ(Rows(), 0);
}

TEST_F(TipListRows, RuleWithoutQuoteIsReleased) {
  ZyzsInfo& z = Rule();
  Trigger(RuleRecord(z, "999999", 100));
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(z.bbusy, 0);
}

// A fired rule's row: the holding's name (code page 936 in the block), the
// sell price read from the quote and the worker's wording of the condition.
TEST_F(TipListRows, FiredRuleShowsItsHoldingPriceAndCondition) {
  ZyzsInfo& z = Rule();
  TriggeredOrder* t = RuleRecord(z);  // take profit at the last price
  std::snprintf(t->order.zqmc, sizeof t->order.zqmc, "%s", ToCp936("浦发银行").c_str());
  std::snprintf(t->order.condition, sizeof t->order.condition, "%s", "止盈,盈利0.60元>=0.50元");
  Trigger(t);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 2), "浦发银行");
  EXPECT_EQ(Cell(0, 3), "10.01");  // the last price, one step up by the default take-profit offset
  EXPECT_EQ(Cell(0, 4), "1000");
  EXPECT_EQ(Cell(0, 5), "止盈,盈利0.60元>=0.50元");
  EXPECT_EQ(Cell(0, 6), "600000");
}

TEST_F(TipListRows, SelectAllAndNone) {
  for (int i = 0; i < 3; ++i) TriggerPreset(Preset());
  List().SetCellCheck(1, 0, 0);
  ::SendMessage(Wnd(), WM_COMMAND, MAKEWPARAM(IDC_TIP_SELECT_ALL, BN_CLICKED), 0);
  EXPECT_EQ(List().GetCheckedCount(), 3);
  Dlg().OnSelectNone();
  EXPECT_EQ(List().GetUncheckedCount(), 3);
  Dlg().OnSelectNone();  // nothing to change
  EXPECT_EQ(List().GetUncheckedCount(), 3);
}

TEST_F(TipListRows, PictureOfWaitingRows) {
  YmdInfo& buy = Preset();
  buy.mdtype = 1;
  TriggerPreset(buy);
  YmdInfo& sell = Preset("000001", "平安银行");
  sell.mdfs = 1;
  sell.mdtype = 6;
  sell.bsflag = 1;
  sell.cfsj = {2026, 1, 5, 10, 0, 0};
  TriggerPreset(sell);
  const std::string png = (std::filesystem::current_path() / "tiplist_rows.png").string();
  std::string error;
  ASSERT_TRUE(fyx::ui::PictureWindow(Wnd(), png, &error)) << error;
}

}  // namespace
}  // namespace tip_list_test
