// The warrant panel's lock screen. While the host's trading screen is
// locked the panel hides its working controls behind a small overlay (a
// prompt, a protected password edit, the host's soft keyboard, "确定" and
// "退出") until the host accepts the main account's trading password.
//
// The typed password lives only for one attempt: it goes to the host's
// check and to the host's unlock, then it is overwritten and emptied, in
// the member and in the edit. It is never traced or written anywhere. The
// number of attempts is the host's business.
//
// User-interface thread only.
#include <cstring>

#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "host/kr_client.h"
#include "panels/warrant/qz_panel.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "services/edit_helpers.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"

namespace {

// Through the dialog, so that it remembers the edit as its focus: a focus
// handed back to the panel then lands here, never on a hidden control.
void FocusLockPassword(CDialog* panel) {
  if (CWnd* edit = panel->GetDlgItem(qz::kLockPassword)) panel->GotoDlgCtrl(edit);
}

constexpr UINT kStrUnlockFailed = 10439;  // "密码错误,解锁失败!"
constexpr UINT kStrInfoCaption = 10001;   // "信息提示"

// The password buffer: 30 bytes, at most 28 characters taken from the edit.
constexpr int kPwdBufferSize = 30;
constexpr int kPwdMaxChars = 28;

// The overlay's controls; the frame comes first, the overlay is centred on it.
constexpr UINT kOverlay[] = {qz::kLockGroup,    qz::kLockText,      qz::kLockPassword,
                             qz::kSoftKeyboard, qz::kUnlockButton,  qz::kUnlockExitButton};

// The working controls the overlay hides and the unlock shows again. The
// offset edits (shown by their side's mode), the part-count label, the busy
// notice, the fills lists and the layout's cover are handled on their own.
constexpr UINT kWorking[] = {
    1135, 1509, 1508, 1217, 1219, 1220, 1371, 1364, 1365, 1366, 1367, 1629, 1376, 1374, 1373, 1372, 1511,
    1510, 1225, 1224, 1222, 1368, 1369, 1370, 1633, 1634, 1377, 1378, 1379, 1637, 1387, 8624, 8621, 8636,
    8620, 8635, 8634, 8609, 8608, 8665, 8610, 8637, 8612, 12036, 8626, 8613, 8666, 8611, 8627, 8625, 8638,
    8639, 8622, 8640, 8623, 8614, 8615, 8667, 8616, 8641, 8618, 8672, 8628, 8619, 8668, 8617, 8629, 1042,
    8647, 8650, 8651, 8669, 8632, 8631, 8733, 8653, 8648, 8670, 8671, 8657, 8654, 1591, 1215, 8894, 8897,
    8900, 8895, 8899, 8901, 8656, 8655, 1616, 1449};

// Overwrites the characters before the text is let go, so that the password
// does not linger in freed or reused memory.
void Scrub(char* p, std::size_t n) {
  volatile char* v = p;
  for (std::size_t i = 0; i < n; ++i) v[i] = 0;
}

}  // namespace

LRESULT CQzHQksDlg::OnTradeLocked(WPARAM, LPARAM) {
  // A panel that has begun closing shows nothing more.
  if (m_bClosing) return 0;
  // A hot-key order or a clear-out asked for just before the lock would
  // otherwise be placed under the overlay: they are dropped, and a dropped
  // hot-key order is no longer pending. One already sent is left to finish.
  bool buyDropped = KillTimer(qz::TIMER_HOTKEY_BUY) != FALSE;
  bool sellDropped = KillTimer(qz::TIMER_HOTKEY_SELL) != FALSE;
  MSG pending{};
  while (::PeekMessage(&pending, m_hWnd, WM_HOTKEY_ORDER, WM_HOTKEY_ORDER, PM_REMOVE)) {
    if (pending.wParam == 0) buyDropped = true;
    if (pending.wParam == 1) sellDropped = true;
  }
  while (::PeekMessage(&pending, m_hWnd, WM_CLEAROUT_SELL, WM_CLEAROUT_SELL, PM_REMOVE)) {
  }
  if (buyDropped) m_bHotkeyBuy = 0;
  if (sellDropped) m_bHotkeySell = 0;
  DiscardUnlockPwd(TRUE);
  ShowLockScreen(TRUE);
  FocusLockPassword(this);
  return 0;
}

void CQzHQksDlg::CenterLockOverlay() {
  HWND frame = ::GetDlgItem(m_hWnd, static_cast<int>(qz::kLockGroup));
  if (frame == nullptr) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const RECT f = DlgItemClientRect(m_hWnd, qz::kLockGroup);
  const int dx = ((client.right - client.left) - (f.right - f.left)) / 2 - f.left;
  const int dy = ((client.bottom - client.top) - (f.bottom - f.top)) / 2 - f.top;
  if (dx == 0 && dy == 0) return;
  for (UINT id : kOverlay) {
    HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(id));
    if (item == nullptr) continue;
    const RECT r = DlgItemClientRect(m_hWnd, id);
    ::MoveWindow(item, r.left + dx, r.top + dy, r.right - r.left, r.bottom - r.top, TRUE);
  }
}

void CQzHQksDlg::ShowLockScreen(BOOL show) {
  m_bLockShown = show ? 1 : 0;
  if (show) CenterLockOverlay();

  for (UINT id : kOverlay) {
    HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(id));
    if (item == nullptr) continue;
    ::ShowWindow(item, show ? SW_SHOW : SW_HIDE);
    ::EnableWindow(item, show);
  }
  for (UINT id : kWorking) ShowItem(id, !show);

  int buyType = 0, sellType = 0, userQzqc = 0;
  {
    ScopedLock lock(SysSettingsLock);
    buyType = SysSettings.nsdtype;
    sellType = SysSettings.nzptype;
    userQzqc = SysSettings.USERQZQC;
  }
  // Each side shows the offset edit of its current mode only.
  ShowItem(qz::kBuyOffsetTicks, !show && buyType == 0);
  ShowItem(qz::kBuyOffsetPct, !show && buyType != 0);
  ShowItem(qz::kSellOffsetTicks, !show && sellType == 0);
  ShowItem(qz::kSellOffsetPct, !show && sellType != 0);
  ShowItem(qz::kSellProgress, !show && userQzqc != 0);
  ShowItem(qz::kCjList, !show && m_nCurTab == 0);
  ShowItem(qz::kCjHzList, !show && m_nCurTab != 0);
  if (show) {
    // The busy notice comes back through the housekeeping; the cover is
    // the layout's and stays hidden.
    ShowItem(qz::kStatus, FALSE);
    ShowItem(qz::kCover, FALSE);
  }
}

void CQzHQksDlg::DiscardUnlockPwd(BOOL clearEdit) {
  if (!m_strUnlockPwd.empty()) Scrub(m_strUnlockPwd.data(), m_strUnlockPwd.size());
  m_strUnlockPwd.clear();
  if (!clearEdit) return;
  if (ISafeEditCtrl* pwd = m_editUnlockPwd.GetCtrl())
    pwd->SetText("");
  else if (HWND edit = ::GetDlgItem(m_hWnd, static_cast<int>(qz::kLockPassword)))
    ::SetWindowText(edit, "");
}

void CQzHQksDlg::OnUnlock() {
  // Without the overlay there is nothing to unlock.
  if (!m_bLockShown) return;
  auto focusPassword = [this] {
    FocusLockPassword(this);
  };
  UpdateData(TRUE);

  char buffer[kPwdBufferSize] = {};
  if (ISafeEditCtrl* pwd = m_editUnlockPwd.GetCtrl())
    pwd->GetText(buffer, kPwdMaxChars + 1);
  else if (HWND edit = ::GetDlgItem(m_hWnd, static_cast<int>(qz::kLockPassword)))
    ::GetWindowText(edit, buffer, kPwdMaxChars + 1);
  buffer[kPwdBufferSize - 1] = 0;
  m_strUnlockPwd = buffer;
  Scrub(buffer, sizeof buffer);

  if (m_strUnlockPwd.empty()) {
    focusPassword();
    return;
  }

  IAddinPort* port = m_helpers.pPort;
  IKrUser* user = port ? port->GetCurrentUser() : nullptr;
  if (user == nullptr) {
    // No user to check against: the attempt ends, the text is discarded.
    DiscardUnlockPwd(TRUE);
    UpdateData(FALSE);
    focusPassword();
    return;
  }
  const BOOL accepted = user->CheckTradePassword(m_strUnlockPwd.c_str());
  user->Release();

  if (accepted) {
    ShowLockScreen(FALSE);
    RecalcLayout();
    port->UnlockTrade(m_strUnlockPwd.c_str());
    DiscardUnlockPwd(TRUE);
    UpdateData(FALSE);
    // The next lock is noticed again. Should the host have stayed locked,
    // the housekeeping brings the overlay back at its next tick.
    m_bTradeLockPosted = 0;
    return;
  }

  // The typed text goes before the box, so that it is not kept while the
  // box waits for the user.
  DiscardUnlockPwd(TRUE);
  UpdateData(FALSE);
  if (m_helpers.pGui)
    m_helpers.pGui->MessageBox(GetResString(nullptr, kStrUnlockFailed), GetResString(nullptr, kStrInfoCaption),
                               MB_ICONINFORMATION, m_hWnd, 0);
  focusPassword();
}

void CQzHQksDlg::OnUnlockExit() { OnClose(); }

// The host's soft keyboard types into the control that has the focus.
void CQzHQksDlg::OnSoftKeyboard() {
  FocusLockPassword(this);
}
