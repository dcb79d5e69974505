// The paired-order service functions as a paired-order add-in calls them:
// the module logged in on the simulated host (paired orders offered), the
// accounts' paired orders and cached orders as the paired-order analysis
// files them, and the frozen amounts of the other add-in from the
// simulated host's stand-ins.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/request_layer.h"
#include "accounts/stock_list.h"
#include "api/program_records.h"
#include "host/request_functions.h"
#include "hostsim/frozen_services.h"
#include "module/list_records.h"
#include "module/order_record.h"
#include "module/paired_index.h"
#include "platform/text/cp936.h"
#include "services/account_lists.h"
#include "tests/api/holdings_fixture.h"

namespace {

using holdings_test::HoldingsFixture;

// The stand-ins outlive every port they are installed on.
hostsim::FrozenServices& Frozen() {
  static hostsim::FrozenServices services;
  return services;
}

struct LegSpec {
  int pch;
  const char* code;
  int bsflag;
  int djsl;
  double djje;
  int ntlstatus = 1;
};

class PairedServices : public HoldingsFixture {
 protected:
  PairedServices() { OfferPairedOrders(); }

  void SetUp() override {
    HoldingsFixture::SetUp();
    Frozen().Reset();
    Frozen().Install(Port());
    LogIn();
    ASSERT_NE(RecA(), nullptr);
    ASSERT_NE(RecB(), nullptr);
  }

  // A paired order of rec as the paired-order analysis files it.
  TlWtRecord* AddPaired(ClientInfo* rec, int tlbh, const std::vector<LegSpec>& legs, int ntlstatus = 1) {
    auto* t = new TlWtRecord();
    t->btlwt = 1;
    t->kssj = {2026, 1, 5, 9, 31, 15};
    t->tlbh = tlbh;
    t->ntlstatus = ntlstatus;
    t->noperator = 1;
    for (const LegSpec& s : legs) {
      TlWtLeg leg;
      leg.wtsj = {2026, 1, 5, 9, 32, 0};
      leg.pch = s.pch;
      std::snprintf(leg.wtbh, sizeof leg.wtbh, "W%d-%d", tlbh, s.pch);
      std::snprintf(leg.zqdm, sizeof leg.zqdm, "%s", s.code);
      std::snprintf(leg.zqmc, sizeof leg.zqmc, "%s", "名称");
      std::snprintf(leg.gddm, sizeof leg.gddm, "%s", GddmOf(rec, 1).c_str());
      leg.bsflag = s.bsflag;
      leg.djsl = s.djsl;
      leg.djje = s.djje;
      leg.ntlstatus = s.ntlstatus;
      t->legs.push_back(leg);
    }
    {
      ScopedLock map(*rec->pTlMapLock);
      ScopedLock list(*rec->pTlWtLock);
      rec->TlWtList.push_back(t);
    }
    SetTlWt(rec, tlbh, t);
    return t;
  }

  // A cached order of rec, linked in as the order cache links it.
  WtRecord* AddOrder(ClientInfo* rec, const char* number, int tlbh, int pch, int wtsl, int cjsl) {
    auto* o = new WtRecord();
    std::snprintf(o->wtbh, sizeof o->wtbh, "%s", number);
    std::snprintf(o->zqdm, sizeof o->zqdm, "600000");
    std::snprintf(o->gddm, sizeof o->gddm, "%s", GddmOf(rec, 1).c_str());
    o->setcode = 1;
    o->wtsj[3] = 9;
    o->wtsj[4] = 40;
    o->wtsj[5] = 5;
    o->wtjg = 10.5;
    o->wtsl = wtsl;
    o->cjsl = cjsl;
    o->cjjg = 10.25;
    o->bsflag = 0;
    o->btlwt = tlbh > 0 ? 1 : 0;
    o->tlbh = tlbh;
    o->pch = pch;
    ScopedLock lock(*rec->pWtLock);
    if (!rec->pWtList) {
      rec->pWtList = o;
    } else {
      o->pNext = rec->pWtList->pNext;
      rec->pWtList->pNext = o;
    }
    rec->WtMap[o->wtbh] = o;
    ++rec->nWtCount;
    return o;
  }

  static void AddFill(ClientInfo* rec, WtRecord* o, int qty, double price, int minute) {
    auto* f = new CjInfo();
    f->hour = 10;
    f->minute = minute;
    f->cjsl = qty;
    f->cjjg = price;
    ScopedLock lock(*rec->pWtLock);
    CjInfo** tail = &o->pCjList;
    while (*tail) tail = &(*tail)->pNext;
    *tail = f;
    ++o->nCjCount;
  }

  // Calls id with a buffer of capacity bytes (0: a size query, no buffer).
  template <class Row, class Request>
  std::vector<Row> Rows(const char* id, const Request& req, int capacity, int* outLen, BOOL* ok) {
    std::vector<char> buffer(static_cast<size_t>(capacity > 0 ? capacity : 0), '\x55');
    *outLen = capacity;
    *ok = Call(id, &req, sizeof req, capacity > 0 ? buffer.data() : nullptr, outLen);
    std::vector<Row> rows;
    for (int i = 0; i + static_cast<int>(sizeof(Row)) <= *outLen && capacity > 0; i += sizeof(Row)) {
      Row r;
      std::memcpy(&r, buffer.data() + i, sizeof r);
      rows.push_back(r);
    }
    return rows;
  }
};

// ---- FN61, FN62: holdings and funds with what is frozen ----

TEST_F(PairedServices, HoldingsCarryTheFrozenQuantityOfLegsAndOfTheOtherAddin) {
  Host().Broker().SetHolding(kIdA, "600000", 1000, 9.5);
  Host().Broker().SetHolding(kIdA, "600036", 200, 29.0);
  LoadFromBroker(RecA());
  // Sell legs freeze; a finished leg and a buy leg do not count.
  AddPaired(RecA(), 7, {{1, "600000", 1, 300, 0}, {2, "600000", 1, 100, 0, 4}, {3, "600000", 0, 500, 0}});
  Frozen().SetQuantity(RecA()->szAccountId, "600000", 1, 50);
  const size_t mark = LockLines().size();

  const int all = 2;
  int outLen = 0;
  BOOL ok = FALSE;
  std::vector<PairedHoldingRow> rows = Rows<PairedHoldingRow>("DorvaGN.FN61", 0, 95 * 10, &outLen, &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(rows.size(), static_cast<size_t>(all));
  for (const PairedHoldingRow& r : rows) {
    SCOPED_TRACE(r.zqdm);
    EXPECT_EQ(GetField(r.zjzh, sizeof r.zjzh), RecA()->szAccountId);
    if (std::string(r.zqdm) == "600000") {
      EXPECT_EQ(+r.qty, 1000);
      EXPECT_EQ(+r.frozen, 350);
    } else {
      EXPECT_EQ(+r.qty, 200);
      EXPECT_EQ(+r.frozen, 0);
    }
    EXPECT_EQ(+r.market, 1);
  }
  // The stand-in was asked once per holding, for the sell side.
  ASSERT_EQ(Frozen().Calls().size(), 2u);
  for (const auto& c : Frozen().Calls()) {
    EXPECT_EQ(c.id, hostsim::FrozenServices::kQuantityId);
    EXPECT_EQ(+c.side, 1);
    EXPECT_EQ(+c.tlbh, -1);
  }

  // Each account pinned and let go with the body's tag.
  const std::vector<std::string> pins = LockLinesSince(mark);
  EXPECT_EQ(std::count(pins.begin(), pins.end(), "exit lock TRUE...132"), 2);
  EXPECT_EQ(std::count(pins.begin(), pins.end(), "exit lock FALSE...132-1"), 2);

  // Capacity for one row and a half gives one row; a size query counts all.
  rows = Rows<PairedHoldingRow>("DorvaGN.FN61", 0, 95 + 50, &outLen, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(outLen, 95);
  rows = Rows<PairedHoldingRow>("DorvaGN.FN61", 0, 0, &outLen, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(outLen, 95 * all);
}

TEST_F(PairedServices, FundsRowsCarryTheFrozenAmountOfEachAccount) {
  LoadFromBroker(RecA());
  LoadFromBroker(RecB());
  AddPaired(RecA(), 8, {{1, "600000", 0, 0, 12000.5}, {2, "600000", 0, 0, 500.0, 6}});
  Frozen().SetAmount(RecB()->szAccountId, 250.25);
  RecA()->nBranch = 123456;  // six digits fill the field, as in every other row
  RecB()->nBranch = 12;

  int outLen = 0;
  BOOL ok = FALSE;
  std::vector<PairedFundsRow> rows = Rows<PairedFundsRow>("DorvaGN.FN62", 0, 70 * 4, &outLen, &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(rows.size(), 2u);
  for (const PairedFundsRow& r : rows) {
    const std::string id = GetField(r.head.zjzh, sizeof r.head.zjzh);
    SCOPED_TRACE(id);
    EXPECT_EQ(std::string(r.head.branch, 6), id == RecA()->szAccountId ? std::string("123456") : std::string("12\0\0\0\0", 6));
    EXPECT_EQ(+r.zero, 0);
    EXPECT_DOUBLE_EQ(+r.available[0], 100000.0);
    EXPECT_DOUBLE_EQ(+r.frozen, id == RecA()->szAccountId ? 12000.5 : 250.25);
  }
  rows = Rows<PairedFundsRow>("DorvaGN.FN62", 0, 0, &outLen, &ok);
  EXPECT_EQ(outLen, 140);
}

// ---- FN63, FN64: orders and fills of a paired order ----

TEST_F(PairedServices, OrdersOfAPairedOrderAndBatch) {
  WtRecord* a = AddOrder(RecA(), "901", 9, 1, 1000, 300);
  AddFill(RecA(), a, 100, 10.0, 1);
  AddFill(RecA(), a, 200, 10.3, 2);
  AddOrder(RecA(), "902", 9, 2, 500, 0);
  AddOrder(RecA(), "903", 10, 1, 500, 0);
  AddOrder(RecA(), "904", 0, 0, 500, 0);  // not a paired order

  struct Case {
    const char* name;
    int tlbh, pch;
    const char* code;
    std::vector<std::string> numbers;
  } cases[] = {
      {"all paired", -1, -1, "", {"901", "902", "903"}},
      {"one paired order", 9, -1, "", {"901", "902"}},
      {"one batch", 9, 2, "", {"902"}},
      {"by code", -1, -1, "600000", {"901", "902", "903"}},
      {"other code", -1, -1, "600036", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PairedOrdersRequest q{};
    q.market = 1;
    std::snprintf(q.zqdm, sizeof q.zqdm, "%s", c.code);
    q.required = 1;
    q.tlbh = c.tlbh;
    q.pch = c.pch;
    int outLen = 0;
    BOOL ok = FALSE;
    std::vector<PairedOrderRow> rows = Rows<PairedOrderRow>("DorvaGN.FN63", q, 140 * 10, &outLen, &ok);
    ASSERT_TRUE(ok);
    std::vector<std::string> numbers;
    for (const auto& r : rows) numbers.emplace_back(r.wtbh);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, c.numbers);
    for (const auto& r : rows) {
      if (std::string(r.wtbh) != "901") continue;
      EXPECT_EQ(+r.time, 9 * 3600 + 40 * 60 + 5);
      EXPECT_FLOAT_EQ(+r.price, 10.5f);
      EXPECT_FLOAT_EQ(+r.fillPrice, static_cast<float>((100 * 10.0 + 200 * 10.3) / 300));
      EXPECT_EQ(+r.filled, 300);
      EXPECT_EQ(+r.quantity, 1000);
    }
  }

  // The walk goes no further than the account's order count, whatever
  // nodes the list holds past it.
  for (const char* id : {"DorvaGN.FN63", "DorvaGN.FN64"}) {
    SCOPED_TRACE(id);
    int count = 0;
    {
      ScopedLock lock(*RecA()->pWtLock);
      count = RecA()->nWtCount;
      RecA()->nWtCount = 0;
    }
    PairedOrdersRequest all{};
    all.required = 1;
    all.tlbh = -1;
    all.pch = -1;
    int outLen = 0;
    BOOL ok = FALSE;
    EXPECT_TRUE(Rows<PairedOrderRow>(id, all, 140 * 10, &outLen, &ok).empty());
    EXPECT_TRUE(ok);
    ScopedLock lock(*RecA()->pWtLock);
    RecA()->nWtCount = count;
  }

  // Byte 11 of the request must be set.
  PairedOrdersRequest q{};
  q.tlbh = -1;
  q.pch = -1;
  int outLen = 140 * 10;
  std::vector<char> buffer(static_cast<size_t>(outLen));
  EXPECT_FALSE(Call("DorvaGN.FN63", &q, sizeof q, buffer.data(), &outLen));
  EXPECT_EQ(outLen, 140 * 10);
}

TEST_F(PairedServices, FillsOfAPairedOrder) {
  // Two fill records: two rows, no remainder row.
  WtRecord* two = AddOrder(RecA(), "911", 11, 1, 1000, 300);
  AddFill(RecA(), two, 100, 10.0, 1);
  AddFill(RecA(), two, 200, 10.3, 2);
  // Cancelled without fill records: the fill it keeps, then the remainder.
  WtRecord* cancelled = AddOrder(RecA(), "912", 12, 1, 1000, 300);
  cancelled->bFinished = 1;
  // Open, nothing filled: no row.
  AddOrder(RecA(), "913", 13, 1, 1000, 0);

  struct Case {
    int tlbh;
    std::vector<std::pair<int, float>> filledAndPrice;
  } cases[] = {
      {11, {{100, 10.0f}, {200, 10.3f}}},
      {12, {{300, 10.25f}, {-700, 0.0f}}},
      {13, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tlbh);
    PairedOrdersRequest q{};
    q.required = 1;
    q.tlbh = c.tlbh;
    q.pch = -1;
    int outLen = 0;
    BOOL ok = FALSE;
    std::vector<PairedOrderRow> rows = Rows<PairedOrderRow>("DorvaGN.FN64", q, 140 * 10, &outLen, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(rows.size(), c.filledAndPrice.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(+rows[i].filled, c.filledAndPrice[i].first);
      EXPECT_FLOAT_EQ(+rows[i].fillPrice, c.filledAndPrice[i].second);
      EXPECT_EQ(+rows[i].quantity, 1000);
      EXPECT_FLOAT_EQ(+rows[i].price, 10.5f);
    }
    // A size query counts the same rows.
    Rows<PairedOrderRow>("DorvaGN.FN64", q, 0, &outLen, &ok);
    EXPECT_EQ(outLen, static_cast<int>(140 * c.filledAndPrice.size()));
  }
}

// ---- FN65 to FN68: the legs and batches of one paired order ----

TEST_F(PairedServices, FrozenLegsOfOnePairedOrder) {
  AddPaired(RecA(), 21, {{1, "600000", 1, 300, 3000.0}, {2, "600036", 1, 0, 0.0005}, {3, "600000", 0, -200, -1.5}});
  AddPaired(RecB(), 21, {{1, "600036", 1, 100, 0}});

  struct Case {
    const char* id;
    int pch;
    size_t rows;
  } cases[] = {
      {"DorvaGN.FN65", -1, 2},  // 0.0005 is not frozen money
      {"DorvaGN.FN65", 3, 1},
      {"DorvaGN.FN66", -1, 3},  // legs of both accounts with a quantity
      {"DorvaGN.FN66", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.pch));
    PairedBatchRequest q{21, c.pch};
    int outLen = 0;
    BOOL ok = FALSE;
    const bool funds = std::string(c.id) == "DorvaGN.FN65";
    const int size = funds ? 132 : 128;
    if (funds) {
      auto rows = Rows<PairedFrozenFundsRow>(c.id, q, size * 10, &outLen, &ok);
      ASSERT_EQ(rows.size(), c.rows);
      for (const auto& r : rows) {
        EXPECT_EQ(+r.leg.tlbh, 21);
        EXPECT_EQ(+r.leg.date, 20260105);
        EXPECT_EQ(+r.leg.time, 9 * 3600 + 32 * 60);
        EXPECT_EQ(std::string(r.leg.wtbh), "W21-" + std::to_string(+r.leg.pch));
        EXPECT_TRUE(+r.djje == 3000.0 || +r.djje == -1.5);
      }
    } else {
      auto rows = Rows<PairedFrozenQuantityRow>(c.id, q, size * 10, &outLen, &ok);
      ASSERT_EQ(rows.size(), c.rows);
      for (const auto& r : rows) EXPECT_NE(+r.djsl, 0);
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(outLen, static_cast<int>(c.rows) * size);
  }

  // An unknown number, and a number below 1, answer no rows.
  for (int tlbh : {99, 0, -1}) {
    PairedBatchRequest q{tlbh, -1};
    int outLen = 0;
    BOOL ok = FALSE;
    Rows<PairedFrozenFundsRow>("DorvaGN.FN65", q, 132 * 10, &outLen, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(outLen, 0);
  }
}

TEST_F(PairedServices, PairedOrderStateAndBatches) {
  AddPaired(RecA(), 31, {{1, "600000", 1, 300, 0}, {1, "600036", 0, 100, 0}, {3, "600000", 1, 0, 0}}, 2);
  AddPaired(RecB(), 31, {{1, "600000", 1, 300, 0}}, 2);

  int outLen = 0;
  BOOL ok = FALSE;
  // One row per paired order, though both accounts hold it.
  std::int32_t tlbh = 31;
  auto state = Rows<PairedStateRow>("DorvaGN.FN67", tlbh, 24 * 4, &outLen, &ok);
  ASSERT_EQ(state.size(), 1u);
  EXPECT_EQ(+state[0].tlbh, 31);
  EXPECT_EQ(+state[0].date, 20260105);
  EXPECT_EQ(+state[0].time, 9 * 3600 + 31 * 60 + 15);
  EXPECT_EQ(+state[0].ntlstatus, 2);
  Rows<PairedStateRow>("DorvaGN.FN67", tlbh, 0, &outLen, &ok);
  EXPECT_EQ(outLen, 24);

  // One row per batch over all accounts; a single batch stops at its row.
  struct Case {
    int pch;
    std::vector<int> batches;
  } cases[] = {{-1, {1, 3}}, {3, {3}}, {2, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pch);
    PairedBatchRequest q{31, c.pch};
    auto rows = Rows<PairedBatchRow>("DorvaGN.FN68", q, 84 * 10, &outLen, &ok);
    EXPECT_TRUE(ok);
    std::vector<int> batches;
    for (const auto& r : rows) batches.push_back(+r.pch);
    EXPECT_EQ(batches, c.batches);
    for (const auto& r : rows) EXPECT_EQ(std::string(r.zqdm), "600000");
  }
  PairedBatchRequest all{-1, -1};
  Rows<PairedBatchRow>("DorvaGN.FN68", all, 84 * 10, &outLen, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(outLen, 0);
}

// ---- FN71, FN72: frozen totals of one account ----

TEST_F(PairedServices, FrozenTotalsOfOneAccount) {
  AddPaired(RecA(), 41, {{1, "600000", 1, 300, 1000.0}});
  AddPaired(RecA(), 42, {{1, "600000", 1, 200, 500.0}});
  Frozen().SetAmount(RecA()->szAccountId, 10.0);
  Frozen().SetQuantity(RecA()->szAccountId, "600000", 1, 5);

  FrozenFundsRequest f{};
  f.qsid = RecA()->nKind;
  PutField(f.account, sizeof f.account, RecA()->szAccountId);
  FrozenQuantityRequest h{};
  h.qsid = RecA()->nKind;
  PutField(h.account, sizeof h.account, RecA()->szAccountId);
  PutField(h.zqdm, sizeof h.zqdm, "600000");
  PutField(h.gddm, sizeof h.gddm, GddmOf(RecA(), 1));

  struct Case {
    int leaveOut, tlbh;
    double funds;
    int quantity;
  } cases[] = {{0, -1, 1510.0, 505}, {1, 42, 1010.0, 305}, {1, -1, 1510.0, 505}, {0, 42, 1510.0, 505}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.leaveOut) + " " + std::to_string(c.tlbh));
    f.leaveOut = h.leaveOut = c.leaveOut;
    f.tlbh = h.tlbh = c.tlbh;
    double funds = -1;
    int outLen = 8;
    EXPECT_TRUE(Call("DorvaGN.FN71", &f, sizeof f, &funds, &outLen));
    EXPECT_DOUBLE_EQ(funds, c.funds);
    EXPECT_EQ(outLen, 8);
    int quantity = -1;
    outLen = 4;
    EXPECT_TRUE(Call("DorvaGN.FN72", &h, sizeof h, &quantity, &outLen));
    EXPECT_EQ(quantity, c.quantity);
  }

  // An account that is not there is a failure, not "nothing frozen".
  f.qsid = h.qsid = RecA()->nKind + 50;
  double funds = -1;
  int quantity = -1, outLen = 8;
  EXPECT_FALSE(Call("DorvaGN.FN71", &f, sizeof f, &funds, &outLen));
  EXPECT_FALSE(Call("DorvaGN.FN72", &h, sizeof h, &quantity, &outLen));
  EXPECT_EQ(funds, -1);
  EXPECT_EQ(quantity, -1);
}

// ---- FN73, FN75, FN77, FN83: the paired orders of the panel ----

PairedInfoRecord Info(int tlbh, const char* code, const char* account) {
  PairedInfoRecord r{};
  r.tlbh = tlbh;
  r.tl_status = 1;
  r.init_diff = 0.5;
  PutField(r.dm1, sizeof r.dm1, code);
  PutField(r.mc1, sizeof r.mc1, "浦发银行");
  r.wtsl1 = 1000;
  r.wtjg1 = 10.5;
  PutField(r.Zjzh1, sizeof r.Zjzh1, account);
  PutField(r.dm2, sizeof r.dm2, "600036");
  r.wtsl2 = 300;
  return r;
}

TEST_F(PairedServices, StoredPairedOrdersAreFoundListedAndSaved) {
  StorePairedRequest store{2, Info(51, "600000", kIdA)};
  std::int32_t answer = -1;
  int outLen = 4;
  ASSERT_TRUE(Call("DorvaGN.FN77", &store, sizeof store, &answer, &outLen));
  EXPECT_EQ(answer, 1);
  StorePairedRequestEx ex{1, Info(52, "000001", kIdB), 7, 8};
  ASSERT_TRUE(Call("DorvaGN.FN83", &ex, sizeof ex, &answer, &outLen));
  EXPECT_EQ(answer, 1);

  // One of them by number, with what the caller gave.
  PairedInfoQuery one{51};
  PairedInfoRecord got{};
  outLen = sizeof got;
  ASSERT_TRUE(Call("DorvaGN.FN75", &one, sizeof one, &got, &outLen));
  ASSERT_EQ(outLen, 185);
  EXPECT_EQ(+got.tlbh, 51);
  EXPECT_DOUBLE_EQ(+got.init_diff, 0.5);
  EXPECT_EQ(GetField(got.mc1, sizeof got.mc1), "浦发银行");
  EXPECT_EQ(GetField(got.Zjzh1, sizeof got.Zjzh1), kIdA);
  EXPECT_EQ(+got.wtsl2, 300);
  // A buffer stated too small for the record is not written past.
  struct {
    std::int32_t head = 0;
    unsigned char guard[181] = {};
  } small;
  outLen = sizeof small.head;
  EXPECT_FALSE(Call("DorvaGN.FN75", &one, sizeof one, &small, &outLen));
  EXPECT_EQ(outLen, 0);
  EXPECT_EQ(small.head, 0);
  EXPECT_EQ(small.guard[0], 0);
  one.tlbh = 77;
  outLen = sizeof got;
  EXPECT_TRUE(Call("DorvaGN.FN75", &one, sizeof one, &got, &outLen));
  EXPECT_EQ(outLen, 0);

  // All of them, as far as the buffer goes.
  PairedInfoQuery all{-1};
  std::vector<PairedInfoRecord> list(3);
  outLen = 400;
  ASSERT_TRUE(Call("DorvaGN.FN75", &all, sizeof all, list.data(), &outLen));
  EXPECT_EQ(outLen, 370);
  EXPECT_EQ(+list[0].tlbh, 51);
  EXPECT_EQ(+list[1].tlbh, 52);

  // The operator and the extra numbers are kept; the list is in the profile.
  {
    ScopedLock lock(PairedOrderLock);
    ScopedLock index(PairedOrderInfoLock);
    const TlInfo* t = FindTlInfo(52);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(+t->ntloperator, 1);
    EXPECT_EQ(+t->qsid1, 7);
    EXPECT_EQ(+t->qsid2, 8);
    EXPECT_EQ(+t->tlsj.year, 2026);
    ExchangeVipzhtlList(&Port(), TRUE);
    EXPECT_EQ(PairedOrderList.size(), 2u);
  }

  // A number that could never be found again stores nothing.
  StorePairedRequest bad{2, Info(0, "600000", kIdA)};
  answer = -1;
  EXPECT_FALSE(Call("DorvaGN.FN77", &bad, sizeof bad, &answer, &outLen));
  EXPECT_EQ(answer, 0);
  ScopedLock lock(PairedOrderLock);
  EXPECT_EQ(PairedOrderList.size(), 2u);
}

TEST_F(PairedServices, EndingAPairedOrder) {
  struct Case {
    const char* name;
    int ntloperator;
    int tl_status;
    int mode;
    int wantOperator;
    int wantStatus;
    int wantAccountOperator;  // the account's record follows only a change of the paired order
  } cases[] = {
      {"end by mode 2", 1, 1, 2, 2, 3, 2},
      {"end by mode 1", 1, 1, 1, 1, 5, 1},
      {"already ended by 3", 3, 1, 2, 3, 1, 3},
      {"finished", 1, 4, 2, 1, 4, 1},
      {"mode 2 twice", 2, 3, 2, 2, 3, 2},
  };
  int tlbh = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++tlbh;
    StorePairedRequest store{c.ntloperator, Info(tlbh, "600000", kIdA)};
    store.info.tl_status = static_cast<std::int8_t>(c.tl_status);
    std::int32_t answer = -1;
    int outLen = 4;
    ASSERT_TRUE(Call("DorvaGN.FN77", &store, sizeof store, &answer, &outLen));
    TlWtRecord* mine = AddPaired(RecA(), tlbh, {{1, "600000", 1, 100, 0}});
    mine->noperator = c.ntloperator;

    EndPairedRequest end{tlbh, static_cast<std::int8_t>(c.mode)};
    answer = -1;
    EXPECT_TRUE(Call("DorvaGN.FN73", &end, sizeof end, &answer, &outLen));
    EXPECT_EQ(answer, 1);
    ScopedLock lock(PairedOrderLock);
    ScopedLock index(PairedOrderInfoLock);
    const TlInfo* t = FindTlInfo(tlbh);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(+t->ntloperator, c.wantOperator);
    EXPECT_EQ(+t->tl_status, c.wantStatus);
    ScopedLock map(*RecA()->pTlMapLock);
    EXPECT_EQ(+mine->noperator, c.wantAccountOperator);
  }

  // An unknown paired order is not reported as ended.
  EndPairedRequest unknown{999, 2};
  std::int32_t answer = -1;
  int outLen = 4;
  EXPECT_FALSE(Call("DorvaGN.FN73", &unknown, sizeof unknown, &answer, &outLen));
  EXPECT_EQ(answer, 0);
}

// ---- FN78, FN81: one account's extended holdings and contracts ----

class PairedServices500 : public PairedServices {
 protected:
  PairedServices500() { SetParamsA({{500, 1}}); }
};

TEST_F(PairedServices500, ExtendedHoldingsCountRecords) {
  const std::string g = GddmOf(RecA(), 1);
  LoadAnswer(RecA(), {ExRow(RecA(), "600000", g, 100, 20), ExRow(RecA(), "600036", g, 300, 40),
                      ExRow(RecA(), "000001", GddmOf(RecA(), 0), 500, 60)});
  PairedAccountRequest q{};
  q.qsid = RecA()->nKind;
  PutField(q.account, sizeof q.account, RecA()->szAccountId);

  std::vector<HoldingRecordEx> out(3);
  int outLen = 2;
  EXPECT_FALSE(Call("DorvaGN.FN78", &q, sizeof q, out.data(), &outLen));
  EXPECT_EQ(outLen, 3);
  outLen = 3;
  ASSERT_TRUE(Call("DorvaGN.FN78", &q, sizeof q, out.data(), &outLen));
  EXPECT_EQ(outLen, 3);
  EXPECT_EQ(std::string(out[1].base.zqdm), "600036");
  EXPECT_EQ(+out[1].f721, 300);
  EXPECT_EQ(+out[1].f723, 40);
  EXPECT_DOUBLE_EQ(+out[1].f725, 4321.25);

  // Another kind: no such account, nothing written, the count kept.
  q.qsid += 50;
  outLen = 3;
  EXPECT_TRUE(Call("DorvaGN.FN78", &q, sizeof q, out.data(), &outLen));
  EXPECT_EQ(outLen, 3);
}

TEST_F(PairedServices500, ContractRecordOfAnAccount) {
  int rows = 0, slot = -1;
  ASSERT_TRUE(SendRequest(host::fn::kStockList, RecA(), &rows, &slot, 0, TRUE));
  ASSERT_EQ(LoadStockList(RecA(), slot), 1);

  ContractRequest q{};
  q.qsid = RecA()->nKind;
  PutField(q.account, sizeof q.account, RecA()->szAccountId);
  struct Case {
    const char* code;
    int outLen;
  } cases[] = {{"600036", 36}, {"", 0}, {"999999", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    PutField(q.contract, sizeof q.contract, c.code);
    ContractRecord r{};
    int outLen = sizeof r;
    EXPECT_TRUE(Call("DorvaGN.FN81", &q, sizeof q, &r, &outLen));
    EXPECT_EQ(outLen, c.outLen);
    if (c.outLen) {
      EXPECT_EQ(std::string(r.code), "600036");
      EXPECT_EQ(+r.value542, 100);
    }
  }
  // A size query writes nothing and says how much the record needs.
  PutField(q.contract, sizeof q.contract, "600036");
  int outLen = 0;
  EXPECT_TRUE(Call("DorvaGN.FN81", &q, sizeof q, nullptr, &outLen));
  EXPECT_EQ(outLen, 36);
}

}  // namespace
