// Running features: commands, service objects, views and option pages made
// from runtime classes and bound to the host, re-activation of what the host
// kept, and the entries whose class is not built.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app.h"
#include "core/feature_view.h"
#include "core/helper_base.h"
#include "core/option_page.h"
#include "host/host_codes.h"
#include "hostsim/helper_base.h"
#include "hostsim/sim_host.h"
#include "hostsim/sim_port.h"
#include "module/globals.h"
#include "platform/files/debug_output.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "tests/test_folder.h"

namespace {

constexpr UINT kViewDialog = 39901;
constexpr UINT kPageDialog = 39902;

int g_made = 0;

class CTestFeatureView : public CFeatureView {
  DECLARE_DYNCREATE(CTestFeatureView)
 public:
  CTestFeatureView() { ++g_made; }
  int refreshes = 0;
  BOOL RefreshClient() override {
    ++refreshes;
    return CFeatureView::RefreshClient();
  }
};
IMPLEMENT_DYNCREATE(CTestFeatureView, CFeatureView)

class CTestOptionPage : public COptionPage {
  DECLARE_DYNCREATE(CTestOptionPage)
 public:
  CTestOptionPage() { ++g_made; }
};
IMPLEMENT_DYNCREATE(CTestOptionPage, COptionPage)

class CTestService : public CHelperBase {
  DECLARE_DYNCREATE(CTestService)
 public:
  CTestService() {
    ++g_made;
    helper.owner = this;
  }
  IHelper* GetInterface() override { return &helper; }
  struct Helper final : hostsim::SimHelperBase<> {
    CTestService* owner = nullptr;
    void Release() override { delete owner; }
  } helper;
};
IMPLEMENT_DYNCREATE(CTestService, CObject)

// A class the factory cannot use for any kind.
class CTestStranger : public CObject {
  DECLARE_DYNCREATE(CTestStranger)
};
IMPLEMENT_DYNCREATE(CTestStranger, CObject)

class CommandAddin : public CFyxAddin {
 public:
  int Command(CFeatureEntry* entry, HWND parent, IFeature* existing, IFeature** out) {
    seen = entry;
    seenParent = parent;
    seenExisting = existing;
    seenOutNull = out && *out == nullptr;
    return 7;
  }
  CFeatureEntry* seen = nullptr;
  HWND seenParent = nullptr;
  IFeature* seenExisting = nullptr;
  bool seenOutNull = false;
};

void RegisterTemplate(UINT id) {
  fyx::ui::DialogTemplate t;
  t.id = static_cast<int>(id);
  t.style = WS_CHILD;
  t.cx = 100;
  t.cy = 50;
  fyx::ui::RegisterDialogTemplate(t);
}

struct Activation {
  WPARAM wp;
  LPARAM lp;
};

// The WM_VIEW_ACTIVATE messages waiting for hwnd, taken from its queue.
std::vector<Activation> TakeActivations(HWND hwnd) {
  std::vector<Activation> got;
  MSG msg;
  while (PeekMessage(&msg, hwnd, host::WM_VIEW_ACTIVATE, host::WM_VIEW_ACTIVATE, PM_REMOVE))
    got.push_back({msg.wParam, msg.lParam});
  return got;
}

class FeatureEntryRun : public ::testing::Test {
 protected:
  void SetUp() override {
    TheApp();
    g_made = 0;
    RegisterTemplate(kViewDialog);
    RegisterTemplate(kPageDialog);
    parent_ = CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    folder_ = fyxtest::TestFolder("core_feature_");
    std::filesystem::remove_all(folder_);
    host_ = std::make_unique<hostsim::SimHost>(folder_);
    port_ = std::make_unique<hostsim::SimPort>(*host_);
    addin_ = std::make_unique<CommandAddin>();
    SetDebugOutputSink([this](std::string_view t) { debug_.emplace_back(t); });
  }
  void TearDown() override {
    SetDebugOutputSink({});
    addin_.reset();
    port_.reset();
    host_.reset();
    DestroyWindow(parent_);
    std::filesystem::remove_all(folder_);
    g_bExit = 0;
  }
  CFeatureEntry Entry(int kind, const char* cls, UINT dialog = 0, const char* id = "test.feature") {
    return CFeatureEntry(addin_.get(), kind, -1, id, 10002, nullptr, cls, dialog);
  }
  bool Traced(const std::string& what) const {
    for (const auto& line : debug_)
      if (line.find(what) != std::string::npos) return true;
    return false;
  }

  HWND parent_ = nullptr;
  std::filesystem::path folder_;
  std::unique_ptr<hostsim::SimHost> host_;
  std::unique_ptr<hostsim::SimPort> port_;
  std::unique_ptr<CommandAddin> addin_;
  std::vector<std::string> debug_;
};

TEST_F(FeatureEntryRun, CommandGetsTheEntryAndItsResultIsTheFeaturesResult) {
  CFeatureEntry entry(addin_.get(), kFeatureKindCommand, 0, "test.command", 10002,
                      static_cast<FeatureCommand>(&CommandAddin::Command), nullptr, 0);
  IFeature* existing = reinterpret_cast<IFeature*>(&entry);
  IFeature* out = existing;
  EXPECT_EQ(entry.Execute(parent_, existing, &out), 7);
  EXPECT_EQ(addin_->seen, &entry);
  EXPECT_EQ(addin_->seenParent, parent_);
  EXPECT_EQ(addin_->seenExisting, existing);
  EXPECT_TRUE(addin_->seenOutNull);  // out is cleared before the handler runs
}

TEST_F(FeatureEntryRun, ServiceObjectIsBoundToTheHostAndHandsOutItsInterface) {
  ASSERT_TRUE(addin_->Initialise(port_.get(), 0, 0));
  CFeatureEntry entry = Entry(kFeatureKindService, "CTestService");
  IFeature* out = nullptr;
  ASSERT_TRUE(entry.Execute(parent_, nullptr, &out));
  auto* helper = static_cast<CTestService::Helper*>(reinterpret_cast<IHelper*>(out));
  ASSERT_NE(helper, nullptr);
  CTestService* service = helper->owner;
  EXPECT_EQ(service->m_helpers.pPort, port_.get());
  EXPECT_EQ(service->m_helpers.pOwner, static_cast<IAddin*>(addin_.get()));
  EXPECT_EQ(service->m_helpers.nUserData, reinterpret_cast<INT_PTR>(static_cast<IFeatureEntry*>(&entry)));
  EXPECT_EQ(service->m_helpers.hParent, parent_);
  helper->Release();
}

TEST_F(FeatureEntryRun, ServiceObjectWithoutAPortHasNoHelperWords) {
  CFeatureEntry entry = Entry(kFeatureKindService, "CTestService");
  IFeature* out = nullptr;
  ASSERT_TRUE(entry.Execute(nullptr, nullptr, &out));
  auto* helper = static_cast<CTestService::Helper*>(reinterpret_cast<IHelper*>(out));
  CTestService* service = helper->owner;
  const HostHelpers& w = service->m_helpers;
  EXPECT_EQ(w.pPort, nullptr);
  EXPECT_EQ(w.pSkin, nullptr);
  EXPECT_EQ(w.pGui, nullptr);
  EXPECT_EQ(w.pComm, nullptr);
  EXPECT_EQ(w.pGina, nullptr);
  EXPECT_EQ(w.pNote, nullptr);
  EXPECT_EQ(w.pOwner, static_cast<IAddin*>(addin_.get()));
  helper->Release();
}

TEST_F(FeatureEntryRun, ViewIsCreatedThenReactivatedForTheEntryThatRanLast) {
  ASSERT_TRUE(addin_->Initialise(port_.get(), 0, 0));
  CFeatureEntry first = Entry(kFeatureKindView, "CTestFeatureView", kViewDialog, "Option.test");
  CFeatureEntry second = Entry(kFeatureKindView, "CTestFeatureView", kViewDialog, "vips.test");
  IFeature* out = nullptr;
  ASSERT_TRUE(first.Execute(parent_, nullptr, &out));
  ASSERT_NE(out, nullptr);
  IFeatureForMainView* view = ViewOfFeature(out);
  auto* object = static_cast<CTestFeatureView*>(view);
  HWND hwnd = view->GetHwnd();
  ASSERT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(GetParent(hwnd), parent_);
  EXPECT_EQ(object->refreshes, 1);
  EXPECT_EQ(view->GetUserData(), reinterpret_cast<INT_PTR>(static_cast<IFeatureEntry*>(&first)));
  EXPECT_EQ(object->m_helpers.hParent, parent_);
  auto got = TakeActivations(hwnd);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].wp, 1u);
  EXPECT_EQ(got[0].lp, 1);

  IFeature* again = nullptr;
  ASSERT_TRUE(second.Execute(parent_, out, &again));
  EXPECT_EQ(again, out);
  EXPECT_EQ(g_made, 1);
  EXPECT_EQ(view->GetUserData(), reinterpret_cast<INT_PTR>(static_cast<IFeatureEntry*>(&second)));
  got = TakeActivations(hwnd);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].wp, 0u);
  EXPECT_EQ(got[0].lp, 0);  // the active client did not change since the view looked
  view->Destroy();
}

TEST_F(FeatureEntryRun, OptionPageIsCreatedOnceAndReactivated) {
  CFeatureEntry entry = Entry(kFeatureKindPage2, "CTestOptionPage", kPageDialog);
  IFeature* out = nullptr;
  ASSERT_TRUE(entry.Execute(parent_, nullptr, &out));
  IFeatureForOption* page = PageOfFeature(out);
  HWND hwnd = page->GetHwnd();
  ASSERT_TRUE(IsWindow(hwnd));
  auto got = TakeActivations(hwnd);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].wp, 1u);
  EXPECT_EQ(got[0].lp, 0);

  // An existing page is re-activated even by an entry without a class.
  CFeatureEntry unbuilt = Entry(kFeatureKindPage, "CNotBuiltPage", kPageDialog);
  IFeature* again = nullptr;
  EXPECT_TRUE(unbuilt.Execute(parent_, out, &again));
  EXPECT_EQ(again, out);
  EXPECT_EQ(g_made, 1);
  got = TakeActivations(hwnd);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].wp, 0u);
  EXPECT_EQ(got[0].lp, 0);
  page->Destroy();
}

TEST_F(FeatureEntryRun, NothingRunsForUnknownKindsMissingOrUnfitClasses) {
  struct Case {
    int kind;
    const char* cls;
    const char* trace;
  };
  const Case cases[] = {
      {105, "CTestService", "has nothing to run"},
      {110, "CTestOptionPage", "has nothing to run"},
      {kFeatureKindCommand, nullptr, "has nothing to run"},
      {kFeatureKindService, "CNotBuiltHelper", "CNotBuiltHelper) is not built yet"},
      {kFeatureKindView, "CNotBuiltView", "CNotBuiltView) is not built yet"},
      {kFeatureKindPage2, "CNotBuiltPage", "CNotBuiltPage) is not built yet"},
      {kFeatureKindService, "CTestStranger", "not a service object"},
      {kFeatureKindView, "CTestService", "not a view"},
      {kFeatureKindPage, "CTestFeatureView", "not an option page"},
  };
  IFeature* existing = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    debug_.clear();
    CFeatureEntry entry = Entry(c.kind, c.cls, kViewDialog);
    IFeature* out = reinterpret_cast<IFeature*>(&entry);
    EXPECT_FALSE(entry.Execute(parent_, existing, &out));
    EXPECT_EQ(out, existing);
    EXPECT_TRUE(Traced(c.trace));
  }
  // With an existing object the host gets it back.
  CFeatureEntry odd = Entry(110, nullptr);
  existing = reinterpret_cast<IFeature*>(&odd);
  IFeature* out = nullptr;
  EXPECT_FALSE(odd.Execute(parent_, existing, &out));
  EXPECT_EQ(out, existing);
}

TEST_F(FeatureEntryRun, TitleIsAStringIdOrATextOfItsOwn) {
  static const char kOwn[] = "own title";
  CFeatureEntry byText(addin_.get(), kFeatureKindCommand, 0, "t", reinterpret_cast<UINT_PTR>(kOwn), nullptr,
                       nullptr, 0);
  EXPECT_EQ(byText.GetTitle(), kOwn);
  TheApp().InitInstance();
  EXPECT_STREQ(Entry(kFeatureKindService, nullptr).GetTitle(), "fyx数据");
}

TEST_F(FeatureEntryRun, RegisteredEntriesWhoseClassesAreNotBuiltCreateNothing) {
  // The module's own classes plug in later; until then the entries say so.
  for (const char* id : {"KrFyxHelper", "DorvaGN.FN0", "vips.multihbuysell", "vips.asyncwt"}) {
    SCOPED_TRACE(id);
    CFeatureEntry* entry = TheApp().m_addin.Features().Find(id);
    ASSERT_NE(entry, nullptr);
    if (CRuntimeClass::FromName(entry->ClassName())) continue;  // built by now
    debug_.clear();
    IFeature* out = nullptr;
    EXPECT_FALSE(entry->Execute(parent_, nullptr, &out));
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(Traced("is not built yet"));
  }
}

}  // namespace
