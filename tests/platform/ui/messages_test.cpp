// Send, post, queue order, cross-thread sends and the join that serves them.
#include <atomic>

#include "platform/kernel/thread.h"
#include "platform/ui/timer.h"
#include "tests/platform/ui/ui_fixture.h"

namespace fyx::ui::test {
namespace {

constexpr UINT kPing = WM_USER + 1;
constexpr UINT kPong = WM_USER + 2;
constexpr UINT kDone = WM_USER + 3;

using MessagesTest = UiTest;

TEST_F(MessagesTest, SameThreadSendCallsTheProcedureDirectlyAndNests) {
  HWND a = Top();
  HWND b = Top();
  PumpUntilIdle();
  int depth = 0, max_depth = 0;
  CurrentHandler() = [&](HWND h, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (m != kPing) return std::nullopt;
    ++depth;
    max_depth = std::max(max_depth, depth);
    LRESULT r = static_cast<LRESULT>(wp);
    if (wp > 0) r += SendMessage(h == a ? b : a, kPing, wp - 1, 0);
    --depth;
    return r;
  };
  EXPECT_EQ(SendMessage(a, kPing, 3, 0), 6);  // 3 + 2 + 1 + 0
  EXPECT_EQ(max_depth, 4);
  EXPECT_TRUE(QueueIsIdle());  // nothing went through the queue
}

TEST_F(MessagesTest, PostedMessagesArriveInOrder) {
  HWND a = Top();
  HWND b = Top();
  for (int i = 0; i < 5; ++i) PostMessage(i % 2 ? a : b, kPing, static_cast<WPARAM>(i), 0);
  Log().clear();
  PumpUntilIdle();
  std::vector<WPARAM> order;
  for (const Seen& s : Log()) {
    if (s.msg == kPing) order.push_back(s.wp);
  }
  EXPECT_EQ(order, (std::vector<WPARAM>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(PostMessage(reinterpret_cast<HWND>(0x12345670), kPing, 0, 0));
  COPYDATASTRUCT cd;
  EXPECT_FALSE(PostMessage(a, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cd)));
}

TEST_F(MessagesTest, RetrievalOrderIsSentPostedInputPaintTimer) {
  HWND a = Top();
  PumpUntilIdle();
  SetTimer(a, 7, 10);
  fyx::AdvanceClock(20);
  InvalidateRect(a, nullptr, TRUE);
  MSG key;
  key.hwnd = a;
  key.message = WM_KEYDOWN;
  key.wParam = 'A';
  PostInput(key);
  PostMessage(a, kPing, 0, 0);
  Log().clear();
  MSG m;
  std::vector<UINT> order;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    order.push_back(m.message);
    if (m.message == WM_PAINT) ValidateRect(a, nullptr);
    if (m.message == WM_TIMER) KillTimer(a, 7);
  }
  EXPECT_EQ(order, (std::vector<UINT>{kPing, WM_KEYDOWN, WM_PAINT, WM_TIMER}));
}

struct CrossArgs {
  HWND target;
  HWND reply_to;
  LRESULT got = -99;
  std::atomic<int> served_in_sender{0};
};

UINT SendingWorker(void* p) {
  auto* a = static_cast<CrossArgs*>(p);
  a->got = SendMessage(a->target, kPing, 41, 0);
  PostMessage(a->target, kDone, 0, 0);
  return 0;
}

TEST_F(MessagesTest, CrossThreadSendBlocksUntilTheOwnerRetrieves) {
  HWND a = Top();
  PumpUntilIdle();
  CrossArgs args{a, nullptr};
  std::vector<UINT> seen;
  CurrentHandler() = [&](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (m == kPing) return static_cast<LRESULT>(wp + 1);
    return std::nullopt;
  };
  Thread* t = BeginThread(SendingWorker, &args);
  ASSERT_NE(t, nullptr);
  // Sleep does not serve sends: the worker stays blocked.
  Sleep(50);
  EXPECT_EQ(args.got, -99);
  MSG m;
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));  // serves the send, returns the posted kDone
  EXPECT_EQ(m.message, kDone);
  EXPECT_EQ(args.got, 42);
  EXPECT_TRUE(WaitForThread(t, INFINITE));
  delete t;
}

// A worker sends to a window of the UI thread; that handler sends back to a
// window the worker owns; the worker, blocked in its send, serves it.
struct PingPong {
  HWND ui_window = nullptr;
  HWND worker_window = nullptr;
  std::atomic<bool> ready{false};
  LRESULT result = 0;
  int served_on_worker = 0;
};

LRESULT WorkerProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == kPong) {
    auto* pp = reinterpret_cast<PingPong*>(GetWindowLongPtr(h, GWLP_USERDATA));
    ++pp->served_on_worker;
    return static_cast<LRESULT>(wp * 10);
  }
  return DefWindowProc(h, m, wp, lp);
}

UINT PingPongWorker(void* p) {
  auto* pp = static_cast<PingPong*>(p);
  HWND w = CreateWindowEx(0, "FyxTestWorkerWnd", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  SetWindowLongPtr(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pp));
  pp->worker_window = w;
  pp->result = SendMessage(pp->ui_window, kPing, reinterpret_cast<WPARAM>(w), 0);
  DestroyWindow(w);
  return 0;
}

TEST_F(MessagesTest, BlockedSenderServesSendsMadeToIt) {
  WNDCLASS wc;
  wc.lpfnWndProc = WorkerProc;
  wc.lpszClassName = "FyxTestWorkerWnd";
  RegisterClass(&wc);
  HWND a = Top();
  PingPong pp;
  pp.ui_window = a;
  CurrentHandler() = [&](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (m == kPing) return SendMessage(reinterpret_cast<HWND>(wp), kPong, 7, 0) + 1;
    return std::nullopt;
  };
  Thread* t = BeginThread(PingPongWorker, &pp);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(WaitForThreadServingSends(t, INFINITE));
  EXPECT_EQ(pp.result, 71);
  EXPECT_EQ(pp.served_on_worker, 1);
  delete t;
}

struct LateArgs {
  HWND target;
  LRESULT got = -1;
};

UINT LateSender(void* p) {
  auto* a = static_cast<LateArgs*>(p);
  a->got = SendMessage(a->target, kPing, 0, 0);
  return 0;
}

TEST_F(MessagesTest, SendToADestroyedWindowReturnsZero) {
  HWND a = Top();
  CurrentHandler() = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == kPing) return 5;
    return std::nullopt;
  };
  // Destroyed while the send waits in the queue.
  LateArgs waiting{a};
  Thread* t = BeginThread(LateSender, &waiting);
  Sleep(10);  // the worker is blocked in its send now
  DestroyWindow(a);
  EXPECT_TRUE(WaitForThread(t, 1000));
  EXPECT_EQ(waiting.got, 0);
  delete t;
  // Already gone before the send.
  LateArgs gone{a};
  t = BeginThread(LateSender, &gone);
  EXPECT_TRUE(WaitForThread(t, 1000));
  EXPECT_EQ(gone.got, 0);
  delete t;
}

UINT PostThenSend(void* p) {
  auto* a = static_cast<LateArgs*>(p);
  PostMessage(a->target, kDone, 0, 0);
  a->got = SendMessage(a->target, kPing, 0, 0);
  return 0;
}

TEST_F(MessagesTest, JoinServesSentMessagesOnly) {
  HWND a = Top();
  PumpUntilIdle();
  int pings = 0, dones = 0;
  CurrentHandler() = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == kPing) return ++pings;
    if (m == kDone) return ++dones;
    return std::nullopt;
  };
  InvalidateRect(a, nullptr, TRUE);
  LateArgs args{a};
  Thread* t = BeginThread(PostThenSend, &args);
  EXPECT_TRUE(WaitForThreadServingSends(t, 5000));
  EXPECT_EQ(args.got, 1);
  EXPECT_EQ(pings, 1);
  EXPECT_EQ(dones, 0);  // posted: still queued
  Log().clear();
  PumpUntilIdle();
  EXPECT_EQ(dones, 1);
  EXPECT_EQ(Messages(a, {WM_PAINT}).size(), 1u);
  delete t;
}

UINT Idle(void*) {
  Sleep(60'000);
  return 0;
}

TEST_F(MessagesTest, JoinGivesUpAtItsBound) {
  Thread* t = BeginThread(Idle, nullptr);
  const DWORD before = GetTickCount();
  EXPECT_FALSE(WaitForThreadServingSends(t, 1000));
  EXPECT_EQ(GetTickCount() - before, 1000u);
  EXPECT_TRUE(WaitForThread(t, INFINITE));
  delete t;
}

TEST_F(MessagesTest, NestedPumpWithReentryGuard) {
  // The module's PumpMessages: a guarded PeekMessage loop that handlers call.
  bool pumping = false;
  int pumps = 0;
  auto pump_messages = [&] {
    if (pumping) return;
    pumping = true;
    ++pumps;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
    pumping = false;
  };
  HWND a = Top();
  std::vector<WPARAM> handled;
  CurrentHandler() = [&](HWND h, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (m != kPing) return std::nullopt;
    handled.push_back(wp);
    if (wp == 0) {
      PostMessage(h, kPing, 1, 0);
      PostMessage(h, kPing, 2, 0);
      pump_messages();  // runs 1 and 2 inside handler 0
    } else {
      pump_messages();  // re-entry refused
    }
    return 0;
  };
  PostMessage(a, kPing, 0, 0);
  PumpUntilIdle();  // the outer loop is the platform's, not the guarded pump
  EXPECT_EQ(handled, (std::vector<WPARAM>{0, 1, 2}));
  EXPECT_EQ(pumps, 1);  // the pumps inside 1 and 2 were refused
}

TEST_F(MessagesTest, RegisteredMessagesByName) {
  const UINT a = RegisterWindowMessage("Stock");
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessage("STOCK"), a);
  EXPECT_EQ(RegisterWindowMessage("stock"), a);
  EXPECT_NE(RegisterWindowMessage("Other"), a);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST_F(MessagesTest, BroadcastReachesTopLevelWindowsOnly) {
  HWND a = Top(WS_OVERLAPPED);  // hidden counts too
  HWND b = Top(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, a);
  HWND c = Child(a, 5);
  const UINT stock = RegisterWindowMessage("Stock");
  EXPECT_TRUE(PostMessage(HWND_BROADCAST, stock, 7600000, 0));
  Log().clear();
  PumpUntilIdle();
  EXPECT_EQ(Messages(a, {stock}).size(), 1u);
  EXPECT_EQ(Messages(b, {stock}).size(), 1u);
  EXPECT_EQ(Messages(c, {stock}).size(), 0u);
}

TEST_F(MessagesTest, CopyDataCarriesTheSenderAndDefaultsToFalse) {
  HWND a = Top();
  HWND sender = Top();
  const char payload[] = "600000";
  COPYDATASTRUCT cd;
  cd.dwData = 3;
  cd.cbData = sizeof payload;
  cd.lpData = payload;
  EXPECT_EQ(SendMessage(a, WM_COPYDATA, reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&cd)), FALSE);
  HWND from = nullptr;
  std::string got;
  CurrentHandler() = [&](HWND, UINT m, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
    if (m != WM_COPYDATA) return std::nullopt;
    from = reinterpret_cast<HWND>(wp);
    auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    got.assign(static_cast<const char*>(data->lpData), data->cbData - 1);
    return TRUE;
  };
  EXPECT_EQ(SendMessage(a, WM_COPYDATA, reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&cd)), TRUE);
  EXPECT_EQ(from, sender);
  EXPECT_EQ(got, "600000");
}

struct TimerArgs {
  HWND target;
  UINT_PTR set = 99;
  BOOL killed = TRUE;
};

UINT TimerFromWorker(void* p) {
  auto* a = static_cast<TimerArgs*>(p);
  a->set = SetTimer(a->target, 5, 100);
  a->killed = KillTimer(a->target, 6);
  return 0;
}

TEST_F(MessagesTest, OnlyTheOwnerThreadSetsTimers) {
  HWND a = Top();
  SetTimer(a, 6, 100);
  TimerArgs args{a};
  Thread* t = BeginThread(TimerFromWorker, &args);
  ASSERT_TRUE(WaitForThread(t, INFINITE));
  delete t;
  EXPECT_EQ(args.set, 0u);
  EXPECT_FALSE(args.killed);
  EXPECT_FALSE(HasTimer(a, 5));
  EXPECT_TRUE(HasTimer(a, 6));
}

// A worker that waits, then posts or sends to a window of the UI thread and
// notes when its call returned.
struct LateMessage {
  HWND target = nullptr;
  DWORD after_ms = 0;
  bool send = false;
  std::atomic<DWORD> returned_at{0};
};

UINT SleepThenDeliver(void* p) {
  auto* a = static_cast<LateMessage*>(p);
  Sleep(a->after_ms);
  if (a->send) {
    SendMessage(a->target, kPing, 1, 0);
  } else {
    PostMessage(a->target, kPing, 0, 0);
  }
  a->returned_at = GetTickCount();
  return 0;
}

TEST_F(MessagesTest, PumpForServesAWorkersMessageAtTheTickItArrives) {
  HWND a = Top();
  PumpUntilIdle();
  const DWORD t0 = GetTickCount();
  std::vector<std::pair<WPARAM, DWORD>> handled;  // (sent?, tick)
  CurrentHandler() = [&](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (m == kPing) handled.emplace_back(wp, GetTickCount() - t0);
    return std::nullopt;
  };
  LateMessage post;
  post.target = a, post.after_ms = 120;
  LateMessage send;
  send.target = a, send.after_ms = 300, send.send = true;
  Thread* p = BeginThread(SleepThenDeliver, &post);
  Thread* s = BeginThread(SleepThenDeliver, &send);
  PumpFor(1000);
  EXPECT_EQ(GetTickCount() - t0, 1000u);
  EXPECT_EQ(handled, (std::vector<std::pair<WPARAM, DWORD>>{{0, 120}, {1, 300}}));
  EXPECT_EQ(send.returned_at.load() - t0, 300u);  // the sender was not held to the end
  EXPECT_TRUE(WaitForThread(p, INFINITE));
  EXPECT_TRUE(WaitForThread(s, INFINITE));
  delete p;
  delete s;
}

TEST_F(MessagesTest, PumpForInterleavesTimersAndWorkersInTimeOrder) {
  HWND a = Top();
  PumpUntilIdle();
  const DWORD t0 = GetTickCount();
  std::vector<std::pair<UINT, DWORD>> seen;
  CurrentHandler() = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == kPing || m == WM_TIMER) seen.emplace_back(m, GetTickCount() - t0);
    return std::nullopt;
  };
  SetTimer(a, 1, 100);
  LateMessage post;
  post.target = a, post.after_ms = 150;
  Thread* p = BeginThread(SleepThenDeliver, &post);
  PumpFor(250);
  KillTimer(a, 1);
  EXPECT_EQ(seen, (std::vector<std::pair<UINT, DWORD>>{{WM_TIMER, 100}, {kPing, 150}, {WM_TIMER, 200}}));
  EXPECT_TRUE(WaitForThread(p, INFINITE));
  delete p;
}

}  // namespace
}  // namespace fyx::ui::test
