// CKrFyxHelper: the module's own service object, the feature "KrFyxHelper"
// (kind 1). The host makes one through the feature entry and hands its
// IHelper to whoever asks for the helper by name: the host's push helper
// (registered at start-up) and other add-ins. Through it they
//  - hand over pushed data (slot 24): push channel up or down, an account's
//    data changed, a pushed fill or cancellation; each sound request is
//    queued for the push-data worker (accounts/push_data_worker.h), which
//    the first push-channel-up request starts;
//  - ask for an immediate fills and funds refresh of the logged-in accounts
//    (slot 25), or for one when the next further account logs in (26);
//  - ask for a reload of the preset orders after a preset-order file was
//    rewritten (27; the module itself does this through GetFyxHelper);
//  - ask the multi-account panel to rebuild its history list (28, 29) and
//    the panels to reload their settings (16).
// Slots 0 to 5 are those of every service object; every other slot does
// nothing and answers 0.
//
// The callers are not known to the module: the interface names none, so
// the host decides who may have the helper. What they hand over is checked
// field by field before it is queued and again by the worker before it is
// applied; nothing a caller passes is written to the debugger output.
//
// Threads: every operation runs on its caller's thread, any thread. Locks
// are short: PushJobLock inside the queueing and the worker start, one
// account's pin while its fields are written, and for the preset reload the
// current account's YmdFileLock while its file is read. The panels hear by
// posted messages, so no caller waits for a panel.
#pragma once

#include "core/helper_base.h"
#include "host/helper.h"
#include "platform/base/types.h"
#include "platform/ui/afx_object.h"
#include "platform/ui/messages.h"

// Posted with (0, 0) to the warrant, smart-trading and multi-account panels:
// reload the settings and the fee rate.
inline constexpr UINT WM_SETTINGS_RELOAD = WM_USER + 5012;
// Posted with (0, 0) to the multi-account panel: reload the preset orders of
// its accounts from their files.
inline constexpr UINT WM_YMD_RELOAD = WM_USER + 21025;
// Posted to the multi-account panel: rebuild the history list; lParam 1
// only empties it.
inline constexpr UINT WM_HISTORY_REFRESH = WM_USER + 21026;

class CKrFyxHelper : public CHelperBase, public IHelper {
  DECLARE_DYNCREATE(CKrFyxHelper)

 public:
  CKrFyxHelper();
  ~CKrFyxHelper() override;
  CKrFyxHelper(const CKrFyxHelper&) = delete;
  CKrFyxHelper& operator=(const CKrFyxHelper&) = delete;

  IHelper* GetInterface() override { return this; }

  // ---- the operations, as their slots call them ----
  // Slot 16: WM_SETTINGS_RELOAD to each panel window that exists; the last
  // post's result, or 0.
  INT_PTR BroadcastSettingsReload();
  // Slot 24: TRUE when the request was queued. Kinds 0 and 1 switch the
  // push mode and recompute the refresh intervals first (kind 0 starts the
  // worker); while no worker runs nothing is queued.
  BOOL SubmitPushData(DWORD kind, const void* record, int recordSize, const void* block, int blockSize);
  // Slot 25: every logged-in account gets its fills and funds refresh
  // requests; both workers are woken in any case.
  void MarkAccountsForRefresh();
  // Slot 26.
  void SetRefreshOnNextLogin();
  // Slot 27: the multi-account panel reloads (the post's result) or, without
  // it, the current account's preset list is read again from its file (1;
  // 0 when there is no current account).
  INT_PTR ReloadPresetOrders();
  // Slots 28 and 29: WM_HISTORY_REFRESH to the multi-account panel; the
  // post's result, or 0 without the panel.
  INT_PTR RefreshHistory(WPARAM wp, LPARAM lp);

  // ---- IHelper ----
  IHelper* QueryThis() override { return this; }
  IFeatureEntry* GetFeatureEntry() override;
  void SetFeatureEntry(IFeatureEntry* entry) override;
  void Release() override;
  void* QueryObject(int which) override { return which == 0 ? static_cast<IHelper*>(this) : nullptr; }
  BOOL Initialise() override;
  void Reserved6() override {}
  void Reserved7() override {}
  INT_PTR Slot8(INT_PTR) override { return 0; }
  INT_PTR Slot9(INT_PTR) override { return 0; }
  INT_PTR Slot10(INT_PTR) override { return 0; }
  INT_PTR Slot11(INT_PTR) override { return 0; }
  INT_PTR Slot12(INT_PTR) override { return 0; }
  INT_PTR Slot13(INT_PTR) override { return 0; }
  INT_PTR Slot14(INT_PTR) override { return 0; }
  INT_PTR Slot15(INT_PTR) override { return 0; }
  INT_PTR Slot16(INT_PTR) override { return BroadcastSettingsReload(); }
  INT_PTR Slot17(INT_PTR) override { return 0; }
  INT_PTR Slot18(INT_PTR) override { return 0; }
  INT_PTR Slot19(INT_PTR) override { return 0; }
  INT_PTR Slot20(INT_PTR) override { return 0; }
  INT_PTR Slot21(INT_PTR) override { return 0; }
  INT_PTR Slot22(INT_PTR) override { return 0; }
  INT_PTR Slot23(INT_PTR, INT_PTR) override { return 0; }
  INT_PTR Slot24(INT_PTR kind, INT_PTR record, INT_PTR recordSize, INT_PTR block, INT_PTR blockSize) override;
  INT_PTR CallService(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override;
  INT_PTR CallService26(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override;
  INT_PTR CallService27(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return ReloadPresetOrders(); }
  INT_PTR CallService28(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return RefreshHistory(0, 0); }
  INT_PTR CallService29(INT_PTR wp, INT_PTR lp, INT_PTR, INT_PTR, INT_PTR) override {
    return RefreshHistory(static_cast<WPARAM>(wp), static_cast<LPARAM>(lp));
  }
  INT_PTR CallService30(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
  INT_PTR CallService31(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
  INT_PTR CallService32(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
  INT_PTR CallService33(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
  INT_PTR CallService34(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
  INT_PTR CallService35(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
};

// The refresh intervals of the logged-in accounts whose push-interval switch
// is on, in push mode (the push-mode minimum and the _TS settings) or in
// normal mode, and the worker periods as the smallest intervals of all
// logged-in accounts (-1 when there is none). Pins each account while it is
// written.
void RecomputeRefreshIntervals(bool pushMode);
