// The trade list's painting: every cell in its own colours through custom
// draw, a single-line grid, check boxes, alignment by the cell's mark, and
// full-width rows across the whole row. Each painted area (the client
// background, a cell, a full-width row) is composed off-screen and copied
// with one transfer, so refreshes do not flicker.
#include <vector>

#include "module/globals.h"
#include "platform/gdi/metrics.h"
#include "services/lists/trade_list.h"

namespace {

constexpr COLORREF kSelectedBack = 0xBCBCBC;
// COLORREF is 0x00BBGGRR, so the tick is red.
constexpr COLORREF kTickColour = 0x0000FF;
constexpr COLORREF kBoxColour = 0x000000;
constexpr int kFullRowTextInset = 10;

// Vertical tick strokes, 3 pixels each: (x from the cell's left, first y from its top).
constexpr POINT kTick[] = {{10, 5}, {9, 6}, {8, 7}, {7, 8}, {6, 9}, {5, 8}, {4, 7}};

// Mark 2 and any unknown value align right.
UINT AlignFor(int mark) {
  switch (mark) {
    case 0:
      return DT_LEFT;
    case 1:
      return DT_CENTER;
    default:
      return DT_RIGHT;
  }
}

// An off-screen bitmap of one area, copied to its place on destruction.
class OffScreen {
 public:
  // Drawing uses coordinates from (0, 0): an area from (100, 40) to (160, 58) becomes a 60 by 18
  // bitmap. The target DC must outlive this object, because the destructor still draws to it.
  OffScreen(CDC* target, const RECT& place) : target_(target), place_(place) {
    mem_.CreateCompatibleDC(target);
    bitmap_.CreateCompatibleBitmap(target, Width(), Height());
    old_ = mem_.SelectObject(&bitmap_);
  }
  // Copying here means that a drawing method may return early and its area still reaches the
  // screen. The bitmap is deselected before the members are destroyed, bitmap_ going before mem_.
  ~OffScreen() {
    target_->BitBlt(place_.left, place_.top, Width(), Height(), &mem_, 0, 0, SRCCOPY);
    mem_.SelectObject(old_);
  }
  OffScreen(const OffScreen&) = delete;
  OffScreen& operator=(const OffScreen&) = delete;

  CDC* dc() { return &mem_; }
  int Width() const { return place_.right - place_.left; }
  int Height() const { return place_.bottom - place_.top; }
  CRect Local() const { return CRect(0, 0, Width(), Height()); }

 private:
  CDC* target_;
  CRect place_;
  CDC mem_;
  CBitmap bitmap_;
  CBitmap* old_ = nullptr;
};

}  // namespace

BOOL CTradeListCtrl::GetCellRect(int row, int column, int kind, RECT* rc) const {
  if (!GetSubItemRect(row, column, kind, rc)) return FALSE;
  CHeaderCtrl* header = GetHeaderCtrl();
  const int columns = header ? header->GetItemCount() : 0;
  // With a single column the whole row is already the right answer.
  if (column != 0 || columns < 2) return TRUE;
  // The platform reports the whole row for column 0: end it where the next
  // visible column begins.
  std::vector<int> order(static_cast<std::size_t>(columns));
  header->GetOrderArray(order.data(), columns);
  std::size_t pos = 0;
  while (pos < order.size() && order[pos] != 0) ++pos;
  // Zero-width columns are passed over. With order {0, 2, 1} and column 2 hidden, the cell ends at
  // the left edge of column 1. If nothing visible follows, the platform's right edge stands.
  for (++pos; pos < order.size(); ++pos) {
    if (GetColumnWidth(order[pos]) == 0) continue;
    RECT next;
    if (GetSubItemRect(row, order[pos], kind, &next)) rc->right = next.left;
    break;
  }
  return TRUE;
}

bool CTradeListCtrl::IsRowSelectedForDraw(int row, bool firstOnly) const {
  // The row's own state first: walking the selection for every cell made a
  // paint cost the whole list.
  if (row < 0 || g_bExit || (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) == 0) return false;
  // GetNextItem from -1 finds the topmost selected row, so with firstOnly the other selected rows
  // count as unselected.
  return !firstOnly || GetNextItem(-1, LVNI_SELECTED) == row;
}

// Dimmed wins over selected, and selected over the cell's own colours. When none applies, text and
// back stay as the caller set them, so they must come in with usable values. The Count test covers
// a row whose array is shorter than the present column count.
void CTradeListCtrl::CellColours(int row, const ListCellInfo* cells, int column, bool firstSelectedOnly,
                                 COLORREF& text, COLORREF& back) const {
  if (cells && cells[0].dimmed == 1) {
    text = ::GetSysColor(COLOR_WINDOWTEXT);
    back = ::GetSysColor(COLOR_BTNFACE);
  } else if (IsRowSelectedForDraw(row, firstSelectedOnly)) {
    text = ::GetSysColor(COLOR_WINDOWTEXT);
    back = kSelectedBack;
  } else if (cells && column >= 0 && column < list_cells::Count(cells)) {
    text = cells[column].textColor;
    back = cells[column].backColor;
  }
}

// A line at rc.right or rc.bottom falls just outside the cell's bitmap and is clipped: in a 60 by
// 18 cell, x 60 and y 18 do not show. Each inner border is therefore the left or top line of the
// next cell. The last row draws its bottom line one pixel higher to make it visible, and column 0
// has no left line.
void CTradeListCtrl::DrawGrid(CDC* dc, const RECT& rc, int row, int column) {
  const int bottom = row == GetItemCount() - 1 ? rc.bottom - 1 : rc.bottom;
  CPen grid(PS_SOLID, 1, m_gridColor);
  CPen* old = dc->SelectObject(&grid);
  dc->MoveTo(rc.left, rc.top);
  dc->LineTo(rc.right, rc.top);
  dc->LineTo(rc.right, bottom);
  dc->LineTo(rc.left, bottom);
  if (column != 0) dc->LineTo(rc.left, rc.top);
  dc->SelectObject(old);
}

void CTradeListCtrl::DrawCell(int row, int column, CDC* dc, COLORREF text, COLORREF back, RECT rc,
                              const ListCellInfo* cells) {
  CellColours(row, cells, column, false, text, back);
  // Pulls the right grid line inside the bitmap, since no further cell would draw it.
  if (column == m_nColumnCount - 1) rc.right -= 1;
  dc->FillSolidRect(&rc, back);
  DrawGrid(dc, rc, row, column);
  const std::string value = GetItemText(row, column);
  // Comes after the fill and the grid, so an empty cell is still painted.
  if (value.empty()) return;
  CFont* oldFont = dc->SelectObject(&m_font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(text);
  const int mark = cells && column < list_cells::Count(cells) ? cells[column].mark : 2;
  dc->DrawText(value, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | AlignFor(mark));
  dc->SelectObject(oldFont);
}

// Needs a record for this column: cells is read without a test here, and OnCustomDraw calls it
// only when hasCell holds. Among several selected rows, only the first gets the selected
// background in this cell.
void CTradeListCtrl::DrawCheckCell(int row, int column, CDC* dc, COLORREF text, COLORREF back, RECT rc,
                                   const ListCellInfo* cells) {
  CellColours(row, cells, column, true, text, back);
  if (column == m_nColumnCount - 1) rc.right -= 1;
  dc->FillSolidRect(&rc, back);
  DrawGrid(dc, rc, row, column);

  const int left = rc.left + 1;
  const int top = rc.top + 2;
  // The last row gives up one more pixel to its bottom grid line. A cell 18 pixels high has a box
  // from y 2 to 16, side 14; in the last row it ends at 15, side 13.
  const int bottom = rc.bottom - (row == GetItemCount() - 1 ? 3 : 2);
  const int side = bottom - top;
  CPen box(PS_SOLID, 1, kBoxColour);
  CPen* oldPen = dc->SelectObject(&box);
  dc->MoveTo(left, top);
  dc->LineTo(left + side, top);
  dc->LineTo(left + side, bottom);
  dc->LineTo(left, bottom);
  dc->LineTo(left, top);
  if (cells[column].check == 1) {
    CPen tick(PS_SOLID, 1, kTickColour);
    dc->SelectObject(&tick);
    for (const POINT& p : kTick) {
      dc->MoveTo(rc.left + p.x, rc.top + p.y);
      // LineTo leaves out its end point, so the stroke {10, 5} colours y 5, 6 and 7.
      dc->LineTo(rc.left + p.x, rc.top + p.y + 3);
    }
    // The tick pen is destroyed at the end of this block and must not still be selected then.
    dc->SelectObject(&box);
  }
  dc->SelectObject(oldPen);

  const std::string value = GetItemText(row, column);
  if (value.empty()) return;
  RECT textRect = rc;
  // Text starts at the box's right edge, so alignment works within the space that remains.
  textRect.left = left + side;
  CFont* oldFont = dc->SelectObject(&m_font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(text);
  dc->DrawText(value, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | AlignFor(cells[column].mark));
  dc->SelectObject(oldFont);
}

void CTradeListCtrl::DrawFullRow(int row, CDC* dc) {
  CRect bounds;
  if (!GetItemRect(row, &bounds, LVIR_BOUNDS) || bounds.Width() <= 0 || bounds.Height() <= 0) return;
  const ListCellInfo* cells = GetRowCells(row);
  COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
  COLORREF back = ::GetSysColor(COLOR_WINDOW);
  // The system colours above remain in use for a row without cell records; otherwise the first
  // cell's colours fill the whole row.
  CellColours(row, cells, 0, false, text, back);

  OffScreen off(dc, bounds);
  CDC* mem = off.dc();
  const CRect rc = off.Local();
  mem->FillSolidRect(&rc, back);
  const int bottom = GetItemCount() == 1 ? rc.bottom - 1 : rc.bottom;
  CPen grid(PS_SOLID, 1, m_gridColor);
  CPen* oldPen = mem->SelectObject(&grid);
  mem->MoveTo(rc.left, rc.top);
  // The right line sits at rc.right - 1 to stay inside the bitmap; the left side is left open.
  mem->LineTo(rc.right - 1, rc.top);
  mem->LineTo(rc.right - 1, bottom);
  mem->LineTo(rc.left, bottom);
  mem->SelectObject(oldPen);

  const std::string value = GetItemText(row, 0);
  if (value.empty()) return;
  CRect textRect = rc;
  textRect.left += kFullRowTextInset;
  CFont* oldFont = mem->SelectObject(&m_font);
  mem->SetBkMode(TRANSPARENT);
  mem->SetTextColor(text);
  mem->DrawText(value, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
  mem->SelectObject(oldFont);
}

void CTradeListCtrl::OnCustomDraw(NMHDR* nm, LRESULT* result) {
  auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(nm);
  *result = CDRF_DODEFAULT;
  CDC* dc = CDC::FromHandle(cd->nmcd.hdc);
  const DWORD stage = cd->nmcd.dwDrawStage;
  CHeaderCtrl* header = GetHeaderCtrl();
  const int columns = header ? header->GetItemCount() : 0;

  if (stage == CDDS_PREPAINT) {
    CRect client;
    GetClientRect(&client);
    if (client.Width() > 0 && client.Height() > 0) {
      // The inner scope matters: its end copies the background to the screen before any row is
      // drawn, so it cannot cover the cells.
      OffScreen off(dc, client);
      const CRect local = off.Local();
      off.dc()->FillSolidRect(&local, m_backgroundColor);
    }
    *result = GetItemCount() > 0 && columns > 0 ? CDRF_NOTIFYITEMDRAW : CDRF_SKIPDEFAULT;
    return;
  }
  const int row = static_cast<int>(cd->nmcd.dwItemSpec);
  const ListCellInfo* cells = GetRowCells(row);
  if (stage == CDDS_ITEMPREPAINT) {
    // A full-width row is finished in one go, and skipping the default also stops the calls for
    // its cells. Other rows ask for one call per cell.
    if (cells && cells[0].rowType != 0) {
      DrawFullRow(row, dc);
      *result = CDRF_SKIPDEFAULT;
    } else {
      *result = CDRF_NOTIFYSUBITEMDRAW;
    }
    return;
  }
  if (stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
    const int column = cd->iSubItem;
    // A column added after the row was made has no record; it gets system colours and is drawn
    // without a check box.
    const bool hasCell = cells && column >= 0 && column < list_cells::Count(cells);
    const COLORREF text = hasCell ? cells[column].textColor : ::GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF back = hasCell ? cells[column].backColor : ::GetSysColor(COLOR_WINDOW);
    cd->clrText = text;
    cd->clrTextBk = back;
    CRect rc;
    GetCellRect(row, column, LVIR_BOUNDS, &rc);
    // A hidden column has no width, so no bitmap is made for it.
    if (rc.Width() > 0 && rc.Height() > 0) {
      OffScreen off(dc, rc);
      // A box needs both the list's setting and a check value other than kNoCheckBox.
      if (hasCell && cells[column].check != kNoCheckBox && m_bCheckBoxes) {
        DrawCheckCell(row, column, off.dc(), text, back, off.Local(), cells);
      } else {
        DrawCell(row, column, off.dc(), text, back, off.Local(), cells);
      }
    }
    *result = CDRF_SKIPDEFAULT;
  }
}
