#include "core/fyx_addin.h"

void CFyxAddin::OnLogin(IKrClient*) {}
