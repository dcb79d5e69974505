// The simulated port's window-free half: helpers, features, clients,
// cached answers, claims, stock data, call contexts and host state.
#include "hostsim/sim_port.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "host/call_context.h"
#include "host/feature.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "host/kr_comm.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "host/stock_data.h"
#include "hostsim/helper_base.h"
#include "platform/text/cp936.h"
#include "sim_fixture.h"

namespace {

namespace f = host::field;
namespace fn = host::fn;

// A service object that counts Release calls and deletes nothing, because it lives on a test's
// stack or inside a ServiceEntry. Its fixed answer, 42 with length 4, lets a test see that a call
// reached this object through the port.
class ServiceObject final : public hostsim::SimHelperBase<> {
 public:
  void Release() override { ++released; }
  int released = 0;
  INT_PTR CallService(INT_PTR, INT_PTR, INT_PTR out, INT_PTR outLen, INT_PTR) override {
    *reinterpret_cast<int*>(out) = 42;
    *reinterpret_cast<int*>(outLen) = 4;
    return TRUE;
  }
};

// A kind-1 entry as the module lists them: Execute hands out its helper.
class ServiceEntry final : public IFeatureEntry {
 public:
  explicit ServiceEntry(const char* id, int kind = host::kFeatureService) : id_(id), kind_(kind) {}
  int GetKind() override { return kind_; }
  int GetFlags() override { return 0; }
  const char* GetId() override { return id_; }
  const char* GetTitle() override { return id_; }
  void* GetRuntimeClass() override { return nullptr; }
  // What comes back depends on the kind. A command hands out the entry itself, a pointer used for
  // comparison and not called as an IFeature. A service hands out its helper, cast to IHelper
  // first so that the address is that of the IHelper part, which the port reads back from the same
  // pointer.
  BOOL Execute(HWND, IFeature* existing, IFeature** out) override {
    ++executed;
    lastExisting = existing;
    if (kind_ == host::kFeatureCommand) *out = reinterpret_cast<IFeature*>(this);
    if (kind_ == host::kFeatureService) *out = reinterpret_cast<IFeature*>(static_cast<IHelper*>(&helper));
    return TRUE;
  }
  int executed = 0;
  IFeature* lastExisting = nullptr;
  ServiceObject helper;

 private:
  const char* id_;
  int kind_;
};

// Adds a second account, A2, for user u1 beside the base fixture's A1, so tests can tell apart two
// clients of one user. The port is bound to the base fixture's host, which is built first.
class Port : public hostsim_test::SimFixture {
 protected:
  Port() : port_(*host_) {
    hostsim::AccountSetup setup;
    setup.userId = "u1";
    setup.accountId = "A2";
    setup.funds = 5000;
    setup.tradePassword = "pw";
    second_ = host_->AddAccount(setup);
  }
  // Returns an answered job whose reference the caller must release. One Wait is enough, as with
  // no delay policy the answer arrives inside Send.
  IKrJob* Answered(IKrClient* c, WORD function) {
    IKrJob* job = c->CreateJob(0, 0);
    job->SetFunction(function);
    job->Send(nullptr, 0, 0, 0);
    EXPECT_EQ(job->Wait(0, 0), 0);
    return job;
  }
  hostsim::SimPort port_;
  hostsim::SimClient* second_;
};

TEST_F(Port, HelpersByNameAndServiceObjectsMadeOnce) {
  ServiceObject gui;
  port_.RegisterHelper(host::kHelperGui, &gui);
  EXPECT_EQ(port_.GetHelper(host::kHelperGui), &gui);
  EXPECT_EQ(port_.GetHelper("KrNothing"), nullptr);
  IKrComm* comm = port_.GetCommHelper(host::kHelperComm, 0);
  ASSERT_NE(comm, nullptr);
  IKrUser* connection = comm->CreateUser(1, 1, client_->GetUser());
  ASSERT_NE(connection, nullptr);
  IKrClient* pooled[50] = {};
  ASSERT_EQ(connection->GetClients(pooled, 50), 2);
  EXPECT_EQ(pooled[0], client_) << "the connection yields the account's client";
  // GetClients hands out a reference with every pointer it fills in, so both are given back before
  // the connection itself.
  for (int i = 0; i < 2; ++i) pooled[i]->Release();
  connection->Release();

  // The entries are locals while the port is a fixture member that outlives them. DetachAddin at
  // the end of the test therefore has to release the service object while fn5 still exists.
  ServiceEntry fn5("DorvaGN.FN5");
  ServiceEntry command("vips.tiplist", host::kFeatureCommand);
  port_.RegisterFeature(&fn5);
  port_.RegisterFeature(&command);
  EXPECT_EQ(port_.FindFeatureEntry("DorvaGN.FN5"), &fn5);
  IHelper* h = port_.GetHelper("DorvaGN.FN5");
  ASSERT_EQ(h, &fn5.helper);
  EXPECT_EQ(port_.GetHelper("DorvaGN.FN5"), h);
  // The first GetHelper ran Execute; the second was served with the object kept from it.
  EXPECT_EQ(fn5.executed, 1) << "one service object per id";
  int out = 0, size = 0;
  EXPECT_TRUE(host::ProviderIo(h, nullptr, 0, &out, &size));
  EXPECT_EQ(out, 42);
  EXPECT_EQ(port_.GetHelper("vips.tiplist"), nullptr) << "only kind-1 entries are helpers";

  EXPECT_TRUE(port_.IsFeatureEnabled(&command));
  // The first run passes a null existing object. The port keeps what Execute hands out and passes
  // it to the next run of the same id.
  EXPECT_TRUE(port_.RunFeature("vips.tiplist", 1));
  EXPECT_EQ(command.executed, 1);
  EXPECT_EQ(command.lastExisting, nullptr);
  EXPECT_TRUE(port_.RunFeature("vips.tiplist", 1));
  EXPECT_EQ(command.lastExisting, reinterpret_cast<IFeature*>(&command)) << "the earlier object comes back";
  EXPECT_FALSE(port_.RunFeature("vips.none", 1));
  // Two runs of vips.tiplist and the failed one of vips.none: an unknown id is recorded too.
  EXPECT_EQ(port_.RunFeatures().size(), 3u);
  port_.SetFeatureEnabled("vips.tiplist", false);
  EXPECT_FALSE(port_.IsFeatureEnabled(&command));
  port_.DetachAddin();
  EXPECT_EQ(fn5.helper.released, 1) << "service objects go back before the module does";
  // A helper registered directly is not released by the port, unlike one obtained through an
  // entry's Execute.
  EXPECT_EQ(gui.released, 0);
}

TEST_F(Port, ClientsByTokenAndTheActiveClient) {
  // Both lookups return the same pointer but add a reference, which makes the count 2 and calls
  // for two releases.
  IKrClient* c = port_.GetClient(client_->GetAccountKey2());
  ASSERT_EQ(c, client_);
  EXPECT_EQ(port_.GetClient(client_->GetAccountKey2()), c) << "same pointer every time";
  EXPECT_EQ(client_->References(), 2);
  c->Release();
  c->Release();
  EXPECT_EQ(port_.GetClient("A1"), nullptr) << "by token, not by account id";
  EXPECT_EQ(port_.GetActiveClient(), nullptr);
  // Setting the active client takes no counted reference: after the one from GetActiveClient is
  // released, the count is back at 0.
  port_.SetActiveClient(second_);
  IKrClient* active = port_.GetActiveClient();
  EXPECT_EQ(active, second_);
  active->Release();
  EXPECT_EQ(second_->References(), 0);
}

TEST_F(Port, CachedAnswersAreKeptPerClientAndName) {
  IKrJob* a = Answered(client_, fn::kShareholderCodes);
  IKrJob* b = Answered(second_, fn::kShareholderCodes);
  // Neither call names a client; the port takes it from the job. The two answers share a name and
  // still don't overwrite each other, and what one storing call puts in is found by the same
  // GetCachedJob as the other's.
  port_.SetCachedJob("zelv6stdgpcx_1122", a, FALSE);
  port_.PutCachedJob("zelv6stdgpcx_1122", b, 0);
  // The senders let go here, so from now on the cache's own references keep the answers alive for
  // the lookups below. A lookup adds a reference that the caller releases.
  a->Release();
  b->Release();
  IKrJob* got = port_.GetCachedJob(client_, "zelv6stdgpcx_1122", 0);
  ASSERT_EQ(got, a) << "the answer stored from a job of that client";
  // The cursor has to stand on a row before a field can be read: MoveFirst goes before row 0 and
  // MoveNext steps onto it.
  got->MoveFirst();
  ASSERT_TRUE(got->MoveNext());
  char buf[32];
  got->GetFieldValue(f::kAccountId, buf, sizeof buf, 0);
  EXPECT_STREQ(buf, "A1");
  got->Release();
  IKrJob* other = port_.GetCachedJob(second_, "zelv6stdgpcx_1122", 0);
  EXPECT_EQ(other, b);
  other->Release();
  // Another name finds nothing, even though this client has an answer stored.
  EXPECT_EQ(port_.GetCachedJob(client_, "zelv6stdgpcx_1506", 0), nullptr);
  // A newer answer replaces the older.
  IKrJob* c = Answered(client_, fn::kShareholderCodes);
  port_.SetCachedJob("zelv6stdgpcx_1122", c, TRUE);
  c->Release();
  IKrJob* now = port_.GetCachedJob(client_, "zelv6stdgpcx_1122", 0);
  EXPECT_EQ(now, c);
  now->Release();
}

TEST_F(Port, AnswerClaimGoesThroughThePort) {
  IKrJob* job = client_->CreateJob(0, 0);
  job->SetFunction(fn::kFunds);
  DWORD handle = job->Send(nullptr, 0, 0, 0);
  // The sender's reference goes before the claim, so the answer survives through the host's entry
  // for the handle. Claiming takes that entry away, which is why the second claim with the same
  // handle gives null.
  job->Release();
  IKrJob* answer = port_.GetAnswerJob(handle);
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->GetReturnCode(), 0);
  answer->Release();
  EXPECT_EQ(port_.GetAnswerJob(handle), nullptr);
}

TEST_F(Port, StockDataRecords) {
  host::StockStatusRecord status{};
  EXPECT_TRUE(port_.ReadStockData("", 0, host::kStockDataStatus, &status, 1, 0, 0, 0, 0));
  EXPECT_EQ(status.quotesConnected, 1);
  port_.SetQuotesConnected(false);
  port_.SetSpecialRefresh(true);
  // The record is a snapshot: the two switches changed above show up only after reading again into
  // the same struct.
  port_.ReadStockData("", 0, host::kStockDataStatus, &status, 1, 0, 0, 0, 0);
  EXPECT_EQ(status.quotesConnected, 0);
  EXPECT_EQ(status.specialRefresh, 1);
  EXPECT_NE(status.head[0], 0) << "a record was given";

  host::QuoteRecord q{};
  ASSERT_TRUE(port_.ReadStockData("600000", 1, host::kStockDataQuote, &q, 1, 0, 0, 0, 0));
  EXPECT_FLOAT_EQ(q.last, 10.00f);
  EXPECT_FLOAT_EQ(q.askPrice[0], 10.01f);
  std::uint32_t bidVolume1 = q.bidVolume[0];  // packed: copy before comparing
  EXPECT_EQ(bidVolume1, 100u);
  EXPECT_FALSE(port_.ReadStockData("999999", 1, host::kStockDataQuote, &q, 1, 0, 0, 0, 0));

  char name[host::kStockNameBufferSize] = {};
  ASSERT_TRUE(port_.ReadStockData("600000", 1, host::kStockDataName, name, 1, 0, 0, 0, 0));
  // The name sits at kStockNameOffset inside the buffer, not at its start. GetField turns the
  // bytes into the program's text form, while the next check compares the raw bytes.
  EXPECT_EQ(GetField(name + host::kStockNameOffset, 20), "浦发银行");
  EXPECT_EQ(std::string(name + host::kStockNameOffset), ToCp936("浦发银行")) << "in code page 936";

  // With no current stock the result is -1, so 0 is a valid number and the check below has to be
  // "at least 0". That number is then passed as the last argument to fetch the link record of the
  // same stock.
  EXPECT_EQ(port_.ReadStockData("", 0, host::kStockDataCurrent, nullptr, 1, 0, 0, 0, 0), -1);
  port_.SetCurrentStock("000001");
  int number = port_.ReadStockData("", 0, host::kStockDataCurrent, nullptr, 1, 0, 0, 0, 0);
  ASSERT_GE(number, 0);
  host::LinkStockInfo link{};
  ASSERT_TRUE(port_.ReadStockData("", 0, host::kStockDataLinkInfo, &link, 1, 0, 0, 0, number));
  EXPECT_STREQ(link.code, "000001");
  std::uint16_t market = link.market;
  EXPECT_EQ(market, 0);
}

TEST_F(Port, CallContextAndFeatureContextShareTheirValues) {
  EXPECT_EQ(port_.CallContext(), nullptr);
  port_.Context().Set(host::kSourceQuickOrder, {{host::kCtxCode, "600000"}, {host::kCtxPrice, "10.01"}});
  ICallContext* ctx = port_.CallContext();
  ASSERT_NE(ctx, nullptr);
  EXPECT_STREQ(ctx->GetSource(), "DorvaJy");
  EXPECT_STREQ(ctx->GetParam(host::kCtxCode), "600000");
  // A parameter that was not set reads as null, not as an empty text.
  EXPECT_EQ(ctx->GetParam(host::kCtxName), nullptr);
  // Written through the call context and read through the feature context, which shows that both
  // work on one set of values and not on copies. The feature context is released after use; the
  // call context is not.
  ctx->SetParam(host::kCtxTipMark, "111");
  IFeatureContext* fc = port_.GetFeatureContext();
  ASSERT_NE(fc, nullptr);
  EXPECT_STREQ(fc->GetValue(host::kCtxTipMark), "111");
  fc->Release();
  ctx->Clear();
  EXPECT_EQ(ctx->GetParam(host::kCtxCode), nullptr);
}

TEST_F(Port, HostStateFoldersAndProfiles) {
  EXPECT_FALSE(port_.IsAddinDisabled());
  port_.SetDisabled(true);
  EXPECT_TRUE(port_.IsAddinDisabled());
  port_.SetEdition("cfg", 36);
  EXPECT_EQ(port_.GetConfigObject(port_.GetConfigName()), 36);
  port_.SetStateValue(2, 0);
  ASSERT_EQ(port_.StateValues().size(), 1u);
  EXPECT_EQ(port_.StateValues()[0].id, 2);

  port_.SetTradeLocked(true);
  // A wrong password reports failure and leaves the lock as it was.
  EXPECT_FALSE(port_.UnlockTrade("wrong"));
  EXPECT_TRUE(port_.IsTradeLocked());
  EXPECT_TRUE(port_.UnlockTrade("pw"));
  EXPECT_FALSE(port_.IsTradeLocked());

  for (const char* p : {port_.GetHomePath(), port_.GetLogPath(), port_.GetAccountPath(), port_.GetUserPath(),
                        port_.GetAddinPath()}) {
    SCOPED_TRACE(p);
    std::string s = p;
    // Callers append a file name directly to these paths, so the trailing slash is part of the
    // contract.
    EXPECT_EQ(s.back(), '/');
    // rfind with start 0 can match only at the beginning, which makes it a prefix test.
    EXPECT_EQ(s.rfind(folder_.string(), 0), 0u) << "under the simulation folder";
    EXPECT_TRUE(std::filesystem::is_directory(s));
  }
  IXMLProfile* sys = port_.GetSystemProfile();
  XmlNode n = sys->CreatePath("ROOT/SysSet/fyx", 2, 2);
  sys->SetAttribute(n, "ZJSXSJ", "30");
  // Attributes set on the profile are in memory until this call writes them to
  // profiles/system.xml.
  EXPECT_TRUE(port_.SaveSystemProfile(1));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "profiles" / "system.xml"));
  IKrUser* u = port_.GetCurrentUser();
  ASSERT_NE(u, nullptr);
  EXPECT_STREQ(u->GetUserId(), "u1");
  u->Release();
}

}  // namespace
