// The service fixture with holdings and funds: securities at the simulated
// broker, and the accounts' holdings tables and funds summaries filled as
// the funds worker fills them (the request layer's answers, parsed), or
// from a hand-made holdings answer where the broker gives no such fields.
#pragma once

#include <string>
#include <vector>

#include "accounts/funds_holdings.h"
#include "accounts/request_layer.h"
#include "api/holdings_records.h"
#include "host/request_fields.h"
#include "hostsim/sim_job.h"
#include "tests/api/service_fixture.h"

namespace holdings_test {

namespace f = host::field;

class HoldingsFixture : public service_test::ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    Host().AddStock("600000", "浦发银行", 10.00, 1);
    Host().AddStock("600036", "招商银行", 30.00, 1);
    Host().AddStock("000001", "平安银行", 12.00, 0);
  }

  // Queries holdings and funds of rec through the request layer and parses
  // both answers into its tables.
  void LoadFromBroker(ClientInfo* rec) {
    ASSERT_NE(rec, nullptr);
    int rows = 0, slot = -1;
    ASSERT_TRUE(SendRequest(rec->nHoldingsFunc, rec, &rows, &slot, 0, TRUE));
    slot = -1;
    ASSERT_TRUE(SendRequest(rec->nFundsFunc, rec, &rows, &slot, 0, TRUE));
    int changed = 0, substantial = 0;
    ASSERT_TRUE(ParseZjGfAnswer(rec, -1, -1, &changed, &substantial));
  }

  // Parses a hand-made holdings answer (and a funds answer of one row).
  void LoadAnswer(ClientInfo* rec, std::vector<hostsim::SimRow> holdings) {
    ASSERT_NE(rec, nullptr);
    hostsim::SimAnswer h;
    h.rows = std::move(holdings);
    Cache(rec, rec->nHoldingsFunc, std::move(h));
    hostsim::SimAnswer funds;
    funds.rows = {{{f::kAccountId, rec->szRequestAccount}, {f::kCurrency, "0"}, {f::kAvailable, "500"},
                   {f::kBalance, "800"}, {f::kTotalAssets, "900"}}};
    Cache(rec, rec->nFundsFunc, std::move(funds));
    int changed = 0, substantial = 0;
    ASSERT_TRUE(ParseZjGfAnswer(rec, -1, -1, &changed, &substantial));
  }

  // One holdings row of rec's account with the extended fields.
  static hostsim::SimRow ExRow(const ClientInfo* rec, const std::string& code, const std::string& gddm, int f721,
                               int f723) {
    return {{f::kAccountId, rec->szRequestAccount},
            {f::kCode, code},
            {f::kGddm, gddm},
            {f::kHoldingQuantity, std::to_string(f721 + f723)},
            {f::kSellable, std::to_string(f721)},
            {f::kCostPrice, "9.5"},
            {f::kMarketValue, "1000"},
            {f::kHolding721, std::to_string(f721)},
            {f::kHolding723, std::to_string(f723)},
            {f::kHolding528, "8.25"},
            {f::kHolding527, "7.5"},
            {f::kHolding722, "1234.5"},
            {f::kHolding724, "6.75"},
            {f::kHolding725, "4321.25"},
            {f::kBoughtToday, "15"},
            {f::kSoldToday, "16"}};
  }

  static std::string GddmOf(const ClientInfo* rec, int accountClass) {
    for (int i = 0; i < rec->GddmRowCount; ++i)
      if (rec->Gddms[i].nzhlb == accountClass) return rec->Gddms[i].gddm;
    return "";
  }

  // The lock-log lines written since mark (an index into LockLines()).
  static std::vector<std::string> LockLinesSince(size_t mark) {
    std::vector<std::string> all = LockLines();
    std::vector<std::string> out;
    for (size_t i = mark; i < all.size(); ++i)
      if (all[i].rfind("exit lock", 0) == 0) out.push_back(all[i]);
    return out;
  }

 private:
  void Cache(ClientInfo* rec, int function, hostsim::SimAnswer answer) {
    hostsim::SimClient* client = Host().FindClient(rec->szToken);
    ASSERT_NE(client, nullptr);
    auto* job = new hostsim::SimJob(Host().Requests(), client);
    job->SetFunction(static_cast<WORD>(function));
    job->SetAnswer(std::move(answer));
    job->MarkAnswered();
    Port().SetCachedJob(FyxCacheName(rec->szToken.c_str(), function, -1).c_str(), job, 0);
    job->Release();
  }
};

}  // namespace holdings_test
