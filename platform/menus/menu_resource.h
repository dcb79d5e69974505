// Menu resources declared in code. resources/ registers each menu template
// under its id; LoadMenu builds a fresh menu bar from it each time (the
// caller destroys it), whose items are the template's popups and commands.
// Registration replaces a template of the same id; register at start-up,
// before menus are loaded (the registry is locked, so any thread may load).
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/menus/menu.h"

namespace fyx::menus {

struct MenuItemTemplate {
  std::string text;
  UINT id = 0;
  UINT flags = 0;                       // MF_SEPARATOR, MF_GRAYED, MF_CHECKED, MF_MENUBARBREAK...
  std::vector<MenuItemTemplate> items;  // a popup's items (MF_POPUP is implied when not empty)
  bool popup = false;                   // a popup even when it has no items
};

inline MenuItemTemplate Command(UINT id, std::string text, UINT flags = 0) {
  return MenuItemTemplate{std::move(text), id, flags, {}, false};
}
inline MenuItemTemplate Separator() { return MenuItemTemplate{"", 0, MF_SEPARATOR, {}, false}; }
inline MenuItemTemplate Popup(std::string text, std::vector<MenuItemTemplate> items, UINT flags = 0) {
  return MenuItemTemplate{std::move(text), 0, flags, std::move(items), true};
}

struct MenuTemplate {
  int id = 0;
  std::vector<MenuItemTemplate> items;
};

void RegisterMenuTemplate(const MenuTemplate& t);
const MenuTemplate* FindMenuTemplate(int id);  // valid until the next registration of that id

// Builds a menu from a template (a popup menu when popup is true).
HMENU BuildMenu(const std::vector<MenuItemTemplate>& items, bool popup);

}  // namespace fyx::menus

// From the registered templates; the instance is not consulted (the module
// has one resource module here). 0 when no template has that id.
HMENU LoadMenu(HINSTANCE inst, UINT id);
HMENU LoadMenu(HINSTANCE inst, const char* name);  // MAKEINTRESOURCE(id) only
