// The class library's toolbar as the print preview uses it: CToolBarCtrl
// (thin, over the TB_* messages) and CToolBar (created with borders and the
// framework's toolbar id, loaded from a toolbar resource, placed by
// RepositionBars). See toolbar.h for the control and its geometry.
#pragma once

#include "platform/controls/afx_common_controls.h"
#include "platform/controls/toolbar.h"

class CToolBarCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolBarCtrl)
 public:
  BOOL EnableButton(int id, BOOL enable = TRUE);
  BOOL IsButtonEnabled(int id) const;
  BOOL CheckButton(int id, BOOL check = TRUE);
  BOOL IsButtonChecked(int id) const;
  BOOL HideButton(int id, BOOL hide = TRUE);
  int GetButtonCount() const;
  BOOL GetButton(int index, TBBUTTON* button) const;
  int CommandToIndex(UINT id) const;
  BOOL GetItemRect(int index, RECT* rc) const;
  int GetState(int id) const;
  BOOL SetState(int id, UINT state);
};

class CToolBar : public CToolBarCtrl {
  DECLARE_DYNAMIC(CToolBar)
 public:
  // ctrl_style: TBSTYLE_*; style: WS_* | CBRS_*; borders: left, top, right,
  // bottom. Fails (FALSE) when the window cannot be made.
  using CWnd::CreateEx;  // the window form stays reachable
  BOOL CreateEx(CWnd* parent, DWORD ctrl_style = TBSTYLE_FLAT,
                DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, RECT borders = RECT{},
                UINT id = AFX_IDW_TOOLBAR);
  // Buttons and bitmap size from the toolbar resource; FALSE when missing.
  BOOL LoadToolBar(UINT resource_id);
  CToolBarCtrl& GetToolBarCtrl() { return *this; }
  int GetCount() const { return GetButtonCount(); }
  UINT GetItemID(int index) const;
  DWORD GetBarStyle() const { return bar_style_; }
  void SetBarStyle(DWORD style) { bar_style_ = style; }

 private:
  DWORD bar_style_ = 0;
};

// CWnd::RepositionBars for a frame: the visible toolbars among its children
// with ids in [first, last] are stacked at the top of the client area, each
// as wide as it. reposDefault moves them and then the child left_over (when
// not 0) into the rest; reposQuery moves nothing and only reports the rest
// in *rest. rest may be null for reposDefault.
inline constexpr UINT reposDefault = 0;
inline constexpr UINT reposQuery = 1;
inline constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
inline constexpr UINT AFX_IDW_CONTROLBAR_LAST = 0xE8FF;
void RepositionBars(CWnd* frame, UINT first, UINT last, UINT left_over, UINT flags = reposDefault,
                    RECT* rest = nullptr);
