// The push listener on the simulated host's send path: orders of a
// logged-in account refused for locked holdings and for holdings or funds
// frozen by paired orders.
#include "core/push_listener.h"

#include <string>

#include <gtest/gtest.h>

#include "accounts/account_registry.h"
#include "host/job_listener.h"
#include "host/kr_client.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "platform/text/format.h"
#include "services/account_kinds.h"
#include "services/account_lists.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/module_strings.h"
#include "tests/accounts/account_fixture.h"

namespace {

namespace f = host::field;
namespace fn = host::fn;

class Forwarder final : public IKrPushListener {
 public:
  explicit Forwarder(IAddinPort* port) : port_(port) {}
  void OnPushRecord(IKrPushRecord* record) override { ::OnPushRecord(port_, record); }

 private:
  IAddinPort* port_;
};

constexpr const char* kCode = "600000";

class PushListenerTest : public accounts_test::AccountFixture {
 protected:
  PushListenerTest() : forwarder_(port_.get()) {
    gddm_ = rec_->Gddms[0].gddm;
    setcode_ = GetGddmSetcode(rec_, gddm_.c_str());
    {
      ScopedLock lock(AccountRegistryLock);
      AccountRegistry[KindNameKey(rec_->nKind, rec_->szAccountId.c_str())] = rec_;
    }
    port_->AddPushListener(&forwarder_);
    g_nLockedHoldings = 0;
  }
  ~PushListenerTest() override {
    port_->RemovePushListener(&forwarder_);
    g_nLockedHoldings = 0;
    // The test's own objects go before the fixture frees the record.
    rec_->GfLockIndex.clear();
    rec_->GfLockList.clear();
    rec_->nGfLockCount = 0;
    rec_->GfIndex.clear();
    rec_->GfList.clear();
    rec_->TlWtList.clear();
  }

  // Sends an order on A1 and returns what the host did with it.
  hostsim::SentRequest Send(const hostsim::SimRow& extra, int direction = 1, long long qty = 1000,
                            hostsim::SimClient* client = nullptr) {
    if (!client) client = client_;
    hostsim::SimRow r = {{f::kAccountId, client->AccountId()}, {f::kDirection, std::to_string(direction)},
                         {f::kCode, kCode},     {f::kGddm, gddm_},
                         {f::kPrice, "10.00"},  {f::kQuantity, std::to_string(qty)}};
    for (auto& [id, text] : extra) r[id] = text;
    IKrJob* job = client->CreateJob(0, 0);
    for (auto& [id, text] : r) job->SetFieldText(id, text.c_str(), 0);
    job->SetFunction(fn::kOrder);
    job->Send(nullptr, 0, 0, 0);
    while (job->Wait(0, 0)) host_->Requests().DeliverDue();
    job->Release();
    return host_->Requests().Sent().back();
  }

  void LockHolding() {
    lock_.setcode = setcode_;
    std::snprintf(lock_.zqdm, sizeof lock_.zqdm, "%s", kCode);
    std::snprintf(lock_.gddm, sizeof lock_.gddm, "%s", gddm_.c_str());
    rec_->GfLockList.push_back(&lock_);
    rec_->GfLockIndex[Format("%s%s%d%s", kCode, gddm_.c_str(), setcode_, "")] = &lock_;
    rec_->nGfLockCount = 1;
    g_nLockedHoldings = 1;
  }

  void Hold(long long sellable) {
    rec_->GfList.assign(1, GfListItem{});
    GfListItem& g = rec_->GfList[0];
    std::snprintf(g.zqdm, sizeof g.zqdm, "%s", kCode);
    std::snprintf(g.gddm, sizeof g.gddm, "%s", gddm_.c_str());
    g.gfsl = g.kmsl = sellable;
    rec_->GfIndex[gddm_ + kCode] = &g;
  }

  // An open paired order (number tlbh) whose leg freezes shares or money.
  void Freeze(int tlbh, int bsflag, int shares, double money) {
    paired_.tlbh = tlbh;
    paired_.ntlstatus = 1;
    TlWtLeg leg;
    leg.ntlstatus = 1;
    leg.bsflag = bsflag;
    leg.djsl = shares;
    leg.djje = money;
    std::snprintf(leg.zqdm, sizeof leg.zqdm, "%s", kCode);
    std::snprintf(leg.gddm, sizeof leg.gddm, "%s", gddm_.c_str());
    paired_.legs.assign(1, leg);
    rec_->TlWtList.assign(1, &paired_);
  }

  void SetFunds(double balance) {
    ScopedLock lock(*rec_->pFundsLock2);
    rec_->Zj2.balance[0] = balance;
  }

  Forwarder forwarder_;
  std::string gddm_;
  int setcode_ = 0;
  GfLockInfo lock_;
  TlWtRecord paired_;
};

TEST_F(PushListenerTest, LockedHoldingIsRefused) {
  LockHolding();
  auto sent = Send({});
  EXPECT_TRUE(sent.refused);
  EXPECT_EQ(sent.refusal, "该帐户的股份已锁仓!");
  // Another security of the account goes out.
  sent = Send({{f::kCode, "000001"}});
  EXPECT_FALSE(sent.refused);
  // Both the account's and the process-wide count must say there are locks.
  g_nLockedHoldings = 0;
  EXPECT_FALSE(Send({}).refused);
}

TEST_F(PushListenerTest, SaleOfSharesFrozenByPairedOrdersIsRefused) {
  Hold(3000);
  Freeze(7, 1, 2500, 0);
  struct Case {
    long long qty;
    bool refused;
  };
  for (const Case c : {Case{1000, true}, Case{500, false}}) {
    SCOPED_TRACE(c.qty);
    const auto sent = Send({}, 1, c.qty);
    EXPECT_EQ(sent.refused, c.refused);
    if (c.refused) {
      EXPECT_EQ(sent.refusal, "卖出的股份已经被套利系统冻结");
    }
  }
}

TEST_F(PushListenerTest, ClosingOrderIsCheckedAgainstTheOtherSidesFreeze) {
  // Field 513 set: the frozen legs of the other side and the position volume.
  rec_->GfExList.assign(1, GfListItemEx{});
  rec_->GfExList[0].f723 = 3000;
  rec_->GfExIndex[gddm_ + kCode] = &rec_->GfExList[0];
  Freeze(7, 1, 2500, 0);
  EXPECT_TRUE(Send({{f::kOpenClose, "1"}}, 0, 1000).refused);
  EXPECT_FALSE(Send({{f::kOpenClose, "1"}}, 0, 500).refused);
  // Opening (513 = 0) is a funds check, and no funds are frozen.
  EXPECT_FALSE(Send({{f::kOpenClose, "0"}}, 0, 1000).refused);
  rec_->GfExIndex.clear();
  rec_->GfExList.clear();
}

TEST_F(PushListenerTest, PairedOrderIsCheckedWithoutItsOwnFreeze) {
  Hold(3000);
  Freeze(7, 1, 2500, 0);
  // The request of paired order 7 itself: its own leg does not count.
  EXPECT_FALSE(Send({{f::kPairedMarker, "-763"}, {f::kPairedNumber, "7"}}).refused);
  // A request of another paired order still meets paired order 7's freeze.
  EXPECT_TRUE(Send({{f::kPairedMarker, "-763"}, {f::kPairedNumber, "8"}}).refused);
  // Without the marker, field 135 names nothing.
  EXPECT_TRUE(Send({{f::kPairedNumber, "7"}}).refused);
}

// A resource module of another language, as the host may switch to.
char g_otherLanguageTag;
HMODULE OtherLanguage() { return reinterpret_cast<HMODULE>(&g_otherLanguageTag); }
const char* OtherLanguageStrings(UINT id) {
  switch (id) {
    case 11200: return "funds frozen";
    default: return nullptr;
  }
}

TEST_F(PushListenerTest, BuyBeyondFundsLeftByPairedOrdersIsRefused) {
  Freeze(9, 0, 0, 50000);
  SetFunds(40000);
  auto sent = Send({}, 0, 100);
  EXPECT_TRUE(sent.refused);
  // The reason says what happened (not the title of the holdings query).
  EXPECT_EQ(sent.refusal, "买入所需的资金已经被套利系统冻结");
  // Its text follows the resource module, as every refusal's does.
  fyx::mlang::RegisterModuleStrings(OtherLanguage(), &OtherLanguageStrings);
  SetStringTableModule(nullptr, OtherLanguage());
  sent = Send({}, 0, 100);
  SetStringTableModule(nullptr, nullptr);
  fyx::mlang::UnregisterModuleStrings(OtherLanguage());
  EXPECT_TRUE(sent.refused);
  EXPECT_EQ(sent.refusal, "funds frozen");
  SetFunds(60000);
  EXPECT_FALSE(Send({}, 0, 100).refused);
}

TEST_F(PushListenerTest, OrdersPassUncheckedWhenNothingCanBeChecked) {
  LockHolding();
  struct Case {
    const char* what;
    int exit;
    bool disabled;
    bool registered;
  };
  const Case cases[] = {
      {"stopping", 1, false, true},
      {"add-in disabled", 0, true, true},
      {"account not logged in here", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_bExit = c.exit;
    port_->SetDisabled(c.disabled);
    if (!c.registered) {
      ScopedLock lock(AccountRegistryLock);
      AccountRegistry.clear();
    }
    const auto sent = Send({});
    EXPECT_FALSE(sent.refused);
  }
  g_bExit = 0;
  port_->SetDisabled(false);
  ::OnPushRecord(port_.get(), nullptr);
}

TEST_F(PushListenerTest, JoinedKindAccountIsFoundByItsUserId) {
  // Kind 32 registers a user's only account under the user id, and each of
  // several accounts under "user account".
  hostsim::AccountSetup setup;
  setup.userId = "u32";
  setup.accountId = "B1";
  setup.kind = 32;
  hostsim::SimClient* b1 = host_->AddAccount(setup);
  LockHolding();
  auto registerAs = [&](const std::string& id) {
    ScopedLock lock(AccountRegistryLock);
    AccountRegistry.clear();
    AccountRegistry[KindNameKey(32, id.c_str())] = rec_;
  };
  registerAs("u32");
  EXPECT_TRUE(Send({}, 1, 1000, b1).refused);
  setup.accountId = "B2";
  host_->AddAccount(setup);
  EXPECT_FALSE(Send({}, 1, 1000, b1).refused);
  registerAs("u32 B1");
  EXPECT_TRUE(Send({}, 1, 1000, b1).refused);
}

TEST_F(PushListenerTest, RequestFieldsAreNeverChanged) {
  LockHolding();
  Hold(3000);
  Freeze(7, 1, 2500, 0);
  const hostsim::SimRow extra = {{f::kPairedMarker, "-763"}, {f::kPairedNumber, "7"}, {f::kOpenClose, ""}};
  const auto refused = Send(extra);
  ASSERT_TRUE(refused.refused);
  hostsim::SimRow expected = {{f::kAccountId, "A1"}, {f::kDirection, "1"},  {f::kCode, kCode},
                              {f::kGddm, gddm_},     {f::kPrice, "10.00"}, {f::kQuantity, "1000"}};
  for (auto& [id, text] : extra) expected[id] = text;
  EXPECT_EQ(refused.fields, expected);
}

}  // namespace
