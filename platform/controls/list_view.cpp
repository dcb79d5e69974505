#include "platform/controls/list_view.h"

#include <algorithm>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/controls/control_support.h"
#include "platform/controls/header.h"
#include "platform/controls/list_view_model.h"
#include "platform/controls/text_buffer.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/metrics.h"
#include "platform/text/cp936.h"
#include "platform/ui/builtin_classes.h"
#include "platform/ui/input.h"
#include "platform/ui/keys.h"
#include "platform/ui/paint.h"
#include "platform/ui/scroll_bar.h"

namespace fyx::controls {

namespace {

constexpr int kStateIconWidth = 16;
constexpr UINT kCheckUnchecked = 1;  // state image indexes
constexpr UINT kCheckChecked = 2;

struct ListState : ControlState {
  ListViewModel model;
  HWND header = nullptr;
  HFONT font = nullptr;
  DWORD ex_style = 0;
  COLORREF bk = 0;
  COLORREF text = 0;
  COLORREF text_bk = 0;
  int selection_mark = -1;
  int syncing = 0;  // > 0 while the list pushes its columns into the header
  bool destroying = false;
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
bool SingleSel(HWND hwnd) { return Style(hwnd) & LVS_SINGLESEL; }
bool FullRow(const ListState* s) { return s->ex_style & LVS_EX_FULLROWSELECT; }
bool Checkboxes(const ListState* s) { return s->ex_style & LVS_EX_CHECKBOXES; }

LRESULT Notify(HWND hwnd, ListState* s, UINT code, NMHDR* hdr) {
  if (s->destroying || s->dead) return 0;
  return SendNotify(hwnd, code, hdr);
}

LRESULT NotifyList(HWND hwnd, ListState* s, UINT code, int item, int sub, UINT new_state = 0,
                   UINT old_state = 0, UINT changed = 0) {
  NMLISTVIEW nm;
  nm.iItem = item;
  nm.iSubItem = sub;
  nm.uNewState = new_state;
  nm.uOldState = old_state;
  nm.uChanged = changed;
  if (const ListItem* it = s->model.Item(item)) nm.lParam = it->param;
  return Notify(hwnd, s, code, &nm.hdr);
}

void InvalidateItem(HWND hwnd, ListState* s, int item) {
  RECT rc;
  if (!s->model.ItemRect(item, LVIR_BOUNDS, &rc)) return;
  RECT client;
  GetClientRect(hwnd, &client);
  rc.left = 0;
  rc.right = client.right;
  InvalidateRect(hwnd, &rc, TRUE);
}

void InvalidateAll(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

// Sets (state & mask) on an item (-1: all) with the item-changing and
// item-changed notifications of every item that changes.
void ChangeState(HWND hwnd, ListState* s, int item, UINT state, UINT mask) {
  std::vector<StateChange> changes = s->model.PlanState(item, state, mask, SingleSel(hwnd));
  for (const StateChange& c : changes) {
    if (s->dead) return;
    const ListItem* it = s->model.Item(c.item);
    if (!it) continue;
    const UINT diff = c.old_state ^ c.new_state;
    const UINT old = it->state;
    const UINT next = (old & ~diff) | (c.new_state & diff);
    if (next == old) continue;
    if (NotifyList(hwnd, s, LVN_ITEMCHANGING, c.item, 0, next, old, LVIF_STATE)) continue;
    if (s->dead || !s->model.Item(c.item)) continue;
    s->model.ApplyState(c.item, next);
    InvalidateItem(hwnd, s, c.item);
    NotifyList(hwnd, s, LVN_ITEMCHANGED, c.item, 0, next, old, LVIF_STATE);
  }
}

// Selects and focuses one item, clearing the selection of the others.
void SelectOnly(HWND hwnd, ListState* s, int item) {
  for (int j = s->model.NextItem(-1, LVNI_SELECTED); j >= 0 && !s->dead;
       j = s->model.NextItem(j, LVNI_SELECTED))
    if (j != item) ChangeState(hwnd, s, j, 0, LVIS_SELECTED);
  if (!s->dead && item >= 0) ChangeState(hwnd, s, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  if (item >= 0) s->selection_mark = item;
}

void ToggleCheck(HWND hwnd, ListState* s, int item) {
  const ListItem* it = s->model.Item(item);
  if (!it) return;
  UINT image = (it->state & LVIS_STATEIMAGEMASK) >> 12;
  UINT next = image == kCheckChecked ? kCheckUnchecked : kCheckChecked;
  ChangeState(hwnd, s, item, INDEXTOSTATEIMAGEMASK(next), LVIS_STATEIMAGEMASK);
}

// Header mirror ---------------------------------------------------------------

LRESULT ToHeader(ListState* s, UINT msg, WPARAM wp, LPARAM lp) {
  if (!s->header) return 0;
  ++s->syncing;
  LRESULT r = SendMessage(s->header, msg, wp, lp);
  --s->syncing;
  return r;
}

// Sends a column to the header as an item (HDM_SETITEM or HDM_INSERTITEM).
void HeaderPutColumn(ListState* s, int index, UINT msg) {
  const ListColumn* c = s->model.Column(index);
  if (!c) return;
  std::string text = c->text;
  HDITEM hdi;
  hdi.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_ORDER;
  hdi.cxy = c->width;
  hdi.pszText = text.data();
  hdi.fmt = (c->fmt & LVCFMT_JUSTIFYMASK) | HDF_STRING;
  hdi.iOrder = s->model.Order().PositionOf(index);
  ToHeader(s, msg, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hdi));
}
void HeaderSetColumn(ListState* s, int index) { HeaderPutColumn(s, index, HDM_SETITEM); }
void HeaderInsertColumn(ListState* s, int index) { HeaderPutColumn(s, index, HDM_INSERTITEM); }

void HeaderSetOrder(ListState* s) {
  std::vector<int> order = s->model.Order().Get();
  ToHeader(s, HDM_SETORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
}

// Places the header and sets the row metrics from the font.
void Layout(HWND hwnd, ListState* s) {
  RECT client;
  GetClientRect(hwnd, &client);
  const bool no_header = Style(hwnd) & LVS_NOCOLUMNHEADER;
  ReportMetrics m;
  m.row_height = ListRowHeightForFont(s->font);
  m.header_height = no_header ? 0 : HeaderHeightForFont(s->font);
  if (s->header && !no_header) {
    // The header says how high it is (a subclassed header may answer itself).
    RECT room = client;
    WINDOWPOS pos;
    HDLAYOUT layout{&room, &pos};
    if (ToHeader(s, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout))) m.header_height = std::max(pos.cy, 0);
  }
  m.state_icon_width = Checkboxes(s) ? kStateIconWidth : 0;
  s->model.SetMetrics(m);
  s->model.SetClientSize(client.right, client.bottom);
  if (s->header) {
    const int x = -s->model.ScrollX();
    SetWindowPos(s->header, nullptr, x, 0, client.right - x, m.header_height,
                 SWP_NOZORDER | SWP_NOACTIVATE | (no_header ? SWP_HIDEWINDOW : 0));
  }
}

void SetColumnWidth(HWND hwnd, ListState* s, int index, int width) {
  ListColumn* c = s->model.Column(index);
  if (!c) return;
  c->width = std::max(width, 0);
  HeaderSetColumn(s, index);
  Layout(hwnd, s);
  InvalidateAll(hwnd);
}

int AutoWidth(ListState* s, int index, bool use_header) {
  const ListColumn* c = s->model.Column(index);
  int w = 0;
  for (int i = 0; i < s->model.ItemCount(); ++i) w = std::max(w, TextWidth(s->font, s->model.Text(i, index)));
  w += 12 + (index == 0 ? s->model.Metrics().state_icon_width : 0);
  if (use_header) {
    w = std::max(w, TextWidth(s->font, c->text) + 12);
    if (s->model.Order().PositionOf(index) == s->model.ColumnCount() - 1) {
      int room = s->model.ClientSize().cx - (s->model.ColumnLeft(index) + s->model.ScrollX());
      w = std::max(w, room);
    }
  }
  return w;
}

// Painting ------------------------------------------------------------------

LRESULT CustomDraw(HWND hwnd, ListState* s, NMLVCUSTOMDRAW* cd) {
  return Notify(hwnd, s, NM_CUSTOMDRAW, &cd->nmcd.hdr);
}

void DrawCell(HDC dc, ListState* s, int item, int column, COLORREF text, COLORREF back) {
  RECT rc;
  if (!s->model.SubItemRect(item, column, LVIR_BOUNDS, &rc)) return;
  if (column == 0) {
    rc.left = s->model.ColumnLeft(0);
    rc.right = rc.left + std::max(s->model.Column(0)->width, 0);
  }
  if (rc.right <= rc.left) return;
  if (back != CLR_NONE) FillSolidRect(dc, &rc, back);
  std::string t = s->model.Text(item, column);
  if (t.empty()) return;
  const int inset = column == 0 ? 2 : 6;
  RECT tr = {rc.left + inset + (column == 0 ? s->model.Metrics().state_icon_width : 0), rc.top,
             rc.right - inset, rc.bottom};
  const int fmt = column == 0 ? LVCFMT_LEFT : (s->model.Column(column)->fmt & LVCFMT_JUSTIFYMASK);
  UINT align = fmt == LVCFMT_RIGHT ? DT_RIGHT : fmt == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  DrawText(dc, t, &tr, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void SelectListFont(HDC dc, ListState* s) {
  if (s->font) SelectObject(dc, s->font);
}

// Whether a column's span meets the painted area's columns [left, right).
bool ColumnMeets(const ListState* s, int column, int left, int right) {
  const ListColumn* c = s->model.Column(column);
  if (!c) return false;
  const int x = s->model.ColumnLeft(column);
  return x < right && x + c->width > left;
}

// One row: item pre-paint, sub-item pre-paints or the default cells of the
// columns that meet the painted span [left, right), post-paints. Returns
// false when painting must stop (the list went away).
bool PaintItem(HWND hwnd, ListState* s, HDC dc, int item, LRESULT prepaint, int left, int right) {
  const ListItem* it = s->model.Item(item);
  if (!it) return false;
  NMLVCUSTOMDRAW cd;
  cd.nmcd.hdc = dc;
  s->model.ItemRect(item, LVIR_BOUNDS, &cd.nmcd.rc);
  cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(item);
  cd.nmcd.lItemlParam = it->param;
  const bool selected = it->state & LVIS_SELECTED;
  cd.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | ((it->state & LVIS_FOCUSED) ? CDIS_FOCUS : 0);
  cd.clrText = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : s->text;
  cd.clrTextBk = selected ? GetSysColor(COLOR_HIGHLIGHT) : s->text_bk;
  LRESULT r1 = CDRF_DODEFAULT;
  if (prepaint & CDRF_NOTIFYITEMDRAW) {
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    r1 = CustomDraw(hwnd, s, &cd);
    if (s->dead) return false;
    if (r1 & CDRF_SKIPDEFAULT) return true;
  }
  const COLORREF item_text = cd.clrText, item_back = cd.clrTextBk;
  const std::vector<int> order = s->model.Order().Get();
  for (int column : order) {
    if (!s->model.Item(item) || !s->model.Column(column)) break;
    if (!ColumnMeets(s, column, left, right)) continue;  // nothing of it would show
    if (!(r1 & CDRF_NEWFONT)) SelectListFont(dc, s);
    if (r1 & CDRF_NOTIFYSUBITEMDRAW) {
      NMLVCUSTOMDRAW sub;
      sub.nmcd = cd.nmcd;
      sub.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
      s->model.SubItemRect(item, column, LVIR_BOUNDS, &sub.nmcd.rc);
      sub.clrText = item_text;
      sub.clrTextBk = item_back;
      sub.iSubItem = column;
      LRESULT r2 = CustomDraw(hwnd, s, &sub);
      if (s->dead) return false;
      if (!(r2 & CDRF_SKIPDEFAULT)) {
        if (!(r2 & CDRF_NEWFONT) && !(r1 & CDRF_NEWFONT)) SelectListFont(dc, s);
        DrawCell(dc, s, item, column, sub.clrText, sub.clrTextBk);
      }
      if (r2 & CDRF_NOTIFYPOSTPAINT) {
        sub.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT | CDDS_SUBITEM;
        CustomDraw(hwnd, s, &sub);
        if (s->dead) return false;
      }
    } else {
      DrawCell(dc, s, item, column, item_text, item_back);
    }
  }
  if (r1 & CDRF_NOTIFYPOSTPAINT) {
    cd.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
    CustomDraw(hwnd, s, &cd);
    if (s->dead) return false;
  }
  return true;
}

void UpdateScrollBars(HWND hwnd, ListState* s);

void Paint(HWND hwnd, ListState* s) {
  UpdateScrollBars(hwnd, s);  // before the paint takes its client area
  if (s->dead) return;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  if (fyx::ui::IsRedrawEnabled(hwnd)) {
    HGDIOBJ old_font = GetCurrentObject(dc, OBJ_FONT);
    SelectListFont(dc, s);
    NMLVCUSTOMDRAW cd;
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    cd.nmcd.hdc = dc;
    GetClientRect(hwnd, &cd.nmcd.rc);
    cd.clrText = s->text;
    cd.clrTextBk = s->text_bk;
    LRESULT r0 = CustomDraw(hwnd, s, &cd);
    bool alive = !s->dead;
    if (alive && !(r0 & CDRF_SKIPDEFAULT)) {
      int first = 0, last = 0;
      s->model.VisibleRange(ps.rcPaint.top, std::min(ps.rcPaint.bottom, cd.nmcd.rc.bottom), &first, &last);
      for (int i = first; i < last && alive; ++i)
        alive = PaintItem(hwnd, s, dc, i, r0, ps.rcPaint.left, std::min(ps.rcPaint.right, cd.nmcd.rc.right));
    }
    if (alive && (r0 & CDRF_NOTIFYPOSTPAINT)) {
      cd.nmcd.dwDrawStage = CDDS_POSTPAINT;
      CustomDraw(hwnd, s, &cd);
    }
    if (old_font) SelectObject(dc, old_font);
  }
  EndPaint(hwnd, &ps);
}

// Messages ------------------------------------------------------------------

LRESULT OnInsertColumn(HWND hwnd, ListState* s, WPARAM wp, LPARAM lp) {
  const LVCOLUMN* in = reinterpret_cast<const LVCOLUMN*>(lp);
  if (!in) return -1;
  ListColumn c;
  if (in->mask & LVCF_FMT) c.fmt = in->fmt;
  if (in->mask & LVCF_WIDTH) c.width = std::max(in->cx, 0);
  if (in->mask & LVCF_TEXT) c.text = FromBuffer(in->pszText);
  if (in->mask & LVCF_SUBITEM) c.sub_item = in->iSubItem;
  if (in->mask & LVCF_IMAGE) c.image = in->iImage;
  int index = s->model.InsertColumn(static_cast<int>(wp), c, (in->mask & LVCF_ORDER) ? in->iOrder : -1);
  if (index < 0) return -1;
  HeaderInsertColumn(s, index);
  HeaderSetOrder(s);
  Layout(hwnd, s);
  InvalidateAll(hwnd);
  return index;
}

LRESULT OnGetColumn(ListState* s, WPARAM wp, LPARAM lp) {
  LVCOLUMN* out = reinterpret_cast<LVCOLUMN*>(lp);
  const ListColumn* c = s->model.Column(static_cast<int>(wp));
  if (!out || !c) return FALSE;
  if (out->mask & LVCF_FMT) out->fmt = c->fmt;
  if (out->mask & LVCF_WIDTH) out->cx = c->width;
  if (out->mask & LVCF_TEXT) CopyToBuffer(c->text, out->pszText, out->cchTextMax);
  if (out->mask & LVCF_SUBITEM) out->iSubItem = c->sub_item;
  if (out->mask & LVCF_IMAGE) out->iImage = c->image;
  if (out->mask & LVCF_ORDER) out->iOrder = s->model.Order().PositionOf(static_cast<int>(wp));
  return TRUE;
}

LRESULT OnSetColumn(HWND hwnd, ListState* s, WPARAM wp, LPARAM lp) {
  const LVCOLUMN* in = reinterpret_cast<const LVCOLUMN*>(lp);
  const int index = static_cast<int>(wp);
  ListColumn* c = s->model.Column(index);
  if (!in || !c) return FALSE;
  if (in->mask & LVCF_FMT) c->fmt = in->fmt;
  if (in->mask & LVCF_WIDTH) c->width = std::max(in->cx, 0);
  if (in->mask & LVCF_TEXT) c->text = FromBuffer(in->pszText);
  if (in->mask & LVCF_SUBITEM) c->sub_item = in->iSubItem;
  if (in->mask & LVCF_IMAGE) c->image = in->iImage;
  if (in->mask & LVCF_ORDER) s->model.Order().Move(index, in->iOrder);
  HeaderSetColumn(s, index);
  Layout(hwnd, s);
  InvalidateAll(hwnd);
  return TRUE;
}

LRESULT OnInsertItem(HWND hwnd, ListState* s, LPARAM lp) {
  const LVITEM* in = reinterpret_cast<const LVITEM*>(lp);
  if (!in || in->iSubItem != 0) return -1;
  std::string text = (in->mask & LVIF_TEXT) ? FromBuffer(in->pszText) : std::string();
  int index = in->iItem;
  const DWORD style = Style(hwnd);
  if (index >= 0 && (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING))) {
    const bool down = style & LVS_SORTDESCENDING;
    index = 0;
    while (index < s->model.ItemCount()) {
      int c = CompareNoCase(s->model.Text(index, 0), text);
      if (down ? c < 0 : c > 0) break;
      ++index;
    }
  }
  UINT state = (in->mask & LVIF_STATE) ? (in->state & in->stateMask) : 0;
  if (Checkboxes(s) && !(state & LVIS_STATEIMAGEMASK)) state |= INDEXTOSTATEIMAGEMASK(kCheckUnchecked);
  index = s->model.InsertItem(index, std::move(text), (in->mask & LVIF_PARAM) ? in->lParam : 0, state);
  if (index < 0) return -1;
  if (ListItem* it = s->model.Item(index)) {
    if (in->mask & LVIF_IMAGE) it->image = in->iImage;
    if (in->mask & LVIF_INDENT) it->indent = in->iIndent;
  }
  if (s->selection_mark >= index) ++s->selection_mark;
  InvalidateAll(hwnd);
  NotifyList(hwnd, s, LVN_INSERTITEM, index, 0);
  return index;
}

LRESULT OnDeleteItem(HWND hwnd, ListState* s, int index) {
  if (!s->model.Item(index)) return FALSE;
  NotifyList(hwnd, s, LVN_DELETEITEM, index, 0);
  if (s->dead || !s->model.DeleteItem(index)) return FALSE;
  if (s->selection_mark == index)
    s->selection_mark = -1;
  else if (s->selection_mark > index)
    --s->selection_mark;
  InvalidateAll(hwnd);
  return TRUE;
}

LRESULT OnDeleteAllItems(HWND hwnd, ListState* s) {
  if (s->model.ItemCount() > 0) {
    bool quiet = NotifyList(hwnd, s, LVN_DELETEALLITEMS, -1, 0) != 0;
    if (s->dead) return FALSE;
    if (!quiet) {
      const int n = s->model.ItemCount();
      for (int i = 0; i < n && !s->dead; ++i) NotifyList(hwnd, s, LVN_DELETEITEM, i, 0);
      if (s->dead) return FALSE;
    }
  }
  s->model.DeleteAllItems();
  s->selection_mark = -1;
  InvalidateAll(hwnd);
  return TRUE;
}

LRESULT OnGetItem(ListState* s, LPARAM lp) {
  LVITEM* out = reinterpret_cast<LVITEM*>(lp);
  if (!out) return FALSE;
  const ListItem* it = s->model.Item(out->iItem);
  if (!it || out->iSubItem < 0 || (out->iSubItem > 0 && out->iSubItem >= s->model.ColumnCount())) return FALSE;
  if (out->mask & LVIF_TEXT) CopyToBuffer(s->model.Text(out->iItem, out->iSubItem), out->pszText, out->cchTextMax);
  if (out->mask & LVIF_PARAM) out->lParam = it->param;
  if (out->mask & LVIF_STATE) out->state = it->state & out->stateMask;
  if (out->mask & LVIF_IMAGE) out->iImage = it->image;
  if (out->mask & LVIF_INDENT) out->iIndent = it->indent;
  return TRUE;
}

LRESULT OnSetItem(HWND hwnd, ListState* s, LPARAM lp) {
  const LVITEM* in = reinterpret_cast<const LVITEM*>(lp);
  if (!in) return FALSE;
  const int item = in->iItem;
  if (!s->model.Item(item)) return FALSE;
  if ((in->mask & LVIF_TEXT) && !s->model.SetText(item, in->iSubItem, FromBuffer(in->pszText))) return FALSE;
  if (in->iSubItem == 0) {
    ListItem* it = s->model.Item(item);
    if (in->mask & LVIF_PARAM) it->param = in->lParam;
    if (in->mask & LVIF_IMAGE) it->image = in->iImage;
    if (in->mask & LVIF_INDENT) it->indent = in->iIndent;
    if (in->mask & LVIF_STATE) ChangeState(hwnd, s, item, in->state, in->stateMask);
  }
  if (!s->dead) InvalidateItem(hwnd, s, item);
  return TRUE;
}

LRESULT OnSetExtendedStyle(HWND hwnd, ListState* s, WPARAM wp, LPARAM lp) {
  const DWORD old = s->ex_style;
  const DWORD mask = wp ? static_cast<DWORD>(wp) : 0xFFFFFFFFu;
  s->ex_style = (old & ~mask) | (static_cast<DWORD>(lp) & mask);
  const bool was = old & LVS_EX_CHECKBOXES, now = Checkboxes(s);
  if (was != now) {
    for (int i = 0; i < s->model.ItemCount(); ++i) {
      UINT st = s->model.Item(i)->state & ~LVIS_STATEIMAGEMASK;
      if (now) st |= INDEXTOSTATEIMAGEMASK(kCheckUnchecked);
      s->model.ApplyState(i, st);
    }
  }
  Layout(hwnd, s);
  InvalidateAll(hwnd);
  return old;
}

LRESULT OnFindItem(ListState* s, WPARAM wp, LPARAM lp) {
  const LVFINDINFO* f = reinterpret_cast<const LVFINDINFO*>(lp);
  if (!f) return -1;
  const std::string want = f->psz ? f->psz : "";
  for (int i = std::max(static_cast<int>(wp) + 1, 0); i < s->model.ItemCount(); ++i) {
    if (f->flags & LVFI_PARAM) {
      if (s->model.Item(i)->param == f->lParam) return i;
      continue;
    }
    const std::string t = s->model.Text(i, 0);
    if ((f->flags & LVFI_PARTIAL) ? (t.size() >= want.size() && EqualsNoCase(std::string_view(t).substr(0, want.size()), want))
                                  : EqualsNoCase(t, want))
      return i;
  }
  return -1;
}

int KeyTarget(ListState* s, UINT vk) {
  const int n = s->model.ItemCount();
  if (n == 0) return -1;
  const int focus = s->model.FocusedItem();
  const int page = std::max(s->model.CountPerPage(), 1);
  int t;
  switch (vk) {
    case VK_UP: t = focus < 0 ? 0 : focus - 1; break;
    case VK_DOWN: t = focus < 0 ? 0 : focus + 1; break;
    case VK_HOME: t = 0; break;
    case VK_END: t = n - 1; break;
    case VK_PRIOR: t = focus < 0 ? 0 : focus - page; break;
    case VK_NEXT: t = focus < 0 ? 0 : focus + page; break;
    default: return -1;
  }
  return std::clamp(t, 0, n - 1);
}

// The window's own bars follow the list: a horizontal one while the columns
// are wider than the client area, a vertical one while the rows are more
// than a page. A bar that comes or goes changes the client area (WM_SIZE
// lays the list out again), which may call for the other bar: hence twice.
void UpdateScrollBars(HWND hwnd, ListState* s) {
  if (s->destroying || s->dead || (Style(hwnd) & LVS_NOSCROLL) || !fyx::ui::IsRedrawEnabled(hwnd)) return;
  for (int pass = 0; pass < 2 && !s->dead; ++pass) {
    SCROLLINFO h;
    h.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    h.nMin = 0;
    h.nMax = std::max(s->model.TotalWidth() - 1, 0);
    h.nPage = static_cast<UINT>(std::max(s->model.ClientSize().cx, 0));
    h.nPos = s->model.ScrollX();
    SetScrollInfo(hwnd, SB_HORZ, &h, TRUE);
    if (s->dead) return;
    SCROLLINFO v;
    v.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    v.nMin = 0;
    v.nMax = std::max(s->model.ItemCount() - 1, 0);
    v.nPage = static_cast<UINT>(std::max(s->model.CountPerPage(), 0));
    v.nPos = s->model.TopIndex();
    SetScrollInfo(hwnd, SB_VERT, &v, TRUE);
  }
}

void ScrollRows(HWND hwnd, ListState* s, int top) {
  const int old = s->model.TopIndex();
  s->model.SetTopIndex(top);
  if (s->model.TopIndex() != old) {
    InvalidateAll(hwnd);
    UpdateScrollBars(hwnd, s);
  }
}

void ScrollColumns(HWND hwnd, ListState* s, int x) {
  const int old = s->model.ScrollX();
  s->model.SetScrollX(x);
  if (s->model.ScrollX() == old) return;
  Layout(hwnd, s);
  InvalidateAll(hwnd);
  UpdateScrollBars(hwnd, s);
}

void OnButtonDown(HWND hwnd, ListState* s, LPARAM lp, WPARAM keys, bool right) {
  SetFocus(hwnd);
  if (s->dead) return;
  const POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  const ListHit hit = s->model.HitTest(pt, FullRow(s), false);
  if (hit.item >= 0) {
    if (!right && Checkboxes(s) && hit.flags == LVHT_ONITEMSTATEICON) ToggleCheck(hwnd, s, hit.item);
    if (s->dead) return;
    const bool selected = s->model.Item(hit.item) && (s->model.Item(hit.item)->state & LVIS_SELECTED);
    if (!right && (keys & MK_CONTROL) && !SingleSel(hwnd)) {
      ChangeState(hwnd, s, hit.item, (selected ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    } else if (!(right && selected)) {
      SelectOnly(hwnd, s, hit.item);
    }
  } else if (!(keys & MK_CONTROL)) {
    ChangeState(hwnd, s, -1, 0, LVIS_SELECTED);
  }
  if (s->dead) return;
  const ListHit sub = s->model.HitTest(pt, FullRow(s), true);
  NMITEMACTIVATE nm;
  nm.iItem = sub.item;
  nm.iSubItem = sub.item >= 0 ? sub.sub_item : 0;
  nm.ptAction = pt;
  nm.uKeyFlags = ((keys & MK_CONTROL) ? LVKF_CONTROL : 0) | ((keys & MK_SHIFT) ? LVKF_SHIFT : 0);
  Notify(hwnd, s, right ? NM_RCLICK : NM_CLICK, &nm.hdr);
}

LRESULT OnHeaderNotify(HWND hwnd, ListState* s, WPARAM wp, LPARAM lp) {
  NMHEADER* nm = reinterpret_cast<NMHEADER*>(lp);
  if (s->syncing) return 0;
  const UINT code = nm->hdr.code;
  if (code == HDN_ITEMCHANGEDA || code == HDN_ITEMCHANGEDW) {
    ListColumn* c = s->model.Column(nm->iItem);
    if (c && nm->pitem && (nm->pitem->mask & HDI_WIDTH)) c->width = std::max(nm->pitem->cxy, 0);
    std::vector<int> order(s->model.ColumnCount());
    if (SendMessage(s->header, HDM_GETORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data())))
      s->model.Order().Set(order);
    Layout(hwnd, s);
    InvalidateAll(hwnd);
  } else if (code == HDN_ITEMCLICKA || code == HDN_ITEMCLICKW) {
    NotifyList(hwnd, s, LVN_COLUMNCLICK, -1, nm->iItem);
    if (s->dead) return 0;
  }
  // The list's owner sees its header's notifications too.
  HWND parent = GetParent(hwnd);
  if (!parent || s->destroying) return 0;
  return SendMessage(parent, WM_NOTIFY, wp, lp);
}

LRESULT HandleList(HWND hwnd, ListState* s, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: {
      LRESULT r = DefWindowProc(hwnd, msg, wp, lp);
      if (r == -1) return r;
      DWORD hs = WS_CHILD | HDS_HORZ | HDS_FULLDRAG;
      if (!(Style(hwnd) & LVS_NOSORTHEADER)) hs |= HDS_BUTTONS;
      if (!(Style(hwnd) & LVS_NOCOLUMNHEADER)) hs |= WS_VISIBLE;
      s->header = CreateWindowEx(0, WC_HEADER, "", hs, 0, 0, 0, 0, hwnd, nullptr, nullptr, nullptr);
      Layout(hwnd, s);
      return r;
    }
    case WM_DESTROY:
      s->destroying = true;
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_NCDESTROY:
      return OnControlNcDestroy(hwnd, s, wp, lp);
    case WM_SIZE:
      Layout(hwnd, s);
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wp);
      DefWindowProc(hwnd, msg, wp, lp);
      if (s->header) ToHeader(s, WM_SETFONT, wp, lp);
      Layout(hwnd, s);
      if (lp) InvalidateAll(hwnd);
      return 0;
    case WM_SETREDRAW: {
      LRESULT r = DefWindowProc(hwnd, msg, wp, lp);
      if (wp) InvalidateAll(hwnd);
      return r;
    }
    case WM_PAINT:
      Paint(hwnd, s);
      return 0;
    case WM_ERASEBKGND: {
      if (s->bk == CLR_NONE) return 0;
      RECT rc;
      GetClientRect(hwnd, &rc);
      FillSolidRect(reinterpret_cast<HDC>(wp), &rc, s->bk);
      return 1;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_NOTIFY: {
      const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lp);
      if (hdr && s->header && hdr->hwndFrom == s->header) return OnHeaderNotify(hwnd, s, wp, lp);
      return DefWindowProc(hwnd, msg, wp, lp);
    }
    case WM_SETFOCUS: {
      NMHDR hdr;
      Notify(hwnd, s, NM_SETFOCUS, &hdr);
      return 0;
    }
    case WM_KILLFOCUS: {
      NMHDR hdr;
      Notify(hwnd, s, NM_KILLFOCUS, &hdr);
      return 0;
    }
    case WM_LBUTTONDOWN:
      OnButtonDown(hwnd, s, lp, wp, false);
      return 0;
    case WM_RBUTTONDOWN:
      OnButtonDown(hwnd, s, lp, wp, true);
      return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: {
      const POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      const ListHit hit = s->model.HitTest(pt, FullRow(s), true);
      NMITEMACTIVATE nm;
      nm.iItem = hit.item;
      nm.iSubItem = hit.item >= 0 ? hit.sub_item : 0;
      nm.ptAction = pt;
      Notify(hwnd, s, msg == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_RDBLCLK, &nm.hdr);
      return 0;
    }
    case WM_KEYDOWN: {
      NMLVKEYDOWN kd;
      kd.wVKey = static_cast<WORD>(wp);
      kd.flags = static_cast<UINT>(HIWORD(static_cast<std::uintptr_t>(lp)));
      Notify(hwnd, s, LVN_KEYDOWN, &kd.hdr);
      if (s->dead) return 0;
      if (wp == VK_SPACE) {
        if (Checkboxes(s) && s->model.FocusedItem() >= 0) ToggleCheck(hwnd, s, s->model.FocusedItem());
        return 0;
      }
      const int target = KeyTarget(s, static_cast<UINT>(wp));
      if (target < 0) return DefWindowProc(hwnd, msg, wp, lp);
      SelectOnly(hwnd, s, target);
      if (!s->dead && s->model.EnsureVisible(target, false)) InvalidateAll(hwnd);
      return 0;
    }
    case WM_VSCROLL: {
      const int top = s->model.TopIndex(), page = std::max(s->model.CountPerPage(), 1);
      switch (LOWORD(wp)) {
        case SB_LINEUP: ScrollRows(hwnd, s, top - 1); break;
        case SB_LINEDOWN: ScrollRows(hwnd, s, top + 1); break;
        case SB_PAGEUP: ScrollRows(hwnd, s, top - page); break;
        case SB_PAGEDOWN: ScrollRows(hwnd, s, top + page); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: ScrollRows(hwnd, s, HIWORD(wp)); break;
        case SB_TOP: ScrollRows(hwnd, s, 0); break;
        case SB_BOTTOM: ScrollRows(hwnd, s, s->model.ItemCount()); break;
        default: break;
      }
      return 0;
    }
    case WM_HSCROLL: {
      const int x = s->model.ScrollX(), page = std::max<int>(s->model.ClientSize().cx, 1);
      constexpr int kLine = 16;
      switch (LOWORD(wp)) {
        case SB_LINELEFT: ScrollColumns(hwnd, s, x - kLine); break;
        case SB_LINERIGHT: ScrollColumns(hwnd, s, x + kLine); break;
        case SB_PAGELEFT: ScrollColumns(hwnd, s, x - page); break;
        case SB_PAGERIGHT: ScrollColumns(hwnd, s, x + page); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
          SCROLLINFO si;
          si.fMask = SIF_TRACKPOS;
          GetScrollInfo(hwnd, SB_HORZ, &si);
          ScrollColumns(hwnd, s, si.nTrackPos);
          break;
        }
        case SB_LEFT: ScrollColumns(hwnd, s, 0); break;
        case SB_RIGHT: ScrollColumns(hwnd, s, s->model.TotalWidth()); break;
        default: break;
      }
      return 0;
    }
    case WM_MOUSEWHEEL: {
      UINT lines = 3;
      SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
      const int notches = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA;
      ScrollRows(hwnd, s, s->model.TopIndex() - notches * static_cast<int>(lines));
      return 0;
    }

    case LVM_INSERTCOLUMN:
      return OnInsertColumn(hwnd, s, wp, lp);
    case LVM_DELETECOLUMN: {
      const int index = static_cast<int>(wp);
      if (!s->model.DeleteColumn(index)) return FALSE;
      ToHeader(s, HDM_DELETEITEM, static_cast<WPARAM>(index), 0);
      Layout(hwnd, s);
      InvalidateAll(hwnd);
      return TRUE;
    }
    case LVM_GETCOLUMN:
      return OnGetColumn(s, wp, lp);
    case LVM_SETCOLUMN:
      return OnSetColumn(hwnd, s, wp, lp);
    case LVM_SETCOLUMNWIDTH: {
      const int index = static_cast<int>(wp);
      if (!s->model.Column(index)) return FALSE;
      int width = static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lp)));
      if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER)
        width = AutoWidth(s, index, width == LVSCW_AUTOSIZE_USEHEADER);
      SetColumnWidth(hwnd, s, index, width);
      return TRUE;
    }
    case LVM_GETCOLUMNWIDTH: {
      const ListColumn* c = s->model.Column(static_cast<int>(wp));
      return c ? c->width : 0;
    }
    case LVM_SETCOLUMNORDERARRAY: {
      const int* in = reinterpret_cast<const int*>(lp);
      if (!in || !s->model.Order().Set(std::vector<int>(in, in + static_cast<int>(wp)))) return FALSE;
      HeaderSetOrder(s);
      InvalidateAll(hwnd);
      return TRUE;
    }
    case LVM_GETCOLUMNORDERARRAY: {
      int* out = reinterpret_cast<int*>(lp);
      const std::vector<int>& order = s->model.Order().Get();
      if (!out || static_cast<int>(wp) < static_cast<int>(order.size())) return FALSE;
      std::copy(order.begin(), order.end(), out);
      return TRUE;
    }
    case LVM_INSERTITEM:
      return OnInsertItem(hwnd, s, lp);
    case LVM_DELETEITEM:
      return OnDeleteItem(hwnd, s, static_cast<int>(wp));
    case LVM_DELETEALLITEMS:
      return OnDeleteAllItems(hwnd, s);
    case LVM_GETITEMCOUNT:
      return s->model.ItemCount();
    case LVM_SETITEMCOUNT:
      return TRUE;
    case LVM_GETITEM:
      return OnGetItem(s, lp);
    case LVM_SETITEM:
      return OnSetItem(hwnd, s, lp);
    case LVM_SETITEMTEXT: {
      const LVITEM* in = reinterpret_cast<const LVITEM*>(lp);
      const int item = static_cast<int>(wp);
      if (!in || !s->model.SetText(item, in->iSubItem, FromBuffer(in->pszText))) return FALSE;
      InvalidateItem(hwnd, s, item);
      return TRUE;
    }
    case LVM_GETITEMTEXT: {
      LVITEM* out = reinterpret_cast<LVITEM*>(lp);
      if (!out) return 0;
      return CopyToBuffer(s->model.Text(static_cast<int>(wp), out->iSubItem), out->pszText, out->cchTextMax);
    }
    case LVM_SETITEMSTATE: {
      const LVITEM* in = reinterpret_cast<const LVITEM*>(lp);
      const int item = static_cast<int>(wp);
      if (!in || (item >= 0 && !s->model.Item(item))) return FALSE;
      ChangeState(hwnd, s, item, in->state, in->stateMask);
      return TRUE;
    }
    case LVM_GETITEMSTATE: {
      const ListItem* it = s->model.Item(static_cast<int>(wp));
      return it ? (it->state & static_cast<UINT>(lp)) : 0;
    }
    case LVM_GETNEXTITEM:
      return s->model.NextItem(static_cast<int>(wp), static_cast<UINT>(lp));
    case LVM_GETSELECTEDCOUNT:
      return s->model.SelectedCount();
    case LVM_GETSELECTIONMARK:
      return s->selection_mark;
    case LVM_SETSELECTIONMARK: {
      int old = s->selection_mark;
      s->selection_mark = static_cast<int>(lp);
      return old;
    }
    case LVM_FINDITEM:
      return OnFindItem(s, wp, lp);
    case LVM_GETITEMRECT: {
      RECT* rc = reinterpret_cast<RECT*>(lp);
      return rc && s->model.ItemRect(static_cast<int>(wp), rc->left, rc);
    }
    case LVM_GETSUBITEMRECT: {
      RECT* rc = reinterpret_cast<RECT*>(lp);
      return rc && s->model.SubItemRect(static_cast<int>(wp), rc->top, rc->left, rc);
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
      LVHITTESTINFO* info = reinterpret_cast<LVHITTESTINFO*>(lp);
      if (!info) return -1;
      const ListHit hit = s->model.HitTest(info->pt, FullRow(s), msg == LVM_SUBITEMHITTEST);
      info->flags = hit.flags;
      info->iItem = hit.item;
      if (msg == LVM_SUBITEMHITTEST) info->iSubItem = hit.item >= 0 ? hit.sub_item : -1;
      return hit.item;
    }
    case LVM_ENSUREVISIBLE: {
      const int item = static_cast<int>(wp);
      if (!s->model.Item(item)) return FALSE;
      if (s->model.EnsureVisible(item, lp != 0)) InvalidateAll(hwnd);
      return TRUE;
    }
    case LVM_SCROLL: {
      const int dx = static_cast<int>(wp), dy = static_cast<int>(lp);
      ScrollColumns(hwnd, s, s->model.ScrollX() + dx);
      ScrollRows(hwnd, s, s->model.TopIndex() + dy / s->model.Metrics().row_height);
      return TRUE;
    }
    case LVM_GETTOPINDEX:
      return s->model.TopIndex();
    case LVM_GETCOUNTPERPAGE:
      return s->model.CountPerPage();
    case LVM_GETCOLUMNSNAPSHOT: {
      auto* out = reinterpret_cast<LVCOLUMNSNAPSHOT*>(lp);
      const int n = s->model.ItemCount();
      if (!out) return n;
      const int sub_item = static_cast<int>(wp);
      if (out->params) out->params->resize(static_cast<std::size_t>(n));
      if (out->texts) out->texts->resize(static_cast<std::size_t>(n));
      constexpr int kAhead = 8;  // the items lie anywhere in memory after a sort
      for (int i = 0; i < n; ++i) {
        if (i + 2 * kAhead < n) __builtin_prefetch(s->model.Item(i + 2 * kAhead));
        if (i + kAhead < n && sub_item >= 0) {
          const ListItem* ahead = s->model.Item(i + kAhead);
          if (sub_item < static_cast<int>(ahead->texts.size())) __builtin_prefetch(ahead->texts.data() + sub_item);
        }
        const ListItem* it = s->model.Item(i);
        if (out->params) (*out->params)[static_cast<std::size_t>(i)] = it->param;
        if (out->texts && sub_item >= 0 && sub_item < static_cast<int>(it->texts.size()))
          (*out->texts)[static_cast<std::size_t>(i)] = it->texts[static_cast<std::size_t>(sub_item)];
      }
      return n;
    }
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX: {
      PFNLVCOMPARE cmp = reinterpret_cast<PFNLVCOMPARE>(lp);
      if (!cmp) return FALSE;
      const LPARAM sort = static_cast<LPARAM>(wp);
      bool ok = s->model.Sort(cmp, sort, &s->dead, msg == LVM_SORTITEMSEX);
      if (!s->dead) InvalidateAll(hwnd);
      return ok && !s->dead;
    }
    case LVM_SETBKCOLOR:
      s->bk = static_cast<COLORREF>(lp);
      InvalidateAll(hwnd);
      return TRUE;
    case LVM_GETBKCOLOR:
      return s->bk;
    case LVM_SETTEXTCOLOR:
      s->text = static_cast<COLORREF>(lp);
      InvalidateAll(hwnd);
      return TRUE;
    case LVM_GETTEXTCOLOR:
      return s->text;
    case LVM_SETTEXTBKCOLOR:
      s->text_bk = static_cast<COLORREF>(lp);
      InvalidateAll(hwnd);
      return TRUE;
    case LVM_GETTEXTBKCOLOR:
      return s->text_bk;
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
      return OnSetExtendedStyle(hwnd, s, wp, lp);
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return s->ex_style;
    case LVM_GETHEADER:
      return reinterpret_cast<LRESULT>(s->header);
    case LVM_GETSTRINGWIDTH:
      return TextWidth(s->font, FromBuffer(reinterpret_cast<const char*>(lp)));
    case LVM_REDRAWITEMS:
      for (int i = static_cast<int>(wp); i <= static_cast<int>(lp); ++i) InvalidateItem(hwnd, s, i);
      return TRUE;
    case LVM_UPDATE:
      InvalidateItem(hwnd, s, static_cast<int>(wp));
      return TRUE;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

LRESULT ListViewProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE && !StateOf<ListState>(hwnd)) {
    ListState* s = new ListState;
    s->bk = GetSysColor(COLOR_WINDOW);
    s->text = GetSysColor(COLOR_WINDOWTEXT);
    s->text_bk = GetSysColor(COLOR_WINDOW);
    fyx::ui::SetControlData(hwnd, s);
  }
  ListState* s = StateOf<ListState>(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wp, lp);
  return RunGuarded(s, [&] { return HandleList(hwnd, s, msg, wp, lp); });
}

}  // namespace

int ListRowHeightForFont(HFONT font) { return FontHeight(font) + 4; }

void RegisterListViewClass() { fyx::ui::RegisterBuiltinClass(WC_LISTVIEW, ListViewProc, CS_DBLCLKS); }

}  // namespace fyx::controls
