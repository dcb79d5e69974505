// The pre-filled order list: what a refresh lists and in which order, the
// trigger engine's removal notice, the one-second clean-up and its busy
// test, the select and delete buttons.
#include <memory>

#include <gtest/gtest.h>

#include "accounts/account_indexes.h"
#include "module/ymd_notices.h"
#include "platform/text/format.h"
#include "presets/ytd_ids.h"
#include "presets/ytd_text.h"
#include "tests/presets/ytd_fixture.h"
#include "triggers/record_removal.h"
#include "triggers/triggered_order.h"

namespace ytd_test {
namespace {

YmdInfo Preset(const char* code, int wtsl, int bsflag = 0) {
  YmdInfo r;
  r.BRUNNING = 1;
  r.bytd = 1;
  std::snprintf(r.zqdm, sizeof r.zqdm, "%s", code);
  std::snprintf(r.zqmc, sizeof r.zqmc, "%s", "招商银行");
  r.wtsl = wtsl;
  r.bsflag = static_cast<SHORT>(bsflag);
  r.xsflag = 2;
  r.mdtype = 1;
  r.cfjg = 10.0;
  r.dspeckwtjg = 10.05;
  r.mdsj.hour = 10;
  r.mdsj.minute = 5;
  r.bcftip = 1;
  return r;
}

class ListTest : public ViewFixture {
 protected:
  YmdInfo* Add(const YmdInfo& r) { return AddPanelYmdRecord(Account(), r); }
  CTradeListCtrl& List() { return View().m_listYtd; }
  // A removal notice as the trigger engine sends it: a new block, offered
  // for the view to claim; true when the view took it (and freed it).
  bool Done(ClientInfo* rec, std::initializer_list<YmdInfo*> records) {
    auto* block = new void*[records.size() + 1];
    block[0] = rec;
    size_t i = 1;
    for (YmdInfo* r : records) block[i++] = r;
    OfferYmdNotice(block);
    ::SendMessage(ViewWnd(), WM_YMD_DONE, reinterpret_cast<WPARAM>(block), static_cast<LPARAM>(records.size()));
    if (!WithdrawYmdNotice(block)) return true;
    delete[] block;
    return false;
  }
};

TEST_F(ListTest, RefreshListsOnlyWaitingPrefilledStockPresetsNewestOnTop) {
  Add(Preset("600036", 100));
  YmdInfo futures = Preset("IF2601", 1);
  futures.bqhflag = 1;
  Add(futures);
  YmdInfo notPrefilled = Preset("600000", 100);
  notPrefilled.bytd = 0;
  Add(notPrefilled);
  YmdInfo stopped = Preset("600001", 100);
  stopped.BRUNNING = 0;
  Add(stopped);
  Add(Preset("600002", 0));
  YmdInfo sell = Preset("000001", 300, 1);
  sell.xsflag = 3;
  sell.mdtype = 3;
  Add(sell);
  View().RefreshYtdList();
  ASSERT_EQ(List().GetItemCount(), 2);
  EXPECT_EQ(List().GetRowZqdm(0), "000001") << "the newest record stands on top";
  EXPECT_EQ(List().GetCellText(0, 2), "<=10.000卖");
  EXPECT_EQ(List().GetCellText(0, 3), "10.050");
  EXPECT_EQ(List().GetCellTextColor(0, 0), 0xFF0000u);
  EXPECT_EQ(List().GetRowZqdm(1), "600036");
  EXPECT_EQ(List().GetCellText(1, 0), "10:05");
  EXPECT_EQ(List().GetCellText(1, 3), "10.05");
  EXPECT_EQ(List().GetRowStatus(1), ytd::kRowActive);
}

TEST_F(ListTest, RemovalNoticeMarksOnlyItsRowsAndTheCleanupDropsThemASecondLater) {
  YmdInfo* a = Add(Preset("600036", 100));
  YmdInfo* b = Add(Preset("600036", 200));
  View().RefreshYtdList();
  ASSERT_EQ(List().GetItemCount(), 2);
  YmdInfo unlisted;  // a record without a row
  Done(Account(), {a, &unlisted});
  EXPECT_EQ(List().GetRowStatus(1), ytd::kRowFinished);
  EXPECT_EQ(List().GetRowStatus(0), ytd::kRowActive);
  EXPECT_TRUE(View().m_bCleanupArmed);
  // Another account's notice changes nothing (and its block is freed).
  Done(reinterpret_cast<ClientInfo*>(0x1), {b});
  EXPECT_EQ(List().GetRowStatus(0), ytd::kRowActive);
  Advance(1100);
  ASSERT_EQ(List().GetItemCount(), 1);
  EXPECT_EQ(static_cast<YmdInfo*>(List().GetRowPymdInfo(0)), b);
  EXPECT_FALSE(View().m_bCleanupArmed);
}

TEST_F(ListTest, ANoticeTheEngineNeverOfferedIsNeitherReadNorFreed) {
  YmdInfo* a = Add(Preset("600036", 100));
  View().RefreshYtdList();
  // Another sender's wParam: a block on its stack, naming a real row.
  void* forged[2] = {Account(), a};
  ::SendMessage(ViewWnd(), WM_YMD_DONE, reinterpret_cast<WPARAM>(forged), 1);
  EXPECT_EQ(List().GetRowStatus(0), ytd::kRowActive);
  EXPECT_FALSE(View().m_bCleanupArmed);
  // The engine's own notice is taken.
  EXPECT_TRUE(Done(Account(), {a}));
  EXPECT_EQ(List().GetRowStatus(0), ytd::kRowFinished);
}

TEST_F(ListTest, AClosedViewTakesNoNoticeAndTheEngineFreesTheBlock) {
  YmdInfo* a = Add(Preset("600036", 100));
  View().RefreshYtdList();
  const HWND closed = ViewWnd();
  CloseView();
  EXPECT_EQ(YtdPanelWnd.load(), nullptr);
  auto* block = new void*[2]{Account(), a};
  OfferYmdNotice(block);
  ::SendMessage(closed, WM_YMD_DONE, reinterpret_cast<WPARAM>(block), 1);
  EXPECT_TRUE(WithdrawYmdNotice(block)) << "unclaimed: the sender frees it";
  delete[] block;
}

TEST_F(ListTest, CleanupWaitsWhileTheListIsBusyOrTheTradingScreenLocked) {
  YmdInfo* a = Add(Preset("600036", 100));
  View().RefreshYtdList();
  Done(Account(), {a});
  View().m_bRowAdding = TRUE;
  Advance(1100);
  EXPECT_EQ(List().GetItemCount(), 1) << "a busy list keeps its rows";
  View().m_bRowAdding = FALSE;
  Port().SetTradeLocked(true);
  Advance(1000);
  EXPECT_EQ(List().GetItemCount(), 1) << "a locked trading screen postpones the clean-up";
  Port().SetTradeLocked(false);
  Advance(1000);
  EXPECT_EQ(List().GetItemCount(), 0);
  EXPECT_EQ(View().m_colsYtd.width[0], View().m_colsYtd.base[0]) << "an empty list has its header widths again";
}

TEST_F(ListTest, SelectAllAndClearAll) {
  Add(Preset("600036", 100));
  Add(Preset("600036", 200));
  View().RefreshYtdList();
  ClickItem(ytd::kSelectAll);
  EXPECT_EQ(List().GetCheckedCount(), 2);
  ClickItem(ytd::kClearAll);
  EXPECT_EQ(List().GetCheckedCount(), 0);
}

TEST_F(ListTest, DeleteAsksThenEndsTheCheckedPresetsUnderTheLock) {
  YmdInfo* a = Add(Preset("600036", 100));
  YmdInfo* b = Add(Preset("600036", 200));
  View().RefreshYtdList();
  ClickItem(ytd::kDelete);
  EXPECT_EQ(LastBoxText(), ytd::Res(10167)) << "nothing checked";
  List().SetCellCheck(1, 0, 1);  // a's row (the older record is below)
  fyx::ui::SetMessageBoxPolicy([](const fyx::ui::MessageBoxRecord&) { return IDCANCEL; });
  ClickItem(ytd::kDelete);
  EXPECT_EQ(LastBoxText(), ytd::Res(10169));
  EXPECT_EQ(a->BRUNNING, 1) << "Cancel changes nothing";
  fyx::ui::SetMessageBoxPolicy([](const fyx::ui::MessageBoxRecord&) { return IDOK; });
  ClickItem(ytd::kDelete);
  EXPECT_EQ(a->BRUNNING, 0);
  EXPECT_EQ(a->bfinished, 1);
  EXPECT_EQ(b->BRUNNING, 1);
  EXPECT_EQ(List().GetRowStatus(1), ytd::kRowFinished);
  // The engine's next pass takes the record out of the list and tells the
  // view; the clean-up drops the row.
  YmdInfo* armed[kTriggerBatch] = {};
  RemoveYmdRecord(Account(), armed);
  Advance(1100);
  ASSERT_EQ(List().GetItemCount(), 1);
  EXPECT_EQ(Presets().size(), 1u);
}

// A preset whose order the engine has out cannot be taken back by the
// delete: its row stays, its record stays armed for the engine to end, and
// the trader is told; the other checked rows go as before.
TEST_F(ListTest, DeleteLeavesOutAPresetWhoseOrderIsOutAndSaysSo) {
  YmdInfo* idle = Add(Preset("600036", 100));
  YmdInfo* out = Add(Preset("600036", 200));
  View().RefreshYtdList();
  {
    ScopedLock lock(*Account()->pYmdLock);
    out->bbusy = 1;  // the engine took it and sent its order
  }
  ClickItem(ytd::kSelectAll);
  fyx::ui::SetMessageBoxPolicy([](const fyx::ui::MessageBoxRecord&) { return IDOK; });
  fyx::ui::ClearRecordedMessageBoxes();
  ClickItem(ytd::kDelete);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1].text, Format(ytd::Res(11521), 1));
  EXPECT_EQ(idle->bfinished, 1);
  EXPECT_EQ(out->BRUNNING, 1) << "the engine ends it with its order";
  EXPECT_EQ(out->bfinished, 0);
  EXPECT_EQ(List().GetRowStatus(0), ytd::kRowActive) << "the newest row is the busy one";
  EXPECT_EQ(List().GetRowStatus(1), ytd::kRowFinished);
  out->bbusy = 0;
}

TEST_F(ListTest, DeleteOfARowWhoseRecordWentOnlyMarksTheRow) {
  YmdInfo* a = Add(Preset("600036", 100));
  View().RefreshYtdList();
  // The record leaves the list behind the view's back.
  {
    ScopedLock lock(*Account()->pYmdLock);
    Account()->YmdList.remove(a);
    Account()->YmdIndex.clear();
  }
  delete a;
  List().SetCellCheck(0, 0, 1);
  fyx::ui::SetMessageBoxPolicy([](const fyx::ui::MessageBoxRecord&) { return IDOK; });
  ClickItem(ytd::kDelete);
  EXPECT_EQ(List().GetRowStatus(0), ytd::kRowFinished);
}

// A second account stays logged in, so that the first one's logout parks
// its record (readable) instead of freeing it with the login period.
class LogoutTest : public ListTest {
 protected:
  void LogInSecond() {
    hostsim::AccountSetup other;
    other.userId = "u10002";
    other.accountId = "10002";
    other.funds = 100000;
    second_ = Host().AddAccount(other);
    ASSERT_NE(second_, nullptr);
    harness_->Login(second_);
    Advance(200);
  }
  void TearDown() override {
    if (second_ != nullptr && RecordOf(second_) != nullptr) harness_->Logout(second_);
    ListTest::TearDown();
  }
  // The next box is answered OK after the account logged out behind it.
  void LogOutBehindTheNextBox() {
    fyx::ui::SetMessageBoxPolicy([this](const fyx::ui::MessageBoxRecord&) {
      fyx::ui::SetMessageBoxPolicy(nullptr);
      harness_->Logout(client_);
      return IDOK;
    });
  }
  hostsim::SimClient* second_ = nullptr;
};

TEST_F(LogoutTest, ALogoutWhileThePlacementIsConfirmedStoresNothing) {
  LogInSecond();
  ClientInfo* rec = Account();
  SysSettings.JYConfirm = 1;
  EnterBuy();
  LogOutBehindTheNextBox();
  ClickItem(ytd::kPlace);
  ASSERT_EQ(RecordOf(client_), nullptr);
  {
    ScopedLock lock(*rec->pYmdLock);  // parked, not freed
    EXPECT_TRUE(rec->YmdList.empty()) << "nothing stored for a logged-out account";
  }
  EXPECT_EQ(List().GetItemCount(), 0);
}

// The last account: its record is freed by the logout (an AddressSanitizer
// build reports any read of it after the box).
TEST_F(LogoutTest, ALogoutOfTheLastAccountWhileABoxIsUpLeavesItsRecordAlone) {
  SysSettings.JYConfirm = 1;
  EnterBuy();
  LogOutBehindTheNextBox();
  ClickItem(ytd::kPlace);
  EXPECT_EQ(RecordOf(client_), nullptr);
  EXPECT_EQ(List().GetItemCount(), 0);
}

TEST_F(LogoutTest, ALogoutWhileTheDeleteIsConfirmedTakesTheRowsOutAndTouchesNothing) {
  for (const bool last : {false, true}) {
    SCOPED_TRACE(last ? "last account" : "another stays");
    if (!last) {
      LogInSecond();
    } else {
      harness_->Login(client_);
      harness_->SetActive(client_);
      Advance(200);
      harness_->Logout(second_);
      Advance(200);
    }
    ClientInfo* rec = Account();
    ASSERT_NE(rec, nullptr);
    YmdInfo* a = Add(Preset("600036", 100));
    View().RefreshYtdList();
    // Logged in again, the account also lists the preset of the first round.
    ASSERT_GE(List().GetItemCount(), 1);
    for (int i = 0; i < List().GetItemCount(); ++i) List().SetCellCheck(i, 0, 1);
    LogOutBehindTheNextBox();
    ClickItem(ytd::kDelete);
    EXPECT_EQ(List().GetItemCount(), 0);
    if (!last) {
      ScopedLock lock(*rec->pYmdLock);
      EXPECT_EQ(a->BRUNNING, 1) << "stored armed when it logged out, and left so";
    }
  }
}

TEST_F(LogoutTest, ALogoutTakesTheAccountsRowsOut) {
  LogInSecond();
  Add(Preset("600036", 100));
  Add(Preset("000001", 200));
  View().RefreshYtdList();
  ASSERT_EQ(List().GetItemCount(), 2);
  harness_->Logout(second_);
  EXPECT_EQ(List().GetItemCount(), 2) << "another account's logout";
  harness_->Login(second_);
  Advance(200);
  harness_->Logout(client_);
  EXPECT_EQ(List().GetItemCount(), 0);
  // Delete finds nothing to ask about.
  const size_t boxes = Boxes().size();
  ClickItem(ytd::kDelete);
  EXPECT_EQ(Boxes().size(), boxes);
}

TEST_F(ListTest, DoubleClickPutsTheRowsCodeIntoTheEntry) {
  Add(Preset("000001", 100));
  View().RefreshYtdList();
  List().SelectRow(0);
  NMHDR nm{};
  LRESULT result = 1;
  View().OnDblClkYtdList(&nm, &result);
  Advance(300);
  EXPECT_EQ(Text(ytd::kCode), "000001");
  EXPECT_EQ(Text(ytd::kName), "平安银行");
  EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace ytd_test
