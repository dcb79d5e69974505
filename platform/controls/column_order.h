// Display order of columns (list view) and items (header): a permutation
// that maps a display position to a column index. Inserting a column at
// index i renumbers the later indexes and puts i at the requested display
// position; deleting one removes it and closes the gap. Pure value type.
#pragma once

#include <vector>

namespace fyx::controls {

class ColumnOrder {
 public:
  int Count() const { return static_cast<int>(order_.size()); }
  // index in [0, Count()]; position clamped to [0, Count()].
  void Insert(int index, int position);
  void Erase(int index);
  void Clear() { order_.clear(); }
  // Display position of a column, -1 if out of range.
  int PositionOf(int index) const;
  // Column at a display position, -1 if out of range.
  int IndexAt(int position) const;
  // Moves a column to a display position (clamped).
  void Move(int index, int position);
  // Accepts only a permutation of 0..Count()-1.
  bool Set(const std::vector<int>& order);
  const std::vector<int>& Get() const { return order_; }

 private:
  std::vector<int> order_;  // display position -> column index
};

}  // namespace fyx::controls
