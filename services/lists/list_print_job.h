// Prints a trade list straight to the printer chosen in the print dialog,
// as a ruled table: per page a header (the list title at the left, "第i页
// 共n页" at the right), a boxed column-header row, the page's rows with each
// cell right-aligned, and the date and time of printing at the foot.
//
// Layout: 10 mm margins; the list's column widths scaled so that the table
// fills the printable width (all widths zero: equal widths); every row takes
// the body font's "X" height + 4 plus a one-unit rule; one row's space is
// kept free; at least one row per page, however large the fonts. Page p
// holds rows (p-1)*rows-per-page on, computed from p alone, so a range
// printed backwards prints the same pages as forwards.
//
// User-interface thread only (it reads the list); one Print per job.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/afx_gdi.h"
#include "services/lists/print_job.h"

class CTradeListCtrl;

inline constexpr UINT kStrPageFormat = 10386;  // 第%d页 共%d页
inline constexpr UINT kStrPrintTime = 10387;   // %04d年%02d月%02d日 %02d:%02d
inline constexpr UINT kStrPrintFace = 10388;   // 宋体

class CListPrintJob : public CPrintJob {
 public:
  CListPrintJob();
  ~CListPrintJob() override;

  int m_nMargin[4] = {10, 10, 10, 10};  // left, top, right, bottom (mm)
  CFont m_fontBody;
  CFont m_fontHeader;
  CFont m_fontFooter;
  CSize m_sizeBody;             // "X" in the body font; cy + 4 is the row height
  std::vector<int> m_pColX;     // columns + 1: widths, then the scaled edges
  std::vector<std::unique_ptr<std::string>> m_ppColTitle;
  int m_nRowsPerPage = 1;
  int m_nColumns = 0;
  int m_nRows = 0;
  CTradeListCtrl* m_pList = nullptr;  // not owned
  std::string m_strTitle;
  std::string m_strPrintTime;
  std::string m_strPageFormat;
  std::string m_strFaceHeader;
  std::string m_strFaceFooter;
  std::string m_strFaceBody;
  int m_nSizeHeader = 0;
  int m_nSizeFooter = 0;
  int m_nSizeBody = 0;
  int m_nRowsLeft = 0;  // the caller sets the row count before Print
  int m_nFooterReserve = 0;

  void OnPrint(CDC* dc, CPrintInfo* info) override;
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
  BOOL OnPreparePrinting(CPrintInfo* info, BOOL noDialog) override;

 private:
  CRect PrintableRect(CDC* dc, const CPrintInfo* info) const;
  int RowHeight() const { return m_sizeBody.cy; }
  // Measure (draw false) or draw; each moves the edge of rc it takes from.
  void PageHeader(CDC* dc, CRect& rc, int page, int pages, bool draw);
  void ColumnHeader(CDC* dc, CRect& rc, bool draw);
  void Footer(CDC* dc, CRect& rc, bool draw);
  int m_nPages = 1;
};
