// The pre-filled order view on the simulated host: the module loaded and
// initialised, one account logged in and current, two securities, and the
// view opened as the host opens it (feature "Stock.ytd" in a frame of its
// own), so that its runtime class, OnInitDialog and start timer all run.
//
// Interface (test thread = user-interface thread):
//   View(), ViewWnd()           the open view
//   Advance(ms)                 runs the virtual clock
//   Text(id), SetText(id, t)    a control's text; setting it sends EN_CHANGE
//   Type(id, t), ClickItem(id)  user input
//   Choose(id, index)           picks a combo item as the user does
//   Presets()                   copies of the account's preset list
//   Boxes()                     the message boxes shown so far
//   CloseView()                 the host ends the view
// A derived fixture may change account_ or set openAtSetUp_ = false in its
// constructor.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hostsim/broker.h"
#include "hostsim/quotes.h"
#include "hostsim/view_frames.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "platform/controls/commctrl.h"
#include "platform/ui/driver.h"
#include "platform/ui/keys.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "presets/ytd_panel.h"
#include "services/sys_settings.h"
#include "tests/core/login/login_fixture.h"

namespace ytd_test {

class ViewFixture : public login_test::LoginFixture {
 public:
  static constexpr const char* kAccountId = "10001";
  static constexpr const char* kStockSh = "600036";
  static constexpr const char* kStockSz = "000001";

  ViewFixture() {
    SysSettings = {};
    account_.userId = "u10001";
    account_.accountId = kAccountId;
    account_.funds = 100000;
  }

  void SetUp() override {
    ASSERT_TRUE(harness_->Initialise());
    Host().AddStock(kStockSh, "招商银行", 10.20, 1);
    Host().AddStock(kStockSz, "平安银行", 12.00, 0);
    client_ = Host().AddAccount(account_);
    ASSERT_NE(client_, nullptr);
    harness_->Login(client_);
    harness_->SetActive(client_);
    ASSERT_NE(Account(), nullptr);
    fyx::ui::PumpFor(200);
    if (openAtSetUp_) OpenView();
  }

  void TearDown() override {
    CloseView();
    views_.reset();
    if (client_ != nullptr && RecordOf(client_) != nullptr) harness_->Logout(client_);
    fyx::ui::PumpFor(100);
    fyx::ui::SetMessageBoxPolicy(nullptr);
    fyx::ui::ClearRecordedMessageBoxes();
    g_hVipPanelWnd = nullptr;
    SysSettings = {};
  }

  void OpenView() {
    if (!views_) views_ = std::make_unique<hostsim::SimViewFrames>(Port(), side_);
    std::string why;
    frame_ = views_->Open("Stock.ytd", &why);
    ASSERT_NE(frame_, nullptr) << why;
    view_ = dynamic_cast<CDlgYtd*>(views_->ViewIn(frame_));
    ASSERT_NE(view_, nullptr) << "the feature made a CDlgYtd";
    Advance(300);
  }
  void CloseView() {
    if (views_ && frame_) views_->Close(frame_);
    frame_ = nullptr;
    view_ = nullptr;
    fyx::ui::PumpUntilIdle();
  }

  CDlgYtd& View() { return *view_; }
  HWND ViewWnd() const { return view_ ? view_->GetSafeHwnd() : nullptr; }
  ClientInfo* Account() const { return RecordOf(client_); }
  hostsim::SimBroker& Broker() { return Host().Broker(); }
  static void Advance(std::int64_t ms) { fyx::ui::PumpFor(ms); }

  HWND Item(UINT id) const { return ::GetDlgItem(ViewWnd(), static_cast<int>(id)); }
  std::string Text(UINT id) const { return ::GetWindowTextString(Item(id)); }
  void SetText(UINT id, const std::string& text) {
    ::SetWindowText(Item(id), text.c_str());
    fyx::ui::PumpUntilIdle();
  }
  void Type(UINT id, const std::string& text) {
    ::SetFocus(Item(id));
    fyx::ui::TypeText(text);
    fyx::ui::PumpUntilIdle();
  }
  void ClickItem(UINT id) {
    fyx::ui::ClickDlgItem(ViewWnd(), static_cast<int>(id));
    fyx::ui::PumpUntilIdle();
  }
  void Choose(UINT id, int index) {
    ::SetFocus(Item(id));
    ::SendMessage(Item(id), WM_KEYDOWN, VK_HOME, 0);
    for (int i = 0; i < index; ++i) ::SendMessage(Item(id), WM_KEYDOWN, VK_DOWN, 0);
    fyx::ui::PumpUntilIdle();
  }
  HWND Focused() const { return ::GetFocus(); }

  std::vector<YmdInfo> Presets() {
    std::vector<YmdInfo> out;
    ClientInfo* rec = Account();
    ScopedLock lock(*rec->pYmdLock);
    for (const YmdInfo* r : rec->YmdList) out.push_back(*r);
    return out;
  }
  static std::vector<fyx::ui::MessageBoxRecord> Boxes() { return fyx::ui::RecordedMessageBoxes(); }
  static std::string LastBoxText() {
    const auto boxes = Boxes();
    return boxes.empty() ? std::string() : boxes.back().text;
  }

  // A complete buy entry of kStockSh: code looked up, price, quantity.
  void EnterBuy(const std::string& price = "10.05", const std::string& qty = "1000") {
    Type(ytd::kCode, kStockSh);
    Advance(300);
    SetText(ytd::kPrice, price);
    SetText(ytd::kQty, qty);
  }

 protected:
  hostsim::AccountSetup account_;
  bool openAtSetUp_ = true;
  hostsim::SimClient* client_ = nullptr;
  std::unique_ptr<hostsim::SimViewFrames> views_;
  HWND frame_ = nullptr;
  CDlgYtd* view_ = nullptr;
};

}  // namespace ytd_test
