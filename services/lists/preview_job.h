// The job record that the list's export command, the print preview and the
// list's page painter pass to one another by value. The caller zero-fills
// it and sets every field but the page count and the sheet, which the
// preview fills in.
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
  // The sheet the pages are laid out on, upright, in millimetres; filled
  // in by the preview from the default printer (0: A4).
  int nPaperWidthMm = 0;
  int nPaperHeightMm = 0;
};

// A page painter: draws one page (or prints the whole job) on the context.
using PagePainter = void (*)(CDC* dc, PreviewJob job);

// The preview pages as the painter does: PrintFirstPageRows,
// PrintLaterPageRows and PrintPageCount (list_print_page.h).
