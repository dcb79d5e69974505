#include "services/order_gate.h"

#include "host/addin_port.h"

bool OrderGateOpen(IAddinPort* port, bool lockShown, const std::function<void()>& showLock) {
  if (lockShown || port == nullptr) return false;
  if (!port->IsTradeLocked()) return true;
  if (showLock) showLock();
  return false;
}
