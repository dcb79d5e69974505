#include "tessel/collection/clib_ptr_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "tessel/collection/clib_plex.h"

namespace {

void* At(std::uintptr_t address) { return reinterpret_cast<void*>(address); }

std::vector<void*> Walk(const CClibPtrSet& set) {
  std::vector<void*> out;
  for (CLIBPOS pos = set.GetStartPosition(); pos != nullptr;) out.push_back(set.GetNext(pos));
  return out;
}

TEST(CClibPtrSetTest, AddRemoveAndContains) {
  CClibPtrSet set;
  EXPECT_TRUE(set.Add(At(0x1000)));
  EXPECT_FALSE(set.Add(At(0x1000)));
  EXPECT_TRUE(set.Add(At(0x1010)));
  EXPECT_TRUE(set.Contains(At(0x1010)));
  EXPECT_FALSE(set.Contains(At(0x1008)));
  EXPECT_EQ(set.GetCount(), 2);
  EXPECT_TRUE(set.Remove(At(0x1000)));
  EXPECT_FALSE(set.Remove(At(0x1000)));
  EXPECT_EQ(set.GetCount(), 1);
}

TEST(CClibPtrSetTest, WalksBucketByBucketNewestFirstWithinABucket) {
  CClibPtrSet set;
  // 0x4000 >> 4 = 1024: bucket 0, as is 0x8000; 0x10 is bucket 1, 0x4020 bucket 2.
  for (std::uintptr_t a : {0x4020u, 0x4000u, 0x10u, 0x8000u}) set.Add(At(a));
  EXPECT_EQ(set.GetBucketCount(), 1024u);
  EXPECT_EQ(set.BucketOf(At(0x4000)), 0u);
  EXPECT_EQ(set.BucketOf(At(0x4008)), 0u);
  EXPECT_EQ(set.BucketOf(At(0x3FF0)), 1023u);
  EXPECT_EQ(Walk(set), (std::vector<void*>{At(0x8000), At(0x4000), At(0x10), At(0x4020)}));
  EXPECT_EQ(set.GetStartPosition(), reinterpret_cast<CLIBPOS>(-1));
}

TEST(CClibPtrSetTest, NodeBlocksOfTenGoWhenTheSetEmpties) {
  CClibPtrSet set;
  for (std::uintptr_t i = 1; i <= 10; ++i) set.Add(At(i * 16));
  EXPECT_EQ(set.GetBlockCount(), 1);
  set.Add(At(11 * 16));
  EXPECT_EQ(set.GetBlockCount(), 2);
  set.Remove(At(16));
  set.Add(At(12 * 16));  // reuses the freed node
  EXPECT_EQ(set.GetBlockCount(), 2);
  for (std::uintptr_t i = 2; i <= 12; ++i) set.Remove(At(i * 16));
  EXPECT_EQ(set.GetCount(), 0);
  EXPECT_EQ(set.GetBlockCount(), 0);
  EXPECT_EQ(set.GetStartPosition(), nullptr);
}

TEST(CClibPtrSetTest, GrowsWithItsContentAndShrinksWhenEmpty) {
  CClibPtrSet set;
  constexpr std::uintptr_t kCount = 20000;
  // Elements of 48 bytes, as a heap hands them out.
  for (std::uintptr_t i = 1; i <= kCount; ++i) ASSERT_TRUE(set.Add(At(i * 0x30)));
  EXPECT_GE(set.GetBucketCount() * 2, kCount);
  EXPECT_EQ(set.GetCount(), static_cast<int>(kCount));
  for (std::uintptr_t i = 1; i <= kCount; ++i) ASSERT_TRUE(set.Contains(At(i * 0x30))) << i;
  EXPECT_FALSE(set.Contains(At(0x38)));

  const std::vector<void*> walked = Walk(set);
  EXPECT_EQ(walked.size(), kCount);
  EXPECT_EQ(std::set<void*>(walked.begin(), walked.end()).size(), kCount);

  for (std::uintptr_t i = 1; i <= kCount; ++i) ASSERT_TRUE(set.Remove(At(i * 0x30))) << i;
  EXPECT_EQ(set.GetBucketCount(), 1024u);
  EXPECT_EQ(set.GetBlockCount(), 0);
  EXPECT_TRUE(set.Add(At(0x10)));
  EXPECT_EQ(Walk(set), std::vector<void*>{At(0x10)});
}

TEST(ClibPlexTest, ChainsNewBucketsAtTheHeadAndAlignsTheirElements) {
  ClibPlex* head = nullptr;
  ClibPlex* first = clibPlexCreate(head, 10, 24);
  ClibPlex* second = clibPlexCreate(head, 3, 8);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(head, second);
  EXPECT_EQ(second->pNext, first);
  EXPECT_EQ(first->pNext, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first->data()) % alignof(std::max_align_t), 0u);
  std::memset(first->data(), 0, 10 * 24);
  std::memset(second->data(), 0, 3 * 8);
  clibPlexFreeChain(head);
  clibPlexFreeChain(nullptr);
}

}  // namespace
