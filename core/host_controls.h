// The host controls the dialogs use, one wrapper per host window class.
// They differ only in the class name they pass on; each is driven through
// its own interface (GetCtrl()) once made. See core/host_ctrl.h.
//
// How a dialog installs them: one wrapper per placeholder of its template;
// its data exchange calls ReplaceDlgItem(port, own window, placeholder id)
// for each wrapper whose window does not exist yet, so a second exchange
// makes nothing twice (ReplaceDlgItemOnce). A control without a placeholder (the
// mini quote) is made with Create over a rectangle the dialog computes.
//
// Threads: the user-interface thread only.
#pragma once

#include "core/host_ctrl.h"
#include "host/controls.h"

class CButtonEx : public CHostCtrlT<IButtonExCtrl> {
 public:
  CButtonEx() : CHostCtrlT(host::kClassButtonEx) {}
};

class CCheckBoxEx : public CHostCtrlT<IButtonExCtrl> {
 public:
  CCheckBoxEx() : CHostCtrlT(host::kClassCheckBoxEx) {}
};

class CRadioButton : public CHostCtrlT<IButtonExCtrl> {
 public:
  CRadioButton() : CHostCtrlT(host::kClassRadioButton) {}
};

class CLabel : public CHostCtrlT<ILabelCtrl> {
 public:
  CLabel() : CHostCtrlT(host::kClassLabel) {}
};

class CSoftkeyBtEx : public CHostCtrlT<IButtonExCtrl> {
 public:
  CSoftkeyBtEx() : CHostCtrlT(host::kClassSoftkeyBtEx) {}
};

class CSafeEdit : public CHostCtrlT<ISafeEditCtrl> {
 public:
  CSafeEdit() : CHostCtrlT(host::kClassSafeEdit) {}
};

// The sibling add-in's mini-quote panel.
class CAddinGlanceCtrl : public CHostCtrlT<IGlanceCtrl> {
 public:
  CAddinGlanceCtrl() : CHostCtrlT(host::kClassAddinGlance) {}
};

// The data-exchange step of a dialog for one wrapper: replaces the
// placeholder unless the wrapper's window already exists.
BOOL ReplaceDlgItemOnce(CHostCtrl& ctrl, IAddinPort* port, HWND dialog, UINT id);
