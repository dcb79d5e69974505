#include "core/fyx_addin.h"

void CFyxAddin::LoadYmdFiles(ClientInfo*) {}
void CFyxAddin::RemoveYmdFileRecord(UINT, char, const char*, double, int) {}
