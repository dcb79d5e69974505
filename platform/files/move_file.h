// Replacing and deleting whole files, as the kernel's file calls do.
//
// MoveFileEx with MOVEFILE_REPLACE_EXISTING puts a finished file in the place
// of another in one step: a reader opening the target sees either the old
// file or the new one, never a part of either. Without the flag an existing
// target refuses the move. Both paths should lie in one folder (a move across
// file systems is refused).
//
// Thread-safe; calls touch the file system directly and do not block on
// platform locks. Errors are return values (FALSE).
#pragma once

#include <string_view>

#include "platform/base/types.h"

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;

BOOL MoveFileEx(std::string_view existing, std::string_view target, DWORD flags);
// Removes a regular file; FALSE when there is none or it cannot be removed.
BOOL DeleteFile(std::string_view path);
