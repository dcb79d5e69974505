// The configuration record (FN0) from the host's system profile, and the
// default trading account of a security (FN22): read, set, switch the
// host's active account (with the multi-account panel told first), and the
// current account.
#include <cstring>
#include <string>
#include <vector>

#include "accounts/default_accounts.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "services/sys_settings.h"
#include "tests/api/holdings_fixture.h"

namespace {

using holdings_test::HoldingsFixture;

// A plain window standing where the multi-account panel would be; it
// records the messages it is sent.
std::vector<UINT>& PanelMessages() {
  static std::vector<UINT> seen;
  return seen;
}
LRESULT PanelProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_REFRESH_SUPPRESS) PanelMessages().push_back(msg);
  return DefWindowProc(h, msg, wp, lp);
}
const char* PanelClass() {
  static const bool once = [] {
    WNDCLASS wc;
    wc.lpfnWndProc = PanelProc;
    wc.lpszClassName = "HoldingsTestVipPanel";
    RegisterClass(&wc);
    return true;
  }();
  (void)once;
  return "HoldingsTestVipPanel";
}

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

class ConfigRecordTest : public HoldingsFixture {
 protected:
  void TearDown() override { g_nEdition = 0; }
  ConfigRecord Read(int* len, BOOL* result) {
    ConfigRecord rec;
    std::memset(&rec, 0x5A, sizeof rec);
    *result = Call("DorvaGN.FN0", nullptr, 0, &rec, len);
    return rec;
  }
};

TEST_F(ConfigRecordTest, CapacityBelowTheRecordIsASizeQuery) {
  for (int capacity : {0, 36}) {
    SCOPED_TRACE(capacity);
    int len = capacity;
    BOOL ok = TRUE;
    const ConfigRecord rec = Read(&len, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(len, 37);
    EXPECT_EQ(+rec.stop, 0x5A);  // nothing written
  }
  std::vector<char> buf(100, 'x');
  int len = 100;
  EXPECT_TRUE(Call("DorvaGN.FN0", nullptr, 0, buf.data(), &len));
  EXPECT_EQ(len, 37);
  for (size_t i = 37; i < buf.size(); ++i) ASSERT_EQ(buf[i], 'x');
}

TEST_F(ConfigRecordTest, DefaultsFollowTheEdition) {
  for (int edition : {0, 4}) {
    SCOPED_TRACE(edition);
    g_nEdition = edition;
    int len = 37;
    BOOL ok = FALSE;
    const ConfigRecord rec = Read(&len, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(+rec.dbPrice, edition == 4 ? TRUE : FALSE);
    EXPECT_EQ(+rec.tradeAll, FALSE);
    EXPECT_EQ(+rec.genSell, FALSE);
    EXPECT_EQ(+rec.genBuy, FALSE);
    EXPECT_EQ(+rec.stop, 0);
    EXPECT_EQ(+rec.noIcon, FALSE);
    EXPECT_FLOAT_EQ(+rec.sellRate, 5.0f);
    EXPECT_FLOAT_EQ(+rec.buyRate, 5.0f);
    EXPECT_FLOAT_EQ(+rec.lossRate, 5.0f);
    EXPECT_FLOAT_EQ(+rec.earnRate, 5.0f);
  }
}

TEST_F(ConfigRecordTest, ValuesComeFromTheProfile) {
  const char* path = "ROOT/SysSet/DORVACFG";
  auto& p = Host().SystemProfile();
  ASSERT_TRUE(p.SetValue(path, "EXT_DBPRICE", "YES"));
  ASSERT_TRUE(p.SetValue(path, "EXT_TRADEALL", "1"));
  ASSERT_TRUE(p.SetValue(path, "EXT_GENSELL", "NO"));
  ASSERT_TRUE(p.SetValue(path, "EXT_SELLRATE", "2.5"));
  ASSERT_TRUE(p.SetValue(path, "EXT_GENBUY", "TRUE"));
  ASSERT_TRUE(p.SetValue(path, "EXT_BUYRATE", "3.25"));
  ASSERT_TRUE(p.SetValue(path, "EXT_BSTOP", "YES"));
  ASSERT_TRUE(p.SetValue(path, "EXT_LOSSRATE", "7.75"));
  ASSERT_TRUE(p.SetValue(path, "EXT_EARNRATE", "12.5"));
  ASSERT_TRUE(p.SetValue(path, "CJWTNOICON", "YES"));
  int len = 37;
  BOOL ok = FALSE;
  const ConfigRecord rec = Read(&len, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(+rec.dbPrice, TRUE);
  EXPECT_EQ(+rec.tradeAll, TRUE);
  EXPECT_EQ(+rec.genSell, FALSE);
  EXPECT_FLOAT_EQ(+rec.sellRate, 2.5f);
  EXPECT_EQ(+rec.genBuy, TRUE);
  EXPECT_FLOAT_EQ(+rec.buyRate, 3.25f);
  EXPECT_EQ(+rec.stop, 1);
  EXPECT_FLOAT_EQ(+rec.lossRate, 7.75f);
  EXPECT_FLOAT_EQ(+rec.earnRate, 12.5f);
  EXPECT_EQ(+rec.noIcon, TRUE);
}

class DefaultAccount : public HoldingsFixture {
 protected:
  void SetUp() override {
    HoldingsFixture::SetUp();
    PanelMessages().clear();
    SetStockDefaultAccount(nullptr, "600000", 1, -1, "");  // the map is process-wide
  }
  void TearDown() override {
    g_hVipPanelWnd = nullptr;
    if (panel_ && IsWindow(panel_)) DestroyWindow(panel_);
    PanelMessages().clear();
  }

  void StandPanel() {
    panel_ = CreateWindowEx(0, PanelClass(), "vip", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_hVipPanelWnd = panel_;
  }

  static DefaultAccountRequest Request(int kind, const char* code = "600000", int market = 1) {
    DefaultAccountRequest in{};
    in.kind = kind;
    in.market = static_cast<std::int16_t>(market);
    std::strcpy(in.zqdm, code);
    in.qsid = -1;
    return in;
  }

  BOOL Run(const DefaultAccountRequest& in, DefaultAccountAnswer* out, int* len) {
    std::memset(out, 0x5A, sizeof *out);
    return Call("DorvaGN.FN22", &in, sizeof in, out, len);
  }

  HWND panel_ = nullptr;
};

TEST_F(DefaultAccount, SetReadAndSwitchToTheDefault) {
  LogIn();
  StandPanel();
  DefaultAccountAnswer out;
  int len = 1234;

  DefaultAccountRequest set = Request(kDefaultSet);
  set.qsid = RecB()->nKind;
  std::strcpy(set.zjzh, kIdB);
  ASSERT_TRUE(Run(set, &out, &len));
  EXPECT_EQ(+out.result, 1);

  ASSERT_TRUE(Run(Request(kDefaultRead), &out, &len));
  EXPECT_EQ(+out.result, 1);
  EXPECT_EQ(+out.qsid, RecB()->nKind);
  EXPECT_EQ(Text(out.zjzh, sizeof out.zjzh), kIdB);

  // A is active: the switch tells the panel first, then makes B active.
  ASSERT_TRUE(Run(Request(kDefaultSwitchByStock), &out, &len));
  EXPECT_EQ(+out.result, 1);
  EXPECT_EQ(PanelMessages().size(), 1u);
  IKrClient* active = Port().GetActiveClient();
  ASSERT_NE(active, nullptr);
  EXPECT_STREQ(active->GetAccountId(), kIdB);
  active->Release();

  // Already active: nothing is sent, nothing changes.
  ASSERT_TRUE(Run(Request(kDefaultSwitchByStock), &out, &len));
  EXPECT_EQ(+out.result, 1);
  EXPECT_EQ(PanelMessages().size(), 1u);

  // By account: back to A.
  DefaultAccountRequest byId = Request(kDefaultSwitchById);
  byId.qsid = RecA()->nKind;
  std::strcpy(byId.zjzh, kIdA);
  ASSERT_TRUE(Run(byId, &out, &len));
  EXPECT_EQ(+out.result, 1);
  EXPECT_EQ(PanelMessages().size(), 2u);
  active = Port().GetActiveClient();
  EXPECT_STREQ(active->GetAccountId(), kIdA);
  active->Release();

  // Removing the default (qsid -1) leaves no default.
  set.qsid = -1;
  ASSERT_TRUE(Run(set, &out, &len));
  int qsid = 0;
  char name[kDefaultAccountNameSize] = {};
  GetStockDefaultAccountInfo("600000", 1, &qsid, name);
  EXPECT_EQ(qsid, -1);
  EXPECT_EQ(len, 1234);  // *outLen is never touched
}

TEST_F(DefaultAccount, SwitchWithoutADefaultAccountAnswersNotDone) {
  LogIn();
  StandPanel();
  DefaultAccountAnswer out;
  int len = 0;
  DefaultAccountRequest byId = Request(kDefaultSwitchById);
  byId.qsid = RecB()->nKind;
  std::strcpy(byId.zjzh, "99999");
  for (const DefaultAccountRequest& in : {Request(kDefaultSwitchByStock), byId}) {
    SCOPED_TRACE(in.kind);
    ASSERT_TRUE(Run(in, &out, &len));
    EXPECT_EQ(+out.result, 0);
  }
  EXPECT_TRUE(PanelMessages().empty());
  IKrClient* active = Port().GetActiveClient();
  EXPECT_STREQ(active->GetAccountId(), kIdA);
  active->Release();
}

TEST_F(DefaultAccount, ReadWithoutADefaultPicksTheBiggestHolder) {
  LogIn();
  Host().Broker().SetHolding(kIdA, "600000", 100, 9.0);
  Host().Broker().SetHolding(kIdB, "600000", 800, 9.0, 200);  // 600 sellable
  LoadFromBroker(RecA());
  LoadFromBroker(RecB());
  DefaultAccountAnswer out;
  int len = 0;
  ASSERT_TRUE(Run(Request(kDefaultRead), &out, &len));
  EXPECT_EQ(+out.result, 1);
  EXPECT_EQ(Text(out.zjzh, sizeof out.zjzh), kIdB);

  // Nobody holds it: one of the logged-in accounts still answers.
  ASSERT_TRUE(Run(Request(kDefaultRead, "000001", 0), &out, &len));
  EXPECT_EQ(+out.result, 1);
  const std::string who = Text(out.zjzh, sizeof out.zjzh);
  EXPECT_TRUE(who == kIdA || who == kIdB) << who;
  EXPECT_EQ(PinCountOf(RecA()), 0);
  EXPECT_EQ(PinCountOf(RecB()), 0);
}

TEST_F(DefaultAccount, ReadWithNoAccountAnswersNone) {
  DefaultAccountAnswer out;
  int len = 0;
  ASSERT_TRUE(Run(Request(kDefaultRead), &out, &len));
  EXPECT_EQ(+out.result, 0);
}

TEST_F(DefaultAccount, CurrentAccount) {
  DefaultAccountAnswer out;
  int len = 0;
  EXPECT_FALSE(Run(Request(kDefaultCurrent), &out, &len));  // nobody logged in
  EXPECT_EQ(+out.result, 0x5A5A5A5A);
  LogIn();
  harness_->SetActive(b_);
  ASSERT_TRUE(Run(Request(kDefaultCurrent), &out, &len));
  EXPECT_EQ(+out.result, 1);
  EXPECT_EQ(+out.qsid, RecB()->nKind);
  EXPECT_EQ(Text(out.zjzh, sizeof out.zjzh), kIdB);
}

TEST_F(DefaultAccount, BadRequestsChangeNothing) {
  LogIn();
  DefaultAccountAnswer out;
  int len = 0;
  // Unknown kinds run and write nothing.
  for (int kind : {2, 6, -1}) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(Run(Request(kind), &out, &len));
    EXPECT_EQ(+out.result, 0x5A5A5A5A);
  }
  // A default needs a security.
  DefaultAccountRequest set = Request(kDefaultSet, "");
  set.qsid = RecA()->nKind;
  std::strcpy(set.zjzh, kIdA);
  ASSERT_TRUE(Run(set, &out, &len));
  EXPECT_EQ(+out.result, 0);
  int qsid = 0;
  char name[kDefaultAccountNameSize] = {};
  GetStockDefaultAccountInfo("", 1, &qsid, name);
  EXPECT_EQ(qsid, -1);
  // No request or no answer buffer: refused.
  const DefaultAccountRequest read = Request(kDefaultRead);
  EXPECT_FALSE(Call("DorvaGN.FN22", nullptr, 0, &out, &len));
  EXPECT_FALSE(Call("DorvaGN.FN22", &read, sizeof read, nullptr, &len));
}

}  // namespace
