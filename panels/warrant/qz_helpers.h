// Small helpers every source file of the warrant panel shares.
#pragma once

#include <cstring>
#include <string>

#include "module/globals.h"
#include "platform/ui/afx_wnd.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace qz {

using ::Res;

// Loops that send or fill go on only while the module runs and this panel
// is the one registered.
inline bool PanelOpen(const CWnd* panel) {
  return !g_bExit && panel->m_hWnd != nullptr && g_hQzPanel.load() == panel->m_hWnd;
}

// While the module runs and a panel is registered (list fills that may
// pump messages).
inline bool Live() { return !g_bExit && g_hQzPanel.load() != nullptr; }

// A fixed text field up to its terminator or its end.
inline std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace qz
