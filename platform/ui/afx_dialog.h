// The class library's dialogs and data exchange.
//
// CDialog(template id, parent): the template comes from the registry that
// resources/ fills (dialog_template.h).
//  - DoModal: creates the dialog with the parent (none: the main window's
//    top-level window) as owner, disables the owner, runs the modal loop with
//    pre-translation until EndDialog; EndDialog records the result and the
//    loop ends after the current handler returns (EndDialog inside
//    OnInitDialog: no loop runs). Then it hides the dialog, re-enables the
//    owner, destroys the dialog, gives the focus back to the window that had
//    it before (as the owner's reactivation does) and returns the result (-1
//    if creation failed). Each turn of the loop first serves pending messages, then, when
//    the queue is idle, calls the modal hook (driver.h) or waits (the virtual
//    clock may then run to the next deadline).
//  - Create: a modeless dialog (a child in a host window, or a hidden
//    top-level one); it ends with DestroyWindow.
//  - OnInitDialog default: UpdateData(FALSE), returns TRUE (focus to the
//    first tab stop).
//  - OnOK default: UpdateData(TRUE), then EndDialog(IDOK) when it succeeded;
//    OnCancel default: EndDialog(IDCANCEL).
//  - PreTranslateMessage default: the dialog manager (IsDialogMessage).
//  - WM_CLOSE default: posts WM_COMMAND(IDCANCEL, BN_CLICKED) unless an
//    IDCANCEL control exists and is disabled.
//
// Data exchange (UpdateData(save) runs DoDataExchange): while it runs, the
// dialog ignores its controls' notifications (the lockout; nested calls
// restore the previous one). A failed validation shows the standard message
// (platform message box), moves the focus to the failing control with its
// text selected, and UpdateData returns FALSE.
//  - DDX_Text(string): writes the control's text only when it differs
//    byte-exactly (a text of 256 bytes or more is always written); reads it
//    back. int: "%d" and a strict integer parse; double: "%.*g" with 15
//    significant digits and a strict parse.
//  - DDV_MaxChars(n): on write sends EM_LIMITTEXT(n); on read fails when the
//    text is longer than n bytes (code page 936).
//  - DDV_MinMaxInt/UInt/Double: on read, fails outside lo..hi.
//  - DDX_Check: BM_GETCHECK/BM_SETCHECK.
//  - DDX_Radio: the group runs from the given control (WS_GROUP) over its
//    following siblings in Z order up to the next WS_GROUP, counting only
//    controls that answer WM_GETDLGCODE with DLGC_RADIOBUTTON; the value is
//    the checked one's index, -1 for none; a write checks that one and
//    clears the rest.
//  - DDX_Control: subclasses the control once.
#pragma once

#include <string>

#include "platform/ui/afx_app.h"
#include "platform/ui/dialog_template.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog();
  explicit CDialog(UINT template_id, CWnd* parent = nullptr);
  ~CDialog() override;

  UINT m_nIDHelp = 0;
  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;

  virtual INT_PTR DoModal();
  // The window form stays reachable beside the template form.
  using CWnd::Create;
  virtual BOOL Create(UINT template_id, CWnd* parent = nullptr);
  BOOL CreateIndirect(const fyx::ui::DialogTemplate* t, CWnd* parent = nullptr);
  void EndDialog(int result);
  BOOL UpdateData(BOOL save_and_validate = TRUE);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(class CDataExchange* dx);

  void GotoDlgCtrl(CWnd* ctl);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void SetDefID(UINT id);
  DWORD GetDefID() const;
  void MapDialogRect(RECT* rc) const;

  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnCmdMsg(UINT id, int code, NMHDR* notify, LRESULT* result) override;
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

  // Is the modal loop of this dialog running?
  bool IsModalRunning() const { return modal_running_; }

 protected:
  DECLARE_MESSAGE_MAP()
  LRESULT HandleInitDialog(WPARAM wp, LPARAM lp);
  void OnClose();

 private:
  friend struct DialogAccess;
  const fyx::ui::DialogTemplate* FindTemplate() const;
  bool modal_running_ = false;
  bool modal_creating_ = false;
  bool end_requested_ = false;
  int modal_result_ = -1;
};

class CDataExchange {
 public:
  CDataExchange(CWnd* dlg, BOOL save_and_validate);
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  HWND PrepareCtrl(int id);      // the control for the next DDV; 0 when missing
  HWND PrepareEditCtrl(int id);  // an edit: a failure selects its text
  // Shows nothing itself: reports the failure (focus to the last prepared
  // control, with its text selected for an edit) and marks the exchange
  // failed; DDX/DDV functions return after calling it.
  void Fail();
  bool failed() const { return failed_; }
  // The control the last DDX prepared (the one DDV_MaxChars limits).
  HWND PrepareCtrlForLimit() const { return last_is_edit_ ? last_ctrl_ : nullptr; }

 private:
  HWND last_ctrl_ = nullptr;
  bool last_is_edit_ = false;
  bool failed_ = false;
};

void DDX_Text(CDataExchange* dx, int id, std::string& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDV_MaxChars(CDataExchange* dx, const std::string& value, int max_chars);
void DDV_MinMaxInt(CDataExchange* dx, int value, int lo, int hi);
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT lo, UINT hi);
void DDV_MinMaxLong(CDataExchange* dx, long value, long lo, long hi);
void DDV_MinMaxDouble(CDataExchange* dx, double value, double lo, double hi);

namespace fyx::afx {
// The standard data-exchange texts (shown through the platform message box).
std::string MessageIntegerRequired();
std::string MessageNumberRequired();
std::string MessageIntRange(long long lo, long long hi);
std::string MessageDoubleRange(double lo, double hi);
std::string MessageMaxChars(int n);
}  // namespace fyx::afx
