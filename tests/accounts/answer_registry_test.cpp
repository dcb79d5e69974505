// The answer registry's keys and removal rules.
#include "accounts/answer_registry.h"

#include <string>

#include <gtest/gtest.h>

#include "accounts/order_cache.h"
#include "module/globals.h"
#include "module/order_record.h"

namespace {

class AnswerRegistryTest : public ::testing::Test {
 protected:
  // The registry is global, so each test starts and ends with it empty. Emptying does not reset
  // the serial, hence the explicit reset in the destructor, on which the exact serial checked
  // below relies.
  AnswerRegistryTest() { EmptyAnswerRegistry(); }
  ~AnswerRegistryTest() override {
    EmptyAnswerRegistry();
    ScopedLock lock(AnswerRegistryLock);
    g_nAnswerSerial = 0;
  }
};

TEST_F(AnswerRegistryTest, ConsumingAnOlderAnswerKeepsTheNewerOnesOrderKey) {
  const std::string key = AnswerOrderKey(16, "123");
  auto* older = new WtInfo();
  auto* newer = new WtInfo();
  const DWORD s1 = RecordAnswer(older, key);
  const DWORD s2 = RecordAnswer(newer, key);
  EXPECT_EQ(s2, NextAnswerSerial(s1));
  // Both records share one order key, which now points to the newer. Taking the older must remove
  // its serial key but leave the shared one.
  EXPECT_EQ(TakeAnswer(s1, key), older);
  {
    ScopedLock lock(AnswerRegistryLock);
    ASSERT_EQ(AnswerRegistry.count(key), 1u);
    EXPECT_EQ(AnswerRegistry[key], newer);
  }
  EXPECT_EQ(TakeAnswer(s2, key), newer);
  EXPECT_EQ(TakeAnswer(s2, key), nullptr);
  {
    ScopedLock lock(AnswerRegistryLock);
    EXPECT_TRUE(AnswerRegistry.empty());
  }
  // A taken record belongs to the caller, who must free it.
  FreeAnswer(older);
  FreeAnswer(newer);
}

TEST_F(AnswerRegistryTest, EmptyingFreesARecordKeptUnderTwoKeysOnce) {
  RecordAnswer(new WtInfo(), AnswerOrderKey(1, "23"));
  // Without a separator, 1 with 23 and 12 with 3 would both read 123.
  RecordAnswer(new WtInfo(), AnswerOrderKey(12, "3"));  // a distinct key
  RecordAnswer(new WtInfo(), "");
  {
    ScopedLock lock(AnswerRegistryLock);
    // Two records with two keys each, plus one with only its serial.
    EXPECT_EQ(AnswerRegistry.size(), 5u);
  }
  EmptyAnswerRegistry();  // a double free would show under the sanitizers
  ScopedLock lock(AnswerRegistryLock);
  EXPECT_TRUE(AnswerRegistry.empty());
  EXPECT_EQ(g_nAnswerSerial, 3u);  // the serial runs on for the worker
}

TEST(AnswerSerial, KeysAndWrap) {
  EXPECT_EQ(AnswerSerialKey(0), "0");
  EXPECT_EQ(AnswerSerialKey(4000000000u), "4000000000");
  EXPECT_EQ(NextAnswerSerial(99999999), 100000000u);
  // 100000000 is the last serial; the next is 0.
  EXPECT_EQ(NextAnswerSerial(100000000), 0u);
}

}  // namespace
