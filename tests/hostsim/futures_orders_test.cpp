// Futures orders at the simulated broker: a 202 with field 321 = 1 is kept
// as an order of the account and fills by price against the contract's
// ladder, leaving cash and stock holdings alone; market orders (67/68) take
// the ladder at once and cancel their rest.
#include <string>

#include <gtest/gtest.h>

#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/request_hub.h"
#include "hostsim/sim_job.h"
#include "sim_fixture.h"

namespace {

namespace f = host::field;
namespace fn = host::fn;
using hostsim::SimAnswer;
using hostsim::SimRow;

class FuturesOrders : public hostsim_test::SimFixture {
 protected:
  FuturesOrders() {
    host_->AddStock("IF2601", "沪深2601", 3800.0, 0, 20);
    // bid 3800.0 / 3799.8, ask 3800.2 / 3800.4, 5 lots each.
    host_->Quotes().SetBook("IF2601", {{3800.0, 5}, {3799.8, 5}}, {{3800.2, 5}, {3800.4, 5}});
  }
  static SimRow Row(const std::string& direction, const std::string& price, long long lots, int openClose = 0) {
    return {{f::kAccountId, "A1"},     {f::kDirection, direction},   {f::kGddm, "T0001"},
            {f::kCode, "IF2601"},      {f::kPrice, price},           {f::kQuantity, std::to_string(lots)},
            {f::kAccountClass, "26"},  {f::kOpenClose, std::to_string(openClose)},
            {f::kHedge, "0"},          {f::kPriceType, "0"},         {f::kQhFlag, "1"}};
  }
  SimAnswer Order(const SimRow& r) { return host_->Broker().Execute(fn::kOrder, r, "A1"); }
};

TEST_F(FuturesOrders, RefusalsNameTheFault) {
  struct Case {
    SimRow row;
    const char* text;
  };
  SimRow unknown = Row("0", "3800.0", 1);
  unknown[f::kCode] = "IF9999";
  SimRow badOffset = Row("0", "3800.0", 1);
  badOffset[f::kOpenClose] = "5";
  const Case cases[] = {
      {unknown, "合约代码不存在"},
      {Row("2", "3800.0", 1), "买卖方向错误"},
      {Row("0", "3800.0", 0), "委托数量错误"},
      {Row("0", "0", 1), "委托价格错误"},
      {Row("0", "9999", 1), "委托价格超出涨跌停限制"},
      {badOffset, "开平标志错误"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SimAnswer a = Order(c.row);
    EXPECT_NE(a.returnCode, 0);
    EXPECT_EQ(a.errorText, c.text);
  }
  EXPECT_TRUE(host_->Broker().Account("A1")->orders.empty());
}

TEST_F(FuturesOrders, LimitOrderRestsThenFillsWithoutTouchingCashOrHoldings) {
  // One lot is not a stock's round lot, and no funds are frozen for it.
  SimAnswer a = Order(Row("0", "3799.0", 3, 1));
  ASSERT_EQ(a.returnCode, 0) << a.errorText;
  ASSERT_EQ(a.rows.size(), 1u);
  auto acc = host_->Broker().Account("A1");
  ASSERT_EQ(acc->orders.size(), 1u);
  const hostsim::SimOrder o = acc->orders[0];
  EXPECT_TRUE(o.futures);
  EXPECT_EQ(o.number, a.rows[0].at(f::kOrderNumber));
  EXPECT_EQ(o.gddm, "T0001");
  EXPECT_EQ(o.accountClass, 26);
  EXPECT_EQ(o.openClose, 1);
  EXPECT_EQ(o.filled, 0);
  EXPECT_DOUBLE_EQ(acc->frozen, 0);

  host_->Quotes().Move("IF2601", 3798.0);  // asks from 3798.2: crossed
  acc = host_->Broker().Account("A1");
  EXPECT_EQ(acc->orders[0].filled, 3);
  ASSERT_EQ(acc->fills.size(), 1u);
  EXPECT_EQ(acc->fills[0].orderNumber, o.number);
  EXPECT_DOUBLE_EQ(acc->balance, 100000);
  EXPECT_DOUBLE_EQ(acc->frozen, 0);
  EXPECT_TRUE(acc->holdings.empty());

  // The orders query shows it with its open/close flag.
  const SimAnswer orders = host_->Broker().Execute(fn::kOrdersNew, {}, "A1");
  ASSERT_EQ(orders.rows.size(), 1u);
  EXPECT_EQ(orders.rows[0].at(f::kOpenClose), "1");
  EXPECT_EQ(orders.rows[0].at(f::kFilledQuantity), "3");
}

TEST_F(FuturesOrders, MarketOrdersTakeTheLadderAndCancelTheRest) {
  struct Case {
    const char* direction;
    long long lots;
    long long filled;
    double firstPrice;
  };
  const Case cases[] = {
      {"67", 3, 3, 3800.2},   // buy: the best ask covers it
      {"68", 12, 10, 3800.0},  // sell: both bids, 2 lots left over
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    host_->Quotes().SetBook("IF2601", {{3800.0, 5}, {3799.8, 5}}, {{3800.2, 5}, {3800.4, 5}});
    const size_t before = host_->Broker().Account("A1")->orders.size();
    const SimAnswer a = Order(Row(c.direction, "0", c.lots));
    ASSERT_EQ(a.returnCode, 0) << a.errorText;
    auto acc = host_->Broker().Account("A1");
    ASSERT_EQ(acc->orders.size(), before + 1);
    const hostsim::SimOrder& o = acc->orders.back();
    EXPECT_EQ(o.direction, std::string(c.direction) == "67" ? 0 : 1);
    EXPECT_EQ(o.filled, c.filled);
    EXPECT_EQ(o.cancelled, c.lots - c.filled);
    EXPECT_FALSE(o.Open());
    ASSERT_FALSE(acc->fills.empty());
    EXPECT_DOUBLE_EQ(acc->fills[acc->fills.size() - (c.filled > 5 ? 2 : 1)].price, c.firstPrice);
  }
}

TEST_F(FuturesOrders, CancelTakesBackTheRestAndStockOrdersStayAsTheyWere) {
  SimAnswer a = Order(Row("1", "3805.0", 2));
  ASSERT_EQ(a.returnCode, 0) << a.errorText;
  const std::string number = a.rows[0].at(f::kOrderNumber);
  const SimAnswer c = host_->Broker().Execute(fn::kCancel, {{f::kAccountId, "A1"}, {f::kOrderNumber, number}}, "A1");
  ASSERT_EQ(c.returnCode, 0) << c.errorText;
  auto acc = host_->Broker().Account("A1");
  EXPECT_EQ(acc->orders[0].cancelled, 2);
  EXPECT_DOUBLE_EQ(acc->frozen, 0);

  // Without field 321 the same request is a stock order, with its checks.
  SimRow stock = Row("0", "3800.0", 3);
  stock.erase(f::kQhFlag);
  EXPECT_EQ(Order(stock).errorText, "委托数量错误");
}

TEST_F(FuturesOrders, TheEventLogShowsTheRequestAndItsAnswer) {
  hostsim::SimJob* job = static_cast<hostsim::SimJob*>(client_->CreateJob(0, 0));
  for (const auto& [field, text] : Row("0", "3799.0", 1)) job->SetFieldText(field, text.c_str(), 0);
  job->SetFunction(fn::kOrder);
  job->Send(nullptr, 0, 0, job->GetSerial());
  ASSERT_EQ(job->Wait(0, 0), 0);
  EXPECT_EQ(job->GetReturnCode(), 0);
  job->Release();
  std::string lines;
  for (const hostsim::Event* e : host_->Events().Since(0)) lines += e->text + "\n";
  EXPECT_NE(lines.find("request 202"), std::string::npos) << lines;
  EXPECT_NE(lines.find("321=1"), std::string::npos) << lines;
  EXPECT_NE(lines.find("answer 202"), std::string::npos) << lines;
  EXPECT_NE(lines.find("ok, order number"), std::string::npos) << lines;
}

}  // namespace
