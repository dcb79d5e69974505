// The static control (see controls.h).
#include "platform/gdi/gdi_values.h"
#include "platform/ui/builtin_classes.h"
#include "platform/ui/control_util.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"

using namespace fyx::ui;
using namespace fyx::ui::detail;

namespace {

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)); }

LRESULT CALLBACK_Static(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCHITTEST:
      return (Style(h) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
      if (Style(h) & SS_NOTIFY) NotifyParent(h, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (Style(h) & SS_NOTIFY) NotifyParent(h, STN_DBLCLK);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case STM_SETICON: {
      HICON old = reinterpret_cast<HICON>(GetControlData(h));
      SetControlData(h, reinterpret_cast<void*>(wp));
      InvalidateRect(h, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(GetControlData(h));
    case WM_SETTEXT: {
      const LRESULT r = DefWindowProc(h, msg, wp, lp);
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case WM_PAINT: {
      const DWORD type = Style(h) & SS_TYPEMASK;
      UINT format = DT_WORDBREAK;
      if (type == SS_CENTER) format |= DT_CENTER;
      if (type == SS_RIGHT) format |= DT_RIGHT;
      if (Style(h) & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
      const bool has_text = type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
      PaintControlText(h, WM_CTLCOLORSTATIC, has_text ? GetWindowTextString(h) : std::string(), format);
      return 0;
    }
    default:
      return DefWindowProc(h, msg, wp, lp);
  }
}

}  // namespace

namespace fyx::ui {
void RegisterStaticClass() {
  RegisterBuiltinClass(WC_STATIC, CALLBACK_Static, 0, LoadCursor(nullptr, IDC_ARROW));
}
}  // namespace fyx::ui
