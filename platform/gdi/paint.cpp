#include "platform/gdi/paint.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/metrics.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace fyx::gdi {

SurfacePtr ScreenSurface() {
  static const SurfacePtr screen = NewSurface(ScreenSize());
  return screen;
}

void ChangeSysColors(const std::vector<std::pair<int, COLORREF>>& colours) {
  for (const auto& [index, colour] : colours) SetSysColorValue(index, colour);
  std::vector<HWND> tops;
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&tops));
  for (HWND top : tops) {
    if (!IsWindow(top)) continue;
    SendMessage(top, WM_SYSCOLORCHANGE, 0, 0);
    SendMessageToDescendants(top, WM_SYSCOLORCHANGE, 0, 0, TRUE);
  }
}

}  // namespace fyx::gdi

using namespace fyx::gdi;

namespace {

// Drops the surfaces of destroyed windows once their number has doubled.
// IsWindow takes the window manager's lock, so it is asked with no drawing
// lock held.
void SweepSurfaces() {
  thread_local size_t sweep_at = 256;
  std::vector<HWND> all = WindowsWithSurfaces();
  if (all.size() < sweep_at) return;
  size_t alive = 0;
  for (HWND h : all) {
    if (IsWindow(h)) {
      ++alive;
    } else {
      DropWindowSurface(h);
    }
  }
  sweep_at = std::max<size_t>(256, 2 * alive);
}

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
  SweepSurfaces();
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
  SweepSurfaces();
  return WindowDC(hwnd, ClientSize(hwnd), nullptr);
}

HDC GetWindowDC(HWND hwnd) { return GetDC(hwnd); }

int ReleaseDC(HWND, HDC hdc) { return DeleteDC(hdc) ? 1 : 0; }
