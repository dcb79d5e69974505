// The simulated broker: order entry and its refusals, fills against the
// quote ladder, T+1 sellable quantity, cancels and the query answers.
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/host_codes.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "sim_fixture.h"

namespace {

namespace f = host::field;
namespace fn = host::fn;
using hostsim::SimAnswer;
using hostsim::SimRow;
using hostsim_test::SimFixture;

// The tests call the simulated broker directly, with no network or module between. Account A1
// starts with 100000 in cash, and 600000 is quoted at 10.00. Orders are matched when they are
// entered and again whenever the quote's book is set or moved.
class Broker : public SimFixture {
 protected:
  // Direction 0 buys and 1 sells. An accepted order answers with one row holding its number; a
  // refused one has an error text and no rows.
  SimAnswer Order(int direction, const std::string& code, const std::string& price, long long qty) {
    SimRow r = {{f::kAccountId, "A1"}, {f::kDirection, std::to_string(direction)}, {f::kCode, code},
                {f::kPrice, price}, {f::kQuantity, std::to_string(qty)}};
    return host_->Broker().Execute(fn::kOrder, r, "A1");
  }
  // Also used for cancels, which go through Execute like the queries.
  SimAnswer Query(WORD function, SimRow r = {}) { return host_->Broker().Execute(function, r, "A1"); }
  // Null when the account does not hold the code. The pointer leads into the account passed in and
  // is valid only as long as that is.
  const hostsim::SimHolding* Holding(const hostsim::SimAccount& a, const std::string& code) {
    for (auto& h : a.holdings)
      if (h.code == code) return &h;
    return nullptr;
  }
};

// Each entry breaks one rule and is otherwise acceptable, so the text shows which check refused
// it.
TEST_F(Broker, Refusals) {
  host_->Broker().SetHolding("A1", "600000", 1000, 9.0, 400);  // 600 sellable
  // The price band around 10.00 runs from 9.00 to 11.00, so 11.01 and 8.99 lie one cent outside.
  // 150 shares are no whole lot of 100, 100000 shares would cost 1,000,000, and 700 exceed the 600
  // sellable.
  struct Case {
    int direction;
    const char* code;
    const char* price;
    long long qty;
    const char* text;
  } cases[] = {
      {0, "999999", "10.00", 100, "证券代码不存在"},
      {0, "600000", "10.00", 150, "委托数量错误"},
      {0, "600000", "0", 100, "委托价格错误"},
      {0, "600000", "11.01", 100, "委托价格超出涨跌停限制"},
      {0, "600000", "8.99", 100, "委托价格超出涨跌停限制"},
      {0, "600000", "10.00", 100000, "可用资金不足"},
      {1, "600000", "10.00", 700, "可卖股份不足"},
      {1, "000001", "12.00", 100, "可卖股份不足"},
      {2, "600000", "10.00", 100, "买卖方向错误"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SimAnswer a = Order(c.direction, c.code, c.price, c.qty);
    EXPECT_NE(a.returnCode, 0);
    EXPECT_EQ(a.errorText, c.text);
    EXPECT_TRUE(a.rows.empty());
  }
  // A refusal leaves nothing behind, neither an order in the list nor frozen cash.
  EXPECT_TRUE(host_->Broker().Account("A1")->orders.empty());
  EXPECT_EQ(host_->Broker().Account("A1")->frozen, 0);
  // A wrong shareholder code is refused too.
  SimRow r = {{f::kDirection, "0"}, {f::kCode, "600000"}, {f::kPrice, "10.00"}, {f::kQuantity, "100"},
              {f::kGddm, "0A1"}};
  EXPECT_EQ(host_->Broker().Execute(fn::kOrder, r, "A1").errorText, "股东代码错误");
  // The shareholder code is still wrong here, yet the account is what gets reported: it is looked
  // up first.
  EXPECT_EQ(host_->Broker().Execute(fn::kOrder, r, "NOPE").errorText, "资金帐号不存在");
}

// Follows one buy from resting to filled. At each stage the frozen cash must equal the unfilled
// shares times the limit.
TEST_F(Broker, RestingBuyFillsInPartsAsTheQuoteCrosses) {
  // Ladder: bid 10.00, ask 10.01 .. 10.05, 10000 shares a level.
  SimAnswer a = Order(0, "600000", "10.00", 3000);
  ASSERT_EQ(a.returnCode, 0) << a.errorText;
  ASSERT_EQ(a.rows.size(), 1u);
  std::string number = a.rows[0].at(f::kOrderNumber);
  EXPECT_FALSE(number.empty());
  auto acc = host_->Broker().Account("A1");
  // The limit of 10.00 is below the best ask of 10.01, so nothing trades and 3000 * 10.00 = 30000
  // is frozen.
  EXPECT_EQ(acc->orders[0].filled, 0);
  EXPECT_DOUBLE_EQ(acc->frozen, 30000);

  // An ask of 1000 shares at 10.00 fills part.
  host_->Quotes().SetBook("600000", {{9.99, 5000}}, {{10.00, 1000}, {10.02, 5000}});
  acc = host_->Broker().Account("A1");
  EXPECT_EQ(acc->orders[0].filled, 1000);
  EXPECT_EQ(acc->orders[0].Status(), "部成");
  ASSERT_EQ(acc->fills.size(), 1u);
  // 1000 shares at 10.00 are paid for; the 2000 still open keep 20000 frozen.
  EXPECT_DOUBLE_EQ(acc->balance, 100000 - 10000);
  EXPECT_DOUBLE_EQ(acc->frozen, 20000);

  // The price gaps down through it: the resting order trades at its own
  // limit, not at the asks below it.
  host_->Quotes().Move("600000", 9.90);  // asks 9.91 ...
  acc = host_->Broker().Account("A1");
  EXPECT_EQ(acc->orders[0].filled, 3000);
  EXPECT_FALSE(acc->orders[0].Open());
  EXPECT_EQ(acc->orders[0].Status(), "已成");
  EXPECT_NEAR(acc->balance, 100000 - 3000 * 10.00, 1e-6);
  ASSERT_EQ(acc->fills.size(), 2u);
  EXPECT_DOUBLE_EQ(acc->fills[1].price, 10.00);
  EXPECT_NEAR(acc->frozen, 0, 1e-6);
  const auto* h = Holding(*acc, "600000");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->quantity, 3000);
  EXPECT_EQ(h->boughtToday, 3000);
  EXPECT_EQ(h->Sellable(), 0) << "today's buys are not sellable";
}

// An incoming order trades at the prices it finds, best first, unlike a resting one, which trades
// at its own limit. Here 500 shares go at 10.00 and the other 500 at 9.99.
TEST_F(Broker, MarketableSellFillsAtTheBidsAtOnce) {
  host_->Broker().SetHolding("A1", "600000", 20000, 9.0);
  host_->Quotes().SetBook("600000", {{10.00, 500}, {9.99, 800}}, {{10.01, 1000}});
  SimAnswer a = Order(1, "600000", "9.99", 1000);
  ASSERT_EQ(a.returnCode, 0) << a.errorText;
  auto acc = host_->Broker().Account("A1");
  ASSERT_EQ(acc->fills.size(), 2u);
  EXPECT_DOUBLE_EQ(acc->fills[0].price, 10.00);
  EXPECT_EQ(acc->fills[0].quantity, 500);
  EXPECT_DOUBLE_EQ(acc->fills[1].price, 9.99);
  EXPECT_EQ(acc->fills[1].quantity, 500);
  // 100000 + 5000 + 4995 = 109995.
  EXPECT_DOUBLE_EQ(acc->balance, 100000 + 500 * 10.00 + 500 * 9.99);
  const auto* h = Holding(*acc, "600000");
  EXPECT_EQ(h->quantity, 19000);
  // The holding was set with nothing bought today, so what is left can be sold in full: 20000 -
  // 1000.
  EXPECT_EQ(h->Sellable(), 19000);
  EXPECT_EQ(host_->Quotes().Get("600000")->bid[1].volume, 300) << "fills take the ladder's volume";
}

// Resting orders of three accounts, entered interleaved, so that neither the
// accounts' order nor each account's own order is the queue's.
class BrokerQueue : public Broker {
 protected:
  // Works in the constructor, so the base must have built the host by then. B2 and C3 join A1,
  // each with its own cash and enough shares for the selling test.
  BrokerQueue() {
    for (const char* id : {"B2", "C3"}) {
      hostsim::AccountSetup setup;
      setup.userId = std::string("u") + id;
      setup.accountId = id;
      setup.funds = 100000;
      host_->AddAccount(setup);
    }
    for (const char* id : {"A1", "B2", "C3"}) host_->Broker().SetHolding(id, "600000", 10000, 9.0);
    // Nothing crosses while the orders go in.
    host_->Quotes().SetBook("600000", {{9.50, 10000}}, {{10.50, 10000}});
  }
  // Enters an order; returns "ACCOUNT#NUMBER": each account numbers its own.
  std::string Enter(const std::string& account, int direction, const std::string& price, long long qty) {
    SimRow r = {{f::kAccountId, account}, {f::kDirection, std::to_string(direction)}, {f::kCode, "600000"},
                {f::kPrice, price}, {f::kQuantity, std::to_string(qty)}};
    SimAnswer a = host_->Broker().Execute(fn::kOrder, r, account);
    EXPECT_EQ(a.returnCode, 0) << a.errorText;
    // The ids have two characters, so the number starts at position 3 of the text; the cancel in
    // the selling test relies on this. A refused order gives an empty string.
    return a.rows.empty() ? std::string() : account + "#" + a.rows[0].at(f::kOrderNumber);
  }
  // Every account's fills in the order the broker booked them:
  // (ACCOUNT#NUMBER, shares, price).
  std::vector<std::tuple<std::string, long long, double>> Fills() {
    // The fills are gathered account by account and then sorted by their booking sequence, which
    // runs across accounts. Their numbers could not be used, since each account counts its own
    // from 1.
    std::vector<std::pair<std::string, hostsim::SimFill>> all;
    for (const char* id : {"A1", "B2", "C3"}) {
      // Copied first, so the loop does not depend on how long the object returned by Account
      // lives.
      const std::vector<hostsim::SimFill> fills = host_->Broker().Account(id)->fills;
      for (const auto& fl : fills) all.emplace_back(id, fl);
    }
    std::sort(all.begin(), all.end(), [](auto& x, auto& y) { return x.second.booked < y.second.booked; });
    std::vector<std::tuple<std::string, long long, double>> out;
    for (const auto& [id, fl] : all) out.emplace_back(id + "#" + fl.orderNumber, fl.quantity, fl.price);
    return out;
  }
};

// Buys queue from the highest limit down and by time of entry within one limit.
TEST_F(BrokerQueue, BuysFillByPriceThenTimeAcrossAccounts) {
  std::string c1 = Enter("C3", 0, "10.00", 1000);
  std::string a1 = Enter("A1", 0, "10.00", 1000);
  std::string b1 = Enter("B2", 0, "10.02", 1000);
  std::string a2 = Enter("A1", 0, "10.01", 1000);
  std::string b2 = Enter("B2", 0, "10.00", 1000);
  std::string c2 = Enter("C3", 0, "10.02", 1000);
  ASSERT_TRUE(Fills().empty());

  // 10.02 (B2, then C3) and 10.01 (A1) take the ladder, each at its own
  // limit; the 10.00 orders find nothing left at their price.
  host_->Quotes().SetBook("600000", {{9.50, 10000}}, {{10.00, 1500}, {10.01, 2000}});
  using Fill = std::tuple<std::string, long long, double>;
  // B2's 1000 and 500 of C3's come out of the 1500 at 10.00, C3's other 500 and A1's 1000 out of
  // the 2000 at 10.01. C3's order crosses two levels and so has two fills, both at its limit of
  // 10.02.
  std::vector<Fill> expected = {{b1, 1000, 10.02}, {c2, 500, 10.02}, {c2, 500, 10.02}, {a2, 1000, 10.01}};
  EXPECT_EQ(Fills(), expected);

  // Depth at 10.00: C3's, which came first, then A1's, then B2's as far as
  // it goes.
  host_->Quotes().SetBook("600000", {{9.50, 10000}}, {{10.00, 2300}});
  expected.insert(expected.end(), {{c1, 1000, 10.00}, {a1, 1000, 10.00}, {b2, 300, 10.00}});
  EXPECT_EQ(Fills(), expected);
  // B2's second order, the one at 10.00; its first was filled by the earlier book.
  EXPECT_EQ(host_->Broker().Account("B2")->orders[1].filled, 300);
  EXPECT_EQ(host_->Quotes().Get("600000")->ask[0].volume, 0);
}

// The mirror of the buying test: sells queue from the lowest limit up, then by time of entry.
TEST_F(BrokerQueue, SellsFillByPriceThenTimeAcrossAccounts) {
  std::string b1 = Enter("B2", 1, "10.00", 1000);
  std::string c1 = Enter("C3", 1, "9.98", 1000);
  std::string a1 = Enter("A1", 1, "10.00", 1000);
  std::string c2 = Enter("C3", 1, "9.99", 1000);
  std::string a2 = Enter("A1", 1, "9.98", 1000);
  // The best price of all, but taken back before the quote comes.
  std::string gone = Enter("B2", 1, "9.90", 1000);
  // A cancelled order must leave the queue. Still there, it would be served first and take 1000 of
  // the 4500 shares bid.
  ASSERT_EQ(host_->Broker().Execute(fn::kCancel, {{f::kOrderNumber, gone.substr(3)}}, "B2").returnCode, 0);
  ASSERT_TRUE(Fills().empty());

  // The 4500 cover four orders in full and 500 of the last one. C3's and A1's sells at 9.98 still
  // get 9.98 and not the 10.00 bid, because they were resting.
  host_->Quotes().SetBook("600000", {{10.00, 4500}}, {{10.50, 10000}});
  using Fill = std::tuple<std::string, long long, double>;
  std::vector<Fill> expected = {{c1, 1000, 9.98}, {a2, 1000, 9.98}, {c2, 1000, 9.99}, {b1, 1000, 10.00},
                                {a1, 500, 10.00}};
  EXPECT_EQ(Fills(), expected);
  // The sellers' cash and holdings follow their own fills.
  EXPECT_DOUBLE_EQ(host_->Broker().Account("A1")->balance, 100000 + 1000 * 9.98 + 500 * 10.00);
  EXPECT_DOUBLE_EQ(host_->Broker().Account("B2")->balance, 100000 + 1000 * 10.00);
  EXPECT_DOUBLE_EQ(host_->Broker().Account("C3")->balance, 100000 + 1000 * 9.98 + 1000 * 9.99);
}

// Each account numbers its orders and fills from 1, as brokers do: lists
// keyed by a number alone meet the same one from two accounts, and a
// cancel takes back only the account's own order of that number.
TEST_F(BrokerQueue, EachAccountNumbersItsOwnOrdersAndFills) {
  EXPECT_EQ(Enter("A1", 0, "10.00", 1000), "A1#1");
  EXPECT_EQ(Enter("B2", 0, "10.00", 1000), "B2#1");
  EXPECT_EQ(Enter("B2", 0, "9.60", 1000), "B2#2");
  EXPECT_EQ(Enter("A1", 0, "9.60", 1000), "A1#2");
  // The 2000 shares at 10.00 fill both accounts' first orders. The second ones, at 9.60, keep
  // resting and are there for the cancel below.
  host_->Quotes().SetBook("600000", {{9.50, 10000}}, {{10.00, 2000}});
  for (const char* id : {"A1", "B2"}) {
    const auto fills = host_->Broker().Account(id)->fills;
    ASSERT_EQ(fills.size(), 1u) << id;
    EXPECT_EQ(fills[0].number, "1") << id;
    EXPECT_EQ(fills[0].orderNumber, "1") << id;
  }
  // Time priority stays the broker's: A1's order came first.
  EXPECT_LT(host_->Broker().Account("A1")->fills[0].booked, host_->Broker().Account("B2")->fills[0].booked);
  // A1 has an open order 2 as well, and it must be untouched.
  ASSERT_EQ(host_->Broker().Execute(fn::kCancel, {{f::kOrderNumber, "2"}}, "B2").returnCode, 0);
  EXPECT_EQ(host_->Broker().Account("B2")->orders[1].cancelled, 1000);
  EXPECT_EQ(host_->Broker().Account("A1")->orders[1].cancelled, 0);
  EXPECT_EQ(host_->Broker().Execute(fn::kCancel, {{f::kOrderNumber, "3"}}, "C3").errorText, "委托编号不存在");
}

// Shares bought today become sellable when the broker's day changes, and that day follows the
// clock or an explicit step.
TEST_F(Broker, TodaysBuysBecomeSellableOnTheNextTradingDay) {
  host_->Quotes().SetBook("600000", {{9.99, 5000}}, {{10.00, 5000}});
  ASSERT_EQ(Order(0, "600000", "10.00", 1000).returnCode, 0);
  EXPECT_EQ(Order(1, "600000", "10.00", 100).errorText, "可卖股份不足");
  // A resting order of today expires at the day's end.
  ASSERT_EQ(Order(0, "600000", "9.50", 100).returnCode, 0);

  fyx::AdvanceClock(24LL * 3600 * 1000);  // Tuesday on the clock
  // The clock alone has moved; the first query after it must already see the new day.
  auto holdings = Query(fn::kHoldings);
  ASSERT_EQ(holdings.rows.size(), 1u);
  EXPECT_EQ(holdings.rows[0].at(f::kHoldingQuantity), "1000");
  EXPECT_EQ(holdings.rows[0].at(f::kSellable), "1000");
  EXPECT_EQ(holdings.rows[0].at(f::kBoughtToday), "0");
  auto acc = host_->Broker().Account("A1");
  // The expiry counts as a cancel: the order shows the cancelled status and its 950 is no longer
  // frozen.
  EXPECT_FALSE(acc->orders[1].Open());
  EXPECT_EQ(acc->orders[1].Status(), "已撤");
  EXPECT_DOUBLE_EQ(acc->frozen, 0);
  EXPECT_EQ(Order(1, "600000", "10.00", 1000).returnCode, 0);
  EXPECT_EQ(host_->Broker().TradingDay(), 20261229);
  // Moves the broker's day without moving the clock.
  host_->Broker().NextTradingDay();
  EXPECT_EQ(host_->Broker().TradingDay(), 20261230);
  // From Wednesday the three steps lead to Thursday, Friday and Monday. Weekends are passed over,
  // and the change of year on the way makes no difference.
  for (int i = 0; i < 3; ++i) host_->Broker().NextTradingDay();
  EXPECT_EQ(host_->Broker().TradingDay(), 20270104) << "Friday to Monday";
}

// A resting sell reserves its shares: with 600 of 1000 in the first order only 400 are left, too
// few for another 500.
TEST_F(Broker, SellOrdersHoldTheirShares) {
  host_->Broker().SetHolding("A1", "600000", 1000, 9.0);
  ASSERT_EQ(Order(1, "600000", "10.50", 600).returnCode, 0);
  EXPECT_EQ(Order(1, "600000", "10.50", 500).errorText, "可卖股份不足");
  std::string number = host_->Broker().Account("A1")->orders[0].number;
  SimAnswer c = Query(fn::kCancel, {{f::kOrderNumber, number}});
  ASSERT_EQ(c.returnCode, 0) << c.errorText;
  // A second cancel of the same order gets a different answer from the one for a number the
  // account never had.
  EXPECT_EQ(Query(fn::kCancel, {{f::kOrderNumber, number}}).errorText, "该委托已成交或已撤单,不能撤单");
  EXPECT_EQ(Query(fn::kCancel, {{f::kOrderNumber, "999"}}).errorText, "委托编号不存在");
  EXPECT_EQ(Order(1, "600000", "10.50", 1000).returnCode, 0) << "the cancel gave the shares back";
}

// 400 shares fill at once and 600 rest with 6000 frozen. The cancel frees that part and leaves the
// fill as it is.
TEST_F(Broker, CancelReleasesFundsOfTheUnfilledPart) {
  host_->Quotes().SetBook("600000", {{9.99, 5000}}, {{10.00, 400}});
  ASSERT_EQ(Order(0, "600000", "10.00", 1000).returnCode, 0);
  std::string number = host_->Broker().Account("A1")->orders[0].number;
  ASSERT_EQ(Query(fn::kCancel, {{f::kOrderNumber, number}}).returnCode, 0);
  auto acc = host_->Broker().Account("A1");
  EXPECT_EQ(acc->orders[0].filled, 400);
  EXPECT_EQ(acc->orders[0].cancelled, 600);
  EXPECT_EQ(acc->orders[0].Status(), "部撤");
  EXPECT_NEAR(acc->frozen, 0, 1e-6);
  auto orders = Query(fn::kOrders);
  ASSERT_EQ(orders.rows.size(), 1u);
  EXPECT_EQ(orders.rows[0].at(f::kCancelledQuantity), "600");
  EXPECT_EQ(orders.rows[0].at(f::kFilledQuantity), "400");
  EXPECT_EQ(orders.rows[0].at(f::kFinished), "1");
}

// Field 167 marks an order that ended without filling in full; a filled
// order shows by its filled quantity, 168 says whether it can still be
// cancelled.
TEST_F(Broker, OrderRowsTellFilledFromCancelled) {
  host_->Quotes().SetBook("600000", {{9.05, 5000}}, {{10.00, 400}, {10.05, 10000}});
  // Takes 400 at 10.00 and the remaining 600 at 10.05. The at(0) throws if the order was refused,
  // so a bad setup does not go unnoticed.
  const std::string filled = Order(0, "600000", "10.05", 1000).rows.at(0).at(f::kOrderNumber);
  const std::string partly = Order(0, "600000", "9.50", 300).rows.at(0).at(f::kOrderNumber);
  const std::string open = Order(0, "600000", "9.10", 100).rows.at(0).at(f::kOrderNumber);
  const std::string cancelled = Order(0, "600000", "9.10", 200).rows.at(0).at(f::kOrderNumber);
  ASSERT_EQ(Query(fn::kCancel, {{f::kOrderNumber, cancelled}}).returnCode, 0);
  // Only the buy at 9.50 reaches this ask. It takes the 100 shares, while the open buy at 9.10
  // stays unfilled.
  host_->Quotes().SetBook("600000", {{9.05, 5000}}, {{9.50, 100}});  // 100 of the buy at 9.50
  ASSERT_EQ(Query(fn::kCancel, {{f::kOrderNumber, partly}}).returnCode, 0);
  // The number is held by reference; the strings are declared before the table and outlive it.
  // Read together, the last two columns separate the states: 0 and 0 is filled, 0 and 1 still
  // open, 1 and 0 ended early.
  struct Case {
    const std::string& number;
    const char* filledQty;
    const char* finished;
    const char* cancellable;
  } cases[] = {{filled, "1000", "0", "0"}, {open, "0", "0", "1"}, {partly, "100", "1", "0"}, {cancelled, "0", "1", "0"}};
  // Queried once, after the last change, so the four rows describe the same moment.
  const SimAnswer orders = Query(fn::kOrders);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    auto row = std::find_if(orders.rows.begin(), orders.rows.end(),
                            [&](const SimRow& r) { return r.at(f::kOrderNumber) == c.number; });
    // An ASSERT, because the row is dereferenced right after it.
    ASSERT_NE(row, orders.rows.end());
    EXPECT_EQ(row->at(f::kFilledQuantity), c.filledQty);
    EXPECT_EQ(row->at(f::kFinished), c.finished);
    EXPECT_EQ(row->at(f::kFinished168), c.cancellable);
  }
}

// An account without the new query set gets an error from all four new functions, while their
// older counterparts go on answering.
TEST_F(Broker, NewQuerySetCanBeSwitchedOff) {
  for (WORD function : {fn::kFundsNew, fn::kHoldingsNew, fn::kOrdersNew, fn::kFillsNew})
    EXPECT_EQ(Query(function).returnCode, 0);
  // The switch belongs to one account and works from the next query on.
  host_->Broker().SetNewQuerySet("A1", false);
  for (WORD function : {fn::kFundsNew, fn::kHoldingsNew, fn::kOrdersNew, fn::kFillsNew}) {
    SCOPED_TRACE(function);
    SimAnswer a = Query(function);
    EXPECT_NE(a.returnCode, 0);
    EXPECT_EQ(a.errorText, host::kErrNotSupported);
  }
  for (WORD function : {fn::kFunds, fn::kHoldings, fn::kOrders, fn::kFills})
    EXPECT_EQ(Query(function).returnCode, 0);
}

// Positions let a reader continue where it stopped. The position given is included, so reading on
// from the last row returns that row again.
TEST_F(Broker, FillQueryPagesByPosition) {
  host_->Broker().SetHolding("A1", "600000", 5000, 9.0);
  host_->Quotes().SetBook("600000", {{10.00, 100}, {9.99, 100}, {9.98, 100}}, {{10.01, 100}});
  // 300 shares are spread over three bids of 100, which gives three separate fills.
  ASSERT_EQ(Order(1, "600000", "9.98", 300).returnCode, 0);  // three fills
  // An empty position asks for the fills from the beginning.
  SimAnswer all = Query(fn::kFillsNew, {{f::kFillPosition, ""}});
  ASSERT_EQ(all.rows.size(), 3u);
  std::string last = all.rows.back().at(f::kFillPosition);
  SimAnswer from = Query(fn::kFillsNew, {{f::kFillPosition, last}});
  ASSERT_EQ(from.rows.size(), 1u) << "the row the position names, and what follows";
  EXPECT_EQ(from.rows[0].at(f::kFillPosition), last);
  // The older fill query does not offer the position field at all.
  EXPECT_EQ(Query(fn::kFills).rows[0].count(f::kFillPosition), 0u);
}

// An accepted cancel on the new query set gives the paging fill answer a
// cancellation row in position order; the old fill query and an account off
// the new set have none.
TEST_F(Broker, PagingFillAnswerCarriesCancellationRows) {
  host_->Quotes().SetBook("600000", {{9.99, 5000}}, {{10.00, 400}, {10.01, 100}});
  ASSERT_EQ(Order(0, "600000", "10.00", 1000).returnCode, 0);  // 400 fill, 600 rest
  const std::string number = host_->Broker().Account("A1")->orders[0].number;
  ASSERT_EQ(Query(fn::kCancel, {{f::kOrderNumber, number}}).returnCode, 0);
  // The first order used up the ask at 10.00, so this one trades at 10.01. That puts a fill on
  // either side of the cancel.
  ASSERT_EQ(Order(0, "600000", "10.01", 100).returnCode, 0);  // a fill after the cancel

  SimAnswer paged = Query(fn::kFillsNew, {{f::kFillPosition, ""}});
  ASSERT_EQ(paged.rows.size(), 3u);
  const SimRow& cancel = paged.rows[1];
  EXPECT_EQ(cancel.at(f::kOrderNumber), number);
  // The row is told from a fill by its number of -1 and its price of 0.00; its quantity is what
  // was cancelled, 1000 - 400 = 600.
  EXPECT_EQ(cancel.at(f::kFillNumber), "-1");
  EXPECT_EQ(cancel.at(f::kFilledQuantity), "600");
  EXPECT_EQ(cancel.at(f::kFillPrice), "0.00");
  EXPECT_EQ(cancel.at(f::kRemark), "撤单");
  // Positions arrive as text and are compared as numbers, since as text "10" would sort before
  // "9".
  EXPECT_LT(std::stoi(paged.rows[0].at(f::kFillPosition)), std::stoi(cancel.at(f::kFillPosition)));
  EXPECT_LT(std::stoi(cancel.at(f::kFillPosition)), std::stoi(paged.rows[2].at(f::kFillPosition)));
  SimAnswer from = Query(fn::kFillsNew, {{f::kFillPosition, cancel.at(f::kFillPosition)}});
  // The cancellation row itself and the fill after it.
  EXPECT_EQ(from.rows.size(), 2u);

  EXPECT_EQ(Query(fn::kFills).rows.size(), 2u);
  EXPECT_EQ(host_->Broker().Account("A1")->fills.size(), 2u);  // the broker's fills stay fills

  host_->Broker().SetNewQuerySet("A1", false);
  // At 9.00 the buy rests and can be cancelled. The cancel is accepted, but with the new set off
  // it adds no cancellation record, so the count stays at 1.
  ASSERT_EQ(Order(0, "600000", "9.00", 100).returnCode, 0);
  ASSERT_EQ(Query(fn::kCancel, {{f::kOrderNumber, host_->Broker().Account("A1")->orders.back().number}}).returnCode,
            0);
  EXPECT_EQ(host_->Broker().Account("A1")->cancellations.size(), 1u);
}

// Checks the answers field by field on an account with 100000 in cash and 1000 shares.
TEST_F(Broker, QueryAnswers) {
  host_->Broker().SetHolding("A1", "600000", 1000, 9.0);
  SimAnswer funds = Query(fn::kFunds);
  ASSERT_EQ(funds.rows.size(), 1u);
  EXPECT_EQ(funds.rows[0].at(f::kAccountId), "A1");
  EXPECT_EQ(funds.rows[0].at(f::kCurrency), "0");
  EXPECT_EQ(funds.rows[0].at(f::kAvailable), "100000.00");
  // Valued at the last price, 1000 * 10.00, and not at the cost of 9.0.
  EXPECT_EQ(funds.rows[0].at(f::kMarketValue), "10000.00");
  EXPECT_EQ(funds.rows[0].at(f::kTotalAssets), "110000.00");

  SimAnswer quote = Query(fn::kQuote, {{f::kCode, "600000"}});
  ASSERT_EQ(quote.rows.size(), 1u);
  EXPECT_EQ(quote.rows[0].at(f::kLastPrice), "10.00");
  EXPECT_EQ(quote.rows[0].at(f::kBidPrice1), "10.00");
  // The ask prices have consecutive field numbers, so adding 4 to the first reaches the fifth
  // level.
  EXPECT_EQ(quote.rows[0].at(f::kAskPrice1 + 4), "10.05");
  // The bid is 10000 shares, which is 100 lots.
  EXPECT_EQ(quote.rows[0].at(f::kBidVolume1), "100") << "volumes in lots of 100";
  EXPECT_EQ(quote.rows[0].at(f::kName), "浦发银行");
  EXPECT_NE(Query(fn::kQuote, {{f::kCode, "123456"}}).returnCode, 0);

  SimAnswer codes = Query(fn::kShareholderCodes);
  ASSERT_EQ(codes.rows.size(), 2u);
  EXPECT_EQ(codes.rows[0].at(f::kAccountClass), "1");
  EXPECT_EQ(codes.rows[0].at(f::kGddm), "AA1");

  // The cash pays for 100000 / 10.00 = 10000 shares, whatever the account already holds.
  EXPECT_EQ(Query(fn::kMaxQuantity, {{f::kCode, "600000"}, {f::kLastPrice, "10.00"}}).rows[0].at(f::kSellable),
            "10000");
  EXPECT_EQ(Query(fn::kSecurityLookup, {{f::kCode, "000001"}}).rows[0].at(f::kName), "平安银行");
  EXPECT_EQ(Query(fn::kStockList).rows.size(), 2u);
  // An answer without rows is valid here and is not an error.
  EXPECT_EQ(Query(fn::kOrderMarkets).rows.size(), 0u);
  // A function number the broker does not know is answered with an error code.
  EXPECT_EQ(Query(4321).errorCode, host::kErrCodeNotSupported);
}

}  // namespace
