#include "core/account_setup.h"

#include "core/fyx_addin.h"

void CFyxAddin::SetUpAccount(ClientInfo*) {}
void CFyxAddin::ReadLoginInfo(ClientInfo*) {}
void MaskDigits(char*, int) {}
void SetClientInfoDefaults(ClientInfo*) {}
