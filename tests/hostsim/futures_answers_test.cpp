// The simulated broker's futures answers: contracts in the contract list
// (1506) with their step as listed, positions (1502) in their columns with
// the host's hidden ones, and the available quantities (110 asked with
// field 213 = 81) after the answer's first row.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/answer.h"
#include "sim_fixture.h"

namespace {

namespace f = host::field;
namespace fn = host::fn;
using hostsim::SimAnswer;
using hostsim::SimRow;

class FuturesAnswers : public hostsim_test::SimFixture {
 protected:
  FuturesAnswers() {
    host_->AddFuturesContract({"IF2601", "沪深2601", 26, "0.2", "300"}, 3800.0);
    host_->AddFuturesContract({"SR901", "白糖901", 21, "1", "10"}, 5500.0);
    host_->Broker().Futures().SetPositions("A1", {{"IF2601", 0, 3, 1, 3790.0, 1800.0, "T1"},
                                                  {"SR901", 1, 2, 0, 5510.0, -20.0, "Z1"}});
    host_->Broker().Futures().SetAvailable("A1", {11, 12, 3, 2, 1, 0});
  }
  SimAnswer Ask(WORD function, SimRow r = {}) { return host_->Broker().Execute(function, r, "A1"); }
};

TEST_F(FuturesAnswers, ContractsAreListedOnceWithTheirExchangeAndStep) {
  const SimAnswer a = Ask(fn::kStockList);
  int contracts = 0;
  for (const SimRow& r : a.rows) {
    if (r.at(f::kCode) != "IF2601") continue;
    ++contracts;
    EXPECT_EQ(r.at(f::kMarketFlag), "26");
    EXPECT_EQ(r.at(f::kPriceTick), "0.2");
    EXPECT_EQ(r.at(f::kName), "沪深2601");
  }
  EXPECT_EQ(contracts, 1);
  EXPECT_EQ(a.rows.size(), 4u) << "two stocks, two contracts";
  const auto q = host_->Quotes().Get("SR901");
  ASSERT_TRUE(q);
  EXPECT_EQ(q->decimals, 0);
  EXPECT_DOUBLE_EQ(q->tick, 1.0);
}

TEST_F(FuturesAnswers, PositionsCarryTheirSideLotsAndResult) {
  const SimAnswer a = Ask(fn::kFuturesPositions);
  ASSERT_EQ(a.rows.size(), 2u);
  EXPECT_EQ(a.rows[0].at(f::kRemark), "买入");
  EXPECT_EQ(a.rows[0].at(f::kHolding721), "3");
  EXPECT_EQ(a.rows[0].at(f::kHolding723), "");
  EXPECT_EQ(a.rows[0].at(f::kFuturesToday756), "1");
  EXPECT_EQ(a.rows[0].at(f::kAccountClass), "26");
  EXPECT_EQ(a.rows[1].at(f::kRemark), "卖出");
  EXPECT_EQ(a.rows[1].at(f::kHolding723), "2");
  EXPECT_EQ(a.rows[1].at(f::kFloatingPl), "-20.00");
  EXPECT_EQ(a.rows[1].at(f::kGddm), "Z1");
  int hidden = 0;
  for (const auto& c : hostsim::AnswerColumns(fn::kFuturesPositions)) hidden += c.hidden ? 1 : 0;
  EXPECT_EQ(hidden, 2);
  EXPECT_TRUE(host_->Broker().Execute(fn::kFuturesPositions, {}, "nobody").returnCode != 0);
}

TEST_F(FuturesAnswers, AvailableQuantitiesOnlyForTheFuturesRequest) {
  const SimAnswer a = Ask(fn::kMaxQuantity, {{f::kHoldingKind213, "81"}, {f::kCode, "IF2601"}});
  ASSERT_EQ(a.rows.size(), 2u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(a.rows[1].at(f::kBuyOpen + i), std::to_string(std::array{11, 12, 3, 2, 1, 0}[i]));
  const SimAnswer stock = Ask(fn::kMaxQuantity, {{f::kCode, "600000"}, {f::kLastPrice, "10"}});
  ASSERT_EQ(stock.rows.size(), 1u);
  EXPECT_EQ(stock.rows[0].at(f::kSellable), "10000");
}

}  // namespace
