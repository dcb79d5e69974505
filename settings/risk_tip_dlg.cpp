#include "settings/risk_tip_dlg.h"

#include "core/risk_notice.h"
#include "platform/ui/messages.h"
#include "resources/option_pages_dialog.h"

namespace {
constexpr COLORREF kNoticeRed = 0x0000FF;
}  // namespace

CRiskTipDlg::CRiskTipDlg(const HostHelpers& creator, CWnd* parent)
    : CSkinDialog((RegisterRiskTipDialog(), IDD_RISK_TIP), parent), m_pParent(parent) {
  m_helpers.CopyFrom(creator);
}

CRiskTipDlg::~CRiskTipDlg() = default;

BEGIN_MESSAGE_MAP(CRiskTipDlg, CDialog)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

void CRiskTipDlg::DoDataExchange(CDataExchange* dx) {
  CSkinDialog::DoDataExchange(dx);
  DDX_Control(dx, risktip::kText, m_editText);
  DDX_Check(dx, risktip::kNoMoreToday, m_bNoMoreToday);
  DDX_Text(dx, risktip::kText, m_strText);
  ReplaceDlgItemOnce(m_btnOK, m_helpers.pPort, m_hWnd, IDOK);
  ReplaceDlgItemOnce(m_checkNoMoreToday, m_helpers.pPort, m_hWnd, risktip::kNoMoreToday);
}

BOOL CRiskTipDlg::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  UpdateData(FALSE);
  CenterWindow(m_pParent != nullptr && ::IsWindow(m_pParent->GetSafeHwnd()) ? m_pParent : nullptr);
  return TRUE;
}

void CRiskTipDlg::OnOK() {
  UpdateData(TRUE);
  EndDialog(IDOK);
}

HBRUSH CRiskTipDlg::OnCtlColor(CDC* dc, CWnd*, UINT ctlColor) {
  if (ctlColor == CTLCOLOR_EDIT || ctlColor == CTLCOLOR_LISTBOX) {
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(kNoticeRed);
    return m_brushWhite;
  }
  if (ctlColor == CTLCOLOR_STATIC) {
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(kNoticeRed);
  }
  return m_brushGrey;
}

INT_PTR RunRiskTipDialog(HostHelpers* helpers, CWnd* parent, const std::string& text, BOOL* noTipToday) {
  HostHelpers none;
  CRiskTipDlg dlg(helpers != nullptr ? *helpers : none, parent);
  dlg.m_strText = text;
  const INT_PTR result = dlg.DoModal();
  if (noTipToday != nullptr) *noTipToday = dlg.m_bNoMoreToday ? TRUE : FALSE;
  return result;
}

namespace {

// The panels reach the dialog through the seam in core/.
const struct RiskTipRegistration {
  RiskTipRegistration() { SetRiskNoticeDialog(&RunRiskTipDialog); }
} registration;

}  // namespace
