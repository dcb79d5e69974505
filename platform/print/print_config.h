// The printing setup of tests and scenarios, and what was printed.
//
// Configuration: the installed printers, the default printer (written to the
// user profile as Windows keeps it, "windows"/"device" = "name,driver,port"),
// faults to inject into the job calls, and the folder for documents that do
// not name their output file. ResetPrinting puts every default back and
// forgets what was printed (tests call it in SetUp).
//
// Record: every document that reached EndDoc or AbortDoc (or whose DC was
// deleted mid-job, recorded as aborted), in that order, with its pages as
// recording surfaces (surface.h: read them with fyx::gdi::Ops).
//
// Thread-safe.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/gdi/surface.h"

namespace fyx::print {

struct PrinterConfig {
  std::string name = "PDF Printer";
  std::string driver = "winspool";
  std::string port = "PDF:";
  int dpi_x = 300;
  int dpi_y = 300;
  int paper_width_mm = 210;   // A4, portrait
  int paper_height_mm = 297;
};

// Replaces the installed printers. A list with an empty or repeated name, or
// a dpi or paper size not above 0, is refused (false) and nothing changes.
// The default printer entry is not touched: call SetDefaultPrinter.
bool SetPrinters(std::vector<PrinterConfig> printers);
std::vector<PrinterConfig> Printers();
// Writes "name,driver,port" of that configured printer as the user
// profile's "windows"/"device" entry; an empty name writes an empty entry
// (no default printer). False, with nothing written, for an unknown name or
// when no user profile file is set (SetUserProfileFile).
bool SetDefaultPrinter(const std::string& name);

// Faults: StartDoc fails; StartPage or EndPage fails for the page with that
// number within the job (1-based; 0 = never). They hold until changed.
struct PrintFaults {
  bool start_doc = false;
  int start_page_at = 0;
  int end_page_at = 0;
};
void SetPrintFaults(const PrintFaults& faults);

// Where documents without DOCINFO.lpszOutput go (created when needed).
// Default: the process's temporary folder + "/fyx-printed".
void SetPrintOutputFolder(const std::string& folder);
std::string PrintOutputFolder();

// One printer, "PDF Printer" (PrinterConfig's defaults), made the default
// when a user profile file is set; no faults; the default output folder;
// printed documents cleared. Jobs still open keep running.
void ResetPrinting();

struct PrintedDocument {
  int job = 0;                // StartDoc's result
  std::string name;           // DOCINFO.lpszDocName
  std::string printer;        // the printer's name
  std::string output;         // DOCINFO.lpszOutput ("" when none was given)
  std::string pdf_path;       // where the PDF was (to be) written; "" when aborted
  bool aborted = false;       // AbortDoc, or the DC deleted mid-job
  bool pdf_written = false;
  std::string pdf_error;      // why the PDF was not written
  short orientation = 1;      // DMORIENT_* when the document started
  int dpi_x = 0;
  int dpi_y = 0;
  std::vector<fyx::gdi::SurfacePtr> pages;  // ended pages, in order (each its page size)
};

std::vector<PrintedDocument> PrintedDocuments();
void ClearPrintedDocuments();

}  // namespace fyx::print
