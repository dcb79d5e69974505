#include "platform/controls/date_time_picker.h"

#include <algorithm>

#include "platform/controls/commctrl.h"
#include "platform/controls/control_support.h"
#include "platform/controls/date_time_model.h"
#include "platform/controls/text_buffer.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/metrics.h"
#include "platform/kernel/clock.h"
#include "platform/ui/builtin_classes.h"
#include "platform/ui/button_paint.h"
#include "platform/ui/paint.h"

namespace fyx::controls {

namespace {

struct PickerState : ControlState {
  DateTimeModel model;
  HFONT font = nullptr;
  std::string format;  // DTM_SETFORMAT, kept
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

void Paint(HWND hwnd, PickerState* s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  FillSolidRect(dc, &rc, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  // The control draws its own sunken edge, as Windows' picker does, and
  // inside it the drop button (a date) or the spin (DTS_UPDOWN, a time).
  Draw3dRect(dc, &rc, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
  RECT inner = {rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
  Draw3dRect(dc, &inner, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
  inner = {inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
  const COLORREF ink = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  RECT button = {std::max<LONG>(inner.right - 16, inner.left), inner.top, inner.right, inner.bottom};
  if (Style(hwnd) & DTS_UPDOWN) {
    const LONG middle = (button.top + button.bottom) / 2;
    for (RECT half : {RECT{button.left, button.top, button.right, middle},
                      RECT{button.left, middle, button.right, button.bottom}}) {
      FillSolidRect(dc, &half, GetSysColor(COLOR_BTNFACE));
      Draw3dRect(dc, &half, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW));
      fyx::ui::detail::Arrow(dc, half, half.top == button.top ? fyx::ui::detail::ArrowWay::kUp
                                                               : fyx::ui::detail::ArrowWay::kDown, ink);
    }
  } else {
    FillSolidRect(dc, &button, GetSysColor(COLOR_BTNFACE));
    Draw3dRect(dc, &button, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW));
    fyx::ui::detail::Arrow(dc, button, fyx::ui::detail::ArrowWay::kDown, ink);
  }
  if (s->font) SelectObject(dc, s->font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  RECT text = {inner.left + 1, inner.top, button.left - 2, inner.bottom};
  DrawText(dc, s->model.Text(Style(hwnd)), &text,
           ((Style(hwnd) & DTS_RIGHTALIGN) ? DT_RIGHT : DT_LEFT) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  EndPaint(hwnd, &ps);
}

LRESULT HandlePicker(HWND hwnd, PickerState* s, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCDESTROY:
      return OnControlNcDestroy(hwnd, s, wp, lp);
    case WM_SETFONT:
      OnControlSetFont(hwnd, &s->font, wp, lp);
      return 0;
    case WM_PAINT:
      Paint(hwnd, s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_GETTEXT:
      return CopyWindowText(s->model.Text(Style(hwnd)), reinterpret_cast<char*>(lp), static_cast<int>(wp));
    case WM_GETTEXTLENGTH:
      return WindowTextLength(s->model.Text(Style(hwnd)));
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case DTM_GETSYSTEMTIME: {
      SYSTEMTIME* out = reinterpret_cast<SYSTEMTIME*>(lp);
      if (!out) return GDT_ERROR;
      if (s->model.IsNone()) return static_cast<LRESULT>(GDT_NONE);
      *out = s->model.Value();
      return static_cast<LRESULT>(GDT_VALID);
    }
    case DTM_SETSYSTEMTIME: {
      if (wp == GDT_NONE) {
        if (!(Style(hwnd) & DTS_SHOWNONE)) return FALSE;
        s->model.SetNone();
      } else {
        const SYSTEMTIME* in = reinterpret_cast<const SYSTEMTIME*>(lp);
        if (!in || !s->model.Set(*in)) return FALSE;
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case DTM_SETRANGE: {
      if (!s->model.SetRange(static_cast<DWORD>(wp), reinterpret_cast<const SYSTEMTIME*>(lp))) return FALSE;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case DTM_GETRANGE:
      return s->model.GetRange(reinterpret_cast<SYSTEMTIME*>(lp));
    case DTM_SETFORMAT:
      s->format = FromBuffer(reinterpret_cast<const char*>(lp));
      return TRUE;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

LRESULT PickerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE && !StateOf<PickerState>(hwnd)) {
    PickerState* s = new PickerState;
    SYSTEMTIME now;
    GetLocalTime(&now);
    s->model.Set(now);
    fyx::ui::SetControlData(hwnd, s);
  }
  PickerState* s = StateOf<PickerState>(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wp, lp);
  return RunGuarded(s, [&] { return HandlePicker(hwnd, s, msg, wp, lp); });
}

}  // namespace

bool SetDateTimeByUser(HWND picker, const SYSTEMTIME& st) {
  PickerState* s = StateOf<PickerState>(picker);
  if (!s) return false;
  return RunGuarded(s, [&]() -> LRESULT {
           if (!s->model.Set(st)) return FALSE;
           InvalidateRect(picker, nullptr, TRUE);
           NMDATETIMECHANGE nm;
           nm.dwFlags = static_cast<DWORD>(GDT_VALID);
           nm.st = s->model.Value();
           SendNotify(picker, DTN_DATETIMECHANGE, &nm.nmhdr);
           return TRUE;
         }) != 0;
}

void RegisterDateTimePickerClass() { fyx::ui::RegisterBuiltinClass(DATETIMEPICK_CLASS, PickerProc, 0); }

}  // namespace fyx::controls
