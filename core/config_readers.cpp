#include "core/fyx_addin.h"

void CFyxAddin::LoadAccountConfig(ClientInfo*) {}
int CFyxAddin::LoadGddms(ClientInfo*) { return 0; }
void CFyxAddin::LoadUserSettings() {}
