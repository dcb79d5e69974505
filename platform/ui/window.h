// Windows: classes, creation and destruction, the tree (parent, owner,
// children in Z order), ids, text, styles, geometry, show/enable/focus,
// repaint requests.
//
// Threads: the thread that creates a window owns it (its queue gets the
// window's posted messages, timers and paint). Every module window belongs to
// the user-interface thread. Any thread may call the functions here; the
// state they read and write is guarded by the window-manager lock, which is
// never held while a window procedure runs, so procedures may call anything.
// Calls that send messages (SetWindowText, SetFocus, EnableWindow, ShowWindow,
// MoveWindow, SetWindowPos, DestroyWindow) send them as SendMessage does:
// directly on the owner thread, through the owner's queue from elsewhere.
//
// Handles: pointer-sized, never reused within a run; a destroyed window's
// handle fails IsWindow and every other call (which then returns 0/FALSE and
// changes nothing).
//
// Geometry: a child's rectangle is kept in its parent's client coordinates, a
// top-level window's in screen coordinates. The non-client frame is fixed by
// the layer: WS_CAPTION adds a 20-pixel caption, WS_THICKFRAME 4 pixels per
// side, WS_BORDER/WS_DLGFRAME (without thick frame) 1 pixel, WS_EX_CLIENTEDGE
// 2 more, WS_VSCROLL/WS_HSCROLL take 17 pixels of the client area.
#pragma once

#include <string>

#include "platform/base/types.h"
#include "platform/kernel/thread.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASS {
  UINT style = 0;  // CS_*
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  const char* lpszMenuName = nullptr;
  const char* lpszClassName = nullptr;
};

// Class names are compared without regard to ASCII case. Registering a name
// that exists fails (returns 0). The built-in classes are registered on first
// use of the window manager (see platform/ui/builtin_classes.h).
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(const char* name, HINSTANCE inst);
BOOL GetClassInfo(HINSTANCE inst, const char* name, WNDCLASS* out);
// Copies the class name (NUL-terminated, cut to n-1 bytes); returns its length.
int GetClassName(HWND hwnd, char* buf, int n);
std::string GetClassNameString(HWND hwnd);

// Built-in class names.
inline constexpr const char* WC_DIALOG = "#32770";
inline constexpr const char* WC_EDIT = "Edit";
inline constexpr const char* WC_BUTTON = "Button";
inline constexpr const char* WC_STATIC = "Static";
inline constexpr const char* WC_COMBOBOX = "ComboBox";
inline constexpr const char* WC_LISTBOX = "ListBox";
inline constexpr const char* WC_SCROLLBAR = "ScrollBar";

inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// Sends WM_NCCREATE (FALSE fails), WM_CREATE (-1 fails; the window is then
// destroyed with WM_DESTROY/WM_NCDESTROY and 0 returned), then WM_SIZE
// (SIZE_RESTORED, client size) and, with WS_VISIBLE, shows it. A visible new
// top-level window becomes the active window. For a child, menu is its id;
// a WS_POPUP or overlapped window gets parent as its owner.
HWND CreateWindowEx(DWORD ex_style, const char* class_name, const char* text, DWORD style, int x,
                    int y, int cx, int cy, HWND parent, HMENU menu_or_id, HINSTANCE inst,
                    void* param);
inline HWND CreateWindow(const char* class_name, const char* text, DWORD style, int x, int y,
                         int cx, int cy, HWND parent, HMENU menu_or_id, HINSTANCE inst,
                         void* param) {
  return CreateWindowEx(0, class_name, text, style, x, y, cx, cy, parent, menu_or_id, inst,
                        param);
}
// Hides the window, moves the focus away, destroys its owned windows, sends
// WM_DESTROY to it and then to its children (parent first), then WM_NCDESTROY
// children first. Kills its timers and drops its queued messages; pending
// cross-thread sends to it return 0.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
// The thread id of the owner (as GetCurrentThreadId gives it), 0 if invalid.
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* process_id);

// Procedures.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);  // returns the previous value
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);

// Tree. GetParent: a child's parent, or a WS_POPUP window's owner, else 0.
HWND GetParent(HWND hwnd);
HWND SetParent(HWND hwnd, HWND parent);
HWND GetWindow(HWND hwnd, UINT rel);
HWND GetTopWindow(HWND hwnd);           // first child in Z order (0 = first top-level)
HWND GetAncestorTopLevel(HWND hwnd);   // the top-level window above (or) hwnd
BOOL IsChild(HWND parent, HWND hwnd);  // any depth
HWND GetDesktopWindow();
// First direct child with that id in Z order, or 0.
HWND GetDlgItem(HWND dlg, int id);
int GetDlgCtrlID(HWND hwnd);
int SetDlgCtrlID(HWND hwnd, int id);
BOOL EnumChildWindows(HWND parent, BOOL (*proc)(HWND, LPARAM), LPARAM lp);  // all depths
BOOL EnumWindows(BOOL (*proc)(HWND, LPARAM), LPARAM lp);                  // top-level only

// Text. The stored text is UTF-8. GetWindowTextLength (WM_GETTEXTLENGTH)
// counts the bytes of its code page 936 form, as limits and fixed fields do.
// GetWindowText (WM_GETTEXT) copies the UTF-8 text cut to n-1 bytes without
// splitting a character, NUL-terminated, and returns the bytes copied; a
// buffer sized from the 936 length may therefore get less than all of a
// double-byte text: use GetWindowTextString for the whole text. These send
// WM_SETTEXT/WM_GETTEXT (across threads as SendMessage does).
BOOL SetWindowText(HWND hwnd, const char* text);
int GetWindowText(HWND hwnd, char* buf, int n);
int GetWindowTextLength(HWND hwnd);
std::string GetWindowTextString(HWND hwnd);

// Geometry.
BOOL GetWindowRect(HWND hwnd, RECT* rc);  // screen coordinates
BOOL GetClientRect(HWND hwnd, RECT* rc);  // (0, 0, w, h)
BOOL ScreenToClient(HWND hwnd, POINT* pt);
BOOL ClientToScreen(HWND hwnd, POINT* pt);
int MapWindowPoints(HWND from, HWND to, POINT* pts, UINT count);  // 0 = screen
BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint);
// after: HWND_TOP, HWND_BOTTOM or a sibling (the window goes just behind it).
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
BOOL BringWindowToTop(HWND hwnd);
BOOL AdjustWindowRectEx(RECT* rc, DWORD style, BOOL menu, DWORD ex_style);
BOOL CenterWindowOver(HWND hwnd, HWND alternate);  // CWnd::CenterWindow semantics

// Show and state. ShowWindow returns the previous visibility.
BOOL ShowWindow(HWND hwnd, int cmd);
BOOL IsWindowVisible(HWND hwnd);  // the window and all ancestors visible
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
struct WINDOWPLACEMENT {
  UINT length = sizeof(WINDOWPLACEMENT);
  UINT flags = 0;
  UINT showCmd = 0;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
};
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* wp);
// Sends WM_ENABLE; disabling the focus window (or its ancestor) leaves no focus.
BOOL EnableWindow(HWND hwnd, BOOL enable);  // returns TRUE if it was disabled
BOOL IsWindowEnabled(HWND hwnd);

// Focus and activation are per thread; GetForegroundWindow is the window
// that was activated last on any thread. SetFocus sends WM_KILLFOCUS to the old
// window, then WM_SETFOCUS to the new one, synchronously; it returns the old
// focus. A disabled or invalid window cannot take the focus (returns 0).
//
// Activation (SetActiveWindow, SetForegroundWindow, ShowWindow with an
// activating command, a click) sends WM_ACTIVATE to the old and the new
// window, then takes the focus into the new one unless it is already there
// or the window is minimised: to the control of that window that had the
// focus last, else to the window itself (a dialog passes it on to its first
// tab stop). Activating nothing leaves no focus. Hiding or destroying the
// active window activates its owner when that is visible and enabled, else
// the first visible, enabled top-level window of the thread in Z order.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND hwnd);
// The owned window of owner (or of owner's owner chain root) that was active
// last, when it still exists; else owner itself.
HWND GetLastActivePopup(HWND owner);
// Next (or previous) visible, enabled WS_TABSTOP control after ctl among the
// children of dlg in Z order, wrapping round; ctl 0 starts at the ends.
HWND GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous);
HWND GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous);

// Repaint requests. Invalid areas accumulate per window as a bounding
// rectangle; WM_PAINT is generated when nothing else is queued, once per
// invalidation: a handler that does not validate (BeginPaint, or
// DefWindowProc) gets no second WM_PAINT until the next invalidation (Win32
// would repeat it for ever). With redraw off (WM_SETREDRAW FALSE)
// invalidation is ignored. BeginPaint/EndPaint live
// with the painting code (platform/gdi/) and use TakeUpdateRegion below.
BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase);  // rc 0 = the client area
BOOL ValidateRect(HWND hwnd, const RECT* rc);
BOOL GetUpdateRect(HWND hwnd, RECT* rc, BOOL erase);
BOOL UpdateWindow(HWND hwnd);  // sends WM_PAINT now if invalid
BOOL RedrawWindow(HWND hwnd, const RECT* rc, HRGN rgn, UINT flags);
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);

namespace fyx::ui {

// For BeginPaint: takes the window's pending update area and erase flag and
// validates it. Returns FALSE (and an empty rectangle) when nothing was
// invalid.
BOOL TakeUpdateRegion(HWND hwnd, RECT* rc, BOOL* erase);
// WM_SETREDRAW state (DefWindowProc keeps it).
bool IsRedrawEnabled(HWND hwnd);

// Font of a window as WM_SETFONT gave it to the layer's built-in controls
// (DefWindowProc of a control keeps it; WM_GETFONT returns it).
HFONT GetStoredFont(HWND hwnd);

// Per-window extra storage for built-in control procedures (cbWndExtra
// replacement): a slot the class's procedure owns; it is deleted by the
// procedure at WM_NCDESTROY.
void* GetControlData(HWND hwnd);
void SetControlData(HWND hwnd, void* data);

// Debug check that the caller is the owner thread of hwnd.
bool IsOwnerThread(HWND hwnd);

}  // namespace fyx::ui
