#include "settings/vip_cwcl_page.h"

#include "resources/option_pages_dialog.h"
#include "services/sys_settings.h"

namespace {
constexpr int kModeCount = 3;
}  // namespace

IMPLEMENT_DYNCREATE(CVipCwcl, COptionPage)

CVipCwcl::CVipCwcl() : COptionPage((RegisterVipCwclDialog(), IDD_VIP_CWCL)) {}

BEGIN_MESSAGE_MAP(CVipCwcl, CDialog)
END_MESSAGE_MAP()

void CVipCwcl::DoDataExchange(CDataExchange* dx) {
  COptionPage::DoDataExchange(dx);
  DDX_Radio(dx, vipcwcl::kModeNormal, m_nMode);
  DDX_Check(dx, vipcwcl::kNoOrderTip, m_bNoOrderTip);
  ReplaceDlgItemOnce(m_checkNoOrderTip, m_helpers.pPort, m_hWnd, vipcwcl::kNoOrderTip);
}

BOOL CVipCwcl::OnInitDialog() {
  COptionPage::OnInitDialog();
  LoadSysSettings(m_helpers.pPort, SYSSET_MODE);
  {
    ScopedLock lock(SysSettingsLock);
    m_nMode = SysSettings.nsdxdtype;
    m_bNoOrderTip = SysSettings.bwtbhtip ? 1 : 0;
  }
  UpdateData(FALSE);
  return TRUE;
}

void CVipCwcl::StoreSettings() {
  {
    ScopedLock lock(SysSettingsLock);
    if (m_nMode >= 0 && m_nMode < kModeCount) SysSettings.nsdxdtype = m_nMode;
    SysSettings.bwtbhtip = m_bNoOrderTip ? TRUE : FALSE;
  }
  SaveSysSettings(m_helpers.pPort, SYSSET_MODE);
}
