// Small helpers every source file of the smart-trading panel shares.
#pragma once

#include <cstring>
#include <string>

#include "module/globals.h"
#include "platform/controls/commctrl.h"
#include "services/sys_settings.h"
#include "platform/ui/afx_wnd.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace zn {

using ::Res;

// Loops over the group's accounts go on only while the module runs and
// this panel is the one registered.
inline bool PanelOpen(const CWnd* panel) {
  return !g_bExit && panel->m_hWnd != nullptr && g_hZnjyPanel.load() == panel->m_hWnd;
}

// A fixed text field up to its terminator or its end.
inline std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// Selects a price edit's text as the trader retypes it: its last nwtjgws
// characters (bwtjgws on) or all of it; nothing for an empty text.
inline void SelectPriceTail(CWnd* dlg, UINT id, const std::string& text) {
  HWND e = ::GetDlgItem(dlg->m_hWnd, static_cast<int>(id));
  if (e == nullptr || text.empty()) return;
  BOOL tail = TRUE;
  int digits = 2;
  {
    ScopedLock lock(SysSettingsLock);
    tail = SysSettings.bwtjgws;
    digits = SysSettings.nwtjgws;
  }
  const int len = static_cast<int>(text.size());
  ::SendMessage(e, EM_SETSEL, tail ? (len - digits > 0 ? len - digits : 0) : 0, tail ? len : -1);
  ::SendMessage(e, EM_SCROLLCARET, 0, 0);
}

// Background of every cell the panel writes.
inline constexpr COLORREF kCellBack = 0xFAFAFA;

}  // namespace zn
