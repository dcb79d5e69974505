// The warrant panel's code set-up: short codes completed, the side's
// entries emptied, class and decimals from the host, the shareholder row,
// the book's source and the window title, the part-count table, and a code
// the host does not know.
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "host/quote_records.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/push_client.h"
#include "hostsim/quotes.h"
#include "platform/ui/timer.h"
#include "tests/panels/warrant/panel_fixture.h"

namespace {

using qz_test::PanelFixture;

class CodeSetup : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    SysSettings.HQUPDATE = 5;
    SysSettings.QZQCNUM = 3;
    hostsim::Quote q = *Host().Quotes().Get(kWarrant);
    q.decimals = 3;
    Host().Quotes().Set(q);
  }
  int QuoteQueries() const {
    auto sent = const_cast<CodeSetup*>(this)->Host().Requests().Sent();
    return static_cast<int>(std::count_if(sent.begin(), sent.end(),
                                          [](const hostsim::SentRequest& r) { return r.function == host::fn::kQuote; }));
  }
  void PutBuy(const std::string& code, const std::string& price, const std::string& qty) {
    CQzHQksDlg& p = Panel();
    p.m_strBuyCode = code;
    p.m_strBuyPrice = price;
    p.m_strBuyQty = qty;
    p.m_strBuyName = "OLD";
    ++p.m_nCodeWriteDepth;  // as the panel's own write, not typing
    p.UpdateData(FALSE);
    --p.m_nCodeWriteDepth;
  }
  std::string Title() const { return ::GetWindowTextString(PanelWnd()); }
};

TEST_F(CodeSetup, ShortCodesAreCompletedOnBothLinkedSides) {
  struct Case {
    const char* typed;
    const char* full;
  } cases[] = {{"000", "600000"}, {"0001", "000001"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    PutBuy(c.typed, "", "");
    Panel().SetupBuyCode();
    EXPECT_EQ(Text(qz::kBuyCode), c.full);
    EXPECT_EQ(Text(qz::kSellCode), c.full);
    EXPECT_EQ(Panel().m_strLastCode, c.full);
  }
}

TEST_F(CodeSetup, ACodeOfAnotherLengthChangesNothing) {
  PutBuy("58002", "1.234", "500");
  const int queries = QuoteQueries();
  Panel().SetupBuyCode();
  Advance(100);
  EXPECT_EQ(Text(qz::kBuyPrice), "1.234");
  EXPECT_EQ(Text(qz::kBuyQty), "500");
  EXPECT_EQ(Text(qz::kBuyName), "OLD");
  EXPECT_FALSE(fyx::ui::HasTimer(PanelWnd(), qz::TIMER_REQUERY));
  EXPECT_EQ(QuoteQueries(), queries);
  EXPECT_EQ(Panel().m_strLastCode, "");
}

TEST_F(CodeSetup, AWarrantTakesItsClassDecimalsAndShareholderCode) {
  PutBuy(kWarrant, "9.99", "100");
  Panel().m_strSellPrice = "8.88";
  Panel().UpdateData(FALSE);
  const int queries = QuoteQueries();
  Panel().SetupBuyCode();
  EXPECT_EQ(Panel().m_nPriceDecimals, 3);
  EXPECT_EQ(Panel().m_strPriceFmt, "%.3f");
  EXPECT_EQ(Panel().m_nCodeClass, 1);
  EXPECT_EQ(Panel().m_nQuoteMarket, 1);
  EXPECT_STREQ(Panel().m_buyGddmRow.gddm, "A10001");  // the account's Shanghai A code
  EXPECT_EQ(Panel().m_buyGddmRow.nzhlb, 1);
  // The side's entries and, linked, the other side's are emptied.
  EXPECT_EQ(Text(qz::kBuyPrice), "");
  EXPECT_EQ(Text(qz::kBuyQty), "");
  EXPECT_EQ(Text(qz::kSellPrice), "");
  // Three decimals: a tick is a 厘 on both offsets.
  EXPECT_EQ(Text(qz::kBuyOffsetUnit), "厘");
  EXPECT_EQ(Text(qz::kSellOffsetUnit), "厘");
  // No push client here: the host is asked, now and periodically.
  EXPECT_EQ(Title(), "权证疾风令");
  EXPECT_TRUE(fyx::ui::HasTimer(PanelWnd(), qz::TIMER_REQUERY));
  EXPECT_EQ(::GetFocus(), Item(qz::kBuyPrice));
  Advance(100);
  EXPECT_EQ(QuoteQueries(), queries + 1);
}

TEST_F(CodeSetup, TheTitleNamesWhatTheAccountMayTrade) {
  struct Case {
    int kind;
    int anyStock;
    const char* title;
  } cases[] = {{1, 0, "权证疾风令"}, {26, 0, "疾风令"}, {1, 1, "疾风令"},
               {53, 0, "权证疾风令(不支持普通股票业务)"}, {55, 1, "疾风令"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Panel().m_nAccountKind = c.kind;
    Account()->FYXZCGP = c.anyStock;
    PutBuy(kWarrant, "", "");
    Panel().SetupBuyCode();
    EXPECT_EQ(Title(), c.title);
  }
  Account()->FYXZCGP = 0;
}

TEST_F(CodeSetup, TwoDecimalsMakeTheTickAFenUnlessTheOffsetIsAPercentage) {
  SysSettings.nzptype = 1;
  Panel().OnSellOffset();  // the percentage form shows "%"
  PutBuy(kStockSh, "", "");
  Panel().SetupBuyCode();
  EXPECT_EQ(Panel().m_nPriceDecimals, 2);
  EXPECT_EQ(Text(qz::kBuyOffsetUnit), "分");
  EXPECT_EQ(Text(qz::kSellOffsetUnit), "%");
}

TEST_F(CodeSetup, TheSellSideKeepsTheHoldingsShareholderCode) {
  CQzHQksDlg& p = Panel();
  p.m_bLinkCode = 0;
  p.m_strSellCode = kWarrant;
  p.m_bSellFromGf = 1;
  p.m_strSellGfGddm = "HOLDER-GDDM";
  p.m_strBuyPrice = "1.111";
  p.m_strBuyQty = "300";
  ++p.m_nCodeWriteDepth;
  p.UpdateData(FALSE);
  --p.m_nCodeWriteDepth;
  p.SetupSellCode();
  EXPECT_STREQ(p.m_sellGddmRow.gddm, "HOLDER-GDDM");
  // Not linked: the buy side stays as it was.
  EXPECT_EQ(Text(qz::kBuyPrice), "1.111");
  EXPECT_EQ(Text(qz::kBuyQty), "300");
  EXPECT_EQ(::GetFocus(), Item(qz::kSellPrice));
}

TEST_F(CodeSetup, ACodeIsRegisteredOnceInThePartCountTable) {
  CQzHQksDlg& p = Panel();
  PutBuy(kWarrant, "", "");
  p.SetupBuyCode();
  ASSERT_EQ(p.m_nQzqcCount, 1);
  EXPECT_STREQ(p.m_szQzqcCode[0], kWarrant);
  EXPECT_STREQ(p.m_szQzqcGddm[0], "A10001");
  EXPECT_EQ(p.m_nQzqcLeft[0], 3);
  EXPECT_EQ(Text(qz::kSellProgress), "3/3");
  p.m_nQzqcLeft[0] = 2;  // one part sold
  p.SetupBuyCode();
  EXPECT_EQ(p.m_nQzqcCount, 1);
  EXPECT_EQ(Text(qz::kSellProgress), "2/3");
}

TEST_F(CodeSetup, AFullPartCountTableTakesNoMoreEntries) {
  CQzHQksDlg& p = Panel();
  p.m_nQzqcCount = 100;
  PutBuy(kWarrant, "", "");
  p.SetupBuyCode();
  EXPECT_EQ(p.m_nQzqcCount, 100);
  EXPECT_EQ(Text(qz::kSellProgress), "3/3");
}

TEST_F(CodeSetup, AnUnknownCodeIsReportedAndNothingIsSent) {
  CQzHQksDlg& p = Panel();
  PutBuy(kWarrant, "", "");
  p.SetupBuyCode();
  Advance(100);
  const int queries = QuoteQueries();
  const std::string title = Title();

  PutBuy("589999", "1.000", "100");
  p.SetupBuyCode();
  Advance(100);
  EXPECT_EQ(QuoteQueries(), queries);
  EXPECT_FALSE(fyx::ui::HasTimer(PanelWnd(), qz::TIMER_REQUERY));
  EXPECT_EQ(Text(qz::kStatus), "请输入权证代码!");
  EXPECT_TRUE(::IsWindowVisible(Item(qz::kStatus)));
  // The last good code stays the one kept; the old code's price is gone.
  EXPECT_EQ(p.m_strLastCode, kWarrant);
  EXPECT_EQ(Text(qz::kBuyPrice), "");
  EXPECT_EQ(p.m_nQuoteMarket, -1);
  EXPECT_EQ(Title(), title);
  EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());

  // With code tips on the account, a box says it as well.
  Account()->Config.fyxcodetip = 1;
  PutBuy("589999", "", "");
  p.SetupBuyCode();
  auto boxes = fyx::ui::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "请输入权证代码!");
  EXPECT_EQ(boxes[0].caption, "信息提示");
  EXPECT_EQ(::GetFocus(), Item(qz::kBuyCode));
}

// A code the set-up refused is never ordered, by the entries, a quick order
// or the price menu, and its notice stays until the code is changed.
TEST_F(CodeSetup, ARefusedCodeIsNotOrderedAndItsNoticeStaysUntilTheCodeChanges) {
  CQzHQksDlg& p = Panel();
  SysSettings.BUYVOLFLAG = 2;
  SysSettings.FIXBUYVOL = 1000;
  {
    ScopedLock lock(*Account()->pFundsLock2);
    Account()->Zj2.available[0] = Account()->Zj2.balance[0] = 100000;
  }
  SetText(qz::kBuyCode, "580099");  // typed: the set-up runs and refuses it
  Advance(100);
  ASSERT_EQ(Text(qz::kStatus), "请输入权证代码!");
  Host().Requests().ClearLog();
  SetText(qz::kBuyPrice, "1.000");
  SetText(qz::kBuyQty, "1000");
  p.DoBuy();
  p.m_nActiveSide = 0;
  p.QuickBuy(1.0);
  p.m_dMenuPrice[0] = 1.0;
  p.OnHqPriceBuy(qz::kHqPriceBuyFirst);
  Advance(5000);
  for (const auto& r : Host().Requests().Sent()) EXPECT_NE(r.function, host::fn::kOrder);
  EXPECT_FALSE(p.OrdersOut());
  EXPECT_TRUE(::IsWindowVisible(Item(qz::kStatus)));
  EXPECT_EQ(Text(qz::kStatus), "请输入权证代码!");

  SetText(qz::kBuyCode, "58002");  // the code changes
  Advance(1100);
  EXPECT_FALSE(::IsWindowVisible(Item(qz::kStatus)));
}

// With the push-quote client running, a warrant of the push market is
// served by the client: the title says so and the host is not polled.
class CodeSetupPushed : public CodeSetup {
 protected:
  CodeSetupPushed() { openAtSetUp_ = false; }
  void SetUp() override {
    CodeSetup::SetUp();
    if (HasFatalFailure()) return;
    lib_ = std::make_unique<hostsim::SimPushClient>(Host().HomePath() + host::kPushClientLibrary);
    Host().SystemProfile().SetValue("ROOT/SysSet/fyx/level2", "password", "pw-setup");
    hostsim::WriteLevel2ServerFile(side_->Gui(), Host().HomePath(), "pw-setup", "10.0.0.8", 7800);
    Port().SetPushQuotesAllowed(true);
    OpenPanel();
    ASSERT_TRUE(Panel().m_bPushRunning);
  }
  void TearDown() override {
    CodeSetup::TearDown();
    lib_.reset();
  }
  std::unique_ptr<hostsim::SimPushClient> lib_;
};

TEST_F(CodeSetupPushed, APushedWarrantHasTheFastBookTitle) {
  PutBuy(kWarrant, "", "");
  Panel().SetupBuyCode();
  EXPECT_EQ(Title(), "权证疾风令(高速盘口)");
  EXPECT_FALSE(fyx::ui::HasTimer(PanelWnd(), qz::TIMER_REQUERY));
  // A code of the other warrant series stays on host queries.
  hostsim::Quote q = *Host().Quotes().Get(kWarrant);
  q.code = "031001";
  Host().Quotes().Set(q);
  PutBuy("031001", "", "");
  Panel().SetupBuyCode();
  EXPECT_EQ(Title(), "权证疾风令");
  EXPECT_TRUE(fyx::ui::HasTimer(PanelWnd(), qz::TIMER_REQUERY));
}

}  // namespace
