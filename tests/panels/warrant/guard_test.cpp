// The warrant panel's clicks as the order door's records see them: the order
// slot and the cancel run are taken by a click and free once none of its
// requests is out: answered, no answer by the click's deadline, held back
// past it, stopped by the host's lock as it was to leave, the day changed,
// the account gone. "Outcome unknown" is told once per click; a click while
// one is out shows the busy notice; a piece held back that never leaves
// counts as not sent.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/order_cache.h"
#include "accounts/request_records.h"
#include "module/order_record.h"
#include "platform/kernel/clock.h"
#include "services/sys_settings.h"
#include "tests/panels/warrant/order_path_fixture.h"

namespace qz_test {
namespace {

namespace f = host::field;
namespace fn = host::fn;

constexpr const char* kBusy = "正在处理请求，请稍候再试!";
constexpr const char* kOneUnknown = "1 笔委托没有收到应答，委托结果未知，请查看委托后再操作!";
constexpr const char* kOneUnknownTwoNotSent =
    "1 笔委托没有收到应答，委托结果未知；另有 2 笔委托未发出。请查看委托后再操作!";
constexpr const char* kLockedFailed = "您的申请已提交，部分申请处理失败，原因是:\r\n交易系统已经锁定,请解锁后继续交易!";

enum class Kind { kEntryBuy, kQuickBuy, kClearout, kBulkCancel, kRowCancel };

class QzGuard : public OrderPathFixture {
 protected:
  QzGuard() { account_.kind = 22; }  // the clear-out's kind
  void SetUp() override {
    OrderPathFixture::SetUp();
    fyx::ui::SetMessageBoxPolicy([](const fyx::ui::MessageBoxRecord&) { return IDOK; });
    Panel().m_lstGf.DeleteAllRows();
    SysSettings.BUYVOLFLAG = 2;
    SysSettings.FIXBUYVOL = 1000;
    {
      ScopedLock lock(*Account()->pFundsLock2);
      Account()->Zj2.available[0] = Account()->Zj2.balance[0] = 100000;
    }
  }

  // An open order put straight into the account's cache (the ones put
  // before it finished, so that a bulk cancel finds only the new ones).
  void Cache(const char* wtbh) {
    for (WtRecord* old : cached_) old->bFinished = 1;
    cached_.push_back(CacheOrder(wtbh, kWarrant));
  }
  void CacheRun(int first, int n) {
    std::vector<WtRecord*> run;
    for (int i = 0; i < n; ++i) {
      Cache(std::to_string(first + i).c_str());
      run.push_back(cached_.back());
    }
    for (WtRecord* r : run) r->bFinished = 0;
  }
  // A row of the orders list for an open order.
  int ListedOrder(const char* wtbh) {
    const int key = Panel().AddWtRow(0, kWarrant, "江铜CWB1", "A10001", 1000, 1.234, 0, 1, "", "");
    Panel().SetWtRowStatus(key, wtbh, "");
    return key;
  }
  // The row of key alone selected, as a click leaves it.
  void SelectRow(int key) {
    CTradeListCtrl& list = Panel().m_lstWt;
    for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list.SelectRow(list.FindRowByKey(static_cast<std::uint32_t>(key)));
  }
  int RowsShowing(const std::string& status) {
    int n = 0;
    for (int i = 0; i < WtRows(); ++i) n += Status(i) == status;
    return n;
  }
  void Holding() {
    ListHolding(500, "A10001");
    Broker().SetHolding(kAccountId, kWarrant, 500, 1.0);
    std::vector<hostsim::QuoteLevel> bids = {{1.230, 100000}, {1.229, 100000}, {0, 0}, {0, 0}, {0, 0}};
    std::vector<hostsim::QuoteLevel> asks = {{1.240, 100000}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    ASSERT_TRUE(Host().Quotes().SetBook(kWarrant, bids, asks));
  }
  // Three pieces of 10000 with only one out at a time: one sent, two held.
  void SplitBuyWithTwoHeld() {
    Throttle(0);
    SplitInto10000s();
    Broker().SetFunds(kAccountId, 1e9);
    EnterBuy(kWarrant, "1.234", "30000");
    Panel().DoBuy();
  }

  static bool IsCancel(Kind k) { return k == Kind::kBulkCancel || k == Kind::kRowCancel; }
  WORD Function(Kind k) const { return IsCancel(k) ? fn::kCancel : fn::kOrder; }
  void Click(Kind k) {
    switch (k) {
      case Kind::kEntryBuy:
        EnterBuy(kWarrant, "1.234", "1000");
        Panel().DoBuy();
        break;
      case Kind::kQuickBuy:
        Panel().m_nActiveSide = 0;
        Panel().m_strBuyCode = kWarrant;
        Panel().QuickBuy(1.234);
        break;
      case Kind::kClearout:
        Panel().SendMessage(WM_CLEAROUT_SELL, 0, 0);
        break;
      case Kind::kBulkCancel:
        Panel().CancelWtByKey(-1);
        break;
      case Kind::kRowCancel:
        SelectRow(ListedOrder(std::to_string(9100 + rowCancels_++).c_str()));
        Panel().CancelSelectedWt();
        break;
    }
  }
  // The click the slot refuses: the same one, or a bulk cancel while a
  // single-row cancel is out.
  void SecondClick(Kind k) { Click(k == Kind::kRowCancel ? Kind::kBulkCancel : k); }
  bool Held(Kind k) { return IsCancel(k) ? Panel().CancelsOut() : Panel().OrdersOut(); }
  bool AnyOut() { return Panel().OrdersOut() || Panel().CancelsOut(); }
  // Runs the clock until the click's end says something (at most ms), so
  // that its rows are read before the housekeeping takes the finished ones.
  void UntilABox(int ms) {
    for (int t = 0; t < ms && BoxTexts().empty(); t += 100) Advance(100);
  }
  void HideNotice() { ::ShowWindow(Item(qz::kStatus), SW_HIDE); }
  bool NoticeShown() { return ::IsWindowVisible(Item(qz::kStatus)) && Text(qz::kStatus) == kBusy; }

  int rowCancels_ = 0;
  std::vector<WtRecord*> cached_;
};

const char* Name(Kind k) {
  switch (k) {
    case Kind::kEntryBuy: return "entry buy";
    case Kind::kQuickBuy: return "quick buy";
    case Kind::kClearout: return "clear-out";
    case Kind::kBulkCancel: return "bulk cancel";
    case Kind::kRowCancel: return "row cancel";
  }
  return "";
}

// A request whose answer never comes holds its click only until the click's
// deadline: meanwhile a click says it is busy and sends nothing; then the
// slot is free, the trader is told once, the next click goes, and the late
// answer changes no count and tells nothing more.
TEST_F(QzGuard, ALostAnswerHoldsTheSlotOnlyUntilTheClicksDeadline) {
  Cache("9001");
  Holding();
  // The cancels first: the orders placed later would be open orders to cancel.
  for (Kind k : {Kind::kBulkCancel, Kind::kRowCancel, Kind::kEntryBuy, Kind::kQuickBuy, Kind::kClearout}) {
    SCOPED_TRACE(Name(k));
    Host().Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
    Host().Requests().SetPolicy(Function(k), hostsim::FunctionPolicy::Drop());
    Click(k);
    ASSERT_EQ(Sent(Function(k)).size(), 1u);
    ASSERT_TRUE(Held(k));
    const size_t boxes = BoxTexts().size();  // the clear-out's confirmation

    HideNotice();
    SecondClick(k);
    EXPECT_EQ(Sent(fn::kOrder).size() + Sent(fn::kCancel).size(), 1u);
    EXPECT_TRUE(NoticeShown()) << "a click while the slot is taken says so";

    Advance(kRequestWaitMs - 2000);
    EXPECT_TRUE(Held(k));
    EXPECT_EQ(BoxTexts().size(), boxes);
    Advance(3000);
    EXPECT_FALSE(Held(k));
    EXPECT_EQ(Panel().m_bIdle, 1);
    ASSERT_EQ(BoxTexts().size(), boxes + 1);
    EXPECT_EQ(BoxTexts().back(), kOneUnknown);

    // The next click goes; the first one's late answer counts for nothing.
    Host().Requests().SetPolicy(Function(k), hostsim::FunctionPolicy::Delay(500));
    Click(k);
    EXPECT_EQ(Sent(Function(k)).size(), 2u);
    EXPECT_TRUE(Held(k));
    const size_t boxesNow = BoxTexts().size();
    Host().Requests().ReleaseDropped();
    Advance(100);
    EXPECT_TRUE(Held(k)) << "the late answer is not the second click's";
    Advance(1000);
    EXPECT_FALSE(Held(k));
    EXPECT_EQ(BoxTexts().size(), boxesNow) << "told once";
    Advance(kRequestWaitMs + 2000);
    EXPECT_EQ(BoxTexts().size(), boxesNow);
    Host().Requests().ClearPolicies();
  }
}

// The deadline ends the click whole: its pieces still held back by the
// throttle never leave, and the box says how many went and how many did not.
TEST_F(QzGuard, AClickPastItsDeadlineTakesItsHeldPiecesOutOfTheQueue) {
  for (bool cancels : {false, true}) {
    SCOPED_TRACE(cancels ? "bulk cancel" : "split buy");
    Host().Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
    Panel().m_lstWt.DeleteAllRows();
    const WORD function = cancels ? fn::kCancel : fn::kOrder;
    Host().Requests().SetPolicy(function, hostsim::FunctionPolicy::Drop());
    if (cancels) {
      Throttle(0);  // one out at a time
      CacheRun(9201, 3);
      Panel().CancelWtByKey(-1);
    } else {
      SplitBuyWithTwoHeld();
    }
    ASSERT_EQ(Sent(function).size(), 1u);
    ASSERT_EQ(HeldCount(), 2);

    UntilABox(kRequestWaitMs + 1500);
    EXPECT_EQ(HeldCount(), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kOneUnknownTwoNotSent});
    EXPECT_FALSE(AnyOut());
    if (!cancels) {
      EXPECT_EQ(RowsShowing(" 未发出"), 2);
      EXPECT_EQ(RowsShowing(" 委托结果未知"), 1);
    }
    // The first piece's late answer lets nothing of the click go after it.
    Host().Requests().ReleaseDropped();
    Advance(15000);
    EXPECT_EQ(Sent(function).size(), 1u);
    EXPECT_EQ(BoxTexts().size(), 1u);
    Host().Requests().ClearPolicies();
    SysSettings.QZUSE = 0;
  }
}

// The host locks as the held pieces were to leave: they never go, each
// fails with the lock's text, and the click says so once with its end.
TEST_F(QzGuard, HeldPiecesTheHostsLockStopsFailWithTheLocksText) {
  Account()->CjRefreshSpan = 5;
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(500));
  SplitBuyWithTwoHeld();
  ASSERT_EQ(HeldCount(), 2);
  Port().SetTradeLocked(true);
  UntilABox(2000);
  EXPECT_EQ(Sent(fn::kOrder).size(), 1u);
  EXPECT_EQ(HeldCount(), 0);
  EXPECT_EQ(RowsShowing(" 交易系统已经锁定,请解锁后继续交易!"), 2);
  EXPECT_FALSE(AnyOut());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kLockedFailed});
  Port().SetTradeLocked(false);
}

// The trading day changes while a click is out: the piece sent is of
// unknown outcome, those held back never leave; told once.
TEST_F(QzGuard, TheDaysChangeEndsWhatAClickStillWaitsFor) {
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Drop());
  SplitBuyWithTwoHeld();
  ASSERT_EQ(HeldCount(), 2);
  fyx::JumpClock(24LL * 3600 * 1000);
  Advance(1500);
  EXPECT_EQ(HeldCount(), 0);
  EXPECT_FALSE(AnyOut());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kOneUnknownTwoNotSent});
  EXPECT_EQ(Sent(fn::kOrder).size(), 1u);
}

// The account's logout frees the slot and the cancel run too: what is still
// out is told once for the click and once for the cancel run before the
// panel closes.
TEST_F(QzGuard, TheAccountsLogoutGivesUpWhatIsStillOutAndSaysSo) {
  CacheRun(9401, 1);
  Host().Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Drop());
  Host().Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Drop());
  Click(Kind::kEntryBuy);
  Click(Kind::kBulkCancel);
  ASSERT_TRUE(Held(Kind::kEntryBuy));
  ASSERT_TRUE(Held(Kind::kBulkCancel));
  harness_->Logout(client_);
  Advance(200);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kOneUnknown, kOneUnknown}));
  ClosePanel();
  Host().Requests().ClearPolicies();
  Host().Requests().ReleaseDropped();
  Advance(100);
}

}  // namespace
}  // namespace qz_test
