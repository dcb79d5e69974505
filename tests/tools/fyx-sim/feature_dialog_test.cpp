// A dialog opened through the port's RunFeature, and one opened without a
// parent from inside it, are both seen and answered by the scenario's lines.
#include <gtest/gtest.h>

#include "host/feature.h"
#include "hostsim/sim_port.h"
#include "platform/ui/afx_dialog.h"
#include "platform/ui/afx_msgmap.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/window.h"
#include "tests/tools/fyx-sim/play_fixture.h"

namespace {

using fyxsim_test::Played;

// Runs a feature that opens a modal settings dialog, from which a second dialog is opened without
// a parent, and lets scenario lines operate both. Each DoModal blocks its caller, so the "feature"
// line stays unfinished while the following lines play inside the dialogs. The dialogs record
// their handles and state in globals, which the test compares after the run, when the windows are
// gone.
constexpr UINT kSettingsDlg = 9201, kConfirmDlg = 9202;
constexpr int IDC_MORE = 1001;

fyx::ui::DialogTemplate Template(UINT id, const char* caption, bool more) {
  fyx::ui::DialogTemplate t;
  t.id = static_cast<int>(id);
  t.caption = caption;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  t.cx = 200;
  t.cy = 100;
  t.items = {{IDOK, "Button", "确定", {40, 80, 90, 94}, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
             {IDCANCEL, "Button", "取消", {100, 80, 150, 94}, WS_VISIBLE | WS_TABSTOP}};
  // Only the settings page gets this button; its id must match the entry in the message map of
  // CSettingsDlg.
  if (more) t.items.push_back({IDC_MORE, "Button", "更多", {120, 8, 190, 20}, WS_VISIBLE | WS_TABSTOP});
  return t;
}

HWND g_settings = nullptr;
HWND g_confirmOwner = nullptr;
// Starts as true, so the final check can pass only if the confirmation really opened and found the
// settings page disabled.
bool g_settingsEnabledInside = true;

class CConfirmDlg : public CDialog {
 public:
  CConfirmDlg() : CDialog(kConfirmDlg, nullptr) {}
  BOOL OnInitDialog() override {
    // The owner has to be read here, while the window exists; after DoModal the handle is no
    // longer usable.
    g_confirmOwner = ::GetParent(m_hWnd);
    g_settingsEnabledInside = ::IsWindowEnabled(g_settings) != FALSE;
    return CDialog::OnInitDialog();
  }
};

// A settings page: "more" opens the confirmation with no parent.
class CSettingsDlg : public CDialog {
 public:
  CSettingsDlg() : CDialog(kSettingsDlg, nullptr) {}
  BOOL OnInitDialog() override {
    g_settings = m_hWnd;
    return CDialog::OnInitDialog();
  }
  void OnMore() {
    // The dialog object can live on the stack because DoModal returns only after the window has
    // ended.
    CConfirmDlg confirm;
    confirm.DoModal();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSettingsDlg, CDialog)
  ON_BN_CLICKED(IDC_MORE, OnMore)
END_MESSAGE_MAP()

// The feature runs the settings page modally.
class SettingsFeature final : public IFeatureEntry {
 public:
  int GetKind() override { return 2; }
  int GetFlags() override { return 0; }
  const char* GetId() override { return "test.settings"; }
  const char* GetTitle() override { return "设置"; }
  void* GetRuntimeClass() override { return nullptr; }
  BOOL Execute(HWND, IFeature*, IFeature** out) override {
    // No IFeature is handed back: the feature's work is over when Execute returns.
    if (out) *out = nullptr;
    CSettingsDlg dlg;
    result = dlg.DoModal();
    return TRUE;
  }
  // 0 is neither IDOK nor IDCANCEL, so a feature that never ran cannot look like one that was
  // answered.
  INT_PTR result = 0;
};

class FeatureDialog : public fyxsim_test::PlayFixture {
 protected:
  FeatureDialog() : PlayFixture("fyx-sim-feature-dialog-") {}
};

TEST_F(FeatureDialog, ADialogOfAFeatureAndOneNestedInItAreSeenAndAnswered) {
  // The dialog classes know only a template id, so both templates must be registered before the
  // feature line opens anything.
  fyx::ui::RegisterDialogTemplate(Template(kSettingsDlg, "设置", true));
  fyx::ui::RegisterDialogTemplate(Template(kConfirmDlg, "确认", false));
  SettingsFeature feature;
  g_settings = g_confirmOwner = nullptr;
  Played p = Play("feature test.settings\n"
                  "controls 设置 1001 1\n"
                  "click 设置 1001\n"
                  "expect window 确认\n"
                  "click 设置 1\n"  // under the confirmation: out of reach
                  "picture 确认 confirm.png\n"
                  "click 确认 1\n"
                  "click 设置 1\n"
                  "echo after\n",
                  {}, [&](fyxsim::Player& player) { player.Port().RegisterFeature(&feature); });
  // Code 1 means that a line failed but the run went on, unlike the 2 of a bad line. The same
  // "click 设置 1" fails under the confirmation and works once that is closed.
  EXPECT_EQ(p.rc, 1) << p.out << p.err;  // the one line out of reach
  EXPECT_NE(p.out.find("modal dialog \"设置\" open"), std::string::npos) << p.out;
  EXPECT_NE(p.out.find("controls of 设置: 1001 shown, 1 shown"), std::string::npos) << p.out;
  EXPECT_NE(p.out.find("modal dialog \"确认\" open"), std::string::npos) << p.out;
  EXPECT_NE(p.out.find("FAILED: click 设置 1: a user cannot reach the control: its window is disabled"),
            std::string::npos)
      << p.out;
  EXPECT_TRUE(std::filesystem::exists(folder_ / "confirm.png"));
  EXPECT_NE(p.out.find("feature test.settings ran"), std::string::npos) << p.out;
  // "ran" is printed only when Execute has returned, and so after both dialogs have ended, yet
  // before the next line plays.
  EXPECT_LT(p.out.find("feature test.settings ran"), p.out.find("] after"));
  EXPECT_EQ(feature.result, IDOK);
  EXPECT_EQ(g_confirmOwner, g_settings) << "owned by the dialog it was opened from";
  EXPECT_FALSE(g_settingsEnabledInside);
}

}  // namespace
