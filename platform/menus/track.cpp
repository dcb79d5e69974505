// The popup menu loop and its driver side (chooser, record of shown menus).
#include <mutex>
#include <sstream>
#include <utility>

#include "platform/menus/menu.h"
#include "platform/menus/menu_driver.h"
#include "platform/menus/menu_store.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace fyx::menus {
namespace {

struct Driver {
  std::mutex mu;
  MenuChooser chooser;           // guarded by mu
  ShownMenuObserver observer;    // guarded by mu
  std::vector<ShownMenu> shown;  // guarded by mu
};

Driver& TheDriver() {
  static Driver* d = new Driver;
  return *d;
}

std::vector<ShownItem> SnapshotLocked(HMENU h, int depth) {
  std::vector<ShownItem> out;
  Menu* m = FindMenuLocked(h);
  if (!m || depth > 16) return out;
  for (const MenuItem& it : m->items) {
    ShownItem s;
    s.text = it.text;
    s.flags = it.flags;
    s.separator = (it.flags & MF_SEPARATOR) != 0;
    s.grayed = (it.flags & MF_GRAYED) != 0;
    s.disabled = (it.flags & MF_DISABLED) != 0;
    s.checked = (it.flags & MF_CHECKED) != 0;
    s.column_break = (it.flags & (MF_MENUBARBREAK | MF_MENUBREAK)) != 0;
    if (it.sub) {
      s.popup = true;
      s.items = SnapshotLocked(it.sub, depth + 1);
    } else if (!s.separator) {
      s.id = it.id;
    }
    out.push_back(std::move(s));
  }
  return out;
}

// Whether id names a command the user can pick: enabled, and reached through
// enabled popups only.
bool Pickable(const std::vector<ShownItem>& items, UINT id) {
  for (const ShownItem& it : items) {
    if (it.grayed || it.disabled || it.separator) continue;
    if (it.popup ? Pickable(it.items, id) : it.id == id) return true;
  }
  return false;
}

const ShownItem* FindText(const std::vector<ShownItem>& items, std::string_view text) {
  for (const ShownItem& it : items) {
    if (it.popup) {
      if (const ShownItem* inner = FindText(it.items, text)) return inner;
    } else if (!it.separator && it.text == text) {
      return &it;
    }
  }
  return nullptr;
}

// What the menu loop does while it is open: serve the thread's pending
// sent, posted, paint and timer messages. Keyboard and mouse input belongs
// to the menu, not to the windows, so it stays queued (it comes after every
// posted message anyway); so does WM_QUIT. Bounded, so that a timer due
// every turn cannot hold the menu open.
bool IsInput(UINT m) { return (m >= 0x0100 && m <= 0x0109) || (m >= 0x0200 && m <= 0x020E); }

void ServePending() {
  MSG msg;
  for (int i = 0; i < 10000 && PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE); ++i) {
    if (msg.message == WM_QUIT || IsInput(msg.message)) return;
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) return;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void Describe(std::ostringstream& os, const std::vector<ShownItem>& items, int depth) {
  for (const ShownItem& it : items) {
    os << std::string(static_cast<size_t>(depth) * 2, ' ');
    if (it.separator) {
      os << "----";
    } else {
      os << '"' << it.text << '"';
      if (!it.popup) os << " [" << it.id << ']';
    }
    if (it.grayed) os << " grey";
    if (it.disabled) os << " disabled";
    if (it.checked) os << " checked";
    if (it.column_break) os << " break";
    os << '\n';
    if (it.popup) Describe(os, it.items, depth + 1);
  }
}

}  // namespace

MenuChooser SetMenuChooser(MenuChooser chooser) {
  std::lock_guard<std::mutex> lk(TheDriver().mu);
  return std::exchange(TheDriver().chooser, std::move(chooser));
}

ShownMenuObserver SetShownMenuObserver(ShownMenuObserver observer) {
  std::lock_guard<std::mutex> lk(TheDriver().mu);
  return std::exchange(TheDriver().observer, std::move(observer));
}

MenuChooser ChooseCommand(UINT id) {
  return [id](const ShownMenu&) { return id; };
}

MenuChooser ChooseText(std::string text) {
  return [text = std::move(text)](const ShownMenu& m) { return FindCommand(m, text); };
}

UINT FindCommand(const ShownMenu& menu, std::string_view text) {
  const ShownItem* it = FindText(menu.items, text);
  return it ? it->id : 0;
}

std::vector<ShownMenu> ShownMenus() {
  std::lock_guard<std::mutex> lk(TheDriver().mu);
  return TheDriver().shown;
}

void ClearShownMenus() {
  std::lock_guard<std::mutex> lk(TheDriver().mu);
  TheDriver().shown.clear();
}

std::string DescribeItems(const std::vector<ShownItem>& items) {
  std::ostringstream os;
  Describe(os, items, 0);
  return os.str();
}

std::string DescribeMenu(HMENU menu) {
  std::vector<ShownItem> items;
  {
    std::lock_guard<std::mutex> lk(TheMenuStore().mu);
    items = SnapshotLocked(menu, 0);
  }
  return DescribeItems(items);
}

}  // namespace fyx::menus

using namespace fyx::menus;

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT*) {
  if (reserved != 0 || !IsMenu(menu) || !IsWindow(owner)) return FALSE;
  // The loop serves the owner's queue, so only the owner's thread can run it.
  if (!fyx::ui::IsOwnerThread(owner)) return FALSE;
  ServePending();
  // Serving messages may have closed the owner or destroyed the menu.
  if (!IsWindow(owner) || !IsMenu(menu)) return FALSE;

  ShownMenu shown;
  shown.menu = menu;
  shown.owner = owner;
  shown.flags = flags;
  shown.at = POINT{x, y};
  {
    std::lock_guard<std::mutex> lk(TheMenuStore().mu);
    shown.items = SnapshotLocked(menu, 0);
  }
  MenuChooser chooser;
  {
    std::lock_guard<std::mutex> lk(TheDriver().mu);
    chooser = TheDriver().chooser;
  }
  UINT asked = chooser ? chooser(shown) : 0;
  if (asked != 0 && Pickable(shown.items, asked)) {
    shown.chosen = asked;
  } else {
    shown.refused = asked;
  }
  UINT chosen = shown.chosen;
  ShownMenuObserver observer;
  {
    std::lock_guard<std::mutex> lk(TheDriver().mu);
    observer = TheDriver().observer;
  }
  if (observer) observer(shown);
  {
    std::lock_guard<std::mutex> lk(TheDriver().mu);
    TheDriver().shown.push_back(std::move(shown));
  }
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  // Posted, so the owner sees the command after this call has returned.
  if (chosen != 0) PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
  return TRUE;
}
