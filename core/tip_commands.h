// The tip commands' seam. The three commands ("vips.tiplist", "vips.ymdtip",
// "vips.hqtip", CFyxAddin::OnTipList/OnYmdTip/OnHqTip) live here in core/;
// the tip list window itself (CYmdTipDlg) lives in triggers/, a folder above
// this one, which hands its operations in when the module is built (a
// static registration object), so that core/ never includes it. Without
// them the tip-list command only traces that it is not built.
//
// The add-in object owns at most one tip list object (m_pTipList); the
// tip-list command makes it, the refresh event and the last logout delete
// it (DeleteTipListDialog, core/refresh_event.h).
//
// Threads: the user-interface thread (the commands, the refresh event, the
// logout; a test swapping the operations). The registration runs during
// static initialisation.
#pragma once

#include "platform/base/types.h"

class CFyxAddin;
class CWnd;
class CYmdTipDlg;
class IAddinPort;
class IKrGUIUtility;
struct ClientInfo;

struct TipListOps {
  // A new tip list object for owner, to be centred on parent, with the host
  // port and GUI helper it keeps; its window is not made yet.
  CYmdTipDlg* (*make)(CFyxAddin* owner, CWnd* parent, IAddinPort* port, IKrGUIUtility* gui);
  // Makes the object's window modeless from its template, without a parent
  // window, and leaves it hidden; FALSE when that failed.
  BOOL (*create)(CYmdTipDlg* dlg);
  // Shows the object's window.
  void (*show)(CYmdTipDlg* dlg);
  // Destroys the object's window when it has one, then deletes the object.
  void (*destroy)(CYmdTipDlg* dlg);
  // The logout's steps for one account (core/logout.h). Ends the waiting
  // rows of rec in the list (dlg may be null): their records go back to the
  // engine, still armed.
  void (*endAccountRows)(CYmdTipDlg* dlg, const ClientInfo* rec);
  // Refuses new order routines for rec and waits, bounded and serving other
  // threads' sends, until those placing its orders have marked their
  // records; false when the bound passed first.
  bool (*settleOrders)(const ClientInfo* rec, DWORD boundMs);
  // Admits order routines for rec again once it is out of the registry.
  void (*forgetOrders)(const ClientInfo* rec);
};

// Installs ops (nullptr: none; the pointee must outlive its use) and
// returns the previous ones.
const TipListOps* SetTipListOps(const TipListOps* ops);
const TipListOps* GetTipListOps();

// The host main window's command that asks the user to connect the quotes.
inline constexpr UINT kHostCmdConnectQuotes = 33297;
// The features the preset-order tip opens, the first one available.
inline constexpr const char kMultiAccountFeature[] = "vips.multihbuysell";
inline constexpr const char kPrefilledFeature[] = "Stock.ytd";
// Call-context parameter 210 = "111": the multi-account panel opens on its
// preset-order page.
inline constexpr int kPresetPageParam = 210;
inline constexpr const char kPresetPageValue[] = "111";

// The last logout's step after the workers are joined: destroys the tip
// list's window and deletes the object (null allowed).
void DestroyTipList(CFyxAddin& addin);
