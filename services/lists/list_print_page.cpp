/*
 * Lays out and paints list pages in millimetres, for the preview and the printer. DrawPrintPage
 * settles the sheet, page count and texts, then calls PaintListPage once for a preview or once per
 * page inside a print document. Row capacity comes from PrintFirstPageRows, which both the page
 * count and the painter use, so the two agree on where a page starts. Sheets are kept upright
 * throughout, and the orientation swaps their sides only when a width or height is asked for.
 */
#include "services/lists/list_print_page.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/controls/afx_common_controls.h"
#include "platform/gdi/afx_gdi.h"
#include "platform/gdi/gdi_values.h"
#include "platform/kernel/clock.h"
#include "platform/print/printer.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/lists/info_message_box.h"
#include "services/lists/list_export.h"
#include "services/lists/printer_helpers.h"
#include "services/lists/trade_list.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrPrinterConnectFailed = 10896;  // StartDoc failed
constexpr UINT kStrPrintFailed = 10897;           // StartPage failed

constexpr int kHeaderPoints = 12;
constexpr int kBodyPoints = 10;
constexpr int kFooterPoints = 9;

constexpr int kMarginMm = 10;
constexpr int kHeaderMm = 8;       // the header band under the top margin
constexpr int kColumnTitleTopMm = 20;
constexpr int kRowMm = 5;          // column titles and rows
constexpr int kFooterMm = 5;       // the foot line above the bottom margin

int PaperWidthMm(int orientation, ListPaper paper) { return orientation == 1 ? paper.heightMm : paper.widthMm; }
int PaperHeightMm(int orientation, ListPaper paper) { return orientation == 1 ? paper.widthMm : paper.heightMm; }

// Upright, and A4 for a sheet that names no size.
ListPaper Upright(int a, int b) {
  // Sorting the sides makes a 297 x 210 sheet 210 x 297, so orientation is applied once, by
  // PaperWidthMm and PaperHeightMm.
  if (a <= 0 || b <= 0) return ListPaper{};
  return ListPaper{std::min(a, b), std::max(a, b)};
}

int DeviceMm(int pixels, int dpi) {
  // 4960 pixels at 600 dpi give 4960 * 25.4 / 600 = 209.97, rounded to 210 mm.
  return dpi > 0 ? static_cast<int>(std::lround(pixels * 25.4 / dpi)) : 0;
}

// Turns millimetres from the paper's edge into device positions. At 600 dpi with an offset of 100,
// X(10) is 236 - 100 = 136. A length must be the difference of two positions, so that the offset
// cancels out.
struct Sheet {
  double pxPerMmX;
  double pxPerMmY;
  int offsetX;  // the printer's unprintable edge
  int offsetY;
  int X(double mm) const { return static_cast<int>(std::lround(mm * pxPerMmX)) - offsetX; }
  int Y(double mm) const { return static_cast<int>(std::lround(mm * pxPerMmY)) - offsetY; }
};

void MakeFont(CFont& font, int points, int dpiY) {
  const std::string face = GetResString(nullptr, kStrPrintFace);
  // The negative height asks for character height without internal leading: 12 points at 600 dpi
  // give 12 * 600 / 72 = 100 pixels.
  font.CreateFont(-MulDiv(points, dpiY, 72), 0, 0, 0, 400, 0, 0, 0, GB2312_CHARSET, OUT_STROKE_PRECIS,
                  CLIP_STROKE_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH | FF_SWISS, face.c_str());
}

// Column edges from the table's left edge: the list's widths scaled to the
// table's width.
std::vector<int> ColumnEdges(CTradeListCtrl& list, int tableWidth) {
  const int columns = ListColumnTitleCount(list);
  // One more edge than columns: column c lies between edges c and c + 1.
  std::vector<int> edges(static_cast<size_t>(columns) + 1, 0);
  CHeaderCtrl* header = list.GetHeaderCtrl();
  for (int c = 0; c < columns; ++c) {
    HDITEM item;
    item.mask = HDI_WIDTH;
    const int w = header != nullptr && header->GetItem(c, &item) ? std::max(0, item.cxy) : 0;
    edges[static_cast<size_t>(c) + 1] = edges[static_cast<size_t>(c)] + w;
  }
  const int total = columns > 0 ? edges.back() : 0;
  // Scaling the running sums, not the single widths, keeps rounding from adding up, and the last
  // edge lands exactly on tableWidth. Widths 100, 50, 50 on a 400-pixel table give edges 0, 200,
  // 300, 400. The product is taken in 64 bits so it cannot overflow an int.
  for (int c = 0; c <= columns; ++c) {
    edges[static_cast<size_t>(c)] =
        total > 0 ? static_cast<int>(static_cast<long long>(edges[static_cast<size_t>(c)]) * tableWidth / total)
                  : (columns > 0 ? static_cast<int>(static_cast<long long>(tableWidth) * c / columns) : 0);
  }
  return edges;
}

}  // namespace

ListPaper PaperOfContext(CDC* dc) {
  if (dc == nullptr) return ListPaper{};
  // The physical size covers the whole sheet including its unprintable edges, which is why
  // positions later subtract the offset.
  return Upright(DeviceMm(dc->GetDeviceCaps(PHYSICALWIDTH), dc->GetDeviceCaps(LOGPIXELSX)),
                 DeviceMm(dc->GetDeviceCaps(PHYSICALHEIGHT), dc->GetDeviceCaps(LOGPIXELSY)));
}

ListPaper DefaultPrinterPaper() {
  // The sheet of the very context the preview prints on.
  const HDC hdc = GetDefaultPrinterDC(0);
  if (hdc == nullptr) return ListPaper{};
  CDC dc;
  dc.Attach(hdc);
  const ListPaper paper = PaperOfContext(&dc);
  // Frees the printer context obtained above, so the paper has to be read before this.
  dc.DeleteDC();
  return paper;
}

ListPaper PaperOfJob(const PreviewJob& job) { return Upright(job.nPaperWidthMm, job.nPaperHeightMm); }

int PrintFirstPageRows(int orientation, ListPaper paper) {
  // The column titles take the first row's room; one row's space stays free.
  // A sheet too small for that still takes one row a page.
  const int room = PaperHeightMm(orientation == 1 ? 1 : 0, paper) - kMarginMm - kFooterMm - kColumnTitleTopMm;
  // A4 upright: 297 - 10 - 5 - 20 = 262 mm, 262 / 5 = 52, less 2 gives 50 rows. Lying: 210 - 35 =
  // 175 mm, 35 - 2 = 33.
  return std::max(1, room / kRowMm - 2);
}
int PrintLaterPageRows(int orientation, ListPaper paper) { return PrintFirstPageRows(orientation, paper); }

int PrintPageCount(int rows, int orientation, ListPaper paper) {
  const int perPage = PrintFirstPageRows(orientation, paper);
  // Rounds up: 101 rows at 50 a page give 150 / 50 = 3 pages. No rows give 49 / 50 = 0, raised to
  // 1.
  return std::max(1, (rows + perPage - 1) / perPage);
}

ListPageTexts CurrentListPageTexts(std::string title) {
  SYSTEMTIME now;
  // The clock is read once per call, so the pages of a document painted with the same texts carry
  // the same time.
  GetLocalTime(&now);
  ListPageTexts texts;
  texts.title = std::move(title);
  texts.pageFormat = GetResString(nullptr, kStrPageFormat);
  texts.printTime = Format(GetResString(nullptr, kStrPrintTime), int{now.wYear}, int{now.wMonth}, int{now.wDay},
                           int{now.wHour}, int{now.wMinute});
  return texts;
}

// Paints from top to bottom, with y carrying the table's position from the titles through the rows
// to the closing rule. The context's pen, brush, font and background mode are saved on the way and
// put back at the end.
void PaintListPage(CDC* dc, CTradeListCtrl& list, const ListPageTexts& texts, int orientation, int page, int pages,
                   bool paperOutline, ListPaper paper) {
  orientation = orientation == 1 ? 1 : 0;
  const int dpiY = dc->GetDeviceCaps(LOGPIXELSY);
  const Sheet s{dc->GetDeviceCaps(LOGPIXELSX) / 25.4, dpiY / 25.4, dc->GetDeviceCaps(PHYSICALOFFSETX),
                dc->GetDeviceCaps(PHYSICALOFFSETY)};
  paper = Upright(paper.widthMm, paper.heightMm);
  const int wMm = PaperWidthMm(orientation, paper);
  const int hMm = PaperHeightMm(orientation, paper);
  CFont headerFont;
  CFont bodyFont;
  CFont footerFont;
  MakeFont(headerFont, kHeaderPoints, dpiY);
  MakeFont(bodyFont, kBodyPoints, dpiY);
  MakeFont(footerFont, kFooterPoints, dpiY);
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* oldPen = dc->SelectObject(&pen);
  if (paperOutline) {
    // The white sheet with a 2-pixel edge.
    CPen edge(PS_SOLID, 2, RGB(0, 0, 0));
    CGdiObject* white = dc->SelectStockObject(WHITE_BRUSH);
    dc->SelectObject(&edge);
    dc->Rectangle(s.X(0), s.Y(0), s.X(wMm), s.Y(hMm));
    // The edge pen must leave the context before this block ends and destroys it.
    dc->SelectObject(&pen);
    dc->SelectObject(white);
  }
  // With no fill and a transparent background, the boxes and texts below leave what is already
  // drawn visible.
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  CFont* oldFont = dc->SelectObject(&headerFont);

  const int left = s.X(kMarginMm);
  const int right = s.X(wMm - kMarginMm);

  // Header: the page text against the right edge, the title left of it.
  const int bandTop = s.Y(kMarginMm);
  const int bandBottom = s.Y(kMarginMm + kHeaderMm);
  int titleRight = right;
  if (!texts.pageFormat.empty()) {
    const std::string text = Format(texts.pageFormat, page, pages);
    // The title gets the width the page text leaves; max keeps its box from turning inside out on
    // a narrow sheet.
    titleRight = std::max(left, right - static_cast<int>(dc->GetTextExtent(text).cx));
    CRect rc(titleRight, bandTop, right, bandBottom);
    dc->DrawText(text, &rc, DT_WORDBREAK | DT_RIGHT | DT_NOPREFIX);
  }
  if (!texts.title.empty()) {
    CRect rc(left, bandTop, titleRight, bandBottom);
    dc->DrawText(texts.title, &rc, DT_WORDBREAK | DT_LEFT | DT_NOPREFIX);
  }

  // Rows of one pitch: the cell, then one unit for the rule under it.
  dc->SelectObject(&bodyFont);
  // At 600 dpi 5 mm are 118 pixels: 117 for the cell and 1 for the rule.
  const int rowHeight = std::max(1, s.Y(kRowMm) - s.Y(0) - 1);
  const std::vector<int> edges = ColumnEdges(list, right - left);
  const int columns = static_cast<int>(edges.size()) - 1;
  const auto cellOf = [&](int c, int top) {
    return CRect(left + edges[static_cast<size_t>(c)], top, left + edges[static_cast<size_t>(c) + 1], top + rowHeight);
  };

  // The boxed column titles.
  int y = s.Y(kColumnTitleTopMm);
  dc->Rectangle(left, y, right, y + rowHeight);
  for (int c = 0; c < columns; ++c) {
    CRect cell = cellOf(c, y);
    dc->Rectangle(&cell);
    dc->DrawText(ListColumnTitle(list, c), &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  y += rowHeight;

  // The page's rows follow from its number alone; each cell ruled along its
  // left and top edges, the last along its right edge too.
  const int perPage = PrintFirstPageRows(orientation, paper);
  // Rows count from 0, so page 3 at 50 a page starts at row 100. A page past the list's end has
  // first at or beyond end and draws no rows.
  const int first = std::max(0, (page - 1) * perPage);
  const int end = std::min(list.GetItemCount(), first + perPage);
  for (int r = first; r < end; ++r) {
    if (list.GetRowType(r) != 0) {
      // A full-width row: its column-0 text across the table.
      CRect cell(left, y, right, y + rowHeight);
      dc->MoveTo(cell.left, cell.bottom);
      dc->LineTo(cell.left, cell.top);
      dc->LineTo(cell.right, cell.top);
      dc->LineTo(cell.right, cell.bottom);
      // One millimetre of indent, taken as a difference because X alone includes the printer's
      // offset.
      cell.left += s.X(1) - s.X(0);
      dc->DrawText(list.GetCellText(r, 0), &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    } else {
      for (int c = 0; c < columns; ++c) {
        CRect cell = cellOf(c, y);
        dc->DrawText(list.GetCellText(r, c), &cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        dc->MoveTo(cell.left, cell.bottom);
        dc->LineTo(cell.left, cell.top);
        dc->LineTo(cell.right, cell.top);
        // Inner right edges come from the next cell's left edge, so the last column alone has to
        // draw its own.
        if (c == columns - 1) dc->LineTo(cell.right, cell.bottom);
      }
    }
    y += rowHeight + 1;
  }
  // Closes the table under the last row, wherever the page's rows stopped.
  dc->MoveTo(left, y);
  dc->LineTo(right, y);

  // The foot line.
  if (!texts.printTime.empty()) {
    dc->SelectObject(&footerFont);
    CRect rc(left, s.Y(hMm - kMarginMm - kFooterMm), right, s.Y(hMm - kMarginMm));
    dc->DrawText(texts.printTime, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }

  // The local fonts and pen are destroyed on return and must no longer be selected then.
  dc->SelectObject(oldFont);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

void DrawPrintPage(CDC* dc, PreviewJob job) {
  if (dc == nullptr || job.pList == nullptr) return;
  CTradeListCtrl& list = *job.pList;
  const int orientation = job.nOrientation == 1 ? 1 : 0;
  // The painter's own count, from the list as it is now, on the sheet the
  // pages go on: the preview's, or the printer's own when printing.
  const ListPaper paper = job.bPrint ? PaperOfContext(dc) : PaperOfJob(job);
  const int pages = PrintPageCount(list.GetItemCount(), orientation, paper);
  const ListPageTexts texts = CurrentListPageTexts(list.GetTitle());

  if (!job.bPrint) {
    // A page number below 1 shows page 1; the page count is not applied as an upper limit here.
    PaintListPage(dc, list, texts, orientation, std::max(job.nPage, 1), pages, true, paper);
    return;
  }
  const HDC hdc = dc->GetSafeHdc();
  DOCINFO doc;
  // Points into texts, which lives until the function returns and so outlasts StartDoc.
  doc.lpszDocName = texts.title.c_str();
  if (StartDoc(hdc, &doc) <= 0) {
    InfoMessageBox(job.hList, GetResString(nullptr, kStrPrinterConnectFailed), MB_OK | MB_ICONSTOP);
    return;
  }
  for (int page = 1; page <= pages; ++page) {
    bool ok = StartPage(hdc) > 0;
    // EndPage runs just for a page that was started; a failure of either call ends up in the same
    // abort.
    if (ok) {
      PaintListPage(dc, list, texts, orientation, page, pages, false, paper);
      ok = EndPage(hdc) > 0;
    }
    if (!ok) {
      InfoMessageBox(job.hList, GetResString(nullptr, kStrPrintFailed), MB_OK | MB_ICONSTOP);
      // Drops the unfinished document once the notice is closed; EndDoc is reached only after the
      // last page has ended well.
      AbortDoc(hdc);
      return;
    }
  }
  EndDoc(hdc);
}
