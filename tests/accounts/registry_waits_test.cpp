// Registry lookups, pinning and the worker waits.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "account_fixture.h"
#include "accounts/account_registry.h"
#include "accounts/fill_record.h"
#include "accounts/worker_waits.h"
#include "hostsim/helper_base.h"
#include "module/order_record.h"
#include "platform/kernel/thread.h"
#include "services/trace_log.h"

namespace {

using accounts_test::AccountFixture;

class Registry : public AccountFixture {
 protected:
  void Register(ClientInfo* r, bool single) {
    ScopedLock lock(AccountRegistryLock);
    AccountRegistry[KindNameKey(r->nKind, r->szAccountId.c_str())] = r;
    AccountRegistry[UserAccountKey(r->szUserKey.c_str(), r->szRequestAccount.c_str())] = r;
    if (single) AccountRegistry[SingleAccountKey(r->szUserKey.c_str())] = r;
  }
};

TEST_F(Registry, LookupsFindOnlyLoggedInRecords) {
  EXPECT_EQ(FindAccountByTypeId(1, "A1", FALSE), nullptr);  // empty registry
  rec_->bSingleAccount = 1;
  rec_->szHelperAccount = "helper-A1";
  Register(rec_, false);
  EXPECT_EQ(FindAccountByTypeId(1, "A1", FALSE), rec_);
  EXPECT_EQ(FindAccountByTypeIdChecked(1, "A1", TRUE), rec_);
  EXPECT_EQ(FindAccountByTypeIdChecked(2, "A1", TRUE), nullptr);
  EXPECT_EQ(FindAccountByNames(rec_->szUserKey.c_str(), "A1", FALSE), rec_);
  EXPECT_EQ(FindAccountByTypeIdStr(1, "A1"), "helper-A1");
  EXPECT_EQ(FindAccountByTypeIdStr(1, "B9"), "");
  rec_->bLoggedIn = 0;
  EXPECT_EQ(FindAccountByTypeId(1, "A1", FALSE), nullptr);
  EXPECT_EQ(FindAccountByNames(rec_->szUserKey.c_str(), "A1", FALSE), nullptr);
}

TEST_F(Registry, KindAndNameDoNotCollide) {
  ClientInfo* other = MakeRecord(client_);
  rec_->nKind = 1;
  rec_->szAccountId = "23";
  other->nKind = 12;
  other->szAccountId = "3";
  Register(rec_, false);
  Register(other, false);
  EXPECT_EQ(FindAccountByTypeId(1, "23", FALSE), rec_);
  EXPECT_EQ(FindAccountByTypeId(12, "3", FALSE), other);
}

TEST_F(Registry, SingleAccountComesFirst) {
  ClientInfo* single = MakeRecord(client_);
  single->bSingleAccount = 1;
  Register(rec_, false);
  {
    ScopedLock lock(AccountRegistryLock);
    AccountRegistry[SingleAccountKey(rec_->szUserKey.c_str())] = single;
  }
  EXPECT_EQ(FindAccountByNames(rec_->szUserKey.c_str(), "A1", FALSE), single);
  single->bSingleAccount = 2;  // more than one account: not a single account
  EXPECT_EQ(FindSingleAccount(rec_->szUserKey.c_str(), FALSE), nullptr);
  EXPECT_EQ(FindAccountByNames(rec_->szUserKey.c_str(), "A1", FALSE), rec_);
}

TEST_F(Registry, PinAndUnpin) {
  int a = TRUE, b = TRUE;
  ASSERT_TRUE(PinAccount(rec_, &a));
  EXPECT_EQ(a, FALSE);
  ASSERT_TRUE(PinAccount(rec_, &b));
  EXPECT_EQ(rec_->nPinCount, 2);
  ASSERT_TRUE(PinAccount(rec_, &b));
  EXPECT_EQ(b, TRUE);
  EXPECT_EQ(rec_->nPinCount, 1);

  g_bExit = 1;  // no new pin while stopping, the unpin still works
  int c = TRUE;
  EXPECT_FALSE(PinAccount(rec_, &c));
  EXPECT_EQ(c, TRUE);
  ASSERT_TRUE(PinAccount(rec_, &a));
  EXPECT_EQ(rec_->nPinCount, 0);
  g_bExit = 0;

  rec_->bLoggedIn = 0;
  EXPECT_FALSE(PinAccount(rec_, &c));
  EXPECT_FALSE(PinAccount(nullptr, &c));
  EXPECT_EQ(rec_->nPinCount, 0);
}

// Workers pin and unpin while the UI thread looks up and logs out.
UINT PinLoop(void* p) {
  auto* rec = static_cast<ClientInfo*>(p);
  for (int i = 0; i < 200; ++i) {
    int state = TRUE;
    if (!PinAccount(rec, &state)) break;
    Sleep(1);
    PinAccount(rec, &state);
  }
  return 0;
}

TEST_F(Registry, ConcurrentPinsBalance) {
  Register(rec_, true);
  Thread* t1 = BeginThread(&PinLoop, rec_);
  Thread* t2 = BeginThread(&PinLoop, rec_);
  for (int i = 0; i < 50; ++i) {
    EXPECT_NE(FindAccountByTypeId(1, "A1", FALSE), nullptr);
    Sleep(2);
  }
  rec_->bLoggedIn = 0;
  ASSERT_TRUE(WaitForThread(t1, 10000));
  ASSERT_TRUE(WaitForThread(t2, 10000));
  delete t1;
  delete t2;
  ScopedLock lock(*rec_->pPinLock);
  EXPECT_EQ(rec_->nPinCount, 0);
}

TEST_F(Registry, StockListOnlyForParameter500) {
  auto* fake = reinterpret_cast<StockListRecord*>(rec_);  // only compared
  rec_->StockListMap["600000"] = fake;
  EXPECT_EQ(FindStockListRecord(rec_, "600000"), nullptr);
  rec_->nParam500 = 1;
  EXPECT_EQ(FindStockListRecord(rec_, "600000"), fake);
  EXPECT_EQ(FindStockListRecord(rec_, ""), nullptr);
  rec_->StockListMap.clear();
}

TEST_F(Registry, UnindexLeavesOtherNumbers) {
  auto* a = reinterpret_cast<WtRecord*>(rec_);
  rec_->bCancelInFills = 0;
  rec_->WtNumberIndex["1"] = a;
  rec_->WtNumberIndex["2"] = a;
  UnindexAccountOrder(rec_, "1");
  EXPECT_EQ(rec_->WtNumberIndex.count("1"), 0u);
  rec_->bCancelInFills = 1;  // no index while cancellations come with the fills
  UnindexAccountOrder(rec_, "2");
  EXPECT_EQ(rec_->WtNumberIndex.count("2"), 1u);
  rec_->WtNumberIndex.clear();
}

TEST_F(Registry, FillListFreedAndFirstIndexedOrderKept) {
  for (int i = 0; i < 3; ++i) {
    auto* r = new EtfWtRecord();
    r->pNext = rec_->pFillList;
    rec_->pFillList = r;
  }
  FreeAccountAuxList(rec_);  // the sanitizer build sees any record left
  EXPECT_EQ(rec_->pFillList, nullptr);
  FreeAccountAuxList(nullptr);

  rec_->bCancelInFills = 0;
  WtRecord first, second, unnamed;
  std::snprintf(first.wtbh, sizeof first.wtbh, "%s", "77");
  std::snprintf(second.wtbh, sizeof second.wtbh, "%s", "77");
  IndexAccountOrder(rec_, &first);
  IndexAccountOrder(rec_, &second);
  IndexAccountOrder(rec_, &unnamed);
  IndexAccountOrder(rec_, nullptr);
  ASSERT_EQ(rec_->WtNumberIndex.size(), 1u);
  EXPECT_EQ(rec_->WtNumberIndex["77"], &first);
  rec_->WtNumberIndex.clear();
  rec_->bCancelInFills = 1;
  IndexAccountOrder(rec_, &first);
  EXPECT_TRUE(rec_->WtNumberIndex.empty());
}

TEST_F(Registry, PinsAndRequestsAreTraced) {
  const std::string dir = (folder_ / "log").string() + "/";
  std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", dir.c_str());
  std::filesystem::create_directories(dir);
  g_bTraceLog = 1;
  int state = TRUE;
  ASSERT_TRUE(PinAccount(rec_, &state));
  int rows = 0, slot = 0;
  ASSERT_TRUE(SendRequest(250, rec_, &rows, &slot, 0, TRUE));
  g_bTraceLog = 0;
  g_szLogPath[0] = '\0';
  SYSTEMTIME today;
  GetLocalTime(&today);
  auto read = [&](const char* topic) {
    std::ifstream in(dir + TraceLogFileName(topic, today), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  EXPECT_NE(read("lock").find(" A1  lockcount: 1\r\n"), std::string::npos);
  const std::string requests = read("request");
  EXPECT_NE(requests.find("SendRequest...1...250...1\r\n"), std::string::npos);
  EXPECT_NE(requests.find("SendRequest...1...250...2\r\n"), std::string::npos);
  PinAccount(rec_, &state);
}

// The module's service object as the host hands it back.
class ReloadCounter final : public hostsim::SimHelperBase<> {
 public:
  INT_PTR CallService27(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override {
    ++reloads;
    return 7;
  }
  int reloads = 0;
};

TEST_F(Registry, PresetReloadGoesToTheServiceObject) {
  EXPECT_EQ(GetFyxHelper(nullptr), 0);
  EXPECT_EQ(GetFyxHelper(port_.get()), 0);  // no such helper yet
  ReloadCounter helper;
  port_->RegisterHelper("KrFyxHelper", &helper);
  EXPECT_EQ(GetFyxHelper(port_.get()), 7);
  EXPECT_EQ(helper.reloads, 1);
}

// ---- waits ----

class Waits : public AccountFixture {};

struct WaitCase {
  const char* name;
  BOOL (*wait)(int);
  std::atomic<int>* flag;  // null: WaitStop
  bool early;              // a set flag ends the wait before any sleep
};

TEST_F(Waits, LengthAndStop) {
  const WaitCase cases[] = {{"stop", &WaitStop, nullptr, false},
                            {"fills", &WaitFillsWake, &g_bFillsWake, false},
                            {"fills early", &WaitFillsWakeEarly, &g_bFillsWake, true},
                            {"funds", &WaitFundsWake, &g_bFundsWake, true},
                            {"monitor", &WaitMonitorWake, &g_bMonitorWake, false},
                            {"settled", &WaitFillsWakeSettled, &g_bFillsWake, false}};
  struct Len {
    int units;
    DWORD ms;
  } lens[] = {{0, 500}, {-3, 500}, {4, 500}, {5, 500}, {100, 10000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& l : lens) {
      SCOPED_TRACE(l.units);
      const DWORD t0 = GetTickCount();
      EXPECT_TRUE(c.wait(l.units));
      EXPECT_EQ(GetTickCount() - t0, l.ms);
    }
    g_bExit = 1;
    const DWORD t0 = GetTickCount();
    EXPECT_FALSE(c.wait(50));
    EXPECT_EQ(GetTickCount() - t0, 0u);
    g_bExit = 0;
    if (c.flag && c.wait != &WaitFillsWakeSettled) {
      *c.flag = 1;
      const DWORD t1 = GetTickCount();
      EXPECT_TRUE(c.wait(50));
      EXPECT_EQ(GetTickCount() - t1, c.early ? 0u : 10u);
      EXPECT_EQ(*c.flag, 1);  // the worker clears its own flag
      *c.flag = 0;
    }
  }
}

UINT SetFlagAfter(void* p) {
  Sleep(200);
  *static_cast<std::atomic<int>*>(p) = 1;
  return 0;
}

TEST_F(Waits, SettledWaitCollapsesWakeRequests) {
  Thread* t = BeginThread(&SetFlagAfter, &g_bFillsWake);
  const DWORD t0 = GetTickCount();
  EXPECT_TRUE(WaitFillsWakeSettled(100));
  const DWORD took = GetTickCount() - t0;
  EXPECT_GE(took, 1200u);
  EXPECT_LE(took, 1220u);
  EXPECT_EQ(g_bFillsWake, 0);
  ASSERT_TRUE(WaitForThread(t, 1000));
  delete t;

  // A stop during the settling time ends it at once; the flag is still cleared.
  g_bFillsWake = 1;
  Thread* s = BeginThread(&SetFlagAfter, &g_bExit);
  const DWORD t1 = GetTickCount();
  EXPECT_FALSE(WaitFillsWakeSettled(100));
  EXPECT_LE(GetTickCount() - t1, 220u);
  EXPECT_EQ(g_bFillsWake, 0);
  ASSERT_TRUE(WaitForThread(s, 1000));
  delete s;
  g_bExit = 0;
}

TEST_F(Waits, WakeDuringWaitEndsItWithinAStep) {
  Thread* t = BeginThread(&SetFlagAfter, &g_bFundsWake);
  const DWORD t0 = GetTickCount();
  EXPECT_TRUE(WaitFundsWake(100));
  const DWORD took = GetTickCount() - t0;
  EXPECT_GE(took, 200u);
  EXPECT_LE(took, 210u);
  ASSERT_TRUE(WaitForThread(t, 1000));
  delete t;
  g_bFundsWake = 0;
}

}  // namespace
