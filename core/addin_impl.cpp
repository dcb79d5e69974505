#include "core/addin_impl.h"

#include <algorithm>

#include "core/app.h"
#include "host/addin_port.h"
#include "host/host_codes.h"
#include "platform/ui/afx_wnd.h"
#include "tessel/mlang/mlang.h"

CAddinImpl::CAddinImpl() = default;

// The registry destroys its entries first to last.
CAddinImpl::~CAddinImpl() = default;

int CAddinImpl::GetInterfaces(InterfaceRecord* buffer, int max) {
  const int count = static_cast<int>(m_interfaces.size());
  if (!buffer || max <= 0) return count;
  const int n = std::min(max, count);
  std::copy_n(m_interfaces.begin(), n, buffer);
  return n;
}

BOOL CAddinImpl::Initialise(IAddinPort* port, int, int) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  m_host.Attach(port);
  return TRUE;
}

int CAddinImpl::GetFeatureEntries(IFeatureEntry** buffer, int max) { return m_features.Copy(buffer, max); }

BOOL CAddinImpl::PreTranslateMessage(HWND window, MSG* msg) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CWnd* w = CWnd::FromHandlePermanent(window);
  return w ? w->PreTranslateMessage(msg) : FALSE;
}

void CAddinImpl::RefreshHelpers(int) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  m_host.Attach(m_host.pPort);
}

int CAddinImpl::OnNotify(int code, INT_PTR a, INT_PTR, INT_PTR, INT_PTR) {
  if (code == host::kNotifyResourceModule) SwitchResourceModule(a);
  return 0;
}

void CAddinImpl::SwitchResourceModule(INT_PTR module) {
  AFX_MODULE_STATE* state = AfxGetStaticModuleState();
  AFX_MANAGE_STATE(state);
  auto handle = reinterpret_cast<HINSTANCE>(module);
  state->m_hCurrentResourceHandle = handle ? handle : state->m_hCurrentInstanceHandle;
  SetStringTableModule(nullptr, handle);
}
