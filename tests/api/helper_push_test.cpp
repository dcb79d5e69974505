// Pushed data handed to the service object (slot 24) as the host's push
// helper and other add-ins hand it: what is refused, the worker that the
// first push-channel-up request starts, the order in which queued requests
// are applied, damaged requests dropped, the refresh intervals of push mode.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "tests/api/helper_fixture.h"

namespace helper_test {
namespace {

class HelperPush : public HelperFixture {
 protected:
  void SetUp() override {
    h_ = Start();
    ASSERT_NE(h_, nullptr);
    rec_ = LogIn(AddAccount("A1"));
    ASSERT_NE(rec_, nullptr);
  }
  host::PushRecord ByUser(int kind = 1) const { return Record(kind, rec_->szUserId); }
  host::PushRecord ByKey() const { return Record(1, rec_->szUserKey); }

  IHelper* h_ = nullptr;
  ClientInfo* rec_ = nullptr;
};

TEST_F(HelperPush, RefusedRequestsChangeNothingAndStartNoWorker) {
  host::PushRecord good = ByUser();
  host::PushRecord sizeWord = good;
  sizeWord.size = 207;
  host::PushOrderBlock block = {};
  struct Case {
    const char* what;
    INT_PTR kind;
    const host::PushRecord* record;
    INT_PTR size;
    const host::PushOrderBlock* block;
    INT_PTR blockSize;
  };
  const Case refused[] = {
      {"no record", 0, nullptr, 208, nullptr, 0},
      {"record length 207", 0, &good, 207, nullptr, 0},
      {"size word 207", 0, &sizeWord, 208, nullptr, 0},
      {"kind 5", 5, &good, 208, nullptr, 0},
      {"kind -1", -1, &good, 208, nullptr, 0},
      {"length beyond an int", 0, &good, INT_PTR{208} + (INT_PTR{1} << 32), nullptr, 0},
      {"fill without block", 4, &good, 208, nullptr, 194},
      {"fill block 193", 4, &good, 208, &block, 193},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Submit(h_, c.kind, c.record, c.size, c.block, c.blockSize));
    EXPECT_EQ(PushMode, 0);
    EXPECT_EQ(g_pPushDataThread.load(), nullptr);
    EXPECT_EQ(PushJobCount(), 0u);
  }
  // A sound channel-up while the module stops is refused too.
  g_bExit = 1;
  EXPECT_FALSE(Submit(h_, host::kPushChannelUp, &good));
  g_bExit = 0;
  EXPECT_EQ(PushMode, 0);
  EXPECT_EQ(g_pPushDataThread.load(), nullptr);
}

TEST_F(HelperPush, NothingIsQueuedUntilAChannelUpStartsTheWorkerOnce) {
  const host::PushRecord key = ByKey();
  EXPECT_FALSE(Submit(h_, host::kPushAccountChanged, &key));
  EXPECT_EQ(PushJobCount(), 0u);
  // Channel down before any channel up: the mode changes, nothing is queued.
  PushMode = 1;
  const host::PushRecord user = ByUser();
  EXPECT_FALSE(Submit(h_, host::kPushChannelDown, &user));
  EXPECT_EQ(PushMode, 0);
  EXPECT_EQ(g_pPushDataThread.load(), nullptr);

  EXPECT_TRUE(Submit(h_, host::kPushChannelUp, &user));
  EXPECT_EQ(PushMode, 1);
  Thread* worker = g_pPushDataThread.load();
  ASSERT_NE(worker, nullptr);
  EXPECT_TRUE(Submit(h_, host::kPushChannelUp, &user));
  EXPECT_EQ(g_pPushDataThread.load(), worker) << "started once";
  // Kind 2 ignores the block arguments.
  host::PushOrderBlock block = {};
  EXPECT_TRUE(Submit(h_, host::kPushAccountChanged, &key, 208, &block, 193));
  Settle();
  EXPECT_EQ(+rec_->bPushActive, 1);
  EXPECT_EQ(PushSeenFlag, 1);
  EXPECT_EQ(+rec_->bPushRefresh, 1);

  // The last logout ends the worker; the next channel-up starts a new one.
  harness_->Logout(harness_->LoggedIn().front());
  EXPECT_EQ(g_pPushDataThread.load(), nullptr);
  rec_ = LogIn(AddAccount("B2"));
  ASSERT_NE(rec_, nullptr);
  const host::PushRecord again = ByKey();
  EXPECT_FALSE(Submit(h_, host::kPushAccountChanged, &again));
  const host::PushRecord up = ByUser();
  EXPECT_TRUE(Submit(h_, host::kPushChannelUp, &up));
  EXPECT_NE(g_pPushDataThread.load(), nullptr);
  Settle();
  EXPECT_EQ(+rec_->bPushActive, 1);
}

// Channel up and down of one account, queued in a burst: the account ends
// in the state of the request that came last.
TEST_F(HelperPush, QueuedRequestsAreAppliedInTheOrderTheyCame) {
  const host::PushRecord user = ByUser();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const int last = round % 2 == 0 ? host::kPushChannelDown : host::kPushChannelUp;
    for (int i = 0; i < 24; ++i) ASSERT_TRUE(Submit(h_, i % 2 == 0 ? host::kPushChannelUp : host::kPushChannelDown, &user));
    ASSERT_TRUE(Submit(h_, last, &user));
    Settle();
    EXPECT_EQ(+rec_->bPushActive, last == host::kPushChannelUp ? 1 : 0);
  }
}

TEST_F(HelperPush, ADamagedRequestIsDroppedWithATraceLineAndTheNextOneApplied) {
  const host::PushRecord user = ByUser();
  ASSERT_TRUE(Submit(h_, host::kPushChannelUp, &user));
  Settle();
  rec_->bPushRefresh = 0;
  host::PushRecord damaged = ByKey();
  std::memset(damaged.identity, 'k', sizeof damaged.identity);  // no terminator
  EXPECT_TRUE(Submit(h_, host::kPushAccountChanged, &damaged)) << "queued; the worker judges the fields";
  Settle();
  EXPECT_EQ(+rec_->bPushRefresh, 0);
  EXPECT_NE(TraceLog().find("push request of kind 2 dropped"), std::string::npos);
  const host::PushRecord key = ByKey();
  EXPECT_TRUE(Submit(h_, host::kPushAccountChanged, &key));
  Settle();
  EXPECT_EQ(+rec_->bPushRefresh, 1);
}

TEST_F(HelperPush, NoCallersDataReachesTheDebuggerOutput) {
  const host::PushRecord user = ByUser();
  ASSERT_TRUE(Submit(h_, host::kPushChannelUp, &user));
  const host::PushRecord key = ByKey();
  ASSERT_TRUE(Submit(h_, host::kPushAccountChanged, &key));
  host::PushRecord unknown = Record(1, "someone-elses-key");
  ASSERT_TRUE(Submit(h_, host::kPushHoldingsChanged, &unknown));
  EXPECT_FALSE(Submit(h_, host::kPushOrderEvent, &unknown, 208, nullptr, 0));
  Settle();
  const std::string out = DebugOutput();
  for (const std::string& text : {rec_->szUserId, rec_->szUserKey, std::string("someone-elses-key")}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(out.find(text), std::string::npos);
  }
}

// Push mode moves the minimum refresh interval of an account whose switch
// is on to its push-mode minimum and the spans to the _TS settings; channel
// down moves them back. The worker periods follow the smallest spans of all
// accounts.
TEST_F(HelperPush, ChannelUpAndDownRecomputeTheRefreshIntervals) {
  ClientInfo* other = LogIn(AddAccount("B2"));
  ASSERT_NE(other, nullptr);
  rec_->Config.QYTSZXSXSJ = 1;
  rec_->Config.TSFYXZXSXSJ = 100;
  rec_->Config.FYXZXSXSJNormal = 5;
  other->Config.QYTSZXSXSJ = 0;
  other->CjRefreshSpan = 300;
  other->ZjRefreshSpan = 150;
  SysSettings.CJSXSJ_TS = 50;
  SysSettings.ZJSXSJ_TS = 400;
  SysSettings.CJSXSJ = 30;
  SysSettings.ZJSXSJ = 2;

  const host::PushRecord user = ByUser();
  ASSERT_TRUE(Submit(h_, host::kPushChannelUp, &user));
  EXPECT_EQ(+rec_->Config.FYXZXSXSJ, 100);
  EXPECT_EQ(+rec_->CjRefreshSpan, 100);
  EXPECT_EQ(+rec_->ZjRefreshSpan, 400);
  EXPECT_EQ(+other->CjRefreshSpan, 300) << "an account without the switch keeps its spans";
  EXPECT_EQ(g_nFillsPeriod, 100);
  EXPECT_EQ(g_nFundsPeriod, 150);

  ASSERT_TRUE(Submit(h_, host::kPushChannelDown, &user));
  EXPECT_EQ(PushMode, 0);
  EXPECT_EQ(+rec_->Config.FYXZXSXSJ, 5);
  EXPECT_EQ(+rec_->CjRefreshSpan, 30);
  EXPECT_EQ(+rec_->ZjRefreshSpan, 5);
  EXPECT_EQ(g_nFillsPeriod, 30);
  EXPECT_EQ(g_nFundsPeriod, 5);

  // With no account logged in both periods become unset.
  harness_->Shutdown();
  RecomputeRefreshIntervals(true);
  EXPECT_EQ(g_nFillsPeriod, -1);
  EXPECT_EQ(g_nFundsPeriod, -1);
}

}  // namespace
}  // namespace helper_test
