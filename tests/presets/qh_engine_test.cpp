// A futures preset placed in the view, carried out by the trigger engine:
// the quote reaches the trigger, the order reaches the broker, and the
// engine's removal notice marks the row, which the clean-up then removes.
#include <gtest/gtest.h>

#include "hostsim/quotes.h"
#include "qh_fixture.h"
#include "triggers/ymd_worker.h"

namespace {

using qh_test::ViewFixture;

class QhEngine : public ViewFixture {};

TEST_F(QhEngine, AnAutomaticPresetFiresReachesTheBrokerAndItsRowGoes) {
  Advance(31000);  // past the workers' start-up window
  fyx::ui::SetMessageBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  Click(qh::kAutoWt);
  FillLimitOrder();
  Click(qh::kBuy);
  ASSERT_EQ(Presets().size(), 1u);
  ASSERT_EQ(Presets()[0].bcftip, 0);
  AnswerSubscribeFlag = 1;
  YmdWorkerPass();
  AnswerSubscribeFlag = 0;
  EXPECT_TRUE(Broker().Account(kAccountId)->orders.empty()) << "not before the quote reaches 3805";
  Host().Quotes().Move("IF2601", 3806.0, 50);
  // The host has answered the quote subscription (service function 50),
  // which lets the price presets be tested in the pass.
  AnswerSubscribeFlag = 1;
  YmdWorkerPass();
  Advance(1000);
  YmdWorkerPass();  // the finished preset is reported and removed
  AnswerSubscribeFlag = 0;
  Advance(1500);    // the view's clean-up
  const auto account = Broker().Account(kAccountId);
  ASSERT_EQ(account->orders.size(), 1u);
  EXPECT_EQ(account->orders[0].code, "IF2601");
  EXPECT_TRUE(account->orders[0].futures);
  EXPECT_EQ(account->orders[0].quantity, 2);
  EXPECT_NEAR(account->orders[0].price, 3800.2, 1e-9);
  EXPECT_EQ(account->orders[0].openClose, 0);
  EXPECT_TRUE(Presets().empty()) << "the engine removed the finished preset";
  EXPECT_EQ(View().m_listYmd.GetItemCount(), 0) << "its row was marked and cleaned up";
}

}  // namespace
