// The module's quote read on the simulated host and the virtual clock: the
// host's own record while its quotes are usable, else its quote query; a
// bounded wait for the answer; -1.0 whenever no value can be had, and no
// failed read changes what the next read does.
#include "accounts/stock_quote.h"

#include <string>

#include <gtest/gtest.h>

#include "hostsim/quotes.h"
#include "platform/kernel/clock.h"
#include "services/quote_state.h"
#include "tests/accounts/account_fixture.h"

namespace {

namespace f = host::field;
namespace fn = host::fn;
using accounts_test::AccountFixture;

class StockQuote : public AccountFixture {
 protected:
  StockQuote() {
    // 600000: bid 10.00 / 9.99 / 9.98, ask 10.01 / 10.02, last 10.00.
    host_->Quotes().SetBook("600000", {{10.00, 1000}, {9.99, 2000}, {9.98, 3000}, {0, 0}, {0, 0}},
                            {{10.01, 4000}, {10.02, 5000}, {0, 0}, {0, 0}, {0, 0}});
  }
  ~StockQuote() override {
    host_->Requests().ClearPolicies();
    host_->Requests().ReleaseDropped();
    g_bQuoteAvailable = 1;
  }
  double Read(const char* code, int field, BOOL sendMarket = FALSE, int market = 1, DWORD waitMs = kQuoteWaitMs) {
    double v = 12345.0;
    RequestStockQuote(rec_, code, market, &v, field, sendMarket, waitMs);
    return v;
  }
  size_t QuotesAsked() const { return SentOf(fn::kQuote).size(); }
};

TEST_F(StockQuote, TheRecordOrTheQueryGiveTheAskedField) {
  struct Case {
    int field;
    double value;
  };
  const Case cases[] = {
      {f::kLastPrice, 10.00},     {f::kBidPrice1, 10.00},     {f::kBidPrice1 + 1, 9.99},
      {f::kBidPrice1 + 2, 9.98},  {f::kAskPrice1 + 1, 10.02}, {f::kBidPrice1 + 3, 0.0},  // no fourth bid
      {f::kBidVolume1 + 1, 20},   // lots of 100
  };
  for (bool record : {true, false}) {
    port_->SetQuotesConnected(record);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (record ? "record " : "query ") << c.field);
      host_->Requests().ClearLog();
      EXPECT_NEAR(Read("600000", c.field), c.value, 1e-4);
      EXPECT_EQ(QuotesAsked(), record ? 0u : 1u);
    }
  }
}

TEST_F(StockQuote, TheQueryNamesAccountCodeAndOnlyWhenAskedTheMarket) {
  port_->SetQuotesConnected(false);
  for (BOOL sendMarket : {FALSE, TRUE}) {
    SCOPED_TRACE(sendMarket);
    host_->Requests().ClearLog();
    Read("000001", f::kLastPrice, sendMarket, 0);
    ASSERT_EQ(QuotesAsked(), 1u);
    const hostsim::SimRow fields = SentOf(fn::kQuote)[0].fields;
    EXPECT_EQ(fields.at(f::kAccountId), "A1");
    EXPECT_EQ(fields.at(f::kCode), "000001");
    EXPECT_EQ(fields.count(f::kMarketFlag), sendMarket ? 1u : 0u);
    if (sendMarket) {
      EXPECT_EQ(fields.at(f::kMarketFlag), "0");
    }
  }
}

TEST_F(StockQuote, NoValueGivesMinusOneAndAsksNothingWhenItCannot) {
  port_->SetQuotesConnected(false);
  struct Case {
    const char* what;
    bool nullRecord, stopping, loggedOut;
    const char* code;
    size_t asked;
  };
  const Case cases[] = {
      {"no record", true, false, false, "600000", 0},
      {"module stopping", false, true, false, "600000", 0},
      {"logged out", false, false, true, "600000", 1},
      {"unknown code: failed answer", false, false, false, "999999", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_->Requests().ClearLog();
    g_bExit = c.stopping ? 1 : 0;
    rec_->bLoggedIn = c.loggedOut ? 0 : 1;
    double v = 12345.0;
    RequestStockQuote(c.nullRecord ? nullptr : rec_, c.code, 1, &v, f::kBidPrice1 + 1, FALSE);
    EXPECT_EQ(v, -1.0);
    EXPECT_EQ(QuotesAsked(), c.asked);
  }
  g_bExit = 0;
  rec_->bLoggedIn = 1;
}

// The read can run on the user-interface thread: a lost answer costs the
// bound and no more, a late one within it is read, and neither leaves the
// host's quotes switched off for later reads.
TEST_F(StockQuote, TheWaitForTheAnswerIsBounded) {
  port_->SetQuotesConnected(false);
  struct Case {
    const char* what;
    hostsim::FunctionPolicy policy;
    DWORD waitMs;
    double value;
    DWORD atLeast, below;
  };
  const Case cases[] = {
      {"answered late in time", hostsim::FunctionPolicy::Delay(1500), kQuoteWaitMs, 9.99, 1500, 1600},
      {"answered after the bound", hostsim::FunctionPolicy::Delay(5000), kQuoteWaitMs, -1.0, kQuoteWaitMs,
       kQuoteWaitMs + 100},
      {"never answered", hostsim::FunctionPolicy::Drop(), kQuoteWaitMs, -1.0, kQuoteWaitMs, kQuoteWaitMs + 100},
      {"never answered, a worker's bound", hostsim::FunctionPolicy::Drop(), 30000, -1.0, 30000, 30100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_->Requests().SetPolicy(fn::kQuote, c.policy);
    const DWORD start = GetTickCount();
    EXPECT_NEAR(Read("600000", f::kBidPrice1 + 1, FALSE, 1, c.waitMs), c.value, 1e-4);
    const DWORD took = GetTickCount() - start;
    EXPECT_GE(took, c.atLeast);
    EXPECT_LT(took, c.below);
    host_->Requests().ClearPolicies();
    host_->Requests().ReleaseDropped();
    EXPECT_EQ(g_bQuoteAvailable.load(), 1);
    EXPECT_NEAR(Read("600000", f::kBidPrice1 + 1), 9.99, 1e-4) << "the next read is served";
  }
  port_->SetQuotesConnected(true);
  host_->Requests().ClearLog();
  EXPECT_NEAR(Read("600000", f::kBidPrice1 + 1), 9.99, 1e-4);
  EXPECT_EQ(QuotesAsked(), 0u) << "the host's record serves again";
}

}  // namespace
