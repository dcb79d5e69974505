// CHostCtrl: a window object standing for a control that the host itself
// creates by window-class name (IAddinPort::CreateControl), usually in place
// of a placeholder control of a dialog template.
//
// The host control's window handle is adopted as the object's handle, not
// subclassed: the host's window keeps its own procedure, and the object only
// shows, hides, moves, enables and reads or sets the text of the host's
// window. That window is always destroyed by the host: DestroyCtrl hands the
// control back (IAddinPort::DestroyControl) and the destructor does so first,
// so the framework's window destructor finds no handle.
//
// CHostCtrlT<I> adds the control's own interface (IControl::GetInterface
// with selector 0, kept, never released) through which dialogs drive it.
//
// States: empty after construction; live after a successful ReplaceDlgItem,
// Create or CreateCtrl (host control and adopted handle present); empty again
// after DestroyCtrl. A second CreateCtrl on a live object hands the old
// control back first.
//
// Threads: the user-interface thread only. Nothing is locked.
#pragma once

#include <string>

#include "host/controls.h"
#include "platform/ui/afx_wnd.h"

class IAddinPort;

class CHostCtrl : public CWnd {
 public:
  explicit CHostCtrl(const char* className);
  ~CHostCtrl() override;

  // Makes the host control in place of the parent's control `id`: its place,
  // size, id, style and caption (at most 259 characters); it then takes the
  // placeholder's place in the tab order and the placeholder is destroyed.
  // FALSE, with nothing changed, when the placeholder is missing, has an
  // empty rectangle, or the host makes no control.
  virtual BOOL ReplaceDlgItem(IAddinPort* port, HWND parent, UINT id);
  // rect in the parent's client coordinates. A live control is handed back
  // first, to the port that made it. FALSE without a port or when the host
  // makes no control. The port is recorded in every case.
  virtual BOOL CreateCtrl(IAddinPort* port, HWND parent, const RECT& rect, UINT id, DWORD style,
                          const char* text);
  // Hands a live control back to the host; the port stays recorded.
  void DestroyCtrl();

  const std::string& HostClassName() const { return m_strClassName; }
  IAddinPort* HostPort() const { return m_pPort; }
  IControl* HostControl() const { return m_pControl; }

 protected:
  // Forgets the adopted handle (and the framework's binding of it).
  void ReleaseHandle();

  std::string m_strClassName;
  IAddinPort* m_pPort = nullptr;
  IControl* m_pControl = nullptr;
};

// Ctrl: the host control's own interface (host/controls.h).
template <class Ctrl>
class CHostCtrlT : public CHostCtrl {
 public:
  using CHostCtrl::CHostCtrl;
  using CWnd::Create;

  // CHostCtrl::ReplaceDlgItem, then the control's own interface; that field
  // is left as it was when the replacement fails.
  BOOL ReplaceDlgItem(IAddinPort* port, HWND parent, UINT id) override {
    if (!CHostCtrl::ReplaceDlgItem(port, parent, id)) return FALSE;
    FetchInterface();
    return TRUE;
  }
  // A visible child with no text, for a control that has no placeholder.
  virtual BOOL Create(IAddinPort* port, HWND parent, const RECT& rect, UINT id);

  Ctrl* GetCtrl() const { return m_pInterface; }

  int m_nSelector = 0;
  Ctrl* m_pInterface = nullptr;

 private:
  void FetchInterface();
};

template <class Ctrl>
BOOL CHostCtrlT<Ctrl>::Create(IAddinPort* port, HWND parent, const RECT& rect, UINT id) {
  if (!CreateCtrl(port, parent, rect, id, host::kHostControlStyle, "")) return FALSE;
  FetchInterface();
  return TRUE;
}

template <class Ctrl>
void CHostCtrlT<Ctrl>::FetchInterface() {
  m_pInterface = m_pControl ? static_cast<Ctrl*>(m_pControl->GetInterface(m_nSelector)) : nullptr;
}
