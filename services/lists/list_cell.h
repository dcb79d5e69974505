// ListCellInfo: one record per cell of a trade list row. A row's records are
// one array, one record per column, allocated when the row is inserted and
// owned by the row (it is the row's item data). The row-level fields (sort
// position, row key, row index, dimmed, row type, row status) live in the
// first record only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/base/types.h"

struct ListCellInfo {
  COLORREF textColor = 0;  // the system window-text colour when made by the list
  COLORREF backColor = 0;  // the system window colour when made by the list
  std::int32_t sortPos = 0;   // first cell: the row's index when the last sort began
  std::uint32_t rowKey = 0;   // first cell: the owner's numeric key
  std::int32_t rowIndex = 0;  // first cell: last known index; finds check and repair it
  std::uint16_t check = 0xFFFF;  // 0 unchecked, 1 checked, 0xFFFF no box
  std::uint8_t dimmed = 0;       // first cell: drawn dimmed
  std::uint8_t mark = 2;         // alignment: 0 left, 1 centred, 2 right
  std::uint8_t rowType = 0;      // first cell: non-zero = full-width row
  std::uint8_t rowStatus = 0;    // first cell: the owner's byte, never interpreted
};

inline constexpr std::uint16_t kNoCheckBox = 0xFFFF;

// A row's cell array keeps its record count just before the first record,
// so that a row made before a later column was inserted is never read past
// its end. Null-safe.
namespace list_cells {
inline constexpr std::size_t kPrefix = 16;  // keeps the records aligned
inline ListCellInfo* New(int count) {
  if (count <= 0) return nullptr;
  void* block = ::operator new(kPrefix + sizeof(ListCellInfo) * static_cast<std::size_t>(count), std::nothrow);
  if (block == nullptr) return nullptr;
  *static_cast<int*>(block) = count;
  auto* cells = reinterpret_cast<ListCellInfo*>(static_cast<char*>(block) + kPrefix);
  for (int i = 0; i < count; ++i) new (cells + i) ListCellInfo();
  return cells;
}
inline int Count(const ListCellInfo* cells) {
  return cells ? *reinterpret_cast<const int*>(reinterpret_cast<const char*>(cells) - kPrefix) : 0;
}
inline void Delete(ListCellInfo* cells) {
  if (cells) ::operator delete(reinterpret_cast<char*>(cells) - kPrefix);
}
}  // namespace list_cells
