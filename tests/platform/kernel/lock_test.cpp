#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "tests/platform/kernel/kernel_fixture.h"

namespace fyx::test {
namespace {

using LockOnVirtualClock = VirtualClockTest;

struct TryFromOtherThread {
  CRITICAL_SECTION* cs;
  BOOL got = FALSE;
};

UINT TryEnterOnce(void* p) {
  auto* t = static_cast<TryFromOtherThread*>(p);
  t->got = TryEnterCriticalSection(t->cs);
  if (t->got) LeaveCriticalSection(t->cs);
  return 0;
}

BOOL OtherThreadCanTake(CRITICAL_SECTION* cs) {
  TryFromOtherThread probe{cs};
  Thread* t = BeginThread(TryEnterOnce, &probe);
  EXPECT_TRUE(WaitForThread(t, INFINITE));
  delete t;
  return probe.got;
}

TEST(CriticalSection, RecursiveForTheOwnerUntilTheLastLeave) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  EnterCriticalSection(&cs);
  EXPECT_TRUE(TryEnterCriticalSection(&cs));
  EXPECT_EQ(LocksHeldByThisThread(), 1);
  for (int held = 3; held > 0; --held) {
    SCOPED_TRACE(held);
    EXPECT_FALSE(OtherThreadCanTake(&cs));
    LeaveCriticalSection(&cs);
  }
  EXPECT_EQ(LocksHeldByThisThread(), 0);
  EXPECT_TRUE(OtherThreadCanTake(&cs));
  DeleteCriticalSection(&cs);
}

struct SleepyHolder {
  CCriticalSection lock;
  Event held;
  DWORD start = GetTickCount();
  DWORD holder_left = 0;   // written under the lock
  DWORD waiter_entered = 0;  // written under the lock
};

UINT HoldAndSleep(void* p) {
  auto* s = static_cast<SleepyHolder*>(p);
  ScopedLock outer(s->lock);
  {
    CSingleLock inner(&s->lock, TRUE);  // re-entered while held
    s->held.Set();
    Sleep(5000);
  }
  Sleep(1000);
  s->holder_left = GetTickCount() - s->start;
  return 0;
}

UINT WaitForTheLock(void* p) {
  auto* s = static_cast<SleepyHolder*>(p);
  s->held.Wait();
  CSingleLock lock(&s->lock, TRUE);
  s->waiter_entered = GetTickCount() - s->start;
  return 0;
}

TEST_F(LockOnVirtualClock, WaiterForASleepingHolderLetsTheClockMove) {
  SleepyHolder s;
  Thread* holder = BeginThread(HoldAndSleep, &s);
  Thread* waiter = BeginThread(WaitForTheLock, &s);
  EXPECT_TRUE(WaitForThread(waiter, INFINITE));
  EXPECT_TRUE(WaitForThread(holder, INFINITE));
  EXPECT_EQ(s.holder_left, 6000u);
  EXPECT_EQ(s.waiter_entered, 6000u);
  delete holder;
  delete waiter;
}

struct Counter {
  CCriticalSection lock;
  int value = 0;  // guarded by lock
};

UINT CountUnderLock(void* p) {
  auto* c = static_cast<Counter*>(p);
  for (int i = 0; i < 2000; ++i) {
    ScopedLock lock(c->lock);
    ++c->value;
  }
  return 0;
}

TEST(CriticalSection, ContendedIncrementsAreNotLost) {
  Counter c;
  std::vector<Thread*> threads;
  for (int i = 0; i < 4; ++i) threads.push_back(BeginThread(CountUnderLock, &c));
  for (Thread* t : threads) {
    EXPECT_TRUE(WaitForThread(t, INFINITE));
    delete t;
  }
  CSingleLock lock(&c.lock, TRUE);
  EXPECT_EQ(c.value, 8000);
}

UINT LeaveSomeoneElsesLock(void* p) {
  LeaveCriticalSection(static_cast<CRITICAL_SECTION*>(p));
  return 0;
}

void LeaveByNonOwner() {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  Thread* t = BeginThread(LeaveSomeoneElsesLock, &cs);
  WaitForThread(t, INFINITE);
}

void DeleteWhileHeld() {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  DeleteCriticalSection(&cs);
}

TEST(CriticalSectionDeathTest, MisuseIsAnAssertionFailure) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(LeaveByNonOwner(), "does not own");
  EXPECT_DEATH(DeleteWhileHeld(), "deleted while held");
}

// --- Events ---

struct EventUse {
  Event* event;
  std::atomic<int> released{0};
};

UINT WaitOnEvent(void* p) {
  auto* u = static_cast<EventUse*>(p);
  if (u->event->Wait(10'000)) u->released.fetch_add(1);
  return 0;
}

TEST_F(LockOnVirtualClock, AutoResetEventReleasesOneWaiterPerSet) {
  Event event(false, false);
  EventUse use{&event};
  Thread* a = BeginThread(WaitOnEvent, &use);
  Thread* b = BeginThread(WaitOnEvent, &use);
  AdvanceClock(100);
  EXPECT_EQ(use.released.load(), 0);
  event.Set();
  AdvanceClock(0);
  EXPECT_EQ(use.released.load(), 1);
  // The other one times out at its deadline, 10 s after it began waiting.
  const kernel::Millis before = kernel::Now();
  EXPECT_TRUE(WaitForThread(a, INFINITE));
  EXPECT_TRUE(WaitForThread(b, INFINITE));
  EXPECT_EQ(kernel::Now() - before, 10'000 - 100);
  EXPECT_EQ(use.released.load(), 1);
  EXPECT_FALSE(event.Wait(0));
  delete a;
  delete b;
}

TEST_F(LockOnVirtualClock, ManualResetEventStaysSetUntilReset) {
  Event event(true, false);
  EventUse use{&event};
  event.Set();
  std::vector<Thread*> threads;
  for (int i = 0; i < 3; ++i) threads.push_back(BeginThread(WaitOnEvent, &use));
  for (Thread* t : threads) {
    EXPECT_TRUE(WaitForThread(t, INFINITE));
    delete t;
  }
  EXPECT_EQ(use.released.load(), 3);
  event.Reset();
  EXPECT_FALSE(event.Wait(50));
}

}  // namespace
}  // namespace fyx::test
