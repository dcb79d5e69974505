// CDialog: creation from registered templates, the modal loop, the default
// OK/Cancel/Close handling and UpdateData.
#include "platform/ui/afx_dialog.h"

#include "platform/ui/dialog_internal.h"
#include "platform/ui/window_manager.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;
CDialog::CDialog(UINT template_id, CWnd* parent) : m_nIDTemplate(template_id), m_pParentWnd(parent) {}
CDialog::~CDialog() = default;

const fyx::ui::DialogTemplate* CDialog::FindTemplate() const {
  return fyx::ui::FindDialogTemplate(static_cast<int>(m_nIDTemplate));
}

BOOL CDialog::CreateIndirect(const fyx::ui::DialogTemplate* t, CWnd* parent) {
  if (!t || m_hWnd) return FALSE;
  if (parent) m_pParentWnd = parent;
  end_requested_ = false;
  fyx::ui::detail::SetCreateHook(&fyx::afx::BindOnCreate, this);
  HWND h = fyx::ui::detail::CreateDialogFromTemplate(*t, parent ? parent->m_hWnd : nullptr, nullptr, 0);
  fyx::ui::detail::SetCreateHook(nullptr, nullptr);
  return h != nullptr;
}

BOOL CDialog::Create(UINT template_id, CWnd* parent) {
  m_nIDTemplate = template_id;
  return CreateIndirect(FindTemplate(), parent);
}

INT_PTR CDialog::DoModal() {
  const fyx::ui::DialogTemplate* t = FindTemplate();
  if (!t) return -1;
  HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
  if (!parent) {
    // The safe owner: the main window's last active popup (a dialog opened
    // from another modal dialog is owned by that dialog); without a main
    // window, the dialog whose modal loop this one is opened from.
    CWnd* main = AfxGetMainWnd();
    HWND top = main ? GetAncestorTopLevel(main->m_hWnd) : nullptr;
    parent = top ? ::GetLastActivePopup(top) : fyx::ui::detail::InnermostModalDialog();
  }
  HWND owner = parent ? GetAncestorTopLevel(parent) : nullptr;
  HWND previous_focus = ::GetFocus();  // back there when the owner is active again
  const bool disable_owner = owner && ::IsWindowEnabled(owner);
  if (disable_owner) ::EnableWindow(owner, FALSE);
  end_requested_ = false;
  modal_result_ = -1;
  CWnd* owner_wnd = owner ? CWnd::FromHandle(owner) : nullptr;
  CWnd* saved_parent = m_pParentWnd;
  INT_PTR result = -1;
  modal_creating_ = true;
  fyx::ui::detail::SetCreateHook(&fyx::afx::BindOnCreate, this);
  HWND h = fyx::ui::detail::CreateDialogFromTemplate(*t, owner_wnd ? owner_wnd->m_hWnd : nullptr,
                                                      nullptr, 0);
  fyx::ui::detail::SetCreateHook(nullptr, nullptr);
  modal_creating_ = false;
  if (h) {
    modal_running_ = true;
    if (end_requested_) {
      result = modal_result_;  // EndDialog inside OnInitDialog: no loop runs
    } else {
      result = fyx::ui::detail::RunModalLoop(h, [](MSG* m) { return AfxPreTranslateMessage(m); });
      if (end_requested_) result = modal_result_;
    }
    modal_running_ = false;
  }
  // Enabled again before the dialog hides, so that the activation goes back to it.
  if (disable_owner) ::EnableWindow(owner, TRUE);
  if (h && ::IsWindow(h)) {
    ::SetWindowPos(h, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (owner && h && ::GetActiveWindow() == h) ::SetActiveWindow(owner);
  if (h && ::IsWindow(h)) DestroyWindow();
  if (previous_focus && ::IsWindow(previous_focus) && !::GetFocus()) ::SetFocus(previous_focus);
  m_pParentWnd = saved_parent;
  return result;
}

void CDialog::EndDialog(int result) {
  end_requested_ = true;
  modal_result_ = result;
  if (fyx::ui::detail::DialogData* d = fyx::ui::detail::DialogDataOf(m_hWnd)) {
    d->result = result;
    d->ended = true;
    if (modal_running_) {
      ::PostMessage(m_hWnd, WM_NULL, 0, 0);
    } else if (!d->modal && !modal_creating_) {
      ShowWindow(SW_HIDE);
    }
  }
}

BOOL CDialog::UpdateData(BOOL save_and_validate) {
  fyx::afx::ScopedNotifyLockout lockout(m_hWnd);
  CDataExchange dx(this, save_and_validate);
  DoDataExchange(&dx);
  return dx.failed() ? FALSE : TRUE;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }
void CDialog::DoDataExchange(CDataExchange*) {}
void CDialog::OnClose() { Default(); }

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

void CDialog::GotoDlgCtrl(CWnd* ctl) {
  if (ctl) GotoDlgCtrlRaw(m_hWnd, ctl->m_hWnd);
}

void CDialog::NextDlgCtrl() const {
  HWND next = ::GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE);
  if (next) GotoDlgCtrlRaw(m_hWnd, next);
}

void CDialog::PrevDlgCtrl() const {
  HWND prev = ::GetNextDlgTabItem(m_hWnd, ::GetFocus(), TRUE);
  if (prev) GotoDlgCtrlRaw(m_hWnd, prev);
}

void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }
void CDialog::MapDialogRect(RECT* rc) const { ::MapDialogRect(m_hWnd, rc); }

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (!msg || !m_hWnd) return FALSE;
  const bool input = (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) ||
                     (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST);
  if (!input) return FALSE;
  return ::IsDialogMessage(m_hWnd, msg);
}

BOOL CDialog::OnCmdMsg(UINT id, int code, NMHDR* notify, LRESULT* result) {
  return CWnd::OnCmdMsg(id, code, notify, result);
}

LRESULT CDialog::WindowProc(UINT msg, WPARAM wp, LPARAM lp) { return CWnd::WindowProc(msg, wp, lp); }
