#include "core/feature_view.h"

#include "core/app.h"
#include "core/skin_dialog.h"
#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "host/host_codes.h"
#include "host/kr_client.h"

IMPLEMENT_DYNAMIC(CFeatureView, CDialog)

CFeatureView::CFeatureView() = default;

CFeatureView::CFeatureView(UINT templateId) : CDialog(templateId, nullptr) {}

CFeatureView::~CFeatureView() {
  m_ids.clear();
  // A view destroyed while waiting never leaves the host busy.
  m_helpers.SwitchBusy(&m_bBusy, FALSE);
}

void CFeatureView::Destroy() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  DestroyWindow();
  delete this;
}

BOOL CFeatureView::Create(HWND parent, UINT dialogId) { return CreateChildDialog(this, parent, dialogId); }

void CFeatureView::BeginBusy() { m_helpers.SwitchBusy(&m_bBusy, TRUE); }

void CFeatureView::EndBusy() { m_helpers.SwitchBusy(&m_bBusy, FALSE); }

int CFeatureView::EnableView(int enable) {
  if (enable == 0) {
    BeginBusy();
    OnEnable(0);
  } else {
    EndBusy();
    OnEnable(enable);
  }
  return 1;
}

BOOL CFeatureView::RefreshClient() {
  if (!m_helpers.pPort) return TRUE;
  IKrClient* client = m_helpers.pPort->GetActiveClient();
  const BOOL changed = client != m_pClient;
  m_pClient = client;
  if (client) client->Release();
  return changed;
}

LRESULT CFeatureView::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (msg == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) return 0;
  LRESULT result = 0;
  if (m_helpers.OfferToHost(m_hWnd, msg, wp, lp, &result)) return result;
  if (msg == WM_ERASEBKGND && m_helpers.pSkin &&
      m_helpers.pSkin->OnEraseBkgnd(m_hWnd, reinterpret_cast<HDC>(wp)))
    return 1;
  if (msg == WM_CTLCOLOR && m_helpers.pSkin && lp) {
    const auto* c = reinterpret_cast<const CTLCOLOR*>(lp);
    HBRUSH brush = nullptr;
    if (m_helpers.pSkin->OnCtlColor(c->hWnd, c->hDC, c->nCtlType, &brush))
      return reinterpret_cast<LRESULT>(brush);
  }
  if (msg == host::WM_VIEW_REFRESH || msg == host::WM_VIEW_CLIENTNOTIFY) {
    const LRESULT r = CDialog::WindowProc(msg, wp, lp);
    RefreshClient();
    return r;
  }
  return CDialog::WindowProc(msg, wp, lp);
}

BOOL CFeatureView::PreTranslateMessage(MSG* msg) {
  if (m_helpers.pPort) {
    LRESULT result = 0;
    if (m_helpers.pPort->PreTranslateHook(m_hWnd, msg, m_ids.empty() ? nullptr : m_ids.data(),
                                          static_cast<int>(m_ids.size()), &result))
      return TRUE;  // consumed by the host
  }
  return CDialog::PreTranslateMessage(msg);
}

void CFeatureView::OnEditSetFocus() { m_helpers.NoticeInputFocus(); }
