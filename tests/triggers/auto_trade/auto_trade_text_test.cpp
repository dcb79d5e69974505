// The condition line and the confirmation texts of the order routine.
#include "triggers/auto_trade_text.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "module/globals.h"
#include "module/list_records.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "resources/string_table.h"
#include "tessel/mlang/mlang.h"
#include "triggers/triggered_order.h"

namespace {

// Builds preset and rule records in memory, turns them into the condition line or a confirmation
// prompt, and compares the wording with fixed strings. The fixture installs a string table for
// each test and compares the format problem count before and after, so arguments that don't fit a
// text fail the test even where the output looks right. The table and g_nFirstAccountKind are
// global, so the destructor resets both for the next test.
class AutoTradeText : public ::testing::Test {
 protected:
  AutoTradeText() {
    SetCurrentStringTable(&strings_, nullptr, "fyx", 65536);
    problems_ = FormatProblemCount();
  }
  ~AutoTradeText() override {
    EXPECT_EQ(FormatProblemCount(), problems_) << "a text was formatted with wrong arguments";
    // strings_ is destroyed after this body, so the global pointer to it has to be dropped here.
    SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
    g_nFirstAccountKind = 0;
  }
  static YmdInfo Stock(int mdfs, int mdtype, int xsflag = 2) {
    YmdInfo y;
    y.mdfs = mdfs;
    y.mdtype = mdtype;
    y.xsflag = xsflag;
    y.cfjg = 10.5;
    y.cfsj = {2026, 1, 5, 10, 30, 0};
    y.fsstartsj = {2026, 1, 5, 9, 35, 0};
    // Start and end differ in both day and time, which lets the daily text (times only) be told
    // from the full range; the 5 seconds show the zero padding.
    y.fsendsj = {2026, 1, 6, 14, 50, 5};
    y.fsspan = 60;
    return y;
  }
  CMLangTable strings_;
  std::uint64_t problems_ = 0;
};

TEST_F(AutoTradeText, StockConditions) {
  struct Case {
    int mdfs, mdtype, xsflag, bperday;
    const char* want;
  } cases[] = {
      {0, 0, 2, 0, "追涨买入,现价10.42>=10.50"},
      {0, 0, 3, 0, "追涨买入,现价10.420>=10.500"},
      {0, 1, 2, 0, "抄底买入,现价10.42<=10.50"},
      {0, 2, 2, 0, "止盈卖出,现价10.42>=10.50"},
      {0, 3, 3, 0, "止损卖出,现价10.420<=10.500"},
      {0, 4, 2, 0, "反手买入,现价10.42<=10.50"},
      {0, 9, 2, 0, "反手卖出,现价10.42>=10.50"},
      {0, 5, 2, 0, ""},  // a price trigger of a timed kind has no text
      {1, 5, 2, 0, "定时买入,2026-01-05 10:30:00"},
      {1, 6, 2, 0, "定时卖出,2026-01-05 10:30:00"},
      {1, 7, 2, 1, "分时买入,每天 09:35:00--14:50:05,间隔 60秒"},
      {1, 7, 2, 0, "分时买入,2026-01-05 09:35:00-- 2026-01-06 14:50:05,间隔 60秒"},
      {1, 8, 2, 1, "分时卖出,每天 09:35:00--14:50:05,间隔 60秒"},
      {1, 8, 2, 0, "分时卖出,2026-01-05 09:35:00-- 2026-01-06 14:50:05,间隔 60秒"},
      {1, 0, 2, 0, ""},
      {2, 0, 2, 0, "停牌股票第一笔成交"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mdfs << "/" << c.mdtype << "/" << c.xsflag);
    YmdInfo y = Stock(c.mdfs, c.mdtype, c.xsflag);
    y.bperday = c.bperday;
    EXPECT_EQ(PresetConditionText(y, 10.42, 0), c.want);
  }
  // Kind 7 changes only the expected wording: the same fill trigger read 停牌股票第一笔成交 in the table
  // above.
  g_nFirstAccountKind = 7;
  EXPECT_EQ(PresetConditionText(Stock(2, 0), 10.42, 0), "市场成交触发");
}

TEST_F(AutoTradeText, FuturesConditionNamesTheWatchedPriceAndTheComparison) {
  struct Case {
    int ncftj, ncffx, xsflag;
    const char* want;
  } cases[] = {
      {0, 1, 2, "最新价3500.25>=10.50"},
      {1, 0, 1, "买一价3500.3>10.5"},
      {2, 3, 0, "卖一价3500<=11"},
      {5, 7, 2, "3500.2510.50"},  // unknown kind and comparison: no words
      {0, 2, -40, "最新价3500.250<10.500"},  // a stored decimals value outside 0..6 reads as 3
      {0, 2, 1000, "最新价3500.250<10.500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    // The decimals apply to both prices, and halves round up: with 1, 3500.25 reads 3500.3; with
    // 0, 10.5 reads 11, where a plain printf would round the tie to 10.
    YmdInfo y = Stock(0, 0, c.xsflag);
    y.bqhflag = TRUE;
    y.ncftj = c.ncftj;
    y.ncffx = c.ncffx;
    // The stock price is passed as -1.0 so that a futures text using the wrong argument shows at
    // once.
    EXPECT_EQ(PresetConditionText(y, -1.0, 3500.25), c.want);
  }
}

TEST_F(AutoTradeText, PresetPromptNotesTheLatestPriceOnlyWithoutAFixedPrice) {
  YmdInfo y = Stock(0, 0, 3);
  std::snprintf(y.zqdm, sizeof y.zqdm, "%s", "580001");
  std::snprintf(y.zqmc, sizeof y.zqmc, "%s", "权证");
  y.wtsl = 1200;
  EXPECT_EQ(PresetPromptText(y, 0.512, "cond"),
            "触发类型:  预埋单触发\r\n证券代码: 580001 权证\r\n触发条件: cond\r\n委托价格: "
            "0.512(确定后根据最新价格下单)\r\n委托数量: 1200\r\n\r\n你确定要提交该预埋单吗?");
  y.bspeckwtjg = TRUE;
  // The line break directly after the price proves that the note about the latest price is gone.
  EXPECT_NE(PresetPromptText(y, 0.512, "cond").find("委托价格: 0.512\r\n"), std::string::npos);
}

TEST_F(AutoTradeText, RulePromptWordsAndUnterminatedFields) {
  TriggeredOrder t;
  ZyzsHoldingRow& h = t.order;
  // The prompt must stop at the field's size and show ten sixes; reading on to a terminator would
  // run into the following memory.
  std::memset(h.zqdm, '6', sizeof h.zqdm);  // a full field without its terminator
  std::snprintf(h.zqmc, sizeof h.zqmc, "%s", ToCp936("浦发银行").c_str());  // held in code page 936
  // Stored without conversion, unlike the name, and expected back unchanged; its percent sign must
  // not be taken as a format directive.
  std::snprintf(h.condition, sizeof h.condition, "%s", "盈利10%");
  // Larger than 32 bits can hold: cut to 32 bits it would read 705032704.
  h.quantity = 5000000000LL;
  h.decimals = 3;
  const char* words[] = {"股份止盈触发", "股份止损触发", "股份获利触发"};
  for (int part = 0; part < 3; ++part) {
    t.nTriggerPart = part;
    const std::string text = ZyzsPromptText(t, 10.1234);
    EXPECT_NE(text.find(words[part]), std::string::npos) << text;
    EXPECT_NE(text.find("证券代码: 6666666666 浦发银行"), std::string::npos) << text;
    EXPECT_NE(text.find("触发条件: 盈利10%"), std::string::npos) << text;
    EXPECT_NE(text.find("委托价格: 10.123(确定后根据最新价格下单)"), std::string::npos) << text;
    EXPECT_NE(text.find("委托数量: 5000000000"), std::string::npos) << text;
  }
  h.decimals = 2;
  // The opening bracket pins the price to two decimals, since 10.123( would not match.
  EXPECT_NE(ZyzsPromptText(t, 10.1234).find("委托价格: 10.12("), std::string::npos);
}

}  // namespace
