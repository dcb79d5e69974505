/*
 * Prints a list through a sequence of callbacks: preparing fixes the row count and page texts,
 * beginning reads the printer's sheet and derives the page count, and OnPrint paints one page from
 * those stored values. The order matters, since OnPrint computes nothing of this anew.
 */
#include "services/lists/list_print_job.h"

#include <algorithm>

#include "platform/gdi/afx_gdi.h"
#include "platform/gdi/gdi_values.h"
#include "platform/print/afx_print.h"
#include "services/lists/list_export.h"
#include "services/lists/trade_list.h"

CListPrintJob::CListPrintJob() = default;
CListPrintJob::~CListPrintJob() = default;

BOOL CListPrintJob::OnPreparePrinting(CPrintInfo* info, BOOL noDialog) {
  info->SetMinPage(1);
  if (m_pList == nullptr) return FALSE;
  const int rows = m_pList->GetItemCount();
  // Without rows or column titles the job is refused before the base class goes on preparing.
  if (rows <= 0 || ListColumnTitleCount(*m_pList) <= 0) return FALSE;
  m_nRows = rows;
  m_texts = CurrentListPageTexts(m_strTitle);
  return CPrintJob::OnPreparePrinting(info, noDialog);
}

void CListPrintJob::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
  m_nOrientation = dc->GetDeviceCaps(HORZRES) > dc->GetDeviceCaps(VERTRES) ? 1 : 0;
  m_paper = PaperOfContext(dc);
  m_nPages = PrintPageCount(m_nRows, m_nOrientation, m_paper);
  info->SetMaxPage(static_cast<UINT>(m_nPages));
}

void CListPrintJob::OnPrint(CDC* dc, CPrintInfo* info) {
  const int page = static_cast<int>(info->m_nCurPage);
  const int perPage = PrintFirstPageRows(m_nOrientation, m_paper);
  // Page 3 of 120 rows at 50 a page takes off clamp(120 - 100, 0, 50) = 20.
  m_nRowsLeft = std::max(0, m_nRowsLeft - std::clamp(m_nRows - (page - 1) * perPage, 0, perPage));
  PaintListPage(dc, *m_pList, m_texts, m_nOrientation, page, m_nPages, false, m_paper);
}
