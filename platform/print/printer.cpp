// The spooler stand-in: printers, printer DCs and their jobs.
#include "platform/print/printer.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/files/path.h"
#include "platform/files/profile.h"
#include "platform/gdi/render.h"
#include "platform/print/print_state.h"
#include "platform/text/parse.h"
#include "platform/text/utf8_cut.h"

namespace fyx::print {
namespace {

// Copies UTF-8 text into a fixed array, cut before a character that does not fit.
template <size_t N>
void CopyName(char (&dst)[N], std::string_view src) {
  const size_t n = Utf8CutLength(src, N - 1);
  std::memcpy(dst, src.data(), n);
  std::memset(dst + n, 0, N - n);
}

short OrientationOf(const DEVMODE* dm, short fallback) {
  if (!dm || !(dm->dmFields & DM_ORIENTATION)) return fallback;
  return dm->dmOrientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}

SIZE PageSize(const gdi::DeviceCaps& caps) { return SIZE{caps.horz_res, caps.vert_res}; }

// A file name from a document name: no separators, no control characters.
std::string FileNameOf(const std::string& name) {
  std::string out;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) continue;
    out += c;
  }
  return out.empty() ? "document" : out;
}

// Ends a job: the record, and the PDF unless aborted. Called without the lock.
void Finish(PrinterDcState dc, bool aborted) {
  Job& job = *dc.job;
  PrintedDocument doc;
  doc.job = job.number;
  doc.name = job.name;
  doc.printer = dc.printer.name;
  doc.output = job.output;
  doc.aborted = aborted;
  doc.orientation = job.orientation;
  doc.dpi_x = dc.printer.dpi_x;
  doc.dpi_y = dc.printer.dpi_y;
  doc.pages = job.pages;
  if (!aborted) {
    std::string folder;
    if (job.output.empty()) {
      folder = PrintOutputFolder();
      doc.pdf_path = JoinPath(folder, FileNameOf(job.name) + "-" + std::to_string(job.number) + ".pdf");
    } else {
      doc.pdf_path = NormalizePath(job.output);
    }
    if (!folder.empty() && !CreateFolders(folder)) {
      doc.pdf_error = "cannot create the folder " + folder;
    } else {
      doc.pdf_written = gdi::RenderPagesToPdf(job.pages, dc.printer.dpi_x, doc.pdf_path, &doc.pdf_error);
    }
  }
  std::lock_guard<std::mutex> g(St().mu);
  St().documents.push_back(std::move(doc));
}

// A DC's job ended by its deletion.
void OnPrinterDcDeleted(HDC hdc) {
  PrinterDcState dc;
  {
    std::lock_guard<std::mutex> g(St().mu);
    auto it = St().dcs.find(hdc);
    if (it == St().dcs.end()) return;
    dc = std::move(it->second);
    St().dcs.erase(it);
  }
  if (dc.job) Finish(std::move(dc), true);
}

// Points the DC at a fresh surface that nobody keeps (between pages).
void Detach(HDC hdc, const gdi::DeviceCaps& caps) {
  gdi::ResetSurfaceDC(hdc, gdi::NewSurface(PageSize(caps)), caps);
}

}  // namespace

DEVMODE DefaultDevMode(const PrinterConfig& p) {
  DEVMODE dm;
  CopyName(dm.dmDeviceName, p.name);
  dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION;
  dm.dmOrientation = DMORIENT_PORTRAIT;
  dm.dmPaperSize = DMPAPER_A4;
  dm.dmPaperWidth = static_cast<short>(p.paper_width_mm * 10);
  dm.dmPaperLength = static_cast<short>(p.paper_height_mm * 10);
  dm.dmPrintQuality = static_cast<short>(p.dpi_x);
  dm.dmYResolution = static_cast<short>(p.dpi_y);
  return dm;
}

gdi::DeviceCaps PageCaps(const PrinterConfig& p, short orientation) {
  gdi::DeviceCaps caps;
  caps.technology = DT_RASPRINTER;
  caps.dpi_x = p.dpi_x;
  caps.dpi_y = p.dpi_y;
  int w = MulDiv(p.paper_width_mm * 10, p.dpi_x, 254);
  int h = MulDiv(p.paper_height_mm * 10, p.dpi_y, 254);
  if (orientation == DMORIENT_LANDSCAPE) {
    // The paper turns; each axis keeps its own resolution.
    w = MulDiv(p.paper_height_mm * 10, p.dpi_x, 254);
    h = MulDiv(p.paper_width_mm * 10, p.dpi_y, 254);
  }
  caps.horz_res = caps.physical_width = w;
  caps.vert_res = caps.physical_height = h;
  return caps;
}

ABORTPROC AbortProcOf(HDC hdc) {
  std::lock_guard<std::mutex> g(St().mu);
  auto it = St().dcs.find(hdc);
  return it == St().dcs.end() ? nullptr : it->second.abort_proc;
}

PrinterSelection PrinterByName(const std::string& name) {
  PrinterSelection sel;
  std::lock_guard<std::mutex> g(St().mu);
  const PrinterConfig* p = FindPrinterLocked(name);
  if (!p) return sel;
  sel.device = p->name;
  sel.driver = p->driver;
  sel.port = p->port;
  sel.devmode = DefaultDevMode(*p);
  return sel;
}

PrinterSelection DefaultPrinter() {
  std::string entry;
  GetProfileString("windows", "device", "", entry, 260);
  std::string name = entry.substr(0, entry.find(','));
  if (name.empty()) return {};
  return PrinterByName(name);
}

HDC CreatePrinterDC(const PrinterSelection& selection) {
  if (selection.empty()) {
    PrinterSelection def = DefaultPrinter();
    if (def.empty()) return nullptr;
    return ::CreateDC(def.driver.c_str(), def.device.c_str(), def.port.c_str(), &def.devmode);
  }
  return ::CreateDC(selection.driver.c_str(), selection.device.c_str(), selection.port.c_str(),
                    &selection.devmode);
}

}  // namespace fyx::print

using namespace fyx::print;
namespace gdi = fyx::gdi;

BOOL OpenPrinter(const char* name, HANDLE* printer, void*) {
  if (!name || !printer) return FALSE;
  std::lock_guard<std::mutex> g(St().mu);
  if (!FindPrinterLocked(name)) return FALSE;
  HANDLE h = reinterpret_cast<HANDLE>(St().next_printer_handle++);
  St().open_printers[h] = name;
  *printer = h;
  return TRUE;
}

BOOL ClosePrinter(HANDLE printer) {
  std::lock_guard<std::mutex> g(St().mu);
  return St().open_printers.erase(printer) ? TRUE : FALSE;
}

LONG DocumentProperties(HWND, HANDLE printer, const char* device, DEVMODE* out, const DEVMODE* in, DWORD mode) {
  std::lock_guard<std::mutex> g(St().mu);
  std::string name;
  if (printer) {
    auto it = St().open_printers.find(printer);
    if (it == St().open_printers.end()) return -1;
    name = it->second;
  } else if (device) {
    name = device;
  }
  const PrinterConfig* p = FindPrinterLocked(name);
  if (!p) return -1;
  if (mode == 0) return static_cast<LONG>(sizeof(DEVMODE));
  if ((mode & DM_OUT_BUFFER) && !out) return -1;
  DEVMODE dm = DefaultDevMode(*p);
  if ((mode & DM_IN_BUFFER) && in) {
    if (in->dmFields & DM_ORIENTATION) dm.dmOrientation = OrientationOf(in, dm.dmOrientation);
    if ((in->dmFields & DM_COPIES) && in->dmCopies > 0) dm.dmCopies = in->dmCopies;
  }
  if (mode & DM_OUT_BUFFER) *out = dm;
  return IDOK;
}

HDC CreateDC(const char*, const char* device, const char*, const DEVMODE* dm) {
  if (!device) return nullptr;
  PrinterDcState st;
  {
    std::lock_guard<std::mutex> g(St().mu);
    const PrinterConfig* p = FindPrinterLocked(device);
    if (!p) return nullptr;
    st.printer = *p;
  }
  st.orientation = OrientationOf(dm, DMORIENT_PORTRAIT);
  gdi::DeviceCaps caps = PageCaps(st.printer, st.orientation);
  HDC hdc = gdi::PrinterDC(gdi::NewSurface(SIZE{caps.horz_res, caps.vert_res}), caps, OnPrinterDcDeleted);
  if (!hdc) return nullptr;
  std::lock_guard<std::mutex> g(St().mu);
  St().dcs[hdc] = std::move(st);
  return hdc;
}

HDC ResetDC(HDC hdc, const DEVMODE* dm) {
  gdi::DeviceCaps caps;
  {
    std::lock_guard<std::mutex> g(St().mu);
    auto it = St().dcs.find(hdc);
    if (it == St().dcs.end()) return nullptr;
    PrinterDcState& st = it->second;
    if (st.job && st.job->in_page) return nullptr;
    st.orientation = OrientationOf(dm, st.orientation);
    caps = PageCaps(st.printer, st.orientation);
  }
  fyx::print::Detach(hdc, caps);
  return hdc;
}

int StartDoc(HDC hdc, const DOCINFO* info) {
  if (!info) return SP_ERROR;
  std::lock_guard<std::mutex> g(St().mu);
  auto it = St().dcs.find(hdc);
  if (it == St().dcs.end() || it->second.job || St().faults.start_doc) return SP_ERROR;
  Job job;
  job.number = St().next_job++;
  job.name = info->lpszDocName ? info->lpszDocName : "";
  job.output = info->lpszOutput ? info->lpszOutput : "";
  job.orientation = it->second.orientation;
  it->second.job = std::move(job);
  return it->second.job->number;
}

int StartPage(HDC hdc) {
  gdi::DeviceCaps caps;
  gdi::SurfacePtr page;
  {
    std::lock_guard<std::mutex> g(St().mu);
    auto it = St().dcs.find(hdc);
    if (it == St().dcs.end() || !it->second.job || it->second.job->in_page) return SP_ERROR;
    Job& job = *it->second.job;
    if (St().faults.start_page_at == static_cast<int>(job.pages.size()) + 1) return SP_ERROR;
    caps = PageCaps(it->second.printer, it->second.orientation);
    page = gdi::NewSurface(SIZE{caps.horz_res, caps.vert_res});
    job.in_page = true;
    job.page = page;
  }
  gdi::ResetSurfaceDC(hdc, page, caps);
  return 1;
}

int EndPage(HDC hdc) {
  gdi::DeviceCaps caps;
  bool failed = false;
  {
    std::lock_guard<std::mutex> g(St().mu);
    auto it = St().dcs.find(hdc);
    if (it == St().dcs.end() || !it->second.job || !it->second.job->in_page) return SP_ERROR;
    Job& job = *it->second.job;
    failed = St().faults.end_page_at == static_cast<int>(job.pages.size()) + 1;
    if (!failed) job.pages.push_back(job.page);  // a failed page is lost
    job.page = nullptr;
    job.in_page = false;
    caps = PageCaps(it->second.printer, it->second.orientation);
  }
  fyx::print::Detach(hdc, caps);
  return failed ? SP_ERROR : 1;
}

namespace {
int EndJob(HDC hdc, bool aborted) {
  PrinterDcState ended;
  gdi::DeviceCaps caps;
  {
    std::lock_guard<std::mutex> g(St().mu);
    auto it = St().dcs.find(hdc);
    if (it == St().dcs.end() || !it->second.job) return SP_ERROR;
    PrinterDcState& st = it->second;
    // An open page counts as ended (or dropped, when aborting).
    if (st.job->in_page && !aborted) st.job->pages.push_back(st.job->page);
    ended.printer = st.printer;
    ended.job = std::move(st.job);
    st.job.reset();
    caps = PageCaps(st.printer, st.orientation);
  }
  fyx::print::Detach(hdc, caps);
  Finish(std::move(ended), aborted);
  return 1;
}
}  // namespace

int EndDoc(HDC hdc) { return EndJob(hdc, false); }
int AbortDoc(HDC hdc) { return EndJob(hdc, true); }

int SetAbortProc(HDC hdc, ABORTPROC proc) {
  std::lock_guard<std::mutex> g(St().mu);
  auto it = St().dcs.find(hdc);
  if (it == St().dcs.end()) return SP_ERROR;
  it->second.abort_proc = proc;
  return 1;
}

DWORD GetVersion() { return 0x0A280105; }
