// The test and scenario driver: synthetic input, the modal hook, a message
// log and a view of the window tree. Call on the user-interface thread.
//
// Input is queued on the calling thread's input queue in order and then
// pumped (PumpUntilIdle) through the platform loop: pre-translation
// (AfxPreTranslateMessage), TranslateMessage, DispatchMessage. Keys give
// WM_KEYDOWN/WM_KEYUP to the focus window (with no focus, WM_SYSKEYDOWN/
// WM_SYSKEYUP to the active window) with the set-1 scan codes of keys.h in
// lParam, and WM_CHAR only through TranslateMessage of an unconsumed
// key-down (US mapping). Mouse input goes to the window under the point (hit testing
// skips hidden, disabled and HTTRANSPARENT windows) with client coordinates;
// a double click is down, up, WM_LBUTTONDBLCLK, up for CS_DBLCLKS classes
// and down, up, down, up otherwise. The wheel goes to the focus window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/kernel/wait.h"
#include "platform/ui/messages.h"

namespace fyx::ui {

// Modifier state for key presses.
inline constexpr UINT kShift = 1;
inline constexpr UINT kControl = 2;
inline constexpr UINT kAlt = 4;

// Pumps the calling thread's queue (with pre-translation) until nothing is
// retrievable. Returns the number of messages dispatched. Does not wait.
int PumpUntilIdle();
// Pumps for ms on the platform clock as a GetMessage loop does: waits for a
// message (sent, posted, input, paint or a timer due) with the end of the
// period as the deadline, serves it at the tick it arrives, and at the end
// pumps until idle. Under the virtual clock the clock moves as the waits of
// every thread let it.
void PumpFor(std::int64_t ms);
// The same up to an absolute time on the platform clock.
void PumpUntil(kernel::Millis deadline);

// Key input: queues and pumps. `keypad` chooses the keypad scan code for
// digits and + - * . (bit 0x40 set); the cursor block keys get the extended
// bit.
void PressKey(UINT vk, UINT modifiers = 0, bool keypad = false);
// Types text as key presses: digits, letters (upper case with Shift),
// space and = - / * + . , ; and Enter/Tab/Esc/Backspace for \r \t \x1b \b.
void TypeText(const std::string& text);
// Key-down (or key-up) of one key only, for tests of the raw sequence.
void KeyDown(UINT vk, UINT modifiers = 0, bool keypad = false);
void KeyUp(UINT vk, UINT modifiers = 0, bool keypad = false);
// The scan code a key press carries (0 if the key has none here).
UINT ScanCodeOf(UINT vk, bool keypad);

// Mouse input at a screen point, or at the centre (or a client point) of a
// window. Moves the cursor there first (WM_MOUSEMOVE). A button press in a
// window of an inactive top-level window activates that window first.
void ClickAt(POINT screen, bool right = false);
void DoubleClickAt(POINT screen);
void Click(HWND hwnd);
void Click(HWND hwnd, POINT client);
void RightClick(HWND hwnd, POINT client);
void DoubleClick(HWND hwnd, POINT client);
void MoveMouse(POINT screen);
void Wheel(int notches);  // +1 = away from the user (delta +120)
// Left button down at from, moves in steps of at most 10 pixels, up at to.
void Drag(POINT from_screen, POINT to_screen);
// Clicks the child of dlg with that id (its centre).
void ClickDlgItem(HWND dlg, int id);

// Sends WM_SYSCOLORCHANGE to every window of the calling thread (top-level
// windows and their descendants), after a test changed the colour table.
void NotifySysColorChange();

// The modal hook: called by every modal loop (dialogs, message boxes are
// separate: see message_box.h) each time its queue is idle, with the dialog
// window; a message another thread sent, served while the loop waits, brings
// the loop round to the hook again. It acts (types, clicks, ends the dialog) and returns true, or
// returns false to let the loop wait for the next message or timer (the
// virtual clock may then jump). With no hook a loop just waits.
using ModalHook = std::function<bool(HWND dialog, int template_id, const std::string& caption)>;
void SetModalHook(ModalHook hook);

// Told on the window's thread when a top-level window is first shown (visible for the first time) and when a top-level window that had been shown is destroyed. Empty = none.
using TopLevelObserver = std::function<void(HWND hwnd, const std::string& caption, bool opened)>;
void SetTopLevelObserver(TopLevelObserver observer);

// A view of a window and its descendants.
struct WindowInfo {
  HWND hwnd = nullptr;
  std::string class_name;
  int id = 0;
  std::string text;
  DWORD style = 0;
  DWORD ex_style = 0;
  bool visible = false;  // IsWindowVisible
  bool enabled = false;
  bool focused = false;
  RECT rect;  // parent client coordinates (screen for top-level)
  int depth = 0;
};
// hwnd 0 = every top-level window of the calling thread and their children,
// in Z order, depth-first.
std::vector<WindowInfo> WindowTree(HWND hwnd = nullptr);
// One line per window: indentation, class, id, "text", flags.
std::string DescribeWindowTree(HWND hwnd = nullptr);

// Message log: every message delivered to a window procedure, while on.
struct LoggedMessage {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  bool sent = false;  // through SendMessage (else dispatched from the queue)
};
void StartMessageLog();
std::vector<LoggedMessage> StopMessageLog();
// Only messages of these numbers (empty = all) are kept.
void SetMessageLogFilter(std::vector<UINT> messages);

}  // namespace fyx::ui
