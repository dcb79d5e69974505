// Res: the module code's short way to its own texts.
#pragma once

#include "tessel/mlang/mlang.h"

// The text of id in the current string table (GetResString); never null.
inline const char* Res(UINT id) { return GetResString(nullptr, id); }
