#include "platform/ui/control_util.h"

#include "platform/gdi/dc.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"

namespace fyx::ui::detail {

void NotifyParent(HWND hwnd, UINT code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  const int id = GetDlgCtrlID(hwnd);
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)),
              reinterpret_cast<LPARAM>(hwnd));
}

void PaintControlText(HWND hwnd, UINT ctlcolor_msg, const std::string& text, UINT format) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  HGDIOBJ old_font = nullptr;
  if (HFONT font = fyx::ui::GetStoredFont(hwnd)) old_font = SelectObject(dc, font);
  HWND parent = GetParent(hwnd);
  LRESULT brush = parent ? SendMessage(parent, ctlcolor_msg, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(hwnd))
                         : DefWindowProc(hwnd, ctlcolor_msg, reinterpret_cast<WPARAM>(dc),
                                         reinterpret_cast<LPARAM>(hwnd));
  RECT rc{};
  GetClientRect(hwnd, &rc);
  if (brush) FillRect(dc, &rc, reinterpret_cast<HBRUSH>(brush));
  if (!text.empty()) DrawText(dc, text, &rc, format);
  if (old_font) SelectObject(dc, old_font);
  EndPaint(hwnd, &ps);
}

}  // namespace fyx::ui::detail
