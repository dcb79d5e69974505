// The preset list's commands: check all and uncheck all, delete (flags set
// under the account's preset lock, cancel changes nothing) and the
// deferred clean-up of finished rows.
#include <gtest/gtest.h>

#include "qh_fixture.h"

namespace {

using qh_test::ViewFixture;

class QhCommands : public ViewFixture {
 protected:
  void PlaceSome(int n) {
    FillLimitOrder();
    for (int i = 0; i < n; ++i) Click(qh::kBuy);
    ASSERT_EQ(View().m_listYmd.GetItemCount(), n);
  }
  CTradeListCtrl& List() { return View().m_listYmd; }
};

TEST_F(QhCommands, CheckAllAndUncheckAll) {
  Click(qh::kSelectAll);  // empty list: nothing
  PlaceSome(3);
  Click(qh::kSelectAll);
  EXPECT_EQ(List().GetCheckedCount(), 3);
  Click(qh::kClearAll);
  EXPECT_EQ(List().GetCheckedCount(), 0);
}

TEST_F(QhCommands, DeleteWithoutACheckedRowSaysSo) {
  PlaceSome(1);
  Click(qh::kDelete);
  const auto boxes = Messages();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "请选择要删除的条件单!");
  EXPECT_EQ(Presets()[0].BRUNNING, 1);
}

TEST_F(QhCommands, CancelAtTheQuestionChangesNothing) {
  PlaceSome(2);
  Click(qh::kSelectAll);
  fyx::ui::SetMessageBoxPolicy(hostsim::AlwaysAnswer(IDCANCEL));
  Click(qh::kDelete);
  for (const YmdInfo& r : Presets()) EXPECT_EQ(r.BRUNNING, 1);
  EXPECT_EQ(List().GetRowStatus(0), qh::kRowShown);
  EXPECT_FALSE(View().CleanupArmed());
}

TEST_F(QhCommands, DeleteStopsTheCheckedPresetsAndTheCleanupRemovesTheirRows) {
  PlaceSome(3);
  List().SetCellCheck(0, 0, 1);
  List().SetCellCheck(2, 0, 1);
  List().SetRowStatus(2, qh::kRowFinished);  // already finished: left alone
  fyx::ui::SetMessageBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  Click(qh::kDelete);
  const auto presets = Presets();
  ASSERT_EQ(presets.size(), 3u);
  EXPECT_EQ(presets[0].BRUNNING, 0);
  EXPECT_EQ(presets[0].bfinished, 1);
  EXPECT_EQ(presets[1].BRUNNING, 1);
  EXPECT_EQ(presets[2].BRUNNING, 1) << "a row already finished touches no record";
  EXPECT_TRUE(View().CleanupArmed());
  // The clean-up waits while the list is busy, then removes the rows.
  View().m_bRowsRefreshing = TRUE;
  Advance(1100);
  EXPECT_EQ(List().GetItemCount(), 3);
  View().m_bRowsRefreshing = FALSE;
  Advance(1100);
  EXPECT_EQ(List().GetItemCount(), 1);
  EXPECT_FALSE(View().CleanupArmed());
}

// A preset the engine holds has its order out: the delete leaves it (and
// its row) for the engine to end, and says so once.
TEST_F(QhCommands, DeleteLeavesOutAPresetWhoseOrderIsOutAndSaysSo) {
  PlaceSome(2);
  YmdInfo* out = static_cast<YmdInfo*>(List().GetRowPymdInfo(0));
  {
    ScopedLock lock(*Account()->pYmdLock);
    out->bbusy = 1;
  }
  Click(qh::kSelectAll);
  fyx::ui::SetMessageBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  Click(qh::kDelete);
  const auto boxes = Messages();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "选定的条件单中有1条已经触发，委托已经发出，未删除!");
  EXPECT_EQ(out->BRUNNING, 1);
  EXPECT_EQ(out->bfinished, 0);
  EXPECT_EQ(List().GetRowStatus(0), qh::kRowShown);
  EXPECT_EQ(List().GetRowStatus(1), qh::kRowFinished);
  out->bbusy = 0;
}

TEST_F(QhCommands, TheCleanupWaitsWhileTheHostLocksTrading) {
  PlaceSome(1);
  Port().SetTradeLocked(true);
  List().SetCellCheck(0, 0, 1);
  fyx::ui::SetMessageBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  Click(qh::kDelete);
  Advance(2100);
  EXPECT_EQ(List().GetItemCount(), 1);
  Port().SetTradeLocked(false);
  Advance(1100);
  EXPECT_EQ(List().GetItemCount(), 0);
}

}  // namespace
