// The default stock account and institution parameters dialogs, and the
// forced-refresh command: what each stores, when it ends with IDOK, and
// what the forced refresh asks of the workers and the views.
#include <gtest/gtest.h>

#include <atomic>

#include "accounts/default_accounts.h"
#include "core/trading_dialogs.h"
#include "dialogs/gp_def_zh_dlg.h"
#include "dialogs/jg_param_dlg.h"
#include "host/feature.h"
#include "platform/kernel/thread.h"
#include "resources/gp_def_zh_dialog.h"
#include "resources/jg_param_dialog.h"
#include "services/account_lists.h"
#include "tests/dialogs/dialog_fixture.h"

namespace dialogs_test {
namespace {

class AccountDialogs : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    a_ = LogIn("10001");
    b_ = LogIn("10002");
  }
  void TearDown() override {
    {
      ScopedLock lock(StockDefaultAccountLock);
      StockDefaultAccountList.clear();
      StockDefaultAccountMap.clear();
    }
    DialogFixture::TearDown();
  }
  std::unique_ptr<CGpDefZhDlg> MakeDefault() {
    auto dlg = std::make_unique<CGpDefZhDlg>(addin_->Helpers(), nullptr);
    dlg->m_strZqdm = kCode;
    dlg->m_strZqmc = kName;
    dlg->m_nSetcode = 1;
    return dlg;
  }
  static std::string DefaultOf() {
    int qsid = -1;
    char name[kDefaultAccountNameSize] = {};
    GetStockDefaultAccountInfo(kCode, 1, &qsid, name);
    return name;
  }
  static int EntryOf(HWND h, const char* label) {
    for (int i = 0; i < Count(h, IDC_GPDEF_ACCOUNT); ++i) {
      char buf[128] = {};
      SendMessage(GetDlgItem(h, IDC_GPDEF_ACCOUNT), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf));
      if (std::string(buf) == label) return i;
    }
    return -1;
  }

  ClientInfo* a_ = nullptr;
  ClientInfo* b_ = nullptr;
};

TEST_F(AccountDialogs, ADefaultAccountIsStoredOnceAndTheSameOneIsNoChange) {
  auto first = MakeDefault();
  const INT_PTR r1 = Run(*first, {[&](HWND h) {
                           EXPECT_EQ(Count(h, IDC_GPDEF_ACCOUNT), 2) << "the logged-in accounts";
                           Pick(h, IDC_GPDEF_ACCOUNT, EntryOf(h, "10002"));
                           Click(h, IDOK);
                         }});
  EXPECT_EQ(r1, IDOK);
  EXPECT_EQ(DefaultOf(), "10002");
  EXPECT_EQ(clients_[0]->User()->Profile().Value("ROOT/vip/gpdefzh/ITEM", "realzjzh"), "10002")
      << "saved with the list's account";
  auto again = MakeDefault();
  const INT_PTR r2 = Run(*again, {[&](HWND h) {
                           EXPECT_EQ(SelectedText(h, IDC_GPDEF_ACCOUNT), "10002") << "the default is shown";
                           Click(h, IDOK);
                         }});
  EXPECT_EQ(r2, IDCANCEL);
  auto cancelled = MakeDefault();
  const INT_PTR r3 = Run(*cancelled, {[&](HWND h) { Pick(h, IDC_GPDEF_ACCOUNT, EntryOf(h, "10001")); }});
  EXPECT_EQ(r3, IDCANCEL);
  EXPECT_EQ(DefaultOf(), "10002");
}

TEST_F(AccountDialogs, TheInstitutionParametersAreStoredOnOkOnly) {
  SysSettings.buyvol = 100;
  SysSettings.sellvol = 200;
  SysSettings.bcjje = FALSE;
  CJgParamDlg cancelled(addin_->Helpers(), nullptr);
  EXPECT_EQ(Run(cancelled, {[](HWND h) {
                  EXPECT_EQ(Text(h, IDC_JGPARAM_BUYVOL), "100");
                  TypeInto(h, IDC_JGPARAM_BUYVOL, "999");
                }}),
            IDCANCEL);
  EXPECT_EQ(SysSettings.buyvol, 100);
  CJgParamDlg dlg(addin_->Helpers(), nullptr);
  const INT_PTR r = Run(dlg, {[&](HWND h) {
    TypeInto(h, IDC_JGPARAM_BUYVOL, "5000");
    TypeInto(h, IDC_JGPARAM_SELLVOL, "3x00");
    Click(h, IDC_JGPARAM_CJJE);
    Click(h, IDOK);
  }});
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(SysSettings.buyvol, 5000);
  EXPECT_EQ(SysSettings.sellvol, 300) << "the edit takes digits only";
  EXPECT_TRUE(SysSettings.bcjje);
  SysSettings.buyvol = 0;
  LoadSysSettings(&Port(), SYSSET_JGPARAM);
  EXPECT_EQ(SysSettings.buyvol, 5000) << "group 53 was saved";
}

// A worker that holds the settings block's lock while OK is pressed sees
// the values change only once it lets go.
TEST_F(AccountDialogs, TheInstitutionParametersAreWrittenUnderTheSettingsLock) {
  SysSettings.buyvol = 100;
  struct Holder {
    std::atomic<bool> holding{false};
    int seen = -1;
  } holder;
  Thread* worker = nullptr;
  CJgParamDlg dlg(addin_->Helpers(), nullptr);
  EXPECT_EQ(Run(dlg, {[&](HWND h) {
              TypeInto(h, IDC_JGPARAM_BUYVOL, "5000");
              worker = BeginThread(
                  [](void* p) -> UINT {
                    auto* held = static_cast<Holder*>(p);
                    ScopedLock lock(SysSettingsLock);
                    held->holding = true;
                    Sleep(1000);
                    held->seen = SysSettings.buyvol;
                    return 0;
                  },
                  &holder);
              while (worker != nullptr && !holder.holding) Sleep(10);
              Click(h, IDOK);
            }}),
            IDOK);
  ASSERT_NE(worker, nullptr);
  ASSERT_TRUE(WaitForThread(worker, 5000));
  delete worker;
  EXPECT_EQ(holder.seen, 100) << "written while the worker held the lock";
  EXPECT_EQ(SysSettings.buyvol, 5000);
}

// The picture names the security and draws the account that is its default
// now, wherever that account stands in the list.
TEST_F(AccountDialogs, ThePictureOfTheDefaultAccountDialogShowsTheSecurityAndItsDefault) {
  struct Case {
    const char* file;
    ClientInfo* stored;
    const char* drawn;
  };
  const Case cases[] = {
      {"gp_def_zh_dialog.png", a_, "10001"},
      {"gp_def_zh_dialog_other.png", b_, "10002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(SetStockDefaultAccount(&Port(), kCode, 1, c.stored->nKind, c.stored->szAccountId.c_str()));
    auto dlg = MakeDefault();
    Run(*dlg, {[&](HWND h) {
      ExpectPicture(h, c.file,
                    {{IDC_GPDEF_STOCK, "shown", "600000 浦发银行"},
                     {IDC_GPDEF_ACCOUNT, "shown", c.drawn},
                     {IDOK, "shown", "确 定"},
                     {IDCANCEL, "shown", "取 消"}});
    }});
  }
}

// ---- the forced refresh ----

// A view of the host whose window a test chooses.
class StubView final : public IFeatureForMainView {
 public:
  explicit StubView(HWND hwnd) : hwnd_(hwnd) {}
  IFeatureForMainView* GetObject() override { return this; }
  INT_PTR GetUserData() override { return 0; }
  INT_PTR SetUserData(INT_PTR) override { return 0; }
  void Destroy() override {}
  HWND GetHwnd() override { return hwnd_; }
  void OnHostCall(INT_PTR, INT_PTR) override {}
  BOOL Create(HWND, UINT) override { return FALSE; }
  void BeginBusy() override {}
  void EndBusy() override {}
  void OnEnable(int) override {}
  BOOL RefreshClient() override { return TRUE; }

 private:
  HWND hwnd_;
};

TEST_F(AccountDialogs, TheForcedRefreshAsksEveryAccountAndRefreshesTheShownView) {
  ClientInfo* c = LogIn("10003", 0);
  c->nFillsFunc = 1108;  // the old fills query keeps its position
  for (ClientInfo* r : {a_, b_, c}) {
    ScopedLock lock(*r->pPositionLock);
    r->szFillPosition = "42";
  }
  const HWND panel = Panel(1);
  g_hVipPanelWnd = panel;
  struct Case {
    const char* name;
    HWND view;
    bool posted;
    size_t hostRefreshes;
  };
  // A view without a window is not a closed panel: the host refreshes it.
  const Case cases[] = {{"the multi-account panel", panel, true, 0},
                        {"a host view", Panel(0), false, 1},
                        {"a view without a window", nullptr, false, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (ClientInfo* r : {a_, b_, c}) {
      r->bRefreshData = 0;
      r->bRefreshFunds = 0;
    }
    StubView view(k.view);
    side_->SetActiveView(&view);
    EXPECT_TRUE(Port().RunFeature("vips.RefreshForce", 0));
    side_->SetActiveView(nullptr);
    for (ClientInfo* r : {a_, b_, c}) {
      EXPECT_EQ(r->bRefreshData, 1);
      EXPECT_EQ(r->bRefreshFunds, 1);
    }
    MSG msg{};
    EXPECT_EQ(PeekMessage(&msg, panel, WM_FORCE_REFRESH, WM_FORCE_REFRESH, PM_REMOVE) != FALSE, k.posted);
    EXPECT_EQ(side_->RefreshCalls().size(), k.hostRefreshes);
  }
  g_hVipPanelWnd = nullptr;
  EXPECT_EQ(side_->RefreshCalls(), (std::vector<int>{1, 1}));
  ScopedLock lock(*c->pPositionLock);
  EXPECT_EQ(c->szFillPosition, "42");
}

}  // namespace
}  // namespace dialogs_test
