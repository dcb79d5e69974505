#include "settings/settings_common.h"

#include <cmath>

#include "core/host_controls.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "platform/ui/afx_wnd.h"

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
