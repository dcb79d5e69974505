#include "platform/menus/menu_resource.h"

#include <map>
#include <memory>
#include <mutex>

namespace fyx::menus {
namespace {

struct Registry {
  std::mutex mu;
  std::map<int, std::unique_ptr<MenuTemplate>> templates;  // guarded by mu
};

Registry& TheRegistry() {
  static Registry* r = new Registry;
  return *r;
}

}  // namespace

void RegisterMenuTemplate(const MenuTemplate& t) {
  std::lock_guard<std::mutex> lk(TheRegistry().mu);
  auto& slot = TheRegistry().templates[t.id];
  if (slot) {
    *slot = t;
  } else {
    slot = std::make_unique<MenuTemplate>(t);
  }
}

const MenuTemplate* FindMenuTemplate(int id) {
  std::lock_guard<std::mutex> lk(TheRegistry().mu);
  auto it = TheRegistry().templates.find(id);
  return it == TheRegistry().templates.end() ? nullptr : it->second.get();
}

HMENU BuildMenu(const std::vector<MenuItemTemplate>& items, bool popup) {
  HMENU menu = popup ? CreatePopupMenu() : CreateMenu();
  for (const MenuItemTemplate& it : items) {
    if (it.popup || !it.items.empty()) {
      HMENU sub = BuildMenu(it.items, true);
      AppendMenu(menu, (it.flags & ~MF_SEPARATOR) | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), it.text.c_str());
    } else {
      AppendMenu(menu, it.flags, it.id, it.text.c_str());
    }
  }
  return menu;
}

}  // namespace fyx::menus

HMENU LoadMenu(HINSTANCE, UINT id) {
  std::vector<fyx::menus::MenuItemTemplate> items;
  {
    std::lock_guard<std::mutex> lk(fyx::menus::TheRegistry().mu);
    auto& map = fyx::menus::TheRegistry().templates;
    auto it = map.find(static_cast<int>(id));
    if (it == map.end()) return nullptr;
    items = it->second->items;
  }
  return fyx::menus::BuildMenu(items, false);
}

HMENU LoadMenu(HINSTANCE inst, const char* name) {
  auto v = reinterpret_cast<std::uintptr_t>(name);
  if ((v >> 16) != 0) return nullptr;  // named menus are not used
  return LoadMenu(inst, static_cast<UINT>(v));
}
