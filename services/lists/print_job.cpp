/*
 * Runs a print job from the print dialog to the end of the spooled document, leaving the layout
 * and the drawing to virtual hooks. Print calls OnPreparePrinting, OnBeginPrinting, then OnPrint
 * for each page, and OnEndPrinting last, also when the document fails to start. One CPrintInfo
 * carries the page range, the current page and the drawing area between these steps and owns the
 * printer context.
 */
#include "services/lists/print_job.h"

#include <algorithm>

#include "module/globals.h"
#include "platform/gdi/afx_gdi.h"
#include "platform/gdi/gdi_values.h"
#include "platform/print/afx_print.h"
#include "platform/ui/afx_app.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_queue.h"
#include "tessel/mlang/mlang.h"

namespace {

// As the maximum page this means that the length is not known.
constexpr UINT kUnknownLastPage = 0xFFFF;

void EnableMainWindow() {
  if (CWnd* main = AfxGetMainWnd()) main->EnableWindow(TRUE);
}

HWND MainWindowHandle() {
  CWnd* main = AfxGetMainWnd();
  return main != nullptr ? main->GetSafeHwnd() : nullptr;
}

// Converts the printable area to logical units. Print calls it again for each page, so a mapping
// mode set by a hook is taken into account.
void WholePage(CDC& dc, CPrintInfo& info) {
  info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
  dc.DPtoLP(&info.m_rectDraw);
}

}  // namespace

CPrintJob::CPrintJob() : m_strDocName(GetResString(nullptr, kStrDocName)) {}

CPrintJob::~CPrintJob() = default;

void CPrintJob::OnPrint(CDC*, CPrintInfo*) {}
void CPrintJob::OnEndPrinting(CDC*, CPrintInfo*) {}
void CPrintJob::OnBeginPrinting(CDC*, CPrintInfo*) {}

// Without the dialog nothing here obtains a printer context; Print itself passes FALSE.
BOOL CPrintJob::OnPreparePrinting(CPrintInfo* info, BOOL noDialog) {
  if (noDialog) return TRUE;
  return DoPreparePrinting(info);
}

// From and To are copied from the page limits, so a job that knows its length must set the maximum
// before this call. A maximum below the minimum is raised to it: 1 and 0 become 1 and 1.
BOOL CPrintJob::DoPreparePrinting(CPrintInfo* info) {
  PRINTDLG& pd = info->m_pPD->m_pd;
  if (pd.nMinPage > pd.nMaxPage) pd.nMaxPage = pd.nMinPage;
  pd.nFromPage = pd.nMinPage;
  pd.nToPage = pd.nMaxPage;
  CWinApp* app = AfxGetApp();
  const INT_PTR answer = app != nullptr ? app->DoPrintDialog(info->m_pPD) : info->m_pPD->DoModal();
  if (answer != IDOK) return FALSE;
  return pd.hDC != nullptr ? TRUE : FALSE;
}

BOOL CPrintJob::AbortProc(HDC, int) {
  MSG msg;
  // Only peeks, leaving the message for PumpMessage or GetMessage to take; those would block on an
  // empty queue.
  while (!g_bExit && ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (CWinThread* thread = AfxGetThread()) {
      if (!thread->PumpMessage()) return FALSE;
      continue;
    }
    if (!::GetMessage(&msg, nullptr, 0, 0)) return FALSE;
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
  return TRUE;
}

void CPrintJob::OnPrepareDC(CPrintInfo* info) {
  // With an unknown length page 1 passes and page 2 stops the loop, so a job that sets no maximum
  // prints one page.
  info->m_bContinuePrinting = (info->GetMaxPage() != kUnknownLastPage || info->m_nCurPage == 1) ? TRUE : FALSE;
}

void CPrintJob::Print() {
  CPrintInfo info;
  if (!OnPreparePrinting(&info, FALSE)) return;

  std::string output;
  if (info.m_pPD->PrintToFile()) {
    CFileDialog file(FALSE, fyx::ui::kPrintToFileDefaultExt, fyx::ui::kPrintToFileName,
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, fyx::ui::kPrintToFileFilter, nullptr);
    file.m_ofn.lpstrTitle = fyx::ui::kPrintToFileTitle;
    if (file.DoModal() != IDOK) return;
    output = file.GetPathName();
  }
  DOCINFO doc;
  // The document structure only points at these strings, so both must live until StartDoc has used
  // them.
  doc.lpszDocName = m_strDocName.c_str();
  doc.lpszOutput = output.empty() ? nullptr : output.c_str();

  // The dialog's context: CPrintInfo deletes it, so the job only borrows it.
  CDC dc;
  dc.Attach(info.m_pPD->m_pd.hDC);
  dc.m_bPrinting = TRUE;
  WholePage(dc, info);

  OnBeginPrinting(&dc, &info);
  dc.SetAbortProc(&CPrintJob::AbortProc);

  if (dc.StartDoc(&doc) <= 0) {
    EnableMainWindow();
    OnEndPrinting(&dc, &info);
    dc.Detach();
    fyx::ui::ReportPrintStartFailure(MainWindowHandle());
    return;
  }

  const UINT lo = info.GetMinPage();
  const UINT hi = std::max(lo, info.GetMaxPage());
  const UINT last = std::clamp<UINT>(info.GetToPage(), lo, hi);
  const UINT first = std::clamp<UINT>(info.GetFromPage(), lo, hi);
  const int step = last >= first ? 1 : -1;
  // The loop tests for equality, so one past the last page works in both directions: within 1..5,
  // From 4 and To 2 print 4, 3, 2 and stop at 1; From 2 and To 9 print 2 to 5 and stop at 6.
  const UINT stop = last == kUnknownLastPage ? kUnknownLastPage : last + step;

  bool failed = false;
  for (info.m_nCurPage = first; info.m_nCurPage != stop; info.m_nCurPage += step) {
    OnPrepareDC(&info);
    if (!info.m_bContinuePrinting) break;
    WholePage(dc, info);
    if (dc.StartPage() <= 0) {
      failed = true;
      break;
    }
    OnPrepareDC(&info);
    // Saved and restored around the drawing, so what OnPrint selects or sets does not carry over
    // to the next page.
    const int saved = dc.SaveDC();
    OnPrint(&dc, &info);
    if (dc.EndPage() <= 0 || !AbortProc(dc.GetSafeHdc(), 0)) failed = true;
    dc.RestoreDC(saved);
    if (failed) break;
  }

  // Running out of pages through m_bContinuePrinting is a normal end and still reaches EndDoc.
  if (failed) {
    dc.AbortDoc();
  } else {
    dc.EndDoc();
  }
  EnableMainWindow();
  OnEndPrinting(&dc, &info);
  // Without this the CDC would delete a handle that CPrintInfo deletes as well.
  dc.Detach();
}
