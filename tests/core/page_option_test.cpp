// The option page base: made and ended through the page interface, the
// host's hook first, and which apply codes store the page's settings.
#include "core/option_page.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/dialog_template.h"
#include "tests/hostsim/window_fixture.h"

namespace {

constexpr UINT kPageDialog = 39922;
constexpr int IDC_VALUE = 1000;

class CProbePage : public COptionPage {
  DECLARE_DYNCREATE(CProbePage)
 public:
  CProbePage() : COptionPage(kPageDialog) {}
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_VALUE, value); }
  void StoreSettings() override { stored.push_back(value); }
  std::string value = "7";
  std::vector<std::string> stored;
};
IMPLEMENT_DYNCREATE(CProbePage, COptionPage)

class OptionPageTest : public hostsim_test::WindowFixture {
 protected:
  OptionPageTest() {
    fyx::ui::DialogTemplate t;
    t.id = kPageDialog;
    t.style = WS_CHILD | WS_VISIBLE;
    t.cx = 200;
    t.cy = 120;
    t.items = {{IDC_VALUE, "Edit", "", {8, 8, 60, 20}, WS_VISIBLE | WS_TABSTOP | WS_BORDER}};
    fyx::ui::RegisterDialogTemplate(t);
    CObject* object = RUNTIME_CLASS(CProbePage)->CreateObject();
    probe_ = DYNAMIC_DOWNCAST(CProbePage, object);
    probe_->m_helpers.Attach(&port_);
    page_ = probe_;
  }
  ~OptionPageTest() override {
    if (page_) page_->Destroy();
    side_->SetWindowHook(nullptr);
  }

  CProbePage* probe_ = nullptr;
  IFeatureForOption* page_ = nullptr;
};

TEST_F(OptionPageTest, MadeAndEndedThroughThePageInterface) {
  long long hooked = side_->HookedMessages();
  ASSERT_TRUE(page_->Create(side_->GetMainWnd(), 0x00020000u | kPageDialog));
  HWND hwnd = page_->GetHwnd();
  ASSERT_NE(hwnd, nullptr);
  EXPECT_GT(side_->HookedMessages(), hooked);  // its creation went through the hook
  EXPECT_EQ(::GetParent(hwnd), side_->GetMainWnd());
  EXPECT_EQ(page_->GetObject(), page_);
  EXPECT_EQ(PageOfFeature(FeatureOfPage(page_)), page_);
  EXPECT_EQ(page_->SetUserData(55), 55);
  EXPECT_EQ(page_->GetUserData(), 55);
  EXPECT_STREQ(page_->GetExtraText(), "");
  int extra = -1;
  EXPECT_STREQ(page_->GetExtraTextEx(&extra), "");
  EXPECT_EQ(extra, 0);
  page_->Destroy();
  page_ = nullptr;
  EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(OptionPageTest, OnlyOrdinaryApplyCodesStoreTheSettings) {
  ASSERT_TRUE(page_->Create(side_->GetMainWnd(), kPageDialog));
  ::SetDlgItemText(page_->GetHwnd(), IDC_VALUE, "12");
  struct Case {
    int code;
    bool stores;
  };
  const Case cases[] = {{0, true},           {1, true},
                        {2, false},          {3, true},
                        {0x0FFFFFFF, true},  {0x10000000, false},
                        {static_cast<int>(0xFFFF0002u), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    probe_->stored.clear();
    EXPECT_EQ(page_->Apply(c.code), 1);
    EXPECT_EQ(probe_->stored, c.stores ? std::vector<std::string>{"12"} : std::vector<std::string>{});
  }
}

TEST_F(OptionPageTest, HostMayTakeAPagesMessage) {
  ASSERT_TRUE(page_->Create(side_->GetMainWnd(), kPageDialog));
  side_->SetWindowHook([](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) -> BOOL {
    if (msg != WM_USER + 31) return FALSE;
    *result = 31;
    return TRUE;
  });
  EXPECT_EQ(::SendMessage(page_->GetHwnd(), WM_USER + 31, 0, 0), 31);
}

}  // namespace
