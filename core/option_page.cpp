#include "core/option_page.h"

#include "core/app.h"
#include "core/skin_dialog.h"
#include "host/addin_port.h"
#include "host/feature.h"

IMPLEMENT_DYNAMIC(COptionPage, CDialog)

COptionPage::COptionPage() = default;

COptionPage::COptionPage(UINT templateId) : CDialog(templateId, nullptr) {}

COptionPage::~COptionPage() = default;

void COptionPage::Destroy() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  DestroyWindow();
  delete this;
}

const char* COptionPage::GetExtraTextEx(int* out) {
  if (out) *out = 0;
  return "";
}

bool COptionPage::IsStoreCode(int code) {
  // The host's own notices use the high codes; compare them unsigned.
  return static_cast<unsigned>(code) <= static_cast<unsigned>(host::kApplyStoreLimit) && code != 2;
}

BOOL COptionPage::Apply(int code) {
  if (!IsStoreCode(code)) return TRUE;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (UpdateData(TRUE)) StoreSettings();
  return TRUE;
}

BOOL COptionPage::Create(HWND parent, UINT dialogId) { return CreateChildDialog(this, parent, dialogId); }

LRESULT COptionPage::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  LRESULT result = 0;
  if (m_helpers.OfferToHost(m_hWnd, msg, wp, lp, &result)) return result;
  return CDialog::WindowProc(msg, wp, lp);
}

void COptionPage::OnEditSetFocus() { m_helpers.NoticeInputFocus(); }
