// The print preview (dialog 227 "打印预览"): a maximised modal frame with a
// toolbar (first, previous, go to page, next, last, print, close) over the
// page view (preview_page.h). The caller hands it a page painter and a job;
// the frame keeps the page count (rows per page from preview_job.h) and the
// current page.
//
// A hidden list box holds the keyboard focus; a wheel message it receives
// while the cursor is over the page view goes on to the view. Printing asks
// first (10392), then calls the painter once with the default printer's
// context (bPrint 1); no default printer gives the notice 10393. The
// default Enter and Esc commands are ignored; the close button and the
// system close command end the run.
//
// User-interface thread only; one modal run on the caller's stack.
#pragma once

#include "platform/controls/afx_toolbar.h"
#include "platform/ui/afx_controls.h"
#include "platform/controls/afx_common_controls.h"
#include "platform/ui/afx_dialog.h"
#include "services/lists/preview_job.h"

class CPreviewPageDlg;

inline constexpr UINT kStrToolbarFailed = 10391;
inline constexpr UINT kStrConfirmPrint = 10392;
inline constexpr UINT kStrPrinterFailed = 10393;

// The list box that only holds the focus and passes wheel messages over the
// page view on to it.
class CPreviewFocusList : public CListBox {
 public:
  HWND m_hPageView = nullptr;
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
};

class CPrintPreviewDlg : public CDialog {
 public:
  explicit CPrintPreviewDlg(CWnd* parent = nullptr);
  ~CPrintPreviewDlg() override;

  void SetPrintJob(PagePainter painter, const PreviewJob& job);

  int Page() const { return m_nPage; }
  int PageCount() const { return m_nPages; }
  CToolBar& ToolBar() { return m_wndToolBar; }
  CPreviewPageDlg* PageView() const { return m_pPageView; }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override {}
  void OnCancel() override {}

  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  void OnClose();
  void OnDestroy();
  void OnFirstPage();
  void OnPrevPage();
  void OnGotoPage();
  void OnNextPage();
  void OnLastPage();
  void OnPrint();
  void OnClosePreview();

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void EnableMoves(BOOL first, BOOL prev, BOOL next, BOOL last);
  void ShowPage();

  CStatic m_lineBar;  // 3101, under the toolbar
  CStatic m_lineTop;  // 3100
  CPreviewFocusList m_focusList;
  PagePainter m_pfnPainter = nullptr;
  PreviewJob m_job;
  HICON m_hIcon = nullptr;
  CToolBar m_wndToolBar;
  CRect m_rcToolBar;
  CRect m_rcClient;
  CPreviewPageDlg* m_pPageView = nullptr;
  int m_nRows = 0;
  int m_nFirstPageRows = 48;
  int m_nLaterPageRows = 51;
  int m_nPage = 1;
  int m_nPages = 1;
};
