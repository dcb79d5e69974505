#include "core/fyx_addin.h"

void CFyxAddin::OnRefresh(int) {}
