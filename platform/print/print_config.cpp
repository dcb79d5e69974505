// The printing setup and the record of printed documents.
#include "platform/print/print_config.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "platform/files/path.h"
#include "platform/files/profile.h"
#include "platform/print/print_state.h"

namespace fyx::print {

State& St() {
  static auto* s = new State();
  return *s;
}

std::string DefaultOutputFolder() {
  std::error_code ec;
  std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
  return JoinPath(ec ? std::string("/tmp") : tmp.string(), "fyx-printed");
}

const PrinterConfig* FindPrinterLocked(const std::string& name) {
  for (const PrinterConfig& p : St().printers) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

bool SetPrinters(std::vector<PrinterConfig> printers) {
  std::set<std::string> names;
  for (const PrinterConfig& p : printers) {
    if (p.name.empty() || p.dpi_x <= 0 || p.dpi_y <= 0 || p.paper_width_mm <= 0 || p.paper_height_mm <= 0 ||
        !names.insert(p.name).second) {
      return false;
    }
  }
  std::lock_guard<std::mutex> g(St().mu);
  St().printers = std::move(printers);
  return true;
}

std::vector<PrinterConfig> Printers() {
  std::lock_guard<std::mutex> g(St().mu);
  return St().printers;
}

bool SetDefaultPrinter(const std::string& name) {
  std::string entry;
  if (!name.empty()) {
    std::lock_guard<std::mutex> g(St().mu);
    const PrinterConfig* p = FindPrinterLocked(name);
    if (!p) return false;
    entry = p->name + "," + p->driver + "," + p->port;
  }
  return WriteProfileString("windows", "device", entry) != FALSE;
}

void SetPrintFaults(const PrintFaults& faults) {
  std::lock_guard<std::mutex> g(St().mu);
  St().faults = faults;
}

void SetPrintOutputFolder(const std::string& folder) {
  std::lock_guard<std::mutex> g(St().mu);
  St().output_folder = folder;
}

std::string PrintOutputFolder() {
  {
    std::lock_guard<std::mutex> g(St().mu);
    if (!St().output_folder.empty()) return St().output_folder;
  }
  return DefaultOutputFolder();
}

void ResetPrinting() {
  {
    std::lock_guard<std::mutex> g(St().mu);
    St().printers = {PrinterConfig{}};
    St().faults = PrintFaults{};
    St().output_folder.clear();
    St().documents.clear();
  }
  SetDefaultPrinter(PrinterConfig{}.name);  // fails harmlessly with no user profile file
}

std::vector<PrintedDocument> PrintedDocuments() {
  std::lock_guard<std::mutex> g(St().mu);
  return St().documents;
}

void ClearPrintedDocuments() {
  std::lock_guard<std::mutex> g(St().mu);
  St().documents.clear();
}

}  // namespace fyx::print
