// The "触发提示" button of the preset views and the multi-account panel:
// the host runs the feature of the triggered-order tip list.
//
// Threads: the caller's user-interface thread.
#pragma once

#include "host/addin_port.h"

inline void OpenTipList(IAddinPort* port) {
  if (port != nullptr) port->RunFeature("vips.tiplist", 1);
}
