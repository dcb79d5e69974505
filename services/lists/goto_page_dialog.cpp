#include "services/lists/goto_page_dialog.h"

#include <algorithm>

#include "platform/ui/keys.h"
#include "resources/list_dialogs.h"
#include "services/edit_helpers.h"

BEGIN_MESSAGE_MAP(CGotoPageDlg, CDialog)
  ON_EN_SETFOCUS(IDC_GOTO_EDIT, OnEditSetFocus)
  ON_EN_KILLFOCUS(IDC_GOTO_EDIT, OnEditKillFocus)
  ON_BN_CLICKED(IDC_GOTO_OK, OnGo)
  ON_BN_CLICKED(IDC_GOTO_CANCEL, OnCancelButton)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CGotoPageDlg::CGotoPageDlg(CWnd* parent) : CDialog((RegisterListDialogs(), IDD_GOTO_PAGE), parent) {}

void CGotoPageDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_GOTO_SPIN, m_spin);
  DDX_Control(dx, IDC_GOTO_EDIT, m_edit);
  DDX_Control(dx, IDC_GOTO_OK, m_btnOK);
  DDX_Control(dx, IDC_GOTO_CANCEL, m_btnCancel);
  DDX_Text(dx, IDC_GOTO_EDIT, m_nEditPage);
  DDV_MinMaxInt(dx, m_nEditPage, 1, 999999);
}

BOOL CGotoPageDlg::OnInitDialog() {
  m_nEditPage = m_nCurrentPage;
  CDialog::OnInitDialog();
  m_spin.SetRange32(1, m_nPageCount);
  m_spin.SetPos32(m_nCurrentPage);
  // The spin writes its buddy with thousands separators; the edit shows the
  // plain number.
  UpdateData(FALSE);
  return TRUE;
}

BOOL CGotoPageDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && m_edit.GetSafeHwnd() != nullptr &&
      ::GetFocus() == m_edit.GetSafeHwnd()) {
    OnGo();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

bool CGotoPageDlg::ReadClamped() {
  const int last_valid = m_nEditPage;
  if (!UpdateData(TRUE)) {
    m_nEditPage = last_valid;
    return false;
  }
  m_nEditPage = std::clamp(m_nEditPage, 1, std::max(1, m_nPageCount));
  UpdateData(FALSE);
  return true;
}

void CGotoPageDlg::OnEditSetFocus() { ActivatePlainKeyboardLayout(); }

void CGotoPageDlg::OnEditKillFocus() {
  // Closing tears the edit down with the focus on it: nothing to read then.
  if (!IsWindowVisible()) return;
  ReadClamped();
}

void CGotoPageDlg::OnGo() {
  if (!ReadClamped()) return;
  m_nChosenPage = m_nEditPage;
  EndDialog(IDOK);
}

void CGotoPageDlg::OnCancelButton() { EndDialog(0); }

void CGotoPageDlg::OnClose() { EndDialog(0); }
