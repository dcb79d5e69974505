// The module's string table: every user-visible text of the module (titles,
// messages, labels, trace texts) under its 16-bit id, as UTF-8.
//
// The table is constant data, sorted by id; it is generated from the module's
// string list by resources/gen_strings.py and never changed at run time, so
// any thread may read it. Code reaches a text through GetResString
// (tessel/mlang), which reads the current resource module; this table is what
// the module's own resource module holds.
#pragma once

#include <cstddef>

#include "platform/base/types.h"

namespace fyx::resources {

struct StringEntry {
  UINT id;
  const char* text;  // UTF-8; "\r\n" line breaks as the resource script writes them
};

extern const StringEntry kModuleStrings[];
extern const std::size_t kModuleStringCount;

// The module's own text for id, or nullptr when the table has no such entry.
const char* FindModuleString(UINT id);

}  // namespace fyx::resources
