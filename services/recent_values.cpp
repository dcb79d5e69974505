#include "services/recent_values.h"

#include <cstddef>

bool RecentValues::IsNew(std::int64_t value) {
  for (int i = 0; i < count_; ++i)
    if (values_[static_cast<std::size_t>(i)] == value) return false;
  if (next_ == kSlots) next_ = 0;
  values_[static_cast<std::size_t>(next_++)] = value;
  if (++count_ == kSlots) Clear();
  return true;
}

void RecentValues::Clear() {
  values_.fill(0);
  count_ = 0;
  next_ = 0;
}
