// The smart-trading panel on the simulated host: the module loaded and
// initialised, two accounts logged in (the first the current one), two
// securities, and the panel made for the add-in object as a modeless window
// over the host's main window, so that its OnInitDialog and start timer
// run and the test drives it through the platform's input and clock.
//
// Interface (the test's thread is the user-interface thread):
//   Panel(), PanelWnd()   the open panel
//   Account(i), Client(i) the module's record and the host's client of
//                         account i (0 or 1)
//   Advance(ms)           runs the virtual clock
//   Item(id), Text(id), SetText(id, text), Type(id, text), ClickItem(id)
//   OpenPanel(), ClosePanel()
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hostsim/broker.h"
#include "hostsim/controls.h"
#include "hostsim/gui_helper.h"
#include "hostsim/quotes.h"
#include "hostsim/request_hub.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "panels/smart/zn_panel.h"
#include "platform/ui/driver.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "services/sys_settings.h"
#include "tests/core/login/login_fixture.h"

namespace zn_test {

class SmartFixture : public login_test::LoginFixture {
 public:
  static constexpr const char* kStock = "600000";
  static constexpr const char* kStockSz = "000001";

  SmartFixture() {
    SysSettings = {};
    g_hZnjyPanel = nullptr;
    accounts_[0].userId = "u10001";
    accounts_[0].accountId = "10001";
    accounts_[0].funds = 200000;
    accounts_[0].tradePassword = "123456";
    accounts_[1].userId = "u20002";
    accounts_[1].accountId = "20002";
    accounts_[1].funds = 150000;
    accounts_[1].tradePassword = "654321";
  }

  void SetUp() override {
    ASSERT_TRUE(harness_->Initialise());
    Host().AddStock(kStock, "浦发银行", 10.00, 1);
    Host().AddStock(kStockSz, "平安银行", 12.00, 0);
    for (int i = 0; i < 2; ++i) {
      clients_[i] = Host().AddAccount(accounts_[i]);
      ASSERT_NE(clients_[i], nullptr);
      harness_->Login(clients_[i]);
    }
    harness_->SetActive(clients_[0]);
    fyx::ui::PumpFor(500);
    if (openAtSetUp_) OpenPanel();
  }

  void TearDown() override {
    ClosePanel();
    for (hostsim::SimClient* c : clients_)
      if (c != nullptr && RecordOf(c) != nullptr) harness_->Logout(c);
    fyx::ui::PumpFor(100);
    fyx::ui::SetModalHook(nullptr);
    fyx::ui::SetMessageBoxPolicy(nullptr);
    fyx::ui::ClearRecordedMessageBoxes();
    g_hZnjyPanel = nullptr;
    SysSettings = {};
  }

  void OpenPanel() {
    ASSERT_EQ(panel_, nullptr);
    panel_ = std::make_unique<CZnjyHQksDlg>(addin_.get(), nullptr);
    ASSERT_TRUE(panel_->Create(zn::kDialogId, CWnd::FromHandle(side_->GetMainWnd())));
    panel_->ShowWindow(SW_SHOW);
    panel_->SetActiveWindow();
    Advance(500);
  }

  void ClosePanel() {
    if (panel_ == nullptr) return;
    if (::IsWindow(panel_->GetSafeHwnd())) {
      panel_->SendMessage(WM_CLOSE);
      if (::IsWindow(panel_->GetSafeHwnd())) panel_->DestroyWindow();
    }
    fyx::ui::PumpUntilIdle();
    panel_.reset();
  }

  hostsim::SimBroker& Broker() { return Host().Broker(); }
  hostsim::SimClient* Client(int i) const { return clients_[i]; }
  ClientInfo* Account(int i) const { return RecordOf(clients_[i]); }
  CZnjyHQksDlg& Panel() { return *panel_; }
  HWND PanelWnd() const { return panel_ ? panel_->GetSafeHwnd() : nullptr; }
  static void Advance(std::int64_t ms) { fyx::ui::PumpFor(ms); }
  HWND Item(UINT id) const { return ::GetDlgItem(PanelWnd(), static_cast<int>(id)); }
  std::string Text(UINT id) const { return ::GetWindowTextString(Item(id)); }
  void SetText(UINT id, const std::string& text) {
    ::SetWindowText(Item(id), text.c_str());
    fyx::ui::PumpUntilIdle();
  }
  void Type(UINT id, const std::string& text) {
    ::SetFocus(Item(id));
    fyx::ui::TypeText(text);
  }
  void ClickItem(UINT id) { fyx::ui::ClickDlgItem(PanelWnd(), static_cast<int>(id)); }

  std::vector<hostsim::SentRequest> Sent(WORD function) {
    std::vector<hostsim::SentRequest> out;
    for (const hostsim::SentRequest& s : Host().Requests().Sent())
      if (s.function == function) out.push_back(s);
    return out;
  }
  static std::string FieldOf(const hostsim::SentRequest& s, int field) {
    auto it = s.fields.find(field);
    return it != s.fields.end() ? it->second : std::string();
  }
  // The buy side set up on kStock, its quote shown.
  void SetUpBuyCode() {
    Type(zn::kBuyCode, kStock);
    Advance(1500);
  }
  // The buy side set up on kStock, buying a fixed quantity an account.
  void SetUpFixedBuy(unsigned quantity) {
    SetUpBuyCode();
    ClickItem(zn::kBuyFixedQty);
    SysSettings.FIXBUYVOL = quantity;
    Panel().UpdateMaxBuyable();
  }
  // SetUpFixedBuy, with every box answered OK and the request log emptied.
  void SetUpAnsweredFixedBuy(unsigned quantity) {
    SetUpFixedBuy(quantity);
    fyx::ui::SetMessageBoxPolicy(hostsim::AlwaysAnswer(IDOK));
    Host().Requests().ClearLog();
  }
  // The host's message boxes that said what.
  static int BoxesWith(const std::string& what) {
    int n = 0;
    for (const auto& box : hostsim::HostBoxes()) n += box.text.find(what) != std::string::npos ? 1 : 0;
    return n;
  }
  int WtRows() { return Panel().m_listCd.GetItemCount(); }

 protected:
  hostsim::AccountSetup accounts_[2];
  hostsim::SimClient* clients_[2] = {};
  bool openAtSetUp_ = true;
  std::unique_ptr<CZnjyHQksDlg> panel_;
};

}  // namespace zn_test
