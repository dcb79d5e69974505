#include "core/fyx_addin.h"

void CFyxAddin::RegisterHelpers(BOOL) {}
void CFyxAddin::BroadcastToPanels(ClientInfo*) {}
