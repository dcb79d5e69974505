// The one-second pass over the cancellable-orders list: retired rows go
// from the bottom up only while no writer of the list is at work, an
// emptied list gets its title widths back, the list's drawing is left as
// the pass found it on every way out, and a rebuild that runs in the middle
// of a pass (a long list lets messages through) loses no open row.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/keys.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace vip_test {
namespace {

class UpkeepPass : public VipFixture {
 protected:
  // n rows; those whose index is in `retired` carry status 2.
  void Rows(int n, std::initializer_list<int> retired = {}, bool allRetired = false) {
    CTradeListCtrl& list = Panel().m_listCancel;
    list.DeleteAllRows();
    for (int i = 0; i < n; ++i) {
      const int row = list.InsertRow(i, "r" + std::to_string(i), 0, RGB(250, 250, 250));
      bool r = allRetired;
      for (int k : retired) r = r || k == i;
      list.SetRowStatus(row, r ? 2 : 0);
    }
    Panel().m_bCancelListDirty = 1;
  }
  CTradeListCtrl& List() { return Panel().m_listCancel; }
};

TEST_F(UpkeepPass, RetiredRowsGoAndTheOthersKeepTheirOrder) {
  Rows(10, {1, 4, 9});
  Panel().SecondTick();
  ASSERT_EQ(List().GetItemCount(), 7);
  const char* left[] = {"r0", "r2", "r3", "r5", "r6", "r7", "r8"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(List().GetCellText(i, 0), left[i]);
  EXPECT_EQ(Panel().m_bCancelListDirty, 0);
  EXPECT_FALSE(List().IsRedrawSuspended());
}

TEST_F(UpkeepPass, AnEmptiedLongListGetsItsTitleWidthsBack) {
  ColumnWidths& w = Panel().m_widths[CVipHQksDlg::kSlotCancel];
  std::vector<int> wide;
  for (int c = 0; c < w.count(); ++c) {
    w.widest()[c] = w.header()[c] + 40;
    List().SetColumnWidth(c, w.widest()[c]);
    wide.push_back(List().GetColumnWidth(c));
  }
  Rows(450, {}, true);
  Panel().SecondTick();
  EXPECT_EQ(List().GetItemCount(), 0);
  for (int c = 0; c < w.count(); ++c) {
    EXPECT_EQ(w.widest()[c], w.header()[c]) << c;
    EXPECT_EQ(List().GetColumnWidth(c), wide[c] - 40) << c;
  }
  EXPECT_EQ(Panel().m_bCancelListDirty, 0);
  EXPECT_FALSE(List().IsRedrawSuspended());
}

TEST_F(UpkeepPass, NothingGoesWhileAWriterWorksOrNothingIsDue) {
  struct Case {
    const char* what;
    int CVipHQksDlg::*flag;  // null: a request of the panel's is out in lane
    int lane = kOrderLane;
  };
  const Case cases[] = {
      {"a cancel of the panel's is out", nullptr, kCancelLane},
      {"the fills refresh runs", &CVipHQksDlg::m_bCjRefreshing},
      {"the list is rebuilt", &CVipHQksDlg::m_bCancelListFilling},
      {"the withdraw key runs", &CVipHQksDlg::m_bCancelKeyBusy},
      {"an order click is out", nullptr, kOrderLane},
      {"an order click is in hand", &CVipHQksDlg::m_nClickInHand},
      {"a new row waits for its number", &CVipHQksDlg::m_bWtRowPending},
  };
  for (const Case& c : cases) {
    Rows(5, {0, 3});
    DWORD out = 0;
    if (c.flag != nullptr)
      Panel().*c.flag = 1;
    else
      out = HoldRequestOut(c.lane);
    Panel().SecondTick();
    if (c.flag != nullptr)
      Panel().*c.flag = 0;
    else
      EndHeldOut(out);
    EXPECT_EQ(List().GetItemCount(), 5) << c.what;
    EXPECT_EQ(Panel().m_bCancelListDirty, 1) << c.what << ": the rows wait for a later pass";
    EXPECT_FALSE(List().IsRedrawSuspended()) << c.what;
  }
  Rows(5, {0, 3});
  Panel().m_bCancelListDirty = 0;
  Panel().SecondTick();
  EXPECT_EQ(List().GetItemCount(), 5) << "retired rows without the pending mark";

  Rows(5, {0, 3});
  g_bSecondTickBusy = 1;  // another panel object's pass
  Panel().SecondTick();
  g_bSecondTickBusy = 0;
  EXPECT_EQ(List().GetItemCount(), 5) << "a pass runs once at a time";
  Panel().SecondTick();
  EXPECT_EQ(List().GetItemCount(), 3);
}

// A window of the test's thread whose message starts a cancel of the
// panel's: it is served while the pass reads a long list's statuses.
std::function<void()>* g_raiseMidPass = nullptr;
LRESULT RaiseProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_USER + 1 && g_raiseMidPass != nullptr) (*g_raiseMidPass)();
  return DefWindowProc(h, msg, wp, lp);
}

TEST_F(UpkeepPass, AWriterStartingInTheMiddleOfAPassStopsItAndTheDrawingComesBack) {
  WNDCLASS wc = {};
  wc.lpfnWndProc = RaiseProc;
  wc.lpszClassName = "UpkeepRaise";
  RegisterClass(&wc);
  HWND raiser = CreateWindowEx(0, "UpkeepRaise", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(raiser, nullptr);
  Rows(400, {}, true);
  DWORD cancel = 0;
  std::function<void()> raise = [&] { cancel = HoldRequestOut(kCancelLane); };  // a cancel goes out
  g_raiseMidPass = &raise;
  ::PostMessage(raiser, WM_USER + 1, 0, 0);
  Panel().SecondTick();
  g_raiseMidPass = nullptr;
  EXPECT_TRUE(Panel().CancelRequestsOut()) << "the message was served during the pass";
  EXPECT_GT(List().GetItemCount(), 0) << "the pass stopped";
  EXPECT_EQ(Panel().m_bCancelListDirty, 1) << "the rest waits";
  EXPECT_FALSE(List().IsRedrawSuspended()) << "the list is drawn again";
  EndHeldOut(cancel);
  Panel().SecondTick();
  EXPECT_EQ(List().GetItemCount(), 0);
  DestroyWindow(raiser);
}

TEST_F(UpkeepPass, ARebuildInTheMiddleOfAPassLosesNoOpenRow) {
  // One open order of the first account in the cache, but not in the list.
  Type(vip::kBuyCode, kStock);
  Advance(500);
  Panel().m_strBuyCode = kStock;
  Panel().m_strBuyPrice = "9.50";
  Panel().ShowData();
  SetText(vip::kBuyQty, "1000");
  Press(vip::kBuyQty, VK_RETURN);
  Advance(500);
  ASSERT_EQ(List().GetItemCount(), 1);
  const std::string number = List().GetRowWtbh(0);
  // A long list of retired rows: reading their status lets messages
  // through, and the rebuild posted now runs in the middle of the pass.
  Rows(400, {}, true);
  ::PostMessage(PanelWnd(), vip::WM_LIST_REFRESH_RUN, 1, 0);
  Panel().SecondTick();
  Advance(50);
  Panel().SecondTick();
  ASSERT_EQ(List().GetItemCount(), 1) << "every retired row went, the open one stayed";
  EXPECT_EQ(List().GetRowWtbh(0), number);
  EXPECT_EQ(List().GetRowStatus(0), 0);
  EXPECT_FALSE(List().IsRedrawSuspended());
}

}  // namespace
}  // namespace vip_test
