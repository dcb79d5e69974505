// The test and scenario side of popup menus: the chooser that stands in for
// the user, and the record of every menu shown.
//
// The chooser is process-wide and is called on the thread that runs
// TrackPopupMenu, outside every platform lock, with a snapshot of the menu;
// it returns the command to pick, or 0 for none (also the default when no
// chooser is set). What it returns is checked: a command that is not in
// the menu, or is grey or disabled, is refused and nothing is picked.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace fyx::menus {

struct ShownItem {
  std::string text;
  UINT id = 0;  // 0 for separators and popups
  UINT flags = 0;
  bool separator = false;
  bool grayed = false;    // MF_GRAYED
  bool disabled = false;  // MF_DISABLED
  bool checked = false;
  bool column_break = false;  // MF_MENUBARBREAK or MF_MENUBREAK
  std::vector<ShownItem> items;  // a popup's items
  bool popup = false;
};

struct ShownMenu {
  HMENU menu = nullptr;
  HWND owner = nullptr;
  UINT flags = 0;
  POINT at;  // screen coordinates
  std::vector<ShownItem> items;
  UINT chosen = 0;   // the command picked, 0 for none
  UINT refused = 0;  // a command the chooser asked for that could not be picked
};

using MenuChooser = std::function<UINT(const ShownMenu& menu)>;
// Installs the chooser (an empty one: pick nothing) and returns the previous.
MenuChooser SetMenuChooser(MenuChooser chooser);

// Choosers for common cases: always the same command; the first command
// item whose text equals `text` (0 when there is none).
MenuChooser ChooseCommand(UINT id);
MenuChooser ChooseText(std::string text);
// The id of the first command item with that text, searching popups too.
UINT FindCommand(const ShownMenu& menu, std::string_view text);

// Told of each menu once its choice is made, on the tracking thread,
// outside every platform lock, before the command is posted or returned.
// Installs the observer (empty: none) and returns the previous.
using ShownMenuObserver = std::function<void(const ShownMenu& menu)>;
ShownMenuObserver SetShownMenuObserver(ShownMenuObserver observer);

// Every menu shown since the last clear, oldest first.
std::vector<ShownMenu> ShownMenus();
void ClearShownMenus();

// One line per item, indented for popups: "text [id] grey checked break".
std::string DescribeMenu(HMENU menu);
std::string DescribeItems(const std::vector<ShownItem>& items);

}  // namespace fyx::menus
