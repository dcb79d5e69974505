// Confirming, cancelling and double-clicking rows of the tip list, the
// removal notices, the order threads' replies, the clean-up and the
// window's destruction.
#include <string>

#include <gtest/gtest.h>

#include "resources/tip_list_dialog.h"
#include "triggers/trader_own_orders.h"
#include "tests/triggers/tip_list/tip_list_fixture.h"

namespace tip_list_test {
using TipListOrders = TipListFixture;
namespace {


TEST_F(TipListOrders, ConfirmStartsOneThreadPerCheckedRow) {
  YmdInfo* presets[4];
  for (YmdInfo*& y : presets) {
    y = &Preset();
    y->bcftip = 1;
    TriggerPreset(*y);
  }
  List().SetCellCheck(2, 0, 0);
  ::SendMessage(Wnd(), WM_COMMAND, MAKEWPARAM(IDC_TIP_CONFIRM, BN_CLICKED), 0);
  ASSERT_EQ(Starts().size(), 3u);
  for (const Start& s : Starts()) {
    EXPECT_EQ(s.proc, &TraderOrderProc) << "the trader's own orders: each asks the host's lock as it leaves";
    EXPECT_EQ(s.priority, THREAD_PRIORITY_HIGHEST);
    EXPECT_EQ(s.replyWnd, nullptr) << "the buttons want no reply";
    EXPECT_EQ(s.reply, 0);
  }
  EXPECT_EQ(Starts()[0].preset, presets[0]);
  EXPECT_EQ(Starts()[1].preset, presets[1]);
  EXPECT_EQ(Starts()[2].preset, presets[3]);
  for (int i : {0, 1, 3}) {
    EXPECT_EQ(Status(i), kTipRowDone) << i;
    EXPECT_EQ(presets[i]->bconfirmed, 1) << "placed without a second question";
  }
  EXPECT_EQ(Status(2), kTipRowPreset) << "the unchecked row stays";
  EXPECT_EQ(presets[2]->bconfirmed, 0);

  // Done rows are neither confirmed nor cancelled again.
  Starts().clear();
  Dlg().OnSelectAll();
  Dlg().OnConfirmChecked();
  EXPECT_EQ(Starts().size(), 1u) << "only the row still waiting";

  // The clean-up takes the done rows away and hides the emptied window.
  fyx::ui::PumpFor(1100);
  EXPECT_EQ(Rows(), 0);
  EXPECT_FALSE(::IsWindowVisible(Wnd()));
  for (int c = 0; c < Dlg().m_nColumns; ++c) EXPECT_EQ(Dlg().m_nColWidth[c], Dlg().m_nHeadWidth[c]) << c;
}

TEST_F(TipListOrders, FailedThreadStartKeepsTheRowAndReleasesThePreset) {
  YmdInfo& y = Preset();
  TriggerPreset(y);
  StartsFail() = true;
  Dlg().OnConfirmChecked();
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Status(0), kTipRowPreset) << "the order is not lost";
  EXPECT_NE(List().GetRowPymdInfo(0), nullptr);
  EXPECT_EQ(y.bconfirmed, 0);
  EXPECT_EQ(y.bbusy, 0) << "the engine may take it again";

  // The same for a double-click, which then hands nothing over.
  List().SelectRow(0);
  LRESULT result = 1;
  Dlg().OnDblclkList(nullptr, &result);
  EXPECT_EQ(Status(0), kTipRowPreset);
  EXPECT_NE(List().GetRowPymdInfo(0), nullptr);
  EXPECT_EQ(result, 1) << "no thread, no result";

  // Once threads start again the row goes as usual.
  StartsFail() = false;
  Dlg().OnConfirmChecked();
  ASSERT_EQ(Starts().size(), 1u);
  EXPECT_EQ(Starts()[0].preset, &y);
  EXPECT_EQ(Status(0), kTipRowDone);
}

TEST_F(TipListOrders, CancelEndsPresetsAsAPlacedOrderWould) {
  struct Case {
    int mdfs, mdtype, bperday, windowEnded, running;
    int runningAfter, finishedAfter;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 1, 0, 1},  // price trigger: over
      {1, 5, 0, 0, 1, 0, 1},  // timed buy: over
      {1, 7, 0, 0, 1, 1, 0},  // dated slices, window open: fires again
      {1, 8, 0, 1, 1, 0, 0},  // dated slices, window ended: off
      {1, 7, 1, 1, 0, 0, 0},  // every day: BRUNNING as it was
      {1, 8, 1, 0, 1, 1, 0},
  };
  std::vector<YmdInfo*> presets;
  for (const Case& c : cases) {
    YmdInfo& y = Preset();
    y.mdfs = c.mdfs;
    y.mdtype = c.mdtype;
    y.bperday = c.bperday;
    y.BRUNNING = c.running;
    TriggeredOrder* t = PresetRecord(y);
    t->bWindowEnded = c.windowEnded;
    Trigger(t);
    presets.push_back(&y);
  }
  ASSERT_EQ(Rows(), static_cast<int>(std::size(cases)));
  ::SendMessage(Wnd(), WM_COMMAND, MAKEWPARAM(IDC_TIP_CANCEL, BN_CLICKED), 0);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(presets[i]->BRUNNING, cases[i].runningAfter) << i;
    EXPECT_EQ(presets[i]->bfinished, cases[i].finishedAfter) << i;
    EXPECT_EQ(presets[i]->bbusy, 0) << i;
    EXPECT_EQ(Status(static_cast<int>(i)), kTipRowDone) << i;
  }
  EXPECT_TRUE(Starts().empty()) << "cancel places nothing";
}

TEST_F(TipListOrders, DoubleClickHandsOneRowOverUntilItsReply) {
  YmdInfo& y = Preset();
  TriggerPreset(y);
  TriggerPreset(Preset());
  List().SelectRow(0);
  LRESULT result = 1;
  Dlg().OnDblclkList(nullptr, &result);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(Starts().size(), 1u);
  EXPECT_EQ(Starts()[0].replyWnd, Wnd());
  EXPECT_EQ(Starts()[0].reply, 1);
  EXPECT_EQ(y.bconfirmed, 1);
  EXPECT_EQ(Status(0), kTipRowHandedOver);
  EXPECT_EQ(List().GetRowPymdInfo(0), nullptr) << "the thread owns the record now";

  // Neither button, nor a second double-click, touches it again.
  Dlg().OnDblclkList(nullptr, &result);
  List().SetCellCheck(1, 0, 0);
  Dlg().OnConfirmChecked();
  Dlg().OnCancelChecked();
  EXPECT_EQ(Starts().size(), 1u);
  EXPECT_EQ(Status(0), kTipRowHandedOver);

  // The reply names the (freed) record by its address.
  const WPARAM key = reinterpret_cast<WPARAM>(nullptr) + 1;
  ::SendMessage(Wnd(), WM_YMD_PROMPT, key, 0);
  EXPECT_EQ(Status(0), kTipRowHandedOver) << "another address ends nothing";
  EXPECT_TRUE(Dlg().m_bTimerOn) << "the reply always starts the clean-up";
}

// The confirm button and the double-click are the trader's own orders: the
// host's trading lock stops them with one box each and keeps the rows; the
// engine's rows still come in meanwhile.
TEST_F(TipListOrders, TheHostsLockStopsConfirmAndDoubleClickAndKeepsTheRows) {
  YmdInfo& y = Preset();
  TriggerPreset(y);
  ZyzsInfo& z = Rule();
  Port().SetTradeLocked(true);
  Trigger(RuleRecord(z));
  ASSERT_EQ(Rows(), 2);
  struct Click {
    const char* what;
    void (*click)(TipListOrders&);
  };
  const Click clicks[] = {
      {"confirm", [](TipListOrders& t) { t.Dlg().OnConfirmChecked(); }},
      {"double-click",
       [](TipListOrders& t) {
         t.List().SelectRow(1);
         LRESULT result = 1;
         t.Dlg().OnDblclkList(nullptr, &result);
       }},
  };
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.what);
    fyx::ui::ClearRecordedMessageBoxes();
    c.click(*this);
    EXPECT_TRUE(Starts().empty()) << "nothing is sent";
    EXPECT_EQ(Status(0), kTipRowPreset);
    EXPECT_EQ(Status(1), kTipRowZyzs);
    EXPECT_NE(List().GetRowPymdInfo(0), nullptr) << "the rows keep their records";
    EXPECT_NE(List().GetRowPymdInfo(1), nullptr);
    EXPECT_EQ(y.bconfirmed, 0);
    EXPECT_EQ(z.bconfirmed, 0);
    const auto boxes = fyx::ui::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "told once";
    EXPECT_NE(boxes[0].text.find("交易系统已经锁定"), std::string::npos);
  }
  fyx::ui::PumpFor(1100);
  EXPECT_EQ(Rows(), 2) << "the clean-up keeps them";

  Port().SetTradeLocked(false);
  fyx::ui::ClearRecordedMessageBoxes();
  Dlg().OnConfirmChecked();
  EXPECT_EQ(Starts().size(), 2u) << "unlocked, the same rows go";
  EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
}

TEST_F(TipListOrders, ReplyEndsTheHandedOverRow) {
  // The record's address as the thread will report it.
  YmdInfo& y = Preset();
  TriggeredOrder* t = PresetRecord(y);
  const WPARAM address = reinterpret_cast<WPARAM>(t);
  Trigger(t);
  List().SelectRow(0);
  Dlg().OnDblclkList(nullptr, nullptr);
  ASSERT_EQ(Status(0), kTipRowHandedOver);
  ::PostMessage(Wnd(), WM_YMD_PROMPT, address, 0);
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(Status(0), kTipRowDone);
  fyx::ui::PumpFor(1100);
  EXPECT_EQ(Rows(), 0);

  // On an empty list the reply does nothing, not even the timer.
  ::SendMessage(Wnd(), WM_YMD_PROMPT, address, 0);
  EXPECT_FALSE(Dlg().m_bTimerOn);
}

TEST_F(TipListOrders, RemovalNoticesEndOnlyTheirOwnRows) {
  YmdInfo& y = Preset();
  TriggerPreset(y);
  TriggerPreset(y);  // two rows of the same preset
  YmdInfo& other = Preset();
  TriggerPreset(other);
  ASSERT_EQ(Rows(), 3);

  ClientInfo stranger;
  Notice(WM_YMD_DONE, &stranger, {&y});
  EXPECT_EQ(Status(0), kTipRowPreset) << "another account's notice";
  Notice(WM_ZYZS_CHANGED, Account(), {&y});
  EXPECT_EQ(Status(0), kTipRowPreset) << "a rule notice never ends a preset row";
  EXPECT_FALSE(Dlg().m_bTimerOn) << "nothing ended, no clean-up";

  Notice(WM_YMD_DONE, Account(), {&y});
  EXPECT_EQ(Status(0), kTipRowDone);
  EXPECT_EQ(Status(1), kTipRowDone);
  EXPECT_EQ(Status(2), kTipRowPreset);
  EXPECT_EQ(y.bbusy, 0) << "let go, so the sender can remove it";
  EXPECT_TRUE(Dlg().m_bTimerOn);

  Notice(WM_YMD_DONE, Account(), {});  // an empty notice: its block is still freed
  ::SendMessage(Wnd(), WM_YMD_DONE, 0, 3);  // no block at all
  // A block nobody offered (any sender's wParam) is neither read nor freed.
  void* forged[2] = {Account(), &other};
  ::SendMessage(Wnd(), WM_YMD_DONE, reinterpret_cast<WPARAM>(forged), 1);
  EXPECT_EQ(Status(2), kTipRowPreset);
}

TEST_F(TipListOrders, DestroyedWindowReleasesItsRowsAndAsksForANewOne) {
  YmdInfo& waiting = Preset();
  TriggerPreset(waiting);
  YmdInfo& done = Preset();
  TriggerPreset(done);
  List().SetCellCheck(0, 0, 0);
  Dlg().OnConfirmChecked();  // row 1 goes to its thread
  g_bTipListReopen = 0;
  ::DestroyWindow(Wnd());
  EXPECT_EQ(g_hTipListWnd.load(), nullptr);
  EXPECT_EQ(g_bTipListReopen, 1);
  EXPECT_EQ(waiting.bbusy, 0) << "the waiting row gave its preset back";
  EXPECT_EQ(done.bbusy, 1) << "the handed-over one is the thread's";

  // The refresh event builds a new, hidden window a second later.
  fyx::ui::PumpFor(1100);
  harness_->Refresh();
  fyx::ui::PumpUntilIdle();
  ASSERT_NE(g_hTipListWnd.load(), nullptr);
  EXPECT_FALSE(::IsWindowVisible(g_hTipListWnd.load()));
}

TEST_F(TipListOrders, CloseOnlyHides) {
  TriggerPreset(Preset());
  ASSERT_TRUE(::IsWindowVisible(Wnd()));
  ::SendMessage(Wnd(), WM_CLOSE, 0, 0);
  fyx::ui::PumpUntilIdle();
  EXPECT_TRUE(::IsWindow(Wnd()));
  EXPECT_FALSE(::IsWindowVisible(Wnd()));
  TriggerPreset(Preset());
  EXPECT_TRUE(::IsWindowVisible(Wnd()));
  EXPECT_EQ(Rows(), 2) << "the earlier row is still listed";
}

}  // namespace
}  // namespace tip_list_test

namespace tip_list_test {
namespace {

TEST_F(TipListOrders, LastLogoutDestroysTheListAndReleasesItsRows) {
  YmdInfo& y = Preset();
  TriggerPreset(y);
  harness_->Logout(client_);
  EXPECT_EQ(addin_->m_pTipList, nullptr);
  EXPECT_EQ(g_hTipListWnd.load(), nullptr);
  EXPECT_EQ(y.bbusy, 0);
}

}  // namespace
}  // namespace tip_list_test
