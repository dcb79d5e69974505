#include "platform/controls/control_support.h"

#include <cstdlib>

#include "platform/controls/text_buffer.h"
#include "platform/gdi/metrics.h"
#include "platform/gdi/objects.h"
#include "platform/text/cp936.h"

namespace fyx::controls {

LRESULT OnControlNcDestroy(HWND hwnd, ControlState* s, WPARAM wp, LPARAM lp) {
  fyx::ui::SetControlData(hwnd, nullptr);
  s->dead = true;
  return DefWindowProc(hwnd, WM_NCDESTROY, wp, lp);
}

void OnControlSetFont(HWND hwnd, HFONT* font, WPARAM wp, LPARAM lp) {
  *font = reinterpret_cast<HFONT>(wp);
  DefWindowProc(hwnd, WM_SETFONT, wp, lp);
  if (lp) InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT SendNotify(HWND from, UINT code, NMHDR* hdr) {
  hdr->hwndFrom = from;
  hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(from));
  hdr->code = code;
  HWND parent = GetParent(from);
  if (!parent) return 0;
  return SendMessage(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

LRESULT SendCommandToParent(HWND from, UINT code) {
  HWND parent = GetParent(from);
  if (!parent) return 0;
  WORD id = static_cast<WORD>(GetDlgCtrlID(from));
  return SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, static_cast<WORD>(code)),
                     reinterpret_cast<LPARAM>(from));
}

int FontHeight(HFONT font) {
  LOGFONT lf;
  if (font && fyx::gdi::FontOf(font, &lf) && lf.lfHeight != 0) return std::abs(lf.lfHeight);
  return fyx::gdi::kDefaultFontHeight;
}

int TextWidth(HFONT font, std::string_view text) {
  return fyx::gdi::TextExtentForHeight(FontHeight(font), text).cx;
}

int CopyWindowText(std::string_view text, char* buf, int n) {
  if (!buf || n < 1) return 0;
  return CopyToBuffer(Cut936(text, static_cast<size_t>(n - 1)), buf, n);
}

int WindowTextLength(std::string_view text) { return static_cast<int>(Len936(text)); }

}  // namespace fyx::controls
