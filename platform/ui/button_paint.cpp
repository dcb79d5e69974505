#include "platform/ui/button_paint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gdi/metrics.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"

namespace fyx::ui::detail {
namespace {

constexpr LRESULT kPushedState = 0x4;  // BM_GETSTATE: held down
constexpr int kUnchecked = static_cast<int>(BST_UNCHECKED);
constexpr int kChecked = static_cast<int>(BST_CHECKED);
constexpr int kIndeterminate = static_cast<int>(BST_INDETERMINATE);

enum class Look { kPush, kCheck, kRadio };

Look LookOf(DWORD style) {
  const DWORD type = style & BS_TYPEMASK;
  if (style & BS_PUSHLIKE) return Look::kPush;
  if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE)
    return Look::kCheck;
  if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) return Look::kRadio;
  return Look::kPush;
}

COLORREF Sys(int index) { return GetSysColor(index); }

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF c) {
  const RECT r{left, top, right, bottom};
  FillSolidRect(dc, &r, c);
}

// A disc of diameter d with its bounding square's top-left at (x, y), one
// fill per row.
void Disc(HDC dc, int x, int y, int d, COLORREF c) {
  const double radius = d / 2.0;
  for (int row = 0; row < d; ++row) {
    const double dy = row + 0.5 - radius;
    const double half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
    const int from = static_cast<int>(std::lround(radius - half)), to = static_cast<int>(std::lround(radius + half));
    if (to > from) Fill(dc, x + from, y + row, x + to, y + row + 1, c);
  }
}

// The check mark: seven columns three pixels tall, falling then rising,
// inside the box's interior (x, y its top-left).
void CheckMark(HDC dc, int x, int y, COLORREF c) {
  static constexpr int kTop[7] = {2, 3, 4, 3, 2, 1, 0};
  for (int i = 0; i < 7; ++i) Fill(dc, x + i, y + kTop[i], x + i + 1, y + kTop[i] + 3, c);
}

void PaintPush(HDC dc, const RECT& rc, DWORD style, bool sunk, bool enabled) {
  Fill(dc, rc.left, rc.top, rc.right, rc.bottom, Sys(COLOR_BTNFACE));
  RECT edge = rc;
  if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
    // The default button: a dark outline around the usual frame.
    RECT outline = edge;
    HBRUSH dark = GetSysColorBrush(COLOR_3DDKSHADOW);
    FrameRect(dc, &outline, dark);
    edge = RECT{edge.left + 1, edge.top + 1, edge.right - 1, edge.bottom - 1};
  }
  const int w = edge.right - edge.left, h = edge.bottom - edge.top;
  if (sunk) {
    Draw3dRect(dc, edge.left, edge.top, w, h, Sys(COLOR_3DDKSHADOW), Sys(COLOR_3DHIGHLIGHT));
    Draw3dRect(dc, edge.left + 1, edge.top + 1, w - 2, h - 2, Sys(COLOR_3DSHADOW), Sys(COLOR_3DLIGHT));
  } else {
    Draw3dRect(dc, edge.left, edge.top, w, h, Sys(COLOR_3DHIGHLIGHT), Sys(COLOR_3DDKSHADOW));
    Draw3dRect(dc, edge.left + 1, edge.top + 1, w - 2, h - 2, Sys(COLOR_3DLIGHT), Sys(COLOR_3DSHADOW));
  }
  (void)enabled;
}

void PaintMark(HDC dc, Look look, const RECT& box, int check, bool enabled) {
  const int x = box.left, y = box.top;
  if (look == Look::kCheck) {
    const int s = kButtonMarkSize;
    Draw3dRect(dc, x, y, s, s, Sys(COLOR_3DSHADOW), Sys(COLOR_3DHIGHLIGHT));
    Draw3dRect(dc, x + 1, y + 1, s - 2, s - 2, Sys(COLOR_3DDKSHADOW), Sys(COLOR_3DLIGHT));
    const bool grey = !enabled || check == kIndeterminate;
    Fill(dc, x + 2, y + 2, x + s - 2, y + s - 2, Sys(grey ? COLOR_BTNFACE : COLOR_WINDOW));
    if (check != kUnchecked) CheckMark(dc, x + 3, y + 3, Sys(grey ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    return;
  }
  const int d = kButtonMarkSize - 1;
  Disc(dc, x, y, d, Sys(COLOR_3DSHADOW));
  Disc(dc, x + 1, y + 1, d - 2, Sys(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  if (check == kChecked) Disc(dc, x + d / 2 - 2, y + d / 2 - 2, 4, Sys(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
}

}  // namespace

int ButtonTextRoom(DWORD type, int width) {
  return LookOf(type) == Look::kPush ? width - 2 * kPushTextMargin : width - kButtonTextIndent;
}

void PaintButton(HWND hwnd, COLORREF text_colour) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  const Look look = LookOf(style);
  const int check = static_cast<int>(SendMessage(hwnd, BM_GETCHECK, 0, 0));
  const bool pushed = (SendMessage(hwnd, BM_GETSTATE, 0, 0) & kPushedState) != 0;
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  HGDIOBJ old_font = nullptr;
  if (HFONT font = GetStoredFont(hwnd)) old_font = SelectObject(dc, font);
  // The parent chooses the text colour (and, but for push buttons, the background).
  const UINT ctlcolor = look == Look::kPush ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC;
  HWND parent = GetParent(hwnd);
  const LRESULT brush = parent ? SendMessage(parent, ctlcolor, reinterpret_cast<WPARAM>(dc),
                                             reinterpret_cast<LPARAM>(hwnd))
                               : DefWindowProc(hwnd, ctlcolor, reinterpret_cast<WPARAM>(dc),
                                               reinterpret_cast<LPARAM>(hwnd));
  RECT rc{};
  GetClientRect(hwnd, &rc);
  RECT text_box = rc;
  UINT format = DT_VCENTER | DT_SINGLELINE;
  if (look == Look::kPush) {
    const bool sunk = pushed || ((style & BS_PUSHLIKE) && check != kUnchecked);
    PaintPush(dc, rc, style, sunk, enabled);
    text_box = RECT{rc.left + kPushTextMargin, rc.top, rc.right - kPushTextMargin, rc.bottom};
    if (sunk) text_box = RECT{text_box.left + 1, text_box.top + 1, text_box.right + 1, text_box.bottom + 1};
    format |= DT_CENTER;
  } else {
    if (brush) FillRect(dc, &rc, reinterpret_cast<HBRUSH>(brush));
    const bool right = (style & BS_LEFTTEXT) != 0;
    const int top = rc.top + (rc.bottom - rc.top - kButtonMarkSize) / 2;
    const int left = right ? rc.right - kButtonMarkSize : rc.left;
    PaintMark(dc, look, RECT{left, top, left + kButtonMarkSize, top + kButtonMarkSize}, check, enabled);
    text_box = right ? RECT{rc.left, rc.top, rc.right - kButtonTextIndent, rc.bottom}
                     : RECT{rc.left + kButtonTextIndent, rc.top, rc.right, rc.bottom};
  }
  const std::string text = GetWindowTextString(hwnd);
  if (!text.empty()) {
    SetBkMode(dc, TRANSPARENT);
    if (!enabled) {
      SetTextColor(dc, Sys(COLOR_GRAYTEXT));
    } else if (text_colour != CLR_INVALID) {
      SetTextColor(dc, text_colour);
    }
    DrawText(dc, text, &text_box, format);
  }
  if (old_font) SelectObject(dc, old_font);
  EndPaint(hwnd, &ps);
}

void Arrow(HDC dc, const RECT& box, ArrowWay way, COLORREF ink) {
  const bool across = way == ArrowWay::kLeft || way == ArrowWay::kRight;
  const int along = across ? box.right - box.left : box.bottom - box.top;
  const int wide = across ? box.bottom - box.top : box.right - box.left;
  const int steps = std::max(0, std::min({4, along - 4, (wide - 3) / 2}));
  if (steps <= 0) return;
  const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  for (int i = 0; i < steps; ++i) {
    const int tip = way == ArrowWay::kUp || way == ArrowWay::kLeft ? i : steps - 1 - i;
    if (across) {
      const int x = cx - steps / 2 + tip;
      FillSolidRect(dc, x, cy - i, 1, 2 * i + 1, ink);
    } else {
      const int y = cy - steps / 2 + tip;
      FillSolidRect(dc, cx - i, y, 2 * i + 1, 1, ink);
    }
  }
}

}  // namespace fyx::ui::detail
