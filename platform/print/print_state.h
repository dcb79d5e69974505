// Private to platform/print: the printers, the open printer DCs and their
// jobs, and the printed documents, under one mutex. The mutex is held only
// for bookkeeping, never across a drawing call that could call back, a PDF
// render or a modal loop.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/print/print_config.h"
#include "platform/print/printer.h"

namespace fyx::print {

struct Job {
  int number = 0;
  std::string name;
  std::string output;
  short orientation = DMORIENT_PORTRAIT;
  bool in_page = false;
  std::vector<gdi::SurfacePtr> pages;  // ended pages
  gdi::SurfacePtr page;                // the open page
};

struct PrinterDcState {
  PrinterConfig printer;
  short orientation = DMORIENT_PORTRAIT;
  ABORTPROC abort_proc = nullptr;
  std::optional<Job> job;
};

struct State {
  std::mutex mu;
  std::vector<PrinterConfig> printers{PrinterConfig{}};
  PrintFaults faults;
  std::string output_folder;  // empty: the default
  std::vector<PrintedDocument> documents;
  std::map<HDC, PrinterDcState> dcs;
  std::map<HANDLE, std::string> open_printers;
  std::uintptr_t next_printer_handle = 0x7E000000;
  int next_job = 1;
};

State& St();

// The default output folder (the process's temporary folder + "/fyx-printed").
std::string DefaultOutputFolder();
// The printer of that name, or null; needs St().mu held.
const PrinterConfig* FindPrinterLocked(const std::string& name);
// The printer's default DEVMODE.
DEVMODE DefaultDevMode(const PrinterConfig& p);
// The printer's page in device pixels for an orientation.
gdi::DeviceCaps PageCaps(const PrinterConfig& p, short orientation);

}  // namespace fyx::print
