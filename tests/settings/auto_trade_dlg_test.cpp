// The automatic-trading settings dialog: what it opens with, which controls
// its rules enable, what OK stores (with the fallbacks and the lists left
// without a selection), that Cancel stores nothing, and the validity
// minutes shown for kind 0 only.
#include <gtest/gtest.h>

#include <functional>

#include "resources/auto_trade_dialog.h"
#include "settings/auto_trade_set_dlg.h"
#include "tests/settings/settings_fixture.h"

namespace settings_test {
namespace {

using namespace autotrade;
using Step = std::function<void(HWND)>;

class AutoTradeDialog : public SettingsFixture {
 protected:
  AutoTradeDialog() {
    // The groups' loading defaults.
    for (int group : {SYSSET_AUTOCD, SYSSET_VIPZYZS, SYSSET_VIPYMD, SYSSET_VIPT0TRADE}) LoadSysSettings(&port_, group);
  }

  // Runs the dialog: each idle turn plays the next step; then OK (ok) or
  // Cancel.
  INT_PTR Run(std::vector<Step> steps, bool ok) {
    size_t next = 0;
    fyx::ui::SetModalHook([&](HWND h, int, const std::string&) {
      if (next < steps.size()) {
        steps[next++](h);
      } else {
        fyx::ui::ClickDlgItem(h, ok ? IDOK : IDCANCEL);
      }
      return true;
    });
    CAutoTradeSetDlg dlg(Helpers(), nullptr);
    const INT_PTR r = dlg.DoModal();
    fyx::ui::SetModalHook(nullptr);
    return r;
  }
  static std::string TextIn(HWND h, int id) { return TextOf(GetDlgItem(h, id)); }
  static bool EnabledIn(HWND h, int id) { return IsWindowEnabled(GetDlgItem(h, id)) != FALSE; }
  static bool VisibleIn(HWND h, int id) { return IsWindowVisible(GetDlgItem(h, id)) != FALSE; }
  static int Selected(HWND h, int id) { return static_cast<int>(SendMessage(GetDlgItem(h, id), CB_GETCURSEL, 0, 0)); }
  static void Pick(HWND h, int id, int index) {
    ASSERT_TRUE(fyx::controls::ChooseComboItem(GetDlgItem(h, id), index));
    fyx::ui::PumpUntilIdle();
  }
  static void ClickIn(HWND h, int id) {
    fyx::ui::ClickDlgItem(h, id);
    fyx::ui::PumpUntilIdle();
  }
};

TEST_F(AutoTradeDialog, OpensWithTheDefaultsTheHostsControlsAndTheRules) {
  const INT_PTR r = Run({[&](HWND h) {
                          EXPECT_EQ(TextIn(h, kCancelDelay), "10");
                          EXPECT_FALSE(EnabledIn(h, kCancelDelay)) << "auto-cancel is off";
                          EXPECT_EQ(Selected(h, kZyKind), 3);
                          EXPECT_EQ(Selected(h, kZyAdjust), 1);
                          EXPECT_EQ(TextIn(h, kZyUnits), "1");
                          EXPECT_TRUE(EnabledIn(h, kZyUnits));
                          EXPECT_EQ(Selected(h, kZsKind), 7);
                          EXPECT_EQ(TextIn(h, kRiseAmount), "5.00");
                          EXPECT_EQ(TextIn(h, kFallAmount), "5.00");
                          EXPECT_FALSE(EnabledIn(h, kRiseAmount)) << "reverse sell is off";
                          EXPECT_FALSE(EnabledIn(h, kFsmcUnits));
                          EXPECT_EQ(TextIn(h, kRounds), "1");
                          EXPECT_EQ(Selected(h, kValidity), 2);
                          EXPECT_FALSE(VisibleIn(h, kValidMinutes));
                          EXPECT_FALSE(VisibleIn(h, kMinutesText));
                          EXPECT_TRUE(SendMessage(GetDlgItem(h, kNoPrompt), BM_GETCHECK, 0, 0) == BST_CHECKED)
                              << "bcftip 0: no prompt";
                          for (int id : {IDOK, IDCANCEL, kAutoCancel, kReverseSell, kNoPrompt})
                            EXPECT_NE(side_->FindControl(GetDlgItem(h, id)), nullptr) << id;
                        }},
                        false);
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(side_->LiveControls(), 0) << "the dialog hands its host controls back";
}

TEST_F(AutoTradeDialog, OkStoresTheChangedRowsAndTheFallbacksInTheBlockAndTheProfile) {
  const INT_PTR r = Run({[&](HWND h) {
                           Pick(h, kZyKind, 5);  // 现价
                           ClickIn(h, kAutoCancel);
                           EXPECT_TRUE(EnabledIn(h, kCancelDelay));
                           TypeInto(GetDlgItem(h, kCancelDelay), "");
                           Pick(h, kZsAdjust, 0);
                           EXPECT_FALSE(EnabledIn(h, kZsUnits));
                           TypeInto(GetDlgItem(h, kRounds), "");
                           Pick(h, kValidity, 0);
                           EXPECT_TRUE(VisibleIn(h, kValidMinutes));
                           TypeInto(GetDlgItem(h, kValidMinutes), "0");
                           ClickIn(h, kNoPrompt);
                         }},
                        true);
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(SysSettings.zyjg, 5);
  EXPECT_EQ(SysSettings.BAUTOCD, 1);
  EXPECT_EQ(SysSettings.CDDELAYTIME, 10) << "an empty delay is stored as 10";
  EXPECT_EQ(SysSettings.zssub, 0);
  EXPECT_EQ(SysSettings.FSWTCS, 1);
  EXPECT_EQ(SysSettings.cycle_type, 0);
  EXPECT_EQ(SysSettings.cycle_nminute, 30);
  EXPECT_TRUE(SysSettings.bcftip);
  const std::string profile = SystemProfile();
  EXPECT_TRUE(Has(profile, "zyjg=\"5\""));
  EXPECT_TRUE(Has(profile, "CDDELAYTIME=\"10\""));
  EXPECT_TRUE(Has(profile, "cycle_nminute=\"30\""));
  EXPECT_TRUE(Has(profile, "<vipt0trade")) << "all four groups are saved";
}

TEST_F(AutoTradeDialog, MinutesOfTheOtherValidityKindsAreStoredAsTyped) {
  SysSettings.cycle_type = 1;
  SysSettings.cycle_nminute = 0;
  Run({}, true);
  EXPECT_EQ(SysSettings.cycle_nminute, 0);
}

TEST_F(AutoTradeDialog, StoredValuesTooLongForFieldsTheUserCannotReachAreKept) {
  SysSettings.cycle_type = 2;
  SysSettings.cycle_nminute = 5000;  // hidden minutes
  SysSettings.BNOLIMITFSWT = TRUE;
  SysSettings.FSWTCS = 1234567890;  // disabled round count
  EXPECT_EQ(Run({}, true), IDOK);
  EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
  EXPECT_EQ(SysSettings.cycle_nminute, 5000);
  EXPECT_EQ(SysSettings.FSWTCS, 1234567890);
}

TEST_F(AutoTradeDialog, TheReverseCheckEnablesItsUnitsWhateverTheAdjustListShows) {
  SysSettings.subfsmcjg = 0;
  Run({[&](HWND h) {
        EXPECT_FALSE(EnabledIn(h, kFsmcUnits));
        ClickIn(h, kReverseSell);
        EXPECT_TRUE(EnabledIn(h, kFsmcUnits)) << "rule 3 goes by the check box alone";
        EXPECT_TRUE(EnabledIn(h, kRiseAmount));
        Pick(h, kFsmcAdjust, 0);
        EXPECT_FALSE(EnabledIn(h, kFsmcUnits));
        ClickIn(h, kNoRoundLimit);
        EXPECT_FALSE(EnabledIn(h, kRounds));
      }},
      true);
  EXPECT_TRUE(SysSettings.BFSMC);
  EXPECT_TRUE(SysSettings.BNOLIMITFSWT);
  EXPECT_EQ(SysSettings.FSWTCS, 1) << "the disabled count is still stored";
}

TEST_F(AutoTradeDialog, AStoredPositionTheListLacksSelectsNothingAndIsKept) {
  SysSettings.zyjg = 12;
  SysSettings.fslx = 7;
  SysSettings.zydw = 0;
  Run({[&](HWND h) {
        EXPECT_EQ(Selected(h, kZyKind), -1);
        EXPECT_EQ(Selected(h, kFallUnit), -1);
        EXPECT_EQ(TextIn(h, kZyUnits), "") << "a count of 0 shows empty";
      }},
      true);
  EXPECT_EQ(SysSettings.zyjg, 12) << "not -1";
  EXPECT_EQ(SysSettings.fslx, 7);
  EXPECT_EQ(SysSettings.zydw, 0);
}

TEST_F(AutoTradeDialog, CancelAfterEditingChangesNothing) {
  const INT_PTR r = Run({[&](HWND h) {
                           Pick(h, kZyKind, 0);
                           ClickIn(h, kAutoCancel);
                         }},
                        false);
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(SysSettings.zyjg, 3);
  EXPECT_EQ(SysSettings.BAUTOCD, 0);
  EXPECT_FALSE(Has(SystemProfile(), "vipzyzs"));
}

TEST_F(AutoTradeDialog, AmountsShowTheDecimalsOfTheirUnit) {
  struct Case {
    int unit;
    const char* shown;
  };
  for (const Case& c : {Case{0, "1.50"}, Case{1, "1.500"}, Case{2, "1.50"}, Case{3, "1.5"}, Case{4, "2"}}) {
    SCOPED_TRACE(c.unit);
    SysSettings.fslx = c.unit;
    SysSettings.fsbl = 1.5;
    Run({[&](HWND h) { EXPECT_EQ(TextIn(h, kFallAmount), c.shown); }}, false);
  }
}

TEST_F(AutoTradeDialog, ShowValidityMinutesServesAnyDialogWithTheTwoControls) {
  Run({[&](HWND h) {
        CAutoTradeSetDlg::ShowValidityMinutes(h, 0);
        EXPECT_TRUE(VisibleIn(h, kValidMinutes));
        EXPECT_TRUE(EnabledIn(h, kValidMinutes));
        EXPECT_TRUE(VisibleIn(h, kMinutesText));
        CAutoTradeSetDlg::ShowValidityMinutes(h, 1);
        EXPECT_FALSE(VisibleIn(h, kValidMinutes));
        EXPECT_FALSE(EnabledIn(h, kValidMinutes));
        EXPECT_FALSE(VisibleIn(h, kMinutesText));
      }},
      false);
}

}  // namespace
}  // namespace settings_test
