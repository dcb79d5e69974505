// The quick-order settings page: the intervals of the current mode as shown
// and stored (raised to the account's minimum, unchanged by a round trip),
// the note, the push-mode pair, the split count, the floating profit and
// loss with its confirmation, the warrant fee per account id, and the
// current account's refresh spans.
#include <gtest/gtest.h>

#include <cstring>

#include "resources/option_pages_dialog.h"
#include "settings/sxsj_page.h"
#include "tests/settings/settings_fixture.h"

namespace settings_test {
namespace {

class SxsjPage : public SettingsFixture {
 protected:
  SxsjPage() {
    SysSettings.CJSXSJ = 10;
    SysSettings.ZJSXSJ = 10;
    SysSettings.CJSXSJ_TS = 100;
    SysSettings.ZJSXSJ_TS = 100;
    SysSettings.QZQCNUM = 3;
    SysSettings.bwtjgws = TRUE;
    SysSettings.nwtjgws = 2;
  }
  void OpenPage() { Reopen<CSyssubSxsjsz>("CSyssubSxsjsz", IDD_FYXSET_SXSJ); }
  std::string StoredFee() {
    char text[100] = {};
    ExchangeSysSetString(&port_, TRUE, "fyx", "qzfee", "FA1", text, sizeof text, "none");
    return text;
  }
  void StoreFee(const char* value) {
    char text[100] = {};
    std::strcpy(text, value);
    ExchangeSysSetString(&port_, FALSE, "fyx", "qzfee", "FA1", text, sizeof text, "");
  }
};

TEST_F(SxsjPage, TypedIntervalsAreStoredInTenthsNotBelowTheAccountsMinimum) {
  struct Case {
    const char* typed;
    int stored;
  };
  for (const Case& c : {Case{"0.55", 5}, Case{"0.3", 5}, Case{"", 5}, Case{"1.5", 15}, Case{"3", 30}, Case{"0.7", 7}}) {
    SCOPED_TRACE(c.typed);
    OpenPage();
    Type(sxsj::kFillsInterval, c.typed);
    Type(sxsj::kFundsInterval, c.typed);
    Apply();
    EXPECT_EQ(SysSettings.CJSXSJ, c.stored);
    EXPECT_EQ(SysSettings.ZJSXSJ, c.stored);
    EXPECT_EQ(rec_->CjRefreshSpan.load(), c.stored) << "the account's fills worker follows";
    EXPECT_EQ(rec_->ZjRefreshSpan.load(), c.stored);
    EXPECT_TRUE(Has(SystemProfile(), "CJSXSJ=\"" + std::to_string(c.stored) + "\""));
  }
}

TEST_F(SxsjPage, IntervalsShowAsStoredAndARoundTripChangesNothing) {
  struct Case {
    int stored;
    int minimum;
    const char* shown;
  };
  for (const Case& c : {Case{25, 5, "2.5"}, Case{5, 5, "0.5"}, Case{30, 5, "3"}, Case{15, 5, "1.5"},
                        Case{10, 20, "2"}}) {
    SCOPED_TRACE(c.stored);
    SysSettings.CJSXSJ = c.stored;
    rec_->Config.FYXZXSXSJ = c.minimum;
    OpenPage();
    EXPECT_EQ(Text(sxsj::kFillsInterval), c.shown);
    Apply();
    EXPECT_EQ(SysSettings.CJSXSJ, std::max(c.stored, c.minimum));
  }
}

// Opening and applying untouched keeps what is stored, also where the
// stored value needs more characters than its field takes; typing
// elsewhere on the page brings up no box.
TEST_F(SxsjPage, AnUntouchedFieldKeepsItsStoredValueAndBlocksNothing) {
  struct Case {
    int delay;
    int fills;
    const char* delayShown;
    const char* fillsShown;
  };
  for (const Case& c : {Case{100, 10, "10", "1"}, Case{15, 10, "1.5", "1"}, Case{105, 10, "10.5", "1"},
                        Case{1000, 1005, "100", "100.5"}, Case{10005, 10, "1000.5", "1"}}) {
    SCOPED_TRACE(c.delay);
    fyx::ui::ClearRecordedMessageBoxes();
    SysSettings.GFSPAN = c.delay;
    SysSettings.CJSXSJ = c.fills;
    SysSettings.ZJSXSJ = 10;
    OpenPage();
    EXPECT_EQ(Text(sxsj::kQueryDelay), c.delayShown);
    EXPECT_EQ(Text(sxsj::kFillsInterval), c.fillsShown);
    Type(sxsj::kFundsInterval, "15");
    EXPECT_EQ(Text(sxsj::kFundsInterval), "15") << "the typing stays where it was typed";
    EXPECT_EQ(GetFocus(), Item(sxsj::kFundsInterval));
    Apply();
    EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
    EXPECT_EQ(SysSettings.GFSPAN, c.delay);
    EXPECT_EQ(SysSettings.CJSXSJ, c.fills);
    EXPECT_EQ(SysSettings.ZJSXSJ, 150);
    EXPECT_TRUE(Has(SystemProfile(), "GFSPAN=\"" + std::to_string(c.delay) + "\""));
  }
}

TEST_F(SxsjPage, TheNoteNamesTheAccountsMinimum) {
  struct Case {
    int minimum;
    const char* tail;
  };
  for (const Case& c : {Case{5, "(最小0.5秒)"}, Case{20, "(最小2秒)"}, Case{25, "(最小2秒)"}}) {
    SCOPED_TRACE(c.minimum);
    rec_->Config.FYXZXSXSJ = c.minimum;
    OpenPage();
    const std::string note = Text(IDC_PAGE_NOTE);
    EXPECT_TRUE(note.size() > std::strlen(c.tail) && note.compare(note.size() - std::strlen(c.tail), std::string::npos,
                                                                 c.tail) == 0)
        << note;
  }
}

TEST_F(SxsjPage, InPushModeThePushPairIsShownAndStoredAndTheNormalPairKept) {
  PushMode = 1;
  SysSettings.CJSXSJ_TS = 120;
  OpenPage();
  EXPECT_EQ(Text(sxsj::kFillsInterval), "12");
  EXPECT_TRUE(Visible(sxsj::kPushModeText));
  Type(sxsj::kFillsInterval, "20");
  Apply();
  EXPECT_EQ(SysSettings.CJSXSJ_TS, 200);
  EXPECT_EQ(SysSettings.CJSXSJ, 10);
  EXPECT_EQ(rec_->CjRefreshSpan.load(), 200);

  PushMode = 0;
  OpenPage();
  EXPECT_FALSE(Visible(sxsj::kPushModeText));
  Type(sxsj::kFillsInterval, "4");
  Apply();
  EXPECT_EQ(SysSettings.CJSXSJ, 40);
  EXPECT_EQ(SysSettings.CJSXSJ_TS, 200);
}

TEST_F(SxsjPage, SplitCountsOutsideOneToFiveAreStoredAsThree) {
  for (const char* typed : {"0", "7", ""}) {
    SCOPED_TRACE(typed);
    SysSettings.QZQCNUM = 4;
    OpenPage();
    Type(sxsj::kSplitCount, typed);
    Apply();
    EXPECT_EQ(SysSettings.QZQCNUM, 3);
  }
  OpenPage();
  Type(sxsj::kSplitCount, "5");
  Apply();
  EXPECT_EQ(SysSettings.QZQCNUM, 5);
}

TEST_F(SxsjPage, OtherKindsHideTheFloatingPnlAndKeepItsValue) {
  SysSettings.bfdyk = TRUE;
  OpenPage();
  EXPECT_FALSE(Visible(sxsj::kFloatingPnl));
  Apply();
  EXPECT_TRUE(SysSettings.bfdyk);
  EXPECT_EQ(rec_->bRefreshData.load(), 0);
}

TEST_F(SxsjPage, FloatingPnlAsksFirstAndSwitchingItOnAsksBothWorkersOnce) {
  rec_->nKind = 16;
  OpenPage();
  ASSERT_TRUE(Visible(sxsj::kFloatingPnl));
  fyx::ui::SetMessageBoxPolicy([](const fyx::ui::MessageBoxRecord&) { return IDCANCEL; });
  Click(sxsj::kFloatingPnl);
  ASSERT_EQ(fyx::ui::RecordedMessageBoxes().size(), 1u);
  EXPECT_EQ(fyx::ui::RecordedMessageBoxes()[0].caption, "信息提示");
  EXPECT_FALSE(Checked(sxsj::kFloatingPnl)) << "Cancel in the confirmation clears the box";

  fyx::ui::SetMessageBoxPolicy([](const fyx::ui::MessageBoxRecord&) { return IDOK; });
  Click(sxsj::kFloatingPnl);
  EXPECT_TRUE(Checked(sxsj::kFloatingPnl));
  Apply();
  EXPECT_TRUE(SysSettings.bfdyk);
  EXPECT_EQ(rec_->bRefreshData.load(), 1);
  EXPECT_EQ(rec_->bRefreshFunds.load(), 1);
  EXPECT_EQ(g_bFillsWake.load(), 1);
  EXPECT_EQ(g_bFundsWake.load(), 1);
  rec_->bRefreshData = 0;
  g_bFillsWake = 0;
  Apply();
  EXPECT_EQ(rec_->bRefreshData.load(), 0) << "already on: nothing more";
  EXPECT_EQ(g_bFillsWake.load(), 0);
}

TEST_F(SxsjPage, TheWarrantFeeIsKeptPerAccountIdAndMasked) {
  OpenPage();
  EXPECT_EQ(Text(sxsj::kWarrantFee), "8") << "nothing stored: the account's configured fee";
  EXPECT_NE(SendMessage(Item(sxsj::kWarrantFee), EM_GETPASSWORDCHAR, 0, 0), 0);
  Type(sxsj::kWarrantFee, "2.5");
  Apply();
  EXPECT_EQ(StoredFee(), "2.5");

  OpenPage();
  EXPECT_EQ(Text(sxsj::kWarrantFee), "2.5");
  Type(sxsj::kWarrantFee, "");
  Apply();
  EXPECT_EQ(StoredFee(), "2.5") << "an empty fee keeps the stored one";

  StoreFee("0");
  rec_->Config.Fyxqzfl_showtext = 1;
  OpenPage();
  EXPECT_EQ(Text(sxsj::kWarrantFee), "8");
  EXPECT_EQ(SendMessage(Item(sxsj::kWarrantFee), EM_GETPASSWORDCHAR, 0, 0), 0) << "the account shows fees";
}

TEST_F(SxsjPage, WithoutACurrentAccountTheAccountStepsAreSkipped) {
  SetCurrent(nullptr);
  OpenPage();
  EXPECT_EQ(Text(sxsj::kWarrantFee), "");
  Type(sxsj::kFillsInterval, "2");
  Type(sxsj::kWarrantFee, "3");
  Apply();
  EXPECT_EQ(SysSettings.CJSXSJ, 20);
  EXPECT_EQ(StoredFee(), "none");
  EXPECT_EQ(rec_->CjRefreshSpan.load(), 10);
}

TEST_F(SxsjPage, HostNoticeCodesStoreNothing) {
  OpenPage();
  Type(sxsj::kFillsInterval, "9");
  Apply(2);
  Apply(0x10000000);
  EXPECT_EQ(SysSettings.CJSXSJ, 10);
  EXPECT_FALSE(Has(SystemProfile(), "CJSXSJ"));
}

}  // namespace
}  // namespace settings_test
