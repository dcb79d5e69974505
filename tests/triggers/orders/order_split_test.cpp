// The split of an automatic order: which settings split which security,
// pieces that always add up to the quantity (also when a random share rounds
// down to nothing), and the answer-wait rule of an account.
#include "accounts/order_split.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "module/client_info.h"
#include "module/globals.h"
#include "platform/kernel/random.h"
#include "tests/triggers/orders/orders_fixture.h"

namespace {

using orders_test::SetSplit;
using orders_test::Split;

class OrderSplit : public ::testing::Test {
 protected:
  OrderSplit() : clock_(0) { SetSplit({}); }
  ~OrderSplit() override { SetSplit({}); }

  static std::vector<long long> Pieces(const OrderSplitPlan& plan, long long quantity) {
    OrderSplitter s(plan, quantity);
    std::vector<long long> out;
    for (long long p; (p = s.Next([] { return true; })) > 0;) out.push_back(p);
    EXPECT_EQ(s.Left(), 0);
    return out;
  }
  fyx::ScopedVirtualClock clock_;
};

TEST_F(OrderSplit, SettingsChooseThePlanByClass) {
  struct Case {
    const char* name;
    Split split;
    signed char type;
    const char* code;
    long long quantity;
    bool splits;
    long long unit;
    int pieces;
    long long lot;
  };
  Split stocks;
  stocks.gpUse = 1;
  stocks.gpVol = 1;
  stocks.gpLsVol = 5;
  stocks.gpPieces = 3;
  Split bonds;
  bonds.zqUse = 1;
  bonds.zqVol = 2;
  bonds.zqPieces = 4;
  Split warrants;
  warrants.qzUse = 1;
  warrants.qzVol = 3;
  warrants.qzPieces = 2;
  Split noUnit = stocks;
  noUnit.gpVol = 0;
  noUnit.gpLsVol = 0;
  Split noPieces = stocks;
  noPieces.gpPieces = 0;
  const Case cases[] = {
      {"all off", Split{}, -1, "600000", 50000, false, 0, 1, 100},
      {"stock", stocks, -1, "600000", 50000, true, 10500, 3, 100},
      {"stock below its unit", stocks, -1, "600000", 10499, false, 0, 1, 100},
      {"stock at its unit", stocks, -1, "600000", 10500, true, 10500, 3, 100},
      {"stock class, bond switch only", bonds, -1, "600000", 50000, false, 0, 1, 100},
      {"bond", bonds, 1, "110001", 50000, true, 20000, 4, 10},
      {"bond, stock switch only", stocks, 0, "110001", 50000, false, 0, 1, 10},
      {"warrant", warrants, -1, "580001", 50000, true, 30000, 2, 100},
      {"warrant by its 03 code", warrants, 5, "031001", 50000, true, 30000, 2, 10},
      {"warrant, stock switch only", stocks, -1, "580001", 50000, false, 0, 1, 100},
      {"type 3 is never split", stocks, 3, "600000", 50000, false, 0, 1, 10},
      {"a unit of 0 does not split", noUnit, -1, "600000", 50000, false, 0, 1, 100},
      {"pieces below 1 count as 1", noPieces, -1, "600000", 50000, true, 10500, 1, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetSplit(c.split);
    const OrderSplitPlan plan = SplitOrderQuantity(c.type, c.code, c.quantity);
    EXPECT_EQ(plan.split, c.splits);
    if (c.splits) {
      EXPECT_EQ(plan.unit, c.unit);
    }
    EXPECT_EQ(plan.pieces, c.pieces);
    EXPECT_EQ(plan.lot, c.lot);
  }
}

TEST_F(OrderSplit, ChunksAreCutIntoRandomSharesAndTheRest) {
  struct Case {
    const char* name;
    OrderSplitPlan plan;
    long long quantity;
    std::vector<int> draws;
    std::vector<long long> pieces;
  };
  const Case cases[] = {
      // Two random shares of what is left and the rest; the short chunk
      // whole. The second chunk's draw of 10 % gives 1000 again, used
      // already: drawn again (20 %: 2000).
      {"three pieces", {true, 10000, 3, 100}, 25000, {10, 20},
       {1000, 1800, 7200, 2000, 800, 7200, 5000}},
      // A draw of 0 is drawn again (the sequence repeats: 0, 0, 30, ...);
      // the second chunk's 3000 repeats whatever is drawn: the nearest
      // unused size in lots.
      {"zero draws are redrawn", {true, 10000, 2, 100}, 20000, {0, 0, 30}, {3000, 7000, 2900, 7100}},
      {"one piece a chunk", {true, 10000, 1, 100}, 30000, {25}, {10000, 10000, 10000}},
      {"bond lots of 10", {true, 1000, 2, 10}, 2000, {33}, {330, 670, 320, 680}},
      {"not split", {false, 0, 1, 100}, 25050, {10}, {25050}},
      // 500 x 10% = 50, below one lot: the chunk's rest goes as one order.
      {"a share rounding to nothing", {true, 500, 3, 100}, 1500, {10}, {500, 500, 500}},
      // 10000: 4900; 5100 x 1% = 51 -> 0: the other 5100 go at once.
      {"a later share rounding to nothing", {true, 10000, 3, 100}, 10000, {49, 1}, {4900, 5100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fyx::ScopedRandDraws draws(c.draws);
    const std::vector<long long> got = Pieces(c.plan, c.quantity);
    EXPECT_EQ(got, c.pieces);
    EXPECT_EQ(std::accumulate(got.begin(), got.end(), 0LL), c.quantity);
  }
}

TEST_F(OrderSplit, NoQuantityIsLostWhateverTheDraws) {
  // Small units and every draw from 1 to 49: the pieces add up, none is 0.
  for (long long unit : {100LL, 500LL, 1000LL, 10000LL}) {
    for (int pieces : {1, 2, 3, 7}) {
      for (int draw = 1; draw < 50; draw += 6) {
        SCOPED_TRACE(testing::Message() << unit << " " << pieces << " " << draw);
        fyx::ScopedRandDraws draws({draw});
        const long long quantity = unit * 3 + 700;
        const std::vector<long long> got = Pieces({true, unit, pieces, 100}, quantity);
        EXPECT_EQ(std::accumulate(got.begin(), got.end(), 0LL), quantity);
        for (long long p : got) EXPECT_GT(p, 0);
        for (long long p : got) EXPECT_LE(p, unit);
      }
    }
  }
}

// One send's random pieces never repeat a size, with real draws and with a
// generator stuck on one value (the draws stay bounded).
TEST_F(OrderSplit, RandomPiecesOfOneSendNeverRepeat) {
  const OrderSplitPlan plan{true, 10000, 3, 100};
  auto randomSizes = [](const OrderSplitPlan& p, long long quantity) {
    OrderSplitter s(p, quantity);
    std::vector<long long> out;
    // The last piece of each full chunk is its rest, not a draw.
    for (int i = 0; s.Left() > 0; ++i) {
      const bool drawn = i % p.pieces != p.pieces - 1 && s.Left() > quantity % p.unit;
      const long long piece = s.Next([] { return true; });
      if (piece <= 0) break;
      if (drawn) out.push_back(piece);
    }
    return out;
  };
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    fyx::CrtSrand(seed);
    std::vector<long long> sizes = randomSizes(plan, 25000);
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(std::adjacent_find(sizes.begin(), sizes.end()), sizes.end());
  }
  fyx::ScopedRandDraws stuck({25});
  std::vector<long long> sizes = randomSizes({true, 10000, 5, 100}, 50000);
  ASSERT_EQ(sizes.size(), 20u);
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(std::adjacent_find(sizes.begin(), sizes.end()), sizes.end());
}

// The clear-out's plan: the same settings, 10-49 % shares in lots of 100
// whatever the kind.
TEST_F(OrderSplit, TheClearOutDrawsTenToFortyNinePercentInLotsOfAHundred) {
  Split bonds;
  bonds.zqUse = 1;
  bonds.zqVol = 1;
  bonds.zqPieces = 2;
  SetSplit(bonds);
  const OrderSplitPlan plan = ClearoutSplitPlan(1, "110001", 20000);
  EXPECT_TRUE(plan.split);
  EXPECT_EQ(plan.lot, 100);
  EXPECT_EQ(plan.minPercent, 10);
  // Draws below 10 are drawn again; 33 % of 10000 is 3300 (not 3330).
  fyx::ScopedRandDraws draws({1, 9, 33, 5, 12});
  EXPECT_EQ(Pieces(plan, 20000), (std::vector<long long>{3300, 6700, 1200, 8800}));
}

TEST_F(OrderSplit, AStopBeforeADrawKeepsTheRestUnhanded) {
  fyx::ScopedRandDraws draws({10});
  OrderSplitter s({true, 10000, 3, 100}, 25000);
  bool go = true;
  const auto keepGoing = [&go] { return go; };
  EXPECT_EQ(s.Next(keepGoing), 1000);
  go = false;
  EXPECT_EQ(s.Next(keepGoing), 0);
  EXPECT_EQ(s.Left(), 24000);
}

TEST(AnswerWait, WaitsUnlessTheHostKeepsTheAnswersForOthers) {
  struct Case {
    const char* name;
    int loggedIn, allAccounts, ownRefresh, param281, param500, paired;
    bool waits;
  };
  const Case cases[] = {
      {"plain account", 1, 0, 0, 0, 0, 0, true},
      {"parameter 500", 1, 0, 0, 0, 1, 0, false},
      {"parameter 500 with paired orders", 1, 0, 0, 0, 1, 1, true},
      {"parameter 281", 1, 0, 0, 1, 0, 0, false},
      {"parameters 281 and 500 with paired orders", 1, 0, 0, 1, 1, 1, true},
      {"all-accounts mode", 1, 1, 0, 1, 0, 0, true},
      {"own refresh", 1, 0, 1, 0, 1, 0, true},
      {"logged out", 0, 0, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClientInfo* rec = NewClientInfo();
    rec->bLoggedIn = c.loggedIn;
    AllAccountsMode = c.allAccounts;
    rec->bSpecRef = c.ownRefresh;
    rec->nParam281 = c.param281;
    rec->nParam500 = c.param500;
    rec->HasTl = c.paired;
    EXPECT_EQ(ShouldWaitForAnswer(rec), c.waits);
    DeleteClientInfo(rec);
  }
  AllAccountsMode = 0;
  EXPECT_FALSE(ShouldWaitForAnswer(nullptr));
}

}  // namespace
