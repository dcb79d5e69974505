// The preset-order worker's passes over a logged-in account, with stand-in
// quote reads and order routine: what fires, where it goes, what it writes
// back, and what it leaves for a later pass.
#include "triggers/ymd_worker.h"

#include <gtest/gtest.h>

#include "platform/ui/message_box.h"
#include "triggers/trigger_orders.h"

#include "platform/kernel/thread.h"
#include "triggers/auto_trade_refusals.h"
#include "tests/triggers/ymd_worker/ymd_worker_fixture.h"

namespace ymd_test {
namespace {

class YmdWorkerTest : public YmdWorkerFixture {};

TEST_F(YmdWorkerTest, PresetsOfOneSecurityShareOneQuoteReadInAPass) {
  State().quotes["600000"] = {10.00, 10.01, 10.00, 10.01};
  State().quotes["600001"] = {5.00, 0, 0, 5.01};
  YmdInfo* a = Add(rec_, ChaseBuy("600000", 11.00));
  YmdInfo* b = Add(rec_, ChaseBuy("600000", 12.00));
  Add(rec_, ChaseBuy("600001", 6.00));
  YmdInfo fut = ChaseBuy("600000", 1.00);
  fut.bqhflag = TRUE;
  // The comparisons include equality, so this one holds only at 1.00 or below.
  fut.ncffx = 2;  // "<": does not hold at 10
  Add(rec_, fut);
  Pass();
  EXPECT_EQ(State().plainReads, 2) << "one read per stock security";
  EXPECT_EQ(State().bookReads, 1) << "a stock read does not serve a futures preset of the same code";
  EXPECT_EQ(a->bbusy, 0);
  EXPECT_EQ(b->bbusy, 0);
  EXPECT_TRUE(State().orders.empty());
  EXPECT_EQ(AnswerSubscribeFlag, 0) << "the pass took the flag";
  EXPECT_EQ(State().subscribeCalls, 1);
  Pass();
  // Two stock securities in each of two passes make 2 + 2 reads; quotes are shared within a pass
  // and not kept for the next.
  EXPECT_EQ(State().plainReads, 4) << "the next pass reads afresh";
}

TEST_F(YmdWorkerTest, AFiredPresetGoesToTheOrderRoutineAndStaysTaken) {
  State().quotes["600000"] = {10.00, 10.01, 10.00, 10.01};
  YmdInfo* y = Add(rec_, ChaseBuy("600000", 10.00));
  Pass();
  ASSERT_EQ(State().orders.size(), 1u);
  // Refers into the orders vector, so it is used only before the next Pass(), which could append
  // an order and move the elements.
  const TriggeredOrder& t = State().orders[0];
  EXPECT_EQ(t.nKind, kTriggeredPreset);
  EXPECT_EQ(t.pClientInfo, rec_);
  EXPECT_EQ(t.pYmdInfo, y);
  EXPECT_EQ(t.nPriceKind, 1) << "the chase-buy price kind";
  EXPECT_EQ(t.bWindowEnded, 0);
  // A stock preset that fires is read twice: a plain read for the trigger test, then one that asks
  // for the order price, here 10.01.
  EXPECT_EQ(State().priceReads, 1) << "the order price was read";
  EXPECT_EQ(y->bbusy, 1) << "the order routine lets go of it";
  Pass();
  EXPECT_EQ(State().orders.size(), 1u) << "a taken preset is not evaluated again";
}

TEST_F(YmdWorkerTest, WithoutAnOrderPriceAFiredPresetWaitsUnlessItsPriceIsFixed) {
  // The last price of 10.00 meets the trigger, but the fourth value, the order price, is 0 and
  // counts as none.
  State().quotes["600000"] = {10.00, 0, 0, 0};
  YmdInfo* y = Add(rec_, ChaseBuy("600000", 10.00));
  Pass();
  EXPECT_TRUE(State().orders.empty());
  EXPECT_EQ(y->bbusy, 0);
  {
    ScopedLock lock(*rec_->pYmdLock);
    // With a fixed price the preset needs no order price from the quote, so the same quote now
    // lets it through.
    y->bspeckwtjg = TRUE;
  }
  Pass();
  EXPECT_EQ(State().orders.size(), 1u);
}

TEST_F(YmdWorkerTest, InTheStartupWindowEveryFiredPresetIsConfirmedInTheTipList) {
  State().quotes["600000"] = {10.00, 10.01, 10.00, 10.01};
  State().quotes["600001"] = {5.00, 5.01, 5.00, 5.01};
  // Ten seconds after the start lies inside the window, which runs up to and including 30 seconds.
  g_tWorkersStarted = fyx::CrtTime() - 10;
  YmdInfo* fires = Add(rec_, ChaseBuy("600000", 10.00));
  // Its last price of 5.00 stays below 9.00, so it does not fire; this preset is what turns
  // YmdTipPrompt from -1 to 1.
  YmdInfo* idle = Add(rec_, ChaseBuy("600001", 9.00));
  Pass();
  EXPECT_TRUE(State().orders.empty()) << "not placed without confirmation";
  EXPECT_EQ(fires->bbusy, 0) << "waits while the tip list is not open";
  EXPECT_EQ(idle->bbusy, 0);
  EXPECT_EQ(YmdTipPrompt, 1) << "a preset that did not fire asks for the preset tips";

  const HWND tip = OpenTipList();
  Pass();
  ASSERT_EQ(tipInbox_.size(), 1u);
  EXPECT_EQ(tipInbox_[0]->pYmdInfo, fires);
  EXPECT_EQ(fires->bbusy, 1) << "the tip list lets go of it";
  EXPECT_TRUE(State().orders.empty());
  DestroyWindow(tip);
}

TEST_F(YmdWorkerTest, AfterTheStartupWindowOnlyPresetsThatAskAreConfirmed) {
  State().quotes["600000"] = {10.00, 10.01, 10.00, 10.01};
  // 31 seconds is the first whole second past the window.
  g_tWorkersStarted = fyx::CrtTime() - 31;
  const HWND tip = OpenTipList();
  YmdInfo asks = ChaseBuy("600000", 10.00);
  asks.bcftip = 1;
  YmdInfo* confirmed = Add(rec_, asks);
  YmdInfo* direct = Add(rec_, ChaseBuy("600000", 10.00));
  // Does not fire at 10.00. Inside the window such a preset would set YmdTipPrompt to 1, so
  // without it the check for -1 would show nothing.
  Add(rec_, ChaseBuy("600000", 11.00));
  Pass();
  ASSERT_EQ(tipInbox_.size(), 1u);
  EXPECT_EQ(tipInbox_[0]->pYmdInfo, confirmed);
  ASSERT_EQ(State().orders.size(), 1u);
  EXPECT_EQ(State().orders[0].pYmdInfo, direct);
  EXPECT_EQ(YmdTipPrompt, -1) << "past the window nothing asks for the preset tips";
  DestroyWindow(tip);
}

TEST_F(YmdWorkerTest, PricePresetsWaitForAnAnswerSubscriptionWhileHostQuotesAreConnected) {
  State().quotes["600000"] = {10.00, 10.01, 10.00, 10.01};
  YmdInfo* y = Add(rec_, ChaseBuy("600000", 10.00));
  // The third argument says whether a subscription answer has come. Without one the preset is
  // passed over before any quote read and before it is taken.
  EXPECT_EQ(EvaluateYmdRecord(rec_, y, false, Calls()), YmdOutcome::kPassedOver);
  EXPECT_EQ(State().plainReads, 0);
  EXPECT_EQ(y->bbusy, 0);
  // With host quotes disconnected no answer can be waited for, so the same call now evaluates the
  // preset.
  port_->SetQuotesConnected(false);
  EXPECT_EQ(EvaluateYmdRecord(rec_, y, false, Calls()), YmdOutcome::kToOrderRoutine);
}

TEST_F(YmdWorkerTest, AFuturesPresetFiresOnItsNthHoldingPassEvenWithGapsBetween) {
  YmdInfo f = ChaseBuy("IF2701", 3500);
  f.bqhflag = TRUE;
  f.ncftj = 0;
  f.ncffx = 0;  // ">"
  f.nddcs = 3;
  YmdInfo* y = Add(rec_, f);
  // With ">" including equality, 3500 holds and 3400 does not, so nddcsed runs 1, 1, 2, 2, 3 and
  // reaches nddcs on the fifth pass. A miss neither counts nor resets the count.
  const double lasts[] = {3500, 3400, 3500, 3400, 3500};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    State().quotes["IF2701"] = {lasts[i], lasts[i] + 1, lasts[i] - 1, 0};
    Pass();
    EXPECT_EQ(State().orders.size(), i == 4 ? 1u : 0u);
  }
  EXPECT_EQ(y->nddcsed, 3);
  ASSERT_EQ(State().orders.size(), 1u);
  EXPECT_EQ(State().orders[0].nPriceKind, 0);
  EXPECT_EQ(State().priceReads, 0) << "a futures preset has no final quote check";
}

TEST_F(YmdWorkerTest, AnExpiredPresetEndsAndLeavesTheListAtTheNextTurn) {
  State().quotes["600000"] = {10.00, 10.01, 10.00, 10.01};
  YmdInfo old = ChaseBuy("600000", 10.00);
  // Validity type 1 ends with the day the preset was made, the 27th, and the test runs on the
  // 28th. The price would meet the trigger, so the empty order list shows that validity is tested
  // first.
  old.cycle_type = 1;
  old.mdsj = {2026, 12, 27, 14, 0, 0};
  YmdInfo* y = Add(rec_, old);
  Pass();
  EXPECT_TRUE(State().orders.empty());
  EXPECT_EQ(State().plainReads, 0) << "no quote read for an expired preset";
  EXPECT_EQ(y->BRUNNING, 0);
  EXPECT_EQ(y->bfinished, 1);
  EXPECT_EQ(y->bbusy, 0);
  // Ending and removal take two passes: the first marks the preset, the second takes it off the
  // list. Its fields are therefore read before this pass, and afterwards only its pointer is
  // compared.
  Pass();
  EXPECT_FALSE(Listed(rec_, y));
}

TEST_F(YmdWorkerTest, AScanSpanSpacesTheEvaluations) {
  State().quotes["600000"] = {10.00, 10.01, 10.00, 10.01};
  YmdInfo s = ChaseBuy("600000", 11.00);
  // The passes start about a second apart, from 0 to about 9 s. A preset never evaluated is due at
  // once, the next evaluation comes at about 5 s, and a third at about 10 s would need an eleventh
  // pass.
  s.nscanspan = 5;
  YmdInfo* y = Add(rec_, s);
  for (int i = 0; i < 10; ++i) {
    Pass();
    fyx::AdvanceClock(1000);
  }
  EXPECT_EQ(State().plainReads, 2) << "about 10.2 s: the first pass and one 5 s later";
  EXPECT_NE(y->lasttickcount, 0);
  EXPECT_EQ(y->bbusy, 0);
}

// A preset whose order was refused is left alone for its back-off (its
// trigger is not even tested) and fires again once the back-off is over.
TEST_F(YmdWorkerTest, ARefusedPresetWaitsOutItsBackOff) {
  // The fixture does not reset the refusal counts, so they are cleared at both ends to keep a
  // back-off from reaching another test.
  ClearPlaceRefusals();
  State().quotes["600000"] = {10.00, 10.01, 10.00, 10.01};
  YmdInfo* y = Add(rec_, ChaseBuy("600000", 10.00));
  CountPlaceRefusal(rec_, y, y->nymdid, "600000");
  EXPECT_EQ(EvaluateYmdRecord(rec_, y, true, Calls()), YmdOutcome::kBackingOff);
  EXPECT_EQ(State().plainReads, 0);
  EXPECT_EQ(y->bbusy, 0);
  // Advancing by exactly the first back-off is enough; the preset is free again at its end, not
  // only after it.
  fyx::AdvanceClock(kRefusalFirstBackoffMs);
  EXPECT_EQ(EvaluateYmdRecord(rec_, y, true, Calls()), YmdOutcome::kToOrderRoutine);
  ClearPlaceRefusals();
}

TEST_F(YmdWorkerTest, ASliceThatCannotBePlacedStillMovesToTheNextSliceTime) {
  YmdInfo s = ChaseBuy("600000", 0);
  s.mdfs = 1;
  s.mdtype = 7;
  // With bperday set only the time of day of the window counts, so the dates of 1 December do not
  // matter; the test clock must stand between 9:15 and 11:30.
  s.bperday = 1;
  s.fsstartsj = {2026, 12, 1, 9, 15, 0};
  s.fsendsj = {2026, 12, 1, 11, 30, 0};
  s.fsspan = 60;
  YmdInfo* y = Add(rec_, s);
  SYSTEMTIME now;
  GetLocalTime(&now);
  // No quote is set yet, so the slice is due but has no order price. A time preset is evaluated
  // although the third argument is false; only price presets wait for the answer.
  EXPECT_EQ(EvaluateYmdRecord(rec_, y, false, Calls()), YmdOutcome::kNoOrderPrice);
  EXPECT_EQ(y->flastfssj.hour, now.wHour);
  // Slices fall on whole minutes from 9:15:00, so the next is due in the following minute. The sum
  // holds only while the test clock is not at minute 59.
  EXPECT_EQ(y->flastfssj.minute, now.wMinute + 1);
  EXPECT_EQ(EvaluateYmdRecord(rec_, y, false, Calls()), YmdOutcome::kNotFired) << "not before the next slice";
  State().quotes["600000"] = {10.00, 10.01, 10.00, 10.01};
  fyx::AdvanceClock(60000);
  EXPECT_EQ(EvaluateYmdRecord(rec_, y, false, Calls()), YmdOutcome::kToOrderRoutine);
  EXPECT_EQ(State().orders.at(0).nPriceKind, 8);
}

TEST_F(YmdWorkerTest, AFillPresetFiresOnNewVolumeWithItsSidesPriceKind) {
  State().quotes["600000"] = {10.00, 10.01, 10.00, 10.01};
  YmdInfo f = ChaseBuy("600000", 0);
  f.mdfs = 2;
  f.bsflag = 1;
  YmdInfo* y = Add(rec_, f);
  // The last price is there but no volume has moved, which shows that price alone does not fire a
  // fill preset.
  EXPECT_EQ(EvaluateYmdRecord(rec_, y, false, Calls()), YmdOutcome::kNotFired);
  State().newVolume.insert("600000");
  EXPECT_EQ(EvaluateYmdRecord(rec_, y, false, Calls()), YmdOutcome::kToOrderRoutine);
  EXPECT_EQ(State().orders.at(0).nPriceKind, 3) << "a sell";
}

TEST_F(YmdWorkerTest, TypesOutsideTheirFamilyNeverFire) {
  State().quotes["600000"] = {10.00, 10.01, 10.00, 10.01};
  // Each preset would fire if its type were tested without regard to mdfs: 10.00 is above 1.00,
  // and 9:00 has already passed.
  YmdInfo timedPrice = ChaseBuy("600000", 1.00);
  timedPrice.mdfs = 1;  // a chase buy in the time family
  YmdInfo priceTimed = ChaseBuy("600000", 1.00);
  priceTimed.mdtype = 5;  // a timed buy in the price family
  priceTimed.cfsj = {2026, 12, 28, 9, 0, 0};
  EXPECT_EQ(EvaluateYmdRecord(rec_, Add(rec_, timedPrice), true, Calls()), YmdOutcome::kNotFired);
  EXPECT_EQ(EvaluateYmdRecord(rec_, Add(rec_, priceTimed), true, Calls()), YmdOutcome::kNotFired);
  EXPECT_TRUE(State().orders.empty());
}

TEST_F(YmdWorkerTest, OnlyArmedFreePresetsStillInTheListAreTaken) {
  YmdInfo* y = Add(rec_, ChaseBuy("600000", 10.00));
  y->bbusy = 1;
  EXPECT_EQ(EvaluateYmdRecord(rec_, y, true, Calls()), YmdOutcome::kSkipped);
  y->bbusy = 0;
  y->BRUNNING = 0;
  EXPECT_EQ(EvaluateYmdRecord(rec_, y, true, Calls()), YmdOutcome::kSkipped);
  // Lives on the stack and must not be put in the list, whose entries the fixture deletes.
  YmdInfo stray = ChaseBuy("600000", 10.00);
  stray.BRUNNING = 1;
  EXPECT_EQ(EvaluateYmdRecord(rec_, &stray, true, Calls()), YmdOutcome::kSkipped) << "not in the list";
  EXPECT_EQ(stray.bbusy, 0);
}

TEST_F(YmdWorkerTest, AFailingStepLetsGoOfThePresetAndSparesTheOtherAccounts) {
  hostsim::AccountSetup setup;
  setup.userId = "u2";
  setup.accountId = "A2";
  ClientInfo* other = MakeRecord(host_->AddAccount(setup));
  // Listing also gives the second account today's trade date, without which the pass would leave
  // it alone.
  List(other, "k2");
  host_->AddStock("600001", "邯郸钢铁", 5.00, 1);  // a code the host knows: the order check passes
  State().quotes["600001"] = {5.00, 5.01, 5.00, 5.01};
  // The quote read for this code throws. The pass must catch that, clear bbusy and go on, so the
  // other account's order still arrives.
  State().failing.insert("600000");
  YmdInfo* broken = Add(rec_, ChaseBuy("600000", 10.00));
  YmdInfo* fine = Add(other, ChaseBuy("600001", 5.00));
  Pass();
  EXPECT_EQ(broken->bbusy, 0) << "not left taken by the failed step";
  ASSERT_EQ(State().orders.size(), 1u);
  EXPECT_EQ(State().orders[0].pYmdInfo, fine);
  int pins = 0;
  {
    ScopedLock lock(*rec_->pPinLock);
    pins = rec_->nPinCount;
  }
  EXPECT_EQ(pins, 0) << "the failed account was let go";
}

// A met preset of an account without a shareholder code of the code's
// market fires nothing: the trader is told why once, the preset stays armed
// and goes once the account has the code.
TEST_F(YmdWorkerTest, WithoutAShareholderCodeOfTheMarketAPresetFiresNothingAndSaysWhyOnce) {
  ForgetToldEngineRefusals();
  fyx::ui::ClearRecordedMessageBoxes();
  State().quotes["600000"] = {10.00, 10.01, 10.00, 10.01};
  YmdInfo* y = Add(rec_, ChaseBuy("600000", 10.00));
  const int codes = rec_->GddmRowCount;
  // Hides the shareholder codes by count only; the rows stay, so restoring the count further down
  // brings them back.
  rec_->GddmRowCount = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(EvaluateYmdRecord(rec_, y, true, Calls()), YmdOutcome::kNoShareholderCode);
  }
  EXPECT_TRUE(State().orders.empty());
  EXPECT_EQ(y->bbusy, 0);
  EXPECT_EQ(y->BRUNNING, 1);
  const auto boxes = fyx::ui::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u) << "told once";
  EXPECT_NE(boxes[0].text.find("600000 该帐户没有此市场的股东代码"), std::string::npos) << boxes[0].text;
  rec_->GddmRowCount = codes;
  EXPECT_EQ(EvaluateYmdRecord(rec_, y, true, Calls()), YmdOutcome::kToOrderRoutine);
  ForgetToldEngineRefusals();
}

TEST_F(YmdWorkerTest, AccountsOfAnotherTradingDayOrNotReadyAreLeftAlone) {
  State().quotes["600000"] = {10.00, 10.01, 10.00, 10.01};
  Add(rec_, ChaseBuy("600000", 10.00));
  // The same preset meets its trigger in all three passes, so only the trade date and then bReady
  // can hold it back in the first two.
  rec_->nTradeDate = 20261227;
  Pass();
  rec_->nTradeDate = 20261228;
  rec_->bReady = 0;
  Pass();
  EXPECT_TRUE(State().orders.empty());
  EXPECT_EQ(State().plainReads, 0);
  rec_->bReady = 1;
  Pass();
  EXPECT_EQ(State().orders.size(), 1u);
}

TEST_F(YmdWorkerTest, APassEvaluatesAtMostABatchOfPresetsPerAccount) {
  State().quotes["600000"] = {10.00, 10.01, 10.00, 10.01};
  for (int i = 0; i < kTriggerBatch + 1; ++i) {
    YmdInfo f = ChaseBuy("600000", 0);
    // Fill presets on a code with new volume fire whenever they are evaluated, so the number of
    // orders equals the number of presets the pass got through.
    f.mdfs = 2;
    Add(rec_, f);
  }
  YmdInfo* last = nullptr;
  {
    ScopedLock lock(*rec_->pYmdLock);
    last = rec_->YmdList.back();
  }
  State().newVolume.insert("600000");
  Pass();
  EXPECT_EQ(State().orders.size(), static_cast<size_t>(kTriggerBatch));
  for (const TriggeredOrder& t : State().orders) EXPECT_NE(t.pYmdInfo, last) << "the 301st waits its turn";
}

// The worker's own thread: it marks itself started, forgets the lists
// handed over, and ends on the stop flag within its one-second wait.
TEST_F(YmdWorkerTest, TheWorkerRunsPassesUntilTheStopFlag) {
  Thread* t = BeginThread([](void*) -> UINT { return RunYmdWorker(Calls()); }, nullptr);
  ASSERT_NE(t, nullptr);
  // Each pass subscribes once and passes are about a second apart, so those at 0, 1, 2 and 3 s
  // give four calls; the lower bound allows for one starting late.
  fyx::AdvanceClock(3500);
  EXPECT_EQ(g_bPresetWorkerStarted, 1);
  EXPECT_GE(State().subscribeCalls, 3);
  EXPECT_LE(State().subscribeCalls, 4);
  g_bExit = 1;
  // Two seconds cover the one-second wait in which the worker notices the flag. The Thread object
  // belongs to the test and is deleted only after the thread has ended.
  EXPECT_TRUE(WaitForThread(t, 2000));
  delete t;
}

}  // namespace
}  // namespace ymd_test
