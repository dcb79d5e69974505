// The preset-order worker with the real quote reads, list maintenance and
// order routine on the simulated host: a price preset fires, is placed at
// the broker, finished and removed, and its security is subscribed.
#include <gtest/gtest.h>

#include "hostsim/code_list_helpers.h"
#include "tests/triggers/auto_trade/auto_trade_fixture.h"
#include "triggers/subscribe_codes.h"
#include "triggers/ymd_worker.h"

namespace {

class YmdWorkerOnHost : public auto_trade_test::AutoTradeFixture {
 protected:
  YmdWorkerOnHost() {
    rec_->nTradeDate = 20261228;
    {
      ScopedLock lock(AccountRegistryLock);
      ClientMap["k1"] = rec_;
    }
    SysSettings.zzmrjg = kPriceKindLast;
    YmdTipPrompt = -1;
    // -1 means the workers never started, so there is no start-up window and a fired preset is not
    // sent to the tip list for confirmation.
    g_tWorkersStarted = -1;
    g_hTipListWnd = nullptr;
    ClearSubscribedLists();
  }
  ~YmdWorkerOnHost() override {
    AnswerSubscribeFlag = 0;
    YmdTipPrompt = -1;
  }
  bool Listed(const YmdInfo* y) {
    // Compares pointers only and never reads *y, so it can still be asked about a preset that the
    // worker has removed.
    ScopedLock lock(*rec_->pYmdLock);
    return std::find(rec_->YmdList.begin(), rec_->YmdList.end(), y) != rec_->YmdList.end();
  }
};

TEST_F(YmdWorkerOnHost, APricePresetIsPlacedFinishedAndRemoved) {
  YmdInfo* chase = Preset(0, 0);
  chase->bbusy = 0;
  YmdInfo* waiting = Preset(0, 0);
  waiting->bbusy = 0;
  // A chase buy fires once the last price reaches cfjg; 11.00 stays out of reach here, so this
  // preset must survive both later passes.
  waiting->cfjg = 11.00;

  YmdWorkerPass();
  EXPECT_TRUE(Orders().empty()) << "quotes connected and no subscription answer yet";

  AnswerSubscribeFlag = 1;
  fyx::AdvanceClock(3000);
  YmdWorkerPass();
  auto orders = Orders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].code, "600000");
  EXPECT_NEAR(orders[0].price, 10.02, 1e-9);
  EXPECT_EQ(orders[0].quantity, 500);
  EXPECT_EQ(chase->bfinished, 1);
  EXPECT_EQ(chase->bbusy, 0);
  EXPECT_EQ(waiting->bbusy, 0);
  EXPECT_EQ(waiting->BRUNNING, 1);

  YmdWorkerPass();
  EXPECT_FALSE(Listed(chase));
  EXPECT_TRUE(Listed(waiting));
  EXPECT_EQ(Orders().size(), 1u);

  bool subscribed = false;
  for (const auto& l : port_->SubscribedLists()) {
    const auto d = hostsim::DecodeSubscription(l);
    if (l.kind == 39 && d.entries == std::vector<std::string>{"1:600000"}) subscribed = true;
  }
  EXPECT_TRUE(subscribed);
}

}  // namespace
