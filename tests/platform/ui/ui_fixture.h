// Shared fixture of the window-core tests: the virtual clock, a recording
// window class, and clean-up of every window a test leaves behind.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/ui/driver.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace fyx::ui::test {

struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};

// Handler of the recording class: return a value to handle the message,
// nullopt to pass it to DefWindowProc.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

inline std::vector<Seen>& Log() {
  static std::vector<Seen> log;
  return log;
}
inline Handler& CurrentHandler() {
  static Handler h;
  return h;
}
inline bool& Recording() {
  static bool on = true;
  return on;
}

inline LRESULT RecordingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (Recording()) Log().push_back(Seen{h, msg, wp, lp});
  if (CurrentHandler()) {
    if (auto r = CurrentHandler()(h, msg, wp, lp)) return *r;
  }
  return DefWindowProc(h, msg, wp, lp);
}

inline const char* RecordingClass() {
  static const bool registered = [] {
    WNDCLASS wc;
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "FyxTestRecorder";
    RegisterClass(&wc);
    WNDCLASS dbl;
    dbl.style = 0x0008;  // CS_DBLCLKS
    dbl.lpfnWndProc = RecordingProc;
    dbl.lpszClassName = "FyxTestRecorderDbl";
    RegisterClass(&dbl);
    return true;
  }();
  (void)registered;
  return "FyxTestRecorder";
}

// Messages of one window (or all with 0), only these numbers when given.
inline std::vector<UINT> Messages(HWND h = nullptr, std::vector<UINT> only = {}) {
  std::vector<UINT> out;
  for (const Seen& s : Log()) {
    if (h && s.hwnd != h) continue;
    if (!only.empty() && std::find(only.begin(), only.end(), s.msg) == only.end()) continue;
    out.push_back(s.msg);
  }
  return out;
}

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordingClass();
    Log().clear();
    CurrentHandler() = nullptr;
    Recording() = true;
  }
  void TearDown() override {
    CurrentHandler() = nullptr;
    SetModalHook(nullptr);
    for (HWND h : tops_) {
      if (IsWindow(h)) DestroyWindow(h);
    }
    PumpUntilIdle();
    SetFocus(nullptr);
  }

  HWND Top(DWORD style = WS_OVERLAPPED | WS_VISIBLE, RECT rc = {100, 100, 500, 400},
           HWND owner = nullptr, const char* cls = nullptr) {
    HWND h = CreateWindowEx(0, cls ? cls : RecordingClass(), "top", style, rc.left, rc.top,
                            rc.right - rc.left, rc.bottom - rc.top, owner, nullptr, nullptr, nullptr);
    tops_.push_back(h);
    return h;
  }
  HWND Child(HWND parent, int id, DWORD style = WS_CHILD | WS_VISIBLE, RECT rc = {10, 10, 110, 40},
             const char* cls = nullptr, const char* text = "") {
    return CreateWindowEx(0, cls ? cls : RecordingClass(), text, style | WS_CHILD, rc.left, rc.top,
                          rc.right - rc.left, rc.bottom - rc.top, parent,
                          reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
  }
  void Keep(HWND h) { tops_.push_back(h); }

  fyx::ScopedVirtualClock clock_{1'700'000'000'000, 1000};
  std::vector<HWND> tops_;
};

}  // namespace fyx::ui::test
