// The edit control (see controls.h).
#include <algorithm>

#include "platform/gdi/gdi_values.h"
#include "platform/text/cp936.h"
#include "platform/ui/builtin_classes.h"
#include "platform/ui/control_util.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/keys.h"
#include "platform/ui/message_queue.h"

using namespace fyx::ui;
using namespace fyx::ui::detail;

namespace {

struct EditData {
  UINT limit = kDefaultEditLimit;
  int sel_start = 0;  // 936 byte positions
  int sel_end = 0;
  char password = 0;
  bool modified = false;
};

EditData* Data(HWND h) { return static_cast<EditData*>(GetControlData(h)); }
DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)); }

// Moves a 936 byte position back to a character boundary.
int Boundary(const std::string& b936, int pos) {
  pos = std::clamp(pos, 0, static_cast<int>(b936.size()));
  int i = 0;
  while (i < pos) {
    const int w = static_cast<unsigned char>(b936[static_cast<size_t>(i)]) >= 0x81 &&
                          i + 1 < static_cast<int>(b936.size())
                      ? 2
                      : 1;
    if (i + w > pos) break;
    i += w;
  }
  return i;
}

// Replaces the selection with utf8 text; the caller checked the limit.
void ReplaceSelection(HWND h, EditData* d, const std::string& utf8) {
  std::string b = ToCp936(GetWindowTextString(h));
  const int s = Boundary(b, std::min(d->sel_start, d->sel_end));
  const int e = Boundary(b, std::max(d->sel_start, d->sel_end));
  const std::string ins = ToCp936(utf8);
  b.replace(static_cast<size_t>(s), static_cast<size_t>(e - s), ins);
  DefWindowProc(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(FromCp936(b).c_str()));
  d->sel_start = d->sel_end = s + static_cast<int>(ins.size());
  d->modified = true;
  InvalidateRect(h, nullptr, TRUE);
  NotifyParent(h, EN_CHANGE);
}

int SelectedBytes(HWND h, const EditData* d) {
  const std::string b = ToCp936(GetWindowTextString(h));
  return Boundary(b, std::max(d->sel_start, d->sel_end)) - Boundary(b, std::min(d->sel_start, d->sel_end));
}

void TypeChar(HWND h, EditData* d, UINT ch) {
  const DWORD style = Style(h);
  if (style & ES_READONLY) return;
  const std::string b = ToCp936(GetWindowTextString(h));
  if (ch == 0x08) {
    if (d->sel_start == d->sel_end) {
      if (d->sel_start == 0) return;
      d->sel_start = Boundary(b, d->sel_start - 1);
    }
    ReplaceSelection(h, d, std::string());
    return;
  }
  if (ch < 0x20) return;
  if ((style & ES_NUMBER) && (ch < '0' || ch > '9')) return;
  if (style & ES_UPPERCASE) ch = static_cast<UINT>(std::toupper(static_cast<int>(ch)));
  if (style & ES_LOWERCASE) ch = static_cast<UINT>(std::tolower(static_cast<int>(ch)));
  std::string utf8;
  if (ch < 0x80) {
    utf8 = std::string(1, static_cast<char>(ch));
  } else {
    utf8 = FromCp936(std::string(1, static_cast<char>(ch)));
  }
  const size_t new_len = b.size() - static_cast<size_t>(SelectedBytes(h, d)) + Len936(utf8);
  if (new_len > d->limit) {
    NotifyParent(h, EN_MAXTEXT);
    return;
  }
  ReplaceSelection(h, d, utf8);
}

LRESULT CALLBACK_Edit(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  EditData* d = Data(h);
  switch (msg) {
    case WM_NCCREATE: {
      d = new EditData();
      if (Style(h) & ES_PASSWORD) d->password = '*';
      SetControlData(h, d);
      return DefWindowProc(h, msg, wp, lp);
    }
    case WM_NCDESTROY:
      delete d;
      SetControlData(h, nullptr);
      return 0;
    case WM_SETTEXT: {
      const LRESULT r = DefWindowProc(h, msg, wp, lp);
      if (d) d->sel_start = d->sel_end = 0, d->modified = false;
      InvalidateRect(h, nullptr, TRUE);
      if (!(Style(h) & ES_MULTILINE)) NotifyParent(h, EN_CHANGE);
      return r;
    }
    case WM_CHAR:
      if (d) TypeChar(h, d, static_cast<UINT>(wp));
      return 0;
    case WM_KEYDOWN: {
      if (!d) return 0;
      const std::string b = ToCp936(GetWindowTextString(h));
      const int len = static_cast<int>(b.size());
      switch (wp) {
        case VK_LEFT: d->sel_start = d->sel_end = Boundary(b, std::min(d->sel_start, d->sel_end) - 1); break;
        case VK_RIGHT: {
          int p = std::max(d->sel_start, d->sel_end);
          if (p < len) p += static_cast<unsigned char>(b[static_cast<size_t>(p)]) >= 0x81 ? 2 : 1;
          d->sel_start = d->sel_end = std::min(p, len);
          break;
        }
        case VK_HOME: d->sel_start = d->sel_end = 0; break;
        case VK_END: d->sel_start = d->sel_end = len; break;
        case VK_DELETE:
          if (Style(h) & ES_READONLY) break;
          if (d->sel_start == d->sel_end) {
            int p = d->sel_start;
            if (p >= len) break;
            p += static_cast<unsigned char>(b[static_cast<size_t>(p)]) >= 0x81 ? 2 : 1;
            d->sel_end = std::min(p, len);
          }
          ReplaceSelection(h, d, std::string());
          break;
        default: break;
      }
      return 0;
    }
    case EM_SETSEL: {
      if (!d) return 0;
      const std::string b = ToCp936(GetWindowTextString(h));
      const int len = static_cast<int>(b.size());
      int s = static_cast<int>(static_cast<std::intptr_t>(wp));
      int e = static_cast<int>(lp);
      if (s == -1) {
        d->sel_start = d->sel_end = std::max(d->sel_start, d->sel_end);
        return 0;
      }
      if (e == -1 || e > len) e = len;
      if (s < 0 || s > len) s = len;
      if (s > e) std::swap(s, e);
      d->sel_start = Boundary(b, s);
      d->sel_end = Boundary(b, e);
      return 0;
    }
    case EM_GETSEL: {
      if (!d) return 0;
      const DWORD s = static_cast<DWORD>(std::min(d->sel_start, d->sel_end));
      const DWORD e = static_cast<DWORD>(std::max(d->sel_start, d->sel_end));
      if (wp) *reinterpret_cast<DWORD*>(wp) = s;
      if (lp) *reinterpret_cast<DWORD*>(lp) = e;
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(s), static_cast<WORD>(e)));
    }
    case EM_REPLACESEL: {
      if (!d) return 0;
      std::string text = lp ? reinterpret_cast<const char*>(lp) : "";
      const size_t room_now = ToCp936(GetWindowTextString(h)).size() - static_cast<size_t>(SelectedBytes(h, d));
      const size_t room = d->limit > room_now ? d->limit - room_now : 0;
      text = Cut936(text, room);
      ReplaceSelection(h, d, text);
      return 0;
    }
    case EM_LIMITTEXT:
      if (d) d->limit = wp == 0 ? kDefaultEditLimit : static_cast<UINT>(wp);
      return 0;
    case EM_GETLIMITTEXT:
      return d ? static_cast<LRESULT>(d->limit) : 0;
    case EM_SETPASSWORDCHAR:
      if (d) d->password = static_cast<char>(wp);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case EM_GETPASSWORDCHAR:
      return d ? static_cast<unsigned char>(d->password) : 0;
    case EM_SETREADONLY: {
      const DWORD style = Style(h);
      SetWindowLong(h, GWL_STYLE, static_cast<LONG>(wp ? (style | ES_READONLY) : (style & ~ES_READONLY)));
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case EM_GETMODIFY:
      return d && d->modified;
    case EM_SETMODIFY:
      if (d) d->modified = wp != 0;
      return 0;
    case EM_SCROLLCARET:
      return TRUE;
    case WM_SETFOCUS:
      InvalidateRect(h, nullptr, FALSE);
      NotifyParent(h, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      InvalidateRect(h, nullptr, FALSE);
      NotifyParent(h, EN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
      if (GetFocus() != h) SetFocus(h);
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if ((Style(h) & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN)) {
        code |= DLGC_WANTALLKEYS;
      }
      return code;
    }
    case WM_PAINT: {
      const DWORD style = Style(h);
      std::string text = GetWindowTextString(h);
      if (d && d->password) text = std::string(Len936(text), d->password);
      const UINT colour = (style & (ES_READONLY | WS_DISABLED)) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
      UINT format = (style & ES_MULTILINE) ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER);
      if (style & ES_RIGHT) format |= DT_RIGHT;
      if (style & ES_CENTER) format |= DT_CENTER;
      PaintControlText(h, colour, text, format);
      return 0;
    }
    default:
      return DefWindowProc(h, msg, wp, lp);
  }
}

}  // namespace

namespace fyx::ui {
void RegisterEditClass() {
  RegisterBuiltinClass(WC_EDIT, CALLBACK_Edit, CS_DBLCLKS, LoadCursor(nullptr, IDC_IBEAM));
}
}  // namespace fyx::ui
