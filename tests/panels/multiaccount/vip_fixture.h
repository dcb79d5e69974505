// The multi-account panel on the simulated host: the module loaded and
// initialised, two accounts logged in (the first one current), two
// securities, and the panel opened as the host opens it: the feature
// "vips.multihbuysell" run into a host frame, so that the feature entry
// makes the view by its runtime class name and OnInitDialog runs.
//
// Interface (the test's thread is the user-interface thread):
//   Panel(), PanelWnd()       the open panel
//   Advance(ms)               the virtual clock: timers, answers, workers
//   Item(id), Text(id)        a control and its text
//   SetText(id, text)         a direct text set (its change handler runs)
//   Press(id, vk)             focus the control (0 keeps it) and press a key
//   Type(id, text)            focus and type key by key
//   Sent(fn), FieldOf()       the requests the host saw
//   OpenPanel(), ClosePanel() open again; close as the host does
//   HoldRequestOut(lane)      a request of the panel's out (none reaches
//                             the host) until EndHeldOut
//
// Before SetUp a test may change the accounts and set openAtSetUp_ false.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/helper_names.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "accounts/request_records.h"
#include "hostsim/broker.h"
#include "hostsim/quotes.h"
#include "hostsim/request_hub.h"
#include "hostsim/view_frames.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "platform/ui/driver.h"
#include "platform/ui/message_box.h"
#include "platform/kernel/clock.h"
#include "platform/ui/window.h"
#include "services/sys_settings.h"
#include "tests/core/login/login_fixture.h"

namespace vip_test {

class VipFixture : public login_test::LoginFixture {
 public:
  static constexpr const char* kStock = "600000";
  static constexpr const char* kStockSz = "000001";

  VipFixture() {
    SysSettings = {};
    g_hVipPanelWnd = nullptr;
    first_.userId = "u20001";
    first_.accountId = "20001";
    first_.funds = 1000000;
    first_.tradePassword = "123456";
    second_.userId = "u20002";
    second_.accountId = "20002";
    second_.funds = 500000;
    second_.tradePassword = "123456";
  }

  void SetUp() override {
    ASSERT_TRUE(harness_->Initialise());
    Host().AddStock(kStock, "浦发银行", 10.00, 1);
    Host().AddStock(kStockSz, "平安银行", 12.00, 0);
    client1_ = Host().AddAccount(first_);
    client2_ = Host().AddAccount(second_);
    ASSERT_NE(client1_, nullptr);
    ASSERT_NE(client2_, nullptr);
    harness_->Login(client2_);
    harness_->Login(client1_);
    harness_->SetActive(client1_);
    fyx::ui::PumpFor(300);
    ASSERT_NE(RecordOf(client1_), nullptr);
    // The funds workers' first answers.
    for (int i = 0; i < 100 && !FundsIn(); ++i) fyx::ui::PumpFor(100);
    frames_ = std::make_unique<hostsim::SimViewFrames>(Port(), side_);

    if (openAtSetUp_) OpenPanel();
  }

  void TearDown() override {
    ClosePanel();
    frames_.reset();
    for (hostsim::SimClient* c : {client1_, client2_})
      if (c != nullptr && RecordOf(c) != nullptr) harness_->Logout(c);
    fyx::ui::PumpFor(100);
    fyx::ui::SetMessageBoxPolicy(nullptr);
    fyx::ui::ClearRecordedMessageBoxes();
    Host().Requests().ClearPolicies();
    g_hVipPanelWnd = nullptr;
    SysSettings = {};
  }

  void OpenPanel() {
    std::string why;
    frame_ = frames_->Open("vips.multihbuysell", &why);
    ASSERT_NE(frame_, nullptr) << why;
    IFeatureForMainView* view = frames_->ViewIn(frame_);
    ASSERT_NE(view, nullptr);
    panel_ = dynamic_cast<CVipHQksDlg*>(view);
    ASSERT_NE(panel_, nullptr);
    Advance(300);
  }

  void ClosePanel() {
    if (frame_ != nullptr) frames_->Close(frame_);
    frame_ = nullptr;
    panel_ = nullptr;
    fyx::ui::PumpUntilIdle();
  }

  bool FundsIn() const {
    for (ClientInfo* rec : {First(), Second()}) {
      if (rec == nullptr || rec->pFundsLock1 == nullptr) return false;
      ScopedLock lock(*rec->pFundsLock1);
      if (rec->Zj1.available[0] <= 0) return false;
    }
    return true;
  }

  CVipHQksDlg& Panel() {
    EXPECT_NE(panel_, nullptr);
    return *panel_;
  }
  HWND PanelWnd() const { return panel_ != nullptr ? panel_->GetSafeHwnd() : nullptr; }
  ClientInfo* First() const { return RecordOf(client1_); }
  ClientInfo* Second() const { return RecordOf(client2_); }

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
  void Press(UINT id, UINT vk, UINT modifiers = 0, bool keypad = false) {
    if (id != 0) ::SetFocus(Item(id));
    fyx::ui::PressKey(vk, modifiers, keypad);
  }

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
  std::vector<int> OrderQuantities() {
    std::vector<int> q;
    for (const auto& s : Sent(host::fn::kOrder)) q.push_back(std::stoi(FieldOf(s, host::field::kQuantity)));
    return q;
  }
  // A request of the panel's still out in lane, as a click leaves one
  // while its answer is awaited: what a click then finds. No request
  // reaches the host. Its click, for EndHeldOut.
  DWORD HoldRequestOut(int lane = kOrderLane) {
    const DWORD click = BeginRequestClick(PanelWnd(), lane);
    ScopedLock lock(RequestBookLock);
    RequestBook& b = RequestBookData;
    RequestRecord r;
    r.id = b.nextId++;
    r.wnd = PanelWnd();
    r.click = click;
    r.lane = lane;
    r.rowKey = -1;
    r.phase = RequestPhase::kOut;
    r.day = fyx::LocalDateNumber();
    r.askedAt = r.sentAt = GetTickCount();
    b.live.insert(r.id);
    b.records.emplace(r.id, r);
    g_nRequestsOpen.store(static_cast<int>(b.live.size()));
    return click;
  }
  void EndHeldOut(DWORD click) { GiveUpRequestClick(PanelWnd(), click); }

  std::vector<std::string> BoxTexts() {
    std::vector<std::string> t;
    for (const auto& b : fyx::ui::RecordedMessageBoxes()) t.push_back(b.text);
    return t;
  }

 protected:
  hostsim::AccountSetup first_, second_;
  bool openAtSetUp_ = true;
  hostsim::SimClient* client1_ = nullptr;
  hostsim::SimClient* client2_ = nullptr;
  std::unique_ptr<hostsim::SimViewFrames> frames_;
  HWND frame_ = nullptr;
  CVipHQksDlg* panel_ = nullptr;
};

}  // namespace vip_test
