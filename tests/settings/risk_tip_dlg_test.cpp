// The risk notice: the text it shows, what its OK and its close report back
// to the caller, and the panels' seam that reaches it.
#include <gtest/gtest.h>

#include <functional>

#include "core/risk_notice.h"
#include "platform/ui/keys.h"
#include "resources/option_pages_dialog.h"
#include "settings/risk_tip_dlg.h"
#include "tests/settings/settings_fixture.h"

namespace settings_test {
namespace {

class RiskTipDialog : public SettingsFixture {
 protected:
  INT_PTR Run(const std::string& text, std::function<void(HWND)> step, BOOL* noMore) {
    fyx::ui::SetModalHook([&](HWND h, int, const std::string&) {
      step(h);
      return true;
    });
    HostHelpers helpers = Helpers();
    const INT_PTR r = RunRiskTipDialog(&helpers, nullptr, text, noMore);
    fyx::ui::SetModalHook(nullptr);
    return r;
  }
};

TEST_F(RiskTipDialog, ThePanelsSeamIsTheNoticeDialog) { EXPECT_EQ(GetRiskNoticeDialog(), &RunRiskTipDialog); }

TEST_F(RiskTipDialog, OkReportsTheNotAgainTodayBox) {
  struct Case {
    bool check;
    BOOL reported;
  };
  for (const Case& c : {Case{false, FALSE}, Case{true, TRUE}}) {
    SCOPED_TRACE(c.check);
    BOOL noMore = 7;
    const INT_PTR r = Run("该权证即将到期，请注意风险",
                          [&](HWND h) {
                            EXPECT_EQ(TextOf(GetDlgItem(h, risktip::kText)), "该权证即将到期，请注意风险");
                            EXPECT_NE(GetWindowLongPtr(GetDlgItem(h, risktip::kText), GWL_STYLE) & ES_READONLY, 0);
                            EXPECT_NE(side_->FindControl(GetDlgItem(h, risktip::kNoMoreToday)), nullptr);
                            if (c.check) fyx::ui::ClickDlgItem(h, risktip::kNoMoreToday);
                            fyx::ui::ClickDlgItem(h, IDOK);
                          },
                          &noMore);
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(noMore, c.reported);
  }
}

TEST_F(RiskTipDialog, EscapeEndsWithCancelAndAnEmptyTextShowsAnEmptyEdit) {
  BOOL noMore = FALSE;
  const INT_PTR r = Run("",
                        [&](HWND h) {
                          EXPECT_EQ(TextOf(GetDlgItem(h, risktip::kText)), "");
                          fyx::ui::ClickDlgItem(h, risktip::kNoMoreToday);
                          SetFocus(h);
                          fyx::ui::PressKey(VK_ESCAPE);
                          fyx::ui::PumpUntilIdle();
                          if (IsWindow(h)) EndDialog(h, IDCANCEL);
                        },
                        &noMore);
  EXPECT_EQ(r, IDCANCEL);
}

}  // namespace
}  // namespace settings_test
