// Small text helpers the pre-filled view's source files share.
#pragma once

#include <cstring>
#include <string>

#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace ytd {

using ::Res;

// A fixed text field up to its terminator or its end.
inline std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }


}  // namespace ytd
