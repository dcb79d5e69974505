#include "platform/controls/header_model.h"

#include <algorithm>

#include "platform/controls/commctrl.h"

namespace fyx::controls {

int HeaderModel::Insert(int index, HeaderItem item, int order) {
  if (index < 0) return -1;
  index = std::min(index, Count());
  items_.insert(items_.begin() + index, std::move(item));
  order_.Insert(index, order < 0 ? index : order);
  return index;
}

bool HeaderModel::Delete(int index) {
  if (index < 0 || index >= Count()) return false;
  items_.erase(items_.begin() + index);
  order_.Erase(index);
  return true;
}

HeaderItem* HeaderModel::Item(int index) {
  return index >= 0 && index < Count() ? &items_[index] : nullptr;
}
const HeaderItem* HeaderModel::Item(int index) const {
  return index >= 0 && index < Count() ? &items_[index] : nullptr;
}

bool HeaderModel::ItemRect(int index, int height, RECT* rc) const {
  int pos = order_.PositionOf(index);
  if (!rc || pos < 0) return false;
  int x = 0;
  for (int p = 0; p < pos; ++p) x += std::max(items_[order_.IndexAt(p)].width, 0);
  *rc = {x, 0, x + std::max(items_[index].width, 0), height};
  return true;
}

HeaderHit HeaderModel::HitTest(POINT pt, int width, int height) const {
  HeaderHit hit;
  if (pt.x < 0) hit.flags |= HHT_TOLEFT;
  if (pt.x >= width) hit.flags |= HHT_TORIGHT;
  if (pt.y < 0) hit.flags |= HHT_ABOVE;
  if (pt.y >= height) hit.flags |= HHT_BELOW;
  if (hit.flags) return hit;
  // Dividers first: a press near an edge resizes rather than clicks.
  int x = 0;
  for (int p = 0; p < order_.Count(); ++p) {
    int i = order_.IndexAt(p);
    x += std::max(items_[i].width, 0);
    if (pt.x >= x - kDividerSlop && pt.x < x + kDividerSlop) {
      // Of several zero-width items at one edge the last one is dragged.
      int last = i;
      for (int q = p + 1; q < order_.Count() && items_[order_.IndexAt(q)].width <= 0; ++q)
        last = order_.IndexAt(q);
      hit.item = last;
      hit.flags = HHT_ONDIVIDER;
      return hit;
    }
  }
  x = 0;
  for (int p = 0; p < order_.Count(); ++p) {
    int i = order_.IndexAt(p);
    int w = std::max(items_[i].width, 0);
    if (pt.x >= x && pt.x < x + w) {
      hit.item = i;
      hit.flags = HHT_ONHEADER;
      return hit;
    }
    x += w;
  }
  hit.flags = HHT_NOWHERE;
  return hit;
}

}  // namespace fyx::controls
