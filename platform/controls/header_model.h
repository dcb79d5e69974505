// The state of a header control without its window: items (title, width,
// format, item data, image) in index order, their display order, and their
// rectangles on a header of a given height. Items are laid out left to right
// in display order from x = 0; an item of width w spans [left, left + w).
// A point within kDividerSlop pixels of an item's right edge is on that
// item's divider (the one the user drags to resize it).
//
// Not thread-safe: the owning window's thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/controls/column_order.h"

namespace fyx::controls {

struct HeaderItem {
  std::string text;
  int width = 0;
  int fmt = 0;  // HDF_*
  LPARAM param = 0;
  int image = 0;
};

struct HeaderHit {
  int item = -1;
  UINT flags = 0;  // HHT_*
};

class HeaderModel {
 public:
  static constexpr int kDividerSlop = 4;

  int Count() const { return static_cast<int>(items_.size()); }
  // index clamped to [0, count]; order -1: the same display position as the
  // index. Returns the index, -1 if index < 0.
  int Insert(int index, HeaderItem item, int order = -1);
  bool Delete(int index);
  HeaderItem* Item(int index);
  const HeaderItem* Item(int index) const;
  ColumnOrder& Order() { return order_; }
  const ColumnOrder& Order() const { return order_; }

  bool ItemRect(int index, int height, RECT* rc) const;
  HeaderHit HitTest(POINT pt, int width, int height) const;

 private:
  std::vector<HeaderItem> items_;
  ColumnOrder order_;
};

}  // namespace fyx::controls
