// The stored column layout of a host query list (the holdings list of the
// pre-filled view, the positions list of the futures view): the text
// "N|id:title|id:title|...|" the host profile keeps under ROOT/LIST/<function>.
//
// One rule for both lists. Reading keeps every readable entry: an entry
// without its field id or colon is skipped, a count that is no number or
// disagrees with the entries is passed over, entries beyond the room are
// left out; each of these is traced. The entries then give list column k
// its field and title while one of the entries from k on names a shown host
// column; a layout that runs short or names none is dropped (traced, and its
// stored text erased) and the list takes the host's shown columns. A layout
// in use is written back from the columns built, which also clears away any
// damage that was read over.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

struct LayoutColumn {
  WORD field = 0;
  std::string title;
};

// The texts a stored layout may take, in bytes with its terminator.
inline constexpr size_t kStoredLayoutRoom = 768;

// The readable entries of text, at most room of them; *damage says what was
// read over ("" when the text is sound).
std::vector<LayoutColumn> ParseStoredLayout(const std::string& text, size_t room, std::string* damage);

struct LayoutChoice {
  std::vector<LayoutColumn> columns;  // one per shown host column
  bool stored = false;                // the columns follow the stored layout
  bool erase = false;                 // the stored text is to be emptied
};

// The list columns over the host's shown columns (in the host's order) from
// the stored text of function's list, by the rule above; traces what it drops.
LayoutChoice ChooseStoredLayout(const std::string& text, const std::vector<LayoutColumn>& shown, size_t room,
                                int function);

// The text that stores columns; "" when it would not fit kStoredLayoutRoom.
std::string StoredLayoutText(const std::vector<LayoutColumn>& columns);

// The sort kind of a host answer column by its type byte: 2 (text) for 1, 10
// and 11, 3 (decimal) for 5, 6 and 7, 1 (whole number) for the rest.
int ColumnSortKind(BYTE type);
