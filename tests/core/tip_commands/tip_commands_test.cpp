// The tip commands on an initialised add-in: the tip list built hidden and
// then shown, the preset-order tip with the panels it opens, the
// quote-break tip with the host's command it posts.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app.h"
#include "core/fyx_addin.h"
#include "core/tip_commands.h"
#include "host/call_context.h"
#include "host/feature.h"
#include "hostsim/gui_helper.h"
#include "hostsim/port_window.h"
#include "hostsim/sim_host.h"
#include "hostsim/sim_port.h"
#include "module/globals.h"
#include "platform/kernel/clock.h"
#include "platform/ui/driver.h"
#include "platform/ui/window.h"
#include "tests/hostsim/sim_fixture.h"
#include "triggers/tip_list.h"
#include "tests/test_folder.h"

namespace {

// Another add-in's command the preset-order tip may open.
class OtherCommand final : public IFeatureEntry {
 public:
  OtherCommand(std::string id, ICallContext& context) : id_(std::move(id)), context_(context) {}
  int GetKind() override { return host::kFeatureCommand; }
  int GetFlags() override { return 0; }
  const char* GetId() override { return id_.c_str(); }
  const char* GetTitle() override { return id_.c_str(); }
  void* GetRuntimeClass() override { return nullptr; }
  // What the panel would read of the context when it is created.
  BOOL Execute(HWND, IFeature*, IFeature**) override {
    const char* page = context_.GetParam(kPresetPageParam);
    pageParam = page ? page : "";
    return TRUE;
  }
  std::string pageParam;

 private:
  std::string id_;
  ICallContext& context_;
};

class TipCommands : public ::testing::Test {
 protected:
  TipCommands()
      : zone_(480),
        clock_(hostsim_test::MondayMorningMs()),
        folder_(fyxtest::TestFolder("core_tipcmd_")),
        host_((std::filesystem::remove_all(folder_), folder_)),
        port_(host_),
        multi_(kMultiAccountFeature, port_.Context()),
        ytd_(kPrefilledFeature, port_.Context()) {
    TheApp().InitInstance();
    Reset();
    // Links the tip list's class, whose file registers it with core/.
    SetTipOrderThreadStart(nullptr);
    EXPECT_NE(GetTipListOps(), nullptr);
    side_ = &hostsim::SimHostWindows::Install(port_);
    addin_ = std::make_unique<CFyxAddin>();
    addin_->Initialise(&port_, 0, 0);
    port_.RegisterFeature(&multi_);
    port_.RegisterFeature(&ytd_);
    hostsim::SetBoxPolicy(nullptr);
    fyx::ui::ClearRecordedMessageBoxes();
  }
  ~TipCommands() override {
    g_bExit = 1;
    DestroyTipList(*addin_);
    addin_.reset();
    Reset();
    std::filesystem::remove_all(folder_);
  }
  static void Reset() {
    g_bExit = 0;
    g_hTipListWnd = nullptr;
    g_bTipListReopen = 0;
    g_bHqTipBlocked = 1;
    g_nFirstAccountKind = 0;
  }

  int TipList() { return addin_->OnTipList(nullptr, nullptr, nullptr, nullptr); }
  int YmdTip() { return addin_->OnYmdTip(nullptr, nullptr, nullptr, nullptr); }
  int HqTip() { return addin_->OnHqTip(nullptr, nullptr, nullptr, nullptr); }

  std::vector<std::string> BoxTexts() {
    std::vector<std::string> out;
    for (const auto& b : hostsim::HostBoxes()) out.push_back(b.text);
    return out;
  }
  int ConnectCommands() {
    int n = 0;
    for (const hostsim::Event* e : host_.Events().Since(0))
      if (e->text.find("command 33297") != std::string::npos) ++n;
    return n;
  }

  fyx::ScopedFixedZone zone_;
  fyx::ScopedVirtualClock clock_;
  std::filesystem::path folder_;
  hostsim::SimHost host_;
  hostsim::SimPort port_;
  hostsim::SimHostWindows* side_ = nullptr;
  OtherCommand multi_, ytd_;
  std::unique_ptr<CFyxAddin> addin_;
};

using Texts = std::vector<std::string>;

TEST_F(TipCommands, TipListIsBuiltHiddenThenShown) {
  EXPECT_EQ(TipList(), TRUE);
  ASSERT_NE(addin_->m_pTipList, nullptr);
  const HWND first = g_hTipListWnd.load();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(::IsWindowVisible(first)) << "the first run only builds it";
  const CYmdTipDlg* object = addin_->m_pTipList;

  EXPECT_EQ(TipList(), TRUE);
  EXPECT_TRUE(::IsWindowVisible(first));
  EXPECT_EQ(addin_->m_pTipList, object) << "the same window, only shown";

  // Its window gone, the next run replaces the object with a hidden one.
  ::DestroyWindow(first);
  EXPECT_EQ(g_hTipListWnd.load(), nullptr);
  EXPECT_EQ(TipList(), TRUE);
  ASSERT_NE(g_hTipListWnd.load(), nullptr);
  EXPECT_FALSE(::IsWindowVisible(g_hTipListWnd.load()));
}

TEST_F(TipCommands, StoppingModuleRunsNoneOfThem) {
  g_bExit = 1;
  g_bHqTipBlocked = 0;
  EXPECT_EQ(TipList(), TRUE);
  EXPECT_EQ(YmdTip(), TRUE);
  EXPECT_EQ(HqTip(), TRUE);
  EXPECT_EQ(addin_->m_pTipList, nullptr);
  EXPECT_EQ(BoxTexts(), Texts{});
  EXPECT_TRUE(port_.RunFeatures().empty());
}

TEST_F(TipCommands, PresetTipTellsThenOpensTheFirstPanelAvailable) {
  struct Case {
    int firstKind;
    bool multiEnabled, ytdEnabled;
    std::vector<std::string> runs;
    const char* pageParam;  // what the multi-account panel saw
    int boxes;
  };
  const Case cases[] = {
      {1, true, true, {kMultiAccountFeature}, kPresetPageValue, 1},
      {1, false, true, {kPrefilledFeature}, "", 1},
      {1, false, false, {}, "", 1},
      {7, true, true, {}, "", 0},
  };
  for (const Case& c : cases) {
    fyx::ui::ClearRecordedMessageBoxes();
    port_.Context().Set("", {});  // a call context in force, empty
    multi_.pageParam.clear();
    const size_t before = port_.RunFeatures().size();
    g_nFirstAccountKind = c.firstKind;
    port_.SetFeatureEnabled(kMultiAccountFeature, c.multiEnabled);
    port_.SetFeatureEnabled(kPrefilledFeature, c.ytdEnabled);
    EXPECT_EQ(YmdTip(), TRUE);
    const auto all = port_.RunFeatures();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.runs)
        << c.firstKind << c.multiEnabled << c.ytdEnabled;
    EXPECT_EQ(multi_.pageParam, c.pageParam);
    const Texts boxes = BoxTexts();
    ASSERT_EQ(static_cast<int>(boxes.size()), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(boxes[0], "您有未达到触发条件的预埋单!");
    }
  }
}

TEST_F(TipCommands, QuoteBreakTipWaitsForTheFirstConnectionThenPostsTheHostCommand) {
  EXPECT_EQ(HqTip(), TRUE);
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(BoxTexts(), Texts{}) << "blocked until quotes were seen up";
  EXPECT_EQ(ConnectCommands(), 0);

  g_bHqTipBlocked = 0;
  EXPECT_EQ(HqTip(), TRUE);
  EXPECT_EQ(ConnectCommands(), 0) << "posted: the host handles it afterwards";
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(BoxTexts(), Texts{"行情连接已断开,请连接行情!"});
  EXPECT_EQ(ConnectCommands(), 1);
  EXPECT_EQ(HqTip(), TRUE);
  fyx::ui::PumpUntilIdle();
  EXPECT_EQ(ConnectCommands(), 2) << "every run while the connection is down";
  EXPECT_EQ(g_bHqTipBlocked, 0);
}

}  // namespace
