#include "platform/controls/tab_model.h"

#include <algorithm>

namespace fyx::controls {

int TabModel::Insert(int index, TabItem item) {
  if (index < 0) return -1;
  index = std::min(index, Count());
  items_.insert(items_.begin() + index, std::move(item));
  if (selection_ < 0)
    selection_ = 0;
  else if (selection_ >= index)
    ++selection_;
  return index;
}

bool TabModel::Delete(int index) {
  if (index < 0 || index >= Count()) return false;
  items_.erase(items_.begin() + index);
  if (selection_ == index)
    selection_ = -1;
  else if (selection_ > index)
    --selection_;
  return true;
}

void TabModel::DeleteAll() {
  items_.clear();
  selection_ = -1;
}

TabItem* TabModel::Item(int index) { return index >= 0 && index < Count() ? &items_[index] : nullptr; }

int TabModel::Select(int index) {
  if (index < 0 || index >= Count()) return -1;
  int previous = selection_;
  selection_ = index;
  return previous;
}

}  // namespace fyx::controls
