// CRiskTipDlg: the modal risk notice (template 536, "证券风险提示") that the
// warrant panel shows when a quote answer carries a notice about a security.
// The caller sets m_strText before DoModal and reads m_bNoMoreToday after
// IDOK; the dialog itself stores nothing. The notice is painted red on grey
// (edits and list boxes on white).
//
// RunRiskTipDialog is what the settings folder hands to the panels' seam
// (core/risk_notice.h) when the module is built.
//
// User-interface thread only; one modal run on its caller's stack.
#pragma once

#include <string>

#include "core/host_controls.h"
#include "core/skin_dialog.h"
#include "platform/gdi/afx_gdi.h"
#include "platform/ui/afx_controls.h"

class CRiskTipDlg : public CSkinDialog {
 public:
  CRiskTipDlg(const HostHelpers& creator, CWnd* parent);
  ~CRiskTipDlg() override;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

  CEdit m_editText;        // 8437
  std::string m_strText;   // the notice
  int m_bNoMoreToday = 0;  // 8132

  CButtonEx m_btnOK;
  CCheckBoxEx m_checkNoMoreToday;
  CWnd* m_pParent = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CBrush m_brushWhite{0xFFFFFF};
  CBrush m_brushGrey{0xC0C0C0};
};

INT_PTR RunRiskTipDialog(HostHelpers* helpers, CWnd* parent, const std::string& text, BOOL* noTipToday);
