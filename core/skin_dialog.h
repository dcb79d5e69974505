// CSkinDialog: the dialog base of the module's own dialogs and panels. Every
// message is offered to the host first (IAddinPort::WindowProcHook); when
// the host takes it, its result is the window procedure's and the message
// goes no further, so the host alone decides what it paints, colours or
// handles. Only what it declines reaches the dialog's message map.
//
// The dialog can tell the host that it is busy: BeginBusy and EndBusy switch
// the host's busy state on and off once each, however often they are called.
// The destructor does neither: a dialog ends its busy state itself.
//
// Derived dialogs fill m_helpers in their constructors (copied from their
// creator, attached from their owner, or only port, skin and owner).
//
// Threads: the user-interface thread only. Nothing is locked.
#pragma once

#include "core/host_helpers.h"
#include "platform/ui/afx_dialog.h"

class CSkinDialog : public CDialog {
  DECLARE_DYNAMIC(CSkinDialog)
 public:
  CSkinDialog();
  explicit CSkinDialog(UINT templateId, CWnd* parent = nullptr);
  ~CSkinDialog() override;

  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  virtual void BeginBusy();
  virtual void EndBusy();

  // The edit-got-focus handler of the dialogs' edit fields: tells the
  // host's GUI helper, when there is one, and nothing else.
  void OnEditSetFocus();
  // OK or Cancel of a window that Enter and Escape must not close.
  void OnIgnoreCommand() {}
  // Centres the dialog over parent while it is a window, else over the
  // host's main window, else as the platform does without one.
  void CenterOverParentOrHost(CWnd* parent);

  HostHelpers m_helpers;
  int m_bBusy = 0;
};

// Creates dialog modeless as a child of a host window, from the template
// whose id is the low 16 bits of dialogId (views and option pages); the
// framework's result.
BOOL CreateChildDialog(CDialog* dialog, HWND parent, UINT dialogId);
