// The class library's window objects: CCmdTarget (message-map owner) and
// CWnd (a C++ object bound to a window handle).
//
// Binding: a CWnd that creates its window (Create/CreateEx) is attached
// before the first message (WM_NCCREATE), so its virtual WindowProc sees
// every message from creation to WM_NCDESTROY. After WM_NCDESTROY the object
// is detached and PostNcDestroy runs (where self-deleting objects delete
// themselves). SubclassWindow/SubclassDlgItem take over an existing window's
// procedure (PreSubclassWindow runs first); Attach/Detach only bind the
// object (the window keeps its own procedure, so the object's map is not
// consulted). FromHandlePermanent finds bound objects of the current module
// state (afx_app.h), and only on the window's own thread (the class
// library's maps are per thread); FromHandle otherwise makes a temporary
// wrapper, kept per thread until the window is destroyed or the next idle.
// So a worker may call FromHandle(hwnd)->PostMessage, never reach a UI
// thread's object.
//
// Dispatch: WindowProc -> OnWndMsg -> OnCommand / OnNotify / the message map,
// else DefWindowProc (the previous procedure). A control notification
// (WM_COMMAND with a control, or WM_NOTIFY) is first offered to the sending
// control's reflected entries (OnChildNotify); if the control handles it the
// parent's map does not see it. While UpdateData runs on a window, that
// window ignores control notifications (WM_COMMAND from controls and
// WM_NOTIFY, reflection included). The raw WM_CTLCOLORxxx forms reach
// WindowProc as the combined WM_CTLCOLOR (lParam -> CTLCOLOR).
//
// Thread: a CWnd is used on its window's thread only.
#pragma once

#include <string>

#include "platform/ui/afx_geometry.h"
#include "platform/ui/afx_msgmap.h"
#include "platform/ui/afx_object.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/timer.h"
#include "platform/ui/window.h"

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  // Routes a command (code 0/1) or a control notification (code + id) or a
  // WM_NOTIFY (extra = NMHDR*, result) through the map; TRUE if handled.
  virtual BOOL OnCmdMsg(UINT id, int code, NMHDR* notify, LRESULT* result);

 protected:
  static const ::fyx::afx::MessageMap* GetThisMessageMap();
  virtual const ::fyx::afx::MessageMap* GetMessageMap() const;
};

class CScrollBar;

class CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)
 public:
  HWND m_hWnd = nullptr;

  CWnd();
  ~CWnd() override;  // destroys a window still bound to the object
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }
  bool operator==(const CWnd& o) const { return m_hWnd == o.m_hWnd; }

  static CWnd* FromHandle(HWND hwnd);
  static CWnd* FromHandlePermanent(HWND hwnd);
  BOOL Attach(HWND hwnd);
  HWND Detach();
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  virtual BOOL Create(const char* class_name, const char* text, DWORD style, const RECT& rect,
                      CWnd* parent, UINT id, void* param = nullptr);
  virtual BOOL CreateEx(DWORD ex_style, const char* class_name, const char* text, DWORD style,
                        const RECT& rect, CWnd* parent, UINT id, void* param = nullptr);
  virtual BOOL DestroyWindow();
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

  // Messages.
  LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;
  BOOL PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;
  LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;
  void SendMessageToDescendants(UINT msg, WPARAM wp = 0, LPARAM lp = 0, BOOL deep = TRUE) const;
  // The message being handled (the thread's current message).
  static const MSG* GetCurrentMessage();

  // Tree and ids.
  CWnd* GetParent() const;
  CWnd* GetOwner() const;
  CWnd* GetTopLevelParent() const;
  CWnd* GetWindow(UINT rel) const;
  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int id);
  BOOL IsChild(const CWnd* wnd) const;
  CWnd* GetNextDlgTabItem(CWnd* ctl, BOOL previous = FALSE) const;
  CWnd* GetNextDlgGroupItem(CWnd* ctl, BOOL previous = FALSE) const;

  // Text.
  void SetWindowText(const char* text);
  void SetWindowText(const std::string& text) { SetWindowText(text.c_str()); }
  int GetWindowText(char* buf, int n) const;
  void GetWindowText(std::string& out) const;
  std::string GetWindowTextString() const;
  int GetWindowTextLength() const;
  void SetDlgItemText(int id, const char* text);
  int GetDlgItemText(int id, std::string& out) const;
  void SetDlgItemInt(int id, UINT value, BOOL is_signed = TRUE);
  UINT GetDlgItemInt(int id, BOOL* ok = nullptr, BOOL is_signed = TRUE) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int first, int last, int check);

  // Styles.
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT swp_flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swp_flags = 0);

  // Geometry.
  void GetWindowRect(RECT* rc) const;
  void GetClientRect(RECT* rc) const;
  void ScreenToClient(POINT* pt) const;
  void ScreenToClient(RECT* rc) const;
  void ClientToScreen(POINT* pt) const;
  void ClientToScreen(RECT* rc) const;
  void MapWindowPoints(CWnd* to, RECT* rc) const;
  void MoveWindow(int x, int y, int cx, int cy, BOOL repaint = TRUE);
  void MoveWindow(const RECT* rc, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags);
  void CenterWindow(CWnd* alternate = nullptr);
  // Stacks the control bars with ids in [first, last]; defined with the
  // toolbar (platform/controls/afx_toolbar.h), flags reposDefault (0) or
  // reposQuery (1).
  void RepositionBars(UINT first, UINT last, UINT left_over, UINT flags = 0, RECT* rest = nullptr);
  void BringWindowToTop();

  // State.
  BOOL ShowWindow(int cmd);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  BOOL GetWindowPlacement(WINDOWPLACEMENT* wp) const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  static CWnd* GetActiveWindow();
  static CWnd* GetForegroundWindow();
  CWnd* SetActiveWindow();
  BOOL SetForegroundWindow();
  HICON SetIcon(HICON icon, BOOL big);
  void SetFont(HFONT font, BOOL redraw = TRUE);
  // The class library's CFont* form (anything with GetSafeHandle()).
  template <class Font>
  void SetFont(Font* font, BOOL redraw = TRUE) {
    SetFont(font ? static_cast<HFONT>(font->GetSafeHandle()) : nullptr, redraw);
  }
  HFONT GetFontHandle() const;
  void SetRedraw(BOOL redraw = TRUE);

  // Painting requests.
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(const RECT* rc, BOOL erase = TRUE);
  void ValidateRect(const RECT* rc);
  void UpdateWindow();
  BOOL RedrawWindow(const RECT* rc = nullptr, HRGN rgn = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_ERASE);

  // Timers.
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse_ms, void* must_be_null);
  BOOL KillTimer(UINT_PTR id);

  // A platform message box owned by this window (platform/ui/message_box.h).
  int MessageBox(const char* text, const char* caption = nullptr, UINT type = 0);

  // Overridables.
  virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
  virtual LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp);
  virtual BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
  virtual BOOL OnCommand(WPARAM wp, LPARAM lp);
  virtual BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result);
  // A notification this control sent to its parent, offered back first.
  virtual BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual void PostNcDestroy();
  virtual void PreSubclassWindow();
  LRESULT Default();

  // Default handlers (each passes the current message to DefWindowProc).
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnNcDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnMove(int x, int y);
  void OnTimer(UINT_PTR id);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type);
  void OnClose();
  void OnSetFocus(CWnd* old);
  void OnKillFocus(CWnd* next);
  void OnEnable(BOOL enable);
  void OnShowWindow(BOOL show, UINT status);
  void OnKeyDown(UINT ch, UINT repeat, UINT flags);
  void OnKeyUp(UINT ch, UINT repeat, UINT flags);
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnMouseMove(UINT flags, CPoint pt);
  void OnLButtonDown(UINT flags, CPoint pt);
  void OnLButtonUp(UINT flags, CPoint pt);
  void OnLButtonDblClk(UINT flags, CPoint pt);
  void OnRButtonDown(UINT flags, CPoint pt);
  void OnRButtonUp(UINT flags, CPoint pt);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint pt);
  BOOL OnSetCursor(CWnd* wnd, UINT hit_test, UINT message);
  LRESULT OnNcHitTest(CPoint pt);
  void OnNcMouseMove(UINT hit_test, CPoint pt);
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  void OnSysCommand(UINT id, LPARAM lp);
  BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* data);
  void OnSysColorChange();
  UINT OnGetDlgCode();

  // The procedure the object replaced (DefWindowProc calls it).
  WNDPROC m_pfnSuper = nullptr;

 protected:
  static const ::fyx::afx::MessageMap* GetThisMessageMap();
  const ::fyx::afx::MessageMap* GetMessageMap() const override;
  // Offers a notification to this control's reflected entries.
  BOOL ReflectChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);

 private:
  friend struct WndAccess;
};

class CScrollBar : public CWnd {};

namespace fyx::afx {
// The procedure that bound objects run under (AfxWndProc).
LRESULT CALLBACK_WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// The creation hook that binds the CWnd* context to a new window before its
// first message (see fyx::ui::detail::SetCreateHook).
void BindOnCreate(HWND hwnd, void* wnd);
// The window that UpdateData is running on for this thread (the lockout),
// and the scoped switch UpdateData uses; nested scopes restore the previous.
HWND LockoutWindow();
class ScopedNotifyLockout {
 public:
  explicit ScopedNotifyLockout(HWND hwnd);
  ~ScopedNotifyLockout();
  ScopedNotifyLockout(const ScopedNotifyLockout&) = delete;
  ScopedNotifyLockout& operator=(const ScopedNotifyLockout&) = delete;

 private:
  HWND previous_;
};
}  // namespace fyx::afx
