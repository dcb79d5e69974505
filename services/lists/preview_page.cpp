/*
 * Shows one page of a print job by having the job's painter draw it into a bitmap and copying that
 * to a scrolled window. OnSize derives the page size from the job's sheet and resets both bars to
 * zero. The scroll handlers and the wheel go through Scroll, which moves a bar and returns the
 * shift to add to the drawing origin. OnPaint uses that origin, so bar position and origin have to
 * change together. SetPrintJob belongs before the resize that should use its sheet, and SetPage
 * before the repaint that should show its page.
 */
#include "services/lists/preview_page.h"

#include <algorithm>

#include "module/globals.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/afx_gdi.h"
#include "platform/gdi/gdi_values.h"
#include "platform/ui/input.h"
#include "resources/list_dialogs.h"
#include "services/lists/list_print_page.h"

namespace {

constexpr int kLine = 15;  // pixels per scroll line

struct ScreenDpi {
  int x = 96;
  int y = 96;
};

// The context must be released against the same window it was taken from.
ScreenDpi ReadScreenDpi() {
  HWND desktop = GetDesktopWindow();
  HDC hdc = GetDC(desktop);
  ScreenDpi dpi{GetDeviceCaps(hdc, LOGPIXELSX), GetDeviceCaps(hdc, LOGPIXELSY)};
  ReleaseDC(desktop, hdc);
  return dpi;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPreviewPageDlg, CDialog)
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
  ON_WM_MOUSEWHEEL()
  ON_WM_PAINT()
END_MESSAGE_MAP()

CPreviewPageDlg::CPreviewPageDlg() : CDialog((RegisterListDialogs(), IDD_PREVIEW_PAGE), nullptr) {}

BOOL CPreviewPageDlg::Create(CWnd* parent) { return CDialog::Create(IDD_PREVIEW_PAGE, parent); }

// Neither recomputes the page size nor repaints: the bars follow the new sheet at the next OnSize.
void CPreviewPageDlg::SetPrintJob(PagePainter painter, const PreviewJob& job) {
  m_pfnPainter = painter;
  m_job = job;
  m_nRows = job.nRows;
  m_nPages = job.nPages;
  m_nPage = job.nPage;
}

// Leaves m_job alone; OnPaint puts m_nPage into its own copy of the job.
void CPreviewPageDlg::SetPage(int pages, int page) {
  m_nPages = pages;
  m_nPage = page;
}

// Multiplies before dividing by 254 (tenths of a millimetre per inch) to stay in whole numbers: at
// 96 dpi A4 gives 96 * 210 * 10 / 254 = 793 by 1122 pixels, and landscape swaps the two.
void CPreviewPageDlg::ComputePageSize() {
  // The job's sheet (A4: 210 x 297 mm) in whole screen pixels.
  const ScreenDpi dpi = ReadScreenDpi();
  const ListPaper paper = PaperOfJob(m_job);
  if (m_job.nOrientation == 1) {
    m_nPageWidth = dpi.y * paper.heightMm * 10 / 254;
    m_nPageHeight = dpi.x * paper.widthMm * 10 / 254;
  } else {
    m_nPageWidth = dpi.x * paper.widthMm * 10 / 254;
    m_nPageHeight = dpi.y * paper.heightMm * 10 / 254;
  }
}

BOOL CPreviewPageDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ComputePageSize();
  m_nHScroll = 0;
  m_nVScroll = 0;
  UINT lines = 0;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  // Three lines per notch give 120 / 3 = 40. A count above 120, as in the page-at-a-time setting,
  // divides to 0 and so also turns wheel scrolling off.
  m_nWheelStep = lines != 0 ? static_cast<int>(WHEEL_DELTA / lines) : 0;
  SCROLLINFO empty;
  empty.fMask = SIF_ALL;
  ::SetScrollInfo(m_hWnd, SB_HORZ, &empty, TRUE);
  ::SetScrollInfo(m_hWnd, SB_VERT, &empty, TRUE);
  return TRUE;
}

void CPreviewPageDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  GetClientRect(&m_rcClient);
  ComputePageSize();
  const ScreenDpi dpi = ReadScreenDpi();
  // Showing a bar narrows the client area (and sends WM_SIZE again), so each
  // bar's page is the client size as it stands when that bar is set.
  CRect rc;
  GetClientRect(&rc);
  m_si = SCROLLINFO{};
  m_si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  m_si.nMin = 0;
  // The extra inch is half an inch of margin on either side of the page: 793 + 96 = 889 at 96 dpi.
  m_si.nMax = m_nPageWidth + dpi.x;
  m_si.nPage = static_cast<UINT>(rc.Width());
  m_si.nPos = 0;
  ::SetScrollInfo(m_hWnd, SB_HORZ, &m_si, TRUE);
  GetClientRect(&rc);
  m_si.nMax = m_nPageHeight + dpi.y;
  m_si.nPage = static_cast<UINT>(rc.Height());
  ::SetScrollInfo(m_hWnd, SB_VERT, &m_si, TRUE);
  // The bars were just set to position 0, so the origin has to return there too, or the page would
  // be drawn away from where the bars say it is.
  m_nHScroll = 0;
  m_nVScroll = 0;
  GetClientRect(&m_rcClient);
  Invalidate();
}

// The result is old minus new position, the direction the contents move: from 0 to 15 returns -15.
// A result of 0 tells the callers there is nothing to scroll or repaint.
int CPreviewPageDlg::Scroll(int bar, UINT code) {
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  if (!::GetScrollInfo(m_hWnd, bar, &si)) return 0;
  const int old = si.nPos;
  int pos = old;
  switch (code) {
    case SB_LINEUP: pos -= kLine; break;
    case SB_LINEDOWN: pos += kLine; break;
    case SB_PAGEUP: pos -= static_cast<int>(si.nPage); break;
    case SB_PAGEDOWN: pos += static_cast<int>(si.nPage); break;
    case SB_THUMBTRACK: pos = si.nTrackPos; break;
    case SB_TOP:
      if (bar != SB_VERT) return 0;
      pos = si.nMin;
      break;
    case SB_BOTTOM:
      if (bar != SB_VERT) return 0;
      pos = si.nMax;
      break;
    default: return 0;  // the final thumb position, the end of scrolling
  }
  si.fMask = SIF_POS;
  si.nPos = pos;
  ::SetScrollInfo(m_hWnd, bar, &si, TRUE);
  // Reads the position back because the system clamps it to the bar's range: a line up at 0 asks
  // for -15, stays at 0 and returns 0.
  si.fMask = SIF_POS;
  ::GetScrollInfo(m_hWnd, bar, &si);
  return old - si.nPos;
}

void CPreviewPageDlg::OnVScroll(UINT code, UINT, CScrollBar*) {
  const int delta = Scroll(SB_VERT, code);
  if (delta == 0) return;
  // Updated before UpdateWindow, as the paint it triggers draws the uncovered strip from this
  // origin.
  m_nVScroll += delta;
  ::ScrollWindow(m_hWnd, 0, delta, nullptr, nullptr);
  UpdateWindow();
  if (CWnd* frame = GetParent()) frame->UpdateWindow();
}

void CPreviewPageDlg::OnHScroll(UINT code, UINT, CScrollBar*) {
  const int delta = Scroll(SB_HORZ, code);
  if (delta == 0) return;
  m_nHScroll += delta;
  ::ScrollWindow(m_hWnd, delta, 0, nullptr, nullptr);
  UpdateWindow();
}

BOOL CPreviewPageDlg::OnMouseWheel(UINT flags, short delta, CPoint pt) {
  if (m_nWheelStep != 0) {
    // Small deltas add up until they make a line: with a step of 40, two deltas of 30 scroll one
    // line and leave 20 for the next message.
    m_nWheelRemainder += delta;
    while (m_nWheelRemainder >= m_nWheelStep && !g_bExit) {
      OnVScroll(SB_LINEUP, 0, nullptr);
      m_nWheelRemainder -= m_nWheelStep;
    }
    while (m_nWheelRemainder <= -m_nWheelStep && !g_bExit) {
      OnVScroll(SB_LINEDOWN, 0, nullptr);
      m_nWheelRemainder += m_nWheelStep;
    }
  }
  return CDialog::OnMouseWheel(flags, delta, pt);
}

void CPreviewPageDlg::OnPaint() {
  CPaintDC dc(this);
  dc.SetViewportOrg(m_nHScroll, m_nVScroll);
  const int dpiX = dc.GetDeviceCaps(LOGPIXELSX);
  const int dpiY = dc.GetDeviceCaps(LOGPIXELSY);
  constexpr double kInchPerMm = 0.03937007874015748;
  const ListPaper paper = PaperOfJob(m_job);
  int width = static_cast<int>(dpiX * kInchPerMm * paper.widthMm);
  int height = static_cast<int>(dpiY * kInchPerMm * paper.heightMm);
  if (m_job.nOrientation == 1) {
    width = static_cast<int>(dpiY * kInchPerMm * paper.heightMm);
    height = static_cast<int>(dpiX * kInchPerMm * paper.widthMm);
  }
  CDC mem;
  if (!mem.CreateCompatibleDC(nullptr)) return;
  CBitmap page;
  // Made compatible with the window's context, since a fresh memory context holds a monochrome
  // bitmap and would give a black and white page.
  if (page.CreateCompatibleBitmap(&dc, width, height)) {
    CBitmap* old = mem.SelectObject(&page);
    if (m_pfnPainter != nullptr) {
      PreviewJob job = m_job;
      job.nPage = m_nPage;
      job.bPrint = 0;
      m_pfnPainter(&mem, job);
    }
    // Half an inch from the top; centred across a view wider than the page
    // and its margins, so that the page does not sit at the left with the
    // view's right half empty.
    const int left = std::max(dpiX / 2, (m_rcClient.Width() - width) / 2);
    dc.BitBlt(left, dpiY / 2, width, height, &mem, 0, 0, SRCCOPY);
    // The page bitmap has to be out of the context before it can be deleted.
    mem.SelectObject(old);
  }
  mem.DeleteDC();
}
