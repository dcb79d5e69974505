// The futures preset-order view on the simulated host: the module loaded,
// a futures account (kind 16, so positions are function 1502) logged in as
// the host's and the module's current account, three listed contracts with
// trading codes on two exchanges, positions and available quantities at the
// broker; the view made as the feature registry makes it (by its runtime
// class) and created on template 7034 inside a host window, then activated
// as the host does, so that its start timer, its queries and their replies
// have run when a test begins.
//
// Interface (the test's thread is the user-interface thread):
//   View(), ViewWnd()         the open view
//   Item(id), Text(id)        a control and its text
//   SetText(id, text)         sets a control's text (change notices follow)
//   Select(id, item)          picks a combo item as the user does
//   Click(id)                 clicks a control
//   Advance(ms)               runs the virtual clock
//   Presets()                 copies of the account's preset list
//   Boxes()                   the host's message boxes so far
//   OpenView(), CloseView()   again after a close; the host's Destroy
// Before SetUp a derived fixture may change account_ or set openAtSetUp_.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/feature_view.h"
#include "host/host_codes.h"
#include "hostsim/broker.h"
#include "hostsim/gui_helper.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/zdyhy_table.h"
#include "platform/controls/commctrl.h"
#include "platform/kernel/sync.h"
#include "platform/ui/driver.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "presets/qh_ymd.h"
#include "services/sys_settings.h"
#include "tests/core/login/login_fixture.h"

namespace qh_test {

class ViewFixture : public login_test::LoginFixture {
 public:
  static constexpr const char* kAccountId = "80001";

  ViewFixture() {
    SysSettings = {};
    SysSettings.FILLPRICE = 1;
    ZdyhyTable = {};
    QhYmdPanelWnd = nullptr;
    account_.userId = "q80001";
    account_.accountId = kAccountId;
    account_.kind = 16;
    account_.funds = 500000;
    account_.codes = {{26, "T0001", "S26"}, {22, "S0002", "S22"}, {23, "D0003", "S23"}};
  }

  void SetUp() override {
    ASSERT_TRUE(harness_->Initialise());
    Host().AddFuturesContract({"IF2601", "沪深2601", 26, "0.2", "300"}, 3800.0);
    Host().AddFuturesContract({"cu2602", "沪铜2602", 22, "10", "5"}, 70000.0);
    Host().AddFuturesContract({"SR901", "白糖901", 21, "1", "10"}, 5500.0);
    client_ = Host().AddAccount(account_);
    ASSERT_NE(client_, nullptr);
    Futures().SetPositions(kAccountId, {{"IF2601", 0, 3, 1, 3790.0, 1800.0, "T0001"},
                                        {"cu2602", 1, 2, 0, 70100.0, -1000.0, "S0002"}});
    Futures().SetAvailable(kAccountId, {11, 12, 3, 2, 1, 0});
    harness_->Login(client_);
    harness_->SetActive(client_);
    ASSERT_NE(Account(), nullptr);
    fyx::ui::PumpFor(200);
    if (openAtSetUp_) OpenView();
  }

  void TearDown() override {
    CloseView();
    if (client_ != nullptr && RecordOf(client_) != nullptr) harness_->Logout(client_);
    fyx::ui::PumpFor(100);
    fyx::ui::SetModalHook(nullptr);
    fyx::ui::SetMessageBoxPolicy(nullptr);
    fyx::ui::ClearRecordedMessageBoxes();
    SysSettings = {};
    ZdyhyTable = {};
  }

  void OpenView() {
    ASSERT_EQ(view_, nullptr) << "a view is open already";
    CObject* object = CRuntimeClass::FromName("CQhYmd")->CreateObject();
    view_ = dynamic_cast<CQhYmd*>(object);
    ASSERT_NE(view_, nullptr);
    view_->m_helpers.AttachFromOwner(addin_.get());
    view_->m_helpers.hParent = side_->GetMainWnd();
    ASSERT_TRUE(view_->Create(side_->GetMainWnd(), 7034));
    ::ShowWindow(view_->GetHwnd(), SW_SHOW);
    ::PostMessage(view_->GetHwnd(), host::WM_VIEW_ACTIVATE, 1, 1);
    Advance(1000);
  }

  void CloseView() {
    if (view_ == nullptr) return;
    view_->Destroy();
    view_ = nullptr;
    fyx::ui::PumpUntilIdle();
  }

  hostsim::SimBroker& Broker() { return Host().Broker(); }
  hostsim::SimFutures& Futures() { return Host().Broker().Futures(); }
  ClientInfo* Account() const { return RecordOf(client_); }
  CQhYmd& View() {
    EXPECT_NE(view_, nullptr);
    return *view_;
  }
  HWND ViewWnd() const { return view_ ? view_->GetHwnd() : nullptr; }

  static void Advance(std::int64_t ms) { fyx::ui::PumpFor(ms); }
  HWND Item(UINT id) const { return ::GetDlgItem(ViewWnd(), static_cast<int>(id)); }
  std::string Text(UINT id) const { return ::GetWindowTextString(Item(id)); }
  void SetText(UINT id, const std::string& text) {
    ::SetWindowText(Item(id), text.c_str());
    fyx::ui::PumpUntilIdle();
  }
  // The user picks item of a combo: the selection, then its notice.
  void Select(UINT id, int item) {
    ::SendMessage(Item(id), CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    ::SendMessage(ViewWnd(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(id)));
    fyx::ui::PumpUntilIdle();
  }
  int SelectContract(const std::string& code) {
    const int item = static_cast<int>(::SendMessage(Item(qh::kContract), CB_FINDSTRINGEXACT,
                                                    static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(code.c_str())));
    if (item >= 0) Select(qh::kContract, item);
    return item;
  }
  void Click(UINT id) {
    fyx::ui::ClickDlgItem(ViewWnd(), static_cast<int>(id));
    fyx::ui::PumpUntilIdle();
  }

  std::vector<YmdInfo> Presets() {
    std::vector<YmdInfo> out;
    ClientInfo* rec = Account();
    ScopedLock lock(*rec->pYmdLock);
    for (const YmdInfo* r : rec->YmdList) out.push_back(*r);
    return out;
  }
  static std::vector<fyx::ui::MessageBoxRecord> Boxes() { return hostsim::HostBoxes(); }
  // The host's plain message boxes (no order confirmation).
  static std::vector<fyx::ui::MessageBoxRecord> Messages() {
    std::vector<fyx::ui::MessageBoxRecord> out;
    for (const auto& b : hostsim::HostBoxes())
      if (b.source == hostsim::kBoxSourceHost) out.push_back(b);
    return out;
  }

  // Fills the form for a buy of IF2601: open, limit 3800.2, 2 lots, last >= 3805.
  void FillLimitOrder() {
    ASSERT_GE(SelectContract("IF2601"), 0);
    Select(qh::kKp, 0);
    Select(qh::kPriceType, 0);
    SetText(qh::kPrice, "3800.2");
    SetText(qh::kQty, "2");
    Select(qh::kTrigKind, 0);
    Select(qh::kCompare, 1);
    SetText(qh::kTrigPrice, "3805");
    SetText(qh::kHitCount, "1");
  }

 protected:
  hostsim::AccountSetup account_;
  bool openAtSetUp_ = true;
  hostsim::SimClient* client_ = nullptr;
  CQhYmd* view_ = nullptr;
};

}  // namespace qh_test
