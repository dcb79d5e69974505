// CGridJyDlg: the grid trading dialog (template 7019). From a start price,
// a quantity per level, a step and a number of levels it runs one of eight
// actions on one account (F1 to F8, or their buttons):
//   F1 buy, F2 sell: one order per level at the stepped prices (buy: the
//     start price, then lower by the step; sell: then higher), each split
//     by the planner and sent through the order door (accounts/order_door.h);
//   F3 buy preset, F4 sell preset: one record per level appended to the
//     account's preset-order file (prices stepped as for F1 and F2);
//   F5 chase, F6 dip, F7 take profit, F8 stop loss: one preset order per
//     level in the account's preset list (triggers stepping up from the
//     start price for chase and take profit, down for dip and stop loss),
//     each announced to the multi-account panel.
// An action that completes closes the dialog with IDOK; m_nLastAction holds
// the number of the last action started (0 to 7).
//
// The account is the current one when m_bUseCurrent is set, else the
// logged-in account whose branch number and account id are m_szBranch and
// m_szAccountId; with none, no action runs (the buttons are disabled).
// The reverse check box ("反手", 8935) is shown with the stored BFSGRID
// setting in mode 26 and stores each change (group 49); in mode 27 it is
// hidden, disabled and off.
//
// A level's price must stay above 0; the step must be above 0 when there
// are several levels. F1 or F2 is one click of the door, and whether its
// orders are out is a read of their records: while they are, every action
// is off, a second action (its key) is refused and says why, and Cancel
// does nothing, so one press sends one grid and the command never reports
// "no action" while its orders go. The wait is the records' (kRequestWaitMs
// from the click's last order asked or answered): a piece still out then is
// of unknown outcome, one still held back is dropped unsent; Cancel past the
// wait gives the click up. When the click's last order has ended the trader
// is told once: how many went and how many are of unknown outcome, with
// every reason a piece was refused or never left (the host's refusal, the
// lock, the account's logout or the day's change, the wait); the dialog ends
// as an action that ran when an order went, else it stays with the entries.
//
// Openers: construct, set the members, DoModal, read m_nLastAction,
// destroy.
//
// User-interface thread only; one modal run on its opener's stack.
#pragma once

#include <string>
#include <vector>

#include "core/host_controls.h"
#include "core/skin_dialog.h"
#include "platform/ui/afx_controls.h"

class IAddin;
struct ClientInfo;
struct OrderTarget;

class CGridJyDlg : public CSkinDialog {
 public:
  static constexpr int kMaxSteps = 100;

  CGridJyDlg(IAddin* owner, CWnd* parent);
  ~CGridJyDlg() override;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnTimer(UINT_PTR id);
  void OnDestroy();
  BOOL PreTranslateMessage(MSG* msg) override;

  void OnBuy();
  void OnSell();
  void OnPresetBuy();
  void OnPresetSell();
  void OnChase();
  void OnDip();
  void OnTakeProfit();
  void OnStopLoss();
  void OnReverse();
  void OnChangePrice();
  void OnChangeQuantity();
  void OnChangeStep();
  void OnChangeSteps();
  LRESULT OnHostReply(WPARAM wp, LPARAM lp);
  // One of the grid's requests ended other than by its answer (wp the
  // ending, lp the record's id).
  LRESULT OnRequestEnded(WPARAM wp, LPARAM lp);

  std::string m_strZqdm;
  std::string m_strZqmc;
  std::string m_strPrice;
  int m_nPriceDecimals = 2;
  std::string m_strQuantity;
  std::string m_strStep;
  int m_nSteps = 1;
  int m_bUseCurrent = 0;
  char m_szBranch[6] = {};
  char m_szAccountId[40] = {};
  int m_nReverseMode = 26;  // 26 the reverse option offered, 27 hidden and off
  int m_nLastAction = 0;

  std::string m_strSteps;
  int m_bReverse = FALSE;
  CEdit m_editPrice;
  CEdit m_editQuantity;
  CEdit m_editStep;
  CEdit m_editSteps;
  CButtonEx m_btnActions[8];
  CButtonEx m_btnCancel;
  CCheckBoxEx m_checkReverse;
  CWnd* m_pParent = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  struct Grid {
    double price = 0;
    double step = 0;
    int quantity = 0;
    int levels = 1;
  };
  ClientInfo* Account();
  // Reads and checks the entries (message and focus on the first fault).
  // down: the action's levels step down from the price (F1, F3, F6, F8).
  bool ReadGrid(Grid* grid, bool down);
  void RunAction(int action);
  // target: the one order check's answer for the grid's code and account.
  void SendOrders(ClientInfo* account, const Grid& grid, int side, const OrderTarget& target);
  void AppendPresetFile(ClientInfo* account, const Grid& grid, int side, const OrderTarget& target);
  void AddPresets(ClientInfo* account, const Grid& grid, int kind, const OrderTarget& target);
  void EnableActions(BOOL on);
  // F1/F2's orders are out (their records say so) or still being sent.
  bool BatchOut() const;
  // A reason for the trader, once each.
  void Note(const std::string& text);
  // The click's last order ended: told once, the dialog ends or stays.
  void EndBatchIfDone();

  // What became of the running F1/F2's orders, as their endings came (what
  // is still out is the records').
  struct Outcome {
    int asked = 0;    // handed to the door
    int ok = 0;       // answered, accepted
    int unknown = 0;  // went, no answer
    int notSent = 0;  // never left
    std::vector<std::string> reasons;
  };
  DWORD m_click = 0;       // the running F1/F2's click (0: none)
  bool m_bSending = false;  // its orders are being handed to the door
  bool m_bEnded = false;    // the grid ended the dialog: nothing more from it
  Outcome m_outcome;
};
