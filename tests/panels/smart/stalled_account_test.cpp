// A host that never answers one group account's fills query holds back
// no other account's fills: a fill of the other account reaches the fills
// list within a few seconds, not after the silent account's time-out.
#include <string>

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
};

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
