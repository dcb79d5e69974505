// Placeholder until the trigger engine's orders are built.
#include "triggers/trigger_orders.h"

BOOL PlaceYmdOrder(ClientInfo*, YmdInfo*, double) { return FALSE; }
BOOL PlaceQhYmdOrder(ClientInfo*, YmdInfo*, double) { return FALSE; }
BOOL PlaceZyzsOrder(ClientInfo*, const ZyzsHoldingRow*, double) { return FALSE; }
void PlaceReverseOrder(ClientInfo*, const WtRecord*, double) {}
