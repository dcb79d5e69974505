#include "platform/controls/column_order.h"

#include <algorithm>

namespace fyx::controls {

void ColumnOrder::Insert(int index, int position) {
  if (index < 0 || index > Count()) return;
  for (int& c : order_)
    if (c >= index) ++c;
  position = std::clamp(position, 0, Count());
  order_.insert(order_.begin() + position, index);
}

void ColumnOrder::Erase(int index) {
  auto it = std::find(order_.begin(), order_.end(), index);
  if (it == order_.end()) return;
  order_.erase(it);
  for (int& c : order_)
    if (c > index) --c;
}

int ColumnOrder::PositionOf(int index) const {
  auto it = std::find(order_.begin(), order_.end(), index);
  return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

int ColumnOrder::IndexAt(int position) const {
  if (position < 0 || position >= Count()) return -1;
  return order_[position];
}

void ColumnOrder::Move(int index, int position) {
  int from = PositionOf(index);
  if (from < 0) return;
  order_.erase(order_.begin() + from);
  position = std::clamp(position, 0, Count());
  order_.insert(order_.begin() + position, index);
}

bool ColumnOrder::Set(const std::vector<int>& order) {
  if (static_cast<int>(order.size()) != Count()) return false;
  std::vector<bool> seen(order.size(), false);
  for (int c : order) {
    if (c < 0 || c >= Count() || seen[c]) return false;
    seen[c] = true;
  }
  order_ = order;
  return true;
}

}  // namespace fyx::controls
