// CGfZyzsDlg: the holding take-profit/stop-loss dialog (template 7010,
// "%s %s 止盈止损设置"). For one security and one of the accounts offered, it
// shows the account's holding and its stored rule, lets the trader edit the
// three parts of the rule (take profit, stop loss, pull-back after a
// profit), whether the trigger engine orders without asking, and how long
// the rule is valid; "设 置" checks, confirms and stores the rule in the
// account's take-profit/stop-loss list (gf_zyzs_set.cpp), where the trigger
// engine watches it.
//
// Openers: construct, set m_strZqdm, m_strZqmc, m_apClient (at most
// kMaxAccounts) and m_nClientCount, DoModal, destroy; the modal result
// says nothing. The OK command does nothing; "退 出" and Escape close; a set
// closes the dialog only when it offers one account.
//
// The rule is found again by its code in the account's index under the
// account's take-profit/stop-loss lock whenever it is read or written, and
// its values are copied under that lock (the trigger engine writes rules
// from its own thread); no rule pointer is kept between handlers. The
// account records are the opener's: they stay valid while the dialog runs
// (a logout frees a record only on this thread).
//
// User-interface thread only; one modal run on its opener's stack.
#pragma once

#include <string>

#include "core/host_controls.h"
#include "core/skin_dialog.h"
#include "platform/controls/afx_common_controls.h"
#include "platform/ui/afx_controls.h"

class IAddin;
struct ClientInfo;
struct ZyzsInfo;

class CGfZyzsDlg : public CSkinDialog {
 public:
  static constexpr int kMaxAccounts = 500;

  // The panel form: the creator's host words, copied whole.
  CGfZyzsDlg(const HostHelpers& creator, CWnd* parent);
  // The command form: the helpers attached from the owner; the third value
  // is not used.
  CGfZyzsDlg(IAddin* owner, CWnd* parent, int reserved);
  ~CGfZyzsDlg() override;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnChangeCost();
  void OnChangePercent();
  void OnChangeThreshold();
  void OnChangeLoss();
  void OnChangeProfit();
  void OnChangeMinutes();
  void OnProfitCheck();
  void OnLossCheck();
  void OnPullbackCheck();
  void OnSet();  // gf_zyzs_set.cpp
  void OnSelchangeAccount();
  void OnSelchangeTimeLimit();

  CEdit m_editMinutes;          // 8915
  CComboBox m_cmbTimeLimit;     // 8914
  CComboBox m_cmbAccount;       // 8861
  CEdit m_editProfit;           // 8797
  CEdit m_editLoss;             // 8799
  CEdit m_editPercent;          // 8934
  CEdit m_editThreshold;        // 8947
  CComboBox m_cmbProfitUnit;    // 8819
  CComboBox m_cmbLossUnit;      // 8820
  CComboBox m_cmbThresholdUnit; // 9005
  CEdit m_editCost;             // 8821
  std::string m_strCost;        // at most 9 characters
  int m_bLoss = FALSE;
  int m_bProfit = FALSE;
  int m_bPullback = FALSE;
  std::string m_strLoss;        // at most 5
  std::string m_strProfit;      // at most 5
  std::string m_strPercent;     // at most 2
  std::string m_strThreshold;   // at most 5
  std::string m_strSellable;
  std::string m_strHeld;
  std::string m_strMinutes;     // at most 3
  int m_bAutoOrder = TRUE;
  CButtonEx m_btnOK;  // the template has no control 1: it stays without a window
  CButtonEx m_btnCancel;
  CButtonEx m_btnSet;
  CCheckBoxEx m_checkProfit;
  CCheckBoxEx m_checkLoss;
  CCheckBoxEx m_checkPullback;
  CCheckBoxEx m_checkAuto;
  CWnd* m_pParent = nullptr;
  int m_nPriceDecimals = 2;  // the host's xsflag of the security
  std::string m_strZqdm;
  std::string m_strZqmc;
  ClientInfo* m_apClient[kMaxAccounts] = {};
  int m_nClientCount = 0;
  int m_nSetcode = 0;  // the market, set when the dialog starts

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void InitCombos();
  BOOL LookupSecurity(const char* code, unsigned char* answer5);
  // The selected account, or null.
  ClientInfo* SelectedAccount();
  // The index entry of the account's rule for the security; the caller
  // holds the account's take-profit/stop-loss lock.
  ZyzsInfo* IndexedRule(ClientInfo* account);
  // Tells the multi-account panel, when it is open, of the account's rule.
  void NotifyPanel(ClientInfo* account, ZyzsInfo* rule);
  // Enables each part's amounts and units by its switch as shown.
  void EnableSwitchedItems();
};
