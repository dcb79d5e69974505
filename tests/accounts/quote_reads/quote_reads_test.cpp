// The trigger engine's quote reads on the simulated host: the price kinds
// and their adjustments from the host's record and from the quote query
// alike, the walk through the book, the reads that have no query, and that
// no read switches the host's quotes off for the others.
#include "accounts/quote_reads.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "accounts/stock_quote.h"
#include "hostsim/quotes.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "services/quote_state.h"
#include "services/sys_settings.h"
#include "tests/accounts/account_fixture.h"

namespace {

namespace fn = host::fn;
using accounts_test::AccountFixture;

constexpr double kCaller = 777.0;  // what the caller put in an output

struct Snapshot {
  double last = kCaller;
  double first = kCaller;
  double second = kCaller;
};

class QuoteReads : public AccountFixture {
 protected:
  QuoteReads() : saved_(SysSettings) {
    // 600000: last 10.02; bids 10.00 .. 9.96, asks 10.01 .. 10.05, each
    // level 100 lots unless a test changes it.
    hostsim::Quote q = *host_->Quotes().Get("600000");
    q.last = 10.02;
    for (int i = 0; i < 5; ++i) {
      q.bid[i] = {10.00 - 0.01 * i, 10000};
      q.ask[i] = {10.01 + 0.01 * i, 10000};
    }
    q.volume = 0;
    host_->Quotes().Set(q);
    ClearAdjustments();
  }
  ~QuoteReads() override {
    SysSettings = saved_;
    g_bQuoteAvailable = 1;
    host_->Requests().ClearPolicies();
    host_->Requests().ReleaseDropped();
  }
  static void ClearAdjustments() {
    for (int* mode : {&SysSettings.zysub, &SysSettings.zssub, &SysSettings.subzzmrjg, &SysSettings.subcdmrjg,
                      &SysSettings.subzymcjg, &SysSettings.subzsmcjg, &SysSettings.subfsmrjg,
                      &SysSettings.subdsmrjg, &SysSettings.subdsmcjg, &SysSettings.subfsmcjg})
      *mode = 0;
  }
  void ChangeQuote(const std::function<void(hostsim::Quote&)>& change) {
    hostsim::Quote q = *host_->Quotes().Get("600000");
    change(q);
    host_->Quotes().Set(q);
  }
  Snapshot Read(int firstKind, int secondKind, long long quantity, int orderKind, int decimals = 2,
                const char* code = "600000") {
    Snapshot s;
    GetQuoteSnapshot(rec_, 1, code, &s.last, firstKind >= 0, firstKind, &s.first, secondKind >= 0, secondKind,
                     &s.second, decimals, quantity, orderKind);
    return s;
  }
  size_t QuotesAsked() const { return SentOf(fn::kQuote).size(); }
  // Runs body once on the host's record and once on the query.
  template <class Body>
  void OnBothSources(Body body) {
    for (bool record : {true, false}) {
      SCOPED_TRACE(record ? "host record" : "quote query");
      port_->SetQuotesConnected(record);
      host_->Requests().ClearLog();
      body();
      EXPECT_EQ(QuotesAsked(), record ? 0u : 1u);
    }
    port_->SetQuotesConnected(true);
  }

  SysSettingsBlock saved_;
};

TEST_F(QuoteReads, PriceKindsReadTheirLevelFromEitherSource) {
  struct Case {
    int kind;
    double price;
  };
  const Case cases[] = {
      {0, 10.05}, {2, 10.03}, {4, 10.01},  // ask five .. ask one
      {5, 10.02},                          // last
      {6, 10.00}, {8, 9.98},  {10, 9.96},  // bid one .. bid five
      {12, kCaller}, {-3, kCaller},        // no such kind: the caller's value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    OnBothSources([&] {
      Snapshot s;
      GetQuoteSnapshot(rec_, 1, "600000", &s.last, TRUE, c.kind, &s.first, TRUE, c.kind, &s.second, 2, 100, 2);
      EXPECT_NEAR(s.last, 10.02, 1e-4);
      EXPECT_NEAR(s.first, c.price, 1e-4);
      EXPECT_NEAR(s.second, c.price, 1e-4);
    });
  }
  OnBothSources([&] {
    const Snapshot s = Read(-1, -1, 100, 2);
    EXPECT_NEAR(s.last, 10.02, 1e-4);
    EXPECT_EQ(s.first, kCaller) << "a price not asked for is left alone";
    EXPECT_EQ(s.second, kCaller);
  });
}

// Kind 11 takes the first level whose running volume covers the quantity:
// a buy (preset kinds 0, 1, 4, 5, 7) walks the offers it would take, a sell
// (the other kinds, take-profit/stop-loss orders too) the bids it would
// meet; the second price always walks the bids. Bids hold 5000, 10000,
// 20000, 30000 and 40000 shares; asks 10000 each.
TEST_F(QuoteReads, ByVolumeWalksTheBookToTheLevelThatCoversTheQuantity) {
  ChangeQuote([](hostsim::Quote& q) {
    const long long bidLots[] = {50, 100, 200, 300, 400};
    for (int i = 0; i < 5; ++i) q.bid[i].volume = bidLots[i] * 100;
  });
  struct Case {
    const char* what;
    int orderKind;
    long long quantity;
    double first, second;
  };
  const Case cases[] = {
      {"quantity 0: bid one", kOrderKindZyzs, 0, 10.00, 10.00},
      {"take-profit/stop-loss sell walks the bids", kOrderKindZyzs, 25000, 9.98, 9.98},
      {"take-profit sell, exactly covered at a level", 2, 15000, 9.99, 9.99},
      {"time-sliced sell", 8, 25000, 9.98, 9.98},
      {"chase buy walks the asks", 0, 25000, 10.03, 9.98},
      {"bottom-fishing buy, exactly covered", 1, 20000, 10.02, 9.98},
      {"reverse buy", 4, 36000, 10.04, 9.97},
      {"timed buy", 5, 25000, 10.03, 9.98},
      {"sell that no level covers: the fifth bid", 9, 100000000, 9.96, 9.96},
      {"buy that no level covers: the fifth ask", 7, 100000000, 10.05, 9.96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnBothSources([&] {
      const Snapshot s = Read(kPriceKindByVolume, kPriceKindByVolume, c.quantity, c.orderKind);
      EXPECT_NEAR(s.first, c.first, 1e-4);
      EXPECT_NEAR(s.second, c.second, 1e-4);
    });
  }
}

TEST_F(QuoteReads, FirstPriceMovesByTheOrderKindsSettingInPriceSteps) {
  struct Case {
    const char* what;
    int orderKind;
    int SysSettingsBlock::*mode;
    int modeValue;
    int decimals;
    double delta;
  };
  SysSettings.zydw = 2;
  SysSettings.zsdw = 3;
  SysSettings.zzmrdw = 4;
  SysSettings.cdmrdw = 5;
  SysSettings.zymcdw = 6;
  SysSettings.zsmcdw = 7;
  SysSettings.fsmrdw = 8;
  SysSettings.dsmrdw = 9;
  SysSettings.dsmcdw = 10;
  SysSettings.fsmcdw = 11;
  using B = SysSettingsBlock;
  const Case cases[] = {
      {"take-profit order adds zydw", kOrderKindZyzs, &B::zysub, 1, 2, +0.02},
      {"take-profit order subtracts zsdw", kOrderKindZyzs, &B::zysub, 2, 2, -0.03},
      {"three decimals: steps of 0.001", kOrderKindZyzs, &B::zysub, 1, 3, +0.002},
      {"mode 0: no change", kOrderKindZyzs, &B::zysub, 0, 2, 0},
      {"mode 3: no change", kOrderKindZyzs, &B::zysub, 3, 2, 0},
      {"chase buy", 0, &B::subzzmrjg, 1, 2, +0.04},
      {"bottom-fishing buy", 1, &B::subcdmrjg, 2, 2, -0.05},
      {"take-profit sell", 2, &B::subzymcjg, 1, 2, +0.06},
      {"stop-loss sell", 3, &B::subzsmcjg, 2, 2, -0.07},
      {"reverse buy", 4, &B::subfsmrjg, 1, 2, +0.08},
      {"timed buy", 5, &B::subdsmrjg, 1, 2, +0.09},
      {"time-sliced buy", 7, &B::subdsmrjg, 2, 2, -0.09},
      {"timed sell", 6, &B::subdsmcjg, 1, 2, +0.10},
      {"time-sliced sell", 8, &B::subdsmcjg, 2, 2, -0.10},
      {"reverse sell", 9, &B::subfsmcjg, 1, 3, +0.011},
      {"no such order kind", 10, &B::zysub, 1, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearAdjustments();
    SysSettings.*c.mode = c.modeValue;
    OnBothSources([&] {
      // Ask one 10.01; the second price follows zssub alone.
      const Snapshot s = Read(4, 4, 100, c.orderKind, c.decimals);
      EXPECT_NEAR(s.first, 10.01 + c.delta, 1e-5);
      EXPECT_NEAR(s.second, 10.01, 1e-5);
    });
  }
  ClearAdjustments();
  SysSettings.zysub = 1;
  OnBothSources([&] {
    Snapshot s;
    GetQuoteSnapshot(rec_, 1, "600000", &s.last, TRUE, 12, &s.first, FALSE, 0, &s.second, 2, 100, kOrderKindZyzs);
    EXPECT_NEAR(s.first, kCaller + 0.02, 1e-5) << "a kind without a price still moves the caller's value";
  });
}

TEST_F(QuoteReads, SecondPriceMovesOneStepUpOrTwoDown) {
  SysSettings.zsdw = 5;  // not used for the second price
  SysSettings.zydw = 5;
  struct Case {
    int zssub;
    int decimals;
    double delta;
  };
  const Case cases[] = {{1, 2, +0.01}, {2, 2, -0.02}, {2, 3, -0.002}, {0, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zssub " << c.zssub << " decimals " << c.decimals);
    SysSettings.zssub = c.zssub;
    OnBothSources([&] {
      const Snapshot s = Read(6, 6, 100, kOrderKindZyzs, c.decimals);
      EXPECT_NEAR(s.second, 10.00 + c.delta, 1e-5);
      EXPECT_NEAR(s.first, 10.00, 1e-5) << "zysub is 0";
    });
  }
}

// Without a quote the last price is -1.0 and the order prices keep the
// caller's values.
TEST_F(QuoteReads, NoQuoteLeavesMinusOneAndTheCallersPrices) {
  struct Case {
    const char* what;
    bool hostQuotes;
    bool nullAccount, stopping, zeroLast, loggedOut;
    const char* code;
    size_t asked;
  };
  const Case cases[] = {
      {"no account", true, true, false, false, false, "600000", 0},
      {"module stopping", true, false, true, false, false, "600000", 0},
      {"record without a last price", true, false, false, true, false, "600000", 0},
      {"answer without a last price", false, false, false, true, false, "600000", 1},
      {"refused query", false, false, false, false, false, "999999", 1},
      {"account logged out during the query", false, false, false, false, true, "600000", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    port_->SetQuotesConnected(c.hostQuotes);
    host_->Requests().ClearLog();
    g_bExit = c.stopping ? 1 : 0;
    rec_->bLoggedIn = c.loggedOut ? 0 : 1;
    if (c.zeroLast) ChangeQuote([](hostsim::Quote& q) { q.last = 0; });
    Snapshot s;
    GetQuoteSnapshot(c.nullAccount ? nullptr : rec_, 1, c.code, &s.last, TRUE, 4, &s.first, TRUE, 6, &s.second, 2,
                     100, kOrderKindZyzs);
    EXPECT_EQ(s.last, -1.0);
    EXPECT_EQ(s.first, kCaller);
    EXPECT_EQ(s.second, kCaller);
    EXPECT_EQ(QuotesAsked(), c.asked);
    if (c.zeroLast) ChangeQuote([](hostsim::Quote& q) { q.last = 10.02; });
  }
  g_bExit = 0;
  rec_->bLoggedIn = 1;
}

// A security the host has no record of is read by the query, that once: the
// host's quotes stay in use for every other read, the reads without a query
// included.
TEST_F(QuoteReads, AnEmptyRecordSendsOnlyThatReadToTheQuery) {
  host_->Requests().ClearLog();
  Snapshot s = Read(4, -1, 100, 2, 2, "999999");
  EXPECT_EQ(s.last, -1.0);
  EXPECT_EQ(QuotesAsked(), 1u) << "the empty record falls back to the query";
  EXPECT_EQ(g_bQuoteAvailable.load(), 1);
  EXPECT_NE(GetHostQuoteState(port_.get()), 0);

  host_->Requests().ClearLog();
  s = Read(4, -1, 100, 2);
  EXPECT_NEAR(s.first, 10.01, 1e-4);
  double last = kCaller, ask = kCaller, bid = kCaller;
  GetQuotePrices(rec_, 1, "600000", &last, &ask, &bid);
  EXPECT_NEAR(last, 10.02, 1e-4);
  ChangeQuote([](hostsim::Quote& q) { q.volume = 800; });
  EXPECT_TRUE(HasNewVolume(rec_, 1, "600000", 0));
  EXPECT_EQ(GetPanelQuote(rec_, 1, "600000"), 800u);
  EXPECT_EQ(QuotesAsked(), 0u) << "the host's record serves the next reads";
}

// Without the host's quotes the query is the only source, and the accounts
// of three brokers get none from it.
TEST_F(QuoteReads, WithoutHostQuotesSomeBrokersGetNoQuery) {
  port_->SetQuotesConnected(false);
  struct Case {
    int qsid;
    bool served;
  };
  const Case cases[] = {{45, false}, {51, false}, {81, false}, {1, true}, {7, true}, {44, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.qsid);
    rec_->nKind = c.qsid;
    host_->Requests().ClearLog();
    const Snapshot s = Read(4, -1, 100, 2);
    EXPECT_NEAR(s.last, c.served ? 10.02 : -1.0, 1e-4);
    EXPECT_EQ(QuotesAsked(), c.served ? 1u : 0u);
  }
  // With the host's quotes those brokers read the record like all others.
  port_->SetQuotesConnected(true);
  rec_->nKind = 45;
  EXPECT_NEAR(Read(4, -1, 100, 2).first, 10.01, 1e-4);
}

UINT StopSoon(void*) {
  Sleep(500);
  g_bExit = 1;
  return 0;
}

// The query's wait on a worker is bounded too: a lost answer costs the
// bound, the stop flag ends it at once.
TEST_F(QuoteReads, TheQueryWaitEndsOnTheBoundOrTheStopFlag) {
  port_->SetQuotesConnected(false);
  host_->Requests().SetPolicy(fn::kQuote, hostsim::FunctionPolicy::Drop());
  DWORD start = GetTickCount();
  Snapshot s = Read(4, -1, 100, 2);
  DWORD took = GetTickCount() - start;
  EXPECT_EQ(s.last, -1.0);
  EXPECT_GE(took, kQuoteWaitMs);
  EXPECT_LT(took, kQuoteWaitMs + 100);

  // A worker's stop: the flag is raised while the query waits.
  host_->Requests().SetPolicy(fn::kQuote, hostsim::FunctionPolicy::Delay(2000));
  Thread* stopper = BeginThread(&StopSoon, nullptr);
  ASSERT_NE(stopper, nullptr);
  start = GetTickCount();
  s = Read(4, -1, 100, 2);
  took = GetTickCount() - start;
  EXPECT_EQ(s.last, -1.0);
  EXPECT_EQ(s.first, kCaller);
  EXPECT_GE(took, 500u);
  EXPECT_LT(took, 600u);
  EXPECT_TRUE(WaitForThread(stopper, INFINITE));
  delete stopper;
  g_bExit = 0;
}

TEST_F(QuoteReads, BestPricesComeFromTheHostsRecordOnly) {
  double last = kCaller, ask = kCaller, bid = kCaller;
  GetQuotePrices(rec_, 1, "600000", &last, &ask, &bid);
  EXPECT_NEAR(last, 10.02, 1e-4);
  EXPECT_NEAR(ask, 10.01, 1e-4);
  EXPECT_NEAR(bid, 10.00, 1e-4);

  struct Case {
    const char* what;
    bool hostQuotes;
    const char* code;
    bool zeroLast;
  };
  const Case cases[] = {
      {"no host quotes: no query either", false, "600000", false},
      {"no record", true, "999999", false},
      {"no last price", true, "600000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    port_->SetQuotesConnected(c.hostQuotes);
    if (c.zeroLast) ChangeQuote([](hostsim::Quote& q) { q.last = 0; });
    host_->Requests().ClearLog();
    last = ask = bid = kCaller;
    GetQuotePrices(rec_, 1, c.code, &last, &ask, &bid);
    EXPECT_EQ(last, -1.0);
    EXPECT_EQ(ask, kCaller);
    EXPECT_EQ(bid, kCaller);
    EXPECT_EQ(QuotesAsked(), 0u);
  }
  last = kCaller;
  GetQuotePrices(nullptr, 1, "600000", &last, &ask, &bid);
  EXPECT_EQ(last, -1.0);
}

// The first-fill trigger of a suspended security: a traded volume that
// appears or differs from the one the preset was made with.
TEST_F(QuoteReads, TradedVolumeFromTheHostsRecord) {
  struct Case {
    const char* what;
    bool hostQuotes;
    const char* code;
    unsigned volume;
    ULONG base;
    BOOL fresh;
    ULONG panel;
  };
  const Case cases[] = {
      {"nothing traded", true, "600000", 0, 0, FALSE, 0},
      {"first fill", true, "600000", 300, 0, TRUE, 300},
      {"same as the base", true, "600000", 300, 300, FALSE, 300},
      {"more than the base", true, "600000", 900, 300, TRUE, 900},
      {"no host quotes", false, "600000", 900, 300, FALSE, 0},
      {"no record", true, "999999", 900, 0, FALSE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    port_->SetQuotesConnected(c.hostQuotes);
    ChangeQuote([&](hostsim::Quote& q) { q.volume = c.volume; });
    host_->Requests().ClearLog();
    EXPECT_EQ(HasNewVolume(rec_, 1, c.code, c.base), c.fresh);
    EXPECT_EQ(GetPanelQuote(rec_, 1, c.code), c.panel);
    EXPECT_EQ(QuotesAsked(), 0u);
  }
  port_->SetQuotesConnected(true);
  EXPECT_EQ(HasNewVolume(nullptr, 1, "600000", 0), FALSE);
  EXPECT_EQ(GetPanelQuote(nullptr, 1, "600000"), 0u);
  g_bExit = 1;
  EXPECT_EQ(HasNewVolume(rec_, 1, "600000", 0), FALSE);
  EXPECT_EQ(GetPanelQuote(rec_, 1, "600000"), 0u);
  g_bExit = 0;
}

TEST_F(QuoteReads, HoldingsAreLookedUpByCode) {
  static GfListItem holding{};
  {
    ScopedLock lock(*rec_->pGfLock);
    rec_->GfIndex["600000"] = &holding;
    rec_->GfIndex["1600036"] = &holding;  // the market-and-code key of another holding
  }
  EXPECT_TRUE(IsCodeInAccountIndex(rec_, "600000"));
  EXPECT_FALSE(IsCodeInAccountIndex(rec_, "000001"));
  EXPECT_FALSE(IsCodeInAccountIndex(rec_, "60000"));
  EXPECT_FALSE(IsCodeInAccountIndex(rec_, ""));
  EXPECT_FALSE(IsCodeInAccountIndex(nullptr, "600000"));
  ScopedLock lock(*rec_->pGfLock);
  rec_->GfIndex.clear();
}

}  // namespace
