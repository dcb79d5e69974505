#include "services/lists/list_print_page.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/gdi/afx_gdi.h"
#include "platform/kernel/clock.h"
#include "platform/print/printer.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/lists/info_message_box.h"
#include "services/lists/list_export.h"
#include "services/lists/trade_list.h"
#include "services/text_helpers.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrFontFace = 10388;       // 宋体
constexpr UINT kStrPrintDate = 10894;      // 打印日期:%Y-%m-%d
constexpr UINT kStrPageOfPages = 10895;    // 第 %i 页/共 %i 页
constexpr UINT kStrPrinterConnectFailed = 10896;  // StartDoc failed
constexpr UINT kStrPrintFailed = 10897;    // StartPage failed

constexpr int kTitlePoints = 13;
constexpr int kBodyPoints = 10;
constexpr int kMaxColumns = 50;
constexpr size_t kTextBytes = 199;

// Millimetres of the A4 page.
constexpr int kLineMm = 5;
constexpr int kLeftMm = 16;
constexpr int kFirstTopMm = 25;
constexpr int kLaterTopMm = 20;
constexpr int kFooterTopFromBottomMm = 18;
constexpr int kFooterBottomFromBottomMm = 13;
constexpr int kPaperShortMm = 210;
constexpr int kPaperLongMm = 297;
constexpr int kRightPortraitMm = 194;
constexpr int kRightLandscapeMm = 281;
// Page 1 lines that are no list row: the title row's empty line and the
// column titles (the title row itself stands in for list row 0).
constexpr int kFirstPageExtraLines = 2;

int PaperWidthMm(int orientation) { return orientation == 1 ? kPaperLongMm : kPaperShortMm; }
int PaperHeightMm(int orientation) { return orientation == 1 ? kPaperShortMm : kPaperLongMm; }

std::string PrintText(std::string text) {
  TrimString(text);
  return Cut936(text, kTextBytes);
}

struct Page {
  CDC* dc;
  double pxPerMmX;
  double pxPerMmY;
  int orientation;

  int X(int mm) const { return static_cast<int>(std::lround(mm * pxPerMmX)); }
  int Y(int mm) const { return static_cast<int>(std::lround(mm * pxPerMmY)); }
  int Right() const { return X(orientation == 1 ? kRightLandscapeMm : kRightPortraitMm); }
  CRect Line(int firstTopMm, int line) const {
    return CRect(X(kLeftMm), Y(firstTopMm + line * kLineMm), Right(), Y(firstTopMm + (line + 1) * kLineMm));
  }
};

void MakeFont(CFont& font, int points, int dpiY) {
  const std::string face = GetResString(nullptr, kStrFontFace);
  font.CreateFont(-MulDiv(points, dpiY, 72), 0, 0, 0, 400, 0, 0, 0, GB2312_CHARSET, OUT_STROKE_PRECIS,
                  CLIP_STROKE_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH | FF_SWISS, face.c_str());
}

// Whole blanks enough for the text, plus four.
int ColumnWidthFor(int textWidth, int blank) { return (textWidth + blank - 1) / blank * blank + 4 * blank; }

void DrawLineText(CDC* dc, const std::string& text, CRect rc) {
  dc->DrawText(text, &rc, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
}

void DrawPage(const Page& p, CTradeListCtrl& list, int page, int pages, bool preview, CFont& titleFont,
              CFont& bodyFont, CPen& pen) {
  CDC* dc = p.dc;
  const int paperW = p.X(PaperWidthMm(p.orientation));
  const int paperH = p.Y(PaperHeightMm(p.orientation));
  CPen* oldPen = dc->SelectObject(&pen);
  if (preview) dc->Rectangle(0, 0, paperW, paperH);

  CFont* oldFont = dc->SelectObject(&titleFont);
  if (page == 1) {
    CRect rc(0, p.Y(10), paperW, p.Y(20));
    dc->DrawText(list.GetTitle(), &rc, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  }
  dc->SelectObject(&bodyFont);

  const int rows = list.GetItemCount();
  const int first = page == 1 ? 0 : PrintFirstPageRows(p.orientation) + (page - 2) * PrintLaterPageRows(p.orientation);
  const int end = std::min(rows, first + (page == 1 ? PrintFirstPageRows(p.orientation)
                                                    : PrintLaterPageRows(p.orientation)));

  // Column widths from the titles, widened by this page's texts.
  const int blank = std::max(1, static_cast<int>(dc->GetTextExtent(" ").cx));
  const int columns = std::min(ListColumnTitleCount(list), kMaxColumns);
  std::vector<std::string> titles(static_cast<size_t>(columns));
  std::vector<int> widths(static_cast<size_t>(columns));
  for (int c = 0; c < columns; ++c) {
    bool readable = false;
    const std::string title = PrintText(ListColumnTitle(list, c, &readable));
    titles[static_cast<size_t>(c)] = title;
    widths[static_cast<size_t>(c)] =
        readable ? ColumnWidthFor(static_cast<int>(dc->GetTextExtent(title).cx), blank) : 4 * blank;
  }
  std::vector<std::vector<std::string>> cells;
  for (int r = std::max(first, 0); r < end; ++r) {
    if (list.GetRowType(r) != 0) continue;
    std::vector<std::string> row(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      row[static_cast<size_t>(c)] = PrintText(list.GetCellText(r, c));
      const int w = static_cast<int>(dc->GetTextExtent(row[static_cast<size_t>(c)]).cx);
      if (w > widths[static_cast<size_t>(c)]) widths[static_cast<size_t>(c)] = ColumnWidthFor(w, blank);
    }
    cells.push_back(std::move(row));
  }

  const int topMm = page == 1 ? kFirstTopMm : kLaterTopMm;
  auto drawCells = [&](const std::vector<std::string>& texts, int line) {
    const CRect lineRc = p.Line(topMm, line);
    int left = lineRc.left;
    for (size_t c = 0; c < texts.size() && left < lineRc.right; ++c) {
      DrawLineText(dc, texts[c], CRect(left, lineRc.top, std::min(left + widths[c], lineRc.right), lineRc.bottom));
      left += widths[c];
    }
  };
  int line = 0;
  if (page == 1) {
    if (rows > 0 && list.GetRowType(0) != 0) {
      DrawLineText(dc, PrintText(list.GetCellText(0, 0)), p.Line(topMm, line));
      line += 2;
    }
    drawCells(titles, line++);
  }
  for (const auto& row : cells) drawCells(row, line++);

  // Footer.
  const int paperHmm = PaperHeightMm(p.orientation);
  const CRect footer(p.X(kLeftMm), p.Y(paperHmm - kFooterTopFromBottomMm), p.Right(),
                     p.Y(paperHmm - kFooterBottomFromBottomMm));
  dc->MoveTo(footer.left, footer.top - 2);
  dc->LineTo(footer.right, footer.top - 2);
  SYSTEMTIME now;
  GetLocalTime(&now);
  CRect rc = footer;
  dc->DrawText(FormatTime(GetResString(nullptr, kStrPrintDate), now), &rc, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  rc = footer;
  dc->DrawText(Format(GetResString(nullptr, kStrPageOfPages), page, pages), &rc,
               DT_RIGHT | DT_SINGLELINE | DT_VCENTER);

  dc->SelectObject(oldFont);
  dc->SelectObject(oldPen);
}

}  // namespace

int PrintPageLines(int orientation, bool firstPage) {
  const int top = firstPage ? kFirstTopMm : kLaterTopMm;
  return (PaperHeightMm(orientation) - kFooterTopFromBottomMm - top) / kLineMm;
}

int PrintFirstPageRows(int orientation) { return PrintPageLines(orientation, true) - kFirstPageExtraLines; }
int PrintLaterPageRows(int orientation) { return PrintPageLines(orientation, false); }

int PrintPageCount(int rows, int orientation) {
  const int first = PrintFirstPageRows(orientation);
  const int later = PrintLaterPageRows(orientation);
  if (rows <= first) return 1;
  return 1 + (rows - first + later - 1) / later;
}

void DrawPrintPage(CDC* dc, PreviewJob job) {
  if (dc == nullptr || job.pList == nullptr) return;
  CTradeListCtrl& list = *job.pList;
  const int orientation = job.nOrientation == 1 ? 1 : 0;
  Page p{dc, dc->GetDeviceCaps(LOGPIXELSX) / 25.4, dc->GetDeviceCaps(LOGPIXELSY) / 25.4, orientation};
  CFont titleFont;
  CFont bodyFont;
  MakeFont(titleFont, kTitlePoints, dc->GetDeviceCaps(LOGPIXELSY));
  MakeFont(bodyFont, kBodyPoints, dc->GetDeviceCaps(LOGPIXELSY));
  CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
  // The painter's own count: the preview's may assume more rows on a page
  // than fit above the footer.
  const int pages = PrintPageCount(list.GetItemCount(), orientation);

  if (!job.bPrint) {
    DrawPage(p, list, std::max(job.nPage, 1), pages, true, titleFont, bodyFont, pen);
    return;
  }
  const HDC hdc = dc->GetSafeHdc();
  const std::string title = list.GetTitle();
  DOCINFO doc;
  doc.lpszDocName = title.c_str();
  if (StartDoc(hdc, &doc) <= 0) {
    InfoMessageBox(job.hList, GetResString(nullptr, kStrPrinterConnectFailed), MB_OK | MB_ICONSTOP);
    return;
  }
  for (int page = 1; page <= pages; ++page) {
    bool ok = StartPage(hdc) > 0;
    if (ok) {
      DrawPage(p, list, page, pages, false, titleFont, bodyFont, pen);
      ok = EndPage(hdc) > 0;
    }
    if (!ok) {
      InfoMessageBox(job.hList, GetResString(nullptr, kStrPrintFailed), MB_OK | MB_ICONSTOP);
      AbortDoc(hdc);
      return;
    }
  }
  EndDoc(hdc);
}
