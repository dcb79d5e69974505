// Message maps: one table per class, chained to its base class's table.
//
// A class that handles messages writes DECLARE_MESSAGE_MAP() in its
// declaration and, in its source, one map:
//
//   BEGIN_MESSAGE_MAP(CPanel, CDialog)
//     ON_WM_TIMER()
//     ON_BN_CLICKED(IDC_BUY, OnBuy)
//     ON_COMMAND_RANGE(32880, 32979, OnMenuPick)
//     ON_NOTIFY(NM_CUSTOMDRAW, IDC_LIST, OnCustomDrawList)
//     ON_MESSAGE(WM_LIST_REFRESH, OnListRefresh)
//   END_MESSAGE_MAP()
//
// Lookup walks the class's entries in order, then its base's, and so on;
// the first matching entry handles the message. Entry kinds: a message
// (ON_WM_*, ON_MESSAGE, ON_REGISTERED_MESSAGE); a command id (ON_COMMAND,
// menus and accelerators: notification code 0); a command id range; a
// control notification (code + id: ON_CONTROL, ON_EN_*, ON_BN_*, ON_CBN_*);
// a WM_NOTIFY (code + id, or + id range); a reflected notification that a
// control handles itself (ON_NOTIFY_REFLECT, ON_CONTROL_REFLECT).
//
// Handler signatures are the class library's (see each macro). Handlers run
// on the window's thread, inside the window procedure.
#pragma once

#include <cstddef>

#include "platform/base/types.h"
#include "platform/ui/afx_geometry.h"
#include "platform/ui/messages.h"

class CCmdTarget;
class CWnd;
class CDC;         // painting (platform/gdi/): needs static FromHandle(HDC)
class CScrollBar;  // a CWnd

namespace fyx::afx {

enum class MapKind : BYTE {
  End,
  Message,         // message
  RegisteredMessage,  // *message_ref
  Command,         // WM_COMMAND code 0 (or 1: accelerator) with id
  CommandRange,    // WM_COMMAND code 0 with id in [id, last_id]
  Control,         // WM_COMMAND from a control: code + id
  ControlRange,    // code + id range
  Notify,          // WM_NOTIFY code + id
  NotifyRange,     // WM_NOTIFY code + id range
  NotifyReflect,   // WM_NOTIFY code, handled by the control that sent it
  ControlReflect,  // WM_COMMAND code, handled by the control that sent it
};

// Called with the object, the command/notification id (0 for messages), the
// message's parameters and, for notifications, the result slot. Returns the
// message result; *handled may be cleared by *_EX handlers that decline.
using MapThunk = LRESULT (*)(CCmdTarget* self, UINT id, WPARAM wp, LPARAM lp, LRESULT* result,
                             bool* handled);

struct MessageMapEntry {
  MapKind kind = MapKind::End;
  UINT message = 0;  // Message
  UINT code = 0;     // Control*, Notify*, *Reflect
  UINT id = 0;
  UINT last_id = 0;
  MapThunk thunk = nullptr;
  const UINT* message_ref = nullptr;  // RegisteredMessage
};

struct MessageMap {
  const MessageMap* (*base)();  // null for the root
  const MessageMapEntry* entries;
};

// First entry of the chain that matches; nullptr when none.
const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT msg);
const MessageMapEntry* FindCommandEntry(const MessageMap* map, MapKind kind, UINT code, UINT id);

}  // namespace fyx::afx

#define DECLARE_MESSAGE_MAP()                                  \
 protected:                                                    \
  static const ::fyx::afx::MessageMap* GetThisMessageMap();    \
  const ::fyx::afx::MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                               \
  const ::fyx::afx::MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const ::fyx::afx::MessageMap* theClass::GetThisMessageMap() {                              \
    typedef theClass ThisClass __attribute__((unused));                                     \
    typedef baseClass TheBaseClass;                                                          \
    static const ::fyx::afx::MessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                                          \
  {::fyx::afx::MapKind::End, 0, 0, 0, 0, nullptr, nullptr}                         \
  }                                                                                \
  ;                                                                                \
  static const ::fyx::afx::MessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
  return &map;                                                                     \
  }

#define FYX_THUNK(body)                                                                      \
  [](CCmdTarget * fyx_t, UINT fyx_id, WPARAM wParam, LPARAM lParam, LRESULT * fyx_result,    \
     bool* fyx_handled) -> LRESULT {                                                         \
    (void)fyx_id, (void)wParam, (void)lParam, (void)fyx_result, (void)fyx_handled;          \
    ThisClass* self = static_cast<ThisClass*>(fyx_t);                                        \
    body                                                                                     \
  }
#define FYX_MSG_ENTRY(msg, body) {::fyx::afx::MapKind::Message, msg, 0, 0, 0, FYX_THUNK(body), nullptr},

// Private and other messages: LRESULT fn(WPARAM, LPARAM).
#define ON_MESSAGE(msg, fn) FYX_MSG_ENTRY(msg, return self->fn(wParam, lParam);)
#define ON_REGISTERED_MESSAGE(msg_var, fn) \
  {::fyx::afx::MapKind::RegisteredMessage, 0, 0, 0, 0, FYX_THUNK(return self->fn(wParam, lParam);), &(msg_var)},
// Commands: void fn(); ranges: void fn(UINT id).
#define ON_COMMAND(id, fn) \
  {::fyx::afx::MapKind::Command, 0, 0, static_cast<UINT>(id), static_cast<UINT>(id), FYX_THUNK(self->fn(); return 0;), nullptr},
#define ON_COMMAND_RANGE(lo, hi, fn) \
  {::fyx::afx::MapKind::CommandRange, 0, 0, static_cast<UINT>(lo), static_cast<UINT>(hi), FYX_THUNK(self->fn(fyx_id); return 0;), nullptr},
// Control notifications through WM_COMMAND: void fn().
#define ON_CONTROL(code, id, fn) \
  {::fyx::afx::MapKind::Control, 0, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), FYX_THUNK(self->fn(); return 0;), nullptr},
#define ON_CONTROL_RANGE(code, lo, hi, fn) \
  {::fyx::afx::MapKind::ControlRange, 0, static_cast<UINT>(code), static_cast<UINT>(lo), static_cast<UINT>(hi), FYX_THUNK(self->fn(fyx_id); return 0;), nullptr},
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_MAXTEXT(id, fn) ON_CONTROL(EN_MAXTEXT, id, fn)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_BN_SETFOCUS(id, fn) ON_CONTROL(BN_SETFOCUS, id, fn)
#define ON_BN_KILLFOCUS(id, fn) ON_CONTROL(BN_KILLFOCUS, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_STN_DBLCLK(id, fn) ON_CONTROL(STN_DBLCLK, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_DBLCLK(id, fn) ON_CONTROL(CBN_DBLCLK, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
// WM_NOTIFY: void fn(NMHDR*, LRESULT*); ranges: void fn(UINT id, NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, fn)                                                              \
  {::fyx::afx::MapKind::Notify, 0, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
   FYX_THUNK(self->fn(reinterpret_cast<NMHDR*>(lParam), fyx_result); return 0;), nullptr},
#define ON_NOTIFY_RANGE(code, lo, hi, fn)                                                    \
  {::fyx::afx::MapKind::NotifyRange, 0, static_cast<UINT>(code), static_cast<UINT>(lo), static_cast<UINT>(hi), \
   FYX_THUNK(self->fn(fyx_id, reinterpret_cast<NMHDR*>(lParam), fyx_result); return 0;), nullptr},
// The control handles its own notification: void fn(NMHDR*, LRESULT*).
// The parent's map does not see it then.
#define ON_NOTIFY_REFLECT(code, fn)                                                          \
  {::fyx::afx::MapKind::NotifyReflect, 0, static_cast<UINT>(code), 0, 0,                     \
   FYX_THUNK(self->fn(reinterpret_cast<NMHDR*>(lParam), fyx_result); return 0;), nullptr},
// BOOL fn(NMHDR*, LRESULT*): FALSE lets the parent see it too.
#define ON_NOTIFY_REFLECT_EX(code, fn)                                                       \
  {::fyx::afx::MapKind::NotifyReflect, 0, static_cast<UINT>(code), 0, 0,                     \
   FYX_THUNK(*fyx_handled = self->fn(reinterpret_cast<NMHDR*>(lParam), fyx_result) != FALSE; return 0;), nullptr},
// void fn().
#define ON_CONTROL_REFLECT(code, fn) \
  {::fyx::afx::MapKind::ControlReflect, 0, static_cast<UINT>(code), 0, 0, FYX_THUNK(self->fn(); return 0;), nullptr},

// Standard messages with the class library's handler signatures.
#define ON_WM_CREATE() FYX_MSG_ENTRY(WM_CREATE, return self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));)
#define ON_WM_DESTROY() FYX_MSG_ENTRY(WM_DESTROY, self->OnDestroy(); return 0;)
#define ON_WM_NCDESTROY() FYX_MSG_ENTRY(WM_NCDESTROY, self->OnNcDestroy(); return 0;)
#define ON_WM_SIZE() FYX_MSG_ENTRY(WM_SIZE, self->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)
#define ON_WM_MOVE() FYX_MSG_ENTRY(WM_MOVE, self->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;)
#define ON_WM_TIMER() FYX_MSG_ENTRY(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(wParam)); return 0;)
#define ON_WM_PAINT() FYX_MSG_ENTRY(WM_PAINT, self->OnPaint(); return 0;)
#define ON_WM_ERASEBKGND() FYX_MSG_ENTRY(WM_ERASEBKGND, return self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));)
#define ON_WM_CTLCOLOR()                                                                     \
  FYX_MSG_ENTRY(WM_CTLCOLOR, const CTLCOLOR* c = reinterpret_cast<const CTLCOLOR*>(lParam);  \
                return reinterpret_cast<LRESULT>(self->OnCtlColor(                           \
                    CDC::FromHandle(c->hDC), CWnd::FromHandle(c->hWnd), c->nCtlType));)
#define ON_WM_CLOSE() FYX_MSG_ENTRY(WM_CLOSE, self->OnClose(); return 0;)
#define ON_WM_SETFOCUS() FYX_MSG_ENTRY(WM_SETFOCUS, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return 0;)
#define ON_WM_KILLFOCUS() FYX_MSG_ENTRY(WM_KILLFOCUS, self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return 0;)
#define ON_WM_ENABLE() FYX_MSG_ENTRY(WM_ENABLE, self->OnEnable(static_cast<BOOL>(wParam)); return 0;)
#define ON_WM_SHOWWINDOW() FYX_MSG_ENTRY(WM_SHOWWINDOW, self->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return 0;)
#define FYX_KEY_ARGS static_cast<UINT>(wParam), static_cast<UINT>(LOWORD(lParam)), static_cast<UINT>(HIWORD(lParam))
#define ON_WM_KEYDOWN() FYX_MSG_ENTRY(WM_KEYDOWN, self->OnKeyDown(FYX_KEY_ARGS); return 0;)
#define ON_WM_KEYUP() FYX_MSG_ENTRY(WM_KEYUP, self->OnKeyUp(FYX_KEY_ARGS); return 0;)
#define ON_WM_CHAR() FYX_MSG_ENTRY(WM_CHAR, self->OnChar(FYX_KEY_ARGS); return 0;)
#define FYX_MOUSE_ARGS static_cast<UINT>(wParam), CPoint(lParam)
#define ON_WM_MOUSEMOVE() FYX_MSG_ENTRY(WM_MOUSEMOVE, self->OnMouseMove(FYX_MOUSE_ARGS); return 0;)
#define ON_WM_LBUTTONDOWN() FYX_MSG_ENTRY(WM_LBUTTONDOWN, self->OnLButtonDown(FYX_MOUSE_ARGS); return 0;)
#define ON_WM_LBUTTONUP() FYX_MSG_ENTRY(WM_LBUTTONUP, self->OnLButtonUp(FYX_MOUSE_ARGS); return 0;)
#define ON_WM_LBUTTONDBLCLK() FYX_MSG_ENTRY(WM_LBUTTONDBLCLK, self->OnLButtonDblClk(FYX_MOUSE_ARGS); return 0;)
#define ON_WM_RBUTTONDOWN() FYX_MSG_ENTRY(WM_RBUTTONDOWN, self->OnRButtonDown(FYX_MOUSE_ARGS); return 0;)
#define ON_WM_RBUTTONUP() FYX_MSG_ENTRY(WM_RBUTTONUP, self->OnRButtonUp(FYX_MOUSE_ARGS); return 0;)
#define ON_WM_MOUSEWHEEL()                                                                    \
  FYX_MSG_ENTRY(WM_MOUSEWHEEL, return self->OnMouseWheel(static_cast<UINT>(LOWORD(wParam)),   \
                                                         GET_WHEEL_DELTA_WPARAM(wParam), CPoint(lParam));)
#define ON_WM_SETCURSOR()                                                                     \
  FYX_MSG_ENTRY(WM_SETCURSOR, return self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), \
                                                       LOWORD(lParam), HIWORD(lParam));)
#define ON_WM_NCHITTEST() FYX_MSG_ENTRY(WM_NCHITTEST, return self->OnNcHitTest(CPoint(lParam));)
#define ON_WM_NCMOUSEMOVE() FYX_MSG_ENTRY(WM_NCMOUSEMOVE, self->OnNcMouseMove(static_cast<UINT>(wParam), CPoint(lParam)); return 0;)
#define ON_WM_HSCROLL()                                                                       \
  FYX_MSG_ENTRY(WM_HSCROLL, self->OnHScroll(LOWORD(wParam), HIWORD(wParam),                   \
                                            reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)))); return 0;)
#define ON_WM_VSCROLL()                                                                       \
  FYX_MSG_ENTRY(WM_VSCROLL, self->OnVScroll(LOWORD(wParam), HIWORD(wParam),                   \
                                            reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)))); return 0;)
#define ON_WM_SYSCOMMAND() FYX_MSG_ENTRY(WM_SYSCOMMAND, self->OnSysCommand(static_cast<UINT>(wParam), lParam); return 0;)
#define ON_WM_COPYDATA()                                                                      \
  FYX_MSG_ENTRY(WM_COPYDATA, return self->OnCopyData(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), \
                                                     reinterpret_cast<COPYDATASTRUCT*>(lParam));)
#define ON_WM_SYSCOLORCHANGE() FYX_MSG_ENTRY(WM_SYSCOLORCHANGE, self->OnSysColorChange(); return 0;)
#define ON_WM_GETDLGCODE() FYX_MSG_ENTRY(WM_GETDLGCODE, return static_cast<LRESULT>(self->OnGetDlgCode());)
