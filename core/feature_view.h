// CFeatureView: the base of the module's views that the host embeds in its
// main or pop-up view area (the multi-account order book, the pre-filled
// orders, the futures preset orders). The host knows only the view interface
// (IFeatureForMainView / IFeatureForPopView, one layout) and drives the
// modeless child dialog through it; the opaque feature object it keeps for
// the view is that interface (FeatureOfView / ViewOfFeature).
//
// The feature factory makes a view with its runtime class
// (CRuntimeClass::CreateObject, then DYNAMIC_DOWNCAST to CFeatureView),
// fills m_helpers (port, helpers, owner, entry as user data, parent) and
// calls Create, GetHwnd and RefreshClient. The host ends it with Destroy,
// which deletes the object.
//
// Window procedure: OK and Cancel commands are swallowed (Enter and Escape
// never close an embedded view, and the host does not see them); then the
// host's hook; then the skin helper paints the background and picks control
// colours; WM_VIEW_REFRESH and WM_VIEW_CLIENTNOTIFY run the view's handlers
// and then RefreshClient.
//
// Busy state: BeginBusy/EndBusy switch the host's busy state once each way
// (EnableView(0) / EnableView(1) around a query); a view destroyed while
// busy switches it off.
//
// Threads: the user-interface thread only. Nothing is locked.
#pragma once

#include <vector>

#include "core/host_helpers.h"
#include "host/feature.h"
#include "platform/ui/afx_dialog.h"

class IKrClient;

class CFeatureView : public CDialog, public IFeatureForPopView {
  DECLARE_DYNAMIC(CFeatureView)
 public:
  CFeatureView();
  explicit CFeatureView(UINT templateId);
  ~CFeatureView() override;

  // ---- the view interface ----
  IFeatureForMainView* GetObject() override { return this; }
  INT_PTR GetUserData() override { return m_helpers.nUserData; }
  INT_PTR SetUserData(INT_PTR data) override { return m_helpers.nUserData = data; }
  // Destroys the window, then deletes the view.
  void Destroy() override;
  HWND GetHwnd() override { return m_hWnd; }
  void OnHostCall(INT_PTR, INT_PTR) override {}
  // Modeless, from template (low 16 bits of dialogId), child of parent.
  BOOL Create(HWND parent, UINT dialogId) override;
  void BeginBusy() override;
  void EndBusy() override;
  void OnEnable(int) override {}
  // Whether the host's active trading client differs from the one seen last
  // time (TRUE without a port). No reference is kept on it.
  BOOL RefreshClient() override;

  using CDialog::Create;
  // 0: busy, then OnEnable(0); else not busy, then OnEnable(enable). 1.
  int EnableView(int enable);

  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // The edit-got-focus handler of the view's edit fields.
  void OnEditSetFocus();
  // OK and Cancel of the view.
  void OnIgnoreCommand() {}

  HostHelpers m_helpers;
  int m_bBusy = 0;
  IKrClient* m_pClient = nullptr;  // compared only, never used
  // Command ids offered with the host's pre-translation (none in any view).
  std::vector<UINT> m_ids;
};

// The opaque feature object of a view is its interface.
inline IFeature* FeatureOfView(IFeatureForMainView* view) { return reinterpret_cast<IFeature*>(view); }
inline IFeatureForMainView* ViewOfFeature(IFeature* feature) {
  return reinterpret_cast<IFeatureForMainView*>(feature);
}
