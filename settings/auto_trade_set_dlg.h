// CAutoTradeSetDlg: the modal automatic-trading settings dialog (template
// 7009, "自动交易设置"): automatic cancelling of unfilled orders (group 23),
// the order price of a fired take-profit or stop-loss of a holding (24) and
// of each kind of preset order (25), the reverse orders after fills and
// their rounds (26), and the validity of triggered orders with the
// no-prompt switch (25). It reads the block when it opens; OK writes the
// block and saves the four groups; Cancel changes nothing.
//
// Each price row is a price kind, an adjustment ("加"/"减" or none) and a
// number of price units; the units edit is enabled only with an adjustment.
// Stored fallbacks: a cancel delay below 1 becomes 10 s, a round count
// below 1 becomes 1, minutes outside 1..999 become 30 while the validity is
// "N分钟内有效". A list left without a selection keeps its stored value.
//
// User-interface thread only; one modal run on its caller's stack.
#pragma once

#include <string>

#include "core/host_controls.h"
#include "core/skin_dialog.h"
#include "platform/controls/afx_common_controls.h"
#include "platform/ui/afx_controls.h"

class CAutoTradeSetDlg : public CSkinDialog {
 public:
  static constexpr int kEditCount = 15;
  static constexpr int kListCount = 23;
  static constexpr int kCheckCount = 7;
  static constexpr int kRowCount = 10;

  // creator: the caller's host words, copied whole; parent: the window it
  // is centred on (else the host's main window).
  CAutoTradeSetDlg(const HostHelpers& creator, CWnd* parent);
  ~CAutoTradeSetDlg() override;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // Edit 8915 and its label 8916 of any dialog: shown and enabled for the
  // validity kind 0 ("N分钟内有效") only.
  static void ShowValidityMinutes(HWND dialog, int validityKind);

  void OnChangeDigits(UINT id);
  void OnChangeAmount(UINT id);
  void OnAdjustChanged(UINT id);
  void OnValidityChanged();
  void OnAutoCancel();
  void OnReverseSell();
  void OnReverseBuy();
  void OnNoRoundLimit();
  void OnPlainCheck(UINT) {}

  // Data-exchange values, by control id order of the tables.
  CEdit m_edits[kEditCount];
  CComboBox m_lists[kListCount];
  std::string m_texts[kEditCount];
  int m_checks[kCheckCount] = {};
  int m_selections[kListCount] = {};

  CButtonEx m_btnOK;
  CButtonEx m_btnCancel;
  CCheckBoxEx m_checkBoxes[kCheckCount];
  CWnd* m_pParent = nullptr;

  // Positions in the tables above (auto_trade_set_dlg.cpp).
  static int EditIndex(int id);
  static int ListIndex(int id);
  static int CheckIndex(int id);

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void ApplyAdjustRule(int adjustId);
  void ApplyCheckRules();
  std::string& Text(int id) { return m_texts[EditIndex(id)]; }
  int& Selection(int id) { return m_selections[ListIndex(id)]; }
  int& Check(int id) { return m_checks[CheckIndex(id)]; }
};
