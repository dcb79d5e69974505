// The program-trading order functions (FN254 stocks, FN265 stocks and
// futures) as a program-trading client calls them through slot 25: the
// order that reaches the simulated broker, the answer record on
// acceptance, refusal and a lost answer, and the host refresh that follows
// every 5001st order of an account.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/order_cache.h"
#include "accounts/request_layer.h"
#include "accounts/stock_list.h"
#include "api/caller_requests.h"
#include "api/orders_records.h"
#include "api/program_records.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/client_info.h"
#include "module/order_record.h"
#include "platform/kernel/sync.h"
#include "platform/files/debug_output.h"
#include "platform/text/cp936.h"
#include "tests/api/service_fixture.h"

namespace {

namespace f = host::field;

class ProgramOrders : public service_test::ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    Host().AddStock("600000", "浦发银行", 10.00, 1);
    LogIn();
    ASSERT_NE(RecA(), nullptr);
  }

  ProgramWtRequest Stock(double price, int quantity) {
    ProgramWtRequest q{};
    PutField(q.account, sizeof q.account, RecA()->szRequestAccount);
    PutField(q.zqdm, sizeof q.zqdm, "600000");
    PutField(q.zqmc, sizeof q.zqmc, "浦发银行");
    q.bsflag = 0;
    q.priceMode = 0;
    q.price = price;
    q.priceType = 5;  // not sent outside price mode 1
    q.quantity = quantity;
    PutField(q.userKey, sizeof q.userKey, RecA()->szUserKey);
    q.field0 = 30;
    q.field1 = 1;
    q.priceThird = 3;
    return q;
  }

  ProgramWtRecord Record(const char* code, double price, int quantity) {
    ProgramWtRecord r{};
    PutField(r.account, sizeof r.account, RecA()->szRequestAccount);
    PutField(r.code, sizeof r.code, code);
    r.bsflag = 0;
    r.price = price;
    r.quantity = quantity;
    r.f329 = 3;  // the decimals the price travels with
    PutField(r.userKey, sizeof r.userKey, RecA()->szUserKey);
    return r;
  }

  ProgramWtResult Place(const ProgramWtRequest& q) {
    ProgramWtResult r{};
    int outLen = sizeof r;
    EXPECT_TRUE(Call("DorvaGN.FN254", &q, sizeof q, &r, &outLen));
    EXPECT_EQ(outLen, static_cast<int>(sizeof r));  // not touched
    return r;
  }

  std::vector<hostsim::SentRequest> Orders() const {
    std::vector<hostsim::SentRequest> out;
    for (auto& s : const_cast<ProgramOrders*>(this)->Host().Requests().Sent())
      if (s.function == host::fn::kOrder) out.push_back(s);
    return out;
  }

  static std::string Field(const hostsim::SentRequest& s, int field) {
    auto it = s.fields.find(field);
    return it == s.fields.end() ? std::string("<none>") : it->second;
  }
};

TEST_F(ProgramOrders, StockOrderReachesTheBrokerWithTheCallersPriceAndQuantity) {
  const ProgramWtResult r = Place(Stock(10.05, 300));
  ASSERT_EQ(+r.result, kProgramWtAccepted) << GetField(r.reason, sizeof r.reason);
  const std::string number = GetField(r.wtbh, sizeof r.wtbh);
  EXPECT_FALSE(number.empty());
  const std::string gddm = *Host().Broker().ShareholderCodeOf(kIdA, 1);
  EXPECT_EQ(GetField(r.gddm, sizeof r.gddm), gddm);
  EXPECT_EQ(+r.zhlb, 1);

  const auto sent = Orders();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NEAR(std::stod(Field(sent[0], f::kPrice)), 10.05, 1e-5);
  EXPECT_EQ(Field(sent[0], f::kQuantity), "300");
  EXPECT_EQ(Field(sent[0], f::kPriceType), "0");
  EXPECT_EQ(Field(sent[0], f::kCode), "600000");
  EXPECT_EQ(Field(sent[0], f::kGddm), gddm);
  EXPECT_EQ(Field(sent[0], f::kAutoCancel0), "30");
  EXPECT_EQ(Field(sent[0], f::kAutoCancel1), "1");

  const auto order = Host().Broker().FindOrder(kIdA, number);
  ASSERT_TRUE(order.has_value());
  EXPECT_EQ(+order->quantity, 300);
  EXPECT_NEAR(+order->price, 10.05, 1e-5);
  EXPECT_EQ(RecA()->nProgramWtCount, 1);
}

TEST_F(ProgramOrders, PriceModeOneSendsTheCallersPriceType) {
  ProgramWtRequest q = Stock(10.05, 300);
  q.priceMode = 1;
  q.priceType = 2;
  Place(q);
  const auto sent = Orders();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NEAR(std::stod(Field(sent[0], f::kPrice)), 1.0, 1e-6);
  EXPECT_EQ(Field(sent[0], f::kPriceType), "2");
}

TEST_F(ProgramOrders, RefusedLostAndUnplacedOrdersAreToldApart) {
  struct Case {
    const char* name;
    bool fail, drop;
    const char* userKey;
    std::int32_t result;
    std::string reason;
    size_t sent;
  } cases[] = {
      {"refused", true, false, nullptr, kProgramWtRefused, "资金不足", 1},
      {"answer lost", false, true, nullptr, kProgramWtUnknown, kTextWtTimeout, 1},
      {"no such account", false, false, "nobody", kProgramWtRefused, "没有找到对应的连接信息!", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host().Requests().ClearPolicies();
    if (c.fail) Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Failure("资金不足"));
    if (c.drop) Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Drop());
    const size_t before = Orders().size();
    ProgramWtRequest q = Stock(10.0, 100);
    if (c.userKey) PutField(q.userKey, sizeof q.userKey, c.userKey);
    ProgramWtResult r = Place(q);
    EXPECT_EQ(+r.result, c.result);
    EXPECT_EQ(GetField(r.reason, sizeof r.reason), c.reason);
    EXPECT_EQ(GetField(r.wtbh, sizeof r.wtbh), "");
    EXPECT_EQ(Orders().size() - before, c.sent);
  }
  Host().Requests().ClearPolicies();
  Host().Requests().ReleaseDropped();
}

TEST_F(ProgramOrders, EveryFiveThousandAndFirstOrderRefreshesTheHostClient) {
  RecA()->nProgramWtCount = 4999;
  const int before = Port().Call166Count();
  Place(Stock(10.0, 100));  // the 5000th
  EXPECT_EQ(Port().Call166Count(), before);
  EXPECT_EQ(RecA()->nProgramWtCount, 5000);
  // The 5001st counts also when it is refused.
  Host().Requests().SetPolicy(host::fn::kOrder, hostsim::FunctionPolicy::Failure("资金不足"));
  Place(Stock(10.0, 100));
  EXPECT_EQ(Port().Call166Count(), before + 1);
  EXPECT_EQ(RecA()->nProgramWtCount, 0);
  // A request that is not sent (no shareholder code for the market) counts
  // as well.
  Host().Requests().ClearPolicies();
  hostsim::Quote odd;
  odd.code = "700001";
  odd.name = "无股东代码";
  odd.accountClass = 7;  // a class no shareholder code is kept for
  odd.last = 10.0;
  Host().Quotes().Set(odd);
  ProgramWtRequest q = Stock(10.0, 100);
  PutField(q.zqdm, sizeof q.zqdm, "700001");
  const size_t sent = Orders().size();
  EXPECT_EQ(+Place(q).result, kProgramWtRefused);
  EXPECT_EQ(Orders().size(), sent);
  EXPECT_EQ(RecA()->nProgramWtCount, 1);
}

// An account without shareholder rows: whatever is left in the first row's
// place is no row of it, and an order never carries its code. Without a
// code for the market nothing is sent.
TEST_F(ProgramOrders, AnAccountWithoutShareholderRowsNeverUsesALeftoverRow) {
  Host().AddStock("000001", "平安银行", 10.00, 0);
  ClientInfo* rec = RecA();
  const std::string own = *Host().Broker().ShareholderCodeOf(kIdA, 1);
  rec->GddmSetMarks[GddmDefaultMark(MarketSlotOfClass(0))] = 0;  // no class-0 code
  rec->GddmRowCount = 0;
  struct Case {
    const char* code;
    SHORT leftoverClass;  // the leftover row claims the security's class
    std::int32_t result;
    std::string gddm;  // sent, or "" for nothing sent
  } cases[] = {
      {"600000", 1, kProgramWtAccepted, own},
      {"000001", 0, kProgramWtRefused, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    GddmRow& leftover = rec->Gddms[0];
    std::snprintf(leftover.gddm, sizeof leftover.gddm, "%s", "LEFTOVER");
    leftover.nzhlb = c.leftoverClass;
    leftover.bCredit = 0;
    const size_t before = Orders().size();
    ProgramWtRequest q = Stock(10.0, 100);
    PutField(q.zqdm, sizeof q.zqdm, c.code);
    const ProgramWtResult r = Place(q);
    EXPECT_EQ(+r.result, c.result) << GetField(r.reason, sizeof r.reason);
    const auto sent = Orders();
    if (c.gddm.empty()) {
      EXPECT_EQ(sent.size(), before);
      EXPECT_EQ(GetField(r.reason, sizeof r.reason), kTextNoGddm);
    } else {
      ASSERT_EQ(sent.size(), before + 1);
      EXPECT_EQ(Field(sent.back(), f::kGddm), c.gddm);
      EXPECT_EQ(GetField(r.gddm, sizeof r.gddm), c.gddm);
    }
  }
}

// A stock record order of FN265 passes the one order check as it goes: a
// code of a market the account holds no shareholder code of, a code the
// host does not know or a price the code's decimals cannot carry sends
// nothing, and the check's text is the refusal, as the host's would be.
TEST_F(ProgramOrders, Fn265StockRecordsPassTheOrderCheck) {
  Host().AddStock("000001", "平安银行", 10.00, 0);
  RecA()->GddmSetMarks[GddmDefaultMark(MarketSlotOfClass(0))] = 0;  // no Shenzhen code
  struct Case {
    const char* what;
    const char* code;
    double price;
    std::string reason;
  } cases[] = {
      {"no code of the market", "000001", 10.0, "err:该帐户没有此市场的股东代码!"},
      {"a code the host does not know", "688999", 10.0, "err:证券代码 688999 无此证券，委托未发出!"},
      {"three decimals of a two-decimal stock", "600000", 10.123, "err:600000 的委托价格最多2位小数: 10.123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramWtRecord rec = Record(c.code, c.price, 100);
    ProgramQhWtResult r{};
    int outLen = 0;
    ASSERT_TRUE(Call("DorvaGN.FN265", &rec, sizeof rec, &r, &outLen));
    EXPECT_EQ(+r.result, kProgramWtRefused);
    EXPECT_EQ(GetField(r.reason, sizeof r.reason), c.reason);
  }
  EXPECT_TRUE(Orders().empty());
}

// The debugger output can be read by any program: neither the caller's key
// nor its order line (code, shareholder code, price, quantity) goes there.
TEST_F(ProgramOrders, NoKeyOrOrderLineInTheDebuggerOutput) {
  std::mutex mu;
  std::string debug;
  SetDebugOutputSink([&](std::string_view text) {
    std::lock_guard lk(mu);
    debug.append(text).append("\n");
  });
  ProgramWtRecord rec = Record("600000", 10.27, 1300);
  ProgramQhWtResult r{};
  int outLen = sizeof r;
  ASSERT_TRUE(Call("DorvaGN.FN265", &rec, sizeof rec, &r, &outLen));
  SetDebugOutputSink({});
  ASSERT_EQ(+r.result, kProgramWtAccepted) << GetField(r.reason, sizeof r.reason);
  const std::string key = RecA()->szUserKey;
  const std::string gddm = *Host().Broker().ShareholderCodeOf(kIdA, 1);
  EXPECT_NE(debug.find("下单over"), std::string::npos);
  for (const std::string& text : {key.substr(key.size() - 4), std::string("600000"), gddm, std::string("10.27"),
                                  std::string("1300")}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(debug.find(text), std::string::npos) << debug;
  }
}

TEST_F(ProgramOrders, RecordOrdersOfFn265) {
  // A stock order.
  ProgramWtRecord rec = Record("600000", 10.2, 200);
  ProgramQhWtResult r{};
  int outLen = 0;
  ASSERT_TRUE(Call("DorvaGN.FN265", &rec, sizeof rec, &r, &outLen));
  EXPECT_EQ(outLen, 135);
  ASSERT_EQ(+r.result, kProgramWtAccepted) << GetField(r.reason, sizeof r.reason);
  auto sent = Orders();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Field(sent[0], f::kQuantity), "200");
  EXPECT_NEAR(std::stod(Field(sent[0], f::kPrice)), 10.2, 1e-5);
  EXPECT_EQ(Field(sent[0], f::kQhFlag), "0");
  EXPECT_TRUE(Host().Broker().FindOrder(kIdA, GetField(r.wtbh, sizeof r.wtbh)).has_value());

  // A futures contract the account does not know goes out as given; the
  // simulated broker trades no futures and refuses it.
  rec = Record("IF2501", 4000, 1);
  rec.qhflag = 1;
  rec.kpflag = 0;
  r = {};
  ASSERT_TRUE(Call("DorvaGN.FN265", &rec, sizeof rec, &r, &outLen));
  EXPECT_EQ(+r.result, kProgramWtRefused);
  EXPECT_EQ(GetField(r.reason, sizeof r.reason).rfind("err:", 0), 0u);
  sent = Orders();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Field(sent[1], f::kCode), "IF2501");
  EXPECT_EQ(Field(sent[1], f::kQhFlag), "1");
  EXPECT_EQ(Field(sent[1], f::kAccountClass), "0");

  // A user key of no account.
  rec = Record("600000", 10.2, 200);
  PutField(rec.userKey, sizeof rec.userKey, "nobody");
  r = {};
  ASSERT_TRUE(Call("DorvaGN.FN265", &rec, sizeof rec, &r, &outLen));
  EXPECT_EQ(+r.result, kProgramWtRefused);
  EXPECT_EQ(GetField(r.reason, sizeof r.reason), "没有找到帐户nobody");

  // No answer buffer: nothing is sent.
  rec = Record("600000", 10.2, 200);
  outLen = 0;
  EXPECT_FALSE(Call("DorvaGN.FN265", &rec, sizeof rec, nullptr, &outLen));
  EXPECT_EQ(Orders().size(), 2u);
}

// A futures record order of an account whose contract map (its stock
// list) knows the contract: the contract's code and exchange class and the
// shareholder code of that class from the cached query 1122 go out; the
// cached order keeps what was sent and the record's own values; the steps
// are traced.
class ProgramFutures : public ProgramOrders {
 protected:
  ProgramFutures() {
    SetParamsA({{500, 1}});  // an account with a stock list
    SetCodesA({{1, "A10001", ""}, {0, "010001", ""}, {7, "F70001", "S7"}});
  }
  void SetUp() override {
    hostsim::Quote contract;
    contract.code = "IF2501";
    contract.name = "沪深300股指2501";
    contract.market = 7;
    contract.accountClass = 7;
    contract.last = 4000;
    Host().Quotes().Set(contract);
    ProgramOrders::SetUp();
    if (HasFatalFailure()) return;
    int rows = 0, slot = -1;
    ASSERT_TRUE(SendRequest(host::fn::kStockList, RecA(), &rows, &slot, 0, TRUE));
    ASSERT_EQ(LoadStockList(RecA(), slot), 1);
    ASSERT_TRUE(SendRequest(host::fn::kShareholderCodes, RecA(), &rows, &slot, 0, TRUE));
  }
};

TEST_F(ProgramFutures, KnownContractGoesOutWithItsExchangeAndShareholderCode) {
  ProgramWtRecord rec = Record("if2501", 4000, 2);
  rec.qhflag = 1;
  rec.kpflag = 0;
  rec.f329 = 2;
  rec.f330 = 0.2;
  rec.f331 = 5;
  ProgramQhWtResult r{};
  int outLen = sizeof r;
  const size_t mark = MainLines().size();
  ASSERT_TRUE(Call("DorvaGN.FN265", &rec, sizeof rec, &r, &outLen));
  const auto sent = Orders();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Field(sent[0], f::kCode), "IF2501");
  EXPECT_EQ(Field(sent[0], f::kAccountClass), "7");
  EXPECT_EQ(Field(sent[0], f::kGddm), "F70001");
  EXPECT_EQ(Field(sent[0], f::kSeat), "S7");
  ASSERT_EQ(+r.result, kProgramWtAccepted) << GetField(r.reason, sizeof r.reason);

  const std::string number = GetField(r.wtbh, sizeof r.wtbh);
  {
    ScopedLock lock(*RecA()->pWtLock);
    const WtRecord* o = FindWtRecord(RecA(), number.c_str());
    ASSERT_NE(o, nullptr);
    EXPECT_STREQ(o->zqdm, "IF2501");
    EXPECT_STREQ(o->gddm, "F70001");
    EXPECT_EQ(o->zhlb, 7);
    EXPECT_EQ(+o->setcode, 5);  // the record's field-331 value
    EXPECT_EQ(o->scflag, 0);
    EXPECT_EQ(o->qhxsflag, 2);
    EXPECT_DOUBLE_EQ(o->zxbddw, 0.2);
    EXPECT_EQ(o->nqhscflag, 5);
    EXPECT_EQ(o->bqhflag, 1);
    EXPECT_DOUBLE_EQ(o->wtjg, 4000);
  }

  std::vector<std::string> steps;
  const auto lines = MainLines();
  for (size_t i = mark; i < lines.size(); ++i)
    if (lines[i].rfind("KR6_WtNewBuySell4...", 0) == 0) steps.push_back(lines[i].substr(20));
  const std::vector<std::string> want = {"1", "1...1", "2", "3", "4", "5", "1...2", "1...3", "6", "7", "9", "11"};
  EXPECT_EQ(steps, want);
}

}  // namespace
