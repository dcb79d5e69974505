#include "dialogs/jg_param_dlg.h"

#include "dialogs/dialog_helpers.h"
#include "platform/text/format.h"
#include "resources/jg_param_dialog.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"

namespace {
constexpr int kInputDigits = 1;
constexpr int kVolumeChars = 9;
}  // namespace

CJgParamDlg::CJgParamDlg(const HostHelpers& creator, CWnd* parent)
    : CSkinDialog((RegisterJgParamDialog(), IDD_JG_PARAM), parent), m_pParent(parent) {
  m_helpers.CopyFrom(creator);
}

CJgParamDlg::~CJgParamDlg() = default;

BEGIN_MESSAGE_MAP(CJgParamDlg, CDialog)
  ON_EN_CHANGE(IDC_JGPARAM_BUYVOL, OnChangeBuyVol)
  ON_EN_CHANGE(IDC_JGPARAM_SELLVOL, OnChangeSellVol)
  ON_EN_SETFOCUS(IDC_JGPARAM_BUYVOL, OnEditSetFocus)
  ON_EN_SETFOCUS(IDC_JGPARAM_SELLVOL, OnEditSetFocus)
END_MESSAGE_MAP()

void CJgParamDlg::DoDataExchange(CDataExchange* dx) {
  CSkinDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_JGPARAM_BUYVOL, m_editBuyVol);
  DDX_Control(dx, IDC_JGPARAM_SELLVOL, m_editSellVol);
  DDX_Text(dx, IDC_JGPARAM_BUYVOL, m_strBuyVol);
  DDV_MaxChars(dx, m_strBuyVol, kVolumeChars);
  DDX_Text(dx, IDC_JGPARAM_SELLVOL, m_strSellVol);
  DDV_MaxChars(dx, m_strSellVol, kVolumeChars);
  DDX_Check(dx, IDC_JGPARAM_CJJE, m_bCjje);
  ReplaceDlgItemOnce(m_btnOK, m_helpers.pPort, m_hWnd, IDOK);
  ReplaceDlgItemOnce(m_btnCancel, m_helpers.pPort, m_hWnd, IDCANCEL);
  ReplaceDlgItemOnce(m_checkCjje, m_helpers.pPort, m_hWnd, IDC_JGPARAM_CJJE);
}

BOOL CJgParamDlg::OnInitDialog() {
  {
    ScopedLock lock(SysSettingsLock);
    m_strBuyVol = Format("%d", SysSettings.buyvol);
    m_strSellVol = Format("%d", SysSettings.sellvol);
    m_bCjje = SysSettings.bcjje ? TRUE : FALSE;
  }
  CSkinDialog::OnInitDialog();
  // The base's exchange wrote to the placeholders: once more into the
  // host's controls.
  UpdateData(FALSE);
  dialogs::CentreDialog(m_helpers, this, m_pParent);
  return TRUE;
}

void CJgParamDlg::OnChangeBuyVol() { FilterEditInput(this, &m_editBuyVol, kInputDigits, -1); }
void CJgParamDlg::OnChangeSellVol() { FilterEditInput(this, &m_editSellVol, kInputDigits, -1); }

void CJgParamDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  {
    ScopedLock lock(SysSettingsLock);
    SysSettings.buyvol = static_cast<int>(dialogs::TextInteger(m_strBuyVol));
    SysSettings.sellvol = static_cast<int>(dialogs::TextInteger(m_strSellVol));
    SysSettings.bcjje = m_bCjje ? TRUE : FALSE;
  }
  SaveSysSettings(m_helpers.pPort, SYSSET_JGPARAM);
  EndDialog(IDOK);
}
