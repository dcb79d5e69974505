// CYmdTipDlg: the triggered-order tip list (dialog 7025). A modeless,
// normally hidden top-level window in which the preset orders and
// take-profit/stop-loss orders that a trigger worker found due wait for the
// trader: one checked row per TriggeredOrder. The trader confirms the checked
// rows (each placed on an order thread of its own), cancels them (the preset
// or rule ends as a placed order would), or double-clicks one row to place
// it at once (neither while the host's trading screen is locked; the
// engine's own orders go on then). The order threads' orders are the
// trader's own (triggers/trader_own_orders.h): each asks the lock again as
// it leaves, and one it stops is refused as the engine's refusals are. A
// one-second clean-up removes the done rows and hides the window once the
// list is empty. The window is never closed by the user: close, Enter and
// Escape hide it.
//
// Rows and their records (triggers/triggered_order.h):
//  - status 1 (preset waiting) or 3 (rule waiting) with its record linked
//    (row field pymdInfo): the row owns the TriggeredOrder;
//  - status 4, handed over: a double-click gave the record to an order
//    thread; the row keeps the record's address only as the key of the
//    thread's WM_YMD_PROMPT and never reads through it;
//  - status 2, done: owns nothing; the clean-up removes it.
// Only the row that owns a record frees it, hands it on or reads it.
//
// Messages (all sent by their senders except WM_YMD_PROMPT, posted):
//  WM_YMD_TRIGGERED (wParam TriggeredOrder*, ownership passes): adds a row
//  and shows the window; WM_YMD_DONE / WM_ZYZS_CHANGED (wParam a new block
//  [ClientInfo*, n records], lParam n, freed here): ends the rows of those
//  records; WM_YMD_PROMPT (wParam the freed record's address): ends the
//  handed-over row it names. The logout of an account ends that account's
//  waiting rows (EndAccountRows) before any of its records can be freed.
//
// An order thread that cannot be started loses nothing: the row keeps its
// record and stays waiting, and the preset or rule is released (bconfirmed
// and bbusy 0) so the engine can evaluate it again.
//
// g_hTipListWnd is the window while it exists (set by OnInitDialog, cleared
// by OnDestroy); the workers send to it only while it is set. Destroying the
// window releases every waiting row (bbusy 0, record freed) and asks the
// refresh event for a new window (g_bTipListReopen).
//
// Threads: everything here on the user-interface thread. The busy flags
// guard against re-entry through nested message processing on that thread
// (a list above 300 rows lets messages through while it is walked), not
// against other threads. The records' shared flags are SharedFlags.
#pragma once

#include <functional>
#include <string>

#include "core/host_controls.h"
#include "core/skin_dialog.h"
#include "platform/kernel/thread.h"
#include "services/lists/trade_list.h"

class IAddin;
class IAddinPort;
class IKrGUIUtility;
struct ClientInfo;
struct TriggeredOrder;

// Row statuses of the tip list.
inline constexpr int kTipRowPreset = 1;
inline constexpr int kTipRowDone = 2;
inline constexpr int kTipRowZyzs = 3;
inline constexpr int kTipRowHandedOver = 4;

// The clean-up timer and its period.
inline constexpr UINT_PTR TIMER_CLEANUP = 288;
inline constexpr UINT kCleanupPeriodMs = 1000;

// How an order thread is started: AfxBeginThread with a self-deleting
// thread unless a test puts its own in. Null when no thread was started.
using TipOrderThreadStart = Thread* (*)(THREAD_PROC proc, void* param, int priority);
// Installs start (nullptr: the default) and returns the previous one.
TipOrderThreadStart SetTipOrderThreadStart(TipOrderThreadStart start);

class CYmdTipDlg : public CSkinDialog {
 public:
  // owner: the add-in object (its port attaches the host helpers); parent:
  // the window to centre on.
  CYmdTipDlg(IAddin* owner, CWnd* parent);
  ~CYmdTipDlg() override;

  // Makes the window modeless from template 7025, hidden; the framework's
  // result.
  BOOL CreateHidden();

  // Adds the record's row, or frees the record (it is not listable).
  void AddTriggeredRow(TriggeredOrder* t);
  // Removes the done rows; hides the window once the list is empty.
  void CleanupRows();
  // The account is logging out: its waiting rows end and their records go
  // back to the engine, still armed (a handed-over row's thread holds a pin
  // of its own).
  void EndAccountRows(const ClientInfo* rec);

  // ---- handlers ----
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnTimer(UINT_PTR id);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnSelectAll();
  void OnSelectNone();
  void OnConfirmChecked();
  void OnCancelChecked();
  void OnDblclkList(NMHDR* nm, LRESULT* result);
  LRESULT OnYmdTriggered(WPARAM wp, LPARAM lp);
  LRESULT OnYmdDone(WPARAM wp, LPARAM lp);
  LRESULT OnZyzsChanged(WPARAM wp, LPARAM lp);
  LRESULT OnYmdPrompt(WPARAM wp, LPARAM lp);

  CTradeListCtrl m_list;
  CButtonEx m_btnClose;
  CButtonEx m_btnAll;
  CButtonEx m_btnConfirm;
  CButtonEx m_btnNone;
  CButtonEx m_btnCancel;
  CXHeaderCtrl* m_pHeader = nullptr;
  int m_nColumns = 0;
  int m_nHeadWidth[50] = {};
  int m_nColWidth[50] = {};
  // Busy flags, one per kind of row change; the clean-up waits while any is set.
  BOOL m_bAdding = FALSE;
  BOOL m_bCancelling = FALSE;
  BOOL m_bConfirming = FALSE;
  BOOL m_bZyzsUpdating = FALSE;
  BOOL m_bYmdDoneUpdating = FALSE;
  BOOL m_bDestroying = FALSE;
  BOOL m_bTimerOn = FALSE;
  CWnd* m_pParent = nullptr;
  IAddinPort* m_pPort = nullptr;  // settings and the host main window
  BOOL m_bSelecting = FALSE;
  BOOL m_bOrdering = FALSE;
  IAddin* m_pOwner = nullptr;

 private:
  void InitControls();
  void InitList();
  void RestorePosition();
  void SavePosition();
  void StartCleanupTimer();
  bool AnyBusy() const;
  // The row's record while the row owns it (waiting, linked), else null.
  TriggeredOrder* OwnedRecord(int row);
  // The confirm and cancel buttons' walk: perRow for each checked row that
  // owns its record, with the list frozen, busy set and re-entry refused.
  void ForEachCheckedRecord(BOOL& busy, const std::function<void(int, TriggeredOrder*)>& perRow);
  // Gives row's record to an order thread, with a pin of its account that
  // the thread lets go of at its end; false (record kept, preset or rule
  // released) when no thread could be started.
  bool StartOrderThread(int row, TriggeredOrder* t);
  // The host's trading screen is locked: the trader's own confirm sends
  // nothing, and one box says why; the rows stay as they are.
  bool RefusedByTheLock();
  // The row's record goes (freed by the caller or handed on): the row is done.
  void EndRow(int row);
  LRESULT EndRowsOf(WPARAM wp, LPARAM lp, int waitingStatus, int kind, BOOL& busy);
  void SetReplyKey(int row, const TriggeredOrder* t);
  std::string ReplyKey(int row) const;
  void ClearReplyKey(int row);

  DECLARE_MESSAGE_MAP()
};

// The operations core/ runs the tip list through (core/tip_commands.h).
CYmdTipDlg* NewTipList(IAddin* owner, CWnd* parent, IAddinPort* port, IKrGUIUtility* gui);
