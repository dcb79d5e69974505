/*
 * Turns presses on a column title into a sort column and direction, posts the request to the list
 * window and paints the titles from that same state. m_state holds what the next sort should use;
 * SortByColumn and SortByColumnNow also copy it to m_requested, which a mouse press leaves alone.
 * A press on a title raises m_bSorting, and further presses are dropped until SetSorting lowers
 * it. Painting goes through a memory bitmap in display order, so a moved column keeps its item
 * index while its place on screen changes.
 */
#include "services/lists/header_ctrl.h"

#include <string>

#include "platform/gdi/metrics.h"
#include "platform/menus/afx_menu.h"
#include "platform/ui/styles.h"
#include "resources/list_menus.h"
#include "services/edit_helpers.h"
#include "services/lists/list_messages.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrListFontFace = 10388;
constexpr int kDividerMargin = 3;  // presses this close to a divider stay free for resizing
// The arrow spans 1 to 7 pixels from the title's left edge, so text starts just past it.
constexpr int kArrowSpace = 8;
// COLORREF is 0x00BBGGRR: this is red and kDownArrow a dark green.
constexpr COLORREF kUpArrow = 0x0000FF;
constexpr COLORREF kDownArrow = 0x008000;

}  // namespace

IMPLEMENT_DYNCREATE(CXHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CXHeaderCtrl, CHeaderCtrl)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SYSCOLORCHANGE()
  ON_MESSAGE(HDM_LAYOUT, OnLayout)
  ON_MESSAGE(HDM_INSERTITEM, OnInsertItem)
  ON_MESSAGE(HDM_DELETEITEM, OnDeleteItem)
  ON_MESSAGE(HDM_SETIMAGELIST, OnSetImageList)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_COMMAND(ID_HEADER_COLUMN_ORDER, OnColumnOrder)
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CXHeaderCtrl::CXHeaderCtrl() {
  ReadSystemColors();
  const char* face = GetResString(nullptr, kStrListFontFace);
  m_font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face ? face : "");
  ResetSortState();
}

CXHeaderCtrl::~CXHeaderCtrl() { m_font.DeleteObject(); }

// Reads all four colours again, so a colour given to SetFaceColor or SetTextColor lasts only until
// the next system colour change.
void CXHeaderCtrl::ReadSystemColors() {
  m_highlightColor = ::GetSysColor(COLOR_3DHIGHLIGHT);
  m_shadowColor = ::GetSysColor(COLOR_3DSHADOW);
  m_faceColor = ::GetSysColor(COLOR_3DFACE);
  m_textColor = ::GetSysColor(COLOR_BTNTEXT);
}

void CXHeaderCtrl::SetFaceColor(COLORREF colour) {
  m_faceColor = colour;
  if (m_hWnd) Invalidate();
}

void CXHeaderCtrl::SetTextColor(COLORREF colour) {
  m_textColor = colour;
  if (m_hWnd) Invalidate();
}

// Direction 0 keeps the arrow off although sortColumn then names column 0. With value1 at -1,
// IsColumnValueChanged reports a change for any other value until SetColumnFormat stores one.
// m_requested and m_bAutoResort keep their values.
void CXHeaderCtrl::ResetSortState() {
  m_state.sortColumn = 0;
  m_state.direction = 0;
  m_state.kind.fill(0);
  m_state.value1.fill(-1);
  m_state.value2.fill(0);
  m_state.value3.fill(0);
}

void CXHeaderCtrl::SetColumnFormat(int column, int kind, int value1, int value2, int value3) {
  if (column < 0 || column >= kSortColumns) return;
  // The column must already exist in the window: a format set before its column is inserted is
  // dropped.
  if (!m_hWnd || column >= GetItemCount()) return;
  const bool known = kind == kKindInteger || kind == kKindDecimal || kind == kKindLong || kind == kKindInt64;
  m_state.kind[column] = known ? kind : kKindText;
  m_state.value1[column] = value1;
  m_state.value2[column] = value2;
  m_state.value3[column] = value3;
}

bool CXHeaderCtrl::IsColumnValueChanged(int column, int value) const {
  if (column < 0 || column >= kSortColumns) return false;
  return m_state.value1[column] != value;
}

void CXHeaderCtrl::SortByColumn(int column, int direction) {
  m_state.sortColumn = column;
  m_state.direction = direction;
  m_bAutoResort = true;
  m_requested = m_state;
  if (m_hListWnd) ::PostMessage(m_hListWnd, WM_LIST_SORT, 0, 0);
}

void CXHeaderCtrl::SortByColumnNow(int column, int direction) {
  m_state.sortColumn = column;
  m_state.direction = direction;
  // SendMessage returns only after the list has handled the request, so both states must be
  // complete before it.
  m_requested = m_state;
  if (m_hListWnd) ::SendMessage(m_hListWnd, WM_LIST_SORT, 0, 0);
}

// ---- painting ----

void CXHeaderCtrl::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CDC mem;
  mem.CreateCompatibleDC(&paint);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
  CBitmap* oldBitmap = mem.SelectObject(&bitmap);
  mem.FillSolidRect(&client, m_faceColor);
  mem.SetBkMode(TRANSPARENT);
  CFont* oldFont = mem.SelectObject(&m_font);

  CPen shadow(PS_SOLID, 1, m_shadowColor);
  CPen highlight(PS_SOLID, 1, m_highlightColor);
  const int count = GetItemCount();
  // Maps display position to item index: with {2, 0, 1}, item 2 is painted first.
  std::vector<int> order(static_cast<std::size_t>(count > 0 ? count : 0));
  if (count > 0) GetOrderArray(order.data(), count);
  int totalWidth = 0;
  for (int pos = 0; pos < count; ++pos) {
    const int item = order[static_cast<std::size_t>(pos)];
    char text[81] = {};
    HDITEM hd;
    hd.mask = HDI_TEXT | HDI_FORMAT | HDI_WIDTH;
    hd.pszText = text;
    hd.cchTextMax = sizeof text;
    GetItem(item, &hd);
    // Added before the owner-draw skip, so the outer frame spans those columns too.
    totalWidth += hd.cxy;
    CRect rc;
    GetItemRect(item, &rc);
    if (hd.fmt & HDF_OWNERDRAW) continue;
    // Arrows and dividers keep a quarter of the height clear above and below: in a title 20 pixels
    // high they run from 5 below the top to 5 above the bottom.
    const int h = rc.Height() / 4;
    CRect textRect = rc;
    if (item == m_state.sortColumn && (m_state.direction == 1 || m_state.direction == 2)) {
      CPen arrowPen(PS_SOLID, 1, m_state.direction == 1 ? kUpArrow : kDownArrow);
      CPen* oldPen = mem.SelectObject(&arrowPen);
      if (m_state.direction == 1) {
        mem.MoveTo(rc.left + 1, rc.bottom - h);
        mem.LineTo(rc.left + 7, rc.bottom - h);
        mem.LineTo(rc.left + 4, rc.top + h);
        mem.LineTo(rc.left + 1, rc.bottom - h);
      } else {
        mem.MoveTo(rc.left + 1, rc.top + h);
        mem.LineTo(rc.left + 7, rc.top + h);
        mem.LineTo(rc.left + 4, rc.bottom - h);
        mem.LineTo(rc.left + 1, rc.top + h);
      }
      // arrowPen is destroyed at the end of this block, so it must leave the DC first.
      mem.SelectObject(oldPen);
      textRect.left += kArrowSpace;
    }
    if (text[0] != '\0' && textRect.Width() > 0) {
      mem.SetTextColor(m_textColor);
      // Measured against the width left after the arrow; text that is too wide is drawn from the
      // left, so its beginning stays readable.
      const bool fits = mem.GetTextExtent(text).cx <= textRect.Width();
      const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (fits ? DT_CENTER : DT_LEFT | DT_END_ELLIPSIS);
      mem.DrawText(text, &textRect, format);
    }
    // A dark and a light line side by side look like a groove; the last column has none, as the
    // frame closes it.
    if (pos < count - 1) {
      CPen* oldPen = mem.SelectObject(&shadow);
      mem.MoveTo(rc.right - 1, rc.top + h);
      mem.LineTo(rc.right - 1, rc.bottom - h);
      mem.SelectObject(&highlight);
      mem.MoveTo(rc.right, rc.top + h);
      mem.LineTo(rc.right, rc.bottom - h);
      mem.SelectObject(oldPen);
    }
  }
  if (totalWidth > 0) mem.Draw3dRect(client.left, client.top, totalWidth, client.Height(), m_highlightColor, m_shadowColor);

  paint.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
  mem.SelectObject(oldFont);
  mem.SelectObject(oldBitmap);
}

BOOL CXHeaderCtrl::OnEraseBkgnd(CDC* dc) { return OnEraseBkgndTrue(dc); }

void CXHeaderCtrl::OnSysColorChange() {
  Default();
  ReadSystemColors();
  Invalidate();
}

LRESULT CXHeaderCtrl::OnLayout(WPARAM, LPARAM) { return Default(); }
LRESULT CXHeaderCtrl::OnInsertItem(WPARAM, LPARAM) { return Default(); }
LRESULT CXHeaderCtrl::OnDeleteItem(WPARAM, LPARAM) { return Default(); }
LRESULT CXHeaderCtrl::OnSetImageList(WPARAM, LPARAM) { return Default(); }

// ---- mouse ----

void CXHeaderCtrl::OnLButtonDown(UINT, CPoint pt) {
  if (m_bSorting) return;  // the list has not finished the last request
  m_bSorting = true;
  const int count = GetItemCount();
  for (int item = 0; item < count; ++item) {
    CRect rc;
    GetItemRect(item, &rc);
    // A title from x 100 to 180 takes presses at 103 to 176, since PtInRect leaves out the right
    // edge.
    rc.left += kDividerMargin;
    rc.right -= kDividerMargin;
    if (!rc.PtInRect(pt)) continue;
    // The direction is shared by all columns: 0 or 2 becomes 1, and 1 becomes 2, even when the
    // press lands on another column.
    m_state.direction = m_state.direction != 1 ? 1 : 2;
    m_state.sortColumn = item;
    m_bAutoResort = false;
    if (m_hListWnd) ::PostMessage(m_hListWnd, WM_LIST_SORT, 0, 2);
    Default();
    return;
  }
  // No title was hit and no request went out, so the next press must not be blocked.
  m_bSorting = false;
  Default();
}

// Leaves the sort state and m_bSorting untouched; lParam 1 tells the list which kind of request it
// is.
void CXHeaderCtrl::OnLButtonDblClk(UINT, CPoint) {
  if (m_hListWnd) ::PostMessage(m_hListWnd, WM_LIST_SORT, 0, 1);
  Default();
}

void CXHeaderCtrl::OnRButtonDown(UINT, CPoint pt) {
  Default();
  if (!m_bContextMenu) return;
  RegisterListMenus();
  CMenu menu;
  if (!menu.LoadMenu(IDR_LIST_MENUS)) return;
  CMenu* popup = menu.GetSubMenu(kHeaderMenuPos);
  if (popup == nullptr) return;
  CPoint screen = pt;
  ClientToScreen(&screen);
  // The header owns the popup, so the chosen command comes back to it and reaches OnColumnOrder.
  popup->TrackPopupMenu(TPM_LEFTALIGN, screen.x, screen.y, this);
}

void CXHeaderCtrl::OnColumnOrder() {
  if (m_hNotifyWnd) ::PostMessage(m_hNotifyWnd, WM_LIST_COLORDER, 0, 0);
}

void CXHeaderCtrl::OnMouseMove(UINT, CPoint) { Default(); }
