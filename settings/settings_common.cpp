#include "settings/settings_common.h"

#include <algorithm>
#include <cmath>

#include "core/host_controls.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "platform/ui/afx_dialog.h"
#include "platform/ui/afx_wnd.h"
#include "platform/ui/window.h"

namespace settings {

int NumberOf(const std::string& text) { return Atoi(text); }

double DecimalOf(const std::string& text) { return Atof(text); }

bool IsPositive(const std::string& text) { return Atof(text) > 0; }

std::string IntervalText(int tenths) {
  if (tenths % 10 == 0) return Format("%d", tenths / 10);
  return Format("%.1f", tenths * 0.1);
}

int IntervalTenths(const std::string& text) {
  // A small bias keeps "0.7" from reading as 6.999...
  return static_cast<int>(std::trunc(Atof(text) * 10 + (Atof(text) >= 0 ? 1e-9 : -1e-9)));
}

bool UserCanEdit(HWND dialog, int id) {
  const HWND item = ::GetDlgItem(dialog, id);
  return item != nullptr && (::GetWindowLongPtr(item, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

void ShownTexts::Remember(HWND dialog, std::initializer_list<int> ids) {
  for (int id : ids) {
    const HWND item = ::GetDlgItem(dialog, id);
    shown_[id] = item != nullptr ? GetWindowTextString(item) : std::string();
  }
}

bool ShownTexts::Untouched(int id, const std::string& text) const {
  const auto it = shown_.find(id);
  return it != shown_.end() && it->second == text;
}

bool ShownTexts::KeepsStored(int id, const std::string& text, int maxChars) const {
  return Untouched(id, text) && Len936(text) > static_cast<size_t>(std::max(maxChars, 0));
}

void MaxCharsIfTouched(CDataExchange* dx, const ShownTexts& shown, int id, const std::string& value,
                       int maxChars) {
  if (dx->m_bSaveAndValidate &&
      (shown.Untouched(id, value) || !UserCanEdit(dx->m_pDlgWnd->GetSafeHwnd(), id)))
    return;
  DDV_MaxChars(dx, value, maxChars);
}

void EnableItem(CWnd* dialog, int id, bool enable) {
  if (CWnd* item = dialog->GetDlgItem(id)) item->EnableWindow(enable ? TRUE : FALSE);
}

void ShowItem(CWnd* dialog, int id, bool show) {
  if (CWnd* item = dialog->GetDlgItem(id)) item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void ColourLabel(CLabel& label, COLORREF colour) {
  if (ILabelCtrl* ctrl = label.GetCtrl()) ctrl->SetTextColor(colour);
}

}  // namespace settings
