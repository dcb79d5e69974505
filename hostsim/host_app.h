// SimHostApp: the host program's application object. A host's message loop
// offers every message to its add-ins before it is dispatched
// (IAddin::PreTranslateMessage with each window from the message's one up
// to the top), so that a view the add-in embeds in a host frame sees its
// keys first, as the add-in's own modal loops do for its dialogs.
//
// Installed by SimViewFrames on the thread that makes it, only where that
// thread's module state has no application object yet; it stands down when
// destroyed. The host's own windows are offered first (the default walk).
//
// Threads: the user-interface thread only.
#pragma once

#include "platform/ui/afx_app.h"

namespace hostsim {

class SimPort;

class SimHostApp final : public CWinApp {
 public:
  explicit SimHostApp(SimPort& port);
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  SimPort& port_;
};

}  // namespace hostsim
