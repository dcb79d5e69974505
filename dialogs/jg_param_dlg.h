// CJgParamDlg: the institution parameters dialog (template 7028,
// "机构疾风令参数设置"): the fixed buy and sell quantities of the
// institution quick order (buyvol, sellvol) and whether the fills list
// shows the traded amount (bcjje). OK stores them in the settings block,
// saves group 53 and ends with IDOK; Cancel changes nothing.
//
// Openers set nothing: construct, DoModal, destroy.
//
// User-interface thread only; one modal run on its opener's stack.
#pragma once

#include <string>

#include "core/host_controls.h"
#include "core/skin_dialog.h"
#include "platform/ui/afx_controls.h"

class CJgParamDlg : public CSkinDialog {
 public:
  CJgParamDlg(const HostHelpers& creator, CWnd* parent);
  ~CJgParamDlg() override;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnChangeBuyVol();
  void OnChangeSellVol();

  std::string m_strBuyVol;
  std::string m_strSellVol;
  int m_bCjje = FALSE;
  CEdit m_editBuyVol;
  CEdit m_editSellVol;
  CButtonEx m_btnOK;
  CButtonEx m_btnCancel;
  CCheckBoxEx m_checkCjje;
  CWnd* m_pParent = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()
};
