// CCwclDlg: the position-strategy dialog (template 7032, "%s %s 仓位策略").
// For one security, the trader picks the all-accounts entry or one of the
// accounts offered, one of three strategies (none, equal position ratio,
// equal market-value ratio) with its price band and targets, and "设 置"
// stores it, after a confirmation, in that entry's strategy list: the
// account's (gfcwcl) or the all-accounts list (vipgfcwcl). The dialog stays
// open after each save; "退 出" closes it.
//
// Openers: construct, set m_strZqdm, m_strZqmc, m_nSetcode and the account
// slots m_apClient[1..m_nClientCount] (slot 0 stands for the all-accounts
// entry), DoModal, then read m_bSaved (set once a save was confirmed).
//
// A stored record is never kept between handlers: every load and every
// save finds it again by its key "%d%s" (market, code) under the entry's
// lock (PositionStrategyLock for all accounts, the account's strategy lock
// otherwise), so a reload of the all-accounts list by another login while
// the dialog is up never leaves it with a freed record. No lock is held
// while a message box is shown. A save the host does not take is reported
// as a failure, never as a success.
//
// User-interface thread only; one modal run on its opener's stack.
#pragma once

#include <string>

#include "core/host_controls.h"
#include "core/skin_dialog.h"
#include "platform/controls/afx_common_controls.h"
#include "platform/ui/afx_controls.h"

struct ClientInfo;

class CCwclDlg : public CSkinDialog {
 public:
  static constexpr int kMaxAccounts = 500;  // accounts offered, besides the all-accounts entry

  CCwclDlg(const HostHelpers& creator, CWnd* parent);
  ~CCwclDlg() override;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // Prices: a decimal number of the security's decimals; positions and
  // values: whole numbers.
  void OnChangeMinjg();
  void OnChangeMaxjg();
  void OnChangeSzMinjg();
  void OnChangeSzMaxjg();
  void OnChangeMaxvol();
  void OnChangeMinvol();
  void OnChangeMaxsz();
  void OnChangeMinsz();
  void OnStrategyClicked();
  void OnSelchangeAccount();
  void EnableStrategyGroups();

  // The host's answer on the security: FALSE without a buffer or an active
  // account. Byte 0 market, bytes 1-2 price decimals, byte 3 type, byte 4
  // the unit flag.
  BOOL LookupStockInfo(const char* code, unsigned char* answer5);

  CComboBox m_cmbAccount;  // 8861
  CEdit m_editMinjg;       // 9050
  CEdit m_editMaxjg;       // 9054
  CEdit m_editMaxvol;      // 9047
  CEdit m_editMinvol;      // 9046
  CEdit m_editSzMinjg;     // 9074
  CEdit m_editSzMaxjg;     // 9075
  CEdit m_editMaxsz;       // 9070
  CEdit m_editMinsz;       // 9072
  std::string m_strMinjg, m_strMaxjg, m_strMaxvol, m_strMinvol;
  std::string m_strSzMinjg, m_strSzMaxjg, m_strMaxsz, m_strMinsz;
  int m_nStrategy = 0;  // 0 none (1215), 1 position ratio (8788), 2 value ratio (1591)
  CButtonEx m_btnCancel;
  CButtonEx m_btnOK;
  CRadioButton m_radioPosition;
  CRadioButton m_radioValue;
  CRadioButton m_radioNone;
  CWnd* m_pParent = nullptr;
  int m_nPriceDecimals = 0;
  int m_nUnitFlag = 0;  // below 0 shares (股), else 张
  std::string m_strZqdm;
  std::string m_strZqmc;
  int m_nSetcode = 0;
  ClientInfo* m_apClient[kMaxAccounts + 1] = {};  // from 1; slot 0 is all accounts
  int m_nClientCount = 0;
  int m_bSaved = 0;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void FillAccountCombo();
  // The selected entry's item data, or -1; *account the slot's account
  // (null for the all-accounts entry).
  int SelectedEntry(ClientInfo** account);
  std::string Key() const;
  std::string PriceText(double value) const;
  std::string UnitText() const;
};
