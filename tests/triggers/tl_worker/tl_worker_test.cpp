// The paired-order worker on the simulated host and the virtual clock
// (Monday 2026-12-28, 09:30 local): paired orders in the process-wide list,
// parts and legs in the accounts' lists made from cached orders, the other
// add-in's confirmation service, orders and cancels seen at the broker.
#include "triggers/tl_worker.h"

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/paired_legs.h"
#include "hostsim/paired_confirm_service.h"
#include "module/list_records.h"
#include "module/paired_index.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/ui/afx_app.h"
#include "platform/ui/message_box.h"
#include "tests/accounts/order_fixture.h"
#include "triggers/tl_orders.h"

namespace {

namespace f = host::field;
namespace fn = host::fn;
using accounts_test::OrderFixture;
using Policy = hostsim::PairedConfirmService::Policy;

constexpr int kToday = 20261228;
constexpr int kTlbh = 7;

class TlWorker : public OrderFixture {
 protected:
  TlWorker() {
    confirm_.Install(*port_);
    Enrol(rec_, "A1");
  }
  ~TlWorker() override {
    ScopedLock lock(PairedOrderLock);
    {
      ScopedLock index(PairedOrderInfoLock);
      PairedOrderInfoMap.clear();
    }
    PairedOrderList.clear();
  }

  void Enrol(ClientInfo* r, const std::string& key) {
    r->nTradeDate = kToday;
    ScopedLock lock(AccountRegistryLock);
    ClientMap[key] = r;
  }
  ClientInfo* AddRecord(const std::string& accountId) {
    hostsim::AccountSetup setup;
    setup.userId = "u" + accountId;
    setup.accountId = accountId;
    setup.funds = 100000;
    ClientInfo* r = MakeRecord(host_->AddAccount(setup));
    Enrol(r, accountId);
    return r;
  }

  // A stock paired order over A1 and `second` (both kind 1).
  TlInfo* Paired(int op, int status, const char* second = "A1") {
    ScopedLock lock(PairedOrderLock);
    TlInfo& t = PairedOrderList.emplace_back();
    t.tlbh = kTlbh;
    t.ntloperator = op;
    t.tl_status = static_cast<signed char>(status);
    std::snprintf(t.Zjzh1, sizeof t.Zjzh1, "A1");
    std::snprintf(t.Zjzh2, sizeof t.Zjzh2, "%s", second);
    t.qsid1 = t.qsid2 = 1;
    SetTlInfo(kTlbh, &t);
    return &t;
  }
  std::pair<int, int> StateOf(TlInfo* t) {
    ScopedLock lock(PairedOrderLock);
    return {t->ntloperator, t->tl_status};
  }

  // A leg order of r's part of the paired order, cached as the order cache
  // takes it in (its leg is made with it).
  WtRecord* Leg(ClientInfo* r, const std::string& wtbh, int state, int qty = 1000, int bsflag = 0) {
    WtInfo i = Info(wtbh.c_str(), "600000", qty);
    i.btlwt = 1;
    i.tlbh = kTlbh;
    i.ntlnum = 1;
    i.ntlstatus = state;
    i.bsflag = static_cast<WORD>(bsflag);
    i.nfsjgindex = 5;  // the last price
    i.ncdys = 5;
    i.zhlb = 1;
    const int stamp[6] = {2026, 12, 28, 9, 30, 0};
    std::copy(stamp, stamp + 6, i.wtsj);
    std::snprintf(i.gddm, sizeof i.gddm, "%s", r->Gddms[0].gddm);
    WtRecord* w = AddWtToCache(r, &i);
    EXPECT_NE(w, nullptr);
    return w;
  }
  void Fill(ClientInfo* r, WtRecord* o, int cjsl, int finished) {
    ScopedLock lock(*r->pWtLock);
    o->cjsl = cjsl;
    o->cjjg = 10.0;
    o->bFinished = static_cast<WORD>(finished);
  }
  TlWtRecord* Part(ClientInfo* r) {
    ScopedLock lock(*r->pTlMapLock);
    return FindTlWt(r, kTlbh);
  }
  std::vector<int> LegStates(ClientInfo* r) {
    std::vector<int> out;
    ScopedLock lock(*r->pTlMapLock);
    if (TlWtRecord* p = FindTlWt(r, kTlbh))
      for (const TlWtLeg& l : p->legs) out.push_back(l.ntlstatus);
    return out;
  }
  void SetLegState(ClientInfo* r, size_t index, int state) {
    ScopedLock lock(*r->pTlMapLock);
    auto it = FindTlWt(r, kTlbh)->legs.begin();
    std::advance(it, index);
    it->ntlstatus = state;
  }
  std::pair<int, int> PartState(ClientInfo* r) {
    ScopedLock lock(*r->pTlMapLock);
    TlWtRecord* p = FindTlWt(r, kTlbh);
    return p ? std::pair{p->noperator, p->ntlstatus} : std::pair{-1, -1};
  }

  void Pass() { RunTlPass(memory_); }

  hostsim::PairedConfirmService confirm_;
  TlLegMemory memory_;
};

TEST(TlOrders, BookLevelsMapToQuoteFields) {
  const std::pair<int, int> cases[] = {{0, 934}, {4, 930}, {5, 949}, {6, 910}, {10, 914}, {-1, 949}, {11, 949}};
  for (auto [level, field] : cases) EXPECT_EQ(BookLevelToQuoteField(level), field) << level;
}

// Open: a part whose legs are all filled or over is confirmed by service 76
// and opened; the paired order follows on the next pass.
TEST_F(TlWorker, OpenedPartIsConfirmedThenPairedOrderOpens) {
  TlInfo* t = Paired(1, 1);
  Fill(rec_, Leg(rec_, "1", 2), 1000, 0);
  Leg(rec_, "2", 6);
  Pass();
  ASSERT_EQ(confirm_.Calls().size(), 1u);
  const auto call = confirm_.Calls()[0];
  EXPECT_EQ(call.tlbh, kTlbh);
  EXPECT_EQ(call.kind, 1);
  EXPECT_EQ(call.label, "A1");
  EXPECT_EQ(call.inSize, 108);
  EXPECT_EQ(call.outSize, 4);
  EXPECT_EQ(PartState(rec_), (std::pair{0, 2}));
  EXPECT_EQ(StateOf(t), (std::pair{1, 1}));
  Pass();
  EXPECT_EQ(StateOf(t), (std::pair{0, 2}));
}

// Only an explicit, well-formed 0 confirms; a leg still working keeps the
// service from being asked at all.
TEST_F(TlWorker, OpenStaysUnconfirmedWithoutAClearAnswer) {
  struct Case {
    const char* name;
    Policy policy;
    bool installed;
  } cases[] = {{"refused", Policy::kRefuse, true},
               {"silent", Policy::kSilent, true},
               {"wrong size", Policy::kWrongSize, true},
               {"no service", Policy::kConfirm, false}};
  TlInfo* t = Paired(1, 1);
  Leg(rec_, "1", 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    confirm_.Reset();
    confirm_.SetPolicy(c.policy);
    if (!c.installed) port_->RegisterHelper(hostsim::PairedConfirmService::kId, nullptr);
    Pass();
    EXPECT_EQ(PartState(rec_), (std::pair{1, 1}));
    EXPECT_EQ(StateOf(t), (std::pair{1, 1}));
    if (!c.installed) confirm_.Install(*port_);
  }
  confirm_.Reset();
  Leg(rec_, "2", 1);  // still working
  Pass();
  EXPECT_TRUE(confirm_.Calls().empty());
  EXPECT_EQ(PartState(rec_), (std::pair{1, 1}));
}

// Two stock accounts carry the legs: the paired order is ended only once
// the second account's part has ended too, not when the first is done.
TEST_F(TlWorker, SameKindLegsInTwoAccountsWaitForBothParts) {
  ClientInfo* b = AddRecord("B1");
  TlInfo* t = Paired(3, 5, "B1");
  Leg(b, "9", 5);  // end cancel sent, not yet over
  Pass();
  EXPECT_EQ(StateOf(t), (std::pair{3, 5}));
  EXPECT_EQ(PartState(b), (std::pair{3, 1}));
  SetLegState(b, 0, 6);  // the order cache saw it over
  Pass();
  EXPECT_EQ(PartState(b), (std::pair{0, 6}));
  Pass();
  EXPECT_EQ(StateOf(t), (std::pair{0, 6}));
}

TEST_F(TlWorker, EndWithoutPartsEndsAtOnceInOneAccount) {
  TlInfo* t = Paired(3, 5);
  Pass();
  EXPECT_EQ(StateOf(t), (std::pair{0, 6}));
}

// End drops what was still to be sent and does not wait for cancels an
// earlier close out sent.
TEST_F(TlWorker, EndDropsRestsAndDoesNotHoldOnEarlierCancels) {
  Paired(3, 5);
  Leg(rec_, "1", 108);
  Leg(rec_, "2", 109);
  Leg(rec_, "3", 3);
  Pass();
  EXPECT_EQ(LegStates(rec_), (std::vector<int>{6, 6, 3}));
  EXPECT_EQ(PartState(rec_), (std::pair{0, 6}));
  EXPECT_TRUE(SentOf(fn::kOrder).empty());
}

// Close out of a fully filled opening leg: one reverse order for the whole
// filled quantity, opposite direction, carrying the paired-order fields.
TEST_F(TlWorker, CloseOutTradesAFilledLegBack) {
  ASSERT_TRUE(host_->Broker().SetHolding("A1", "600000", 5000, 10.0));
  Paired(2, 3);
  WtRecord* o = Leg(rec_, "1", 2, 1000, 0);
  Fill(rec_, o, 1000, 0);
  Pass();
  const auto orders = SentOf(fn::kOrder);
  ASSERT_EQ(orders.size(), 1u);
  const auto& fields = orders[0].fields;
  EXPECT_EQ(fields.at(f::kDirection), "1");
  EXPECT_EQ(fields.at(f::kQuantity), "1000");
  EXPECT_EQ(fields.at(f::kPairedMarker), "-763");
  EXPECT_EQ(fields.at(f::kPairedNumber), std::to_string(kTlbh));
  EXPECT_EQ(fields.at(f::kTlStatus), "107");
  EXPECT_EQ(LegStates(rec_)[0], 4);
  EXPECT_TRUE(SentOf(fn::kCancel).empty());
}

// A half-filled working leg is cancelled and its filled half traded back;
// fills that arrive after that cancel are traded back once it is over.
TEST_F(TlWorker, CloseOutCancelsWorkingLegAndCatchesLateFills) {
  ASSERT_TRUE(host_->Broker().SetHolding("A1", "600000", 5000, 10.0));
  Paired(2, 3);
  const std::string number = BrokerOrder(0, "600000", "9.50", 1000);
  ASSERT_FALSE(number.empty());
  WtRecord* o = Leg(rec_, number, 1, 1000, 0);
  Fill(rec_, o, 500, 0);
  Pass();
  ASSERT_EQ(SentOf(fn::kCancel).size(), 1u);
  ASSERT_EQ(SentOf(fn::kOrder).size(), 1u);
  EXPECT_EQ(SentOf(fn::kOrder)[0].fields.at(f::kQuantity), "500");
  EXPECT_EQ(LegStates(rec_)[0], 3);
  EXPECT_EQ(PartState(rec_), (std::pair{2, 1}));
  // 200 more filled before the cancel took; the order cache closes the leg.
  Fill(rec_, o, 700, 1);
  SetLegState(rec_, 0, 4);
  Pass();
  ASSERT_EQ(SentOf(fn::kOrder).size(), 2u);
  EXPECT_EQ(SentOf(fn::kOrder)[1].fields.at(f::kQuantity), "200");
  EXPECT_EQ(PartState(rec_), (std::pair{2, 1}));
  Pass();
  EXPECT_EQ(SentOf(fn::kOrder).size(), 2u);
  EXPECT_EQ(PartState(rec_), (std::pair{0, 4}));
}

// A leg's order the cache does not know yet keeps the part open until the
// account's orders have been fully queried; then it counts as gone.
TEST_F(TlWorker, UnknownLegOrderHoldsThePartUntilOrdersAreQueried) {
  Paired(2, 3);
  {
    ScopedLock lock(*rec_->pTlMapLock);
    auto* part = new TlWtRecord();
    part->tlbh = kTlbh;
    part->ntlstatus = 1;
    part->noperator = 1;
    TlWtLeg leg;
    std::snprintf(leg.wtbh, sizeof leg.wtbh, "404");
    leg.ntlstatus = 1;
    part->legs.push_back(leg);
    {
      ScopedLock list(*rec_->pTlWtLock);
      rec_->TlWtList.push_back(part);
    }
    SetTlWt(rec_, kTlbh, part);
  }
  Pass();
  EXPECT_EQ(PartState(rec_), (std::pair{2, 1}));
  rec_->nFillsQueryState = 1;
  Pass();
  EXPECT_EQ(LegStates(rec_)[0], 4);
  EXPECT_EQ(PartState(rec_), (std::pair{0, 4}));
}

// A rest that cannot be sent is given up after nine attempts: the leg is
// dropped (not recorded closed out, as what it was to trade is still held),
// and so are its part and its paired order as stored; the trader is told
// once, with the host's refusal when there was one, and nothing is sent for
// it again.
struct GiveUpCase {
  const char* what;
  int state;
  const char* code;
  bool refused;
  size_t orders;       // sent over the nine attempts
  const char* phrase;  // in the box
};

void PrintTo(const GiveUpCase& c, std::ostream* os) { *os << c.what; }

class TlGiveUp : public TlWorker, public testing::WithParamInterface<GiveUpCase> {};

// A case's description as a test name.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  std::string name = info.param.what;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

TEST_P(TlGiveUp, RestIsGivenUpAfterNineAttemptsAndTheTraderIsToldOnce) {
  const GiveUpCase& c = GetParam();
  fyx::ui::ClearRecordedMessageBoxes();
  if (c.refused) host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy::Failure("资金不足"));
  TlInfo* paired = Paired(2, 3);
  Leg(rec_, "1", c.state);
  {
    ScopedLock lock(*rec_->pTlMapLock);
    TlWtLeg& l = FindTlWt(rec_, kTlbh)->legs.front();
    std::snprintf(l.zqdm, sizeof l.zqdm, "%s", c.code);
    l.closewtsl = 300;
  }
  for (int i = 0; i < 8; ++i) Pass();
  EXPECT_EQ(LegStates(rec_)[0], c.state);
  EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
  Pass();
  EXPECT_EQ(LegStates(rec_)[0], 6);
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_EQ(SentOf(fn::kOrder).size(), c.orders);
  const auto boxes = fyx::ui::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(c.phrase), std::string::npos) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find(c.code), std::string::npos) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("300"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(PartState(rec_), (std::pair{0, 6})) << "the part is given up, not closed out";
  EXPECT_EQ(StateOf(paired), (std::pair{0, 6})) << "and so is the paired order as stored";
  host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy{});
}

INSTANTIATE_TEST_SUITE_P(
    Rests, TlGiveUp,
    testing::Values(GiveUpCase{"trade-back without a price", 108, "999999", false, 0, "反向平仓"},
                    GiveUpCase{"chase rest without a holding", 109, "999999", false, 0, "追单"},
                    GiveUpCase{"trade-back refused every time", 108, "600000", true, 9, "资金不足"}),
    CaseName<GiveUpCase>);

// A chase leg whose cancel the host confirmed before the broker's fills
// reached the cache: what it left unfilled goes again only once the order
// is over, by its final filled count; nothing goes while it still works.
struct ChaseCase {
  const char* what;
  int filled;         // at the broker when the cancel took
  const char* again;  // quantity sent again, or none
};

void PrintTo(const ChaseCase& c, std::ostream* os) { *os << c.what; }

class TlChase : public TlWorker, public testing::WithParamInterface<ChaseCase> {};

TEST_P(TlChase, SendsAgainOnlyWhatTheCancelTookBack) {
  const ChaseCase& c = GetParam();
  Paired(2, 3);
  const std::string number = BrokerOrder(0, "600000", "9.50", 1000);
  ASSERT_FALSE(number.empty());
  WtRecord* o = Leg(rec_, number, 107, 1000, 0);
  fyx::AdvanceClock(5000);  // the leg's cancel delay
  Pass();
  ASSERT_EQ(SentOf(fn::kCancel).size(), 1u);
  EXPECT_TRUE(SentOf(fn::kOrder).empty()) << "the cache has not seen the fills yet";
  EXPECT_EQ(LegStates(rec_)[0], 3);
  Pass();
  EXPECT_TRUE(SentOf(fn::kOrder).empty());
  EXPECT_EQ(PartState(rec_), (std::pair{2, 1}));
  // The fills and the cancel reach the cache; the analyses move the leg on.
  Fill(rec_, o, c.filled, c.filled < 1000 ? 1 : 0);
  ApplyOrderToHolding(rec_, o);
  Pass();
  const auto orders = SentOf(fn::kOrder);
  if (c.again) {
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].fields.at(f::kQuantity), c.again);
    EXPECT_EQ(orders[0].fields.at(f::kDirection), "0");
    EXPECT_EQ(orders[0].fields.at(f::kTlStatus), "107");
  } else {
    EXPECT_TRUE(orders.empty());
  }
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_EQ(SentOf(fn::kOrder).size(), orders.size());
  EXPECT_EQ(PartState(rec_), (std::pair{0, 4}));
}

INSTANTIATE_TEST_SUITE_P(Fills, TlChase,
                         testing::Values(ChaseCase{"400 filled before the cancel took", 400, "600"},
                                         ChaseCase{"nothing filled", 0, "1000"},
                                         ChaseCase{"filled in full meanwhile", 1000, nullptr}),
                         CaseName<ChaseCase>);

// An end while a chase leg's cancel waits for its fills sends nothing again.
TEST_F(TlWorker, EndAfterAChaseCancelSendsNothingAgain) {
  TlInfo* t = Paired(2, 3);
  const std::string number = BrokerOrder(0, "600000", "9.50", 1000);
  WtRecord* o = Leg(rec_, number, 107, 1000, 0);
  fyx::AdvanceClock(5000);
  Pass();
  ASSERT_EQ(SentOf(fn::kCancel).size(), 1u);
  {
    ScopedLock lock(PairedOrderLock);
    t->ntloperator = 3;
    t->tl_status = 5;
  }
  Fill(rec_, o, 400, 1);
  ApplyOrderToHolding(rec_, o);
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_TRUE(SentOf(fn::kOrder).empty());
  EXPECT_EQ(StateOf(t), (std::pair{0, 6}));
}

TEST_F(TlWorker, AccountOfAnEarlierTradingDayIsLeftAlone) {
  TlInfo* t = Paired(3, 5);
  Leg(rec_, "1", 108);
  rec_->nTradeDate = kToday - 1;
  Pass();
  EXPECT_EQ(LegStates(rec_)[0], 108);
  EXPECT_EQ(StateOf(t), (std::pair{3, 5}));
  EXPECT_EQ(rec_->bTlHoldingsRequest.load(), 0);
}

TEST_F(TlWorker, ThreadEndsWithTheStopFlag) {
  Paired(1, 1);
  Thread* worker = AfxBeginThread(TlWorkerProc, nullptr);
  ASSERT_NE(worker, nullptr);
  Sleep(3000);
  g_bExit = 1;
  EXPECT_TRUE(WaitForThread(worker, 60000));
  EXPECT_EQ(worker->ExitCode(), 0u);
  delete worker;
  g_bExit = 0;
  EXPECT_EQ(PartState(rec_), (std::pair{-1, -1}));  // no part: nothing to confirm
}

}  // namespace

namespace {

TlWtRecord LegPart(int ntlnum) {
  TlWtRecord part;
  part.tlbh = kTlbh;
  part.ntlnum = ntlnum;
  return part;
}

// A leg of 600000 priced at the last price.
TlWtLeg StockLeg(const char* gddm) {
  TlWtLeg leg;
  std::snprintf(leg.zqdm, sizeof leg.zqdm, "600000");
  std::snprintf(leg.gddm, sizeof leg.gddm, "%s", gddm);
  leg.nfsjgindex = 5;
  return leg;
}

// The two placements of one stock leg: direction by the twins table, the
// price two ticks of 0.01 off the last price.
TEST_F(TlWorker, PlacementsPriceFromTheBookAndTakeTheirDirection) {
  TlWtRecord part = LegPart(2);
  TlWtLeg leg = StockLeg(rec_->Gddms[0].gddm);
  leg.bsflag = 1;
  leg.pch = 3;
  leg.nfsjgfd = -2;
  leg.lhycs = 1;
  struct Case {
    bool reverse;
    const char* direction;
  } cases[] = {{false, "1"}, {true, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reverse);
    int qty = 100;
    double price = 0;
    if (c.reverse) {
      PlaceTlReverseOrder(rec_, &part, &leg, &qty, &price);
    } else {
      PlaceTlLegOrder(rec_, &part, &leg, &qty, &price);
    }
    EXPECT_NEAR(price, 9.98, 1e-9);
    const auto sent = SentOf(fn::kOrder).back().fields;
    EXPECT_EQ(sent.at(f::kDirection), c.direction);
    EXPECT_EQ(sent.at(f::kPch), "5");
    EXPECT_EQ(sent.count(f::kLhycs), c.reverse ? 0u : 1u);  // stock legs carry it only in their own direction
  }
  int qty = 100;
  double price = -5;
  std::snprintf(leg.zqdm, sizeof leg.zqdm, "999999");  // no quote: nothing sent
  const size_t before = SentOf(fn::kOrder).size();
  PlaceTlLegOrder(rec_, &part, &leg, &qty, &price);
  EXPECT_EQ(qty, 100);
  EXPECT_EQ(price, -5);
  EXPECT_EQ(SentOf(fn::kOrder).size(), before);
}

// A leg order whose answer never comes may stand at the broker: it counts
// as sent, so the rest is not sent a second time; a refusal seen does not.
TEST_F(TlWorker, AnUnansweredLegOrderCountsAsSentARefusedOneDoesNot) {
  TlWtRecord part = LegPart(1);
  TlWtLeg leg = StockLeg(rec_->Gddms[0].gddm);
  leg.bsflag = 0;
  struct Case {
    const char* what;
    hostsim::FunctionPolicy policy;
    int left;
  } cases[] = {
      {"accepted", hostsim::FunctionPolicy{}, 0},
      {"never answered", hostsim::FunctionPolicy::Drop(), 0},
      {"refused", hostsim::FunctionPolicy::Failure("资金不足"), 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host_->Requests().SetPolicy(fn::kOrder, c.policy);
    const size_t before = SentOf(fn::kOrder).size();
    int qty = 100;
    double price = 0;
    PlaceTlLegOrder(rec_, &part, &leg, &qty, &price);
    EXPECT_EQ(SentOf(fn::kOrder).size(), before + 1);
    EXPECT_EQ(qty, c.left);
  }
  host_->Requests().SetPolicy(fn::kOrder, hostsim::FunctionPolicy{});
}

// A stock leg's order passes the one order check as it goes: a shareholder
// code the account does not hold for the code's market (or one of another
// market) sends nothing, keeps the whole quantity and says why; a cancel of
// a leg's order that has no number yet is not sent.
TEST_F(TlWorker, ALegOrderTheCheckRefusesAndACancelWithoutANumberAreNotSent) {
  TlWtRecord part = LegPart(1);
  for (const std::string& gddm : {std::string("0999999999"), *host_->Broker().ShareholderCodeOf("A1", 0)}) {
    SCOPED_TRACE(gddm);
    TlWtLeg leg = StockLeg(gddm.c_str());
    const size_t before = SentOf(fn::kOrder).size();
    for (bool reverse : {false, true}) {
      int qty = 300;
      double price = 0;
      std::string refusal;
      if (reverse) {
        PlaceTlReverseOrder(rec_, &part, &leg, &qty, &price, &refusal);
      } else {
        PlaceTlLegOrder(rec_, &part, &leg, &qty, &price, &refusal);
      }
      EXPECT_EQ(qty, 300) << "nothing of it went";
      EXPECT_EQ(refusal, "该帐户没有此市场的股东代码!");
    }
    EXPECT_EQ(SentOf(fn::kOrder).size(), before);
  }

  const size_t cancels = SentOf(fn::kCancel).size();
  for (const char* number : {"", "0", "  "}) {
    SCOPED_TRACE(std::string("[") + number + "]");
    TlCancelArgs args;
    args.market = 1;
    args.zqdm = "600000";
    args.wtbh = number;
    EXPECT_FALSE(CancelTlOrder(rec_, args));
    EXPECT_FALSE(CancelTlOrderConfirmed(rec_, args));
  }
  EXPECT_EQ(SentOf(fn::kCancel).size(), cancels);
}

}  // namespace
