#include "platform/menus/afx_menu.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

CMenu* CMenu::FromHandle(HMENU h) {
  if (!h) return nullptr;
  struct Release {
    void operator()(CMenu* m) const {
      m->Detach();
      delete m;
    }
  };
  // Temporary wrappers of this thread; dead menus are swept when the map has doubled.
  thread_local std::unordered_map<HMENU, std::unique_ptr<CMenu, Release>> temps;
  thread_local size_t sweep_at = 64;
  auto it = temps.find(h);
  if (it != temps.end()) return it->second.get();
  if (temps.size() >= sweep_at) {
    std::erase_if(temps, [](const auto& e) { return !IsMenu(e.first); });
    sweep_at = std::max<size_t>(64, 2 * temps.size());
  }
  auto* m = new CMenu;
  m->m_hMenu = h;
  temps.emplace(h, std::unique_ptr<CMenu, Release>(m));
  return m;
}
