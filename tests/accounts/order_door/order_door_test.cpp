// The order door and its records on the simulated host: what the door lets
// through and what it refuses, one record per request with its ending told
// once, the throttle's places given back once however a request ends, and
// held requests that leave only within their click's wait, on their day,
// with their window there and the host's lock open.
#include "accounts/order_door.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/request_records.h"
#include "host/host_codes.h"
#include "host/reply_tags.h"
#include "host/kr_job.h"
#include "platform/kernel/clock.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "tests/accounts/order_fixture.h"

namespace {

namespace f = host::field;
namespace fn = host::fn;
using accounts_test::OrderFixture;

struct Ended {
  RequestEnding why;
  RequestId id;
};

class OrderDoor : public OrderFixture {
 protected:
  OrderDoor() {
    ClearRequestBook();
    wnd_ = CreateWindow(WC_STATIC, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  ~OrderDoor() override {
    ForgetWindowRequests(wnd_);
    DestroyWindow(wnd_);
    host_->Requests().ReleaseDropped();
    host_->Requests().DeliverDue();
    ClearRequestBook();
  }

  std::string Gddm(int accountClass) {
    for (int i = 0; i < rec_->GddmRowCount; ++i)
      if (rec_->Gddms[i].nzhlb == accountClass) return rec_->Gddms[i].gddm;
    return {};
  }
  // A buy of 600000 (Shanghai) for A1 from the window's click.
  DoorRequest Buy(DWORD click, int qty, double price = 10.00, int row = 1) {
    DoorRequest r;
    r.owner = {RequestOwnerKind::kWindow, wnd_, click};
    r.account = rec_;
    r.order.side = 0;
    r.order.accountClass = 1;
    r.order.gddm = Gddm(1);
    r.order.code = "600000";
    r.order.name = "浦发银行";
    r.order.price = price;
    r.order.quantity = qty;
    r.tag = host::tag::WithKey(host::tag::kOrder, static_cast<WORD>(row));
    r.rowKey = row;
    return r;
  }
  DoorRequest Cancel(DWORD click, const std::string& number, int row = 1) {
    DoorRequest r;
    r.owner = {RequestOwnerKind::kWindow, wnd_, click};
    r.account = rec_;
    r.cancel = true;
    r.cancelFields.zhlb = "1";
    r.cancelFields.gddm = Gddm(1);
    r.cancelFields.code = "600000";
    r.cancelFields.wtbh = number;
    r.tag = host::tag::WithKey(host::tag::kRowCancel, static_cast<WORD>(row));
    r.rowKey = row;
    return r;
  }
  void Throttle(int limit) {
    rec_->bControlSendReq = 1;
    rec_->nReqNumPerSecond = limit;
  }
  void Drop(WORD function) { host_->Requests().SetPolicy(function, hostsim::FunctionPolicy::Drop()); }
  // Moves the clock, lets the host answer what is due and the records end
  // what is due, as the order-answer worker would; the window takes its
  // replies as they come (replies_).
  void Pass(DWORD ms) {
    for (DWORD done = 0; done < ms; done += 100) {
      fyx::AdvanceClock(100);
      host_->Requests().DeliverDue();
      TakeReplies();
      SweepRequestRecords(GetTickCount());
      SendHeldRequests(rec_);
    }
  }
  void TakeReplies() {
    MSG msg{};
    while (PeekMessage(&msg, wnd_, host::WM_HOST_REPLY, host::WM_HOST_REPLY, PM_REMOVE)) {
      IKrJob* job = port_->GetAnswerJob(static_cast<DWORD>(msg.wParam));
      if (job == nullptr) continue;
      replies_.push_back(TakeRequestAnswer(wnd_, job));
      job->Release();
    }
  }
  // The replies the window took since the last call.
  std::vector<RequestView> Replies() {
    TakeReplies();
    return std::exchange(replies_, {});
  }
  std::vector<Ended> Endings() {
    std::vector<Ended> out;
    MSG msg{};
    while (PeekMessage(&msg, wnd_, WM_REQUEST_ENDED, WM_REQUEST_ENDED, PM_REMOVE))
      out.push_back({static_cast<RequestEnding>(msg.wParam), static_cast<RequestId>(msg.lParam)});
    return out;
  }
  size_t Orders(const std::string& qty = "") const {
    size_t n = 0;
    for (const auto& s : SentOf(fn::kOrder))
      if (qty.empty() || s.fields.at(f::kQuantity) == qty) ++n;
    return n;
  }

  HWND wnd_ = nullptr;
  std::vector<RequestView> replies_;
};

TEST_F(OrderDoor, RefusesWhatIsNotAsTheTraderAskedAndSendsNothing) {
  struct Case {
    const char* what;
    std::string code;
    std::string gddm;  // "" keeps the account's own Shanghai code
    double price;
    bool priceTyped;
    DoorOutcome outcome;
    OrderRefusal why;
  };
  const Case cases[] = {
      {"a code the host does not know", "609999", "", 10.00, true, DoorOutcome::kRefused, OrderRefusal::kUnknownCode},
      {"the other market's shareholder code", "600000", "@0", 10.00, true, DoorOutcome::kRefused,
       OrderRefusal::kNoGddm},
      {"a shareholder code the account does not hold", "600000", "X99999", 10.00, true, DoorOutcome::kRefused,
       OrderRefusal::kNoGddm},
      {"a typed price past the code's decimals", "600000", "", 10.005, true, DoorOutcome::kRefused,
       OrderRefusal::kPriceDecimals},
      {"a price of 0", "600000", "", 0.0, true, DoorOutcome::kRefused, OrderRefusal::kBadPrice},
      {"a worked-out price goes in the code's decimals", "600000", "", 10.004, false, DoorOutcome::kSent,
       OrderRefusal::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_->Requests().ClearLog();
    DoorRequest r = Buy(BeginRequestClick(wnd_), 500, c.price);
    r.order.code = c.code;
    if (c.gddm == "@0") r.order.gddm = Gddm(0);
    else if (!c.gddm.empty()) r.order.gddm = c.gddm;
    r.priceTyped = c.priceTyped;
    const DoorResult res = SendThroughDoor(port_.get(), r);
    EXPECT_EQ(res.outcome, c.outcome);
    EXPECT_EQ(res.why, c.why);
    if (c.outcome == DoorOutcome::kSent) {
      ASSERT_EQ(Orders(), 1u);
      EXPECT_EQ(SentOf(fn::kOrder)[0].fields.at(f::kPrice), "10.00");
      EXPECT_EQ(SentOf(fn::kOrder)[0].fields.at(f::kGddm), Gddm(1));
    } else {
      EXPECT_EQ(Orders(), 0u);
      EXPECT_EQ(res.id, 0u) << "a refusal makes no record";
      EXPECT_FALSE(res.text.empty()) << "the refusal has words for the trader";
    }
  }
  // A cancel without its order number never goes.
  for (const char* number : {"", "0", "  000 "}) {
    SCOPED_TRACE(number);
    const DoorResult res = SendThroughDoor(port_.get(), Cancel(BeginRequestClick(wnd_, kCancelLane), number));
    EXPECT_EQ(res.outcome, DoorOutcome::kNoOrderNumber);
    EXPECT_FALSE(DoorRefusalText(res).empty());
  }
  EXPECT_TRUE(SentOf(fn::kCancel).empty());
}

TEST_F(OrderDoor, TheHostsLockStopsTheTradersOwnRequestsOnly) {
  port_->SetTradeLocked(true);
  EXPECT_EQ(SendThroughDoor(port_.get(), Buy(BeginRequestClick(wnd_), 500)).outcome, DoorOutcome::kLocked);
  DoorRequest tip = Buy(0, 500);
  tip.owner = {RequestOwnerKind::kEngine, nullptr, 0};
  tip.traderOwn = true;  // the tip list's confirm
  EXPECT_EQ(SendThroughDoorAndWait(port_.get(), tip, true).sent.outcome, DoorOutcome::kLocked);
  EXPECT_EQ(Orders(), 0u);
  DoorRequest engine = Buy(0, 600);
  engine.owner = {RequestOwnerKind::kEngine, nullptr, 0};
  const DoorAnswer a = SendThroughDoorAndWait(port_.get(), engine, true);
  EXPECT_EQ(a.ending, RequestEnding::kAnswered) << "the engine's orders go on under the lock";
  EXPECT_EQ(Orders("600"), 1u);
  port_->SetTradeLocked(false);
}

// Each request is its own record: a late answer of one that ended before is
// told as not counting, and a newer request of the same row is still out.
TEST_F(OrderDoor, EachRequestEndsOnceAndALateAnswerCountsForNothing) {
  Drop(fn::kCancel);
  const DWORD first = BeginRequestClick(wnd_, kCancelLane);
  const DoorResult one = SendThroughDoor(port_.get(), Cancel(first, "7"));
  ASSERT_EQ(one.outcome, DoorOutcome::kSent);
  EXPECT_EQ(WindowRequestsOut(wnd_, kCancelLane), 1);
  Pass(kRequestWaitMs);
  const auto lost = Endings();
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0].why, RequestEnding::kLost);
  EXPECT_EQ(lost[0].id, one.id);
  EXPECT_EQ(WindowRequestsOut(wnd_, kCancelLane), 1) << "out until the window takes its ending";
  EXPECT_TRUE(TakeRequestEnding(wnd_, one.id).counts);
  EXPECT_FALSE(TakeRequestEnding(wnd_, one.id).counts) << "told once";
  EXPECT_EQ(WindowRequestsOut(wnd_, kCancelLane), 0);

  // A second cancel of the same row; the first's late refusal comes now.
  host_->Requests().SetPolicy(fn::kCancel, hostsim::FunctionPolicy::Delay(5000));
  const DWORD second = BeginRequestClick(wnd_, kCancelLane);
  const DoorResult two = SendThroughDoor(port_.get(), Cancel(second, "7"));
  ASSERT_NE(two.id, one.id);
  host_->Requests().ReleaseDropped();
  Pass(200);
  auto replies = Replies();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].id, one.id);
  EXPECT_FALSE(replies[0].counts) << "the late answer is not the second cancel's";
  EXPECT_TRUE(replies[0].rowNewer) << "a newer request of the row is out: the row keeps its state";
  EXPECT_EQ(ClickRequestsOut(wnd_, second), 1);
  Pass(5000);
  replies = Replies();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].id, two.id);
  EXPECT_TRUE(replies[0].counts);
  EXPECT_EQ(replies[0].ending, RequestEnding::kRefused);  // the broker knows no order 7
  EXPECT_EQ(WindowRequestsOut(wnd_, kCancelLane), 0);
}

// One order out at a time: every way the one out ends gives its place back
// once, and a held request leaves only while its own click still waits.
TEST_F(OrderDoor, AHeldRequestLeavesOnlyWithinItsClicksWaitAndAPlaceComesBackOnce) {
  Throttle(0);
  struct Case {
    const char* what;
    bool lost;         // the first order's answer never comes
    bool heldLeaves;
  };
  const Case cases[] = {
      {"the first is answered: the held one leaves", false, true},
      // The place would come back a second after the held click's own wait
      // ended: the held one is dropped and told first, never sent.
      {"the first is lost: the held one's wait ends first", true, false},
  };
  int qty = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qty += 100;
    if (c.lost) Drop(fn::kOrder);
    else host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(3000));
    const DoorResult first = SendThroughDoor(port_.get(), Buy(BeginRequestClick(wnd_), qty));
    Pass(500);
    const DWORD heldClick = BeginRequestClick(wnd_);
    const DoorResult held = SendThroughDoor(port_.get(), Buy(heldClick, qty + 1, 10.00, 2));
    EXPECT_EQ(first.outcome, DoorOutcome::kSent);
    EXPECT_EQ(held.outcome, DoorOutcome::kHeld);
    host_->Requests().ClearPolicies();
    Pass(kPlaceBackMs + 1000);
    EXPECT_EQ(Orders(std::to_string(qty + 1)), c.heldLeaves ? 1u : 0u);
    EXPECT_EQ(HeldRequestCount(rec_), 0);
    const auto endings = Endings();
    if (c.lost) {
      ASSERT_EQ(endings.size(), 2u);
      EXPECT_EQ(endings[0].why, RequestEnding::kLost);
      EXPECT_EQ(endings[1].why, RequestEnding::kExpired);
      EXPECT_EQ(endings[1].id, held.id);
    }
    for (const Ended& e : endings) TakeRequestEnding(wnd_, e.id);
    Replies();
    EXPECT_EQ(ThrottlePlacesTaken(rec_), 0);

    // The next order goes at once; the lost one's late answer frees no place
    // of it, so the one after waits for the next's answer.
    host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(5000));
    EXPECT_EQ(SendThroughDoor(port_.get(), Buy(BeginRequestClick(wnd_), qty + 2)).outcome, DoorOutcome::kSent);
    const DWORD after = BeginRequestClick(wnd_);
    EXPECT_EQ(SendThroughDoor(port_.get(), Buy(after, qty + 3)).outcome, DoorOutcome::kHeld);
    host_->Requests().ReleaseDropped();
    Pass(1000);
    EXPECT_EQ(Orders(std::to_string(qty + 3)), 0u) << "a late answer gives back no place twice";
    EXPECT_EQ(ThrottlePlacesTaken(rec_), 1);
    Pass(5000);
    EXPECT_EQ(Orders(std::to_string(qty + 3)), 1u);
    host_->Requests().ClearPolicies();
    Pass(6000);
    Replies();
    for (const Ended& e : Endings()) TakeRequestEnding(wnd_, e.id);
    EXPECT_EQ(ThrottlePlacesTaken(rec_), 0);
  }
}

TEST_F(OrderDoor, HeldRequestsOfADayNeverLeaveOnTheNext) {
  Throttle(0);
  host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(2000));
  const DWORD click = BeginRequestClick(wnd_);
  ASSERT_EQ(SendThroughDoor(port_.get(), Buy(click, 3800)).outcome, DoorOutcome::kSent);
  ASSERT_EQ(SendThroughDoor(port_.get(), Buy(click, 3700)).outcome, DoorOutcome::kHeld);
  ASSERT_EQ(SendThroughDoor(port_.get(), Buy(click, 3600)).outcome, DoorOutcome::kHeld);
  // The first answer is on its way as the day ends.
  fyx::AdvanceClock(24LL * 3600 * 1000 - 1000);
  host_->Requests().DeliverDue();  // the first's answer, late in the night
  SendHeldRequests(rec_);  // as the answer's worker does
  EXPECT_EQ(Orders(), 1u) << "yesterday's held pieces never leave";
  EXPECT_EQ(HeldRequestCount(rec_), 0);
  const auto endings = Endings();
  ASSERT_EQ(endings.size(), 2u);
  for (const Ended& e : endings) EXPECT_EQ(e.why, RequestEnding::kDayChanged);
  Replies();
  for (const Ended& e : endings) TakeRequestEnding(wnd_, e.id);
  EXPECT_EQ(ClickRequestsOut(wnd_, click), 0);

  // The new day's requests: the day's reset, reaching the account late,
  // ends none of them.
  const DWORD today = BeginRequestClick(wnd_);
  ASSERT_EQ(SendThroughDoor(port_.get(), Buy(today, 3500)).outcome, DoorOutcome::kSent);
  ASSERT_EQ(SendThroughDoor(port_.get(), Buy(today, 3400)).outcome, DoorOutcome::kHeld);
  EXPECT_EQ(EndAccountRequests(rec_, RequestEnding::kDayChanged), 0);
  EXPECT_EQ(HeldRequestCount(rec_), 1);
  EXPECT_EQ(ThrottlePlacesTaken(rec_), 1);
  host_->Requests().ClearPolicies();
  Pass(3000);
  EXPECT_EQ(Orders("3400"), 1u);
}

TEST_F(OrderDoor, ALogoutEndsItsAccountsRequestsAndTheirLateAnswersFreeNothing) {
  Throttle(0);
  Drop(fn::kOrder);
  const DWORD click = BeginRequestClick(wnd_);
  const DoorResult out = SendThroughDoor(port_.get(), Buy(click, 2100));
  const DoorResult held = SendThroughDoor(port_.get(), Buy(click, 2200));
  ASSERT_EQ(held.outcome, DoorOutcome::kHeld);
  EXPECT_EQ(EndAccountRequests(rec_, RequestEnding::kLogout), 2);
  EXPECT_EQ(ThrottlePlacesTaken(rec_), 0);
  EXPECT_EQ(HeldRequestCount(rec_), 0);
  const auto endings = Endings();
  ASSERT_EQ(endings.size(), 2u);
  for (const Ended& e : endings) EXPECT_EQ(e.why, RequestEnding::kLogout);
  for (const Ended& e : endings) EXPECT_TRUE(TakeRequestEnding(wnd_, e.id).counts);

  // The next session's request takes the place; the old answer frees none.
  host_->Requests().ClearPolicies();
  host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Delay(5000));
  ASSERT_EQ(SendThroughDoor(port_.get(), Buy(BeginRequestClick(wnd_), 2300)).outcome, DoorOutcome::kSent);
  host_->Requests().ReleaseDropped();
  Pass(500);
  const auto replies = Replies();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].id, out.id);
  EXPECT_FALSE(replies[0].counts);
  EXPECT_EQ(ThrottlePlacesTaken(rec_), 1);
  EXPECT_EQ(Orders("2200"), 0u);
}

TEST_F(OrderDoor, APolledRequestTellsHowItEnded) {
  struct Case {
    const char* what;
    hostsim::FunctionPolicy policy;
    RequestEnding ending;
  };
  const Case cases[] = {
      {"answered", hostsim::FunctionPolicy{}, RequestEnding::kAnswered},
      {"refused", hostsim::FunctionPolicy::Failure("可用资金不足"), RequestEnding::kRefused},
      {"lost", hostsim::FunctionPolicy::Drop(), RequestEnding::kLost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_->Requests().SetPolicy(fn::kOrder, c.policy);
    DoorRequest r = Buy(0, 700);
    r.owner = {RequestOwnerKind::kCaller, nullptr, 0};
    r.bound = 2000;
    const DoorAnswer a = SendThroughDoorAndWait(port_.get(), r, true);
    EXPECT_EQ(a.sent.outcome, DoorOutcome::kSent);
    EXPECT_EQ(a.ending, c.ending);
    ASSERT_TRUE(a.job);
    const auto sent = SentOf(fn::kOrder).back();
    EXPECT_EQ(sent.fields.at(f::kKeepAnswer), "1");
    EXPECT_EQ(sent.fields.at(f::kSerial), std::to_string(a.job->GetSerial()));
    EXPECT_EQ(sent.fields.count(4225), 0u) << "nothing the host's interface lacks";
    host_->Requests().ClearPolicies();
  }
}

}  // namespace
