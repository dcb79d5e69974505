// The order-data synchronisation and grid-trading pages: what they open
// with, what Apply stores in the block, the profile and the active account,
// their fallbacks, and the event codes that store nothing.
#include <gtest/gtest.h>

#include "platform/text/cp936.h"
#include "resources/option_pages_dialog.h"
#include "settings/async_wt_page.h"
#include "settings/grid_set_page.h"
#include "tests/settings/settings_fixture.h"

namespace settings_test {
namespace {

class AsyncWtPage : public SettingsFixture {
 protected:
  void OpenPage() { page_ = Open<CAsyncWt>("CAsyncWt", IDD_ASYNC_WT); }
};

TEST_F(AsyncWtPage, OpensWithTheBlockAndTheHostsControls) {
  SysSettings.basyncwt = TRUE;
  SysSettings.nasyncspan = 25;
  OpenPage();
  ASSERT_NE(page_, nullptr);
  EXPECT_TRUE(Checked(asyncwt::kEnable));
  EXPECT_EQ(Text(asyncwt::kInterval), "25");
  EXPECT_TRUE(Enabled(asyncwt::kInterval));
  EXPECT_NE(side_->FindControl(Item(asyncwt::kEnable)), nullptr) << "the check box is the host's";
  EXPECT_NE(side_->FindControl(Item(IDC_PAGE_NOTE)), nullptr) << "the note is the host's label";
  // Unchecking disables the interval, which is still stored.
  Click(asyncwt::kEnable);
  EXPECT_FALSE(Enabled(asyncwt::kInterval));
  Apply();
  EXPECT_FALSE(SysSettings.basyncwt);
  EXPECT_EQ(SysSettings.nasyncspan, 25);
}

TEST_F(AsyncWtPage, ApplyStoresTheIntervalWithItsFallbackAndHandsItToTheActiveAccount) {
  struct Case {
    const char* typed;
    int stored;
  };
  for (const Case& c : {Case{"", 10}, Case{"0", 10}, Case{"999", 999}, Case{"7", 7}}) {
    SCOPED_TRACE(c.typed);
    SysSettings.basyncwt = TRUE;
    SysSettings.nasyncspan = 30;
    g_bOrderSync = 0;
    Reopen<CAsyncWt>("CAsyncWt", IDD_ASYNC_WT);
    Type(asyncwt::kInterval, c.typed);
    Apply();
    EXPECT_EQ(SysSettings.nasyncspan, c.stored);
    EXPECT_TRUE(Has(SystemProfile(), "nasyncspan=\"" + std::to_string(c.stored) + "\""));
    EXPECT_EQ(rec_->nAsyncSpan.load(), c.stored);
    EXPECT_EQ(rec_->bAsyncWt.load(), 1);
    EXPECT_EQ(g_bOrderSync.load(), 1) << "the worker runs a round at once";
  }
}

// The host's caption limit counts bytes of the 936 form: the whole note
// (230 of them) reaches the host's label.
TEST_F(AsyncWtPage, TheWholeNoteGoesToTheHostsLabel) {
  OpenPage();
  std::string text;
  for (const auto& c : side_->Controls())
    if (c.className == "Label" && c.id == static_cast<UINT>(IDC_PAGE_NOTE)) text = c.text;
  EXPECT_EQ(text.rfind("【委托数据同步: 按时间间隔查询", 0), 0u) << text;
  EXPECT_EQ(text.substr(text.size() - std::string("以免增加网络负载】").size()), "以免增加网络负载】");
  EXPECT_EQ(Len936(text), 230u);
}

TEST_F(AsyncWtPage, AFourthDigitCannotBeTyped) {
  SysSettings.basyncwt = TRUE;
  OpenPage();
  Type(asyncwt::kInterval, "1234");
  EXPECT_EQ(Text(asyncwt::kInterval), "123");
}

TEST_F(AsyncWtPage, SwitchedOffLeavesTheWorkersFlagAlone) {
  SysSettings.nasyncspan = 20;
  OpenPage();
  Apply();
  EXPECT_EQ(g_bOrderSync.load(), 0);
  EXPECT_EQ(rec_->bAsyncWt.load(), 0);
  EXPECT_EQ(rec_->nAsyncSpan.load(), 20);
}

TEST_F(AsyncWtPage, HostNoticeCodesStoreNothing) {
  for (int code : {2, 0x10000000, static_cast<int>(0xF0000001u)}) {
    SCOPED_TRACE(code);
    SysSettings.nasyncspan = 30;
    Reopen<CAsyncWt>("CAsyncWt", IDD_ASYNC_WT);
    Type(asyncwt::kInterval, "5");
    Apply(code);
    EXPECT_EQ(SysSettings.nasyncspan, 30);
    EXPECT_FALSE(Has(SystemProfile(), "nasyncspan"));
  }
}

TEST_F(AsyncWtPage, WithoutAnActiveAccountOnlyTheBlockAndProfileChange) {
  SetCurrent(nullptr);
  OpenPage();
  Click(asyncwt::kEnable);
  Type(asyncwt::kInterval, "15");
  Apply();
  EXPECT_TRUE(SysSettings.basyncwt);
  EXPECT_EQ(SysSettings.nasyncspan, 15);
  EXPECT_TRUE(Has(SystemProfile(), "basyncwt=\"YES\""));
  EXPECT_EQ(rec_->bAsyncWt.load(), 0);
  EXPECT_EQ(g_bOrderSync.load(), 0);
}

TEST_F(AsyncWtPage, TheHostsOkAppliesAndEndsThePageAndCancelOnlyEndsIt) {
  SysSettings.basyncwt = TRUE;
  OpenPage();
  Type(asyncwt::kInterval, "40");
  fyx::ui::ClickDlgItem(options_.Window(), IDCANCEL);
  fyx::ui::PumpUntilIdle();
  EXPECT_FALSE(options_.IsOpen());
  EXPECT_EQ(SysSettings.nasyncspan, 0);

  OpenPage();
  Type(asyncwt::kInterval, "40");
  fyx::ui::ClickDlgItem(options_.Window(), IDOK);
  fyx::ui::PumpUntilIdle();
  EXPECT_FALSE(options_.IsOpen());
  EXPECT_EQ(SysSettings.nasyncspan, 40);
}

TEST_F(AsyncWtPage, EnterAndEscapeInsideThePageDoNotEndIt) {
  OpenPage();
  SetFocus(Item(asyncwt::kInterval));
  fyx::ui::PressKey(VK_RETURN);
  fyx::ui::PressKey(VK_ESCAPE);
  fyx::ui::PumpUntilIdle();
  EXPECT_TRUE(options_.IsOpen());
  EXPECT_TRUE(IsWindow(page_));
}

TEST_F(AsyncWtPage, ADamagedStoredIntervalOpensAsTheLoaderLeftItAndIsStoredSound) {
  struct Case {
    const char* stored;
    const char* shown;
    const char* afterApply;
  };
  for (const Case& c : {Case{"abc", "0", "10"}, Case{"5000", "10", "10"}, Case{"-3", "10", "10"}, Case{"12", "12", "12"}}) {
    SCOPED_TRACE(c.stored);
    ASSERT_TRUE(host_->SystemProfile().SetValue("ROOT/SysSet/FYX", "nasyncspan", c.stored));
    ASSERT_TRUE(host_->SystemProfile().SetValue("ROOT/SysSet/FYX", "basyncwt", "YES"));
    LoadSysSettings(&port_, SYSSET_FYX);  // as the login and the active-account event do
    Reopen<CAsyncWt>("CAsyncWt", IDD_ASYNC_WT);
    EXPECT_EQ(Text(asyncwt::kInterval), c.shown);
    Apply();
    EXPECT_EQ(host_->SystemProfile().Value("ROOT/SysSet/FYX", "nasyncspan"), c.afterApply);
    EXPECT_EQ(host_->SystemProfile().Value("ROOT/SysSet/FYX", "basyncwt"), "YES") << "the switch is kept";
  }
}

class GridSetPage : public SettingsFixture {};

TEST_F(GridSetPage, ApplyStoresBothDefaultsWithTheirFallbacks) {
  struct Case {
    const char* offset;
    const char* volume;
    int storedOffset;
    int storedVolume;
  };
  for (const Case& c : {Case{"", "", 10, 10000}, Case{"0", "0", 10, 10000}, Case{"25", "800", 25, 800}}) {
    SCOPED_TRACE(std::string(c.offset) + "/" + c.volume);
    SysSettings.NOFFSET = 3;
    SysSettings.NDEFVOL = 500;
    Reopen<CGridSet>("CGridSet", IDD_GRID_SET);
    EXPECT_EQ(Text(gridset::kOffset), "3");
    EXPECT_EQ(Text(gridset::kVolume), "500");
    Type(gridset::kOffset, c.offset);
    Type(gridset::kVolume, c.volume);
    Apply();
    EXPECT_EQ(SysSettings.NOFFSET, c.storedOffset);
    EXPECT_EQ(SysSettings.NDEFVOL, c.storedVolume);
    EXPECT_TRUE(Has(SystemProfile(), "NDEFVOL=\"" + std::to_string(c.storedVolume) + "\""));
  }
}

TEST_F(GridSetPage, AStoredOffsetLongerThanItsFieldStandsWhileTheFieldIsLeftAlone) {
  for (int stored : {1000, 12345}) {
    SCOPED_TRACE(stored);
    fyx::ui::ClearRecordedMessageBoxes();
    SysSettings.NOFFSET = stored;
    SysSettings.NDEFVOL = 500;
    Reopen<CGridSet>("CGridSet", IDD_GRID_SET);
    EXPECT_EQ(Text(gridset::kOffset), std::to_string(stored));
    Type(gridset::kVolume, "800");
    Apply();
    EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty()) << "an untouched Apply is not refused";
    EXPECT_EQ(SysSettings.NOFFSET, stored);
    EXPECT_EQ(SysSettings.NDEFVOL, 800);
    Type(gridset::kOffset, "25");
    Apply();
    EXPECT_EQ(SysSettings.NOFFSET, 25) << "typed, it is stored";
  }
}

TEST_F(GridSetPage, ADigitAndAPointInTheQuantityBecomeTenThousands) {
  SysSettings.NOFFSET = 10;
  page_ = Open<CGridSet>("CGridSet", IDD_GRID_SET);
  Type(gridset::kVolume, "3.");
  EXPECT_EQ(Text(gridset::kVolume), "30000");
  Type(gridset::kOffset, "a");
  EXPECT_EQ(Text(gridset::kOffset), "10") << "a letter is refused; the last value stays";
}

TEST_F(GridSetPage, EventCodeTwoStoresNothing) {
  SysSettings.NOFFSET = 3;
  page_ = Open<CGridSet>("CGridSet", IDD_GRID_SET);
  Type(gridset::kOffset, "9");
  Apply(2);
  EXPECT_EQ(SysSettings.NOFFSET, 3);
  EXPECT_FALSE(Has(SystemProfile(), "NOFFSET"));
}

}  // namespace
}  // namespace settings_test
