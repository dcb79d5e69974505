// The print preview's page view (dialog 220): a child of the preview frame
// with both scroll bars that shows the current page at true size on the
// job's sheet (A4 is 210 x 297 mm at the screen's pixels per inch,
// landscape swapped), half an
// inch from the top left, scrolled by the bars and the wheel.
//
// Painting calls the page painter on a memory context of the page size and
// copies the bitmap into the view half an inch from the top, and half an
// inch from the left or centred in a wider view; only the bitmap is copied,
// so the rest of the view shows the dialog background. The wheel scrolls one 15-pixel line per wheel step (120 /
// the system's lines per notch; 0 lines: no wheel scrolling), and not while
// the module is stopping.
//
// User-interface thread only.
#pragma once

#include "platform/ui/afx_dialog.h"
#include "platform/ui/scroll_bar.h"
#include "services/lists/preview_job.h"

class CPreviewPageDlg : public CDialog {
 public:
  CPreviewPageDlg();

  // Creates the view as a child of parent (hidden until shown).
  using CDialog::Create;
  BOOL Create(CWnd* parent);

  // Keeps the painter and the job; row count, page count and current page
  // come from the job.
  void SetPrintJob(PagePainter painter, const PreviewJob& job);
  void SetPage(int pages, int page);

  int Page() const { return m_nPage; }
  int PageCount() const { return m_nPages; }
  int PageWidth() const { return m_nPageWidth; }
  int PageHeight() const { return m_nPageHeight; }

  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}

  void OnSize(UINT type, int cx, int cy);
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint pt);
  void OnPaint();

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void ComputePageSize();
  // Moves a bar by code as the scroll messages ask; returns the change.
  int Scroll(int bar, UINT code);

  PagePainter m_pfnPainter = nullptr;
  PreviewJob m_job;
  int m_nPageWidth = 0;   // screen pixels
  int m_nPageHeight = 0;
  CRect m_rcClient;
  int m_nPages = 1;
  int m_nPage = 1;
  SCROLLINFO m_si;
  int m_nWheelStep = 0;       // wheel delta per line; 0: no wheel scrolling
  int m_nWheelRemainder = 0;
  int m_nHScroll = 0;  // drawing origin: minus the bar positions
  int m_nVScroll = 0;
  int m_nRows = 0;
};
