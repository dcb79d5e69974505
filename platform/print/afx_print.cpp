// The print dialog, the print information and the application's printer choice.
#include "platform/print/afx_print.h"

#include <algorithm>
#include <mutex>

#include "platform/gdi/afx_gdi.h"
#include "platform/kernel/thread.h"
#include "platform/ui/afx_app.h"
#include "platform/ui/driver.h"
#include "platform/ui/message_box.h"

namespace fyx::ui {
namespace {
struct DialogState {
  std::mutex mu;
  PrintDialogPolicy policy;                // guarded by mu
  PrintDialogObserver observer;            // guarded by mu
  DWORD delay_ms = 0;                      // guarded by mu
  std::vector<PrintDialogRecord> records;  // guarded by mu
};
DialogState& Ds() {
  static auto* s = new DialogState();
  return *s;
}
}  // namespace

void SetPrintDialogPolicy(PrintDialogPolicy policy) {
  std::lock_guard<std::mutex> g(Ds().mu);
  Ds().policy = std::move(policy);
}

void SetPrintDialogAnswerDelay(DWORD ms) {
  std::lock_guard<std::mutex> g(Ds().mu);
  Ds().delay_ms = ms;
}

void SetPrintDialogObserver(PrintDialogObserver observer) {
  std::lock_guard<std::mutex> g(Ds().mu);
  Ds().observer = std::move(observer);
}

std::vector<PrintDialogRecord> RecordedPrintDialogs() {
  std::lock_guard<std::mutex> g(Ds().mu);
  return Ds().records;
}

void ClearRecordedPrintDialogs() {
  std::lock_guard<std::mutex> g(Ds().mu);
  Ds().records.clear();
}

void ReportPrintStartFailure(HWND owner) {
  ::MessageBox(owner, fyx::afx::MessagePrintStartFailed().c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace fyx::ui

namespace fyx::afx {
std::string MessagePrintStartFailed() { return "无法开始打印。"; }
}  // namespace fyx::afx

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
  m_pd.Flags = dwFlags | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
  m_pd.Flags |= bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC;
}

INT_PTR CPrintDialog::DoModal() {
  using namespace fyx::ui;
  HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : m_pd.hwndOwner;
  if (!owner) {
    CWnd* main = AfxGetMainWnd();
    owner = main ? main->GetSafeHwnd() : nullptr;
  }
  m_pd.hwndOwner = owner;
  // A modal loop: what is pending for the thread is served first.
  PumpUntilIdle();

  fyx::print::PrinterSelection preselected = m_selection.empty() ? fyx::print::DefaultPrinter() : m_selection;
  PrintDialogRecord record;
  record.thread_id = GetCurrentThreadId();
  record.owner = owner;
  record.flags = m_pd.Flags;
  record.min_page = m_pd.nMinPage;
  record.max_page = m_pd.nMaxPage;
  record.from_page = m_pd.nFromPage;
  record.to_page = m_pd.nToPage;
  record.preselected = preselected.device;
  PrintDialogPolicy policy;
  {
    std::lock_guard<std::mutex> g(Ds().mu);
    policy = Ds().policy;
  }
  record.answer = policy ? policy(record) : PrintDialogAnswer{};
  const PrintDialogAnswer& a = record.answer;

  fyx::print::PrinterSelection chosen = preselected;
  if (!a.printer.empty() && a.printer != preselected.device) chosen = fyx::print::PrinterByName(a.printer);
  // A kept choice whose printer has gone is no choice.
  if (!chosen.empty() && fyx::print::PrinterByName(chosen.device).empty()) chosen = {};
  const bool setup = (m_pd.Flags & PD_PRINTSETUP) != 0;
  const bool range = !setup && !(m_pd.Flags & PD_NOPAGENUMS) && a.from_page && a.to_page;
  // The dialog refuses a range outside min..max; the scripted user then gives up. A
  // backward range is the user's to give: the job prints it backwards.
  const bool bad_range = range && (std::min(*a.from_page, *a.to_page) < m_pd.nMinPage ||
                                   std::max(*a.from_page, *a.to_page) > m_pd.nMaxPage);
  bool ok = a.ok && !chosen.empty() && !bad_range;
  if (ok) {
    if (a.orientation) {
      chosen.devmode.dmOrientation = *a.orientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
      chosen.devmode.dmFields |= DM_ORIENTATION;
    }
    m_selection = chosen;
    if (!setup) {
      if (range) {
        m_pd.Flags |= PD_PAGENUMS;
        m_pd.nFromPage = static_cast<WORD>(*a.from_page);
        m_pd.nToPage = static_cast<WORD>(*a.to_page);
      } else {
        m_pd.Flags &= ~PD_PAGENUMS;
      }
      const bool file_allowed = !(m_pd.Flags & (PD_HIDEPRINTTOFILE | PD_DISABLEPRINTTOFILE));
      if (a.print_to_file && file_allowed) {
        m_pd.Flags |= PD_PRINTTOFILE;
      } else {
        m_pd.Flags &= ~PD_PRINTTOFILE;
      }
      if (m_pd.Flags & PD_RETURNDC) m_pd.hDC = fyx::print::CreatePrinterDC(m_selection);
    }
  }
  record.result = ok ? IDOK : IDCANCEL;

  PrintDialogObserver observer;
  DWORD delay = 0;
  {
    std::lock_guard<std::mutex> g(Ds().mu);
    Ds().records.push_back(record);
    observer = Ds().observer;
    delay = Ds().delay_ms;
  }
  if (observer) observer(record);
  // The user takes this long; the dialog's loop serves the thread meanwhile.
  if (delay > 0) PumpFor(delay);
  return record.result;
}

BOOL CPrintDialog::GetDefaults() {
  fyx::print::PrinterSelection def = fyx::print::DefaultPrinter();
  if (def.empty()) return FALSE;
  m_selection = def;
  if (m_pd.Flags & PD_RETURNDC) m_pd.hDC = fyx::print::CreatePrinterDC(m_selection);
  return TRUE;
}

HDC CPrintDialog::CreatePrinterDC() {
  if (m_selection.empty()) return nullptr;
  m_pd.hDC = fyx::print::CreatePrinterDC(m_selection);
  return m_pd.hDC;
}

CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)) {
  SetMinPage(1);
  SetMaxPage(0xFFFF);
  m_pPD->m_pd.nFromPage = static_cast<WORD>(GetMinPage());
  m_pPD->m_pd.nToPage = static_cast<WORD>(GetMaxPage());
}

CPrintInfo::~CPrintInfo() {
  if (m_pPD && m_pPD->m_pd.hDC) {
    ::DeleteDC(m_pPD->m_pd.hDC);
    m_pPD->m_pd.hDC = nullptr;
  }
  delete m_pPD;
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD) {
  if (!pPD) return IDCANCEL;
  if (!m_printerSelection.empty()) pPD->m_selection = m_printerSelection;
  INT_PTR result = pPD->DoModal();
  m_printerSelection = pPD->m_selection;
  return result;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc) {
  if (dc.GetSafeHdc()) return FALSE;
  HDC hdc = fyx::print::CreatePrinterDC(m_printerSelection);
  if (!hdc) return FALSE;
  return dc.Attach(hdc);
}
