// Small text helpers the pre-filled view's source files share.
#pragma once

#include <cstring>
#include <string>

#include "tessel/mlang/mlang.h"

namespace ytd {

// A string of the module's table, "" when it has none.
inline const char* Res(UINT id) {
  const char* text = GetResString(nullptr, id);
  return text != nullptr ? text : "";
}

// A fixed text field up to its terminator or its end.
inline std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }


}  // namespace ytd
