// Printers and the spooler: OpenPrinter, DocumentProperties, printer DCs
// (CreateDC/ResetDC) and the job calls (StartDoc ... EndDoc), plus GetVersion.
//
// The printers are a configured list (print_config.h; by default one, "PDF
// Printer", 300 dpi, A4). A printer DC measures its page in device pixels:
// paper millimetres * dpi / 25.4, rounded (A4 at 300 dpi is 2480x3508
// portrait), the whole page printable (HORZRES/VERTRES = PHYSICALWIDTH/
// HEIGHT, offsets 0); landscape (dmOrientation 2) swaps the two. LOGPIXELSX/Y
// are the printer's dpi and TECHNOLOGY is DT_RASPRINTER.
//
// The job: StartDoc (> 0, the job number; SP_ERROR when one is running on the
// DC, on bad input or by injected fault), then per page StartPage ... EndPage,
// each page drawing on a recording surface of its own; drawing outside a page
// goes nowhere. EndDoc records the document (print_config.h) and writes it as
// a PDF at DOCINFO.lpszOutput, or else as "<output folder>/<name>-<job>.pdf"
// (the name without '/', '\\' and control characters; "document" if nothing
// is left). A PDF that cannot be written leaves its reason in the record;
// EndDoc still succeeds, as a spooler that took the job does. AbortDoc records the document as aborted
// and writes nothing; so does DeleteDC of a DC whose job is still open.
// ResetDC changes the orientation of the pages started after it (refused
// inside a page). SetAbortProc only stores the procedure: the caller calls
// it itself. The DC state (objects, colours, origin) carries over from page
// to page.
//
// Thread-safe; a printer DC, like every DC, belongs to the thread that made it.
#pragma once

#include <string>

#include "platform/base/types.h"

inline constexpr int SP_ERROR = -1;
inline constexpr int SP_APPABORT = -2;
inline constexpr int SP_USERABORT = -3;
inline constexpr int SP_OUTOFDISK = -4;

inline constexpr int CCHDEVICENAME = 32;
inline constexpr int CCHFORMNAME = 32;

// DEVMODE.dmFields
inline constexpr DWORD DM_ORIENTATION = 0x00000001;
inline constexpr DWORD DM_PAPERSIZE = 0x00000002;
inline constexpr DWORD DM_PAPERLENGTH = 0x00000004;
inline constexpr DWORD DM_PAPERWIDTH = 0x00000008;
inline constexpr DWORD DM_COPIES = 0x00000100;
inline constexpr DWORD DM_PRINTQUALITY = 0x00000400;
inline constexpr DWORD DM_YRESOLUTION = 0x00002000;
// DocumentProperties modes
inline constexpr DWORD DM_UPDATE = 1;
inline constexpr DWORD DM_COPY = 2;
inline constexpr DWORD DM_PROMPT = 4;
inline constexpr DWORD DM_MODIFY = 8;
inline constexpr DWORD DM_OUT_DEFAULT = DM_UPDATE;
inline constexpr DWORD DM_OUT_BUFFER = DM_COPY;
inline constexpr DWORD DM_IN_PROMPT = DM_PROMPT;
inline constexpr DWORD DM_IN_BUFFER = DM_MODIFY;

inline constexpr short DMORIENT_PORTRAIT = 1;
inline constexpr short DMORIENT_LANDSCAPE = 2;
inline constexpr short DMPAPER_A4 = 9;

// Text fields are UTF-8, cut to the array (never splitting a character).
struct DEVMODE {
  char dmDeviceName[CCHDEVICENAME] = {};
  WORD dmSpecVersion = 0x0401;
  WORD dmDriverVersion = 0;
  WORD dmSize = sizeof(DEVMODE);
  WORD dmDriverExtra = 0;
  DWORD dmFields = 0;
  short dmOrientation = DMORIENT_PORTRAIT;
  short dmPaperSize = DMPAPER_A4;
  short dmPaperLength = 0;  // tenths of a millimetre
  short dmPaperWidth = 0;
  short dmScale = 100;
  short dmCopies = 1;
  short dmDefaultSource = 0;
  short dmPrintQuality = 0;  // the x dpi
  short dmColor = 1;
  short dmDuplex = 1;
  short dmYResolution = 0;
  short dmTTOption = 0;
  short dmCollate = 0;
  char dmFormName[CCHFORMNAME] = {};
};
using PDEVMODE = DEVMODE*;
using LPDEVMODE = DEVMODE*;

struct DOCINFO {
  int cbSize = sizeof(DOCINFO);
  const char* lpszDocName = nullptr;
  const char* lpszOutput = nullptr;  // a file to print to; null: the printer
  const char* lpszDatatype = nullptr;
  DWORD fwType = 0;
};

using ABORTPROC = BOOL (*)(HDC hdc, int error);

// The printer of that name (exactly as configured). FALSE when unknown.
BOOL OpenPrinter(const char* name, HANDLE* printer, void* defaults);
BOOL ClosePrinter(HANDLE printer);
// mode 0: the size of the printer's DEVMODE (sizeof(DEVMODE)). Otherwise IDOK
// (< 0 on failure: an unknown printer or no buffer for DM_OUT_BUFFER): the
// printer's defaults, with the fields of `in` that its dmFields name merged
// when DM_IN_BUFFER, copied to `out` when DM_OUT_BUFFER. DM_IN_PROMPT shows
// nothing (the answer is the settings as they stand). `printer` may be null
// when `device` names the printer.
LONG DocumentProperties(HWND owner, HANDLE printer, const char* device, DEVMODE* out, const DEVMODE* in,
                        DWORD mode);

// A printer DC for the printer named `device` (driver and port are not
// checked: "WINSPOOL", the configured driver or null all do). dm: its
// dmOrientation counts when dmFields has DM_ORIENTATION. Null when unknown.
// Free with DeleteDC.
HDC CreateDC(const char* driver, const char* device, const char* port, const DEVMODE* dm);
// The same DC with dm's orientation for pages started from now on; null
// inside a page or for a DC that is no printer DC.
HDC ResetDC(HDC hdc, const DEVMODE* dm);

int StartDoc(HDC hdc, const DOCINFO* info);
int StartPage(HDC hdc);  // > 0, or SP_ERROR (no job, a page already open, an injected fault)
int EndPage(HDC hdc);    // > 0, or SP_ERROR (no page open; an injected fault, the page is not kept)
int EndDoc(HDC hdc);     // > 0, or SP_ERROR (no job); ends an open page first
int AbortDoc(HDC hdc);   // > 0, or SP_ERROR (no job)
int SetAbortProc(HDC hdc, ABORTPROC proc);  // > 0, or SP_ERROR (no printer DC)

// The operating system's version: 5.1, build 2600 (0x0A280105): top bit
// clear (the current family), major version in the low byte.
DWORD GetVersion();

namespace fyx::print {

// The abort procedure SetAbortProc stored for the DC (null if none).
ABORTPROC AbortProcOf(HDC hdc);

// A printer and its settings as the print dialog chose them (CWinApp keeps
// one for later jobs). An empty device means none chosen: the default.
struct PrinterSelection {
  std::string device;
  std::string driver;
  std::string port;
  DEVMODE devmode;
  bool empty() const { return device.empty(); }
};

// The default printer: the "device" entry of section "windows" of the user
// profile (files/profile.h), "name,driver,port", cut at the first comma; the
// name with its driver and port as configured, or empty when the entry is
// missing or empty or names no configured printer.
PrinterSelection DefaultPrinter();
// The named configured printer with its default DEVMODE; empty when unknown.
PrinterSelection PrinterByName(const std::string& name);
// A DC for the selection (its DEVMODE), or for the default printer when the
// selection is empty. Null when there is no such printer.
HDC CreatePrinterDC(const PrinterSelection& selection);

}  // namespace fyx::print
