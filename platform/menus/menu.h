// Menus: menu bars and popup menus as handles, their items, and the popup
// menu loop.
//
// A menu is an ordered list of items; an item is a command (id, text), a
// separator, or a popup (a sub-menu, owned by its parent and destroyed with
// it). Item flags keep the type and state bits as given (MF_GRAYED,
// MF_DISABLED, MF_CHECKED, MF_MENUBREAK, MF_MENUBARBREAK). Items are found
// by position (MF_BYPOSITION) or by command (MF_BYCOMMAND, the default),
// which searches sub-menus depth-first. Handles are never reused; a
// destroyed menu fails every call (0, -1 or FALSE as Win32 returns).
// Texts are UTF-8; GetMenuString buffers count bytes of the 936 form and
// never split a character.
//
// TrackPopupMenu is the popup loop. It first serves the calling thread's
// pending messages, as a modal loop does (keyboard and mouse input stays
// queued for after the menu: it would have gone to the menu), records the menu as shown
// (menu_driver.h), and asks the menu chooser which command the user picks
// (by default: none). A grey or disabled item, or one inside a grey or
// disabled popup, cannot be picked: the choice is refused and counts as
// none. Without TPM_RETURNCMD the picked command is POSTED to the owner as
// WM_COMMAND(MAKEWPARAM(id, 0), 0) and so arrives after the call has
// returned (never during it); the result is TRUE. With TPM_RETURNCMD the id
// is returned (0 for none) and nothing is posted.
//
// Menus may be built on any thread (the tables are locked briefly);
// TrackPopupMenu runs on the owner window's thread and fails (FALSE, nothing
// shown) on any other.
#pragma once

#include <string>

#include "platform/base/types.h"

// Item flags.
inline constexpr UINT MF_INSERT = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_BITMAP = 0x0004;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_MENUBARBREAK = 0x0020;
inline constexpr UINT MF_MENUBREAK = 0x0040;
inline constexpr UINT MF_HILITE = 0x0080;
inline constexpr UINT MF_OWNERDRAW = 0x0100;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_DEFAULT = 0x1000;
inline constexpr UINT MF_RIGHTJUSTIFY = 0x4000;

// TrackPopupMenu flags.
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);  // with its sub-menus
BOOL IsMenu(HMENU menu);

// With MF_POPUP, id is the sub-menu's HMENU (cast to UINT_PTR); the parent
// takes it over. A null text means "".
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, const char* text);
// Inserts before the item at `item` (MF_BYPOSITION; -1 or past the end
// appends) or before the command `item` (MF_BYCOMMAND).
BOOL InsertMenu(HMENU menu, UINT item, UINT flags, UINT_PTR id, const char* text);
// Replaces the item; a popup it replaces is destroyed.
BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT_PTR id, const char* text);
// RemoveMenu keeps a removed sub-menu alive (the caller owns it again);
// DeleteMenu destroys it.
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);

// Previous state (MF_ENABLED/MF_GRAYED/MF_DISABLED bits, or MF_CHECKED/
// MF_UNCHECKED), or 0xFFFFFFFF when the item does not exist.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
// The item's flags; for a popup, its item count in the high byte.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);

HMENU GetSubMenu(HMENU menu, int pos);
int GetMenuItemCount(HMENU menu);           // -1 for an invalid menu
UINT GetMenuItemID(HMENU menu, int pos);    // 0xFFFFFFFF for a popup or no item; 0 for a separator
// Copies the item's text (cut to n-1 bytes of the 936 form and to the
// buffer); returns its 936 length, 0 when there is no such item.
int GetMenuString(HMENU menu, UINT item, char* buf, int n, UINT flags);
std::string GetMenuString(HMENU menu, UINT item, UINT flags);

// reserved must be 0; rect is ignored (no dismissal area headless).
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

namespace fyx::menus {
size_t LiveMenuCount();  // for leak checks in tests
}  // namespace fyx::menus
