#include "platform/controls/afx_toolbar.h"

#include <string>
#include <vector>

#include "platform/ui/window.h"

IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CToolBarCtrl)

BOOL CToolBarCtrl::EnableButton(int id, BOOL enable) {
  return static_cast<BOOL>(SendMessage(TB_ENABLEBUTTON, static_cast<WPARAM>(id), MAKELPARAM(enable ? 1 : 0, 0)));
}
BOOL CToolBarCtrl::IsButtonEnabled(int id) const {
  return static_cast<BOOL>(SendMessage(TB_ISBUTTONENABLED, static_cast<WPARAM>(id)));
}
BOOL CToolBarCtrl::CheckButton(int id, BOOL check) {
  return static_cast<BOOL>(SendMessage(TB_CHECKBUTTON, static_cast<WPARAM>(id), MAKELPARAM(check ? 1 : 0, 0)));
}
BOOL CToolBarCtrl::IsButtonChecked(int id) const {
  return static_cast<BOOL>(SendMessage(TB_ISBUTTONCHECKED, static_cast<WPARAM>(id)));
}
BOOL CToolBarCtrl::HideButton(int id, BOOL hide) {
  return static_cast<BOOL>(SendMessage(TB_HIDEBUTTON, static_cast<WPARAM>(id), MAKELPARAM(hide ? 1 : 0, 0)));
}
int CToolBarCtrl::GetButtonCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }
BOOL CToolBarCtrl::GetButton(int index, TBBUTTON* button) const {
  return static_cast<BOOL>(SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(button)));
}
int CToolBarCtrl::CommandToIndex(UINT id) const { return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, id)); }
BOOL CToolBarCtrl::GetItemRect(int index, RECT* rc) const {
  return static_cast<BOOL>(SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rc)));
}
int CToolBarCtrl::GetState(int id) const { return static_cast<int>(SendMessage(TB_GETSTATE, static_cast<WPARAM>(id))); }
BOOL CToolBarCtrl::SetState(int id, UINT state) {
  return static_cast<BOOL>(SendMessage(TB_SETSTATE, static_cast<WPARAM>(id), MAKELPARAM(static_cast<WORD>(state), 0)));
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrl_style, DWORD style, RECT borders, UINT id) {
  bar_style_ = style & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                        CBRS_SIZE_DYNAMIC | CBRS_SIZE_FIXED | CBRS_FLOATING);
  const DWORD window_style = (style & 0xFFFF0000u & ~static_cast<DWORD>(CBRS_GRIPPER)) | WS_CHILD |
                             (ctrl_style & 0xFFFF) | ((style & CBRS_TOOLTIPS) ? TBSTYLE_TOOLTIPS : 0);
  if (!CWnd::CreateEx(0, TOOLBARCLASSNAME, nullptr, window_style, RECT{0, 0, 0, 0}, parent, id)) return FALSE;
  fyx::controls::SetToolBarBorders(m_hWnd, borders);
  SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT resource_id) {
  const fyx::controls::ToolBarResource* r = fyx::controls::FindToolBarResource(static_cast<int>(resource_id));
  if (!r || !m_hWnd) return FALSE;
  while (GetButtonCount() > 0) SendMessage(TB_DELETEBUTTON, 0);
  SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(static_cast<WORD>(r->cx), static_cast<WORD>(r->cy)));
  std::vector<TBBUTTON> buttons;
  int image = 0;
  for (UINT item : r->items) {
    TBBUTTON b;
    if (item == 0) {
      b.fsStyle = TBSTYLE_SEP;
    } else {
      b.idCommand = static_cast<int>(item);
      b.fsState = TBSTATE_ENABLED;
      b.iBitmap = image++;
    }
    buttons.push_back(b);
  }
  SendMessage(TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  fyx::controls::SetToolBarImages(m_hWnd, r->images);
  SendMessage(TB_AUTOSIZE);
  return TRUE;
}

UINT CToolBar::GetItemID(int index) const {
  TBBUTTON b;
  if (!GetButton(index, &b)) return 0;
  return (b.fsStyle & TBSTYLE_SEP) ? 0 : static_cast<UINT>(b.idCommand);
}

void RepositionBars(CWnd* frame, UINT first, UINT last, UINT left_over, UINT flags, RECT* rest) {
  if (!frame || !frame->m_hWnd) return;
  RECT client;
  ::GetClientRect(frame->m_hWnd, &client);
  int top = client.top;
  for (HWND child = ::GetWindow(frame->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
    if (id < first || id > last || !(::GetWindowLong(child, GWL_STYLE) & WS_VISIBLE)) continue;
    if (GetClassNameString(child) != TOOLBARCLASSNAME) continue;
    const int h = fyx::controls::ToolBarHeight(child);
    if (flags != reposQuery) ::MoveWindow(child, client.left, top, client.right - client.left, h, TRUE);
    top += h;
  }
  RECT remaining = {client.left, top, client.right, std::max<LONG>(top, client.bottom)};
  if (rest) *rest = remaining;
  if (flags == reposQuery || left_over == 0) return;
  if (HWND h = ::GetDlgItem(frame->m_hWnd, static_cast<int>(left_over)))
    ::MoveWindow(h, remaining.left, remaining.top, remaining.right - remaining.left, remaining.bottom - remaining.top,
                 TRUE);
}

void CWnd::RepositionBars(UINT first, UINT last, UINT left_over, UINT flags, RECT* rest) {
  ::RepositionBars(this, first, last, left_over, flags, rest);
}
