// CFastJyDlg: the quick buy/sell confirmation (template 7018). It shows the
// order the host handed over (security, price, quantity, side) on the
// current account; the trader may change the price (edit, or Up and Down by
// one tick) and the quantity (edit, or Left and Right by one lot). OK sends
// one order request on the account shown, with the dialog's window and a
// reply tag, through the order door (accounts/order_door.h); the answer
// shows the order number (unless the settings switch that notice off,
// bwtbhtip) or the host's error text, and ends the dialog: IDOK only when
// the order was placed.
//
// Whether the order is out is a read of its request's record: while it is,
// the OK button is disabled and a second OK does nothing, so one
// confirmation sends one order; Cancel and the close box wait for the answer
// too, until the records' bounded wait is over (kRequestWaitMs from the
// request), so that an order the broker took is never reported as not
// placed. An order that went and got no answer by then, or whose account
// logged out or saw the day change before its answer, is of unknown
// outcome: Cancel says so and ends with kQuickOrderOutcomeUnknown (an answer
// that still comes while the dialog is up ends it as answered). Cancel past
// the wait gives the click up. A held order that will not leave (the host's
// lock, its account's logout or the day's change, or the wait over while it
// was held) is said and the dialog stays, with OK again. An answer that
// comes after the dialog has ended goes nowhere. The order goes for the
// account shown when the dialog opened, or not at all once it logged out.
//
// Openers: construct, set the members below, DoModal, destroy; nothing is
// read back but the modal result.
//
// User-interface thread only; one modal run on its opener's stack.
#pragma once

#include <string>

#include "core/host_controls.h"
#include "core/skin_dialog.h"
#include "platform/ui/afx_controls.h"

class IAddin;
struct ClientInfo;

class CFastJyDlg : public CSkinDialog {
 public:
  // owner: the add-in object whose port the helpers come from.
  CFastJyDlg(IAddin* owner, CWnd* parent);
  ~CFastJyDlg() override;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnTimer(UINT_PTR id);
  void OnDestroy();

  void OnChangePrice();
  void OnChangeQuantity();
  LRESULT OnHostReply(WPARAM wp, LPARAM lp);
  // The order's request ended other than by its answer (wp the ending,
  // lp the record's id).
  LRESULT OnRequestEnded(WPARAM wp, LPARAM lp);

  std::string m_strPrice;
  std::string m_strQuantity;
  std::string m_strZqdm;
  std::string m_strZqmc;
  int m_nPriceDecimals = 2;
  std::string m_strTitle;  // text 10644 until the opener sets another
  int m_nDirection = 0;    // 0 buy, 1 sell

  CEdit m_editPrice;
  CEdit m_editQuantity;
  CButtonEx m_btnOK;
  CButtonEx m_btnCancel;
  CWnd* m_pParent = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  std::string PriceFormat() const;
  // The order request; FALSE when nothing went (said).
  BOOL SendOrder(double price, int quantity);
  // The logged-in record of the account shown at the start, or nullptr.
  ClientInfo* ShownAccount() const;
  // The order of the last OK is out (its record says so).
  bool OrderOut() const;
  // Nothing went: said, and OK again with what was typed.
  void NotSent(const std::string& text);
  // The answer, or the end without one, is told and the dialog ends.
  void EndWith(const std::string& text, UINT icon, INT_PTR result);

  DWORD m_click = 0;       // the click of the last OK that sent
  bool m_bUnknown = false;  // that order went and its outcome is unknown
  bool m_bEnded = false;    // EndDialog was called: nothing more from this dialog
  std::string m_strAccountToken;  // the account shown
};
