#include "core/host_helpers.h"

#include "host/addin.h"
#include "host/addin_port.h"
#include "host/gui_utility.h"
#include "host/helper_names.h"

void HostHelpers::Clear() {
  const HWND parent = hParent;
  *this = HostHelpers();
  hParent = parent;
}

IHelper* HostHelpers::Attach(IAddinPort* port) {
  // The add-in's listeners read the port on other threads while the host
  // may have the helpers looked up again: store it only when it changes.
  if (pPort != port) pPort = port;
  if (!port) {
    pSkin = nullptr;
    pGui = nullptr;
    pComm = pGina = pNote = nullptr;
    return nullptr;
  }
  // The host hands each named helper out as the interface of its kind.
  pSkin = static_cast<IKrSkinUtility*>(port->GetHelper(host::kHelperSkin));
  pGui = static_cast<IKrGUIUtility*>(port->GetHelper(host::kHelperGui));
  pComm = port->GetHelper(host::kHelperComm);
  pGina = port->GetHelper(host::kHelperGina);
  pNote = port->GetHelper(host::kHelperNote);
  return pNote;
}

void HostHelpers::CopyFrom(const HostHelpers& other) { *this = other; }

IHelper* HostHelpers::AttachFromOwner(IAddin* owner) {
  IHelper* last = Attach(owner ? owner->GetPort() : nullptr);
  pOwner = owner;
  nReserved = 0;
  nUserData = 0;
  return last;
}

BOOL HostHelpers::OfferToHost(HWND window, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) const {
  *result = 0;
  return pPort && pPort->WindowProcHook(window, msg, wp, lp, result);
}

void HostHelpers::SwitchBusy(int* busyFlag, BOOL busy) const {
  const int want = busy ? 1 : 0;
  if (*busyFlag == want) return;
  *busyFlag = want;
  if (pPort) pPort->SetBusyState(busy ? TRUE : FALSE);
}

void HostHelpers::NoticeInputFocus() const {
  if (pGui) pGui->OnInputFocus();
}

void HostHelpers::CopyPortSkinOwner(const HostHelpers& other) {
  pPort = other.pPort;
  pSkin = other.pSkin;
  pOwner = other.pOwner;
}
