#include "platform/menus/menu.h"

#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/menus/menu_store.h"
#include "platform/text/cp936.h"
#include "platform/text/utf8_cut.h"

namespace fyx::menus {

MenuStore& TheMenuStore() {
  static MenuStore* store = new MenuStore;  // handles are global to the run
  return *store;
}

Menu* FindMenuLocked(HMENU h) {
  auto& menus = TheMenuStore().menus;
  auto it = menus.find(h);
  return it == menus.end() ? nullptr : &it->second;
}

namespace {

HMENU NewMenu(bool popup) {
  std::lock_guard<std::mutex> lk(TheMenuStore().mu);
  MenuStore& s = TheMenuStore();
  s.next_handle += 0x10;
  auto h = reinterpret_cast<HMENU>(s.next_handle);
  s.menus.emplace(h, Menu{popup, {}});
  return h;
}

void DestroyLocked(HMENU h) {
  Menu* m = FindMenuLocked(h);
  if (!m) return;
  std::vector<HMENU> subs;
  for (const MenuItem& it : m->items)
    if (it.sub) subs.push_back(it.sub);
  TheMenuStore().menus.erase(h);
  for (HMENU sub : subs) DestroyLocked(sub);
}

struct Found {
  Menu* menu = nullptr;
  size_t index = 0;
};

// By position in `menu`, or by command depth-first through its popups.
Found FindItemLocked(HMENU h, UINT item, UINT flags) {
  Menu* m = FindMenuLocked(h);
  if (!m) return {};
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return {};
    return Found{m, item};
  }
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& it = m->items[i];
    if (!it.sub && !(it.flags & MF_SEPARATOR) && it.id == item) return Found{m, i};
    if (it.sub) {
      Found inner = FindItemLocked(it.sub, item, flags);
      if (inner.menu) return inner;
    }
  }
  return {};
}

// A new item from the Win32 arguments; fails for a popup that is not a live menu.
bool MakeItemLocked(UINT flags, UINT_PTR id, const char* text, MenuItem* out) {
  MenuItem it;
  it.flags = flags & ~MF_BYPOSITION;
  if (flags & MF_POPUP) {
    it.sub = reinterpret_cast<HMENU>(id);
    if (!FindMenuLocked(it.sub)) return false;
  } else {
    it.id = static_cast<UINT>(id);
  }
  if (!(flags & MF_SEPARATOR)) it.text = text ? text : "";
  if (flags & MF_SEPARATOR) it.id = 0;
  *out = std::move(it);
  return true;
}

constexpr UINT kEnableBits = MF_GRAYED | MF_DISABLED;

}  // namespace

size_t LiveMenuCount() {
  std::lock_guard<std::mutex> lk(TheMenuStore().mu);
  return TheMenuStore().menus.size();
}

}  // namespace fyx::menus

using namespace fyx::menus;

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL DestroyMenu(HMENU menu) {
  std::lock_guard<std::mutex> lk(TheMenuStore().mu);
  if (!FindMenuLocked(menu)) return FALSE;
  DestroyLocked(menu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  std::lock_guard<std::mutex> lk(TheMenuStore().mu);
  return FindMenuLocked(menu) ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, const char* text) {
  std::lock_guard<std::mutex> lk(TheMenuStore().mu);
  Menu* m = FindMenuLocked(menu);
  MenuItem it;
  if (!m || !MakeItemLocked(flags, id, text, &it)) return FALSE;
  m->items.push_back(std::move(it));
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT item, UINT flags, UINT_PTR id, const char* text) {
  std::lock_guard<std::mutex> lk(TheMenuStore().mu);
  Menu* m = FindMenuLocked(menu);
  MenuItem it;
  if (!m || !MakeItemLocked(flags, id, text, &it)) return FALSE;
  if (flags & MF_BYPOSITION) {
    size_t at = item >= m->items.size() ? m->items.size() : item;
    m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(it));
    return TRUE;
  }
  Found f = FindItemLocked(menu, item, MF_BYCOMMAND);
  if (!f.menu) return FALSE;
  f.menu->items.insert(f.menu->items.begin() + static_cast<std::ptrdiff_t>(f.index), std::move(it));
  return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT_PTR id, const char* text) {
  std::lock_guard<std::mutex> lk(TheMenuStore().mu);
  Found f = FindItemLocked(menu, item, flags);
  MenuItem it;
  if (!f.menu || !MakeItemLocked(flags, id, text, &it)) return FALSE;
  HMENU old_sub = f.menu->items[f.index].sub;
  f.menu->items[f.index] = std::move(it);
  if (old_sub && old_sub != f.menu->items[f.index].sub) DestroyLocked(old_sub);
  return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) {
  std::lock_guard<std::mutex> lk(TheMenuStore().mu);
  Found f = FindItemLocked(menu, item, flags);
  if (!f.menu) return FALSE;
  f.menu->items.erase(f.menu->items.begin() + static_cast<std::ptrdiff_t>(f.index));
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) {
  std::lock_guard<std::mutex> lk(TheMenuStore().mu);
  Found f = FindItemLocked(menu, item, flags);
  if (!f.menu) return FALSE;
  HMENU sub = f.menu->items[f.index].sub;
  f.menu->items.erase(f.menu->items.begin() + static_cast<std::ptrdiff_t>(f.index));
  if (sub) DestroyLocked(sub);
  return TRUE;
}

namespace {

// Replaces the item's bits under mask with those of flags; the previous ones.
UINT SetStateBits(HMENU menu, UINT item, UINT flags, UINT mask) {
  std::lock_guard<std::mutex> lk(TheMenuStore().mu);
  Found f = FindItemLocked(menu, item, flags);
  if (!f.menu) return 0xFFFFFFFF;
  UINT& bits = f.menu->items[f.index].flags;
  UINT prev = bits & mask;
  bits = (bits & ~mask) | (flags & mask);
  return prev;
}

}  // namespace

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) { return SetStateBits(menu, item, flags, kEnableBits); }

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) { return SetStateBits(menu, item, flags, MF_CHECKED); }

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  std::lock_guard<std::mutex> lk(TheMenuStore().mu);
  Found f = FindItemLocked(menu, item, flags);
  if (!f.menu) return 0xFFFFFFFF;
  const MenuItem& it = f.menu->items[f.index];
  if (!it.sub) return it.flags;
  Menu* sub = FindMenuLocked(it.sub);
  UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
  return (count << 8) | (it.flags & 0xFF) | MF_POPUP;
}

HMENU GetSubMenu(HMENU menu, int pos) {
  std::lock_guard<std::mutex> lk(TheMenuStore().mu);
  Menu* m = FindMenuLocked(menu);
  if (!m || pos < 0 || static_cast<size_t>(pos) >= m->items.size()) return nullptr;
  return m->items[static_cast<size_t>(pos)].sub;
}

int GetMenuItemCount(HMENU menu) {
  std::lock_guard<std::mutex> lk(TheMenuStore().mu);
  Menu* m = FindMenuLocked(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int pos) {
  std::lock_guard<std::mutex> lk(TheMenuStore().mu);
  Menu* m = FindMenuLocked(menu);
  if (!m || pos < 0 || static_cast<size_t>(pos) >= m->items.size()) return 0xFFFFFFFF;
  const MenuItem& it = m->items[static_cast<size_t>(pos)];
  return it.sub ? 0xFFFFFFFF : it.id;
}

std::string GetMenuString(HMENU menu, UINT item, UINT flags) {
  std::lock_guard<std::mutex> lk(TheMenuStore().mu);
  Found f = FindItemLocked(menu, item, flags);
  return f.menu ? f.menu->items[f.index].text : std::string();
}

int GetMenuString(HMENU menu, UINT item, char* buf, int n, UINT flags) {
  std::string text;
  {
    std::lock_guard<std::mutex> lk(TheMenuStore().mu);
    Found f = FindItemLocked(menu, item, flags);
    if (!f.menu) {
      if (buf && n > 0) buf[0] = '\0';
      return 0;
    }
    text = f.menu->items[f.index].text;
  }
  if (!buf || n <= 0) return static_cast<int>(Len936(text));
  std::string cut = Cut936(text, static_cast<size_t>(n - 1));
  // The buffer holds UTF-8, which can be longer than the 936 form: cut again to fit.
  cut.resize(Utf8CutLength(cut, static_cast<size_t>(n - 1)));
  std::memcpy(buf, cut.data(), cut.size());
  buf[cut.size()] = '\0';
  return static_cast<int>(Len936(cut));
}
