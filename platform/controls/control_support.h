// What the control window procedures share: their per-window state slot,
// notifications to the parent, and the font metrics rows and strips are
// sized from. Call on the control's thread.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/types.h"
#include "platform/ui/messages.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace fyx::controls {

// The state object a control procedure keeps in the window's control slot:
// made at WM_NCCREATE, deleted at WM_NCDESTROY (Detach returns it).
template <class T>
T* StateOf(HWND hwnd) {
  return static_cast<T*>(fyx::ui::GetControlData(hwnd));
}

// Base of every control state: the procedure counts its nested calls, and a
// window destroyed from inside a notification handler frees its state only
// when the outermost call returns (handlers check `dead` after each
// notification they send and stop).
struct ControlState {
  int depth = 0;
  bool dead = false;
};

// Runs a control procedure's handler with that protection. The handler
// must set dead (not delete) at WM_NCDESTROY.
template <class S, class F>
LRESULT RunGuarded(S* s, F&& handler) {
  ++s->depth;
  LRESULT r = handler();
  if (--s->depth == 0 && s->dead) delete s;
  return r;
}

// The whole procedure of a control whose state needs nothing from the
// creation: the state is made at WM_NCCREATE, and every message runs
// handle(hwnd, state, msg, wp, lp) under RunGuarded.
template <class S, LRESULT (*Handle)(HWND, S*, UINT, WPARAM, LPARAM)>
LRESULT GuardedControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE && !StateOf<S>(hwnd)) fyx::ui::SetControlData(hwnd, new S);
  S* s = StateOf<S>(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wp, lp);
  return RunGuarded(s, [&] { return Handle(hwnd, s, msg, wp, lp); });
}

// WM_NCDESTROY of a control: clears the slot and marks the state dead (it is
// freed when the outermost call returns).
LRESULT OnControlNcDestroy(HWND hwnd, ControlState* s, WPARAM wp, LPARAM lp);
// WM_SETFONT of a control: keeps the font (also for WM_GETFONT) and
// repaints when asked.
void OnControlSetFont(HWND hwnd, HFONT* font, WPARAM wp, LPARAM lp);

// Sends WM_NOTIFY to the parent with hdr's hwndFrom, idFrom and code filled
// in; returns the parent's result (0 without a parent).
LRESULT SendNotify(HWND from, UINT code, NMHDR* hdr);
// Sends WM_COMMAND(MAKEWPARAM(id, code), from) to the parent.
LRESULT SendCommandToParent(HWND from, UINT code);

// |lfHeight| of a font, the layer's default height for none.
int FontHeight(HFONT font);
int TextWidth(HFONT font, std::string_view text);

// WM_GETTEXT into a caller buffer of n bytes: cut to n - 1 bytes of the 936
// form and of the buffer, never splitting a character.
int CopyWindowText(std::string_view text, char* buf, int n);
// WM_GETTEXTLENGTH: the 936 length.
int WindowTextLength(std::string_view text);

}  // namespace fyx::controls
