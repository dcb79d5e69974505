#include "services/lists/export_dialog.h"

#include "platform/files/shell.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/ui/file_dialog.h"
#include "resources/list_dialogs.h"
#include "services/text_helpers.h"
#include "tessel/mlang/mlang.h"

namespace {

std::string WithSeparator(std::string folder) {
  if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) return folder;
  folder += folder.find('/') != std::string::npos ? '/' : '\\';
  return folder;
}

std::string DocumentsFolderForNames() {
  std::string folder;
  if (!SHGetSpecialFolderPath(nullptr, folder, CSIDL_PERSONAL, TRUE)) folder.clear();
  return WithSeparator(folder);
}

// Shows the save dialog for one of the two files; the chosen path, or
// nothing on Cancel.
bool BrowseFor(CWnd* owner, const char* ext, UINT filter_id, std::string& path) {
  const std::string filter = GetResString(nullptr, filter_id);
  CFileDialog dlg(FALSE, ext, "wt", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, filter.c_str(), owner);
  if (dlg.DoModal() != IDOK) return false;
  path = dlg.GetPathName();
  return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CExportDlg, CDialog)
  ON_BN_CLICKED(IDC_EXPORT_TEXT, OnChangeTarget)
  ON_BN_CLICKED(IDC_EXPORT_PRINTER, OnChangeTarget)
  ON_BN_CLICKED(IDC_EXPORT_EXCEL, OnChangeTarget)
  ON_BN_CLICKED(IDC_EXPORT_PREVIEW, OnChangeTarget)
  ON_BN_CLICKED(IDC_EXPORT_TEXT_BROWSE, OnBrowseText)
  ON_BN_CLICKED(IDC_EXPORT_EXCEL_BROWSE, OnBrowseExcel)
END_MESSAGE_MAP()

CExportDlg::CExportDlg(CWnd* parent) : CDialog((RegisterListDialogs(), IDD_EXPORT), parent), m_pParent(parent) {
  m_strTitle = GetResString(nullptr, kStrQuery);
}

void CExportDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDOK, m_btnOK);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
  DDX_Control(dx, IDC_EXPORT_EXCEL_BROWSE, m_btnBrowseExcel);
  DDX_Control(dx, IDC_EXPORT_TEXT_BROWSE, m_btnBrowseText);
  DDX_Control(dx, IDC_EXPORT_TEXT_PATH, m_editText);
  DDX_Control(dx, IDC_EXPORT_EXCEL_PATH, m_editExcel);
  DDX_Text(dx, IDC_EXPORT_TEXT_PATH, m_strTextPath);
  DDV_MaxChars(dx, m_strTextPath, 255);
  DDX_Radio(dx, IDC_EXPORT_TEXT, m_nTarget);
  DDX_Text(dx, IDC_EXPORT_EXCEL_PATH, m_strExcelPath);
  DDX_Radio(dx, IDC_EXPORT_PORTRAIT, m_nOrientation);
}

BOOL CExportDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CWnd* over = (m_pParent != nullptr && m_pParent->GetSafeHwnd() != nullptr) ? m_pParent : AfxGetMainWnd();
  CenterWindow(over);

  SYSTEMTIME now;
  GetLocalTime(&now);
  const std::string date = FormatTime("%Y%m%d", now);
  const std::string query = GetResString(nullptr, kStrQuery);
  if (m_strTitle.find(query) == std::string::npos &&
      m_strTitle.find(GetResString(nullptr, kStrPresetOrders)) == std::string::npos) {
    m_strTitle += query;
  }
  const std::string folder = DocumentsFolderForNames();
  m_strTextPath = Format("%s%s %s.txt", folder, date, m_strTitle);
  m_strExcelPath = Format("%s%s %s.xls", folder, date, m_strTitle);

  UpdateData(FALSE);
  OnChangeTarget();
  return TRUE;
}

void CExportDlg::OnChangeTarget() {
  UpdateData(TRUE);
  m_editText.EnableWindow(m_nTarget == kText);
  m_btnBrowseText.EnableWindow(m_nTarget == kText);
  m_editExcel.EnableWindow(m_nTarget == kExcel);
  m_btnBrowseExcel.EnableWindow(m_nTarget == kExcel);
  GetDlgItem(IDC_EXPORT_PORTRAIT)->EnableWindow(m_nTarget == kPreview);
  GetDlgItem(IDC_EXPORT_LANDSCAPE)->EnableWindow(m_nTarget == kPreview);
}

void CExportDlg::OnBrowseText() {
  // The choice as the controls were last read (a radio click reads them).
  if (m_nTarget != kText) return;
  if (BrowseFor(this, "txt", kStrTextFilter, m_strTextPath)) UpdateData(FALSE);
}

void CExportDlg::OnBrowseExcel() {
  UpdateData(TRUE);
  if (m_nTarget != kExcel) return;
  if (BrowseFor(this, "xls", kStrExcelFilter, m_strExcelPath)) UpdateData(FALSE);
}

void CExportDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  const auto blank = [](std::string path) {
    TrimString(path);
    return path.empty();
  };
  if (m_nTarget == kText && blank(m_strTextPath)) return;
  if (m_nTarget == kExcel && blank(m_strExcelPath)) return;
  EndDialog(IDOK);
}
