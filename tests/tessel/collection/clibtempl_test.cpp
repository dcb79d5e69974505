#include "tessel/collection/clibtempl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tessel/collection/verify_capture.h"

namespace {

template <class T, class A>
std::vector<T> Forward(const CClibList<T, A>& list) {
  std::vector<T> out;
  for (CLIBPOS pos = list.GetHeadPosition(); pos != nullptr;) out.push_back(list.GetNext(pos));
  return out;
}

template <class T, class A>
std::vector<T> Backward(const CClibList<T, A>& list) {
  std::vector<T> out;
  for (CLIBPOS pos = list.GetTailPosition(); pos != nullptr;) out.push_back(list.GetPrev(pos));
  return out;
}

TEST(CClibListTest, KeepsOrderThroughAddsInsertsAndRemoves) {
  CClibList<int> list;
  list.AddTail(2);
  list.AddTail(3);
  list.AddHead(1);
  CLIBPOS three = list.Find(3);
  list.InsertBefore(three, 25);
  list.InsertAfter(three, 4);
  list.InsertAfter(list.GetHeadPosition(), 15);
  EXPECT_EQ(Forward(list), (std::vector<int>{1, 15, 2, 25, 3, 4}));
  EXPECT_EQ(Backward(list), (std::vector<int>{4, 3, 25, 2, 15, 1}));
  EXPECT_EQ(list.GetCount(), 6);

  list.RemoveAt(list.Find(25));
  EXPECT_EQ(list.RemoveHead(), 1);
  EXPECT_EQ(list.RemoveTail(), 4);
  EXPECT_EQ(Forward(list), (std::vector<int>{15, 2, 3}));
  EXPECT_EQ(list.GetHead(), 15);
  EXPECT_EQ(list.GetTail(), 3);
  EXPECT_EQ(list.GetAt(list.FindIndex(1)), 2);
  EXPECT_EQ(list.FindIndex(3), nullptr);
  EXPECT_EQ(list.FindIndex(-1), nullptr);
  list.SetAt(list.FindIndex(2), 30);
  EXPECT_EQ(list.Find(30), list.GetTailPosition());
  EXPECT_EQ(list.Find(15, list.GetHeadPosition()), nullptr);
}

TEST(CClibListTest, NodesComeTenAtATimeAndBlocksGoWhenEmpty) {
  CClibList<int> list;
  EXPECT_EQ(list.GetBlockCount(), 0);
  for (int i = 0; i < 10; ++i) list.AddTail(i);
  EXPECT_EQ(list.GetBlockCount(), 1);
  list.AddTail(10);
  EXPECT_EQ(list.GetBlockCount(), 2);

  // Freed nodes are used again before any new block.
  list.RemoveHead();
  list.RemoveAt(list.Find(5));
  list.AddTail(11);
  list.AddHead(-1);
  EXPECT_EQ(list.GetBlockCount(), 2);
  EXPECT_EQ(list.GetCount(), 11);

  // Emptying node by node releases the blocks as RemoveAll does.
  while (!list.IsEmpty()) list.RemoveTail();
  EXPECT_EQ(list.GetBlockCount(), 0);
  for (int i = 0; i < 25; ++i) list.AddTail(i);
  EXPECT_EQ(list.GetBlockCount(), 3);
  list.RemoveAll();
  EXPECT_EQ(list.GetBlockCount(), 0);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetHeadPosition(), nullptr);

  CClibList<int> bigBlocks(128);
  for (int i = 0; i < 129; ++i) bigBlocks.AddTail(i);
  EXPECT_EQ(bigBlocks.GetBlockCount(), 2);
}

TEST(CClibListTest, CopiesFixedSizeRecordsAndOwnsTheirValues) {
  struct Record {
    char bytes[72];
  };
  CClibList<Record> records;
  Record r{};
  for (int i = 0; i < 12; ++i) {
    r.bytes[0] = static_cast<char>(i);
    records.AddTail(r);
  }
  r.bytes[0] = 99;  // the list holds copies
  EXPECT_EQ(records.GetHead().bytes[0], 0);
  EXPECT_EQ(records.GetTail().bytes[0], 11);

  CClibList<std::string> texts;
  for (int i = 0; i < 30; ++i) texts.AddTail(std::string(40, static_cast<char>('a' + i % 26)));
  texts.RemoveAt(texts.FindIndex(7));
  EXPECT_EQ(texts.RemoveHead(), std::string(40, 'a'));
  EXPECT_EQ(texts.GetCount(), 28);
  // What is left is released by the destructor (the sanitizer build checks).
}

TEST(CClibListTest, MisuseFailsACheckAndDoesNotCrash) {
  VerifyCapture capture;
  CClibList<int> list;
  EXPECT_EQ(list.RemoveHead(), 0);
  EXPECT_EQ(list.RemoveTail(), 0);
  CLIBPOS none = nullptr;
  list.GetNext(none) = 5;
  list.RemoveAt(nullptr);
  EXPECT_EQ(capture.Count(), 4u);
  EXPECT_TRUE(capture.Saw("EXCEPTION: clibIsValidAddress(node)"));
  EXPECT_EQ(list.GetCount(), 0);
  list.AddTail(7);
  EXPECT_EQ(Forward(list), (std::vector<int>{7}));
}

}  // namespace
