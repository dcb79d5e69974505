// The class library's CMenu over the handle API (menu.h, menu_resource.h).
// A CMenu that created, loaded or attached its menu destroys it when it is
// destroyed; Detach gives the handle up. GetSubMenu and FromHandle return
// temporary wrappers that never own their menu; the calling thread keeps
// them while their menu lives and drops them once it is gone.
#pragma once

#include <string>
#include <utility>

#include "platform/base/types.h"
#include "platform/menus/menu.h"
#include "platform/menus/menu_resource.h"

class CMenu {
 public:
  CMenu() = default;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;
  virtual ~CMenu() { DestroyMenu(); }

  HMENU m_hMenu = nullptr;
  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }
  static CMenu* FromHandle(HMENU h);
  BOOL Attach(HMENU h) {
    if (m_hMenu || !h) return FALSE;
    m_hMenu = h;
    return TRUE;
  }
  HMENU Detach() { return std::exchange(m_hMenu, nullptr); }

  BOOL CreateMenu() { return Attach(::CreateMenu()); }
  BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
  BOOL LoadMenu(UINT id) { return Attach(::LoadMenu(nullptr, id)); }
  BOOL DestroyMenu() {
    if (!m_hMenu) return FALSE;
    return ::DestroyMenu(Detach());
  }

  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const char* text = nullptr) {
    return ::AppendMenu(m_hMenu, flags, id, text);
  }
  BOOL AppendMenu(UINT flags, UINT_PTR id, const std::string& text) { return AppendMenu(flags, id, text.c_str()); }
  BOOL InsertMenu(UINT item, UINT flags, UINT_PTR id = 0, const char* text = nullptr) {
    return ::InsertMenu(m_hMenu, item, flags, id, text);
  }
  BOOL ModifyMenu(UINT item, UINT flags, UINT_PTR id = 0, const char* text = nullptr) {
    return ::ModifyMenu(m_hMenu, item, flags, id, text);
  }
  BOOL ModifyMenu(UINT item, UINT flags, UINT_PTR id, const std::string& text) {
    return ModifyMenu(item, flags, id, text.c_str());
  }
  BOOL RemoveMenu(UINT item, UINT flags) { return ::RemoveMenu(m_hMenu, item, flags); }
  BOOL DeleteMenu(UINT item, UINT flags) { return ::DeleteMenu(m_hMenu, item, flags); }
  UINT EnableMenuItem(UINT item, UINT flags) { return ::EnableMenuItem(m_hMenu, item, flags); }
  UINT CheckMenuItem(UINT item, UINT flags) { return ::CheckMenuItem(m_hMenu, item, flags); }
  UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
  CMenu* GetSubMenu(int pos) const { return FromHandle(::GetSubMenu(m_hMenu, pos)); }
  UINT GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
  UINT GetMenuItemID(int pos) const { return ::GetMenuItemID(m_hMenu, pos); }
  int GetMenuString(UINT item, std::string& text, UINT flags) const {
    text = ::GetMenuString(m_hMenu, item, flags);
    return ::GetMenuString(m_hMenu, item, nullptr, 0, flags);  // its length in 936 bytes
  }
  int GetMenuString(UINT item, char* buf, int n, UINT flags) const {
    return ::GetMenuString(m_hMenu, item, buf, n, flags);
  }

  // The owner is a window handle or any window object with GetSafeHwnd().
  BOOL TrackPopupMenu(UINT flags, int x, int y, HWND owner, const RECT* rect = nullptr) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner, rect);
  }
  template <class W>
  BOOL TrackPopupMenu(UINT flags, int x, int y, W* owner, const RECT* rect = nullptr) {
    return TrackPopupMenu(flags, x, y, owner ? owner->GetSafeHwnd() : nullptr, rect);
  }
};
