#include "dialogs/validity_minutes.h"

#include "platform/ui/afx_wnd.h"
#include "platform/ui/window.h"

void ShowValidityMinutes(CWnd* dialog, int validity) {
  if (!dialog) return;
  const bool minutes = validity == 0;
  if (CWnd* edit = dialog->GetDlgItem(IDC_VALIDITY_MINUTES)) {
    edit->EnableWindow(minutes ? TRUE : FALSE);
    edit->ShowWindow(minutes ? SW_SHOW : SW_HIDE);
  }
  if (CWnd* label = dialog->GetDlgItem(IDC_VALIDITY_MINUTES_LABEL)) label->ShowWindow(minutes ? SW_SHOW : SW_HIDE);
}
