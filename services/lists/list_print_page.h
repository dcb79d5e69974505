// The trade list's one page painter, for the print preview and the printer
// alike, so that the preview shows what prints.
//
// A page is the printer's sheet laid out in millimetres (device pixels = mm
// * the context's pixels per inch / 25.4, less the printer's physical
// offset), so it looks the same on the screen and on the printer, and its
// page count follows from the row count, the orientation and the sheet: the
// preview lays its pages out on the default printer's sheet (A4 where no
// printer is known), which is the printer it prints on; a print through the
// print dialog lays them out on the chosen printer's. Within 10 mm margins: a header
// (the title at the left, "第i页 共n页" at the right, 12 points), a boxed
// row of column titles (centred), then the page's rows as a ruled table of
// 5 mm rows in the 10-point body font, each cell right-aligned (a full-width
// row shows its column-0 text left-aligned across the table), and at the
// foot the date and time of printing (9 points). The list's column widths
// are scaled to the table's width (all zero: equal widths). One row's
// space above the foot stays free: on A4 50 rows a page upright, 33 lying.
//
// User-interface thread; message boxes are modal.
#pragma once

#include <string>

#include "services/lists/preview_job.h"

class CDC;
class CTradeListCtrl;

inline constexpr UINT kStrPageFormat = 10386;  // 第%d页 共%d页
inline constexpr UINT kStrPrintTime = 10387;   // %04d年%02d月%02d日 %02d:%02d
inline constexpr UINT kStrPrintFace = 10388;   // 宋体

// The sheet a page is laid out on, upright (the short side across), in
// whole millimetres.
struct ListPaper {
  int widthMm = 210;  // A4
  int heightMm = 297;
};
// The sheet of a printer context (its physical page); A4 when the context
// tells none.
ListPaper PaperOfContext(CDC* dc);
// The default printer's sheet; A4 where no printer is known.
ListPaper DefaultPrinterPaper();
// The job's sheet (A4 when it names none).
ListPaper PaperOfJob(const PreviewJob& job);

// The texts of a page beside the list's cells.
struct ListPageTexts {
  std::string title;       // at the top left
  std::string pageFormat;  // filled with page and page count, top right
  std::string printTime;   // at the foot
};
// The page number format and the current local date and time, from the
// string table; the title is left to the caller.
ListPageTexts CurrentListPageTexts(std::string title);

// Draws page `page` of `pages` of the list; `paperOutline` frames the sheet
// (the preview's paper edge).
void PaintListPage(CDC* dc, CTradeListCtrl& list, const ListPageTexts& texts, int orientation, int page, int pages,
                   bool paperOutline, ListPaper paper = {});

// The preview's painter: page job.nPage into the context on the job's
// sheet, or with bPrint every page on the printer context, laid out on its
// own sheet, as one document named after the title.
void DrawPrintPage(CDC* dc, PreviewJob job);

// Rows on page 1 and on each later page (the same), and the page count (at
// least 1) of a list of `rows` rows, on that sheet.
int PrintFirstPageRows(int orientation, ListPaper paper = {});
int PrintLaterPageRows(int orientation, ListPaper paper = {});
int PrintPageCount(int rows, int orientation, ListPaper paper = {});
