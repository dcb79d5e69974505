// The warrant quick-order command: where it refuses to open the panel (one
// information box each, the settings page after the fee notice), where it
// opens it, and that it returns only when the panel is gone, also when the
// last account logs out under it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/warrant_command.h"
#include "host/feature.h"
#include "host/kr_client.h"
#include "hostsim/gui_helper.h"
#include "panels/warrant/qz_panel_factory.h"
#include "platform/text/cp936.h"
#include "platform/text/format.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/driver.h"
#include "platform/ui/message_box.h"
#include "tests/core/login/login_fixture.h"

namespace {

constexpr const char* kFeePage = "basic.fyxset_sxsj";

// The stand-in panel of most tests: counts the panels asked for and gives
// none, so the command goes straight on to its exit line.
int g_panelsMade = 0;
CDialog* CountingFactory(IAddin*) {
  ++g_panelsMade;
  return nullptr;
}

class WarrantCommand : public login_test::LoginFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(harness_->Initialise());
    // The app's message filter asks the add-in's port; earlier tests may
    // have left the app's own add-in with a port that is gone.
    appAddin_ = TheApp().m_pAddin;
    TheApp().m_pAddin = addin_.get();
    previous_ = SetWarrantPanelFactory(&CountingFactory);
    g_panelsMade = 0;
    setup_.userId = "u10001";
    setup_.accountId = "10001";
    setup_.funds = 100000;
  }
  void TearDown() override {
    SetWarrantPanelFactory(previous_);
    TheApp().m_pAddin = appAddin_;
    fyx::ui::SetModalHook(nullptr);
    fyx::ui::SetMessageBoxPolicy(nullptr);
    fyx::ui::ClearRecordedMessageBoxes();
    Port().SetTradeLocked(false);
  }

  // Defines setup_'s account, logs it in and makes it the current one.
  hostsim::SimClient* LogIn() {
    hostsim::SimClient* c = Host().AddAccount(setup_);
    harness_->Login(c);
    harness_->SetActive(c);
    fyx::ui::PumpFor(200);
    fyx::ui::ClearRecordedMessageBoxes();
    return c;
  }

  void StoreFee(const std::string& value) {
    Host().SystemProfile().SetValue("ROOT/SysSet/fyx/qzfee", "F" + setup_.accountId, value);
  }

  BOOL Run(const char* feature = "vips.fyx") {
    IFeatureEntry* entry = Port().FindFeatureEntry(feature);
    EXPECT_NE(entry, nullptr) << feature;
    if (!entry) return FALSE;
    IFeature* out = nullptr;
    return entry->Execute(nullptr, nullptr, &out);
  }

  // The day's main trace log, time stamps cut.
  static std::vector<std::string> TraceLines() {
    SYSTEMTIME today{};
    GetLocalTime(&today);
    std::ifstream in(TraceLogFileName("", today), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(FromCp936(line.size() > 13 ? line.substr(13) : line));
    }
    return lines;
  }
  static int CountLine(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const auto& l : lines) n += l == text;
    return n;
  }

  hostsim::AccountSetup setup_;
  WarrantPanelFactory previous_ = nullptr;
  IAddin* appAddin_ = nullptr;
};

TEST_F(WarrantCommand, RefusesWithOneInformationBoxAndOpensTheFeePageOnlyForAMissingRate) {
  const char* noRate = "未设置%s的权证交易费率,不能使用疾风令!\r\n\r\n请在系统设置里设置权证交易费率!";
  struct Case {
    const char* name;
    std::function<void(hostsim::AccountSetup&)> account;  // null: no login at all
    std::function<void()> before;                          // after the login
    const char* box;                                       // null: no box; %s: the account id
    bool feePage;
  };
  const auto plain = [](hostsim::AccountSetup&) {};
  const auto noConfiguredRate = [](hostsim::AccountSetup& s) { s.configs["WTCONTROL/FYXQZCSFL"] = "0"; };
  const Case cases[] = {
      {"locked trading screen, before any account check", nullptr,
       [this] { Port().SetTradeLocked(true); }, "交易系统已经锁定,请解锁后继续交易!", false},
      {"locked trading screen with an account", plain, [this] { Port().SetTradeLocked(true); },
       "交易系统已经锁定,请解锁后继续交易!", false},
      {"no current account", nullptr, [] {}, nullptr, false},
      {"credit kind 16", [](hostsim::AccountSetup& s) { s.kind = 16; s.params[281] = 1; }, [] {},
       "该账户不支持您选择的服务,请将交易账户切换到支持该服务的证券账户.", false},
      {"parameter 500 on another kind", [](hostsim::AccountSetup& s) { s.params[500] = 1; }, [] {},
       "该帐户不能进行疾风令交易!", false},
      {"kind 36 non-trading account",
       [](hostsim::AccountSetup& s) { s.kind = 36; s.params[host::kParamKind36Switch] = 1; }, [] {},
       "当前帐户是非交易帐户，不能使用疾风令功能!", false},
      {"fast centre required, ordinary one connected",
       [](hostsim::AccountSetup& s) { s.configs["WTCONTROL/FYXMUSTVIPHOST"] = "1"; }, [] {},
       "您当前连接的是普通交易中心，不能使用该功能。", false},
      {"no stored and no configured rate", noConfiguredRate, [] {}, noRate, true},
      {"stored 0 and configured 0", noConfiguredRate, [this] { StoreFee("0"); }, noRate, true},
      {"a stored text that is no number", noConfiguredRate, [this] { StoreFee("abc"); }, noRate, true},
      {"kind 42: the fixed notice without the account",
       [](hostsim::AccountSetup& s) {
         s.kind = 42;
         s.configs["WTCONTROL/FYXQZCSFL"] = "0";
       },
       [] {},
       "1、确认您已了解权证交易风险揭示。\r\n2、疾风令交易工具只适用权证交易。\r\n3、请务必先如实填写权证交易费率。\r\n",
       true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An account of its own each time: the host keeps the ones before.
    setup_.accountId = std::to_string(10100 + ++n);
    setup_.userId = "u" + setup_.accountId;
    setup_.kind = 1;
    setup_.params.clear();
    setup_.configs.clear();
    hostsim::SimClient* client = nullptr;
    if (c.account) {
      c.account(setup_);
      client = LogIn();
    }
    c.before();
    // The trader dismisses the box: the fee page opens all the same.
    fyx::ui::SetMessageBoxPolicy([](const fyx::ui::MessageBoxRecord&) { return IDCANCEL; });
    const size_t featuresBefore = Port().RunFeatures().size();

    EXPECT_EQ(Run(), FALSE);

    EXPECT_EQ(g_panelsMade, 0);
    const auto boxes = hostsim::HostBoxes();
    if (c.box) {
      ASSERT_EQ(boxes.size(), 1u);
      const std::string box = c.box;
      EXPECT_EQ(boxes[0].text, box.find("%s") == std::string::npos ? box : Format(c.box, setup_.accountId));
      EXPECT_EQ(boxes[0].caption, "信息提示");
      EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONINFORMATION));
      EXPECT_EQ(boxes[0].owner, nullptr);
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    const auto features = Port().RunFeatures();
    std::vector<std::string> opened(features.begin() + static_cast<long>(featuresBefore), features.end());
    EXPECT_EQ(opened, c.feePage ? std::vector<std::string>{kFeePage} : std::vector<std::string>{});

    fyx::ui::ClearRecordedMessageBoxes();
    Port().SetTradeLocked(false);
    if (client) harness_->Logout(client);
    fyx::ui::PumpFor(100);
  }
}

TEST_F(WarrantCommand, QueryOnlyHostRefusesTrading) {
  side_->Gui().SetQueryOnlyMode(true);  // read at the first login
  LogIn();
  EXPECT_EQ(Run(), FALSE);
  const auto boxes = hostsim::HostBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "查询模式下不能进行交易!");
  EXPECT_EQ(g_panelsMade, 0);
}

TEST_F(WarrantCommand, AKnownRateOpensThePanelBetweenTheStartAndExitLines) {
  struct Case {
    const char* name;
    const char* feature;
    const char* configured;  // null: the configured default ("8")
    const char* stored;      // null: nothing stored
  };
  const Case cases[] = {
      {"configured default, nothing stored", "vips.fyx", nullptr, nullptr},
      {"stored 0 falls back to the configured rate", "DorvaJy.M-1_FN6", nullptr, "0"},
      {"a small stored rate over a configured 0", "vips.fyx", "0", "0.0008"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setup_.accountId = std::to_string(10200 + ++n);
    setup_.userId = "u" + setup_.accountId;
    setup_.configs.clear();
    if (c.configured) setup_.configs["WTCONTROL/FYXQZCSFL"] = c.configured;
    hostsim::SimClient* client = LogIn();
    if (c.stored) StoreFee(c.stored);
    g_panelsMade = 0;
    const auto before = TraceLines();

    EXPECT_EQ(Run(c.feature), TRUE);

    EXPECT_EQ(g_panelsMade, 1);
    EXPECT_TRUE(hostsim::HostBoxes().empty());
    const auto after = TraceLines();
    EXPECT_EQ(CountLine(after, "启动疾风令...") - CountLine(before, "启动疾风令..."), 1);
    EXPECT_EQ(CountLine(after, "退出疾风令...") - CountLine(before, "退出疾风令..."), 1);
    harness_->Logout(client);
    fyx::ui::PumpFor(100);
  }
}

// The real panel, run modally by the command.
class WarrantCommandPanel : public WarrantCommand {
 protected:
  void SetUp() override {
    WarrantCommand::SetUp();
    SetWarrantPanelFactory(&NewWarrantPanel);
    Host().AddStock("580026", "江铜CWB1", 1.234, 1);
  }

  // Runs the command; inside the panel's loop `act` runs once, when the
  // panel is up. A panel still open after that many turns is ended, and
  // the test fails.
  BOOL RunWith(std::function<void(HWND)> act) {
    int turns = 0;
    fyx::ui::SetModalHook([&](HWND dialog, int, const std::string&) {
      ++turns;
      if (turns == 1) {
        sawPanel_ = g_hQzPanel.load() == dialog;
        act(dialog);
        return true;
      }
      if (turns > 200) {
        ADD_FAILURE() << "the panel is still open";
        EndDialog(dialog, IDCANCEL);
        return true;
      }
      return false;
    });
    const BOOL r = Run();
    fyx::ui::SetModalHook(nullptr);
    return r;
  }

  bool sawPanel_ = false;
};

TEST_F(WarrantCommandPanel, ReturnsOneWhenTheTraderClosesThePanel) {
  LogIn();
  const auto before = TraceLines();
  EXPECT_EQ(RunWith([](HWND panel) { ::PostMessage(panel, WM_SYSCOMMAND, SC_CLOSE, 0); }), TRUE);
  EXPECT_TRUE(sawPanel_) << "the open panel is the module's warrant panel";
  EXPECT_EQ(g_hQzPanel.load(), nullptr);
  const auto after = TraceLines();
  ASSERT_GE(after.size(), before.size() + 2);
  EXPECT_EQ(CountLine(after, "退出疾风令...") - CountLine(before, "退出疾风令..."), 1);
}

TEST_F(WarrantCommandPanel, TheLastLogoutUnderTheOpenPanelClosesItAndTheCommandReturns) {
  hostsim::SimClient* client = LogIn();
  EXPECT_EQ(RunWith([&](HWND) { harness_->Logout(client); }), TRUE);
  EXPECT_TRUE(sawPanel_);
  EXPECT_EQ(g_hQzPanel.load(), nullptr);
  EXPECT_EQ(g_bExit.load(), 1) << "the module stopped with its last account";
  EXPECT_TRUE(harness_->LoggedIn().empty());
}

}  // namespace
