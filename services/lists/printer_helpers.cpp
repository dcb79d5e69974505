/*
 * Finds the default printer's name and opens a device context on it in a given orientation.
 * GetDefaultPrinterDC starts from the name, asks the driver for its settings and applies the
 * orientation to them; the system family decides how the name is read and when the orientation is
 * applied.
 */
#include "services/lists/printer_helpers.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/files/profile.h"
#include "platform/gdi/dc.h"
#include "platform/print/printer.h"

namespace {

// The high bit of GetVersion's result is clear on the NT family.
bool CurrentFamily(DWORD version) { return (version & 0x80000000u) == 0; }

}  // namespace

std::unique_ptr<char[]> CopyString(const char* text) {
  if (text == nullptr) return nullptr;
  const std::size_t n = std::strlen(text);
  auto copy = std::make_unique<char[]>(n + 1);
  std::memcpy(copy.get(), text, n + 1);
  return copy;
}

std::unique_ptr<char[]> GetRegistryString(HANDLE, const char*, const char*) { return nullptr; }

std::unique_ptr<char[]> GetDefaultPrinterName() {
  const DWORD version = GetVersion();
  if (CurrentFamily(version)) {
    std::string entry;
    GetProfileString("windows", "device", "", entry, 260);
    const std::size_t comma = entry.find(',');
    // An entry such as "Office,winspool,Ne00:" leaves "Office"; one that starts with a comma
    // leaves nothing and counts as no printer.
    if (comma != std::string::npos) entry.resize(comma);
    if (entry.empty()) return nullptr;
    return CopyString(entry.c_str());
  }
  if ((version & 0xFF) >= 4) {
    // HKEY_CURRENT_CONFIG
    HANDLE root = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(0x80000005u));
    return GetRegistryString(root, "SYSTEM\\CurrentControlSet\\Control\\Print\\Printers", "Default");
  }
  return nullptr;
}

HDC GetDefaultPrinterDC(int orientation) {
  const std::unique_ptr<char[]> name = GetDefaultPrinterName();
  if (!name) return nullptr;
  std::unique_ptr<DEVMODE> settings;
  const LONG size = DocumentProperties(nullptr, nullptr, name.get(), nullptr, nullptr, 0);
  if (size > 0) {
    settings = std::make_unique<DEVMODE>();
    if (DocumentProperties(nullptr, nullptr, name.get(), settings.get(), nullptr, DM_OUT_BUFFER) < 0) {
      // With no settings the context is still created, with the driver's defaults, and the
      // orientation is not applied.
      settings.reset();
    }
  }
  const auto orient = [&] {
    settings->dmOrientation = orientation == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // The driver heeds dmOrientation only when this bit is set.
    settings->dmFields |= DM_ORIENTATION;
  };
  HDC hdc = nullptr;
  if (CurrentFamily(GetVersion())) {
    hdc = CreateDC("WINSPOOL", name.get(), nullptr, settings.get());
    if (hdc != nullptr && settings) {
      orient();
      // If the reset fails, the context already made is kept and returned as it is.
      if (HDC reset = ResetDC(hdc, settings.get())) hdc = reset;
    }
  } else {
    if (settings) orient();
    hdc = CreateDC("WINSPOOL", name.get(), nullptr, settings.get());
  }
  return hdc;
}
