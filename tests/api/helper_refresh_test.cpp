// The service object's refresh requests (slots 25 to 27) and the host's
// record of who called it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/preset_files.h"
#include "host/kr_client.h"
#include "services/host_objects.h"
#include "tests/api/helper_fixture.h"

namespace helper_test {
namespace {

TEST_F(HelperFixture, ImmediateRefreshMarksEveryLoggedInAccountAndWakesBothWorkers) {
  IHelper* h = Start();
  ASSERT_NE(h, nullptr);
  // No account: the workers are still woken.
  EXPECT_EQ(h->CallService(0, 0, 0, 0, 0), 0);
  EXPECT_EQ(g_bFillsWake, 1);
  EXPECT_EQ(g_bFundsWake, 1);

  ClientInfo* a = LogIn(AddAccount("A1"));
  ClientInfo* b = LogIn(AddAccount("B2"));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  for (ClientInfo* r : {a, b}) r->bRefreshData = r->bRefreshFunds = 0;
  g_bFillsWake = g_bFundsWake = 0;
  h->CallService(0, 0, 0, 0, 0);
  for (ClientInfo* r : {a, b}) {
    EXPECT_EQ(+r->bRefreshData, 1);
    EXPECT_EQ(+r->bRefreshFunds, 1);
  }
  EXPECT_EQ(g_bFillsWake, 1);
  EXPECT_EQ(g_bFundsWake, 1);

  // While the module stops no account is touched; the wake flags still are.
  a->bRefreshData = 0;
  g_bFillsWake = 0;
  g_bExit = 1;
  h->CallService(0, 0, 0, 0, 0);
  g_bExit = 0;
  EXPECT_EQ(+a->bRefreshData, 0);
  EXPECT_EQ(g_bFillsWake, 1);
}

TEST_F(HelperFixture, ARefreshAskedForIsMadeWhenTheNextFurtherAccountLogsIn) {
  IHelper* h = Start();
  ASSERT_NE(h, nullptr);
  LogIn(AddAccount("A1"));
  EXPECT_EQ(h->CallService26(0, 0, 0, 0, 0), 0);
  EXPECT_EQ(RefreshOnNextLogin, 1);
  const size_t resets = Port().StateValues().size();
  ClientInfo* b = LogIn(AddAccount("B2"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(RefreshOnNextLogin, 0) << "consumed by the login";
  EXPECT_GT(Port().StateValues().size(), resets);
  EXPECT_EQ(+b->bRefreshData, 1);
}

class HelperPresets : public HelperFixture {
 protected:
  void SetUp() override {
    h_ = Start();
    ASSERT_NE(h_, nullptr);
    client_ = AddAccount("A1");
    rec_ = LogIn(client_);
    ASSERT_NE(rec_, nullptr);
    harness_->SetActive(client_);
  }
  // Writes one record to the current account's preset file.
  void WriteFile(const char* code) {
    IKrClient* client = Port().GetClient(rec_->szToken.c_str());
    ASSERT_NE(client, nullptr);
    IKrUser* user = AcquireClientUser(client);
    YmdFileAccess file;
    ASSERT_TRUE(ResolveYmdFile(&Port(), rec_->szSummaryUid, rec_->szMaskedUid, client, user, kYmdKeyFormat, &file));
    YmdFileRecord r = {};
    std::snprintf(r.zqdm, sizeof r.zqdm, "%s", code);
    r.bsflag = '0';
    r.wtsl = 100;
    ASSERT_EQ(AppendYmdFileRecords(file, &r, 1), YmdFileResult::kDone);
    if (user) user->Release();
    client->Release();
  }
  std::vector<std::string> Listed() {
    ScopedLock lock(*rec_->YmdFileLock);
    std::vector<std::string> codes;
    for (const YmdFileRecord* r : rec_->YmdFileList) codes.push_back(r->zqdm);
    return codes;
  }

  IHelper* h_ = nullptr;
  hostsim::SimClient* client_ = nullptr;
  ClientInfo* rec_ = nullptr;
};

TEST_F(HelperPresets, WithoutTheMultiAccountPanelTheCurrentAccountsFileIsReadAgain) {
  ASSERT_TRUE(Listed().empty());
  WriteFile("600000");
  WriteFile("000001");
  EXPECT_EQ(h_->CallService27(0, 0, 0, 0, 0), 1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"600000", "000001"}));
}

TEST_F(HelperPresets, TheMultiAccountPanelReloadsItselfAndTheListStays) {
  HWND vip = StandIn();
  g_hVipPanelWnd = vip;
  WriteFile("600000");
  EXPECT_NE(h_->CallService27(0, 0, 0, 0, 0), 0);
  Pump();
  ASSERT_EQ(PostedMessages().size(), 1u);
  EXPECT_EQ(PostedMessages()[0].window, vip);
  EXPECT_EQ(PostedMessages()[0].msg, WM_YMD_RELOAD);
  EXPECT_TRUE(Listed().empty()) << "the module's list is left to the panel";
  // A panel handle that outlived its window: the module reads the file.
  DestroyWindow(vip);
  EXPECT_EQ(h_->CallService27(0, 0, 0, 0, 0), 1);
  EXPECT_EQ(Listed(), std::vector<std::string>{"600000"});
}

TEST_F(HelperFixture, WithoutACurrentAccountTheReloadDoesNothing) {
  IHelper* h = Start();
  ASSERT_NE(h, nullptr);
  LogIn(AddAccount("A1"));  // logged in, never made active
  EXPECT_EQ(h->CallService27(0, 0, 0, 0, 0), 0);
}

// The host keeps who called: each caller names itself, and every slot
// called through what the host handed out is on the record, with its
// result and without the data passed.
TEST_F(HelperFixture, TheHostRecordsTheCallerOfEveryOperation) {
  Port().Callers().SetRecording(true);
  IHelper* h = Start();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(dynamic_cast<CKrFyxHelper*>(h), nullptr) << "the host's recording stand-in";
  EXPECT_EQ(h->QueryThis(), h) << "asking for itself stays on the record";
  ClientInfo* rec = LogIn(AddAccount("A1"));
  ASSERT_NE(rec, nullptr);
  host::PushRecord user = Record(1, rec->szUserId);
  {
    hostsim::CallerRecord::Scope push("PushHelper");
    EXPECT_TRUE(Submit(h, host::kPushChannelUp, &user));
    hostsim::CallerRecord::Scope quotes("QuoteAddin");
    h->CallService(0, 0, 0, 0, 0);
  }
  EXPECT_EQ(h->Slot16(0), 0);
  struct Expected {
    const char* caller;
    int slot;
    INT_PTR result;
  };
  const Expected expected[] = {{"PushHelper", 24, TRUE}, {"QuoteAddin", 25, 0}, {"unnamed", 16, 0}};
  std::vector<hostsim::CallerRecord::Entry> calls;
  for (const auto& e : Port().Callers().Entries())
    if (e.slot != 0 && e.slot != 27) calls.push_back(e);  // the module's own reload at login
  ASSERT_EQ(calls.size(), std::size(expected));
  for (size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].caller, expected[i].caller);
    EXPECT_EQ(calls[i].helper, host::kHelperFyx);
    EXPECT_EQ(+calls[i].slot, expected[i].slot);
    EXPECT_EQ(+calls[i].result, expected[i].result);
  }
  Settle();
}

}  // namespace
}  // namespace helper_test
