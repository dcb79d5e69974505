// Helper registration and the account-state notice of the panels.
//
// CFyxAddin::RegisterHelpers(TRUE) hands the module's service object
// ("KrFyxHelper") to the host's push helper ("PushHelper"); FALSE withdraws
// it. The first login of every login period registers it again; the add-in
// object's destruction withdraws it once. Neither pointer is kept, and a host
// without one of the two helpers skips both calls silently.
//
// CFyxAddin::BroadcastToPanels(rec) tells every active window of
// PanelWindowTable, and the pre-filled and futures preset views, that rec's
// account logged in or out: WM_ACCOUNT_STATE with wParam = rec, lParam = 0. It does nothing for a null record or while the
// module stops (g_bExit). The notice is delivered synchronously, over a copy
// of the table taken under PanelWindowLock: every receiver has handled it
// before the broadcast returns, so the record it names is alive while it is
// read (a posted notice could outlive the record, which the last logout
// frees), and a receiver that closes itself and leaves the table does not
// upset the walk. A window that no longer exists is skipped.
//
// Threads: the user-interface thread (login, logout, destruction). The
// broadcast calls the receivers' window procedures: call it with no lock
// held, since a receiver may look accounts up.
#pragma once

#include "platform/ui/messages.h"

// wParam = the account's ClientInfo*, lParam = 0.
inline constexpr UINT WM_ACCOUNT_STATE = WM_USER + 21012;
