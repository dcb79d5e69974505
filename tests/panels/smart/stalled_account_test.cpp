// A host that never answers one group account's fills query holds back
// no other account's fills: a fill of the other account reaches the fills
// list within a few seconds, not after the silent account's time-out. And
// whatever the fills answers do (come at once, late, after the worker
// parked the query, or after a long silence), the fills list shows each
// fill once, by account and fill number.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/client_info.h"
#include "tests/panels/smart/smart_fixture.h"

namespace zn_test {
namespace {

namespace f = host::field;
namespace fn = host::fn;

class StalledAccount : public SmartFixture {
 protected:
  bool Listed(const std::string& wtbh) {
    for (int i = 0; i < Panel().m_listCj.GetItemCount(); ++i)
      if (Panel().m_listCj.GetCellText(i, 7) == wtbh) return true;
    return false;
  }
  // A buy of account i resting below the market; its order number.
  std::string RestingBuy(int i) {
    const std::string id = accounts_[i].accountId;
    hostsim::SimRow order = {{f::kAccountId, id}, {f::kDirection, "0"}, {f::kCode, kStock},
                             {f::kPrice, "9.50"}, {f::kQuantity, "10000"}};
    const hostsim::SimAnswer placed = Broker().Execute(fn::kOrder, order, id);
    EXPECT_FALSE(placed.rows.empty());
    return placed.rows.empty() ? std::string() : placed.rows[0].at(f::kOrderNumber);
  }
  // Fills order of account i with shares; the fill is expected in the list.
  void Fill(int i, const std::string& order, long long shares) {
    const std::optional<hostsim::SimFill> fill = Broker().FillOrder(accounts_[i].accountId, order, shares, 9.50);
    ASSERT_TRUE(fill.has_value());
    expected_.push_back({accounts_[i].accountId, fill->number});
  }
  // Every fill expected is listed exactly once.
  void ExpectEachFillOnce() {
    std::map<std::pair<std::string, std::string>, int> rows;
    CTradeListCtrl& list = Panel().m_listCj;
    for (int i = 0; i < list.GetItemCount(); ++i) ++rows[{list.GetCellText(i, 0), list.GetCellText(i, 8)}];
    for (const auto& key : expected_)
      EXPECT_EQ(rows[key], 1) << "account " << key.first << " fill " << key.second;
    for (const auto& [key, n] : rows) EXPECT_LE(n, 1) << "account " << key.first << " fill " << key.second;
  }
  std::vector<std::pair<std::string, std::string>> expected_;
};

// Fills of both accounts coming one after another as soon as the panel
// is open: each refresh adds what is new, never an account's earlier fills
// again.
TEST_F(StalledAccount, FillsSoonAfterTheOpenAreListedOnceEach) {
  const std::string a = RestingBuy(0), b = RestingBuy(1);
  for (long long shares : {100, 200, 300}) {
    Fill(0, a, shares);
    Advance(3500);
    Fill(1, b, shares + 1000);
    Advance(3500);
  }
  Advance(5000);
  ExpectEachFillOnce();
}

// The old query set's fills query of one account answered 5 s late, 40 s
// late, or not for a minute, while the other account's fills go on.
TEST_F(StalledAccount, EachFillIsListedOnceWhetherItsAnswerCameInTimeLateOrAfterThePark) {
  UseOldQuerySet(Account(0));
  Advance(5000);
  const std::string a = RestingBuy(0), b = RestingBuy(1);
  struct Case {
    const char* what;
    hostsim::FunctionPolicy policy;
    int silentMs;
  };
  const Case cases[] = {{"5 s late", hostsim::FunctionPolicy::Delay(5000), 10000},
                        {"40 s late", hostsim::FunctionPolicy::Delay(40000), 45000},
                        {"dropped for a minute", hostsim::FunctionPolicy::Drop(), 60000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Host().Requests().SetPolicy(fn::kFills, c.policy);
    Advance(3000);
    for (long long shares : {300, 400, 500}) {
      Fill(0, a, shares);
      Advance(1500);
    }
    Fill(1, b, 700);
    Advance(c.silentMs);
    Host().Requests().SetPolicy(fn::kFills, hostsim::FunctionPolicy{});
    Host().Requests().ReleaseDropped();
    Advance(20000);
    ExpectEachFillOnce();
  }
}

TEST_F(StalledAccount, AnotherAccountsFillIsListedWithinSeconds) {
  UseOldQuerySet(Account(0));  // only it asks the fills function the host drops
  Advance(5000);
  Host().Requests().SetPolicy(fn::kFills, hostsim::FunctionPolicy::Drop());
  Advance(4000);  // the silent account's query is out now
  hostsim::SimRow order = {{f::kAccountId, "20002"}, {f::kDirection, "0"}, {f::kCode, kStock},
                           {f::kPrice, "10.05"}, {f::kQuantity, "100"}};
  const hostsim::SimAnswer placed = Broker().Execute(fn::kOrder, order, "20002");
  ASSERT_FALSE(placed.rows.empty());
  const std::string wtbh = placed.rows[0].at(f::kOrderNumber);
  Advance(8000);
  EXPECT_TRUE(Listed(wtbh)) << "the fill of the answering account waits for nobody";
  Host().Requests().SetPolicy(fn::kFills, hostsim::FunctionPolicy{});
  Host().Requests().ReleaseDropped();
}

}  // namespace
}  // namespace zn_test
