// COptionPage: the base of the module's settings pages inside the host's
// option dialog. The host knows only the page interface (IFeatureForOption)
// and drives the modeless child dialog through it; the opaque feature
// object it keeps for the page is that interface (FeatureOfPage /
// PageOfFeature).
//
// The feature factory makes a page with its runtime class
// (CRuntimeClass::CreateObject, then DYNAMIC_DOWNCAST to COptionPage),
// fills m_helpers and calls Create. The host ends it with Destroy, which
// deletes the object.
//
// Apply (the host's OK or apply): for a code of at most 0x0FFFFFFF other
// than 2 the page reads its controls (data exchange) and, when they read
// cleanly, stores its settings (StoreSettings); any other code stores
// nothing. The result is 1 in every case.
//
// Every message goes to the host's hook first, as in CSkinDialog.
//
// Threads: the user-interface thread only. Nothing is locked.
#pragma once

#include "core/host_helpers.h"
#include "host/feature.h"
#include "platform/ui/afx_dialog.h"

class COptionPage : public CDialog, public IFeatureForOption {
  DECLARE_DYNAMIC(COptionPage)
 public:
  COptionPage();
  explicit COptionPage(UINT templateId);
  ~COptionPage() override;

  // ---- the page interface ----
  IFeatureForOption* GetObject() override { return this; }
  INT_PTR GetUserData() override { return m_helpers.nUserData; }
  INT_PTR SetUserData(INT_PTR data) override { return m_helpers.nUserData = data; }
  // Destroys the window, then deletes the page.
  void Destroy() override;
  HWND GetHwnd() override { return m_hWnd; }
  const char* GetExtraText() override { return ""; }
  const char* GetExtraTextEx(int* out) override;
  BOOL Apply(int code) override;
  // Modeless, from template (low 16 bits of dialogId), child of parent.
  BOOL Create(HWND parent, UINT dialogId) override;

  using CDialog::Create;
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

  // Whether Apply stores anything for this code.
  static bool IsStoreCode(int code);

  // The edit-got-focus handler of the page's edit fields.
  void OnEditSetFocus();
  // OK and Cancel of the page.
  void OnIgnoreCommand() {}
  // Enter and Escape inside a page do not end it: the host ends it.
  void OnOK() override {}
  void OnCancel() override {}

  HostHelpers m_helpers;

 protected:
  // Clamps the values the data exchange read and saves them to the host's
  // profile. Runs in the module's framework state.
  virtual void StoreSettings() {}
};

inline IFeature* FeatureOfPage(IFeatureForOption* page) { return reinterpret_cast<IFeature*>(page); }
inline IFeatureForOption* PageOfFeature(IFeature* feature) {
  return reinterpret_cast<IFeatureForOption*>(feature);
}
