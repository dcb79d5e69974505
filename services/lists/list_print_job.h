// Prints a trade list straight to the printer chosen in the print dialog,
// through the list's one page painter (list_print_page.h), so the sheets are
// those of the print preview: the orientation is the printer page's (wider
// than high: landscape), the sheet and its rows per page the printer's
// paper's. Page p
// holds rows (p-1)*rows-per-page on, computed from p alone, so a range
// printed backwards prints the same pages as forwards.
//
// User-interface thread only (it reads the list); one Print per job.
#pragma once

#include <string>

#include "services/lists/list_print_page.h"
#include "services/lists/print_job.h"

class CTradeListCtrl;

class CListPrintJob : public CPrintJob {
 public:
  CListPrintJob();
  ~CListPrintJob() override;

  CTradeListCtrl* m_pList = nullptr;  // not owned
  std::string m_strTitle;
  int m_nRowsLeft = 0;  // the caller sets the row count before Print

  void OnPrint(CDC* dc, CPrintInfo* info) override;
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
  BOOL OnPreparePrinting(CPrintInfo* info, BOOL noDialog) override;

 private:
  ListPageTexts m_texts;
  int m_nRows = 0;
  int m_nOrientation = 0;
  int m_nPages = 1;
  ListPaper m_paper;
};
