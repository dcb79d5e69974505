// The take-profit/stop-loss worker with the real order routine on the
// simulated host, whose answers reach the module's job listener: a sell
// whose answer was lost is never sent again blindly, and its outcome, once
// known, decides what the rule may sell the same day.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "accounts/order_answers_seen.h"
#include "accounts/order_cache.h"
#include "host/helper_names.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/gui_helper.h"
#include "hostsim/quotes.h"
#include "platform/kernel/clock.h"
#include "platform/ui/message_box.h"
#include "tests/accounts/job_forwarder.h"
#include "tests/triggers/zyzs_worker/zyzs_fixture.h"
#include "triggers/auto_trade.h"
#include "triggers/auto_trade_refusals.h"

namespace {

namespace fn = host::fn;
using zyzs_test::g_quote;

class ZyzsRoutine : public zyzs_test::ZyzsFixture {
 protected:
  ZyzsRoutine() : saved_(SysSettings), listener_(port_.get()) {
    port_->RegisterHelper(host::kHelperGui, &gui_);
    port_->SetQuotesConnected(true);
    port_->AddJobListener(&listener_);
    SysSettings.zysub = 0;
    SysSettings.zssub = 0;
    ForgetOrderAnswers();
    ClearPlaceRefusals();
    fyx::ui::SetMessageBoxPolicy({});
    fyx::ui::ClearRecordedMessageBoxes();
    host_->Broker().SetHolding("A1", "600000", 3000, 9.0, 0);
    Answer(rec_, "600000", 3000, 3000);
    Last(9.40);
  }
  ~ZyzsRoutine() override {
    host_->Requests().ReleaseDropped();
    host_->Requests().ClearPolicies();
    port_->RemoveJobListener(&listener_);
    ForgetOrderAnswers();
    ClearPlaceRefusals();
    fyx::ui::ClearRecordedMessageBoxes();
    SysSettings = saved_;
  }

  // The worker's quote and the host's, which the routine prices from.
  void Last(double price) {
    g_quote.last = price;
    hostsim::Quote q = *host_->Quotes().Get("600000");
    q.last = price;
    for (int i = 0; i < 5; ++i) {
      q.bid[i] = {price - 0.01 * (i + 1), 10000};
      q.ask[i] = {price + 0.01 * i, 10000};
    }
    host_->Quotes().Set(q);
  }
  static void RoutinePass() { ZyzsWorkerPass(ZyzsWorkerCalls{&zyzs_test::FakeQuote, &AutoTradeProc}); }
  // The quantities of the sells that left for the host.
  std::vector<int> Sells() const {
    std::vector<int> out;
    for (const auto& s : SentOf(fn::kOrder)) out.push_back(std::atoi(s.fields.at(host::field::kQuantity).c_str()));
    return out;
  }

  SysSettingsBlock saved_;
  hostsim::SimGuiHelper gui_;
  accounts_test::JobForwarder listener_;
};

// The stop-loss at 9.40 sells all 3000 shares, and the answer is lost: the
// trader hears the outcome is unknown, and nothing more is sold while it is.
// What then becomes known decides: a late refusal or an orders answer that
// lists no such order leaves the shares unsold, sold again at 9.30 the same
// day; a late acceptance, or an order of that size in the list, keeps them
// out.
TEST_F(ZyzsRoutine, ALostSellIsNotSentAgainUntilItsOutcomeIsKnown) {
  struct Case {
    const char* what;
    enum Then { kLateRefusal, kLateAcceptance, kOrdersWithout, kOrdersWith, kOrdersTooSoon } then;
    bool soldAgain;
  };
  const Case cases[] = {
      {"the answer comes late as a refusal", Case::kLateRefusal, true},
      {"the answer comes late as an acceptance", Case::kLateAcceptance, false},
      {"an orders answer a minute on lists no such order", Case::kOrdersWithout, true},
      {"an orders answer lists a sell of that size", Case::kOrdersWith, false},
      {"an orders answer right after the send", Case::kOrdersTooSoon, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_->Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
    rec_->dwOrdersAnswerTick = 0;
    host_->Broker().SetHolding("A1", "600000", 3000, 9.0, 0);
    ZyzsInfo* z = AddRule(rec_);
    StopLoss(z, 0, 5);
    Last(9.40);
    Answer(rec_, "600000", 3000, 3000);
    host_->Requests().SetPolicy(fn::kOrder, c.then == Case::kLateAcceptance ? hostsim::FunctionPolicy::Delay(40000)
                                                                              : hostsim::FunctionPolicy::Drop());
    RoutinePass();
    ASSERT_EQ(Sells(), std::vector<int>{3000});
    const auto boxes = fyx::ui::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("委托结果未知"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(z->bzs, TRUE);
    EXPECT_EQ(z->soldPartUnknown.size(), 1u);

    // Unknown: neither the price nor a holdings answer that still shows the
    // shares sends them again.
    host_->Requests().ClearPolicies();
    Last(9.30);
    RoutinePass();
    Answer(rec_, "600000", 3000, 3000);
    RoutinePass();
    EXPECT_EQ(Sells().size(), 1u);

    switch (c.then) {
      case Case::kLateRefusal: host_->Requests().ReleaseDropped("柜台拒绝"); break;
      case Case::kLateAcceptance:
        fyx::AdvanceClock(10000);
        host_->Requests().DeliverDue();
        break;
      case Case::kOrdersWith: {
        WtInfo info = Info("S9", "600000", 3000);
        info.bsflag = 1;
        ASSERT_NE(AddWtToCache(rec_, &info), nullptr);
        [[fallthrough]];
      }
      case Case::kOrdersWithout:
        fyx::AdvanceClock(60000);
        MarkOrdersAnswered(rec_);
        break;
      case Case::kOrdersTooSoon: MarkOrdersAnswered(rec_); break;
    }
    RoutinePass();
    RoutinePass();
    if (c.soldAgain) {
      EXPECT_EQ(Sells(), (std::vector<int>{3000, 3000})) << "the same day";
    } else {
      EXPECT_EQ(Sells().size(), 1u);
    }
    if (c.then == Case::kLateAcceptance) {
      EXPECT_TRUE(z->soldPartUnknown.empty());
      EXPECT_EQ(z->soldPartOrders.size(), 1u) << "the late answer's order number";
    }
    host_->Requests().ReleaseDropped();
    z->bzs = FALSE;  // the next case's rule alone
    z->bbusy = 0;
    RoutinePass();
    ASSERT_EQ(RuleCount(rec_), 0u);
    ClearPlaceRefusals();
  }
}

}  // namespace
