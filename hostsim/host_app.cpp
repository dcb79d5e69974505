#include "hostsim/host_app.h"

#include "host/addin.h"
#include "hostsim/sim_port.h"
#include "platform/ui/window.h"

namespace hostsim {

SimHostApp::SimHostApp(SimPort& port) : CWinApp("fyx-sim host"), port_(port) {}

BOOL SimHostApp::PreTranslateMessage(MSG* msg) {
  if (msg == nullptr) return FALSE;
  if (CWinThread::PreTranslateMessage(msg)) return TRUE;
  IAddin* addin = port_.Addin();
  if (addin == nullptr) return FALSE;
  for (HWND h = msg->hwnd; h != nullptr; h = GetParent(h))
    if (addin->PreTranslateMessage(h, msg)) return TRUE;
  return FALSE;
}

}  // namespace hostsim
