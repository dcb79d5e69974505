// The state of a combo box without its window: the items (text and item
// data), the selection and, for a drop-down combo, nothing else (its edit
// text lives in the edit child). A sorted box (CBS_SORT) inserts by
// CompareNoCase order of the 936 forms, after equal texts; an unsorted box
// appends. Searches start after the given index and wrap round (start -1:
// from the first item) and ignore ASCII case; FindString matches a prefix,
// FindExact the whole text.
//
// Not thread-safe: the owning window's thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

namespace fyx::controls {

struct ComboItem {
  std::string text;
  LPARAM data = 0;
};

class ComboBoxModel {
 public:
  explicit ComboBoxModel(bool sorted = false) : sorted_(sorted) {}

  int Count() const { return static_cast<int>(items_.size()); }
  int Add(std::string text);                // index of the new item
  int Insert(int index, std::string text);  // -1: at the end; -1 (CB_ERR) if out of range
  bool Delete(int index);
  void Reset();
  ComboItem* Item(int index);
  const ComboItem* Item(int index) const;
  int Find(int start, const std::string& text, bool exact) const;  // -1 if none

  int Selection() const { return selection_; }
  // Out of range (or -1) clears the selection; returns the new selection.
  int Select(int index);

 private:
  bool sorted_;
  std::vector<ComboItem> items_;
  int selection_ = -1;
};

}  // namespace fyx::controls
