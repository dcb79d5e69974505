// Market-flag correction against the broker's order list.
#include <cstdio>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "account_fixture.h"
#include "accounts/market_flags.h"
#include "module/order_record.h"
#include "platform/kernel/thread.h"

namespace {

using accounts_test::AccountFixture;

class MarketFlags : public AccountFixture {
 protected:
  ~MarketFlags() override {
    rec_->WtMap.clear();
    rec_->OpenWtMap.clear();
  }
  // An open cached order of class accountClass under number.
  WtRecord* Cache(const std::string& number, int accountClass, int scflag) {
    auto wt = std::make_unique<WtRecord>();
    std::snprintf(wt->wtbh, sizeof wt->wtbh, "%s", number.c_str());
    wt->zhlb = accountClass;
    wt->scflag = scflag;
    wt->wtsl = 100;
    WtRecord* p = wt.get();
    orders_.push_back(std::move(wt));
    rec_->WtMap[number] = p;
    rec_->OpenWtMap[number] = p;
    return p;
  }
  int BrokerMarketOf(const std::string& number) {
    const auto acct = host_->Broker().Account("A1");
    for (const auto& o : acct->orders)
      if (o.number == number) return o.market;
    return -100;
  }
  std::vector<std::unique_ptr<WtRecord>> orders_;
};

TEST_F(MarketFlags, CorrectsTheFlagAndTheOpenOrdersOfThatMarket) {
  const std::string n1 = BrokerOrder(0, "600000", "9.90", 100);
  const std::string n2 = BrokerOrder(0, "600000", "9.80", 100);
  const int hostValue = BrokerMarketOf(n1);
  rec_->ScFlags[kMarketSHAG] = hostValue + 7;
  WtRecord* a = Cache(n1, 1, hostValue + 7);
  WtRecord* b = Cache(n2, 1, hostValue + 7);
  WtRecord* other = Cache("x9", 0, 42);  // Shenzhen A, not in the host's list
  ReSetScflag(rec_);
  ASSERT_EQ(SentOf(1100).size(), 1u);
  EXPECT_EQ(rec_->ScFlags[kMarketSHAG], hostValue);
  EXPECT_EQ(rec_->bMarketConfirmed[kMarketSHAG], 1);
  EXPECT_EQ(rec_->bMarketConfirmed[kMarketSZAG], 0);
  EXPECT_EQ(a->scflag, hostValue);
  EXPECT_EQ(b->scflag, hostValue);
  EXPECT_EQ(other->scflag, 42);

  // Shanghai A is confirmed; only the Shenzhen order still asks.
  rec_->OpenWtMap.erase("x9");
  host_->Requests().ClearLog();
  ReSetScflag(rec_);
  EXPECT_TRUE(SentOf(1100).empty());
  EXPECT_EQ(client_->References(), 0);
}

TEST_F(MarketFlags, NoQueryWhenConfirmedOrNothingOpen) {
  ReSetScflag(rec_);  // no open orders
  EXPECT_TRUE(host_->Requests().Sent().empty());
  Cache("1", 4, 0);  // class 4 belongs to no market
  ReSetScflag(rec_);
  EXPECT_TRUE(host_->Requests().Sent().empty());
  Cache("2", 1, 0);
  for (auto& c : rec_->bMarketConfirmed) c = 1;
  ReSetScflag(rec_);
  EXPECT_TRUE(host_->Requests().Sent().empty());
}

TEST_F(MarketFlags, Parameter500AccountsAsk1510AndFailuresConfirmNothing) {
  rec_->nParam500 = 1;
  const std::string n1 = BrokerOrder(0, "600000", "9.90", 100);
  Cache(n1, 1, 0);
  host_->Requests().SetPolicy(1510, hostsim::FunctionPolicy::Failure("系统忙"));
  ReSetScflag(rec_);
  EXPECT_EQ(SentOf(1510).size(), 1u);
  EXPECT_EQ(rec_->bMarketConfirmed[kMarketSHAG], 0);
  host_->Requests().ClearPolicies();
  ReSetScflag(rec_);
  EXPECT_EQ(rec_->bMarketConfirmed[kMarketSHAG], 1);
}

// Fills written under the order lock on another thread.
struct FillWriter {
  ClientInfo* rec;
  WtRecord* order;
};

UINT WriteFills(void* p) {
  auto* w = static_cast<FillWriter*>(p);
  for (int i = 0; i < 200; ++i) {
    ScopedLock lock(*w->rec->pWtLock);
    w->order->cjsl = i % 100;
  }
  return 0;
}

TEST_F(MarketFlags, OpenOrdersReadWhileFillsArriveOnAnotherThread) {
  WtRecord* o = Cache("7", 1, 2);
  rec_->bMarketConfirmed[kMarketSHAG] = 1;  // Shenzhen A still open: the walk runs
  FillWriter writer{rec_, o};
  Thread* t = BeginThread(&WriteFills, &writer);
  ASSERT_NE(t, nullptr);
  for (int i = 0; i < 50; ++i) ReSetScflag(rec_);
  ASSERT_TRUE(WaitForThread(t, INFINITE));
  delete t;
  EXPECT_TRUE(host_->Requests().Sent().empty());
}

}  // namespace
