// A parent window that records what its controls tell it, for the control
// tests: WM_NOTIFY (with the custom-draw stage and the item fields) and
// WM_COMMAND, and answers each notification with a test's chosen result.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/controls/control_classes.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace fyx::controls::ctltest {

struct Heard {
  UINT msg = 0;  // WM_NOTIFY, WM_COMMAND, WM_VSCROLL
  UINT code = 0;
  UINT_PTR id = 0;
  HWND from = nullptr;
  DWORD stage = 0;  // NM_CUSTOMDRAW
  int item = -1;    // custom draw: dwItemSpec; list notifications: iItem
  int sub = 0;
  WPARAM wp = 0;
};

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  HWND Child(const char* cls, DWORD style, int id, int w, int h, const char* text = "");
  std::vector<Heard> HeardOf(UINT msg, UINT code) const;  // of one kind, in order
  std::vector<UINT> NotifyCodes() const;
  void ClearHeard();

  HWND parent_ = nullptr;
  // Answers WM_NOTIFY; default 0.
  static std::function<LRESULT(NMHDR*)> on_notify_;
  static std::vector<Heard> heard_;

 private:
  static LRESULT ParentProc(HWND, UINT, WPARAM, LPARAM);
};

}  // namespace fyx::controls::ctltest
