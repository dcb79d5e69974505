#include "core/host_ctrl.h"

#include "core/app.h"
#include "core/host_controls.h"
#include "host/addin_port.h"
#include "platform/text/cp936.h"

namespace {
// Behind the placeholder in Z order, nothing else changed.
constexpr UINT kZOrderOnly = SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE;
static_assert(kZOrderOnly == 0x1B);
}  // namespace

CHostCtrl::CHostCtrl(const char* className) : m_strClassName(className ? className : "") {}

CHostCtrl::~CHostCtrl() {
  DestroyCtrl();
  // Whatever is left bound is not ours to destroy either.
  ReleaseHandle();
}

void CHostCtrl::ReleaseHandle() {
  if (!m_hWnd) return;
  // The handle was bound in the module's state; unbind it there.
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (CWnd::FromHandlePermanent(m_hWnd) == this)
    Detach();
  else
    m_hWnd = nullptr;
}

void CHostCtrl::DestroyCtrl() {
  if (!m_pPort || !m_pControl) return;
  ReleaseHandle();
  IControl* control = m_pControl;
  m_pControl = nullptr;
  m_pPort->DestroyControl(control);
}

BOOL CHostCtrl::CreateCtrl(IAddinPort* port, HWND parent, const RECT& rect, UINT id, DWORD style,
                           const char* text) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // A live control goes back to the port that made it, also when this call
  // brings no port: with the port forgotten nothing could hand it back.
  if (m_pControl) DestroyCtrl();
  m_pPort = port;
  if (!port) return FALSE;
  m_pControl = port->CreateControl(m_strClassName.c_str(), parent, &rect, id, style, text ? text : "");
  if (!m_pControl) return FALSE;
  if (HWND h = m_pControl->GetHwnd()) Attach(h);
  return TRUE;
}

BOOL CHostCtrl::ReplaceDlgItem(IAddinPort* port, HWND parent, UINT id) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  HWND placeholder = ::GetDlgItem(parent, static_cast<int>(id));
  if (!placeholder) return FALSE;
  RECT rc{};
  ::GetWindowRect(placeholder, &rc);
  POINT corners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
  ::ScreenToClient(parent, &corners[0]);
  ::ScreenToClient(parent, &corners[1]);
  const CRect place(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
  if (place.IsRectEmpty()) return FALSE;
  const DWORD style = static_cast<DWORD>(::GetWindowLong(placeholder, GWL_STYLE));
  // The host's limit counts bytes of the 936 form, and a cut keeps whole
  // characters.
  const std::string text = Cut936(::GetWindowTextString(placeholder), host::kControlTextMax);
  if (!CreateCtrl(port, parent, place, id, style, text.c_str())) return FALSE;
  ::SetWindowPos(m_hWnd, placeholder, 0, 0, 0, 0, kZOrderOnly);
  if (CWnd* bound = CWnd::FromHandlePermanent(placeholder)) bound->Detach();
  ::DestroyWindow(placeholder);
  return TRUE;
}

BOOL ReplaceDlgItemOnce(CHostCtrl& ctrl, IAddinPort* port, HWND dialog, UINT id) {
  if (ctrl.GetSafeHwnd() && ::IsWindow(ctrl.GetSafeHwnd())) return TRUE;
  return ctrl.ReplaceDlgItem(port, dialog, id);
}
