// The view's host messages: queries out with the view as reply window and
// back by tag, busy meanwhile; a failed reply changes nothing but the busy
// state; the available quantities; the preset-done notice of the trigger
// engine (typed in-process block, freed on every path); the view's window
// handle cleared when it goes; refresh from the host's active view.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hostsim/port_window.h"
#include "hostsim/request_hub.h"
#include "module/ymd_notices.h"
#include "qh_fixture.h"
#include "triggers/record_removal.h"
#include "triggers/triggered_order.h"

namespace {

using hostsim::FunctionPolicy;
using qh_test::ViewFixture;

class QhReplies : public ViewFixture {
 protected:
  int SentOf(WORD function) {
    int n = 0;
    for (const auto& r : Host().Requests().Sent())
      if (r.function == function) ++n;
    return n;
  }
  const hostsim::SentRequest* LastOf(WORD function) {
    last_ = Host().Requests().Sent();
    for (auto it = last_.rbegin(); it != last_.rend(); ++it)
      if (it->function == function) return &*it;
    return nullptr;
  }
  void PlaceOne() {
    FillLimitOrder();
    Click(qh::kBuy);
  }
  std::vector<hostsim::SentRequest> last_;
};

TEST_F(QhReplies, QueriesGoOutWithTheViewAndItsTags) {
  struct Case {
    WORD function;
    DWORD tag;
  };
  const Case cases[] = {{1506, 0x32C}, {1122, 0x32D}, {104, 0x32E}, {1502, 0x32B}};
  for (const Case& c : cases) {
    const auto* r = LastOf(c.function);
    ASSERT_NE(r, nullptr) << c.function;
    EXPECT_EQ(r->window, ViewWnd()) << c.function;
    EXPECT_EQ(r->tag, c.tag) << c.function;
  }
  EXPECT_EQ(LastOf(1502)->fields.at(121), kAccountId);
  EXPECT_EQ(LastOf(1506)->fields.at(132), "-1");
  EXPECT_EQ(LastOf(104)->fields.at(113), "-1");
}

// The contracts' reply and the view's own loading both want the trading
// codes: one query goes out, not one each.
TEST_F(QhReplies, TheTradingCodesAreAskedForOnceWhenTheViewOpens) {
  EXPECT_EQ(SentOf(1122), 1);
  CloseView();
  Host().Requests().ClearLog();
  OpenView();
  EXPECT_EQ(SentOf(1122), 0) << "answered once, the cached codes serve the next view";
}

TEST_F(QhReplies, TheViewIsBusyUntilTheReplyAndAFailureChangesNothingElse) {
  Host().Requests().SetPolicy(104, FunctionPolicy::Delay(3000));
  View().SendFundsQuery();
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(View().m_bBusy, 1);
  Advance(3500);
  EXPECT_EQ(View().m_bBusy, 0);
  Host().Requests().SetPolicy(104, FunctionPolicy::Failure("资金查询失败"));
  Broker().SetFunds(kAccountId, 1.0);
  View().SendFundsQuery();
  Advance(500);
  EXPECT_EQ(View().m_bBusy, 0);
  EXPECT_EQ(Text(qh::kFunds), "500000.00") << "the failed reply leaves the funds shown";
}

TEST_F(QhReplies, AvailableQuantitiesFollowTheContractAndTheDirection) {
  ASSERT_GE(SelectContract("IF2601"), 0);
  Advance(200);
  const auto* r = LastOf(110);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->fields.at(140), "IF2601");
  EXPECT_EQ(r->fields.at(213), "81");
  EXPECT_EQ(r->fields.at(173), "S26");
  EXPECT_EQ(r->fields.at(125), "26");
  EXPECT_EQ(r->fields.at(123), "T0001");
  EXPECT_EQ(r->fields.at(301), "500000.00");
  EXPECT_EQ(View().Available()[0], "11");
  struct Case {
    int kp;
    const char* buyCaption;
    const char* sellCaption;
    const char* buy;
    const char* sell;
  };
  const Case cases[] = {{0, "可买开仓:", "可卖开仓:", "11", "12"},
                        {1, "可买平仓:", "可卖平仓:", "3", "2"},
                        {2, "可买平今:", "可卖平今:", "1", "0"}};
  for (const Case& c : cases) {
    Select(qh::kKp, c.kp);
    EXPECT_EQ(Text(qh::kBuyAvailCaption), c.buyCaption);
    EXPECT_EQ(Text(qh::kSellAvailCaption), c.sellCaption);
    EXPECT_EQ(Text(qh::kBuyAvail), c.buy);
    EXPECT_EQ(Text(qh::kSellAvail), c.sell);
  }
}

TEST_F(QhReplies, NoQuantityQueryWithoutFundsOrContract) {
  const int before = SentOf(110);
  Click(qh::kReset);
  View().QueryMaxQuantities();  // no contract selected
  Host().Requests().SetPolicy(104, FunctionPolicy{});
  Broker().SetFunds(kAccountId, 0);
  EXPECT_EQ(SentOf(110), before);
}

TEST_F(QhReplies, TheEngineEndsADeletedPresetAndTheViewRemovesItsRow) {
  PlaceOne();
  PlaceOne();
  ASSERT_EQ(View().m_listYmd.GetItemCount(), 2);
  fyx::ui::SetMessageBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  View().m_listYmd.SetCellCheck(0, 0, 1);
  Click(qh::kDelete);
  EXPECT_EQ(View().m_listYmd.GetRowStatus(0), qh::kRowFinished);
  EXPECT_TRUE(View().CleanupArmed());
  {
    const auto presets = Presets();
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].BRUNNING, 0);
    EXPECT_EQ(presets[0].bfinished, 1);
    EXPECT_EQ(presets[1].BRUNNING, 1);
  }
  // The engine's maintenance tells the view (WM_YMD_DONE) and removes it.
  YmdInfo* out[kTriggerBatch];
  RemoveYmdRecord(Account(), out);
  EXPECT_EQ(Presets().size(), 1u);
  Advance(1500);
  ASSERT_EQ(View().m_listYmd.GetItemCount(), 1);
  EXPECT_EQ(View().m_listYmd.GetRowStatus(0), qh::kRowShown);
  EXPECT_FALSE(View().CleanupArmed());
}

// Sends a block as the engine does; whether the view took it.
bool SendDone(HWND view, std::initializer_list<void*> entries) {
  auto* block = new void*[entries.size()];
  std::copy(entries.begin(), entries.end(), block);
  OfferYmdNotice(block);
  ::SendMessage(view, WM_YMD_DONE, reinterpret_cast<WPARAM>(block), static_cast<LPARAM>(entries.size() - 1));
  if (!WithdrawYmdNotice(block)) return true;
  delete[] block;
  return false;
}

TEST_F(QhReplies, ADoneNoticeOfAnotherAccountOrAnUnlistedRecordMarksNothing) {
  // Each block the view takes it frees on every path; the sanitizer builds
  // see a leak or a double free.
  PlaceOne();
  ClientInfo other{};
  EXPECT_TRUE(SendDone(ViewWnd(), {&other, nullptr}));
  EXPECT_EQ(View().m_listYmd.GetRowStatus(0), qh::kRowShown);
  EXPECT_FALSE(View().CleanupArmed());
  EXPECT_TRUE(SendDone(ViewWnd(), {Account(), &other}));
  EXPECT_EQ(View().m_listYmd.GetRowStatus(0), qh::kRowShown);
  EXPECT_FALSE(View().CleanupArmed());
}

TEST_F(QhReplies, ADoneNoticeTheEngineNeverOfferedIsNeitherReadNorFreed) {
  PlaceOne();
  // What another sender could put in wParam: the address of a real row's
  // record, in memory the view does not own.
  void* forged[2] = {Account(), View().m_listYmd.GetRowPymdInfo(0)};
  ::SendMessage(ViewWnd(), WM_YMD_DONE, reinterpret_cast<WPARAM>(forged), 1);
  ::SendMessage(ViewWnd(), WM_YMD_DONE, 0, 0);
  EXPECT_EQ(View().m_listYmd.GetRowStatus(0), qh::kRowShown);
  EXPECT_FALSE(View().CleanupArmed());
  // The same entries offered by the engine mark the row.
  EXPECT_TRUE(SendDone(ViewWnd(), {Account(), View().m_listYmd.GetRowPymdInfo(0)}));
  EXPECT_EQ(View().m_listYmd.GetRowStatus(0), qh::kRowFinished);
}

TEST_F(QhReplies, TheWindowHandleIsClearedWhenTheViewGoes) {
  EXPECT_EQ(QhYmdPanelWnd.load(), ViewWnd());
  CloseView();
  EXPECT_EQ(QhYmdPanelWnd.load(), nullptr);
  // The engine then tells no window: the ended record is still removed
  // once no window is open to be told.
  OpenView();
  PlaceOne();
  CloseView();
  ClientInfo* rec = Account();
  {
    ScopedLock lock(*rec->pYmdLock);
    rec->YmdList.front()->BRUNNING = 0;
  }
  YmdInfo* out[kTriggerBatch];
  RemoveYmdRecord(rec, out);
  EXPECT_TRUE(Presets().empty());
}

TEST_F(QhReplies, ANoticeNoWindowTakesIsFreedByTheEngine) {
  // The slot names a window that is not the view (as one whose handle was
  // reused): it does not claim the block, which the engine then frees (the
  // sanitizer builds see a leak otherwise); the record still goes.
  PlaceOne();
  CloseView();
  QhYmdPanelWnd = side_->GetMainWnd();
  ClientInfo* rec = Account();
  {
    ScopedLock lock(*rec->pYmdLock);
    rec->YmdList.front()->bfinished = 1;
  }
  YmdInfo* out[kTriggerBatch];
  RemoveYmdRecord(rec, out);
  EXPECT_TRUE(Presets().empty());
  QhYmdPanelWnd = nullptr;
}

TEST_F(QhReplies, RefreshRunsOnlyForTheHostsActiveView) {
  const int before = SentOf(1502);
  side_->SetActiveView(nullptr);
  ::SendMessage(ViewWnd(), host::WM_VIEW_REFRESH, 0, 1);
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(SentOf(1502), before);
  side_->SetActiveView(&View());
  ::SendMessage(ViewWnd(), host::WM_VIEW_REFRESH, 0, 1);
  Advance(200);
  EXPECT_EQ(SentOf(1502), before + 1) << "a refresh asks the host again, never the cache";
}

TEST_F(QhReplies, APriceClickFillsThePriceAndTheFirstQuoteBoth) {
  ASSERT_GE(SelectContract("IF2601"), 0);
  ::SendMessage(ViewWnd(), host::WM_HQ_PRICE_CLICK, qh::kQuoteNotice, 0);
  EXPECT_EQ(Text(qh::kPrice), "3800.0");
  EXPECT_EQ(Text(qh::kTrigPrice), "3800.0");
  ::SetWindowText(Item(qh::kTrigPrice), "3810");
  ::SendMessage(ViewWnd(), host::WM_HQ_PRICE_CLICK, qh::kQuoteNotice, 0);
  EXPECT_EQ(Text(qh::kTrigPrice), "3810") << "only the first quote after a choice";
  ::SendMessage(ViewWnd(), host::WM_HQ_PRICE_CLICK, 3801400, 0);
  EXPECT_EQ(Text(qh::kPrice), "3801.4");
  EXPECT_EQ(Text(qh::kTrigPrice), "3810");
  SysSettings.FILLPRICE = 0;
  ::SendMessage(ViewWnd(), host::WM_HQ_PRICE_CLICK, 3802000, 0);
  EXPECT_EQ(Text(qh::kPrice), "3801.4");
}

// A second futures account becomes the current one while the view is
// open: what the view shows and stores is that account's.
class QhAccountChange : public QhReplies {
 protected:
  static constexpr const char* kSecondId = "80002";
  void SetUp() override {
    QhReplies::SetUp();
    hostsim::AccountSetup other;
    other.userId = "q80002";
    other.accountId = kSecondId;
    other.kind = 16;
    other.funds = 300000;
    other.codes = {{26, "T0002", "S26B"}, {22, "S0022", "S22B"}};
    second_ = Host().AddAccount(other);
    ASSERT_NE(second_, nullptr);
    Futures().SetAvailable(kSecondId, {5, 6, 0, 0, 0, 0});
    harness_->Login(second_);
    harness_->SetActive(client_);
    Advance(500);
  }
  void TearDown() override {
    if (second_ != nullptr && RecordOf(second_) != nullptr) harness_->Logout(second_);
    QhReplies::TearDown();
  }
  std::vector<YmdInfo> PresetsOf(hostsim::SimClient* c) {
    std::vector<YmdInfo> out;
    ClientInfo* rec = RecordOf(c);
    ScopedLock lock(*rec->pYmdLock);
    for (const YmdInfo* r : rec->YmdList) out.push_back(*r);
    return out;
  }
  hostsim::SimClient* second_ = nullptr;
};

TEST_F(QhAccountChange, TheTradingCodesSeatAndFundsFollowTheCurrentAccount) {
  ASSERT_GE(SelectContract("IF2601"), 0);
  ASSERT_EQ(Text(qh::kJybm), "T0001");
  Host().Requests().ClearLog();
  harness_->SetActive(second_);
  Advance(1000);
  ASSERT_NE(LastOf(1122), nullptr) << "the new account's trading codes are asked";
  EXPECT_STREQ(View().AccountLine(0), " S26B T0002 26 ");
  EXPECT_STREQ(View().AccountLine(2), "");
  EXPECT_EQ(Text(qh::kJybm), "T0002") << "the contract stays chosen with this account's code";
  EXPECT_EQ(Text(qh::kFunds), "300000.00");
  ASSERT_NE(LastOf(1502), nullptr);
  EXPECT_EQ(LastOf(1502)->fields.at(121), kSecondId);
  ASSERT_NE(LastOf(110), nullptr) << "the quantities are asked with the new codes";
  EXPECT_EQ(LastOf(110)->fields.at(123), "T0002");
  EXPECT_EQ(LastOf(110)->fields.at(173), "S26B");
  EXPECT_EQ(View().Available()[0], "5");
  PlaceOne();
  const auto stored = PresetsOf(second_);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_STREQ(stored[0].gddm, "T0002");
  EXPECT_STREQ(stored[0].xwdm, "S26B");
  EXPECT_TRUE(Presets().empty()) << "nothing for the account before";
}

// While the new account's codes are still out, the old account's are gone:
// a preset placed then is refused, not stored with the other's code.
TEST_F(QhAccountChange, APresetPlacedBeforeTheNewCodesCameIsRefused) {
  Host().Requests().SetPolicy(1122, FunctionPolicy::Delay(5000));
  harness_->SetActive(second_);
  Advance(300);
  EXPECT_STREQ(View().AccountLine(0), "");
  fyx::ui::ClearRecordedMessageBoxes();
  PlaceOne();
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back().text, "交易编码  不属于当前帐户，条件单未保存!");
  EXPECT_TRUE(PresetsOf(second_).empty());
  EXPECT_TRUE(Presets().empty());
  Advance(5000);
  EXPECT_EQ(Text(qh::kJybm), "T0002") << "the codes came and the chosen contract has them";
}

// A trading-code query that is never answered is asked again after the
// bounded wait, and no more once it is answered.
class QhCodesUnanswered : public QhReplies {
 protected:
  QhCodesUnanswered() { openAtSetUp_ = false; }
};

TEST_F(QhCodesUnanswered, TheTradingCodesAreAskedAgainAfterTheBoundedWait) {
  Host().Requests().SetPolicy(1122, FunctionPolicy::Drop());
  OpenView();
  EXPECT_EQ(SentOf(1122), 1);
  EXPECT_STREQ(View().AccountLine(0), "");
  Advance(28000);
  EXPECT_EQ(SentOf(1122), 1);
  Host().Requests().ClearPolicies();
  Advance(2000);
  EXPECT_EQ(SentOf(1122), 2);
  Advance(500);
  EXPECT_STREQ(View().AccountLine(0), " S26 T0001 26 ");
  Advance(60000);
  EXPECT_EQ(SentOf(1122), 2);
}

}  // namespace
