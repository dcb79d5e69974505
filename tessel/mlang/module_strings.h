// Where a module's string table is read from.
//
// Every module handle reads the module's own table (resources/) unless a
// table was registered for that handle: the simulated host registers its
// resource module and resource libraries that way, and tests register small
// tables to watch switches. Registration is process-wide and guarded by its
// own lock; the lookup functions must be safe to call from any thread.
#pragma once

#include "platform/base/types.h"

namespace fyx::mlang {

// The text of entry id, or nullptr when the table has no such entry.
using StringLookup = const char* (*)(UINT id);

void RegisterModuleStrings(HMODULE module, StringLookup lookup);
void UnregisterModuleStrings(HMODULE module);

// The entry id of module's string table, or nullptr when it has none.
const char* LoadModuleString(HMODULE module, UINT id);

}  // namespace fyx::mlang
