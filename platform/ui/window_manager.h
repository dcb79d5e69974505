// Internal to the window core: the window records, the per-thread queues and
// the window-manager lock. Not for callers outside platform/ui/.
//
// Locks: the window-manager lock (recursive) guards every Window record and
// the handle table; the kernel lock guards every ThreadQueue. Order: the
// window-manager lock may be held while taking the kernel lock, never the
// other way round. Neither is held while a window procedure runs, nor while
// calling into the painting layer (which has its own lock), and the
// window-manager lock is never held across a kernel Wait.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/kernel/wait.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace fyx::ui::detail {

struct ThreadQueue;

struct SentMessage {
  HWND hwnd = nullptr;
  UINT msg = 0;
  WPARAM wp = 0;
  LPARAM lp = 0;
  LRESULT result = 0;
  bool done = false;                     // guarded by the kernel lock
  std::shared_ptr<ThreadQueue> sender;   // notified when done
};

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT period = 0;
  kernel::Millis due = 0;
};

// Guarded by the kernel lock.
struct ThreadQueue {
  DWORD thread_id = 0;
  bool alive = true;
  kernel::Channel channel;  // notified on anything queued for this thread
  std::deque<std::shared_ptr<SentMessage>> sent;
  std::deque<MSG> posted;
  std::deque<MSG> input;
  std::vector<HWND> paint;  // windows with an update area, in invalidation order
  std::vector<Timer> timers;
  bool quit = false;
  int quit_code = 0;
};

struct ClassInfo {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  HICON icon = nullptr;
  bool builtin = false;
};

// One of a window's own scroll bars (scroll_bar.h).
struct ScrollBarState {
  int min = 0;
  int max = 0;
  UINT page = 0;
  int pos = 0;
  int track = 0;
  bool tracking = false;
};

// Guarded by the window-manager lock.
struct Window {
  HWND hwnd = nullptr;
  std::shared_ptr<ThreadQueue> queue;
  DWORD thread_id = 0;
  ClassInfo cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD ex_style = 0;
  int id = 0;
  LONG_PTR user_data = 0;
  LONG_PTR msg_result = 0;
  HINSTANCE instance = nullptr;
  HWND parent = nullptr;  // children only
  HWND owner = nullptr;   // top-level only
  std::vector<HWND> children;  // Z order, top first
  RECT rect;                    // parent client (child) or screen (top-level)
  RECT normal_rect;             // before maximise/minimise
  int show_state = SW_SHOWNORMAL;  // SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED
  std::string text;
  bool destroying = false;
  bool created = false;  // WM_CREATE succeeded
  bool shown_once = false;  // a top-level window that has been visible (the top-level observer)
  HWND last_focus = nullptr;         // top-level: the window inside it that had the focus last
  HWND last_active_popup = nullptr;  // top-level: the owned window that was active last
  bool redraw = true;
  bool invalid = false;
  bool erase = false;
  RECT update;
  HFONT font = nullptr;
  HICON icon_small = nullptr;
  HICON icon_big = nullptr;
  void* control_data = nullptr;
  ScrollBarState scroll[2];  // SB_HORZ, SB_VERT
};

std::recursive_mutex& WmMutex();
using WmLock = std::unique_lock<std::recursive_mutex>;
inline WmLock LockWm() { return WmLock(WmMutex()); }

// Under the window-manager lock: the live record, or null.
Window* Find(HWND hwnd);
std::shared_ptr<Window> FindShared(HWND hwnd);
// A window's children in Z order (a copy; empty for an invalid window).
std::vector<HWND> ChildrenOf(HWND hwnd);
// A queued message stamped with the tick count and the cursor position.
MSG MakeMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Top-level windows in Z order, top first.
std::vector<HWND>& TopLevels();
// The calling thread's queue (made on first use).
const std::shared_ptr<ThreadQueue>& MyQueue();

// Calls the window's procedure without holding any lock; 0 if invalid.
LRESULT CallProcedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, bool sent);

// Frame and client geometry.
RECT ClientRectOf(const Window& w);      // in the window's own client coordinates (0,0,...)
POINT ClientOriginOnScreen(const Window& w);  // under the lock

// Drops queued work for a dying window: posted and input messages, paint,
// timers; fails pending sends to it.
void PurgeQueuedFor(HWND hwnd, const std::shared_ptr<ThreadQueue>& q);
// Marks the window as needing paint (kernel side).
void QueuePaint(const Window& w);
void UnqueuePaint(const Window& w);

// The framework's creation hook: called on the creating thread right after
// the record exists and before WM_NCCREATE (CWnd binds itself here).
using CreateHook = void (*)(HWND hwnd, void* context);
void SetCreateHook(CreateHook hook, void* context);  // thread-local, one-shot

// Activation: moves activation away from a top-level window that is being
// hidden or destroyed (to its owner, else the next candidate in Z order).
void ActivateNextAfter(HWND leaving);

// The top-level observer (driver.h), called without any lock held.
void NotifyTopLevel(HWND hwnd, bool opened);

// The message log (driver.h).
void LogMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, bool sent);

// Keyboard: the thread's key-state table update (input.cpp).
void NoteKeyMessage(const MSG& msg);

}  // namespace fyx::ui::detail
