// The class library's wrappers of the basic controls: CEdit, CButton,
// CStatic. Thin: each call sends the control's message (see controls.h for
// the controls' behaviour).
#pragma once

#include "platform/ui/afx_wnd.h"
#include "platform/ui/controls.h"

class CEdit : public CWnd {
 public:
  void SetSel(int start, int end, BOOL no_scroll = FALSE);
  void GetSel(int& start, int& end) const;
  DWORD GetSel() const;
  void SetLimitText(UINT max);
  void LimitText(int max = 0) { SetLimitText(static_cast<UINT>(max)); }
  UINT GetLimitText() const;
  void ReplaceSel(const char* text, BOOL can_undo = FALSE);
  BOOL SetReadOnly(BOOL read_only = TRUE);
  void SetPasswordChar(char ch);
  char GetPasswordChar() const;
};

class CButton : public CWnd {
 public:
  int GetCheck() const;
  void SetCheck(int check);
  UINT GetState() const;
  void SetState(BOOL highlight);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);
};

class CStatic : public CWnd {
 public:
  HICON SetIcon(HICON icon);
  HICON GetIcon() const;
};
