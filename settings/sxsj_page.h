// CSyssubSxsjsz: the option page "basic.fyxset_sxsj" (template 526, "疾风令
// 设置"), which the warrant panel's settings button opens through the host.
// It edits group 18 (FYX): the fills and funds refresh intervals of the
// current mode (CJSXSJ/ZJSXSJ, or the _TS pair while fills are pushed), the
// share-query delay, splitting holdings into 1..5 clearing orders, the
// floating profit and loss (accounts of kind 16), selecting the price's last
// N digits and the F1/F2 direct orders; and the current account's warrant
// reference fee at ROOT/SysSet/fyx/qzfee@F<account id>.
//
// The intervals and the delay are tenths of a second; the page shows whole
// seconds as such and anything else with one decimal, so opening and
// applying changes nothing. A field left as shown is not length-checked and,
// when its text is longer than the field takes, keeps the stored value.
// Apply raises an interval below the account's minimum to it, copies the
// pair into the current account (its workers follow at their next period)
// and, when the floating profit and loss has just been switched on for a
// kind-16 account, asks both workers for data at once. A fee that is not
// above 0 keeps the stored one. With no current account the account steps
// are skipped. The fee edit masks its text unless the host's edition or the
// account's configuration shows fees.
//
// User-interface thread only; the host creates, applies and destroys it.
#pragma once

#include <string>

#include "core/host_controls.h"
#include "core/option_page.h"
#include "platform/ui/afx_controls.h"
#include "settings/settings_common.h"

class CSyssubSxsjsz : public COptionPage {
  DECLARE_DYNCREATE(CSyssubSxsjsz)
 public:
  CSyssubSxsjsz();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  void OnChangeFillsInterval();
  void OnChangeFundsInterval();
  void OnChangeQueryDelay();
  void OnChangeWarrantFee();
  void OnChangeSplitCount();
  void OnChangeSelectDigits();
  void OnFloatingPnl();

  CEdit m_editSelectDigits;  // 8911
  CEdit m_editQueryDelay;    // 8907
  CEdit m_editSplitCount;    // 8779
  CEdit m_editWarrantFee;    // 8777
  CEdit m_editFundsInterval; // 8673
  CEdit m_editFillsInterval; // 8658
  std::string m_strFillsInterval;  // 4
  std::string m_strFundsInterval;  // 4
  std::string m_strNote;           // 2256
  std::string m_strWarrantFee;     // 9
  int m_bSplitHoldings = 0;        // 8778
  std::string m_strSplitCount;     // 1
  int m_bFloatingPnl = 0;          // 8846
  std::string m_strQueryDelay;     // 3
  int m_bSelectDigits = 0;         // 8910
  std::string m_strSelectDigits;   // 1
  int m_bF1Buy = 0;                // 9141
  int m_bF2Sell = 0;               // 9142
  CLabel m_labelSplitNote;         // 8847
  CLabel m_labelFeeNote;           // 9032
  CLabel m_labelPushMode;          // 9087
  CCheckBoxEx m_checkSplitHoldings;
  CCheckBoxEx m_checkFloatingPnl;
  CCheckBoxEx m_checkSelectDigits;
  int m_nMinInterval = 0;  // the current account's, tenths of a second
  int m_nKind = 0;         // the current account's kind
  settings::ShownTexts m_shown;  // the edits' texts as the page opened

 protected:
  void StoreSettings() override;
  DECLARE_MESSAGE_MAP()
};
