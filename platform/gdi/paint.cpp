#include "platform/gdi/paint.h"

#include "platform/gdi/metrics.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace fyx::gdi {

SurfacePtr ScreenSurface() {
  static const SurfacePtr screen = NewSurface(ScreenSize());
  return screen;
}

}  // namespace fyx::gdi

using namespace fyx::gdi;

namespace {

SIZE ClientSize(HWND hwnd) {
  RECT rc{};
  GetClientRect(hwnd, &rc);
  return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

}  // namespace

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  if (!ps || !IsWindow(hwnd)) return nullptr;
  RECT update{};
  BOOL erase = FALSE;
  fyx::ui::TakeUpdateRegion(hwnd, &update, &erase);
  HDC hdc = WindowDC(hwnd, ClientSize(hwnd), &update);
  *ps = PAINTSTRUCT{};
  ps->hdc = hdc;
  ps->rcPaint = update;
  ps->fErase = FALSE;
  if (erase) {
    LRESULT erased = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    ps->fErase = erased ? FALSE : TRUE;
  }
  return hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  DeleteDC(ps->hdc);
  return TRUE;
}

HDC GetDC(HWND hwnd) {
  if (!hwnd) {
    DeviceCaps caps;
    caps.dpi_x = caps.dpi_y = ScreenDpi();
    return SurfaceDC(ScreenSurface(), caps);
  }
  if (!IsWindow(hwnd)) return nullptr;
  return WindowDC(hwnd, ClientSize(hwnd), nullptr);
}

HDC GetWindowDC(HWND hwnd) { return GetDC(hwnd); }

int ReleaseDC(HWND, HDC hdc) { return DeleteDC(hdc) ? 1 : 0; }
