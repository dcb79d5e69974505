// The panel's lock screen: while the host's trading screen is locked the
// working controls are hidden behind a small password form until the host
// accepts the main account's trading password.
//
// The typed password lives only for one attempt: it goes to the host's
// check and, when right, to the host's unlock; then it is overwritten and
// emptied, in the member, the read buffer and the edit. It is never traced.
//
// User-interface thread only.
#include <cstring>
#include <string>

#include "host/addin_port.h"
#include "host/host_codes.h"
#include "host/gui_utility.h"
#include "host/kr_client.h"
#include "panels/smart/zn_panel.h"
#include "panels/smart/zn_shared.h"
#include "platform/ui/message_box.h"
#include "services/host_objects.h"

using zn::Res;

namespace {

constexpr UINT kStrUnlockFailed = 10746;  // "密码错误,解锁失败!"
constexpr UINT kStrInfoCaption = 10001;   // "信息提示"
constexpr int kPwdBuffer = 28;

void Wipe(char* p, std::size_t n) {
  volatile char* v = p;
  for (std::size_t i = 0; i < n; ++i) v[i] = 0;
}

void FocusPassword(CDialog* panel) {
  if (CWnd* edit = panel->GetDlgItem(zn::kLockPassword)) panel->GotoDlgCtrl(edit);
}

}  // namespace

void CZnjyHQksDlg::DiscardUnlockPwd() {
  if (!m_strUnlockPwd.empty()) Wipe(m_strUnlockPwd.data(), m_strUnlockPwd.size());
  m_strUnlockPwd.clear();
}

LRESULT CZnjyHQksDlg::OnTradeLocked(WPARAM, LPARAM) {
  DiscardUnlockPwd();
  if (ISafeEditCtrl* pwd = m_editUnlockPwd.GetCtrl())
    pwd->SetText("");
  else
    ::SetWindowText(::GetDlgItem(m_hWnd, static_cast<int>(zn::kLockPassword)), "");
  ShowLockOverlay(TRUE);
  FocusPassword(this);
  return 0;
}

void CZnjyHQksDlg::OnUnlock() {
  if (!m_bOverlayShown) return;
  UpdateData(TRUE);
  char buffer[kPwdBuffer + 1] = {};
  if (ISafeEditCtrl* pwd = m_editUnlockPwd.GetCtrl())
    pwd->GetText(buffer, kPwdBuffer);
  else
    ::GetWindowText(::GetDlgItem(m_hWnd, static_cast<int>(zn::kLockPassword)), buffer, kPwdBuffer);
  buffer[kPwdBuffer] = 0;
  m_strUnlockPwd = buffer;
  Wipe(buffer, sizeof buffer);
  auto clearEdit = [this] {
    if (ISafeEditCtrl* pwd = m_editUnlockPwd.GetCtrl())
      pwd->SetText("");
    else
      ::SetWindowText(::GetDlgItem(m_hWnd, static_cast<int>(zn::kLockPassword)), "");
  };
  if (m_strUnlockPwd.empty()) {
    FocusPassword(this);
    return;
  }
  IAddinPort* port = m_helpers.pPort;
  HostRef<IKrUser> user(port != nullptr ? port->GetCurrentUser() : nullptr);
  // Without a user to check against nothing unlocks; the attempt ends.
  const BOOL accepted = user ? user->CheckTradePassword(m_strUnlockPwd.c_str()) : FALSE;
  if (accepted) {
    ShowLockOverlay(FALSE);
    RecalcLayout();
    port->UnlockTrade(m_strUnlockPwd.c_str());
    DiscardUnlockPwd();
    clearEdit();
    UpdateData(FALSE);
    m_bLockedShown = 0;
    return;
  }
  DiscardUnlockPwd();
  clearEdit();
  UpdateData(FALSE);
  if (user && m_helpers.pGui != nullptr)
    m_helpers.pGui->MessageBox(Res(kStrUnlockFailed), Res(kStrInfoCaption), MB_ICONINFORMATION, m_hWnd, 0);
  FocusPassword(this);
}

void CZnjyHQksDlg::OnUnlockExit() { OnClose(); }

// The host's soft keyboard types into the control that has the focus.
void CZnjyHQksDlg::OnSoftKeyboard() { FocusPassword(this); }
