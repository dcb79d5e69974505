// The table of open panel windows (PanelWindowTable) that hear of account
// changes, and the duplicate filter of the trigger engine's recent ids.
//
// Registration and removal run on the user-interface thread and hold
// PanelWindowLock for every write; a reader on another thread takes it too.
// RememberRecentId touches only the caller's ring; any thread.
#pragma once

#include "platform/base/types.h"

// Appends (window, active) unless 19 slots are in use.
void RegisterPanelWindow(HWND window, int active);
// Removes the window's slot, keeping the order of the others; an unknown
// window changes nothing.
void UnregisterPanelWindow(HWND window);

inline constexpr int kRecentIdSlots = 50;
// FALSE when id is among ring[0..count-1]; else stores it at ring[index] and
// returns TRUE. count and index are the caller's: it raises count up to 50
// and moves index on, wrapping from 49 to 0, so the ring always overwrites
// its oldest id and never forgets the ones it holds.
BOOL RememberRecentId(DWORD id, int count, int index, DWORD ring[kRecentIdSlots]);
