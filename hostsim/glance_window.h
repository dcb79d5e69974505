// SimGlanceWindow: the sibling mini-quote add-in's top-level window, which
// sends quote records of single securities to other windows as WM_COPYDATA
// (SendMessage, wParam its own handle, dwData 0). A record goes out in the
// short layout (host::GlanceQuote, 120 bytes) or, when the newer sibling
// library "AddinGlanceEx.dll" is installed in the add-in folder, the long
// one (host::GlanceQuoteEx, 137 bytes); the sender chooses, the receiver
// checks. The window's class is host::kGlanceWindowClass; it stays hidden so
// that it never takes the activation or the focus.
//
// Threads: create, send and destroy on the user-interface thread.
#pragma once

#include <cstdint>
#include <string>

#include "host/quote_records.h"
#include "platform/base/types.h"

namespace hostsim {

// One record's values. The code is copied into the record's code field up
// to the field's width: a code as long as the field has no terminator.
struct GlanceRecord {
  std::string code;
  float reference = 0;
  float last = 0;
  float bidPrice[5] = {};
  std::uint32_t bidVolume[5] = {};
  float askPrice[5] = {};
  std::uint32_t askVolume[5] = {};
  std::uint32_t carried = 0;
  std::uint32_t sequence = 0;
};

host::GlanceQuote ShortGlanceRecord(const GlanceRecord& r);
host::GlanceQuoteEx LongGlanceRecord(const GlanceRecord& r);

class SimGlanceWindow {
 public:
  SimGlanceWindow();
  ~SimGlanceWindow();
  SimGlanceWindow(const SimGlanceWindow&) = delete;
  SimGlanceWindow& operator=(const SimGlanceWindow&) = delete;

  HWND Window() const { return window_; }
  // The record in the long layout when longLayout, else the short one;
  // returns the receiver's answer.
  LRESULT Send(HWND target, const GlanceRecord& r, bool longLayout) const;
  // Any bytes as a record (damaged records).
  LRESULT SendBytes(HWND target, const void* data, DWORD size) const;

 private:
  HWND window_ = nullptr;
};

// Installs (an empty stand-in file) or removes addinPath + "AddinGlanceEx.dll";
// false when the file system refuses.
bool SetGlanceExLibrary(const std::string& addinPath, bool present);
bool GlanceExLibraryPresent(const std::string& addinPath);

}  // namespace hostsim
