// The add-in's refresh event (CFyxAddin::OnRefresh): the host calls it
// periodically on its user-interface thread with the current calendar time,
// and it does there what the module's workers and windows cannot do
// themselves. It opens no window: it asks the host to run the module's tip
// commands and starts the remote-order worker when another add-in has
// switched order-data synchronisation on.
//
// One-shot requests (g_bTipListReopen, YmdTipPrompt) are cleared before
// their command runs, so a request raised while it runs is honoured on a
// later call. Every step is skipped once the module is stopping, also when
// a command run by an earlier step let the last logout through (a modal
// loop in a command serves the host's events).
//
// Threads: user-interface thread only. YmdTipPrompt and AsyncWtRequested
// are also written by other threads, each only in one direction, and read
// here without a lock.
#pragma once

class CYmdTipDlg;

// The tip commands the refresh event asks the host to run.
inline constexpr const char kTipListFeature[] = "vips.tiplist";
inline constexpr const char kYmdTipFeature[] = "vips.ymdtip";
inline constexpr const char kHqTipFeature[] = "vips.hqtip";

// The tip list opens at least this long (seconds) after the login that
// asked for it.
inline constexpr long long kTipListDelaySeconds = 1;
// The host's quote connection is checked at most this often (seconds).
inline constexpr long long kQuoteCheckSeconds = 60;

// Frees the add-in's tip-list dialog object (null allowed); the refresh
// event and the logout free it through this.
void DeleteTipListDialog(CYmdTipDlg* dlg);
