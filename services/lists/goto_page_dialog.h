// "转到页" (dialog 228): the print preview asks for a page number.
//
// The edit takes a whole number from 1 to 999999 (else the standard
// data-exchange range message, and the last valid number stands); leaving
// the edit, Enter in it or the button 确定 set the number into 1..page
// count; 确定 and Enter then close with IDOK, 取消 closes with 0. The
// dialog's default Enter and Esc commands (IDOK, IDCANCEL) are ignored.
//
// User-interface thread only; one modal run on the caller's stack.
#pragma once

#include "platform/controls/afx_common_controls.h"
#include "platform/ui/afx_controls.h"
#include "platform/ui/afx_dialog.h"

class CGotoPageDlg : public CDialog {
 public:
  explicit CGotoPageDlg(CWnd* parent = nullptr);

  CSpinButtonCtrl m_spin;
  CEdit m_edit;
  int m_nEditPage = 1;  // the number being edited
  CButton m_btnOK;
  CButton m_btnCancel;
  int m_nPageCount = 1;   // upper limit; the caller sets it
  int m_nChosenPage = 1;  // the result after IDOK
  int m_nCurrentPage = 1; // the start value; the caller sets it

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override {}
  void OnCancel() override {}

  void OnEditSetFocus();
  void OnEditKillFocus();
  void OnGo();
  void OnClose();
  void OnCancelButton();

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  // Reads the edit; on success sets the number into 1..page count and
  // writes it back. A failed read keeps the last valid number.
  bool ReadClamped();
};
