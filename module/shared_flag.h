// A flag of a record that several threads read and write without a lock
// (the trigger workers, the tip list, the order threads). Each access is
// atomic, so no thread reads a torn or stale-forever value; the hand-over of
// the record itself still goes through its owner's protocol. It copies by
// value, so the records stay plain values.
#pragma once

#include <atomic>

class SharedFlag {
 public:
  constexpr SharedFlag(int value = 0) : value_(value) {}  // NOLINT: a flag reads as an int
  SharedFlag(const SharedFlag& other) : value_(other.value_.load()) {}
  SharedFlag& operator=(const SharedFlag& other) {
    value_.store(other.value_.load());
    return *this;
  }
  SharedFlag& operator=(int value) {
    value_.store(value);
    return *this;
  }
  operator int() const { return value_.load(); }  // NOLINT
  // Sets the flag and returns what it was.
  int Exchange(int value) { return value_.exchange(value); }
  // Sets desired when the flag is expected; true when it did.
  bool CompareExchange(int expected, int desired) { return value_.compare_exchange_strong(expected, desired); }

 private:
  std::atomic<int> value_;
};
