// Comparison of two cell texts for a column kind and a sort direction.
//
// Both texts are trimmed of white space in place. Kinds: 1 integers
// (leading digits, 0 when none), 2 byte strings (unsigned bytes, a shorter
// prefix first), 3 numbers compared in single precision (a comparison with
// a text that is not a number is equal), 4 integers with every negative
// number after every other one (so -1 sorts after 5 ascending), 5 64-bit
// signed integers; any other kind is 0. Integers are read whole (saturated
// at the 64-bit limits), never cut to 32 bits. Order 1 and 3 ascending (1
// when a is greater, -1 when smaller), 2 and 4 descending; 0 when equal or
// for any other order.
//
// A sort reads each row's text once into CellSortKeys and compares there,
// which gives the answers CompareCellText gives for the texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

int CompareCellText(std::string& a, std::string& b, int order, int type);

// 1 for the ascending orders, -1 for the descending ones, 0 for any other.
int CellSortSign(int order);

// The keys of one kind, by the place each was added in.
class CellSortKeys {
 public:
  explicit CellSortKeys(int kind) : kind_(kind) {}
  void Reserve(std::size_t n);
  void Add(std::string trimmed);  // an already trimmed text
  std::size_t Size() const { return size_; }
  // 1, 0 or -1 as key a compares with key b in ascending order.
  int Ascending(std::size_t a, std::size_t b) const;

 private:
  int kind_;
  std::size_t size_ = 0;
  std::vector<std::int64_t> numbers_;  // kinds 1, 4, 5
  std::vector<float> reals_;           // kind 3
  std::vector<std::string> texts_;     // kind 2
};
