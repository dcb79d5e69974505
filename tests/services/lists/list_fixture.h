// A trade list in a real platform window on the virtual clock, with the
// module's string table current, under a parent that records the list
// family's messages (the parent is also the list's notify window).
// Shared read-only by the list's tests in this folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/globals.h"
#include "platform/controls/control_classes.h"
#include "platform/gdi/metrics.h"
#include "platform/kernel/clock.h"
#include "platform/ui/driver.h"
#include "platform/ui/window.h"
#include "services/lists/list_messages.h"
#include "services/lists/trade_list.h"
#include "tessel/mlang/mlang.h"

namespace list_test {

struct HeardMessage {
  UINT msg = 0;
  WPARAM wp = 0;
  LPARAM lp = 0;
};

inline std::vector<HeardMessage>& Heard() {
  static std::vector<HeardMessage> heard;
  return heard;
}

inline LRESULT ListParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_LIST_SORTED || msg == WM_LIST_NOTIFY4 || msg == WM_LIST_COLORDER || msg == WM_LIST_SORT) {
    Heard().push_back({msg, wp, lp});
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

// Makes the string table current before the list is constructed.
struct CurrentStringTable {
  CurrentStringTable() { SetCurrentStringTable(&table, nullptr, "noname", 10240); }
  ~CurrentStringTable() { SetCurrentStringTable(nullptr, nullptr, nullptr, 0); }
  CMLangTable table;
};

class ListFixture : public ::testing::Test {
 protected:
  static constexpr int kListId = 100;

  ListFixture() : clock_(1'767'000'000'000) {
    g_bExit = 0;
    fyx::controls::RegisterControlClasses();
    static bool registered = false;
    if (!registered) {
      WNDCLASS wc;
      wc.lpfnWndProc = ListParentProc;
      wc.lpszClassName = "TradeListTestParent";
      RegisterClass(&wc);
      registered = true;
    }
    Heard().clear();
    // A class-library parent, so that the list's own notifications (custom
    // draw) are reflected back to it as in a panel.
    parentWnd_.CreateEx(0, "TradeListTestParent", "", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0);
    parent_ = parentWnd_.GetSafeHwnd();
  }
  ~ListFixture() override {
    if (list_.GetSafeHwnd()) list_.DestroyWindow();
    if (parentWnd_.GetSafeHwnd()) parentWnd_.DestroyWindow();
    fyx::ui::PumpUntilIdle();
    Heard().clear();
    g_bExit = 0;
  }

  // Creates the list (before any column) with the given extra styles.
  void CreateList(DWORD style = 0, int width = 600, int height = 400) {
    ASSERT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | style, RECT{0, 0, width, height},
                             CWnd::FromHandle(parent_), kListId));
    list_.SetNotifyWnd(parent_);
  }

  // Columns "c0".."c<n-1>", each `width` wide before the list's padding.
  void AddColumns(int n, int width = 60) {
    for (int i = 0; i < n; ++i) list_.InsertColumn(i, ("c" + std::to_string(i)).c_str(), LVCFMT_LEFT, width);
  }

  // Appends a row with one text per column; returns its index.
  int AddRow(const std::vector<std::string>& texts) {
    const int row = list_.InsertRow(list_.GetItemCount(), texts.empty() ? "" : texts[0], 2, 2);
    for (std::size_t c = 1; c < texts.size(); ++c) list_.SetCellText(row, static_cast<int>(c), texts[c]);
    return row;
  }

  std::vector<std::string> ColumnTexts(int column) {
    std::vector<std::string> out;
    for (int i = 0; i < list_.GetItemCount(); ++i) out.push_back(list_.GetCellText(i, column));
    return out;
  }

  std::vector<HeardMessage> HeardOf(UINT msg) const {
    std::vector<HeardMessage> out;
    for (const HeardMessage& m : Heard())
      if (m.msg == msg) out.push_back(m);
    return out;
  }

  HWND HeaderWnd() { return list_.GetSortHeader().GetSafeHwnd(); }

  fyx::ScopedVirtualClock clock_;
  CurrentStringTable table_;
  CWnd parentWnd_;
  HWND parent_ = nullptr;
  CTradeListCtrl list_;
};

}  // namespace list_test
