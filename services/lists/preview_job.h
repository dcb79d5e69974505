// The job record that the list's export command, the print preview and the
// list's page painter pass to one another by value. The caller zero-fills
// it and sets every field but the page count, which the preview fills in.
#pragma once

#include "platform/base/types.h"

class CDC;
class CTradeListCtrl;

struct PreviewJob {
  int nRows = 0;         // rows to show (the list's row count)
  int nPages = 0;        // page count; filled in by the preview
  int nPage = 0;         // the page to draw, from 1
  int bPrint = 0;        // 0: draw page nPage into the given context; 1: print the whole job on it
  HWND hList = nullptr;  // the list window: owner of error messages
  CTradeListCtrl* pList = nullptr;
  int nListFlag = 0;     // the list's menu mode, passed through
  int nOrientation = 0;  // 0 portrait, 1 landscape
};

// A page painter: draws one page (or prints the whole job) on the context.
using PagePainter = void (*)(CDC* dc, PreviewJob job);

// Rows on the first and on each later page, by orientation; the page count
// of a job of `rows` rows (at least 1). They are what the list's page
// fits at 5 mm a line above its footer (18 mm from the foot of A4): from
// 25 mm on page 1, less the column titles and a title row with its empty
// line, and from 20 mm on later pages. (52 and 53 rows, 33 and 34 in
// landscape, would run into the footer or leave rows unprinted.)
inline int FirstPageRows(int orientation) { return orientation == 1 ? 31 : 48; }
inline int LaterPageRows(int orientation) { return orientation == 1 ? 34 : 51; }
inline int PageCountFor(int rows, int orientation) {
  const int first = FirstPageRows(orientation);
  const int later = LaterPageRows(orientation);
  if (rows <= first) return 1;
  return 1 + (rows - first + later - 1) / later;
}
