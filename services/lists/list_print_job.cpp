#include "services/lists/list_print_job.h"

#include <algorithm>

#include "platform/controls/afx_common_controls.h"
#include "platform/gdi/gdi_values.h"
#include "platform/kernel/clock.h"
#include "platform/print/afx_print.h"
#include "platform/text/format.h"
#include "services/lists/trade_list.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr int kHeaderGap = 20;  // device units under the page header
constexpr int kTitleBuffer = 128;

}  // namespace

CListPrintJob::CListPrintJob() = default;

CListPrintJob::~CListPrintJob() {
  m_ppColTitle.clear();
  m_pColX.clear();
  m_fontBody.DeleteObject();
  m_fontHeader.DeleteObject();
  m_fontFooter.DeleteObject();
}

BOOL CListPrintJob::OnPreparePrinting(CPrintInfo* info, BOOL noDialog) {
  info->SetMinPage(1);
  if (m_pList == nullptr) return FALSE;
  const int rows = m_pList->GetItemCount();
  CHeaderCtrl* header = m_pList->GetHeaderCtrl();
  const int columns = header != nullptr ? header->GetItemCount() : 0;
  if (rows <= 0 || columns <= 0) return FALSE;
  m_nRows = rows;
  m_nColumns = columns;

  m_pColX.assign(static_cast<size_t>(columns) + 1, 0);
  m_ppColTitle.clear();
  for (int c = 0; c < columns; ++c) {
    char title[kTitleBuffer] = {};
    HDITEM item;
    item.mask = HDI_WIDTH | HDI_TEXT;
    item.pszText = title;
    item.cchTextMax = kTitleBuffer;
    if (!header->GetItem(c, &item)) item = HDITEM{};
    m_pColX[static_cast<size_t>(c) + 1] = item.cxy;
    m_ppColTitle.push_back(std::make_unique<std::string>(item.pszText != nullptr ? item.pszText : ""));
  }

  for (int& m : m_nMargin) m = 10;
  m_strFaceHeader = m_strFaceFooter = m_strFaceBody = GetResString(nullptr, kStrPrintFace);
  m_nSizeHeader = 12;
  m_nSizeFooter = 9;
  m_nSizeBody = 12;
  m_strPageFormat = GetResString(nullptr, kStrPageFormat);
  SYSTEMTIME now;
  GetLocalTime(&now);
  m_strPrintTime = Format(GetResString(nullptr, kStrPrintTime), int{now.wYear}, int{now.wMonth}, int{now.wDay},
                          int{now.wHour}, int{now.wMinute});
  return CPrintJob::OnPreparePrinting(info, noDialog);
}

CRect CListPrintJob::PrintableRect(CDC* dc, const CPrintInfo* info) const {
  CRect rc = info->m_rectDraw;
  // Millimetres through hundredths of millimetres into device units.
  CSize lt(m_nMargin[0] * 100, m_nMargin[1] * 100);
  CSize rb(m_nMargin[2] * 100, m_nMargin[3] * 100);
  dc->HIMETRICtoDP(&lt);
  dc->HIMETRICtoDP(&rb);
  rc.left += lt.cx;
  rc.top += lt.cy;
  rc.right -= rb.cx;
  rc.bottom -= rb.cy;
  return rc;
}

void CListPrintJob::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
  m_fontBody.DeleteObject();
  m_fontHeader.DeleteObject();
  m_fontFooter.DeleteObject();
  m_fontBody.CreatePointFont(m_nSizeBody * 10, m_strFaceBody.c_str(), dc);
  m_fontHeader.CreatePointFont(m_nSizeHeader * 10, m_strFaceHeader.c_str(), dc);
  m_fontFooter.CreatePointFont(m_nSizeFooter * 10, m_strFaceFooter.c_str(), dc);

  CFont* old = dc->SelectObject(&m_fontBody);
  m_sizeBody = dc->GetTextExtent("X");
  m_sizeBody.cy += 4;
  dc->SelectObject(old);

  for (int c = 1; c <= m_nColumns; ++c) m_pColX[static_cast<size_t>(c)] += m_pColX[static_cast<size_t>(c) - 1];

  CRect rc = PrintableRect(dc, info);
  const int total = m_nColumns > 0 ? m_pColX[static_cast<size_t>(m_nColumns)] : 0;
  if (total > 0) {
    const double factor = static_cast<double>(rc.Width()) / total;
    for (int& x : m_pColX) x = static_cast<int>(x * factor);
  } else {
    // No widths to scale: equal columns across the printable width.
    for (int c = 0; c <= m_nColumns; ++c) {
      m_pColX[static_cast<size_t>(c)] = static_cast<int>(static_cast<long long>(rc.Width()) * c / m_nColumns);
    }
  }

  ColumnHeader(dc, rc, false);
  PageHeader(dc, rc, 0, 0, false);
  const int bottom = rc.bottom;
  Footer(dc, rc, false);
  m_nFooterReserve = bottom - rc.bottom + 2;

  // Every row takes its height plus one unit for its rule; one row's space
  // stays free. At least one row, or the pages would hold nothing.
  m_nRowsPerPage = std::max(1, rc.Height() / (RowHeight() + 1) - 1);
  m_nPages = std::max(1, (m_nRows + m_nRowsPerPage - 1) / m_nRowsPerPage);
  info->SetMaxPage(static_cast<UINT>(m_nPages));
}

void CListPrintJob::PageHeader(CDC* dc, CRect& rc, int page, int pages, bool draw) {
  CFont* old = dc->SelectObject(&m_fontHeader);
  int pageLeft = rc.right;
  int height = 0;
  if (!m_strPageFormat.empty()) {
    const std::string text = Format(m_strPageFormat, page, pages);
    CRect box(rc.left, rc.top, rc.right, rc.top);
    dc->DrawText(text, &box, DT_CALCRECT | DT_WORDBREAK | DT_RIGHT);
    box.OffsetRect(rc.right - box.right, 0);
    if (draw) dc->DrawText(text, &box, DT_WORDBREAK | DT_RIGHT);
    pageLeft = box.left;
    height = box.Height();
  }
  if (!m_strTitle.empty()) {
    CRect box(rc.left, rc.top, pageLeft, rc.top);
    dc->DrawText(m_strTitle, &box, DT_CALCRECT | DT_WORDBREAK | DT_LEFT);
    if (draw) dc->DrawText(m_strTitle, &box, DT_WORDBREAK | DT_LEFT);
    height = std::max(height, box.Height());
  }
  rc.top += height + kHeaderGap;
  dc->SelectObject(old);
}

void CListPrintJob::ColumnHeader(CDC* dc, CRect& rc, bool draw) {
  if (draw) {
    CFont* old = dc->SelectObject(&m_fontBody);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(rc.left, rc.top, rc.right, rc.top + RowHeight());
    for (int c = 0; c < m_nColumns; ++c) {
      CRect cell(rc.left + m_pColX[static_cast<size_t>(c)], rc.top, rc.left + m_pColX[static_cast<size_t>(c) + 1],
                 rc.top + RowHeight());
      dc->Rectangle(&cell);
      const std::string* title = static_cast<size_t>(c) < m_ppColTitle.size() ? m_ppColTitle[c].get() : nullptr;
      dc->DrawText(title != nullptr ? *title : std::string(), &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    dc->SelectObject(oldBrush);
    dc->SelectObject(old);
  }
  rc.top += RowHeight();
}

void CListPrintJob::Footer(CDC* dc, CRect& rc, bool draw) {
  if (m_strPrintTime.empty()) return;
  CFont* old = dc->SelectObject(&m_fontFooter);
  CRect box(rc.left, rc.top, rc.right, rc.top);
  dc->DrawText(m_strPrintTime, &box, DT_CALCRECT | DT_WORDBREAK | DT_LEFT);
  if (draw) dc->DrawText(m_strPrintTime, &box, DT_WORDBREAK | DT_LEFT);
  rc.bottom -= box.Height();
  dc->SelectObject(old);
}

void CListPrintJob::OnPrint(CDC* dc, CPrintInfo* info) {
  CRect rc = PrintableRect(dc, info);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const int page = static_cast<int>(info->m_nCurPage);
  PageHeader(dc, rc, page, m_nPages, true);
  ColumnHeader(dc, rc, true);

  // The page's rows follow from its number alone, whatever order the pages
  // print in.
  const int first = (page - 1) * m_nRowsPerPage;
  const int count = std::clamp(m_nRows - first, 0, m_nRowsPerPage);
  m_nRowsLeft = std::max(0, m_nRowsLeft - count);

  CFont* old = dc->SelectObject(&m_fontBody);
  int y = rc.top;
  for (int r = first; r < first + count; ++r) {
    for (int c = 0; c < m_nColumns; ++c) {
      CRect cell(rc.left + m_pColX[static_cast<size_t>(c)], y, rc.left + m_pColX[static_cast<size_t>(c) + 1],
                 y + RowHeight());
      const std::string text = m_pList->GetCellText(r, c);
      dc->DrawText(text, &cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
      dc->MoveTo(cell.left, cell.bottom);
      dc->LineTo(cell.left, cell.top);
      dc->LineTo(cell.right, cell.top);
      if (c == m_nColumns - 1) dc->LineTo(cell.right, cell.bottom);
    }
    y += RowHeight() + 1;
  }
  dc->MoveTo(rc.left, y);
  dc->LineTo(rc.right, y);
  dc->SelectObject(old);

  CRect foot = PrintableRect(dc, info);
  foot.top = foot.bottom - m_nFooterReserve;
  Footer(dc, foot, true);
  dc->SetBkMode(oldMode);
}
