// The sibling mini-quote window (see glance_window.h).
#include "hostsim/glance_window.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace hostsim {

namespace {

const char* GlanceClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = host::kGlanceWindowClass;
    RegisterClass(&wc);
  });
  return host::kGlanceWindowClass;
}

template <size_t N>
void PutCode(char (&field)[N], const std::string& code) {
  std::memcpy(field, code.data(), std::min(code.size(), N));
}

template <typename Rec>
Rec Fill(const GlanceRecord& r) {
  Rec out;
  std::memset(&out, 0, sizeof out);
  PutCode(out.code, r.code);
  out.reference = r.reference;
  out.last = r.last;
  for (int i = 0; i < 5; ++i) {
    out.bidPrice[i] = r.bidPrice[i];
    out.bidVolume[i] = r.bidVolume[i];
    out.askPrice[i] = r.askPrice[i];
    out.askVolume[i] = r.askVolume[i];
  }
  out.carried = r.carried;
  out.sequence = r.sequence;
  return out;
}

std::filesystem::path ExLibrary(const std::string& addinPath) {
  return std::filesystem::path(addinPath) / host::kGlanceExLibrary;
}

}  // namespace

host::GlanceQuote ShortGlanceRecord(const GlanceRecord& r) { return Fill<host::GlanceQuote>(r); }
host::GlanceQuoteEx LongGlanceRecord(const GlanceRecord& r) { return Fill<host::GlanceQuoteEx>(r); }

SimGlanceWindow::SimGlanceWindow() {
  window_ = CreateWindowEx(0, GlanceClass(), "", WS_POPUP, 0, 0, 240, 160, nullptr, nullptr, nullptr, nullptr);
}

SimGlanceWindow::~SimGlanceWindow() {
  if (window_) DestroyWindow(window_);
}

LRESULT SimGlanceWindow::Send(HWND target, const GlanceRecord& r, bool longLayout) const {
  if (longLayout) {
    const host::GlanceQuoteEx rec = LongGlanceRecord(r);
    return SendBytes(target, &rec, sizeof rec);
  }
  const host::GlanceQuote rec = ShortGlanceRecord(r);
  return SendBytes(target, &rec, sizeof rec);
}

LRESULT SimGlanceWindow::SendBytes(HWND target, const void* data, DWORD size) const {
  COPYDATASTRUCT cds;
  cds.dwData = 0;
  cds.cbData = size;
  cds.lpData = data;
  return SendMessage(target, WM_COPYDATA, reinterpret_cast<WPARAM>(window_), reinterpret_cast<LPARAM>(&cds));
}

bool SetGlanceExLibrary(const std::string& addinPath, bool present) {
  std::error_code ec;
  const auto file = ExLibrary(addinPath);
  if (!present) {
    std::filesystem::remove(file, ec);
    return !ec;
  }
  if (std::filesystem::exists(file, ec)) return true;
  std::ofstream out(file, std::ios::binary);
  return static_cast<bool>(out);
}

bool GlanceExLibraryPresent(const std::string& addinPath) {
  std::error_code ec;
  return std::filesystem::is_regular_file(ExLibrary(addinPath), ec);
}

}  // namespace hostsim
