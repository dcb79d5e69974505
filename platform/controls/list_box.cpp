#include "platform/controls/list_box.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/metrics.h"
#include "platform/ui/builtin_classes.h"
#include "platform/ui/paint.h"

namespace fyx::controls {

namespace {

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc) {
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillSolidRect(dc, &rc, GetSysColor(COLOR_WINDOW));
        EndPaint(hwnd, &ps);
      }
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

void RegisterListBoxClass() { fyx::ui::RegisterBuiltinClass(WC_LISTBOX, ListBoxProc, CS_DBLCLKS); }

}  // namespace fyx::controls
