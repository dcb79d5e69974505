// A short memory of recently used values (the random piece sizes of one
// send, so that a draw can be told whether its size was used already).
// Holds up to 48 values: when the 49th new value comes, it is stored and
// the memory is emptied, so that the set never fills and a draw never
// waits on it for ever.
//
// Threads: its owner's only.
#pragma once

#include <array>
#include <cstdint>

class RecentValues {
 public:
  // FALSE when value was seen since the memory was last emptied; else it
  // is remembered and TRUE.
  bool IsNew(std::int64_t value);
  void Clear();

 private:
  static constexpr int kSlots = 49;
  std::array<std::int64_t, kSlots> values_{};
  int next_ = 0;
  int count_ = 0;
};
