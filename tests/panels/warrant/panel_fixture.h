// The warrant panel on the simulated host: the module loaded and
// initialised, one account logged in and made the host's (and so the
// module's) current account, three securities, and the panel created as a
// modeless dialog on template 525, so that its OnInitDialog runs and the
// test drives it through the platform's input and clock.
//
// Interface (all on the test's thread, which is the user-interface thread):
//   Host(), Port(), Broker()     the simulated host, its port, its broker
//   Client()                     the host's trading client of the account
//   Account()                    the module's ClientInfo of the account
//   Panel(), PanelWnd()          the open panel (fatal in a test when none)
//   Advance(ms)                  runs the virtual clock: timers, answers,
//                                workers and posted messages
//   Item(id), Text(id)           a control of the panel and its text
//   SetText(id, text)            sets an edit's text (EN_CHANGE follows)
//   Type(id, text)               focuses the control and types key by key
//   Press(id, vk, mods, keypad)  focuses the control (0: keep the focus)
//                                and presses a key
//   ClickItem(id)                clicks a control of the panel
//   OpenPanel(), ClosePanel()    open again after a close; close as the
//                                user does (WM_CLOSE), then destroy
//   HostControl(id)              the host control that replaced a
//                                placeholder (null when none)
//   HoldRequest(lane), ReleaseHeld()  a request of the panel's window out
//                                (its orders or cancels lane) until released
//
// Before SetUp (in a derived fixture's constructor) a test may change
// account_ (kind, funds, codes, configs...) and set openAtSetUp_ = false to
// put settings in place before it calls OpenPanel itself. SysSettings is
// zeroed before the login and after the test.
//
// TearDown closes and destroys the panel, logs the account out and leaves
// no message-box policy or modal hook behind; the login fixture's
// destructor then checks that every worker stopped.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "accounts/order_door.h"
#include "accounts/request_records.h"
#include "host/reply_tags.h"
#include "host/request_functions.h"
#include "hostsim/broker.h"
#include "hostsim/controls.h"
#include "hostsim/quotes.h"
#include "hostsim/request_hub.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "panels/warrant/qz_panel.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/driver.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "services/sys_settings.h"
#include "tests/core/login/login_fixture.h"

namespace qz_test {

class PanelFixture : public login_test::LoginFixture {
 public:
  static constexpr const char* kAccountId = "10001";
  static constexpr const char* kWarrant = "580026";  // a warrant, Shanghai
  static constexpr const char* kStockSh = "600000";
  static constexpr const char* kStockSz = "000001";

  PanelFixture() {
    SysSettings = {};
    g_hQzPanel = nullptr;
    account_.userId = "u10001";
    account_.accountId = kAccountId;
    account_.funds = 100000;
    account_.tradePassword = "123456";
  }

  void SetUp() override {
    ASSERT_TRUE(harness_->Initialise());
    Host().AddStock(kWarrant, "江铜CWB1", 1.234, 1);
    Host().AddStock(kStockSh, "浦发银行", 10.00, 1);
    Host().AddStock(kStockSz, "平安银行", 12.00, 0);
    {
      // A warrant's prices have three decimals.
      hostsim::Quote q = *Host().Quotes().Get(kWarrant);
      q.decimals = 3;
      Host().Quotes().Set(q);
    }
    client_ = Host().AddAccount(account_);
    ASSERT_NE(client_, nullptr);
    harness_->Login(client_);
    harness_->SetActive(client_);
    ASSERT_NE(Account(), nullptr);
    {
      ScopedLock lock(AccountRegistryLock);
      ASSERT_EQ(g_pCurClient, Account()) << "the account is the module's current one";
    }
    fyx::ui::PumpFor(200);
    if (openAtSetUp_) OpenPanel();
  }

  void TearDown() override {
    ClosePanel();
    if (client_ != nullptr && RecordOf(client_) != nullptr) harness_->Logout(client_);
    fyx::ui::PumpFor(100);
    fyx::ui::SetModalHook(nullptr);
    fyx::ui::SetMessageBoxPolicy(nullptr);
    fyx::ui::ClearRecordedMessageBoxes();
    g_hQzPanel = nullptr;
    SysSettings = {};
  }

  // Creates the panel (its OnInitDialog runs inside), shows it and lets
  // its start timer run.
  void OpenPanel() {
    ASSERT_EQ(panel_, nullptr) << "a panel is open already";
    panel_ = std::make_unique<CQzHQksDlg>(addin_.get(), nullptr);
    ASSERT_TRUE(panel_->Create(qz::kDialogId, CWnd::FromHandle(side_->GetMainWnd())));
    panel_->ShowWindow(SW_SHOW);
    panel_->SetActiveWindow();
    Advance(200);
  }

  // The user's close box (WM_CLOSE), then the window goes.
  void ClosePanel() {
    if (panel_ == nullptr) return;
    if (::IsWindow(panel_->GetSafeHwnd())) {
      panel_->SendMessage(WM_CLOSE);
      panel_->DestroyWindow();
    }
    fyx::ui::PumpUntilIdle();
    panel_.reset();
  }

  hostsim::SimBroker& Broker() { return Host().Broker(); }
  hostsim::SimClient* Client() const { return client_; }
  ClientInfo* Account() const { return RecordOf(client_); }
  CQzHQksDlg& Panel() {
    EXPECT_NE(panel_, nullptr);
    return *panel_;
  }
  HWND PanelWnd() const { return panel_ ? panel_->GetSafeHwnd() : nullptr; }
  bool PanelOpen() const { return panel_ != nullptr; }

  static void Advance(std::int64_t ms) { fyx::ui::PumpFor(ms); }

  HWND Item(UINT id) const { return ::GetDlgItem(PanelWnd(), static_cast<int>(id)); }
  std::string Text(UINT id) const {
    return ::GetWindowTextString(Item(id));
  }
  void SetText(UINT id, const std::string& text) {
    ::SetWindowText(Item(id), text.c_str());
    fyx::ui::PumpUntilIdle();
  }
  void Type(UINT id, const std::string& text) {
    ::SetFocus(Item(id));
    fyx::ui::TypeText(text);
  }
  void Press(UINT id, UINT vk, UINT modifiers = 0, bool keypad = false) {
    if (id != 0) ::SetFocus(Item(id));
    fyx::ui::PressKey(vk, modifiers, keypad);
  }
  void ClickItem(UINT id) { fyx::ui::ClickDlgItem(PanelWnd(), static_cast<int>(id)); }

  // What a click leaves out: a request of the panel's window in lane (its
  // orders or its cancels, accounts/request_records.h) that the host keeps
  // unanswered until ReleaseHeld, so that the panel reads it as out.
  void HoldRequest(int lane) {
    Host().Requests().SetPolicy(host::fn::kCancel, hostsim::FunctionPolicy::Drop());
    DoorRequest r;
    r.owner = {RequestOwnerKind::kWindow, PanelWnd(), BeginRequestClick(PanelWnd(), lane)};
    r.account = Account();
    r.cancel = true;
    r.cancelFields.wtbh = "9999";
    r.tag = host::tag::kBulkCancel;
    EXPECT_TRUE(SendThroughDoor(&Port(), r).Went());
    Host().Requests().ClearPolicies();
  }
  void ReleaseHeld() {
    Host().Requests().ReleaseDropped();
    fyx::ui::PumpUntilIdle();
    EXPECT_EQ(WindowRequestsOut(PanelWnd()), 0);
  }

  // The host control now standing at a placeholder's id, or null.
  hostsim::SimControl* HostControl(UINT id) const { return side_->FindControl(Item(id)); }

 protected:
  hostsim::AccountSetup account_;
  bool openAtSetUp_ = true;
  hostsim::SimClient* client_ = nullptr;
  std::unique_ptr<CQzHQksDlg> panel_;
};

}  // namespace qz_test
