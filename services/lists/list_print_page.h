// The trade list's page painter: lays a list out on A4 pages for the print
// preview (one page into the preview's page context) and for the printer
// (every page as one document).
//
// Positions are millimetres turned into device pixels by the context's
// pixels per inch / 25.4. A page: the title (page 1, 13 points, centred
// between 10 and 20 mm), then 5 mm lines from 25 mm (page 1) or 20 mm
// (later pages) between x = 16 mm and 194 mm (281 mm landscape) in the
// 10-point body font: on page 1 the title row (a full-width row 0) and an
// empty line, then the column titles; then the page's rows; and a footer
// 18 to 13 mm above the paper's bottom with a rule, the print date and
// "page i of n". Columns are as wide as their widest text on the page,
// rounded up to whole blanks, plus 4 blanks.
//
// Rows are paged by their index in the list, so every row that is not
// full-width prints once, in order, and the page count follows from the
// row count alone. A page holds as many 5 mm lines as fit above the footer:
// 50 on page 1 and 51 later in portrait, 33 and 34 in landscape. Page 1
// spends two lines beyond its rows (the column titles, and the empty line
// under the title row, which is list row 0 itself), so it takes 48 list
// rows upright and 31 lying down; later pages take 51 and 34.
//
// User-interface thread; message boxes are modal.
#pragma once

#include "services/lists/preview_job.h"

class CDC;

void DrawPrintPage(CDC* dc, PreviewJob job);

// Lines of 5 mm that fit above the footer on a page.
int PrintPageLines(int orientation, bool firstPage);
// List rows on page 1 and on each later page, and the page count (at least 1)
// of a list of `rows` rows.
int PrintFirstPageRows(int orientation);
int PrintLaterPageRows(int orientation);
int PrintPageCount(int rows, int orientation);
