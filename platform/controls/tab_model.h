// The state of a tab control without its window: items (text, item data,
// state) and the current selection. The first item inserted into an empty
// control becomes the selection; deleting the selected item leaves none;
// an out-of-range selection request changes nothing.
//
// Not thread-safe: the owning window's thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

namespace fyx::controls {

struct TabItem {
  std::string text;
  LPARAM param = 0;
  DWORD state = 0;
  int image = -1;
};

class TabModel {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  int Insert(int index, TabItem item);  // clamped to [0, count]; -1 if index < 0
  bool Delete(int index);
  void DeleteAll();
  TabItem* Item(int index);
  int Selection() const { return selection_; }
  // Returns the previous selection, or -1 (nothing changed) if out of range.
  int Select(int index);

 private:
  std::vector<TabItem> items_;
  int selection_ = -1;
};

}  // namespace fyx::controls
