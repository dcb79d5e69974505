#include "platform/controls/list_view_model.h"

#include <algorithm>

#include "platform/controls/commctrl.h"

namespace fyx::controls {

namespace {
constexpr UINT kStateBits = LVIS_FOCUSED | LVIS_SELECTED | LVIS_CUT | LVIS_DROPHILITED;
}

int ListViewModel::InsertColumn(int index, ListColumn column, int order) {
  if (index < 0) return -1;
  index = std::min(index, ColumnCount());
  for (auto& it : items_)
    if (static_cast<int>(it->texts.size()) > index) it->texts.insert(it->texts.begin() + index, std::string());
  columns_.insert(columns_.begin() + index, std::move(column));
  order_.Insert(index, order < 0 ? index : order);
  return index;
}

bool ListViewModel::DeleteColumn(int index) {
  if (index < 0 || index >= ColumnCount()) return false;
  columns_.erase(columns_.begin() + index);
  order_.Erase(index);
  for (auto& it : items_) {
    if (static_cast<int>(it->texts.size()) > index) it->texts.erase(it->texts.begin() + index);
  }
  SetScrollX(scroll_x_);
  return true;
}

ListColumn* ListViewModel::Column(int index) {
  return index >= 0 && index < ColumnCount() ? &columns_[index] : nullptr;
}
const ListColumn* ListViewModel::Column(int index) const {
  return index >= 0 && index < ColumnCount() ? &columns_[index] : nullptr;
}

int ListViewModel::InsertItem(int index, std::string text, LPARAM param, UINT state) {
  if (index < 0) return -1;
  index = std::min(index, ItemCount());
  auto it = std::make_unique<ListItem>();
  it->texts.push_back(std::move(text));
  it->param = param;
  it->state = state & ~LVIS_FOCUSED;
  items_.insert(items_.begin() + index, std::move(it));
  ++mutations_;
  if (focused_ >= index) ++focused_;
  if (state & LVIS_FOCUSED) {
    if (focused_ >= 0) items_[focused_]->state &= ~LVIS_FOCUSED;
    items_[index]->state |= LVIS_FOCUSED;
    focused_ = index;
  }
  return index;
}

bool ListViewModel::DeleteItem(int index) {
  if (index < 0 || index >= ItemCount()) return false;
  items_.erase(items_.begin() + index);
  ++mutations_;
  if (focused_ == index)
    focused_ = -1;
  else if (focused_ > index)
    --focused_;
  ClampTop();
  return true;
}

void ListViewModel::DeleteAllItems() {
  items_.clear();
  ++mutations_;
  focused_ = -1;
  top_ = 0;
}

ListItem* ListViewModel::Item(int index) {
  return index >= 0 && index < ItemCount() ? items_[index].get() : nullptr;
}
const ListItem* ListViewModel::Item(int index) const {
  return index >= 0 && index < ItemCount() ? items_[index].get() : nullptr;
}

bool ListViewModel::SetText(int item, int sub_item, std::string text) {
  ListItem* it = Item(item);
  if (!it || sub_item < 0 || (sub_item > 0 && sub_item >= ColumnCount())) return false;
  if (static_cast<int>(it->texts.size()) <= sub_item) it->texts.resize(sub_item + 1);
  it->texts[sub_item] = std::move(text);
  return true;
}

std::string ListViewModel::Text(int item, int sub_item) const {
  const ListItem* it = Item(item);
  if (!it || sub_item < 0 || sub_item >= static_cast<int>(it->texts.size())) return {};
  return it->texts[sub_item];
}

std::vector<StateChange> ListViewModel::PlanState(int item, UINT state, UINT mask,
                                                  bool single_sel) const {
  std::vector<StateChange> out;
  auto change = [&](int i, UINT next) {
    UINT old = items_[i]->state;
    if (old != next) out.push_back({i, old, next});
  };
  if (item < 0) {
    // Every item: focus can go to at most one, so setting it on all is refused.
    UINT m = mask;
    if (state & mask & LVIS_FOCUSED) m &= ~LVIS_FOCUSED;
    if (single_sel && (state & mask & LVIS_SELECTED)) m &= ~LVIS_SELECTED;
    for (int i = 0; i < ItemCount(); ++i) change(i, (items_[i]->state & ~m) | (state & m));
    return out;
  }
  if (item >= ItemCount()) return out;
  UINT sets = state & mask;
  if ((sets & LVIS_FOCUSED) && focused_ >= 0 && focused_ != item)
    change(focused_, items_[focused_]->state & ~LVIS_FOCUSED);
  if (single_sel && (sets & LVIS_SELECTED)) {
    for (int i = 0; i < ItemCount(); ++i)
      if (i != item && (items_[i]->state & LVIS_SELECTED)) change(i, items_[i]->state & ~LVIS_SELECTED);
  }
  change(item, (items_[item]->state & ~mask) | sets);
  return out;
}

void ListViewModel::ApplyState(int item, UINT new_state) {
  ListItem* it = Item(item);
  if (!it) return;
  if (new_state & LVIS_FOCUSED) {
    if (focused_ >= 0 && focused_ != item) items_[focused_]->state &= ~LVIS_FOCUSED;
    focused_ = item;
  } else if (focused_ == item) {
    focused_ = -1;
  }
  it->state = new_state;
}

int ListViewModel::NextItem(int start, UINT flags) const {
  UINT want = flags & kStateBits;
  auto ok = [&](int i) { return (items_[i]->state & want) == want; };
  if (flags & LVNI_ABOVE) {
    for (int i = std::min(start, ItemCount()) - 1; i >= 0; --i)
      if (ok(i)) return i;
    return -1;
  }
  if (want == LVIS_FOCUSED && start < 0) return focused_;
  for (int i = std::max(start + 1, 0); i < ItemCount(); ++i)
    if (ok(i)) return i;
  return -1;
}

int ListViewModel::SelectedCount() const {
  return static_cast<int>(std::count_if(items_.begin(), items_.end(),
                                        [](const auto& it) { return (it->state & LVIS_SELECTED) != 0; }));
}

bool ListViewModel::Sort(const std::function<int(LPARAM, LPARAM)>& cmp, bool by_index) {
  return SortWith(cmp, by_index);
}

bool ListViewModel::Sort(int (*cmp)(LPARAM, LPARAM, LPARAM), LPARAM data, const bool* stop, bool by_index) {
  return SortWith([cmp, data, stop](LPARAM a, LPARAM b) { return *stop ? 0 : cmp(a, b, data); }, by_index);
}

template <class Cmp>
bool ListViewModel::SortWith(const Cmp& cmp, bool by_index) {
  const int n = ItemCount();
  if (n < 2) return true;
  // The comparison gets each item's lParam (or index) as it is at the start.
  std::vector<LPARAM> params(n);
  for (int i = 0; i < n; ++i) params[i] = by_index ? static_cast<LPARAM>(i) : items_[i]->param;
  const unsigned before = mutations_;
  // Bottom-up merge sort of positions: stable, and safe whatever cmp returns.
  std::vector<int> a(n), b(n);
  for (int i = 0; i < n; ++i) a[i] = i;
  for (int width = 1; width < n; width *= 2) {
    for (int lo = 0; lo < n; lo += 2 * width) {
      int mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      int i = lo, j = mid, k = lo;
      while (i < mid && j < hi) b[k++] = cmp(params[a[i]], params[a[j]]) > 0 ? a[j++] : a[i++];
      while (i < mid) b[k++] = a[i++];
      while (j < hi) b[k++] = a[j++];
    }
    a.swap(b);
  }
  if (mutations_ != before || ItemCount() != n) return false;
  std::vector<std::unique_ptr<ListItem>> sorted;
  sorted.reserve(n);
  int focused = -1;
  for (int i = 0; i < n; ++i) {
    if (a[i] == focused_) focused = i;  // the focus moves with its item
    sorted.push_back(std::move(items_[a[i]]));
  }
  items_ = std::move(sorted);
  focused_ = focused;
  return true;
}

void ListViewModel::SetMetrics(const ReportMetrics& m) {
  metrics_ = m;
  if (metrics_.row_height < 1) metrics_.row_height = 1;
  ClampTop();
}

void ListViewModel::SetClientSize(int cx, int cy) {
  client_ = {cx, cy};
  ClampTop();
  SetScrollX(scroll_x_);
}

void ListViewModel::SetTopIndex(int top) {
  top_ = top;
  ClampTop();
}

void ListViewModel::ClampTop() {
  int max_top = std::max(0, ItemCount() - std::max(CountPerPage(), 1));
  top_ = std::clamp(top_, 0, max_top);
}

void ListViewModel::SetScrollX(int x) {
  scroll_x_ = std::clamp(x, 0, std::max(0, TotalWidth() - client_.cx));
}

int ListViewModel::CountPerPage() const {
  return std::max(0, (client_.cy - metrics_.header_height) / metrics_.row_height);
}

int ListViewModel::TotalWidth() const {
  int w = 0;
  for (const ListColumn& c : columns_) w += std::max(c.width, 0);
  return w;
}

int ListViewModel::ColumnLeft(int index) const {
  int pos = order_.PositionOf(index);
  if (pos < 0) return 0;
  int x = -scroll_x_;
  for (int p = 0; p < pos; ++p) x += std::max(columns_[order_.IndexAt(p)].width, 0);
  return x;
}

bool ListViewModel::ItemRect(int item, int code, RECT* rc) const {
  if (!rc || item < 0 || item >= ItemCount()) return false;
  int top = metrics_.header_height + (item - top_) * metrics_.row_height;
  *rc = {-scroll_x_, top, -scroll_x_ + TotalWidth(), top + metrics_.row_height};
  if (code == LVIR_BOUNDS || code == LVIR_SELECTBOUNDS) return true;
  if (ColumnCount() == 0) {
    rc->right = rc->left;
    return code == LVIR_ICON || code == LVIR_LABEL;
  }
  int left = ColumnLeft(0);
  int right = left + std::max(columns_[0].width, 0);
  int icon = std::min(left + metrics_.state_icon_width, right);
  if (code == LVIR_ICON) {
    rc->left = icon;
    rc->right = icon;
    return true;
  }
  if (code == LVIR_LABEL) {
    rc->left = icon;
    rc->right = right;
    return true;
  }
  return false;
}

bool ListViewModel::SubItemRect(int item, int sub_item, int code, RECT* rc) const {
  if (!rc || item < 0 || item >= ItemCount() || sub_item < 0) return false;
  if (sub_item == 0) return ItemRect(item, code, rc);
  if (sub_item >= ColumnCount()) return false;
  if (!ItemRect(item, LVIR_BOUNDS, rc)) return false;
  rc->left = ColumnLeft(sub_item);
  rc->right = rc->left + std::max(columns_[sub_item].width, 0);
  if (code == LVIR_ICON) rc->right = rc->left;
  return code == LVIR_BOUNDS || code == LVIR_ICON || code == LVIR_LABEL;
}

ListHit ListViewModel::HitTest(POINT pt, bool full_row_select, bool sub_items) const {
  ListHit hit;
  if (pt.x < 0) hit.flags |= LVHT_TOLEFT;
  if (pt.x >= client_.cx) hit.flags |= LVHT_TORIGHT;
  if (pt.y < 0) hit.flags |= LVHT_ABOVE;
  if (pt.y >= client_.cy) hit.flags |= LVHT_BELOW;
  if (hit.flags) return hit;
  hit.flags = LVHT_NOWHERE;
  if (pt.y < metrics_.header_height || ColumnCount() == 0) return hit;
  int row = top_ + (pt.y - metrics_.header_height) / metrics_.row_height;
  if (row >= ItemCount()) return hit;
  int column = -1;
  for (int p = 0; p < order_.Count(); ++p) {
    int c = order_.IndexAt(p);
    int left = ColumnLeft(c);
    if (pt.x >= left && pt.x < left + std::max(columns_[c].width, 0)) {
      column = c;
      break;
    }
  }
  if (column < 0) return hit;
  if (column == 0) {
    hit.item = row;
    hit.flags = pt.x < ColumnLeft(0) + metrics_.state_icon_width ? LVHT_ONITEMSTATEICON
                                                                 : LVHT_ONITEMLABEL;
  } else if (full_row_select || sub_items) {
    hit.item = row;
    hit.flags = LVHT_ONITEMLABEL;
  }
  if (sub_items && hit.item >= 0) hit.sub_item = column;
  return hit;
}

bool ListViewModel::EnsureVisible(int item, bool partial_ok) {
  if (item < 0 || item >= ItemCount()) return false;
  int old = top_;
  int per_page = CountPerPage();
  if (item < top_) {
    top_ = item;
  } else {
    int row_top = metrics_.header_height + (item - top_) * metrics_.row_height;
    bool partly = row_top < client_.cy;
    if (item >= top_ + per_page && !(partial_ok && partly)) top_ = item - std::max(per_page, 1) + 1;
  }
  ClampTop();
  return top_ != old;
}

void ListViewModel::VisibleRange(int top, int bottom, int* first, int* last_excl) const {
  int rh = metrics_.row_height;
  int y0 = std::max(top, metrics_.header_height) - metrics_.header_height;
  int y1 = bottom - metrics_.header_height;
  int f = top_ + y0 / rh;
  int l = y1 <= 0 ? f : top_ + (y1 + rh - 1) / rh;
  *first = std::clamp(f, 0, ItemCount());
  *last_excl = std::clamp(l, *first, ItemCount());
}

}  // namespace fyx::controls
