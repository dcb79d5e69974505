// The class library's print dialog and print information, the scripted
// answer of the print dialog, and the standard "printing could not be
// started" message.
//
// CPrintDialog::DoModal shows no window: the dialog is recorded and a policy
// (a test's or the scenario player's) answers it, by default with OK for the
// printer preselected (the application's choice passed in by DoPrintDialog,
// else the default printer), all pages, not to a file. It is a modal loop on
// the calling thread: what is pending for the thread is served first, and
// with an answer delay the dialog keeps serving the thread's messages and
// timers that long on the platform clock before it returns, as message boxes
// do (message_box.h).
//
// On OK: PD_PAGENUMS is set with nFromPage/nToPage from the answer when it
// gives a range (else PD_PAGENUMS is cleared and From/To stay as preset),
// PD_PRINTTOFILE follows the answer's tick, the chosen printer and its
// DEVMODE (orientation from the answer when given) are stored in the dialog,
// and with PD_RETURNDC m_pd.hDC is a new printer DC for them (the caller
// owns it; CPrintInfo deletes its dialog's). IDCANCEL when the user cancels,
// when the answer names no configured printer, or when there is no printer to
// preselect; nothing of the dialog changes then.
//
// User-interface state; call on the thread that owns the windows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/print/printer.h"
#include "platform/ui/afx_geometry.h"

class CWnd;

// PRINTDLG.Flags
inline constexpr DWORD PD_ALLPAGES = 0x00000000;
inline constexpr DWORD PD_SELECTION = 0x00000001;
inline constexpr DWORD PD_PAGENUMS = 0x00000002;
inline constexpr DWORD PD_NOSELECTION = 0x00000004;
inline constexpr DWORD PD_NOPAGENUMS = 0x00000008;
inline constexpr DWORD PD_COLLATE = 0x00000010;
inline constexpr DWORD PD_PRINTTOFILE = 0x00000020;
inline constexpr DWORD PD_PRINTSETUP = 0x00000040;
inline constexpr DWORD PD_NOWARNING = 0x00000080;
inline constexpr DWORD PD_RETURNDC = 0x00000100;
inline constexpr DWORD PD_RETURNIC = 0x00000200;
inline constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
inline constexpr DWORD PD_SHOWHELP = 0x00000800;
inline constexpr DWORD PD_ENABLEPRINTHOOK = 0x00001000;
inline constexpr DWORD PD_ENABLESETUPHOOK = 0x00002000;
inline constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
inline constexpr DWORD PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000;
inline constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
inline constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;
inline constexpr DWORD PD_NONETWORKBUTTON = 0x00200000;

// The dialog's data. The chosen printer and its DEVMODE, which Windows keeps
// in hDevNames/hDevMode memory handles, live in CPrintDialog::m_selection.
struct PRINTDLG {
  DWORD lStructSize = sizeof(PRINTDLG);
  HWND hwndOwner = nullptr;
  HDC hDC = nullptr;
  DWORD Flags = 0;
  WORD nFromPage = 0;
  WORD nToPage = 0;
  WORD nMinPage = 0;
  WORD nMaxPage = 0;
  WORD nCopies = 1;
};

class CPrintDialog {
 public:
  // Flags become dwFlags | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK, plus
  // PD_PRINTSETUP for a setup-only dialog, else PD_RETURNDC.
  explicit CPrintDialog(BOOL bPrintSetupOnly,
                        DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                        CWnd* pParentWnd = nullptr);
  CPrintDialog(const CPrintDialog&) = delete;
  CPrintDialog& operator=(const CPrintDialog&) = delete;
  virtual ~CPrintDialog() = default;  // does not delete m_pd.hDC

  PRINTDLG m_pd;
  // The printer the dialog opens with (set by DoPrintDialog) and, after OK,
  // the one chosen with its settings.
  fyx::print::PrinterSelection m_selection;

  // IDOK or IDCANCEL (see the header comment). Owner: the parent window,
  // else m_pd.hwndOwner, else the main window.
  virtual INT_PTR DoModal();
  // Fills m_selection with the default printer (and m_pd.hDC with a DC for
  // it when PD_RETURNDC) without showing anything. FALSE with no default.
  BOOL GetDefaults();

  HDC GetPrinterDC() const { return m_pd.hDC; }
  // A new DC for m_selection (replacing, not deleting, m_pd.hDC); null when none.
  HDC CreatePrinterDC();
  int GetCopies() const { return m_pd.nCopies; }
  BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) ? TRUE : FALSE; }
  BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) ? TRUE : FALSE; }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) ? TRUE : FALSE; }
  BOOL PrintAll() const { return !PrintRange() && !PrintSelection() ? TRUE : FALSE; }
  BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) ? TRUE : FALSE; }
  // The range chosen, or -1 when the user did not choose page numbers.
  int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
  int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
  DEVMODE* GetDevMode() { return m_selection.empty() ? nullptr : &m_selection.devmode; }
  std::string GetDeviceName() const { return m_selection.device; }
  std::string GetDriverName() const { return m_selection.driver; }
  std::string GetPortName() const { return m_selection.port; }

 protected:
  CWnd* m_pParentWnd = nullptr;
};

// What a print job tells its drawing code (the class library's fields). The
// constructor makes a print dialog (PD_ALLPAGES | PD_USEDEVMODECOPIES |
// PD_NOSELECTION) with the page range 1..65535 preset as min/max and
// from/to; the destructor deletes the dialog's DC, then the dialog.
struct CPrintInfo {
  CPrintInfo();
  ~CPrintInfo();
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  CPrintDialog* m_pPD = nullptr;
  BOOL m_bDocObject = FALSE;
  DWORD m_dwFlags = 0;
  int m_nOffsetPage = 0;
  BOOL m_bDirect = FALSE;  // print without the dialog
  BOOL m_bPreview = FALSE;
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 1;
  std::string m_strPageDesc;
  void* m_lpUserData = nullptr;
  CRect m_rectDraw;
  int m_nJobNumber = 0;

  void SetMinPage(UINT n) { m_pPD->m_pd.nMinPage = static_cast<WORD>(n); }
  void SetMaxPage(UINT n) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(n); }
  UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
  UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
  UINT GetFromPage() const { return m_pPD->m_pd.nFromPage; }
  UINT GetToPage() const { return m_pPD->m_pd.nToPage; }
  UINT GetOffsetPage() const { return static_cast<UINT>(m_nOffsetPage); }
};

namespace fyx::ui {

// What the scripted user does in a print dialog.
struct PrintDialogAnswer {
  bool ok = true;
  std::optional<int> from_page;  // both set: print that range
  std::optional<int> to_page;
  bool print_to_file = false;
  std::string printer;                // empty: keep the preselected printer
  std::optional<short> orientation;   // DMORIENT_*; none: keep the printer's
};

struct PrintDialogRecord {
  DWORD thread_id = 0;
  HWND owner = nullptr;
  DWORD flags = 0;          // m_pd.Flags as the dialog opened
  int min_page = 0;
  int max_page = 0;
  int from_page = 0;
  int to_page = 0;
  std::string preselected;  // the printer it opened with ("" when none)
  PrintDialogAnswer answer;
  int result = 0;           // IDOK or IDCANCEL
};

using PrintDialogPolicy = std::function<PrintDialogAnswer(const PrintDialogRecord&)>;
// Empty policy: OK with the preselected printer, all pages, not to a file.
void SetPrintDialogPolicy(PrintDialogPolicy policy);
// The next dialogs serve the thread this long on the platform clock before
// they return (0 = at once, the default).
void SetPrintDialogAnswerDelay(DWORD ms);
// Told on the showing thread when a dialog is answered (the record as kept).
using PrintDialogObserver = std::function<void(const PrintDialogRecord&)>;
void SetPrintDialogObserver(PrintDialogObserver observer);
std::vector<PrintDialogRecord> RecordedPrintDialogs();
void ClearRecordedPrintDialogs();

// The standard message when a print job cannot be started: a platform
// message box (MB_OK | MB_ICONEXCLAMATION) saying MessagePrintStartFailed().
void ReportPrintStartFailure(HWND owner);

}  // namespace fyx::ui

namespace fyx::afx {
std::string MessagePrintStartFailed();  // "无法开始打印。"
}  // namespace fyx::afx
