// The warrant panel's lock screen while the host's trading screen is locked.
// Only the exit closes the panel for now; the overlay itself, its password
// check and the soft keyboard come with the lock screen proper. The typed
// password is never written anywhere.
//
// User-interface thread only.
#include "panels/warrant/qz_panel.h"

LRESULT CQzHQksDlg::OnTradeLocked(WPARAM, LPARAM) { return 0; }

void CQzHQksDlg::OnUnlock() {}

void CQzHQksDlg::OnUnlockExit() { OnClose(); }

void CQzHQksDlg::OnSoftKeyboard() {}
