// Private to platform/menus: the menu table behind HMENU handles. One mutex
// guards it; it is never held while a message is sent, posted or served, nor
// while the chooser runs.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/types.h"

namespace fyx::menus {

struct MenuItem {
  UINT flags = 0;         // type and state bits, MF_BYPOSITION stripped
  UINT id = 0;            // commands
  HMENU sub = nullptr;    // popups (owned)
  std::string text;
};

struct Menu {
  bool popup = false;
  std::vector<MenuItem> items;
};

struct MenuStore {
  std::mutex mu;
  std::uintptr_t next_handle = 0x40000000;
  std::unordered_map<HMENU, Menu> menus;
};

MenuStore& TheMenuStore();
Menu* FindMenuLocked(HMENU h);

}  // namespace fyx::menus
