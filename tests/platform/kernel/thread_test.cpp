#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/wait.h"
#include "tests/platform/kernel/kernel_fixture.h"

namespace fyx::test {
namespace {

using ThreadOnVirtualClock = VirtualClockTest;

UINT SleepFiveSeconds(void*) {
  Sleep(5000);
  return 3;
}

TEST_F(ThreadOnVirtualClock, JoinEndsOrTimesOutAtItsBound) {
  Thread* t = BeginThread(SleepFiveSeconds, nullptr);
  ASSERT_NE(t, nullptr);
  const kernel::Millis start = kernel::Now();
  EXPECT_FALSE(WaitForThread(t, 1000));
  EXPECT_EQ(kernel::Now() - start, 1000);
  EXPECT_FALSE(t->HasEnded());
  EXPECT_TRUE(WaitForThread(t, 10'000));
  EXPECT_EQ(kernel::Now() - start, 5000);
  EXPECT_TRUE(t->HasEnded());
  EXPECT_EQ(t->ExitCode(), 3u);
  EXPECT_TRUE(WaitForThread(t, 0));  // a second join of an ended thread
  delete t;
}

struct Identity {
  Thread* seen_object = nullptr;
  DWORD seen_id = 0;
  void* seen_main_window = nullptr;
  Event done;
};

UINT RecordIdentity(void* p) {
  auto* id = static_cast<Identity*>(p);
  id->seen_object = CurrentPlatformThread();
  id->seen_id = GetCurrentThreadId();
  id->seen_main_window = id->seen_object->m_pMainWnd;
  id->done.Set();
  return 0;
}

int g_app_main_window;

TEST(Thread, StartHookLetsAThreadInheritTheMainWindow) {
  SetThreadStartHook([](Thread& child) { child.m_pMainWnd = &g_app_main_window; });
  Identity id;
  Thread* t = BeginThread(RecordIdentity, &id);
  EXPECT_TRUE(WaitForThread(t, INFINITE));
  SetThreadStartHook(nullptr);
  EXPECT_EQ(id.seen_main_window, &g_app_main_window);
  delete t;
}

TEST(Thread, ObjectCarriesIdHandleAndPriorityHint) {
  Identity a, b;
  Thread* ta = BeginThread(RecordIdentity, &a, THREAD_PRIORITY_HIGHEST);
  Thread* tb = BeginThread(RecordIdentity, &b);
  ASSERT_TRUE(ta && tb);
  EXPECT_TRUE(WaitForThread(ta, INFINITE));
  EXPECT_TRUE(WaitForThread(tb, INFINITE));
  EXPECT_EQ(ta->m_nPriority, THREAD_PRIORITY_HIGHEST);
  EXPECT_EQ(tb->m_nPriority, THREAD_PRIORITY_NORMAL);
  EXPECT_EQ(a.seen_id, ta->m_nThreadID);
  EXPECT_EQ(a.seen_object, ta);
  EXPECT_NE(ta->m_nThreadID, tb->m_nThreadID);
  EXPECT_NE(ta->m_hThread, tb->m_hThread);
  EXPECT_NE(GetCurrentThreadId(), 0u);
  EXPECT_NE(GetCurrentThreadId(), ta->m_nThreadID);
  EXPECT_EQ(CurrentPlatformThread(), nullptr);
  delete ta;
  delete tb;
}

TEST(Thread, SelfDeletingObjectFreesItself) {
  // The leak check of the AddressSanitizer build would report the object.
  Identity id;
  EXPECT_NE(BeginThread(RecordIdentity, &id, THREAD_PRIORITY_HIGHEST, 0, THREAD_SELF_DELETE), nullptr);
  EXPECT_TRUE(id.done.Wait());
}

UINT Throw(void* p) {
  throw std::runtime_error(static_cast<const char*>(p));
}

TEST(Thread, EscapingExceptionIsReportedAndTheProcessLives) {
  const int before = EscapedThreadExceptions();
  testing::internal::CaptureStderr();
  Thread* t = BeginThread(Throw, const_cast<char*>("quote feed gone"));
  EXPECT_TRUE(WaitForThread(t, INFINITE));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("quote feed gone"), std::string::npos) << err;
  EXPECT_EQ(EscapedThreadExceptions(), before + 1);
  EXPECT_EQ(t->ExitCode(), 0u);
  delete t;
}

UINT SetAfterAWhile(void* p) {
  Sleep(10);
  static_cast<Event*>(p)->Set();
  return 0;
}

TEST_F(ThreadOnVirtualClock, KeptObjectMayBeDeletedWhileTheThreadRuns) {
  Event done;
  Thread* t = BeginThread(SetAfterAWhile, &done);
  delete t;
  EXPECT_TRUE(done.Wait());
}

// The pattern of a join that also serves other work: wait on the thread's end
// channel and a work channel at once.
struct Errand {
  kernel::Channel work;
  bool pending = false;  // kernel lock
  int served = 0;
};

UINT AskThenEnd(void* p) {
  auto* e = static_cast<Errand*>(p);
  {
    auto lk = kernel::LockKernel();
    e->pending = true;
    kernel::Notify(e->work);
  }
  Sleep(100);
  return 0;
}

TEST_F(ThreadOnVirtualClock, JoinCanServeWorkWhileItWaits) {
  Errand e;
  Thread* t = BeginThread(AskThenEnd, &e);
  const kernel::Millis start = kernel::Now();
  auto lk = kernel::LockKernel();
  for (;;) {
    const bool woke = kernel::Wait(lk, {&t->EndChannel(), &e.work},
                                   [&] { return t->HasEndedLocked() || e.pending; },
                                   kernel::DeadlineIn(1000), "join serving errands");
    ASSERT_TRUE(woke);
    if (e.pending) {
      e.pending = false;
      ++e.served;
      continue;
    }
    break;
  }
  lk.unlock();
  EXPECT_EQ(e.served, 1);
  EXPECT_EQ(kernel::Now() - start, 100);
  delete t;
}

UINT DescribeItself(void* seen) {
  SetCurrentThreadDescription("the test worker");
  *static_cast<std::string*>(seen) = CurrentThreadDescription();
  return 0;
}

// A thread's description is its own: set on the thread, unseen by others.
TEST_F(ThreadOnVirtualClock, ADescriptionBelongsToTheThreadThatSetIt) {
  EXPECT_STREQ(CurrentThreadDescription(), "");
  std::string seen;
  Thread* t = BeginThread(DescribeItself, &seen);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(WaitForThread(t, 1000));
  delete t;
  EXPECT_EQ(seen, "the test worker");
  EXPECT_STREQ(CurrentThreadDescription(), "");
}

}  // namespace
}  // namespace fyx::test
