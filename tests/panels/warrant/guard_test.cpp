// The warrant panel's request guards: the order slot and the cancel run are
// taken per click and freed by the click's last answer, by the bounded wait
// or by the account's logout, with "outcome unknown" told once; a click
// while one is held shows the busy notice; what a guard gives up it gives
// up whole (the click's pieces held back by the throttle never leave); a
// held piece dropped from the queue counts as not sent.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/order_cache.h"
#include "accounts/request_throttle.h"
#include "module/order_record.h"
#include "services/request_guard.h"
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
constexpr const char* kTwoNotSent = "2 笔委托等待发送时被取消，未发出，请查看委托后再操作!";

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
    auto* r = new WtRecord();
    std::snprintf(r->wtbh, sizeof r->wtbh, "%s", wtbh);
    std::snprintf(r->zqdm, sizeof r->zqdm, "%s", kWarrant);
    std::snprintf(r->gddm, sizeof r->gddm, "%s", "A10001");
    r->zhlb = 1;
    r->wtjg = 1.234;
    r->wtsl = 1000;
    ClientInfo* rec = Account();
    {
      ScopedLock lock(*rec->pWtLock);
      LinkAfterHead(rec->pWtList, r);
      rec->WtMap[r->wtbh] = r;
      ++rec->nWtCount;
    }
    IndexCachedWt(rec, r->wtbh, r);
    cached_.push_back(r);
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
    CTradeListCtrl& list = Panel().m_lstGf;
    const int row = list.InsertRow(list.GetItemCount(), "江铜CWB1", 0, 0xFAFAFA, false);
    list.SetRowZqdm(row, kWarrant);
    list.SetRowNkmsl(row, 500);
    list.SetRowGddm(row, "A10001");
    list.SetRowZqmc(row, "江铜CWB1");
    list.SetRowNscflag(row, 1);
    Broker().SetHolding(kAccountId, kWarrant, 500, 1.0);
    std::vector<hostsim::QuoteLevel> bids = {{1.230, 100000}, {1.229, 100000}, {0, 0}, {0, 0}, {0, 0}};
    std::vector<hostsim::QuoteLevel> asks = {{1.240, 100000}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    ASSERT_TRUE(Host().Quotes().SetBook(kWarrant, bids, asks));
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
  // The click the held guard refuses: the same one, or a bulk cancel while
  // a single-row cancel waits.
  void SecondClick(Kind k) { Click(k == Kind::kRowCancel ? Kind::kBulkCancel : k); }
  bool Held(Kind k) { return IsCancel(k) ? Panel().m_bCancelling != 0 : Panel().m_bRequestBusy != 0; }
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

// A request whose answer never comes holds its guard only for the bounded
// wait: meanwhile a click says it is busy and sends nothing; then the guard
// is free, the trader is told once, the next click goes, and the late
// answer changes no count and tells nothing more.
TEST_F(QzGuard, ALostAnswerHoldsTheGuardOnlyForTheBoundedWait) {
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
    EXPECT_TRUE(NoticeShown()) << "a click while the guard is held says so";

    Advance(kRequestGuardWaitMs - 2000);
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
    Advance(kRequestGuardWaitMs + 2000);
    EXPECT_EQ(BoxTexts().size(), boxesNow);
    Host().Requests().ClearPolicies();
  }
}

// The bounded wait gives up the click whole: its pieces still held back by
// the throttle are taken out of the queue and never leave, and the box says
// how many went and how many did not.
TEST_F(QzGuard, AGuardThatGivesUpTakesItsHeldPiecesOutOfTheQueue) {
  for (bool cancels : {false, true}) {
    SCOPED_TRACE(cancels ? "bulk cancel" : "split buy");
    Host().Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
    Panel().m_lstWt.DeleteAllRows();
    const WORD function = cancels ? fn::kCancel : fn::kOrder;
    Host().Requests().SetPolicy(function, hostsim::FunctionPolicy::Drop());
    Throttle(0);  // one out at a time
    if (cancels) {
      CacheRun(9201, 3);
      Panel().CancelWtByKey(-1);
    } else {
      SysSettings.QZUSE = 1;
      SysSettings.QZVOL = 1;
      SysSettings.QZSJNUM = 1;
      Broker().SetFunds(kAccountId, 1e9);
      EnterBuy(kWarrant, "1.234", "30000");
      Panel().DoBuy();
    }
    ASSERT_EQ(Sent(function).size(), 1u);
    ASSERT_EQ(HeldCount(), 2);

    Advance(kRequestGuardWaitMs + 1500);
    EXPECT_EQ(HeldCount(), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kOneUnknownTwoNotSent});
    EXPECT_EQ(Panel().m_bRequestBusy + Panel().m_bCancelling, 0);
    // The first piece's late answer lets nothing of the click go after it.
    Host().Requests().ReleaseDropped();
    Advance(15000);
    EXPECT_EQ(Sent(function).size(), 1u);
    EXPECT_EQ(BoxTexts().size(), 1u);
    Host().Requests().ClearPolicies();
    SysSettings.QZUSE = 0;
  }
}

// A held piece that never leaves is posted back: dropped from the queue (its
// account logged out, the day's reset) it counts as not sent and is told
// once for the click; stopped by the host's lock it fails with the lock's
// text, as before.
TEST_F(QzGuard, AHeldPieceDroppedFromTheQueueCountsAsNotSent) {
  struct Case {
    const char* what;
    bool cancels;
    WPARAM why;
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {"cancels dropped", true, kHeldDropped, {kTwoNotSent}},
      {"cancels locked", true, kHeldRefusedLocked, {}},
      {"orders dropped", false, kHeldDropped, {kTwoNotSent}},
      {"orders locked", false, kHeldRefusedLocked,
       {"您的申请已提交，部分申请处理失败，原因是:\r\n交易系统已经锁定,请解锁后继续交易!"}},
  };
  Account()->CjRefreshSpan = 5;
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Host().Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
    Panel().m_lstWt.DeleteAllRows();
    const WORD function = c.cancels ? fn::kCancel : fn::kOrder;
    Host().Requests().SetPolicy(function, hostsim::FunctionPolicy::Delay(500));
    Throttle(0);
    if (c.cancels) {
      CacheRun(9300 + 10 * round, 3);
      Panel().CancelWtByKey(-1);
    } else {
      SysSettings.QZUSE = 1;
      SysSettings.QZVOL = 1;
      SysSettings.QZSJNUM = 1;
      Broker().SetFunds(kAccountId, 1e9);
      EnterBuy(kWarrant, "1.234", "30000");
      Panel().DoBuy();
    }
    ++round;
    ASSERT_EQ(HeldCount(), 2);
    // What the throttle does when it empties the queue (or the lock stops a
    // held piece): the window is posted each piece's tag.
    std::vector<DWORD> tags;
    DropHeldRequests(Account(), PanelWnd(), [&](DWORD tag) {
      tags.push_back(tag);
      return true;
    });
    for (DWORD tag : tags) ::PostMessage(PanelWnd(), WM_HELD_REQUEST_REFUSED, c.why, static_cast<LPARAM>(tag));
    Advance(100);
    if (!c.cancels) {
      EXPECT_EQ(RowsShowing(c.why == kHeldDropped ? " 未发出" : " 交易系统已经锁定,请解锁后继续交易!"), 2);
    }
    EXPECT_TRUE(BoxTexts().empty()) << "told once, when the click ends";
    Advance(1000);
    EXPECT_EQ(Sent(function).size(), 1u);
    EXPECT_EQ(Panel().m_bRequestBusy + Panel().m_bCancelling, 0);
    EXPECT_EQ(BoxTexts(), c.boxes);
    Host().Requests().ClearPolicies();
    SysSettings.QZUSE = 0;
  }
}

// The account's logout frees the guards too: what is still out is told
// once for the click and once for the cancel run before the panel closes.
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
