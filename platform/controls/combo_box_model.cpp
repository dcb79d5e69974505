#include "platform/controls/combo_box_model.h"

#include "platform/text/cp936.h"

namespace fyx::controls {

int ComboBoxModel::Add(std::string text) {
  int index = Count();
  if (sorted_) {
    index = 0;
    while (index < Count() && CompareNoCase(items_[index].text, text) <= 0) ++index;
  }
  items_.insert(items_.begin() + index, ComboItem{std::move(text), 0});
  if (selection_ >= index) ++selection_;
  return index;
}

int ComboBoxModel::Insert(int index, std::string text) {
  if (index == -1) index = Count();
  if (index < 0 || index > Count()) return -1;
  items_.insert(items_.begin() + index, ComboItem{std::move(text), 0});
  if (selection_ >= index) ++selection_;
  return index;
}

bool ComboBoxModel::Delete(int index) {
  if (index < 0 || index >= Count()) return false;
  items_.erase(items_.begin() + index);
  if (selection_ == index)
    selection_ = -1;
  else if (selection_ > index)
    --selection_;
  return true;
}

void ComboBoxModel::Reset() {
  items_.clear();
  selection_ = -1;
}

ComboItem* ComboBoxModel::Item(int index) {
  return index >= 0 && index < Count() ? &items_[index] : nullptr;
}
const ComboItem* ComboBoxModel::Item(int index) const {
  return index >= 0 && index < Count() ? &items_[index] : nullptr;
}

int ComboBoxModel::Find(int start, const std::string& text, bool exact) const {
  const int n = Count();
  if (n == 0) return -1;
  if (start < -1 || start >= n) start = -1;
  for (int k = 1; k <= n; ++k) {
    int i = (start + k) % n;
    const std::string& t = items_[i].text;
    bool hit = exact ? EqualsNoCase(t, text)
                     : t.size() >= text.size() && EqualsNoCase(std::string_view(t).substr(0, text.size()), text);
    if (hit) return i;
  }
  return -1;
}

int ComboBoxModel::Select(int index) {
  selection_ = index >= 0 && index < Count() ? index : -1;
  return selection_;
}

}  // namespace fyx::controls
