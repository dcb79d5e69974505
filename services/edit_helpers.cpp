#include "services/edit_helpers.h"

#include <vector>

#include "module/globals.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "platform/ui/afx_app.h"
#include "platform/ui/afx_controls.h"
#include "platform/ui/afx_dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/keys.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "services/sys_settings.h"
#include "services/text_helpers.h"

std::atomic<int> g_bPumping{0};

namespace {

void CaretToEnd(CEdit* edit) {
  const int n = edit->GetWindowTextLength();
  edit->SendMessage(EM_SETSEL, static_cast<WPARAM>(n), static_cast<LPARAM>(-1));
  edit->SendMessage(EM_SCROLLCARET, 0, 0);
}

}  // namespace

void FilterEditInput(CDialog* dialog, CEdit* edit, int inputKind, int maxDecimals) {
  if (dialog == nullptr || edit == nullptr) return;
  std::string text = edit->GetWindowTextString();
  // The limit counts bytes of the 936 form, as the edit itself does; the cut
  // never splits a character.
  const std::size_t limit = static_cast<std::size_t>(edit->SendMessage(EM_GETLIMITTEXT, 0, 0));
  bool cut = false;
  if (Len936(text) > limit) {
    text = Cut936(text, limit);
    cut = true;
  }
  if (!ValidateInputText(text, inputKind, maxDecimals)) {
    dialog->UpdateData(FALSE);
    CaretToEnd(edit);
  } else {
    if (inputKind == 10 && text.size() == 2 && text[1] == '.') {
      std::string replacement = Format("%s0000", text.substr(0, 1));
      if (Atol(replacement) <= 0) replacement.clear();
      if (Len936(replacement) <= limit) {
        edit->SetWindowText(replacement);
        CaretToEnd(edit);
        cut = false;
      }
    }
    if (cut) {
      edit->SetWindowText(text);
      CaretToEnd(edit);
    }
  }
  dialog->UpdateData(TRUE);
}

void StepQuantityEdit(CWnd* edit, BOOL futures, int unitKind, int delta, BOOL buySide) {
  if (edit == nullptr) return;
  long long current = Atoi(edit->GetWindowTextString());
  long long next;
  if (futures) {
    next = current - static_cast<long long>(delta) * (unitKind == 1 ? 1 : 10);
  } else {
    const int setting = buySide ? SysSettings.MINBUYVOL : SysSettings.MINSELLVOL;
    const bool on = (buySide ? SysSettings.BMINBUYVOL : SysSettings.BMINSELLVOL) != 0;
    if (!on) {
      next = current - static_cast<long long>(delta) * (unitKind == 2 ? 1 : 100);
    } else if (unitKind == 2) {
      next = current - (static_cast<long long>(setting) * delta) / 100;
    } else {
      next = current - static_cast<long long>(setting) * delta;
    }
  }
  if (next < 0) next = 0;
  if (next > 999999999) next = 999999999;
  edit->SetWindowText(Format("%ld", static_cast<LONG>(next)));
}

void StepPriceEdit(CWnd* edit, const std::string& format, int delta) {
  if (edit == nullptr) return;
  const double step = format == "%.2f" ? 0.01 : 0.001;
  double next = Atof(edit->GetWindowTextString()) - delta * step;
  if (next < 0.0) next = 0.0;
  if (next > 10000.0) next = 10000.0;
  edit->SetWindowText(Format(format, next));
}

int FocusDlgItem(CWnd* dialog, int controlId) {
  if (dialog != nullptr) {
    if (CWnd* item = dialog->GetDlgItem(controlId)) item->SetFocus();
  }
  return 1;
}

void InvalidateDlgItem(CWnd* dialog, int controlId) {
  if (dialog == nullptr) return;
  CWnd* item = dialog->GetDlgItem(controlId);
  if (item == nullptr) return;
  RECT rc;
  item->GetWindowRect(&rc);
  dialog->ScreenToClient(&rc);
  dialog->InvalidateRect(&rc, TRUE);
}

RECT DlgItemClientRect(HWND dialog, UINT controlId) {
  RECT rc{};
  HWND item = ::GetDlgItem(dialog, static_cast<int>(controlId));
  if (item == nullptr) return rc;
  ::GetWindowRect(item, &rc);
  POINT corner{rc.left, rc.top}, far{rc.right, rc.bottom};
  ::ScreenToClient(dialog, &corner);
  ::ScreenToClient(dialog, &far);
  return RECT{corner.x, corner.y, far.x, far.y};
}

void MoveDlgItem(HWND dialog, UINT controlId, int x, int y, int width, int height) {
  if (HWND item = ::GetDlgItem(dialog, static_cast<int>(controlId)))
    ::MoveWindow(item, x, y, width < 0 ? 0 : width, height < 0 ? 0 : height, TRUE);
}

int PumpMessages() {
  if (g_bPumping.load() != 0) return 1;
  g_bPumping = 1;
  MSG msg;
  while (g_bExit.load() == 0 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  g_bPumping = 0;
  return 1;
}

BOOL IsMainWindowVisible() {
  if (g_bExit.load() != 0) return FALSE;
  CWnd* main = AfxGetMainWnd();
  if (main == nullptr) return TRUE;
  if (main->IsIconic()) return FALSE;
  CWnd* front = CWnd::GetForegroundWindow();
  if (front != nullptr && front->GetSafeHwnd() != main->GetSafeHwnd()) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (front->GetWindowPlacement(&wp) && wp.showCmd == SW_SHOWMAXIMIZED) return FALSE;
  }
  return TRUE;
}

void ActivatePlainKeyboardLayout() {
  const int n = GetKeyboardLayoutList(0, nullptr);
  HKL candidate = nullptr;
  if (n > 0) {
    std::vector<HKL> list(static_cast<std::size_t>(n));
    const int got = GetKeyboardLayoutList(n, list.data());
    for (int i = got - 1; i >= 0 && g_bExit.load() == 0; --i) {
      const std::string hex = Format("%08x", static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(list[i])));
      if (hex.size() == 8 && hex.compare(0, 4, hex, 4, 4) == 0) candidate = list[i];
    }
  }
  if (candidate != nullptr) {
    ActivateKeyboardLayout(candidate, 0);
    return;
  }
  if (HKL loaded = LoadKeyboardLayout("08040804", KLF_ACTIVATE)) ActivateKeyboardLayout(loaded, 0);
}

BOOL OnEraseBkgndTrue(CDC*) { return TRUE; }
