#include "platform/ui/control_util.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/metrics.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

namespace fyx::ui::detail {

void NotifyParent(HWND hwnd, UINT code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  const int id = GetDlgCtrlID(hwnd);
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)),
              reinterpret_cast<LPARAM>(hwnd));
}

// The frame and the caption only; the interior shows what lies under it.
void PaintGroupBox(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  if (!dc) return;
  RECT rc{};
  GetClientRect(h, &rc);
  const int top = rc.top + 6;
  HBRUSH edge = GetSysColorBrush(COLOR_3DSHADOW);
  const RECT lines[4] = {{rc.left, top, rc.right, top + 1},
                         {rc.left, rc.bottom - 1, rc.right, rc.bottom},
                         {rc.left, top, rc.left + 1, rc.bottom},
                         {rc.right - 1, top, rc.right, rc.bottom}};
  for (const RECT& line : lines) FillRect(dc, &line, edge);
  const std::string text = GetWindowTextString(h);
  if (!text.empty()) {
    HGDIOBJ oldFont = nullptr;
    if (HFONT font = fyx::ui::GetStoredFont(h)) oldFont = SelectObject(dc, font);
    HWND parent = GetParent(h);
    const LRESULT brush = parent ? SendMessage(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                               reinterpret_cast<LPARAM>(h))
                                 : 0;
    SIZE size{};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    RECT label{rc.left + 8, rc.top, rc.left + 8 + size.cx + 4, rc.top + size.cy};
    if (brush) FillRect(dc, &label, reinterpret_cast<HBRUSH>(brush));
    DrawText(dc, text, &label, DT_CENTER | DT_SINGLELINE);
    if (oldFont) SelectObject(dc, oldFont);
  }
  EndPaint(h, &ps);
}

void PaintControlText(HWND hwnd, UINT ctlcolor_msg, const std::string& text, UINT format,
                      COLORREF text_colour) {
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
  if (text_colour != CLR_INVALID) SetTextColor(dc, text_colour);
  if (!text.empty()) DrawText(dc, text, &rc, format);
  if (old_font) SelectObject(dc, old_font);
  EndPaint(hwnd, &ps);
}

}  // namespace fyx::ui::detail
