// Fills pushed from another thread while the panel rebuilds its lists
// (run under ThreadSanitizer by the sanitizer build): no fill shows twice,
// every fill is booked, the cancellable-orders list keeps the open order,
// and nothing the worker sent is read after its send returned.
#include <atomic>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "accounts/order_copies.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "tests/panels/multiaccount/push_fixture.h"

namespace vip_test {
namespace {

constexpr int kFills = 60;

struct Feed {
  hostsim::SimPushFills* feeder;
  hostsim::SimClient* client;
  std::string number;
  std::atomic<int> taken{0};
};

UINT PushFills(void* p) {
  auto* f = static_cast<Feed*>(p);
  for (int i = 0; i < kFills; ++i) {
    const auto r = f->feeder->Push(*f->client, f->number, 10, 9.50);
    if (r.booked && r.answer) ++f->taken;
    Sleep(15);
  }
  return 0;
}

class PushRace : public PushFixture {};

TEST_F(PushRace, FillsPushedWhileTheListsRebuildAllArriveOnce) {
  g_nShowAnswerTime = 1;
  const std::string number = RestingBuy(10000);
  ASSERT_FALSE(number.empty());
  Feed feed{feeder_.get(), client1_, number};
  Thread* t = BeginThread(&PushFills, &feed);
  ASSERT_NE(t, nullptr);
  for (int i = 0; i < 400 && !t->HasEnded(); ++i) {
    Panel().RefreshAllLists();
    Panel().SecondTick();
    Advance(5);
  }
  EXPECT_TRUE(WaitForThread(t, 60000));
  delete t;
  Advance(2000);
  EXPECT_EQ(feed.taken.load(), kFills);
  // A fill the fills worker's query met first is not shown again when its
  // push comes; none is shown twice, and every one is booked.
  CTradeListCtrl& list = PushList();
  ASSERT_GT(list.GetItemCount(), 1);
  EXPECT_EQ(list.GetRowNrowttype(0), 2) << "the latency line on top";
  std::set<std::string> fills;
  for (int row = 1; row < list.GetItemCount(); ++row) {
    EXPECT_EQ(list.GetRowWtbh(row), number);
    EXPECT_TRUE(fills.insert(list.GetCellText(row, 8)).second) << "fill " << list.GetCellText(row, 8) << " twice";
  }
  WtCopy order;
  ASSERT_TRUE(CopyWtRecord(First(), number, &order, false));
  EXPECT_EQ(order.cjsl, kFills * 10);
  ASSERT_EQ(Panel().m_listCancel.GetItemCount(), 1);
  EXPECT_EQ(Panel().m_listCancel.GetRowWtbh(0), number) << "still open: 600 of 10000 filled";
}

}  // namespace
}  // namespace vip_test
