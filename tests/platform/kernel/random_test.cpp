#include <gtest/gtest.h>

#include <vector>

#include "platform/kernel/random.h"
#include "platform/kernel/thread.h"

namespace fyx::test {
namespace {

std::vector<int> Draw(int n) {
  std::vector<int> v;
  for (int i = 0; i < n; ++i) v.push_back(CrtRand());
  return v;
}

const std::vector<int> kSeedOne{41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};

struct Drawn {
  std::vector<int> values;
};

UINT DrawFive(void* p) {
  static_cast<Drawn*>(p)->values = Draw(5);
  return 0;
}

std::vector<int> DrawFiveOnNewThread() {
  Drawn d;
  Thread* t = BeginThread(DrawFive, &d);
  EXPECT_TRUE(WaitForThread(t, INFINITE));
  delete t;
  return d.values;
}

TEST(CrtRand, RuntimeSequenceFromSeedOne) {
  CrtSrand(1);
  EXPECT_EQ(Draw(10), kSeedOne);
  // The same seed again gives the same draws (two batches in one second).
  CrtSrand(1'772'415'000u);
  const auto first = Draw(4);
  CrtSrand(1'772'415'000u);
  EXPECT_EQ(Draw(4), first);
  for (int v : Draw(1000)) {
    ASSERT_GE(v, 0);
    ASSERT_LE(v, kCrtRandMax);
  }
}

TEST(CrtRand, StateIsPerThreadAndStartsAtSeedOne) {
  CrtSrand(12345);
  Draw(3);
  const std::vector<int> first_five(kSeedOne.begin(), kSeedOne.begin() + 5);
  EXPECT_EQ(DrawFiveOnNewThread(), first_five);
}

TEST(CrtRand, HookReplacesDrawsPerThreadOrForAll) {
  CrtSrand(1);
  EXPECT_EQ(Draw(2), (std::vector<int>{41, 18467}));
  {
    ScopedRandDraws global({7, 8}, ScopedRandDraws::kAllThreads);
    EXPECT_EQ(DrawFiveOnNewThread(), (std::vector<int>{7, 8, 7, 8, 7}));
    {
      ScopedRandDraws mine({0, 49, 3});  // the thread's own sequence wins
      EXPECT_EQ(Draw(4), (std::vector<int>{0, 49, 3, 0}));
    }
    EXPECT_EQ(Draw(1), std::vector<int>{8});  // the global sequence goes on
  }
  // Hooked draws leave the generator where it was.
  EXPECT_EQ(Draw(2), (std::vector<int>{6334, 26500}));
}

}  // namespace
}  // namespace fyx::test
