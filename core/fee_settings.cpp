#include "core/fee_settings.h"

#include "core/fyx_addin.h"

void CFyxAddin::OnFeeSettingsChanged(int, int) {}
void LoadFeeSettings(IAddinPort*, ClientInfo*) {}
