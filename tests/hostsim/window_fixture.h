// The simulated host with its window side installed on this (the
// user-interface) thread, a recording window class for parents and
// senders, and clean-up of the boxes, policy and windows a test leaves.
#pragma once

#include <vector>

#include "hostsim/port_window.h"
#include "hostsim/sim_port.h"
#include "platform/ui/driver.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "tests/hostsim/sim_fixture.h"

namespace hostsim_test {

struct SeenMessage {
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};

inline std::vector<SeenMessage>& Seen() {
  static std::vector<SeenMessage> seen;
  return seen;
}

// Keeps private messages, commands and left presses; passes everything on.
inline LRESULT RecorderProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg >= 0x400 || msg == WM_COMMAND || msg == WM_LBUTTONDOWN) Seen().push_back({h, msg, wp, lp});
  return DefWindowProc(h, msg, wp, lp);
}

inline const char* RecorderClass() {
  static const bool once = [] {
    WNDCLASS wc;
    wc.lpfnWndProc = RecorderProc;
    wc.lpszClassName = "HostsimTestRecorder";
    RegisterClass(&wc);
    return true;
  }();
  (void)once;
  return "HostsimTestRecorder";
}

inline std::vector<SeenMessage> SeenOf(UINT msg) {
  std::vector<SeenMessage> out;
  for (const auto& s : Seen())
    if (s.msg == msg) out.push_back(s);
  return out;
}

class WindowFixture : public SimFixture {
 protected:
  WindowFixture() : port_(*host_), side_(&hostsim::SimHostWindows::Install(port_)) {
    fyx::ui::SetMessageBoxPolicy(nullptr);
    fyx::ui::ClearRecordedMessageBoxes();
    Seen().clear();
  }
  ~WindowFixture() override {
    fyx::ui::SetMessageBoxPolicy(nullptr);
    fyx::ui::ClearRecordedMessageBoxes();
    for (HWND h : tops_)
      if (IsWindow(h)) DestroyWindow(h);
    fyx::ui::PumpUntilIdle();
    Seen().clear();
  }

  // A visible top-level recording window (screen rect).
  HWND Top(RECT rc = {100, 100, 600, 500}) {
    HWND h = CreateWindowEx(0, RecorderClass(), "top", WS_OVERLAPPED | WS_VISIBLE, rc.left, rc.top,
                            rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr, nullptr, nullptr);
    tops_.push_back(h);
    return h;
  }

  hostsim::SimPort port_;
  hostsim::SimHostWindows* side_;
  std::vector<HWND> tops_;
};

}  // namespace hostsim_test
