// WM_HOST_REPLY on the warrant panel: order answers completing the batch
// (rows, the failure box once per batch, the batch's own side reset), the
// maximum-sellable answer, and answers the panel does not handle.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/kr_client.h"
#include "host/kr_job.h"
#include "services/sys_settings.h"
#include "tests/panels/warrant/order_path_fixture.h"

namespace qz_test {
namespace {

namespace f = host::field;
namespace fn = host::fn;

using Replies = OrderPathFixture;

TEST_F(Replies, AMixedBatchShowsEachOutcomeAndOneBoxWithTheFailure) {
  struct Case {
    int refreshSpan;
    bool box;
  };
  int round = 0;
  for (const Case c : {Case{5, true}, Case{3, false}}) {
    SCOPED_TRACE(c.refreshSpan);
    Panel().m_lstWt.DeleteAllRows();
    fyx::ui::ClearRecordedMessageBoxes();
    Account()->CjRefreshSpan = c.refreshSpan;
    SplitInto10000s();
    // Funds for two parts of 10000 at 1.234: the third is refused (the
    // earlier rounds' orders still hold theirs).
    Broker().SetFunds(kAccountId, 25000 + 24680.0 * round++);
    EnterBuy(kWarrant, "1.234", "30000");
    Panel().DoBuy();
    ASSERT_EQ(WtRows(), 3);
    Advance(300);
    EXPECT_EQ(Panel().m_nWtOk, 2);
    EXPECT_EQ(Panel().m_nWtFail, 1);
    EXPECT_NE(Panel().m_lstWt.GetCellText(0, 0), "");
    EXPECT_NE(Panel().m_lstWt.GetCellText(1, 0), "");
    EXPECT_EQ(Status(2), " 可用资金不足");
    EXPECT_FALSE(Panel().OrdersOut());
    EXPECT_EQ(Panel().m_bIdle, 1);
    if (c.box) {
      EXPECT_EQ(BoxTexts(), std::vector<std::string>{"您的申请已提交，部分申请处理失败，原因是:\r\n可用资金不足"});
    } else {
      EXPECT_TRUE(BoxTexts().empty());
    }
  }
}

TEST_F(Replies, AllFailedNamesTheReasonOnceAndTheNextBatchDoesNotRepeatIt) {
  Account()->CjRefreshSpan = 10;
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Failure("柜台拒绝"));
  EnterBuy(kWarrant, "1.234", "1000");
  Panel().DoBuy();
  Advance(200);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"您的申请处理失败，原因是:\r\n柜台拒绝"});
  EXPECT_EQ(Panel().m_strWtError, "");
  // The next batch, all accepted, shows nothing of the old failure.
  fyx::ui::ClearRecordedMessageBoxes();
  Host().Requests().ClearPolicies();
  EnterBuy(kWarrant, "1.234", "1000");
  Panel().DoBuy();
  Advance(200);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(Replies, TheBatchEndResetsTheSideItCameFromNotTheOneTheUserMovedTo) {
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(500));
  EnterBuy(kWarrant, "1.234", "1000");
  Panel().DoBuy();
  // Meanwhile the user types a sell quantity.
  ::SetFocus(Item(qz::kSellQty));
  Advance(10);
  ASSERT_EQ(Panel().m_nActiveSide, 1);
  SetText(qz::kSellQty, "700");
  Advance(800);
  EXPECT_FALSE(Panel().OrdersOut());
  EXPECT_EQ(Text(qz::kSellQty), "700");
  EXPECT_EQ(Text(qz::kBuyQty), "");
  // The buy side keeps its price after an answered batch.
  EXPECT_EQ(Text(qz::kBuyPrice), "1.234");
}

TEST_F(Replies, AHotkeyBuyKeepsItsEntriesWhenTheBatchEnds) {
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(200));
  SysSettings.bf1buy = 1;
  EnterBuy(kWarrant, "1.234", "1000");
  Panel().m_bHotkeyBuy = 1;
  Panel().DoBuy();
  EXPECT_EQ(Text(qz::kBuyQty), "1000");
  Advance(400);
  EXPECT_EQ(Panel().m_bHotkeyBuy, 0);
  EXPECT_EQ(Text(qz::kBuyQty), "1000");
}

// ---- the maximum sellable quantity ----

struct SellableCase {
  const char* what;
  long long holding;  // 0: none
  int flag;
  int mode;
  const char* maxSell;
  const char* qty;  // nullptr: not looked at
};

TEST_F(Replies, TheSellableAnswerShowsTheHoldingOfTheSellCode) {
  const SellableCase cases[] = {
      {"whole position", 12300, 1, 1, "12300", "12300"},
      {"fixed below it", 12300, 1, 2, "12300", "10000"},
      {"show only", 12300, 0, 2, "12300", nullptr},
      {"no holding", 0, 1, 1, "0", "0"},
  };
  for (const SellableCase& c : cases) {
    SCOPED_TRACE(c.what);
    Broker().SetHolding(kAccountId, kWarrant, c.holding, 1.0);
    SysSettings.SELLVOLFLAG = static_cast<signed char>(c.mode);
    SysSettings.FIXSELLVOL = 10000;
    SetText(qz::kSellCode, kWarrant);
    SetText(qz::kSellQty, "5");
    Host().Requests().ClearLog();
    Panel().QueryMaxSellable(c.flag);
    const auto sent = Sent(fn::kHoldings);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].tag, host::tag::WithKey(host::tag::kSellable, static_cast<WORD>(c.flag)));
    EXPECT_EQ(Panel().m_bIdle, 0);
    Advance(100);
    EXPECT_EQ(Panel().m_strMaxSell, c.maxSell);
    if (c.qty != nullptr) {
      EXPECT_EQ(Text(qz::kSellQty), c.qty);
    }
    EXPECT_EQ(Panel().m_bIdle, 1);
  }
}

TEST_F(Replies, ARowQueryTagCarriesTheLowWordOfItsValue) {
  SetText(qz::kSellCode, kWarrant);
  Panel().QueryMaxSellable(65537);
  const auto sent = Sent(fn::kHoldings);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].tag, 0x10325u);
}

TEST_F(Replies, AnswersOfOtherTagsAreClaimedReleasedAndIgnored) {
  for (DWORD tag : {DWORD{0x327}, DWORD{0x10328}, DWORD{0x5555}}) {
    SCOPED_TRACE(tag);
    IKrJob* job = Client()->CreateJob(0, 0);
    job->SetFieldText(f::kAccountId, kAccountId, 0);
    job->SetFieldText(f::kCode, kWarrant, 0);
    job->SetFunction(fn::kQuote);
    job->Send(PanelWnd(), host::WM_HOST_REPLY, tag, 0);
    job->Release();
    const int retry = Panel().m_nQuoteRetry;
    const std::string buyName = Panel().m_strBuyName;
    Advance(100);
    EXPECT_EQ(Host().Requests().Unclaimed(), 0);
    EXPECT_EQ(Panel().m_nQuoteRetry, retry);
    EXPECT_EQ(Panel().m_strBuyName, buyName);
  }
}

TEST_F(Replies, AnswersAfterTheCloseBeganAreNotTouched) {
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(300));
  EnterBuy(kWarrant, "1.234", "1000");
  Panel().DoBuy();
  Panel().m_bClosing = 1;
  Advance(500);
  EXPECT_EQ(Panel().m_nWtOk, 0);
  EXPECT_TRUE(Panel().OrdersOut());
  Panel().m_bClosing = 0;
}

}  // namespace
}  // namespace qz_test
