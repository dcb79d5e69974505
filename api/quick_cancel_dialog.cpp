/*
 * Runs a modal confirmation that ends with IDOK or IDCANCEL. The constructor prepares the icon and
 * caption, the caller then fills the display strings, and OnInitDialog places the window and
 * copies those strings into the controls through DoDataExchange. Strings changed after that need
 * another UpdateData(FALSE) to appear.
 */
#include "api/quick_cancel_dialog.h"

#include "platform/ui/input.h"
#include "resources/quick_cancel_dialog.h"
#include "tessel/mlang/mlang.h"

namespace {
constexpr UINT kStrFastCdCaption = 10339;  // 疾风撤单
}  // namespace

// The comma expression runs RegisterQuickCancelDialog before the base constructor receives the
// template id.
CFastCdDlg::CFastCdDlg(const HostHelpers& helpers, CWnd* parent)
    : CSkinDialog((RegisterQuickCancelDialog(), IDD_FAST_CD), parent), m_pParent(parent) {
  m_helpers.CopyFrom(helpers);
  // LoadIcon returns a shared icon, so the destructor has nothing to destroy for it.
  m_hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_FAST_CD));
  m_strCaption = GetResString(nullptr, kStrFastCdCaption);
}

// The button wrappers hand their host controls back before the window goes.
CFastCdDlg::~CFastCdDlg() = default;

void CFastCdDlg::DoDataExchange(CDataExchange* dx) {
  CSkinDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_FASTCD_FILLED, m_strFilled);
  DDX_Text(dx, IDC_FASTCD_NUMBER, m_strNumber);
  DDX_Text(dx, IDC_FASTCD_WAY, m_strWay);
  DDX_Text(dx, IDC_FASTCD_QTY, m_strQuantity);
  DDX_Text(dx, IDC_FASTCD_CODE, m_strCode);
  DDX_Text(dx, IDC_FASTCD_NAME, m_strName);
  DDX_Text(dx, IDC_FASTCD_PRICE, m_strPrice);
  DDX_Text(dx, IDC_FASTCD_TIME, m_strTime);
  DDX_Text(dx, IDC_FASTCD_CODE_LABEL, m_strCodeLabel);
  DDX_Text(dx, IDC_FASTCD_NAME_LABEL, m_strNameLabel);
  // The first exchange puts the host's buttons in place of 1 and 2.
  ReplaceDlgItemOnce(m_btnOK, m_helpers.pPort, m_hWnd, IDOK);
  ReplaceDlgItemOnce(m_btnCancel, m_helpers.pPort, m_hWnd, IDCANCEL);
}

BOOL CFastCdDlg::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  SetIcon(m_hIcon, FALSE);
  SetIcon(m_hIcon, TRUE);
  POINT cursor{0, 0};
  ::GetCursorPos(&cursor);
  SetWindowPos(nullptr, cursor.x, cursor.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Invalidate();
  UpdateData(FALSE);
  SetWindowText(m_strCaption.c_str());
  return TRUE;
}

// Ends the dialog without the UpdateData(TRUE) of MFC's own OnOK, so the strings are not read back
// from the controls.
void CFastCdDlg::OnOK() { EndDialog(IDOK); }

void CFastCdDlg::OnCancel() { EndDialog(IDCANCEL); }
