// ZdyhyTable: the user's own list of futures contracts as read from the
// custom-contract file "%s%s_zdyhy.qh" (the host's log folder, the user id):
// one block of 6,004 bytes, the file's layout byte for byte (little-endian,
// texts NUL-terminated in their fields). Zero at module start.
//
// User-interface thread only (the futures view reads and fills it).
#pragma once

#include <cstdint>

inline constexpr int kZdyhyMax = 50;

struct ZdyhyTableData {
  std::uint32_t count;                 // entries in use, 0 to 50
  char exchange[kZdyhyMax][50];        // exchange number as decimal text
  char code[kZdyhyMax][50];            // contract code
  char tick[kZdyhyMax][10];            // minimum price step, as text
  char multiplier[kZdyhyMax][10];      // contract multiplier, as text
};
static_assert(sizeof(ZdyhyTableData) == 6004, "the file's block");

extern ZdyhyTableData ZdyhyTable;
