#include "platform/controls/header.h"

#include <algorithm>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/controls/control_support.h"
#include "platform/controls/header_model.h"
#include "platform/controls/text_buffer.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/metrics.h"
#include "platform/ui/builtin_classes.h"
#include "platform/ui/paint.h"

namespace fyx::controls {

namespace {

struct HeaderState : ControlState {
  HeaderModel model;
  HFONT font = nullptr;
  LPARAM image_list = 0;
  int pressed = -1;   // item pressed with the left button
  int tracking = -1;  // item whose divider is being dragged
  int track_left = 0;
};

int Height(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  return rc.bottom - rc.top;
}

void FillItem(const HeaderItem& it, int order, HDITEM* out) {
  if (out->mask & HDI_WIDTH) out->cxy = it.width;
  if (out->mask & HDI_TEXT) CopyToBuffer(it.text, out->pszText, out->cchTextMax);
  if (out->mask & HDI_FORMAT) out->fmt = it.fmt;
  if (out->mask & HDI_LPARAM) out->lParam = it.param;
  if (out->mask & HDI_IMAGE) out->iImage = it.image;
  if (out->mask & HDI_ORDER) out->iOrder = order;
}

void ApplyItem(const HDITEM& in, HeaderItem* it) {
  if (in.mask & HDI_WIDTH) it->width = std::max(in.cxy, 0);
  if (in.mask & HDI_TEXT) it->text = FromBuffer(in.pszText);
  if (in.mask & HDI_FORMAT) it->fmt = in.fmt;
  if (in.mask & HDI_LPARAM) it->param = in.lParam;
  if (in.mask & HDI_IMAGE) it->image = in.iImage;
}

LRESULT NotifyItem(HWND hwnd, UINT code, int item, HDITEM* hdi) {
  NMHEADER nm;
  nm.iItem = item;
  nm.iButton = 0;
  nm.pitem = hdi;
  return SendNotify(hwnd, code, &nm.hdr);
}

// HDM_SETITEM semantics: ask, change, tell.
bool SetItem(HWND hwnd, HeaderState* s, int index, const HDITEM& in) {
  HeaderItem* it = s->model.Item(index);
  if (!it) return false;
  HDITEM ask = in;
  if (NotifyItem(hwnd, HDN_ITEMCHANGING, index, &ask) || s->dead) return false;
  it = s->model.Item(index);  // the handler may have changed the header
  if (!it) return false;
  ApplyItem(in, it);
  if (in.mask & HDI_ORDER) s->model.Order().Move(index, in.iOrder);
  HDITEM told = in;
  NotifyItem(hwnd, HDN_ITEMCHANGED, index, &told);
  InvalidateRect(hwnd, nullptr, TRUE);
  return true;
}

bool TrackTo(HWND hwnd, HeaderState* s, int item, int width) {
  HDITEM hdi;
  hdi.mask = HDI_WIDTH;
  hdi.cxy = std::max(width, 0);
  if (NotifyItem(hwnd, HDN_TRACK, item, &hdi) || s->dead) return false;
  return SetItem(hwnd, s, item, hdi);
}

void EndTrack(HWND hwnd, HeaderState* s) {
  int item = s->tracking;
  s->tracking = -1;
  const HeaderItem* it = s->model.Item(item);
  if (!it) return;
  HDITEM hdi;
  hdi.mask = HDI_WIDTH;
  hdi.cxy = it->width;
  NotifyItem(hwnd, HDN_ENDTRACK, item, &hdi);
}

bool BeginTrack(HWND hwnd, HeaderState* s, int item) {
  const HeaderItem* it = s->model.Item(item);
  if (!it) return false;
  HDITEM hdi;
  hdi.mask = HDI_WIDTH;
  hdi.cxy = it->width;
  if (NotifyItem(hwnd, HDN_BEGINTRACK, item, &hdi) || s->dead) return false;
  RECT rc;
  s->model.ItemRect(item, Height(hwnd), &rc);
  s->tracking = item;
  s->track_left = rc.left;
  return true;
}

void Paint(HWND hwnd, HeaderState* s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT client;
  GetClientRect(hwnd, &client);
  FillSolidRect(dc, &client, GetSysColor(COLOR_BTNFACE));
  HGDIOBJ old_font = s->font ? SelectObject(dc, static_cast<HGDIOBJ>(s->font)) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (int p = 0; p < s->model.Order().Count(); ++p) {
    int i = s->model.Order().IndexAt(p);
    RECT rc;
    s->model.ItemRect(i, client.bottom, &rc);
    if (rc.right <= rc.left) continue;
    const HeaderItem* it = s->model.Item(i);
    Draw3dRect(dc, &rc, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW));
    if (it->fmt & HDF_OWNERDRAW) continue;
    RECT text = {rc.left + 6, rc.top, rc.right - 6, rc.bottom};
    UINT align = (it->fmt & HDF_JUSTIFYMASK) == HDF_RIGHT    ? DT_RIGHT
                 : (it->fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                                                             : DT_LEFT;
    DrawText(dc, it->text, &text, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  if (old_font) SelectObject(dc, old_font);
  EndPaint(hwnd, &ps);
}

LRESULT HandleHeader(HWND hwnd, HeaderState* s, UINT msg, WPARAM wp, LPARAM lp) {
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
    case HDM_GETITEMCOUNT:
      return s->model.Count();
    case HDM_INSERTITEM: {
      const HDITEM* in = reinterpret_cast<const HDITEM*>(lp);
      if (!in) return -1;
      HeaderItem it;
      ApplyItem(*in, &it);
      int r = s->model.Insert(static_cast<int>(wp), it, (in->mask & HDI_ORDER) ? in->iOrder : -1);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case HDM_DELETEITEM:
      if (!s->model.Delete(static_cast<int>(wp))) return FALSE;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case HDM_GETITEM: {
      HDITEM* out = reinterpret_cast<HDITEM*>(lp);
      const HeaderItem* it = s->model.Item(static_cast<int>(wp));
      if (!out || !it) return FALSE;
      FillItem(*it, s->model.Order().PositionOf(static_cast<int>(wp)), out);
      return TRUE;
    }
    case HDM_SETITEM: {
      const HDITEM* in = reinterpret_cast<const HDITEM*>(lp);
      return in && SetItem(hwnd, s, static_cast<int>(wp), *in);
    }
    case HDM_GETITEMRECT:
      return lp && s->model.ItemRect(static_cast<int>(wp), Height(hwnd), reinterpret_cast<RECT*>(lp));
    case HDM_HITTEST: {
      HDHITTESTINFO* info = reinterpret_cast<HDHITTESTINFO*>(lp);
      if (!info) return -1;
      RECT rc;
      GetClientRect(hwnd, &rc);
      HeaderHit hit = s->model.HitTest(info->pt, rc.right, rc.bottom);
      info->flags = hit.flags;
      info->iItem = hit.item;
      return hit.item;
    }
    case HDM_LAYOUT: {
      HDLAYOUT* layout = reinterpret_cast<HDLAYOUT*>(lp);
      if (!layout || !layout->prc || !layout->pwpos) return FALSE;
      const bool hidden = GetWindowLong(hwnd, GWL_STYLE) & HDS_HIDDEN;
      const int h = hidden ? 0 : HeaderHeightForFont(s->font);
      RECT* prc = layout->prc;
      *layout->pwpos = WINDOWPOS{hwnd, nullptr, prc->left, prc->top, prc->right - prc->left, h, 0};
      prc->top += h;
      return TRUE;
    }
    case HDM_ORDERTOINDEX:
      return s->model.Order().IndexAt(static_cast<int>(wp));
    case HDM_GETORDERARRAY: {
      int* out = reinterpret_cast<int*>(lp);
      if (!out || static_cast<int>(wp) < s->model.Count()) return FALSE;
      const std::vector<int>& order = s->model.Order().Get();
      std::copy(order.begin(), order.end(), out);
      return TRUE;
    }
    case HDM_SETORDERARRAY: {
      const int* in = reinterpret_cast<const int*>(lp);
      if (!in) return FALSE;
      std::vector<int> order(in, in + static_cast<int>(wp));
      if (!s->model.Order().Set(order)) return FALSE;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case HDM_SETIMAGELIST: {
      LPARAM old = s->image_list;
      s->image_list = lp;
      return old;
    }
    case HDM_GETIMAGELIST:
      return s->image_list;
    case WM_LBUTTONDOWN: {
      RECT rc;
      GetClientRect(hwnd, &rc);
      HeaderHit hit = s->model.HitTest({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, rc.right, rc.bottom);
      if (hit.flags & HHT_ONDIVIDER) {
        BeginTrack(hwnd, s, hit.item);
      } else if ((hit.flags & HHT_ONHEADER) && (GetWindowLong(hwnd, GWL_STYLE) & HDS_BUTTONS)) {
        s->pressed = hit.item;
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->tracking >= 0) TrackTo(hwnd, s, s->tracking, GET_X_LPARAM(lp) - s->track_left);
      return 0;
    case WM_LBUTTONUP: {
      if (s->tracking >= 0) {
        TrackTo(hwnd, s, s->tracking, GET_X_LPARAM(lp) - s->track_left);
        EndTrack(hwnd, s);
        return 0;
      }
      int pressed = s->pressed;
      s->pressed = -1;
      RECT rc;
      GetClientRect(hwnd, &rc);
      HeaderHit hit = s->model.HitTest({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, rc.right, rc.bottom);
      if (pressed >= 0 && hit.item == pressed && (hit.flags & HHT_ONHEADER))
        NotifyItem(hwnd, HDN_ITEMCLICK, pressed, nullptr);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      RECT rc;
      GetClientRect(hwnd, &rc);
      HeaderHit hit = s->model.HitTest({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, rc.right, rc.bottom);
      if (hit.flags & HHT_ONDIVIDER)
        NotifyItem(hwnd, HDN_DIVIDERDBLCLICK, hit.item, nullptr);
      else if (hit.flags & HHT_ONHEADER)
        NotifyItem(hwnd, HDN_ITEMDBLCLICK, hit.item, nullptr);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

LRESULT HeaderProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return GuardedControlProc<HeaderState, HandleHeader>(hwnd, msg, wp, lp);
}

}  // namespace

int HeaderHeightForFont(HFONT font) { return FontHeight(font) + 8; }

bool DragHeaderDivider(HWND header, int item, int width) {
  HeaderState* s = StateOf<HeaderState>(header);
  if (!s) return false;
  return RunGuarded(s, [&]() -> LRESULT {
    if (!BeginTrack(header, s, item)) return FALSE;
    bool ok = TrackTo(header, s, item, width);
    if (!s->dead) EndTrack(header, s);
    return ok;
  });
}

void RegisterHeaderClass() { fyx::ui::RegisterBuiltinClass(WC_HEADER, HeaderProc, CS_DBLCLKS); }

}  // namespace fyx::controls
