// The trading dialogs on the simulated host: the module loaded, accounts
// logged in (the first made current) with their holdings in the module's
// index, the host's multi-account helper answering hot keys, and a modal
// run that plays steps inside the dialog's loop.
//
// Run(dlg, steps): each idle turn of the dialog's loop plays the next step
// with the dialog's window; once the steps are spent the dialog is
// cancelled. Message boxes are answered by the policy a test sets
// (hostsim::SetBoxPolicy); every box is recorded.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/order_door.h"
#include "dialogs/dialog_factory.h"
#include "host/request_functions.h"
#include "host/helper_names.h"
#include "hostsim/broker.h"
#include "hostsim/code_list_helpers.h"
#include "hostsim/gui_helper.h"
#include "hostsim/request_hub.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/surface.h"
#include "platform/ui/driver.h"
#include "platform/ui/keys.h"
#include "platform/ui/message_box.h"
#include "platform/ui/picture.h"
#include "platform/ui/window.h"
#include "services/sys_settings.h"
#include "tests/core/login/login_fixture.h"

namespace dialogs_test {

using Step = std::function<void(HWND)>;

class DialogFixture : public login_test::LoginFixture {
 public:
  static constexpr const char* kCode = "600000";
  static constexpr const char* kName = "浦发银行";

  void SetUp() override {
    ASSERT_NE(TradingDialogTable(), nullptr);
    ASSERT_TRUE(harness_->Initialise());
    appAddin_ = TheApp().m_pAddin;
    TheApp().m_pAddin = addin_.get();
    hotKeys_.Install(Port(), true, false);
    Host().AddStock(kCode, kName, 10.00, 1);
    Host().AddStock("000001", "平安银行", 12.00, 0);
    Host().AddStock("580026", "江铜CWB1", 1.234, 1);
  }
  void TearDown() override {
    fyx::ui::SetModalHook(nullptr);
    fyx::ui::SetMessageBoxPolicy(nullptr);
    fyx::ui::ClearRecordedMessageBoxes();
    for (hostsim::SimClient* c : clients_)
      if (RecordOf(c) != nullptr) harness_->Logout(c);
    fyx::ui::PumpFor(100);
    TheApp().m_pAddin = appAddin_;
    SysSettings = {};
  }

  // An account holding `quantity` of kCode (0: none), logged in; the first
  // one is made the current account. Returns its record once the holdings
  // query has filled the index.
  ClientInfo* LogIn(const std::string& id, long long quantity = 1000, double cost = 9.50) {
    hostsim::AccountSetup setup;
    setup.userId = "u" + id;
    setup.accountId = id;
    setup.funds = 1000000;
    hostsim::SimClient* c = Host().AddAccount(setup);
    EXPECT_NE(c, nullptr);
    if (quantity > 0) Host().Broker().SetHolding(id, kCode, quantity, cost);
    harness_->Login(c);
    if (clients_.empty()) harness_->SetActive(c);
    clients_.push_back(c);
    ClientInfo* rec = RecordOf(c);
    EXPECT_NE(rec, nullptr);
    if (rec && quantity > 0) {
      for (int i = 0; i < 200 && !Holds(rec); ++i) fyx::ui::PumpFor(100);
      EXPECT_TRUE(Holds(rec)) << id << " never got its holding";
    } else {
      fyx::ui::PumpFor(200);
    }
    return rec;
  }

  static bool Holds(ClientInfo* rec) {
    ScopedLock lock(*rec->pGfLock);
    return rec->GfIndex.count(kCode) != 0;
  }

  // Runs the dialog modally with steps; the result.
  template <class Dialog>
  INT_PTR Run(Dialog& dlg, std::vector<Step> steps, size_t* turns = nullptr) {
    size_t next = 0;
    fyx::ui::SetModalHook([&](HWND h, int, const std::string&) {
      if (next < steps.size()) {
        steps[next++](h);
      } else {
        fyx::ui::ClickDlgItem(h, IDCANCEL);
      }
      return true;
    });
    const INT_PTR r = dlg.DoModal();
    fyx::ui::SetModalHook(nullptr);
    if (turns) *turns = next;
    return r;
  }

  static std::string Text(HWND dlg, int id) {
    char buf[512] = {};
    GetDlgItemText(dlg, id, buf, sizeof buf);
    return buf;
  }
  static bool Checked(HWND dlg, int id) { return SendMessage(GetDlgItem(dlg, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  static bool Enabled(HWND dlg, int id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != FALSE; }
  static bool Shown(HWND dlg, int id) { return IsWindowVisible(GetDlgItem(dlg, id)) != FALSE; }
  static int Selected(HWND dlg, int id) { return static_cast<int>(SendMessage(GetDlgItem(dlg, id), CB_GETCURSEL, 0, 0)); }
  static std::string SelectedText(HWND dlg, int id) {
    HWND box = GetDlgItem(dlg, id);
    const int sel = static_cast<int>(SendMessage(box, CB_GETCURSEL, 0, 0));
    if (sel < 0) return "";
    char buf[256] = {};
    SendMessage(box, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(buf));
    return buf;
  }
  static int Count(HWND dlg, int id) { return static_cast<int>(SendMessage(GetDlgItem(dlg, id), CB_GETCOUNT, 0, 0)); }

  // The user replaces an edit's text: select all, then type (an empty text
  // deletes it).
  static void TypeInto(HWND dlg, int id, const std::string& text) {
    HWND edit = GetDlgItem(dlg, id);
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, -1);
    if (text.empty()) {
      fyx::ui::PressKey(VK_DELETE);
    } else {
      fyx::ui::TypeText(text);
    }
  }
  // The user picks entry `index` of a drop-down list (CBN_SELCHANGE follows).
  static void Pick(HWND dlg, int id, int index) {
    HWND box = GetDlgItem(dlg, id);
    SendMessage(box, CB_SETCURSEL, index, 0);
    SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
  }
  static void Click(HWND dlg, int id) { fyx::ui::ClickDlgItem(dlg, id); }

  // What a picture of a dialog shows of one of its controls: its state as
  // the scenario player's `controls` line prints it ("shown", "hidden", then
  // " disabled"), and a text the control draws ("": none is looked for).
  struct Pictured {
    int id;
    const char* state;
    const char* drawn;
  };
  // Takes the dialog's picture (every surface then holds a whole paint) and
  // checks each control of the table against it.
  static void ExpectPicture(HWND dlg, const char* file, const std::vector<Pictured>& table) {
    const std::filesystem::path png = std::filesystem::current_path() / file;
    std::string why;
    ASSERT_TRUE(fyx::ui::PictureWindow(dlg, png.string(), &why)) << why;
    for (const Pictured& c : table) {
      HWND item = GetDlgItem(dlg, c.id);
      ASSERT_NE(item, nullptr) << "no control " << c.id;
      std::string state = IsWindowVisible(item) ? "shown" : "hidden";
      if (!IsWindowEnabled(item)) state += " disabled";
      EXPECT_EQ(state, c.state) << "control " << c.id;
      if (*c.drawn == '\0') continue;
      const std::vector<fyx::gdi::DrawOp> ops = fyx::gdi::Ops(item);
      EXPECT_NE(fyx::gdi::FindText(ops, c.drawn), nullptr)
          << "control " << c.id << " does not draw \"" << c.drawn << "\":\n" << fyx::gdi::DescribeOps(ops);
    }
  }

  // One place of the account's throttle, taken now by a cancel of a window
  // of its own that the host answers as policy says (never, by default).
  // The window; destroy it when done.
  HWND TakeThrottlePlace(ClientInfo* rec, hostsim::FunctionPolicy policy = hostsim::FunctionPolicy::Drop()) {
    Host().Requests().SetPolicy(host::fn::kCancel, std::move(policy));
    HWND owner = CreateWindowEx(0, WC_STATIC, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DoorRequest r;
    r.owner = {RequestOwnerKind::kWindow, owner, 0};
    r.account = rec;
    r.cancel = true;
    r.cancelFields.code = kCode;
    r.cancelFields.wtbh = "1";
    EXPECT_EQ(SendThroughDoor(&Port(), r).outcome, DoorOutcome::kSent);
    return owner;
  }

  // The texts of the host's message boxes so far.
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> out;
    for (const auto& b : hostsim::HostBoxes()) out.push_back(b.text);
    return out;
  }

 protected:
  hostsim::CodeListHelpers hotKeys_;
  std::vector<hostsim::SimClient*> clients_;
  IAddin* appAddin_ = nullptr;
};

}  // namespace dialogs_test
