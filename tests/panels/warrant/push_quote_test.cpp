// The warrant panel's push-quote client: the start with the server and proxy
// blocks, the ways the start fails (the panel then runs without pushed
// quotes), the subscription of the code set-up, the pushed book, and the
// last code restored.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "host/host_codes.h"
#include "host/quote_records.h"
#include "hostsim/push_client.h"
#include "panels/warrant/qz_panel.h"
#include "platform/files/profile.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/timer.h"
#include "services/trace_log.h"
#include "hostsim/quotes.h"
#include "tests/panels/warrant/panel_fixture.h"

namespace {

constexpr const char* kPassword = "test-pwd-l2!";  // the setting, not the default

class PushPanel : public qz_test::PanelFixture {
 public:
  PushPanel() { openAtSetUp_ = false; }

  void SetUp() override {
    PanelFixture::SetUp();
    if (HasFatalFailure()) return;
    InstallLibrary();
    Port().SetPushQuotesAllowed(true);
    // The books below are written with two decimals.
    hostsim::Quote q = *Host().Quotes().Get(kWarrant);
    q.decimals = 2;
    Host().Quotes().Set(q);
  }
  // The library, the password setting and the server file under it.
  void InstallLibrary() {
    client_lib_.reset();
    client_lib_ = std::make_unique<hostsim::SimPushClient>(Host().HomePath() + host::kPushClientLibrary);
    if (!setPassword_) return;
    Host().SystemProfile().SetValue("ROOT/SysSet/fyx/level2", "password", kPassword);
    hostsim::WriteLevel2ServerFile(side_->Gui(), Host().HomePath(), kPassword, "10.0.0.8", 7800);
  }
  void TearDown() override {
    PanelFixture::TearDown();
    client_lib_.reset();
  }

  std::string UserIni() {
    std::string dir = Host().UserPath();
    if (dir.empty() || (dir.back() != '/' && dir.back() != '\\')) dir += '/';
    return dir + "usercomm.ini";
  }
  void UserIniValue(const char* section, const char* key, const std::string& value) {
    WritePrivateProfileString(section, key, value, UserIni());
  }
  hostsim::SimPushClient& Lib() { return *client_lib_; }

  // A book for code as the library would deliver it.
  static host::HqBookInfo Book(float bid1, float ask1, std::uint32_t stamp = 0) {
    host::HqBookInfo b{};
    b.reference = 1.200f;
    b.last = bid1;
    b.bidPrice[0] = bid1;
    b.bidVolume[0] = 12;
    b.askPrice[0] = ask1;
    b.askVolume[0] = 34;
    b.stamp = stamp;
    return b;
  }
  // Sets the buy code up as the user does, then lets the set-up run.
  void SetUpBuyCode(const std::string& code) {
    Panel().m_strBuyCode = code;
    Panel().UpdateData(FALSE);
    Panel().SetupBuyCode();
    Advance(50);
  }

  std::unique_ptr<hostsim::SimPushClient> client_lib_;
  bool setPassword_ = true;
};

TEST_F(PushPanel, StartHandsTheServerAndProxyBlocksToTheLibrary) {
  // A server address longer than the 48 bytes the block takes.
  const std::string longAddress(70, 'a');
  hostsim::WriteLevel2ServerFile(side_->Gui(), Host().HomePath(), kPassword, longAddress, 7800);
  UserIniValue("PROXY", "HasProxy", "1");
  UserIniValue("PROXY", "SockType", "258");  // cut to one byte: 2
  UserIniValue("PROXY", "ProxyPort", "8080");
  UserIniValue("PROXY", "ProxyIP", "192.168.1.9");
  UserIniValue("PROXY", "ProxyUser", "puser");
  UserIniValue("PROXY", "ProxyPass", "ppass");
  OpenPanel();
  ASSERT_EQ(Lib().Starts().size(), 1u);
  const auto s = Lib().Starts()[0];
  EXPECT_EQ(s.window, PanelWnd());
  EXPECT_EQ(s.message, host::WM_PUSH_QUOTE);
  EXPECT_EQ(s.server.port, 7800u);
  EXPECT_EQ(std::string(s.server.address), std::string(47, 'a'));
  for (size_t i = 47; i < sizeof s.server.address; ++i) ASSERT_EQ(s.server.address[i], 0) << i;
  EXPECT_EQ(s.proxy.hasProxy, 1u);
  EXPECT_EQ(s.proxy.sockType, 2);
  EXPECT_EQ(std::uint32_t{s.proxy.port}, 8080u);  // unaligned: read by value
  EXPECT_STREQ(s.proxy.ip, "192.168.1.9");
  EXPECT_STREQ(s.proxy.user, "puser");
  EXPECT_STREQ(s.proxy.password, "ppass");
  EXPECT_TRUE(Panel().m_bPushRunning);
  EXPECT_NE(Panel().m_pushClient.lib, nullptr);
}

TEST_F(PushPanel, MissingKeysTakeTheirDefaults) {
  side_->Gui().SetEncryptedIni(Host().HomePath() + "zelcomte.dat", kPassword, {});
  OpenPanel();
  ASSERT_EQ(Lib().Starts().size(), 1u);
  const auto s = Lib().Starts()[0];
  EXPECT_EQ(s.server.port, host::kPushDefaultPort);
  EXPECT_STREQ(s.server.address, "");
  EXPECT_EQ(s.proxy.hasProxy, 0u);
  EXPECT_EQ(s.proxy.sockType, 2);
  EXPECT_EQ(std::uint32_t{s.proxy.port}, 80u);
  EXPECT_STREQ(s.proxy.ip, "");
}

TEST_F(PushPanel, TheServerFileNamedByTheLevel2ConfigurationIsOpened) {
  hostsim::WriteLevel2ServerFile(side_->Gui(), Host().HomePath(), kPassword, "10.9.9.9", 7900, "l2other.dat");
  side_->Gui().SetEncryptedIni(Host().HomePath() + "zelcomte.dat", "nobody-knows", {});
  OpenPanel();
  ASSERT_EQ(Lib().Starts().size(), 1u);
  EXPECT_STREQ(Lib().Starts()[0].server.address, "10.9.9.9");
}

// Every way the start fails leaves the panel on host queries: not running,
// nothing of the library kept, and the last code still restored.
TEST_F(PushPanel, AFailedStartLeavesNoLibraryAndStillRestoresTheLastCode) {
  struct Case {
    const char* name;
    std::function<void(PushPanel&)> breakIt;
  };
  const Case cases[] = {
      {"no library", [](PushPanel& t) { t.client_lib_.reset(); }},
      {"no start", [](PushPanel& t) { t.Lib().LeaveOut({host::kXClientStart}); }},
      {"no subscribe", [](PushPanel& t) { t.Lib().LeaveOut({host::kXClientSubscribe}); }},
      {"no data", [](PushPanel& t) { t.Lib().LeaveOut({host::kXClientDataAck}); }},
      {"no last error", [](PushPanel& t) { t.Lib().LeaveOut({host::kXClientGetLastErr}); }},
      {"no end", [](PushPanel& t) { t.Lib().LeaveOut({host::kXClientEnd}); }},
      {"wrong password",
       [](PushPanel& t) { t.Host().SystemProfile().SetValue("ROOT/SysSet/fyx/level2", "password", "other"); }},
      {"no server file",
       [](PushPanel& t) {
         WritePrivateProfileString("Version", "Level2_SepcComte", "absent.dat", t.Host().HomePath() + "l2plugin.cfg");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserIniValue("fyx", "lastzqdm", kWarrant);
    c.breakIt(*this);
    OpenPanel();
    CQzHQksDlg& p = Panel();
    EXPECT_FALSE(p.m_bPushRunning);
    EXPECT_EQ(p.m_pushClient.lib, nullptr);
    EXPECT_EQ(p.m_pushClient.start, nullptr);
    EXPECT_EQ(p.m_pushClient.subscribe, nullptr);
    EXPECT_EQ(p.m_pushClient.dataAck, nullptr);
    EXPECT_EQ(p.m_pushClient.end, nullptr);
    if (client_lib_) {
      EXPECT_TRUE(Lib().Starts().empty());
    }
    EXPECT_EQ(p.m_strBuyCode, kWarrant);
    EXPECT_EQ(p.m_strSellCode, kWarrant);
    // A pushed-quote notice is ignored; the code stays on host queries.
    EXPECT_EQ(p.m_strPushCode, "");
    ::SendMessage(PanelWnd(), host::WM_PUSH_QUOTE, 0, 0);
    if (client_lib_) {
      EXPECT_EQ(Lib().DataAckCount(), 0);
    }
    ClosePanel();
    InstallLibrary();
  }
}

class PushPanelDefaultPassword : public PushPanel {
 protected:
  PushPanelDefaultPassword() { setPassword_ = false; }
};

TEST_F(PushPanelDefaultPassword, WithoutTheSettingTheHostsOwnPasswordOpensTheFile) {
  // The password the host enciphers its server file with.
  hostsim::WriteLevel2ServerFile(side_->Gui(), Host().HomePath(), "quilted@mask", "10.0.0.1", 7715);
  OpenPanel();
  ASSERT_EQ(Lib().Starts().size(), 1u);
  EXPECT_STREQ(Lib().Starts()[0].server.address, "10.0.0.1");
}

TEST_F(PushPanel, NeitherThePasswordNorTheProxyBlockReachesTheTrace) {
  UserIniValue("PROXY", "HasProxy", "1");
  UserIniValue("PROXY", "ProxyUser", "tracer-user");
  UserIniValue("PROXY", "ProxyPass", "tracer-pass");
  OpenPanel();
  ASSERT_EQ(Lib().Starts().size(), 1u);
  SetUpBuyCode(kWarrant);
  ClosePanel();
  SYSTEMTIME today{};
  GetLocalTime(&today);
  std::ifstream in(TraceLogFileName("", today), std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  EXPECT_EQ(text.find(kPassword), std::string::npos);
  EXPECT_EQ(text.find("tracer-pass"), std::string::npos);
  EXPECT_EQ(text.find("tracer-user"), std::string::npos);
}

TEST_F(PushPanel, TheRestoredCodeIsNotSubscribedButTheNextSetUpIs) {
  UserIniValue("fyx", "lastzqdm", kWarrant);
  OpenPanel();
  EXPECT_TRUE(Panel().m_bPushRunning);
  EXPECT_EQ(Panel().m_strBuyCode, kWarrant);
  EXPECT_EQ(Lib().SubscribedCode(), "");  // set up before the client counted as running
  SetUpBuyCode(kWarrant);
  EXPECT_EQ(Lib().SubscribedCode(), kWarrant);
  EXPECT_EQ(Panel().m_strPushCode, kWarrant);
  EXPECT_EQ(Panel().m_nPushMarket, Panel().m_nCodeClass);
  const auto calls = Lib().Subscribes();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().word, 0x0102);  // from the host's record 122
  EXPECT_TRUE(calls.back().hadBlock);
}

TEST_F(PushPanel, OnlyQualifyingCodesAreSubscribed) {
  struct Case {
    const char* name;
    const char* code;
    bool allowed;
    bool refuse;
    bool subscribed;
  };
  const Case cases[] = {
      {"a 58 warrant", kWarrant, true, false, true},
      {"a stock", kStockSh, true, false, false},
      {"the host record forbids", kWarrant, false, false, false},
      {"the library refuses", kWarrant, true, true, false},
  };
  OpenPanel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Port().SetPushQuotesAllowed(c.allowed);
    Lib().SetRefuseSubscriptions(c.refuse);
    SetUpBuyCode(c.code);
    EXPECT_EQ(Panel().m_strPushCode, c.subscribed ? c.code : "");
    EXPECT_EQ(Lib().SubscribedCode(), c.subscribed ? c.code : "");
    EXPECT_EQ(fyx::ui::HasTimer(PanelWnd(), qz::TIMER_REQUERY), !c.subscribed) << "host queries otherwise";
  }
}

TEST_F(PushPanel, ANewSetUpCancelsTheSubscriptionFirst) {
  OpenPanel();
  SetUpBuyCode(kWarrant);
  ASSERT_EQ(Lib().SubscribedCode(), kWarrant);
  const size_t before = Lib().Subscribes().size();
  SetUpBuyCode(kStockSh);
  const auto calls = Lib().Subscribes();
  ASSERT_EQ(calls.size(), before + 1);
  EXPECT_EQ(calls.back().marketClass, 0xFF);
  EXPECT_EQ(calls.back().code, "");
  EXPECT_EQ(Panel().m_strPushCode, "");
  EXPECT_EQ(Panel().m_nPushMarket, -1);
  EXPECT_EQ(Lib().SubscribedCode(), "");
}

TEST_F(PushPanel, APushedBookIsPulledAndShown) {
  OpenPanel();
  SetUpBuyCode(kWarrant);
  ASSERT_EQ(Panel().m_strPushCode, kWarrant);
  ASSERT_TRUE(Lib().Push(kWarrant, Book(1.25f, 1.26f, 4711)));
  Advance(20);
  EXPECT_EQ(Lib().DataAckCount(), 1);
  EXPECT_EQ(Panel().m_dwPushStamp, 4711u);
  EXPECT_EQ(Text(qz::kBid1Price), "1.25");
  EXPECT_EQ(Text(qz::kAsk1Price), "1.26");
  EXPECT_EQ(Text(qz::kBidVolume[0]), "12");
  // A pushed book keeps the reference price the other paths stored.
  EXPECT_NE(Panel().m_fRefPrice, 1.200f);
}

TEST_F(PushPanel, ABookTheLibraryCannotGiveEmptiesTheShownOne) {
  OpenPanel();
  SetUpBuyCode(kWarrant);
  Lib().Push(kWarrant, Book(1.25f, 1.26f));
  Advance(20);
  ASSERT_EQ(Text(qz::kBid1Price), "1.25");
  // The library drops the subscription behind the panel's back: the next
  // pull gives nothing.
  reinterpret_cast<host::XClientSubscribeFn>(Panel().m_pushClient.subscribe)(0xFF, "", 0, nullptr, 0, 0);
  ::PostMessage(PanelWnd(), host::WM_PUSH_QUOTE, 0, 0);
  Advance(20);
  EXPECT_EQ(Text(qz::kBid1Price), "");
  EXPECT_EQ(Text(qz::kAsk1Price), "");
}

TEST_F(PushPanel, ADamagedOrLateBookChangesNothing) {
  OpenPanel();
  SetUpBuyCode(kWarrant);
  Lib().Push(kWarrant, Book(1.25f, 1.26f, 10));
  Advance(20);
  ASSERT_EQ(Text(qz::kBid1Price), "1.25");
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0f,
                       5.0e6f};
  for (float v : bad) {
    SCOPED_TRACE(v);
    host::HqBookInfo b = Book(1.30f, 1.31f, 20);
    b.askPrice[3] = v;
    Lib().Push(kWarrant, b);
    Advance(20);
    EXPECT_EQ(Text(qz::kBid1Price), "1.25");
    EXPECT_EQ(Panel().m_dwPushStamp, 10u);
  }
  // A notice that arrives while the panel closes pulls nothing.
  const int pulls = Lib().DataAckCount();
  Panel().m_bClosing = 1;
  ::SendMessage(PanelWnd(), host::WM_PUSH_QUOTE, 0, 0);
  EXPECT_EQ(Lib().DataAckCount(), pulls);
  Panel().m_bClosing = 0;
}

TEST_F(PushPanel, ClosingEndsTheClientAndUnloadsIt) {
  OpenPanel();
  ASSERT_TRUE(Lib().Running());
  ClosePanel();
  EXPECT_FALSE(Lib().Running());
  EXPECT_EQ(Lib().EndCount(), 1);
}

TEST_F(PushPanel, OnlyASixCharacterAcceptedLastCodeIsRestored) {
  struct Case {
    const char* stored;
    bool restored;
  };
  const Case cases[] = {{"58002", false}, {"5800261", false}, {kWarrant, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    UserIniValue("fyx", "lastzqdm", c.stored);
    OpenPanel();
    EXPECT_EQ(Panel().m_strBuyCode, c.restored ? c.stored : "");
    EXPECT_EQ(Panel().m_strSellCode, c.restored ? c.stored : "");
    EXPECT_EQ(Text(qz::kBuyCode), c.restored ? c.stored : "");
    if (c.restored) {
      Advance(100);
      EXPECT_EQ(::GetFocus(), Item(qz::kBuyPrice)) << "the buy side gets the focus";
    }
    ClosePanel();
  }
}

}  // namespace
