// Workers query and parse an account while the UI thread reads its tables,
// changes its flags and looks it up (run under ThreadSanitizer).
#include <atomic>

#include <gtest/gtest.h>

#include "account_fixture.h"
#include "accounts/account_registry.h"
#include "accounts/funds_holdings.h"
#include "platform/kernel/thread.h"

namespace {

using accounts_test::AccountFixture;

class Concurrency : public AccountFixture {};

struct Work {
  ClientInfo* rec;
  std::atomic<int> done{0};
  std::atomic<int> parsed{0};
};

UINT QueryAndParse(void* p) {
  auto* w = static_cast<Work*>(p);
  for (int i = 0; i < 40; ++i) {
    int state = TRUE;
    if (!PinAccount(w->rec, &state)) break;
    int rows = 0, gf = -1, zj = -1;
    if (GetVipCache(w->rec, 0, &rows, &gf, 0, TRUE) && GetVipCache(w->rec, 1, &rows, &zj, 0, TRUE)) {
      int changed = 0, substantial = 0;
      if (ParseZjGfAnswer(w->rec, gf, zj, &changed, &substantial)) ++w->parsed;
      ParseAnswerFields(w->rec, zj);
    }
    int fills = 0, slot = 0;
    GetVipCache(w->rec, 3, &fills, &slot, 0, TRUE);
    PinAccount(w->rec, &state);
    Sleep(10);
  }
  w->done = 1;
  return 0;
}

TEST_F(Concurrency, WorkersReadWhileTheUiThreadWrites) {
  host_->Broker().SetHolding("A1", "600000", 1000, 9.0);
  host_->Broker().SetNewQuerySet("A1", false);  // the workers fall back while running
  {
    ScopedLock lock(AccountRegistryLock);
    AccountRegistry[KindNameKey(1, "A1")] = rec_;
  }
  Work w1{rec_}, w2{rec_};
  Thread* t1 = BeginThread(&QueryAndParse, &w1);
  Thread* t2 = BeginThread(&QueryAndParse, &w2);
  int seen = 0;
  while (!w1.done || !w2.done) {
    {
      ScopedLock lock(*rec_->pGfLock);
      for (const auto& [key, item] : rec_->GfIndex) seen += item->gfsl > 0;
    }
    {
      ScopedLock lock(*rec_->pFundsLock1);
      seen += rec_->Zj1.balance[0] > 0;
    }
    rec_->bRefreshData = 1;
    rec_->bReady = 1;
    g_bFillsWake = 1;
    EXPECT_EQ(FindAccountByTypeId(1, "A1", FALSE), rec_);
    BrokerOrder(0, "600000", "9.50", 100);
    Sleep(7);
  }
  ASSERT_TRUE(WaitForThread(t1, 60000));
  ASSERT_TRUE(WaitForThread(t2, 60000));
  delete t1;
  delete t2;
  EXPECT_GT(w1.parsed + w2.parsed, 0);
  EXPECT_GT(seen, 0);
  EXPECT_EQ(rec_->nFundsFunc, 104);
  ScopedLock lock(*rec_->pPinLock);
  EXPECT_EQ(rec_->nPinCount, 0);
}

}  // namespace
