// Sending, posting and retrieving messages.
//
// Each thread has a queue, made on first use. Retrieval order per thread:
// (1) messages other threads send to its windows, served inside GetMessage/
// PeekMessage without being returned; (2) posted messages, FIFO; (3) input
// (keyboard and mouse, in order); (4) WM_PAINT for a window with an invalid
// area; (5) WM_TIMER, at most one pending per timer.
//
// SendMessage on the owner thread calls the procedure directly (nestable).
// From another thread it queues the message to the owner and blocks the
// sender until it is handled; while blocked, the sender serves the messages
// other threads send to its own windows. The owner serves incoming sends only
// when it retrieves messages (GetMessage, PeekMessage, WaitMessage, modal
// loops), in WaitServingSends, or while it is itself blocked in a
// cross-thread send; never during Sleep or a lock wait. A send to an invalid
// window, or to one destroyed before it is served, returns 0 at once.
//
// Every wait here is a kernel Wait, so the virtual clock sees the thread as
// blocked; an idle queue waits with the earliest timer as its deadline.
#pragma once

#include <functional>

#include "platform/base/types.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/wait.h"
#include "platform/ui/messages.h"

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// FALSE for an invalid window and for WM_COPYDATA. HWND_BROADCAST posts to
// every top-level window (any thread, visible or not) and to no child.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Sends to every top-level window (HWND_BROADCAST with SendMessage).
LRESULT SendMessageToDescendants(HWND parent, UINT msg, WPARAM wp, LPARAM lp, BOOL deep);
LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wp, LPARAM lp);

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
inline constexpr UINT PM_NOYIELD = 0x0002;

// Blocks until a message for this thread is available (serving sends while it
// waits). hwnd 0 = any window of the thread; min/max 0 = any message. Returns
// FALSE for WM_QUIT, else TRUE.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT min, UINT max);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT min, UINT max, UINT remove);
// Turns an unconsumed WM_KEYDOWN of a character key into a posted WM_CHAR
// with the key-down's lParam (at the front of the input, so it comes next).
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
// Blocks until something is queued for this thread, or until it served a
// message another thread sent (so that the caller's loop comes round).
BOOL WaitMessage();
void PostQuitMessage(int exit_code);

// 0xC000-0xFFFF; the same id for the same name, ASCII case ignored. 0 for an
// empty name or when the range is used up.
UINT RegisterWindowMessage(const char* name);

namespace fyx::ui {

// Blocks (kernel Wait on ch, lk holding the kernel lock) until done() holds or
// the deadline passes, serving meanwhile only the messages other threads send
// to this thread's windows. Posted messages, input, paint and timers stay
// queued. done() is evaluated under the kernel lock. Returns done().
// The join of the last logout is built on this (see WaitForThreadServingSends).
bool WaitServingSends(kernel::KernelLock& lk, kernel::Channel& ch,
                      const std::function<bool()>& done, kernel::Millis deadline,
                      const char* what);

// The join of the last logout: waits until t has ended (true) or bound_ms
// have passed (false; INFINITE = no bound), serving only sent messages.
bool WaitForThreadServingSends(const Thread* t, DWORD bound_ms);

// Serves the sends pending for the calling thread now; returns how many.
int ServePendingSends();

// True when the calling thread's queue holds nothing retrievable now
// (sends, posts, input, paint, or a due timer).
bool QueueIsIdle();

// Earliest due time of the calling thread's timers, kNoDeadline if none.
kernel::Millis NextTimerDue();

// Blocks until something is retrievable for the calling thread (posted,
// input, paint, a timer due) or the deadline passes, serving the sends that
// arrive meanwhile; returns as soon as it served one, so that a loop calling
// it gets a turn after every message. True unless the deadline passed with
// nothing served and nothing retrievable.
bool WaitMessageUntil(kernel::Millis deadline);

// Input is queued here by the driver (platform/ui/driver.h).
void PostInput(const MSG& msg);

// The message the calling thread is dispatching (framework's Default()).
const MSG* CurrentMessage();

}  // namespace fyx::ui
