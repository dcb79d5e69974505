// CFastJyDlg: the quick buy/sell confirmation (template 7018). It shows the
// order the host handed over (security, price, quantity, side) on the
// current account; the trader may change the price (edit, or Up and Down by
// one tick) and the quantity (edit, or Left and Right by one lot). OK sends
// one order request on the current account's trading client, with the
// dialog's window and a reply tag, through the order gate and the
// account's throttle; the answer shows the order number (unless the
// settings switch that notice off, bwtbhtip) or the host's error text, and
// ends the dialog: IDOK only when the order was placed.
//
// While an order is out the OK button is disabled and a second OK does
// nothing, so one confirmation sends one order; Cancel and the close box
// wait for the answer too (for kAnswerWaitMs at most), so that an order the
// broker took is never reported as not placed; Cancel after the wait says
// the outcome is unknown and ends with kQuickOrderOutcomeUnknown (or, when
// the throttle still held the order back, drops it unsent, says so and ends
// with IDCANCEL). A held order that will not leave (the host's lock, its
// account's logout or the day's reset) is said and the dialog stays. An answer
// that comes after the dialog has ended goes nowhere. The order goes for the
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

  static constexpr UINT kAnswerWaitMs = 30000;

  void OnChangePrice();
  void OnChangeQuantity();
  LRESULT OnHostReply(WPARAM wp, LPARAM lp);
  // The held order that will not leave: the host's lock stopped it, or its
  // account logged out or was reset (wp says which).
  LRESULT OnHeldRequestRefused(WPARAM wp, LPARAM lp);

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
  // The order request; FALSE when nothing went.
  BOOL SendOrder(double price, int quantity);
  // The logged-in record of the account shown at the start, or nullptr.
  ClientInfo* ShownAccount() const;

  int m_bSent = 0;      // an order is out; its answer ends the dialog
  int m_bAnswered = 0;  // the answer came: no second order from this dialog
  int m_bWaitOver = 0;  // no answer within kAnswerWaitMs: Cancel closes again
  std::string m_strAccountToken;  // the account shown
};
