// The settings pages and dialogs on the simulated host's window side: the
// host's option dialog showing a page made by its runtime class, a current
// account A1 (kind 1, minimum refresh 0.5 s, configured fees "8"), the
// module's texts, and the settings block, hot keys and flags the pages
// change restored afterwards.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/option_page.h"
#include "host/feature.h"
#include "hostsim/option_dialog.h"
#include "hostsim/sim_host.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/commctrl.h"
#include "platform/ui/driver.h"
#include "platform/ui/keys.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "services/sys_settings.h"
#include "tessel/mlang/mlang.h"
#include "tests/hostsim/window_fixture.h"

namespace settings_test {

// The host's feature entry of one page: makes it by its runtime class,
// attaches the host's helpers and creates it in the option dialog.
class PageEntry final : public IFeatureEntry {
 public:
  PageEntry(const char* className, UINT dialogId, IAddinPort* port)
      : className_(className), dialogId_(dialogId), port_(port) {}
  int GetKind() override { return host::kFeaturePage2; }
  int GetFlags() override { return -1; }
  const char* GetId() override { return "test.page"; }
  const char* GetTitle() override { return className_; }
  void* GetRuntimeClass() override { return nullptr; }
  BOOL Execute(HWND parent, IFeature*, IFeature** out) override {
    const CRuntimeClass* rc = CRuntimeClass::FromName(className_);
    if (rc == nullptr) return FALSE;
    auto* page = dynamic_cast<COptionPage*>(rc->CreateObject());
    if (page == nullptr) return FALSE;
    page->m_helpers.Attach(port_);
    page->m_helpers.hParent = parent;
    page->Create(parent, dialogId_);
    made = page;
    *out = FeatureOfPage(page);
    return TRUE;
  }
  COptionPage* made = nullptr;

 private:
  const char* className_;
  UINT dialogId_;
  IAddinPort* port_;
};

class SettingsFixture : public hostsim_test::WindowFixture {
 protected:
  SettingsFixture() : savedBlock_(SysSettings), savedKeys_(HotKeyTable) {
    SetCurrentStringTable(&strings_, nullptr, "fyx", 65536);
    SysSettings = SysSettingsBlock{};
    HotKeyTable = HotKeyTableData{};
    PushMode = 0;
    g_bOrderSync = 0;
    g_bFillsWake = 0;
    g_bFundsWake = 0;
    g_bHasTl = 0;
    rec_ = NewClientInfo();
    rec_->pPort = &port_;
    rec_->szAccountId = "A1";
    rec_->nKind = 1;
    rec_->Config.FYXZXSXSJ = 5;
    std::strcpy(rec_->Config.FYXQZCSFL, "8");
    std::strcpy(rec_->Config.FYXVIPCSFL, "8");
    std::strcpy(rec_->Config.GZQHBZJBL, "12");
    std::strcpy(rec_->Config.GZQHCSFL, "5");
    SetCurrent(rec_);
  }
  ~SettingsFixture() override {
    options_.Close();
    SetCurrent(nullptr);
    DeleteClientInfo(rec_);
    SysSettings = savedBlock_;
    HotKeyTable = savedKeys_;
    PushMode = 0;
    g_bOrderSync = 0;
    g_bFillsWake = 0;
    g_bFundsWake = 0;
    fyx::ui::SetModalHook(nullptr);
    SetCurrentStringTable(nullptr, nullptr, nullptr, 0);
  }

  static void SetCurrent(ClientInfo* rec) {
    ScopedLock lock(AccountRegistryLock);
    g_pCurClient = rec;
  }

  HostHelpers Helpers() {
    HostHelpers h;
    h.Attach(&port_);
    return h;
  }

  // The host shows page T, found by its runtime class's name className, in its option
  // dialog; the page's window.
  template <class T>
  HWND Open(const char* className, UINT dialogId) {
    // Taking the factory links the page's object into the test binary.
    CObject* (*volatile make)() = &T::CreateObject;
    (void)make;
    return Open(className, dialogId);
  }
  template <class T>
  void Reopen(const char* className, UINT dialogId) {
    options_.Close();
    page_ = Open<T>(className, dialogId);
  }
  HWND Open(const char* className, UINT dialogId) {
    entries_.push_back(std::make_unique<PageEntry>(className, dialogId, &port_));
    EXPECT_TRUE(options_.Open(entries_.back().get(), side_->GetMainWnd()));
    fyx::ui::PumpUntilIdle();
    return options_.PageWindow();
  }
  void Apply(int code = hostsim::SimOptionDialog::kApplyCode) { options_.Apply(code); }

  HWND Item(int id) const { return GetDlgItem(page_, id); }
  std::string Text(int id) const { return TextOf(Item(id)); }
  static std::string TextOf(HWND w) {
    char buf[512] = {};
    GetWindowText(w, buf, sizeof buf);
    return buf;
  }
  bool Checked(int id) const { return SendMessage(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
  bool Visible(int id) const { return IsWindowVisible(Item(id)) != FALSE; }
  void Click(int id) {
    fyx::ui::ClickDlgItem(page_, id);
    fyx::ui::PumpUntilIdle();
  }
  // The user replaces a field's text: select all, then type.
  static void TypeInto(HWND edit, const std::string& text) {
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, -1);
    if (text.empty()) {
      fyx::ui::PressKey(VK_DELETE);
    } else {
      fyx::ui::TypeText(text);
    }
    fyx::ui::PumpUntilIdle();
  }
  void Type(int id, const std::string& text) { TypeInto(Item(id), text); }

  std::string SystemProfile() const { return host_->SystemProfile().Dump(); }
  std::string UserProfile() const { return host_->UserProfile().Dump(); }
  static bool Has(const std::string& dump, const std::string& part) { return dump.find(part) != std::string::npos; }

  hostsim::SimOptionDialog options_;
  std::vector<std::unique_ptr<PageEntry>> entries_;
  HWND page_ = nullptr;
  ClientInfo* rec_ = nullptr;
  CMLangTable strings_;

 private:
  SysSettingsBlock savedBlock_;
  HotKeyTableData savedKeys_;
};

}  // namespace settings_test
