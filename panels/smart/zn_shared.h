// Small helpers every source file of the smart-trading panel shares.
#pragma once

#include <cstring>
#include <string>

#include "module/globals.h"
#include "platform/ui/afx_wnd.h"
#include "tessel/mlang/mlang.h"

namespace zn {

// A string of the module's table, "" when it has none.
inline const char* Res(UINT id) {
  const char* text = GetResString(nullptr, id);
  return text != nullptr ? text : "";
}

// Loops over the group's accounts go on only while the module runs and
// this panel is the one registered.
inline bool PanelOpen(const CWnd* panel) {
  return !g_bExit && panel->m_hWnd != nullptr && g_hZnjyPanel.load() == panel->m_hWnd;
}

// A fixed text field up to its terminator or its end.
inline std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// Background of every cell the panel writes.
inline constexpr COLORREF kCellBack = 0xFAFAFA;

}  // namespace zn
