// CGpDefZhDlg: the default stock account dialog (template 7024,
// "股票默认帐户设置"). The trader picks, among the logged-in accounts, the
// account that trades a security by default; OK stores it in the per-stock
// default map and saves the list (gpdefzh).
//
// Openers: construct, set m_strZqdm, m_strZqmc and m_nSetcode, DoModal,
// destroy. IDOK only when an account other than the security's default was
// stored and saved; IDCANCEL when the same account (or none) was chosen,
// the trader cancelled, or the save failed (which is reported: the change
// then stays in memory only).
//
// The accounts are listed from a snapshot taken when the dialog opens; the
// chosen one is found again by its kind and account id when OK is pressed,
// so an account that logged out meanwhile is not stored.
//
// User-interface thread only; one modal run on its opener's stack.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/host_controls.h"
#include "core/skin_dialog.h"
#include "platform/controls/afx_common_controls.h"

class CGpDefZhDlg : public CSkinDialog {
 public:
  CGpDefZhDlg(const HostHelpers& creator, CWnd* parent);
  ~CGpDefZhDlg() override;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  std::string m_strZqdm;
  std::string m_strZqmc;
  int m_nSetcode = 0;

  CComboBox m_cmbAccount;  // 8861
  CButtonEx m_btnOK;
  CButtonEx m_btnCancel;
  CWnd* m_pParent = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  // Kind and account id of each entry of the box, in its order.
  std::vector<std::pair<int, std::string>> m_entries;
};
