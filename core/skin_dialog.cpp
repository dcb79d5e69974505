#include "core/skin_dialog.h"

#include "core/app.h"
#include "host/addin_port.h"

IMPLEMENT_DYNAMIC(CSkinDialog, CDialog)

CSkinDialog::CSkinDialog() = default;

CSkinDialog::CSkinDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

CSkinDialog::~CSkinDialog() = default;

LRESULT CSkinDialog::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  LRESULT result = 0;
  if (m_helpers.OfferToHost(m_hWnd, msg, wp, lp, &result)) return result;
  return CDialog::WindowProc(msg, wp, lp);
}

void CSkinDialog::BeginBusy() { m_helpers.SwitchBusy(&m_bBusy, TRUE); }

void CSkinDialog::EndBusy() { m_helpers.SwitchBusy(&m_bBusy, FALSE); }

BOOL CreateChildDialog(CDialog* dialog, HWND parent, UINT dialogId) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CWnd* parentWnd = CWnd::FromHandle(parent);
  dialog->m_pParentWnd = parentWnd;
  return dialog->CDialog::Create(LOWORD(dialogId), parentWnd);
}

void CSkinDialog::OnEditSetFocus() { m_helpers.NoticeInputFocus(); }

void CSkinDialog::CenterOverParentOrHost(CWnd* parent) {
  CWnd* reference = nullptr;
  if (parent != nullptr && ::IsWindow(parent->GetSafeHwnd())) {
    reference = parent;
  } else if (m_helpers.pPort != nullptr) {
    if (HWND main = m_helpers.pPort->GetMainWnd()) reference = CWnd::FromHandle(main);
  }
  CenterWindow(reference);
}
