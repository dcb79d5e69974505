#include "tessel/collection/clib_heap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/kernel/thread.h"
#include "tessel/collection/clib_ptr_set.h"
#include "tests/tessel/collection/verify_capture.h"

namespace {

struct HeapDeleter {
  void operator()(CClibHeap* h) const { clibDestroyHeap(h); }
};
using HeapPtr = std::unique_ptr<CClibHeap, HeapDeleter>;

// The XML tree's shape: one initial block of 128, no limit, pooled.
HeapPtr TreeHeap(UINT elementSize = 32, int maximum = 0) {
  return HeapPtr(clibCreateHeap("nodes", 0, 1, 128, elementSize, maximum, TRUE, nullptr));
}

std::set<void*> Outstanding(const CClibHeap& heap) {
  std::set<void*> out;
  for (CLIBPOS pos = heap.GetFirstOutstanding(); pos != nullptr;) out.insert(heap.GetNextOutstanding(pos));
  return out;
}

TEST(CClibHeapTest, PooledHeapFillsItsBlockBeforeTakingAnother) {
  auto heap = TreeHeap(32);
  ASSERT_NE(heap, nullptr);
  EXPECT_EQ(heap->GetBlockCount(), 1);
  EXPECT_EQ(heap->GetCapacity(), 128);
  EXPECT_EQ(heap->GetFreeCount(), 128);

  std::vector<BYTE*> got;
  for (int i = 0; i < 128; ++i) got.push_back(static_cast<BYTE*>(heap->Alloc()));
  EXPECT_EQ(heap->GetBlockCount(), 1);
  for (int i = 1; i < 128; ++i) ASSERT_EQ(got[i], got[0] + 32 * i) << i;  // in address order
  EXPECT_EQ(heap->GetFreeCount(), 0);
  EXPECT_EQ(heap->GetUsedCount(), 128);

  void* more = heap->Alloc();
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(heap->GetBlockCount(), 2);
  EXPECT_EQ(heap->GetCapacity(), 256);
  EXPECT_EQ(heap->GetFreeCount(), 127);
  EXPECT_EQ(heap->GetUsedCount(), 129);
}

TEST(CClibHeapTest, FreedElementsComeBackInFreeOrderAfterTheFreshOnes) {
  auto heap = TreeHeap(16);
  std::vector<void*> got;
  for (int i = 0; i < 126; ++i) got.push_back(heap->Alloc());
  heap->Free(got[10]);
  heap->Free(got[3]);
  heap->Free(got[50]);
  EXPECT_EQ(heap->GetUsedCount(), 123);
  EXPECT_EQ(heap->GetFreeCount(), 5);

  // The two never used come first, then the freed ones in the order freed;
  // all before a second block.
  BYTE* base = static_cast<BYTE*>(got[0]);
  EXPECT_EQ(heap->Alloc(), base + 16 * 126);
  EXPECT_EQ(heap->Alloc(), base + 16 * 127);
  EXPECT_EQ(heap->Alloc(), got[10]);
  EXPECT_EQ(heap->Alloc(), got[3]);
  EXPECT_EQ(heap->Alloc(), got[50]);
  EXPECT_EQ(heap->GetBlockCount(), 1);
  heap->Alloc();
  EXPECT_EQ(heap->GetBlockCount(), 2);
}

TEST(CClibHeapTest, MaximumIsRaisedToWholeBlocks) {
  struct Case {
    int maximum;
    UINT perBlock;
    int raised;
  } cases[] = {{100, 128, 128}, {256, 128, 256}, {129, 128, 256}, {1, 1, 1},
               {0, 128, 0},     {-5, 128, -5},   {7, 3, 9},       {0x7FFFFFF0, 128, 0x7FFFFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maximum);
    HeapPtr heap(clibCreateHeap("m", 0, 0, c.perBlock, 8, c.maximum, TRUE, nullptr));
    EXPECT_EQ(heap->GetMaxCount(), c.raised);
  }
}

TEST(CClibHeapTest, RefusesPastTheMaximumUntilAnElementIsFreed) {
  for (BOOL pooled : {TRUE, FALSE}) {
    SCOPED_TRACE(pooled);
    HeapPtr heap(clibCreateHeap("limited", 0, 1, 8, 24, 13, pooled, nullptr));  // maximum 16
    std::vector<void*> got;
    for (int i = 0; i < 16; ++i) {
      got.push_back(heap->Alloc());
      ASSERT_NE(got.back(), nullptr) << i;
    }
    EXPECT_EQ(heap->Alloc(), nullptr);
    EXPECT_EQ(heap->GetUsedCount(), 16);
    heap->Free(got[4]);
    void* again = heap->Alloc();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(heap->Alloc(), nullptr);
    if (pooled) {
      EXPECT_EQ(again, got[4]);
      EXPECT_EQ(heap->GetBlockCount(), 2);
    } else {
      EXPECT_EQ(heap->GetBlockCount(), 0);
      EXPECT_EQ(heap->GetFreeCount(), 0);
    }
  }
}

TEST(CClibHeapTest, UnpooledElementsAreTheirOwnAllocations) {
  HeapPtr heap(clibCreateHeap("single", 0, 4, 128, 40, 0, FALSE, nullptr));
  EXPECT_EQ(heap->GetBlockCount(), 0);
  EXPECT_EQ(heap->GetCapacity(), 0);
  std::set<void*> got;
  for (int i = 0; i < 300; ++i) {
    void* e = heap->Alloc();
    std::memset(e, 0xAB, 40);
    got.insert(e);
  }
  EXPECT_EQ(got.size(), 300u);
  EXPECT_EQ(heap->GetUsedCount(), 300);
  EXPECT_EQ(Outstanding(*heap), got);
  heap->Free(*got.begin());
  EXPECT_EQ(heap->GetUsedCount(), 299);
  // The rest is released with the heap (the sanitizer build checks).
}

TEST(CClibHeapTest, WalkVisitsExactlyTheOutstandingElements) {
  auto heap = TreeHeap(16);
  EXPECT_EQ(heap->GetFirstOutstanding(), nullptr);
  std::set<void*> live;
  std::vector<void*> got;
  for (int i = 0; i < 300; ++i) got.push_back(heap->Alloc());
  for (int i = 0; i < 300; ++i) {
    if (i % 3 == 0) {
      heap->Free(got[i]);
    } else {
      live.insert(got[i]);
    }
  }
  CLIBPOS start = heap->GetFirstOutstanding();
  EXPECT_EQ(start, reinterpret_cast<CLIBPOS>(-1));
  EXPECT_EQ(Outstanding(*heap), live);
  for (void* e : live) heap->Free(e);
  EXPECT_EQ(heap->GetFirstOutstanding(), nullptr);
  EXPECT_EQ(heap->GetUsedCount(), 0);
  EXPECT_EQ(heap->GetFreeCount(), heap->GetCapacity());
}

std::vector<void*> WalkOrder(const CClibHeap& heap) {
  std::vector<void*> out;
  for (CLIBPOS pos = heap.GetFirstOutstanding(); pos != nullptr;) out.push_back(heap.GetNextOutstanding(pos));
  return out;
}

std::vector<void*> WalkOrder(const CClibPtrSet& set) {
  std::vector<void*> out;
  for (CLIBPOS pos = set.GetStartPosition(); pos != nullptr;) out.push_back(set.GetNext(pos));
  return out;
}

// The walk of a pooled heap is the walk of an address set that saw the same
// adds and removes: bucket by bucket, newest first, and after the set would
// have grown its buckets or gone back to 1024 of them.
TEST(CClibHeapTest, WalkOrderIsTheAddressSetOrder) {
  struct Shape {
    UINT perBlock;
    UINT size;
  } shapes[] = {{128, 16}, {128, 40}, {100, 24}, {7, 4}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.size);
    HeapPtr heap(clibCreateHeap("walk", 0, 1, shape.perBlock, shape.size, 0, TRUE, nullptr));
    CClibPtrSet set;
    std::vector<void*> live;
    auto alloc = [&](int n) {
      for (int i = 0; i < n; ++i) {
        void* e = heap->Alloc();
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(set.Add(e));
        live.push_back(e);
      }
    };
    auto freeEvery = [&](size_t step) {
      std::vector<void*> kept;
      for (size_t i = 0; i < live.size(); ++i) {
        if (i % step == 0) {
          heap->Free(live[i]);
          ASSERT_TRUE(set.Remove(live[i]));
        } else {
          kept.push_back(live[i]);
        }
      }
      live = kept;
    };
    alloc(300);
    freeEvery(3);
    alloc(150);  // freed elements come back: their place in a bucket is new
    EXPECT_EQ(WalkOrder(*heap), WalkOrder(set));
    alloc(5000);  // past 2048: the set has more buckets now
    freeEvery(2);
    EXPECT_EQ(WalkOrder(*heap), WalkOrder(set));
    // A walk interrupted by another sees the same order.
    CLIBPOS first = heap->GetFirstOutstanding();
    void* a = heap->GetNextOutstanding(first);
    EXPECT_EQ(WalkOrder(*heap).front(), a);
    EXPECT_EQ(heap->GetNextOutstanding(first), WalkOrder(set)[1]);
    freeEvery(1);  // empty: back to 1024 buckets
    EXPECT_EQ(heap->GetFirstOutstanding(), nullptr);
    alloc(40);
    EXPECT_EQ(WalkOrder(*heap), WalkOrder(set));
  }
}

TEST(CClibHeapTest, SecondFreeAndForeignPointersAreRefused) {
  VerifyCapture capture;
  auto heap = TreeHeap(16);
  void* a = heap->Alloc();
  heap->Free(a);
  heap->Free(a);
  int local = 0;
  heap->Free(&local);
  heap->Free(nullptr);
  void* b = heap->Alloc();
  heap->Free(static_cast<BYTE*>(b) + 1);  // inside an element, not its start
  heap->Free(static_cast<BYTE*>(b) + 16 * 128);  // just past the block
  heap->Free(b);
  EXPECT_EQ(capture.Count(), 4u);
  EXPECT_TRUE(capture.Saw("EXCEPTION: outstanding"));
  EXPECT_EQ(heap->GetUsedCount(), 0);
  EXPECT_EQ(heap->GetFreeCount(), 128);

  // Each element is handed out once, however often it was freed.
  std::set<void*> got;
  for (int i = 0; i < 128; ++i) got.insert(heap->Alloc());
  EXPECT_EQ(got.size(), 128u);
  EXPECT_EQ(heap->GetBlockCount(), 1);
}

TEST(CClibHeapTest, NameTagAndBadShapes) {
  const std::string longName(100, 'n');
  HeapPtr heap(clibCreateHeap(longName.c_str(), 7, 0, 4, 12, 0, TRUE, nullptr));
  EXPECT_EQ(std::string(heap->GetName()), std::string(63, 'n'));
  EXPECT_EQ(heap->GetUserTag(), 7);
  EXPECT_EQ(heap->GetElementSize(), 12u);
  EXPECT_EQ(heap->GetBlockCount(), 0);  // no initial block asked for
  EXPECT_NE(heap->Alloc(), nullptr);
  EXPECT_EQ(heap->GetBlockCount(), 1);

  VerifyCapture capture;
  EXPECT_EQ(clibCreateHeap("zero", 0, 1, 0, 16, 0, TRUE, nullptr), nullptr);
  EXPECT_EQ(clibCreateHeap("zero", 0, 1, 16, 0, 0, FALSE, nullptr), nullptr);
  EXPECT_EQ(capture.Count(), 2u);
  clibDestroyHeap(nullptr);
}

TEST(CClibHeapTest, DumpWritesEveryBlockInBlockOrder) {
  HeapPtr heap(clibCreateHeap("dump", 0, 1, 4, 8, 0, TRUE, nullptr));
  for (int i = 0; i < 6; ++i) std::memset(heap->Alloc(), 'a' + i, 8);
  const std::string path = testing::TempDir() + "clib_heap_dump.bin";
  heap->DumpToFile(path.c_str());
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 2u * 4 * 8);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bytes.substr(8 * i, 8), std::string(8, static_cast<char>('a' + i)));
  std::remove(path.c_str());

  heap->DumpToFile((testing::TempDir() + "no-such-folder/x/dump.bin").c_str());
  heap->DumpToFile(nullptr);
}

struct Worker {
  CClibHeap* heap;
  int rounds;
  bool ok = true;
};

UINT AllocFreeLoop(void* param) {
  Worker& w = *static_cast<Worker*>(param);
  std::vector<BYTE*> mine;
  for (int r = 0; r < w.rounds; ++r) {
    for (int i = 0; i < 40; ++i) {
      BYTE* e = static_cast<BYTE*>(w.heap->Alloc());
      if (e == nullptr) {
        w.ok = false;
        return 1;
      }
      std::memset(e, static_cast<int>(reinterpret_cast<std::uintptr_t>(&w) & 0xFF), 16);
      mine.push_back(e);
    }
    // An element is this thread's alone until it frees it.
    for (BYTE* e : mine) {
      if (e[0] != static_cast<BYTE>(reinterpret_cast<std::uintptr_t>(&w) & 0xFF)) w.ok = false;
      w.heap->Free(e);
    }
    mine.clear();
  }
  return 0;
}

TEST(CClibHeapTest, ThreadsShareOneHeap) {
  auto heap = TreeHeap(16);
  std::vector<Worker> workers(4, Worker{heap.get(), 200});
  std::vector<Thread*> threads;
  for (Worker& w : workers) threads.push_back(BeginThread(AllocFreeLoop, &w));
  for (Thread* t : threads) {
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(WaitForThread(t, INFINITE));
    delete t;
  }
  for (const Worker& w : workers) EXPECT_TRUE(w.ok);
  EXPECT_EQ(heap->GetUsedCount(), 0);
  EXPECT_LE(heap->GetCapacity(), 256);  // 4 × 40 in use at most
  EXPECT_EQ(heap->GetFreeCount(), heap->GetCapacity());
}

}  // namespace
