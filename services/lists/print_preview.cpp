/*
 * Runs the preview frame: it works out the page count, hosts the page view under a toolbar and
 * moves the current page. SetPrintJob has to come before the modal run, because OnInitDialog
 * closes the frame at once when there are no rows. The move commands change m_nPage, set the
 * buttons and call ShowPage, which hands the number to the view and repaints it. Printing takes
 * another path: the same painter gets a copy of the job and the default printer's context.
 */
#include "services/lists/print_preview.h"

#include "platform/gdi/afx_gdi.h"
#include "platform/gdi/metrics.h"
#include "platform/ui/input.h"
#include "platform/ui/message_box.h"
#include "resources/list_dialogs.h"
#include "services/lists/goto_page_dialog.h"
#include "services/lists/info_message_box.h"
#include "services/lists/list_print_page.h"
#include "services/lists/preview_page.h"
#include "services/lists/printer_helpers.h"
#include "tessel/mlang/mlang.h"

LRESULT CPreviewFocusList::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  // Windows sends the wheel to the window with the focus, here this list, wherever the cursor is.
  // Returning 0 after passing it on keeps the list box from handling it too.
  if (msg == WM_MOUSEWHEEL && m_hPageView != nullptr && ::IsWindow(m_hPageView)) {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    if (::WindowFromPoint(cursor) == m_hPageView) {
      ::SendMessage(m_hPageView, msg, wp, lp);
      return 0;
    }
  }
  return CListBox::WindowProc(msg, wp, lp);
}

BEGIN_MESSAGE_MAP(CPrintPreviewDlg, CDialog)
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_COMMAND(ID_PREVIEW_FIRST, OnFirstPage)
  ON_COMMAND(ID_PREVIEW_PREV, OnPrevPage)
  ON_COMMAND(ID_PREVIEW_GOTO, OnGotoPage)
  ON_COMMAND(ID_PREVIEW_NEXT, OnNextPage)
  ON_COMMAND(ID_PREVIEW_LAST, OnLastPage)
  ON_COMMAND(ID_PREVIEW_PRINT, OnPrint)
  ON_COMMAND(ID_PREVIEW_CLOSE, OnClosePreview)
END_MESSAGE_MAP()

CPrintPreviewDlg::CPrintPreviewDlg(CWnd* parent) : CDialog((RegisterListDialogs(), IDD_PRINT_PREVIEW), parent) {
  m_hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_PREVIEW));
}

CPrintPreviewDlg::~CPrintPreviewDlg() { delete m_pPageView; }

// Completes the job with the printer's sheet and the page count, so the page view and the painter
// later work from the same figures as the frame.
void CPrintPreviewDlg::SetPrintJob(PagePainter painter, const PreviewJob& job) {
  m_pfnPainter = painter;
  m_job = job;
  // The pages are the default printer's sheets: the printer this preview
  // prints on.
  const ListPaper paper = DefaultPrinterPaper();
  m_job.nPaperWidthMm = paper.widthMm;
  m_job.nPaperHeightMm = paper.heightMm;
  m_nFirstPageRows = PrintFirstPageRows(job.nOrientation, paper);
  m_nLaterPageRows = PrintLaterPageRows(job.nOrientation, paper);
  m_nRows = job.nRows;
  m_nPages = PrintPageCount(m_nRows, job.nOrientation, paper);
  m_job.nPages = m_nPages;
}

// Binds the controls during CDialog::OnInitDialog; until then m_lineTop has no window, which
// OnSize tests for.
void CPrintPreviewDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_PREVIEW_LINE_BAR, m_lineBar);
  DDX_Control(dx, IDC_PREVIEW_LINE_TOP, m_lineTop);
  DDX_Control(dx, IDC_PREVIEW_FOCUS_LIST, m_focusList);
}

BOOL CPrintPreviewDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_nRows <= 0) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // Placed far outside the client area, as this list takes the focus but is not meant to be seen.
  m_focusList.MoveWindow(-1000, -1000, 10, 10);
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);
  // Maximised before the toolbar and the view are made, so that they are laid out for the final
  // size.
  ShowWindow(SW_SHOWMAXIMIZED);

  // On failure the frame stays open without a page view, which is why the handlers below test
  // m_pPageView for null.
  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS,
                             RECT{4, 4, 0, 0}) ||
      !m_wndToolBar.LoadToolBar(IDR_PREVIEW_TOOLBAR)) {
    InfoMessageBox(m_hWnd, GetResString(nullptr, kStrToolbarFailed), MB_ICONSTOP);
    return TRUE;
  }
  m_wndToolBar.ShowWindow(SW_SHOW);
  RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
  m_wndToolBar.GetWindowRect(&m_rcToolBar);
  CRect client;
  GetClientRect(&client);
  // The size message from maximising came before the toolbar's height was known. This one places
  // the lines by the real height and fills m_rcClient, which the page view's position needs.
  SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(static_cast<WORD>(client.Width()), static_cast<WORD>(client.Height())));

  delete m_pPageView;  // a view left from an earlier run of this frame
  m_pPageView = new CPreviewPageDlg;
  if (m_pPageView->Create(this)) {
    m_pPageView->ShowWindow(SW_SHOW);
    // The job goes in before the move, because the view computes its page size and scroll ranges
    // from it when it is resized.
    m_pPageView->SetPrintJob(m_pfnPainter, m_job);
    const int top = m_rcToolBar.Height() + 2;
    m_pPageView->MoveWindow(0, top, m_rcClient.Width(), m_rcClient.Height() - top);
    m_focusList.m_hPageView = m_pPageView->GetSafeHwnd();
  }

  // A second page exists once the rows overflow the first: if that holds 48, then 48 rows leave
  // the move buttons off and 49 turn next and last on.
  const BOOL more = m_nRows > m_nFirstPageRows;
  EnableMoves(FALSE, FALSE, more, more);
  m_wndToolBar.EnableButton(ID_PREVIEW_GOTO, more);
  m_wndToolBar.EnableButton(ID_PREVIEW_PRINT, TRUE);
  m_wndToolBar.EnableButton(ID_PREVIEW_CLOSE, TRUE);
  // The hidden list box holds the focus, so the wheel reaches it.
  m_focusList.SetFocus();
  // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the first
  // control.
  return FALSE;
}

void CPrintPreviewDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (m_lineTop.GetSafeHwnd() == nullptr) return;  // still being created
  GetClientRect(&m_rcClient);
  const int bar = m_rcToolBar.Height();
  m_lineTop.MoveWindow(0, 0, m_rcClient.Width(), 2);
  m_lineBar.MoveWindow(0, bar, m_rcClient.Width(), 2);
  if (m_pPageView != nullptr && m_pPageView->GetSafeHwnd() != nullptr) {
    // The view starts below the 2-pixel line: a 28-pixel toolbar in a 700-pixel client area gives
    // top 30 and height 670. Its own OnSize then scrolls it back to the top.
    m_pPageView->MoveWindow(0, bar + 2, m_rcClient.Width(), m_rcClient.Height() - bar - 2);
  }
}

void CPrintPreviewDlg::OnPaint() {
  if (IsIconic()) {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    const int cx = GetSystemMetrics(SM_CXICON);
    const int cy = GetSystemMetrics(SM_CYICON);
    dc.DrawIcon((rc.Width() - cx + 1) / 2, (rc.Height() - cy + 1) / 2, m_hIcon);
    return;
  }
  {
    // A client context leaves the update region in place for CDialog::OnPaint; a CPaintDC here
    // would validate it first.
    CClientDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, RGB(60, 70, 120));
  }
  CDialog::OnPaint();
}

// Ends the run directly, because the default handling of a close goes through OnCancel, which is
// empty here.
void CPrintPreviewDlg::OnClose() { EndDialog(IDCANCEL); }

void CPrintPreviewDlg::OnDestroy() {
  // The toolbar goes first, then the page view.
  if (m_wndToolBar.GetSafeHwnd() != nullptr) m_wndToolBar.DestroyWindow();
  // The view's object outlives this message: the view window is already
  // on its way out with the frame and gets its own destroy messages after
  // this one, which must still find the object bound to it (or the
  // dialog's own data is never freed). The destructor deletes it.
  if (m_pPageView != nullptr && m_pPageView->GetSafeHwnd() != nullptr) m_pPageView->DestroyWindow();
  m_focusList.m_hPageView = nullptr;
  CDialog::OnDestroy();
}

// Does nothing without a toolbar window, so the page commands can call it in any state.
void CPrintPreviewDlg::EnableMoves(BOOL first, BOOL prev, BOOL next, BOOL last) {
  if (m_wndToolBar.GetSafeHwnd() == nullptr) return;
  m_wndToolBar.EnableButton(ID_PREVIEW_FIRST, first);
  m_wndToolBar.EnableButton(ID_PREVIEW_PREV, prev);
  m_wndToolBar.EnableButton(ID_PREVIEW_NEXT, next);
  m_wndToolBar.EnableButton(ID_PREVIEW_LAST, last);
}

// SetPage only stores the numbers, so the view is invalidated and then painted at once.
void CPrintPreviewDlg::ShowPage() {
  if (m_pPageView == nullptr || m_pPageView->GetSafeHwnd() == nullptr) return;
  m_pPageView->SetPage(m_nPages, m_nPage);
  m_pPageView->Invalidate();
  m_pPageView->UpdateWindow();
}

void CPrintPreviewDlg::OnFirstPage() {
  m_nPage = 1;
  EnableMoves(FALSE, FALSE, TRUE, TRUE);
  ShowPage();
}

void CPrintPreviewDlg::OnPrevPage() {
  // Page 2 goes back through OnFirstPage, which also turns first and previous off; from page 3 on
  // all four buttons stay enabled.
  if (m_nPage <= 2) {
    OnFirstPage();
    return;
  }
  --m_nPage;
  EnableMoves(TRUE, TRUE, TRUE, TRUE);
  ShowPage();
}

void CPrintPreviewDlg::OnNextPage() {
  // Stays on the last page when already there. Going from 2 to 3 of 3 pages makes more FALSE,
  // which turns next and last off.
  if (m_nPage < m_nPages) ++m_nPage;
  const BOOL more = m_nPage < m_nPages;
  EnableMoves(TRUE, TRUE, more, more);
  ShowPage();
}

void CPrintPreviewDlg::OnLastPage() {
  m_nPage = m_nPages;
  EnableMoves(TRUE, TRUE, FALSE, FALSE);
  ShowPage();
}

void CPrintPreviewDlg::OnGotoPage() {
  CGotoPageDlg dlg(this);
  dlg.m_nPageCount = m_nPages;
  dlg.m_nCurrentPage = m_nPage;
  if (dlg.DoModal() == IDOK) {
    m_nPage = dlg.m_nChosenPage;
    if (m_pPageView != nullptr) m_pPageView->SetPage(m_nPages, m_nPage);
    if (m_nPage == 1) {
      OnFirstPage();
    } else if (m_nPage == m_nPages) {
      OnLastPage();
    } else {
      EnableMoves(TRUE, TRUE, TRUE, TRUE);
    }
  }
  // Paints a page from the middle, which neither OnFirstPage nor OnLastPage has shown; after
  // Cancel it repaints the current one.
  ShowPage();
}

void CPrintPreviewDlg::OnPrint() {
  const std::string caption = GetResString(nullptr, kStrInfoCaption);
  if (::MessageBox(m_hWnd, GetResString(nullptr, kStrConfirmPrint), caption.c_str(),
                   MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) {
    return;
  }
  HDC hdc = GetDefaultPrinterDC(m_job.nOrientation);
  if (hdc == nullptr) {
    ::MessageBox(m_hWnd, GetResString(nullptr, kStrPrinterFailed), caption.c_str(), MB_ICONINFORMATION);
    return;
  }
  CDC dc;
  dc.Attach(hdc);
  if (m_pfnPainter != nullptr) {
    PreviewJob job = m_job;
    job.nRows = m_nRows;
    job.nPage = m_nPage;
    // Makes the painter run the whole document in one call; the painter returns nothing, so no
    // result is tested here.
    job.bPrint = 1;
    m_pfnPainter(&dc, job);
  }
  // GetDefaultPrinterDC hands over ownership of the context, so it is freed here once the painter
  // returns.
  dc.DeleteDC();
}

// Takes the same way as the frame's own close button: the system command leads to WM_CLOSE and so
// to OnClose.
void CPrintPreviewDlg::OnClosePreview() { SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }
