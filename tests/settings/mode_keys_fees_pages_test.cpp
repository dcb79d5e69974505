// The quick-order mode, hot-key and fee-rate pages: what they open with
// (the mode from the profile, the table, the account's stored or configured
// rates), what Apply stores where, and what it refuses to store.
#include <gtest/gtest.h>

#include <cstring>

#include "core/fee_settings.h"
#include "resources/option_pages_dialog.h"
#include "settings/code_set_page.h"
#include "settings/fyxflsz_page.h"
#include "settings/vip_cwcl_page.h"
#include "tests/settings/settings_fixture.h"

namespace settings_test {
namespace {

class VipCwclPage : public SettingsFixture {
 protected:
  void OpenPage() { Reopen<CVipCwcl>("CVipCwcl", IDD_VIP_CWCL); }
  // The user's values in the profile, and the block as the login leaves
  // it: group 39 not loaded.
  void StoreInProfile(int mode, BOOL noTip) {
    SysSettings.nsdxdtype = mode;
    SysSettings.bwtbhtip = noTip;
    SaveSysSettings(&port_, SYSSET_MODE);
    SysSettings.nsdxdtype = 0;
    SysSettings.bwtbhtip = FALSE;
  }
};

TEST_F(VipCwclPage, OpensWithTheProfilesValuesThatTheLoginDoesNotLoad) {
  StoreInProfile(2, TRUE);
  OpenPage();
  EXPECT_FALSE(Checked(vipcwcl::kModeNormal));
  EXPECT_TRUE(Checked(vipcwcl::kModeMulti));
  EXPECT_TRUE(Checked(vipcwcl::kNoOrderTip));
  EXPECT_NE(side_->FindControl(Item(vipcwcl::kNoOrderTip)), nullptr);
  // Applying without a change keeps the user's values.
  Apply();
  EXPECT_TRUE(Has(SystemProfile(), "nsdxdtype=\"2\""));
  EXPECT_TRUE(Has(SystemProfile(), "bwtbhtip=\"YES\""));
}

TEST_F(VipCwclPage, TheChosenModeIsStoredAndCheckedAgainOnReopening) {
  OpenPage();
  Click(vipcwcl::kModeFast);
  Apply();
  EXPECT_EQ(SysSettings.nsdxdtype, 1);
  EXPECT_TRUE(Has(SystemProfile(), "nsdxdtype=\"1\""));
  SysSettings.nsdxdtype = 0;
  OpenPage();
  EXPECT_TRUE(Checked(vipcwcl::kModeFast));
  Apply(2);
  Apply(0x10000000);
  EXPECT_TRUE(Has(SystemProfile(), "nsdxdtype=\"1\""));
}

TEST_F(VipCwclPage, AStoredModeOutOfRangeChecksNoneAndIsKeptWithoutAChoice) {
  StoreInProfile(3, FALSE);
  OpenPage();
  EXPECT_FALSE(Checked(vipcwcl::kModeNormal));
  EXPECT_FALSE(Checked(vipcwcl::kModeFast));
  EXPECT_FALSE(Checked(vipcwcl::kModeMulti));
  Click(vipcwcl::kNoOrderTip);
  Apply();
  EXPECT_TRUE(Has(SystemProfile(), "nsdxdtype=\"3\"")) << "not -1";
  EXPECT_TRUE(Has(SystemProfile(), "bwtbhtip=\"YES\""));
}

class CodeSetPage : public SettingsFixture {
 protected:
  void OpenPage() { Reopen<CSysSubCodeSet>("CSysSubCodeSet", IDD_CODE_SET); }
};

TEST_F(CodeSetPage, EachRowShowsTheTableAndEnablesOnlyItsOwnEdit) {
  HotKeyTable.bUse[0] = TRUE;
  std::strcpy(HotKeyTable.szCode[0], "600000");
  std::strcpy(HotKeyTable.szCode[22], "000001");  // key B, off
  OpenPage();
  EXPECT_TRUE(Checked(codeset::kChecks[0]));
  EXPECT_EQ(Text(codeset::kEdits[0]), "600000");
  EXPECT_EQ(Text(8945), "000001") << "key B's edit is 8945";
  for (int i = 0; i < codeset::kCount; ++i) EXPECT_EQ(Enabled(codeset::kEdits[i]), i == 0) << i;
  Click(codeset::kChecks[22]);
  for (int i = 0; i < codeset::kCount; ++i) EXPECT_EQ(Enabled(codeset::kEdits[i]), i == 0 || i == 22) << i;
  EXPECT_TRUE(TextOf(Item(codeset::kChecks[22])).find("\"B\"") != std::string::npos);
}

TEST_F(CodeSetPage, ApplyChangesTheTableAtOnceAndAKeySwitchedOffKeepsItsCode) {
  HotKeyTable.bUse[6] = TRUE;
  std::strcpy(HotKeyTable.szCode[6], "580026");
  OpenPage();
  Click(codeset::kChecks[6]);  // Q off
  Click(codeset::kChecks[1]);  // 2 on
  Type(codeset::kEdits[1], "12a3");
  EXPECT_EQ(Text(codeset::kEdits[1]), "123") << "digits only: the letter is refused";
  Type(codeset::kEdits[1], "1234567");
  EXPECT_EQ(Text(codeset::kEdits[1]), "123456");
  Apply();
  EXPECT_FALSE(HotKeyTable.bUse[6]);
  EXPECT_STREQ(HotKeyTable.szCode[6], "580026");
  EXPECT_TRUE(HotKeyTable.bUse[1]);
  EXPECT_STREQ(HotKeyTable.szCode[1], "123456");
  const std::string user = UserProfile();
  EXPECT_TRUE(Has(user, "code_6=\"580026\""));
  EXPECT_TRUE(Has(user, "buse_1=\"YES\""));
  EXPECT_TRUE(Has(user, "code_1=\"123456\""));
}

TEST_F(CodeSetPage, ALongerStoredCodeInARowSwitchedOnIsRefusedAloneWithTheMessage) {
  ASSERT_TRUE(host_->UserProfile().SetValue("ROOT/FYXCODESET", "code_3", "123456789012"));
  ASSERT_TRUE(host_->UserProfile().SetValue("ROOT/FYXCODESET", "buse_3", "YES"));
  ASSERT_TRUE(host_->UserProfile().SetValue("ROOT/FYXCODESET", "buse_5", "YES"));
  ExchangeFyxCodeSet(&port_, TRUE);
  EXPECT_STREQ(HotKeyTable.szCode[3], "123456789") << "the table keeps its 9 characters";
  OpenPage();
  Click(codeset::kChecks[0]);
  Click(codeset::kChecks[5]);
  Apply();
  const auto boxes = fyx::ui::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u) << "the field's own message";
  EXPECT_EQ(boxes[0].text, "请输入不超过 6 个字符。");
  EXPECT_EQ(GetFocus(), Item(codeset::kEdits[3]));
  EXPECT_TRUE(HotKeyTable.bUse[0]) << "the other changes are stored";
  EXPECT_FALSE(HotKeyTable.bUse[5]);
  EXPECT_TRUE(Has(UserProfile(), "buse_5=\"NO\""));
  EXPECT_STREQ(HotKeyTable.szCode[3], "123456789") << "the refused row keeps its code";
  Type(codeset::kEdits[3], "600000");
  Apply();
  EXPECT_TRUE(HotKeyTable.bUse[0]);
  EXPECT_STREQ(HotKeyTable.szCode[3], "600000");
}

TEST_F(CodeSetPage, ALongerCodeInARowSwitchedOffBlocksNothing) {
  ASSERT_TRUE(host_->UserProfile().SetValue("ROOT/FYXCODESET", "code_4", "1234567"));
  ASSERT_TRUE(host_->UserProfile().SetValue("ROOT/FYXCODESET", "buse_6", "YES"));
  ExchangeFyxCodeSet(&port_, TRUE);
  OpenPage();
  EXPECT_FALSE(Enabled(codeset::kEdits[4]));
  Click(codeset::kChecks[6]);  // Q off
  Apply();
  EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
  EXPECT_FALSE(HotKeyTable.bUse[6]);
  EXPECT_STREQ(HotKeyTable.szCode[4], "1234567");
  EXPECT_TRUE(Has(UserProfile(), "code_4=\"1234567\""));
}

TEST_F(CodeSetPage, HostNoticeCodesLeaveTheTable) {
  OpenPage();
  Click(codeset::kChecks[0]);
  Apply(2);
  Apply(static_cast<int>(0x80000000u));
  EXPECT_FALSE(HotKeyTable.bUse[0]);
  EXPECT_FALSE(Has(UserProfile(), "FYXCODESET"));
}

class FyxflszPage : public SettingsFixture {
 protected:
  void OpenPage() { Reopen<CFyxflsz>("CFyxflsz", IDD_FYXFLSZ); }
  void Store(const char* key, const char* value) {
    char text[100] = {};
    std::strcpy(text, value);
    ExchangeSysSetString(&port_, FALSE, "fyx", key, "FA1", text, sizeof text, "");
  }
  std::string Stored(const char* key) {
    char text[100] = {};
    ExchangeSysSetString(&port_, TRUE, "fyx", key, "FA1", text, sizeof text, "none");
    return text;
  }
};

TEST_F(FyxflszPage, OpensWithTheStoredRatesOrTheAccountsConfiguredOnes) {
  struct Case {
    const char* vipfee;
    const char* margin;
    const char* fee;
    const char* shownFee;
    const char* shownMargin;
    const char* shownFutures;
  };
  std::strcpy(rec_->Config.GZQHBZJBL, "15");
  std::strcpy(rec_->Config.GZQHCSFL, "3");
  for (const Case& c : {Case{nullptr, nullptr, nullptr, "8", "12", "5"}, Case{"0", "0", "0", "8", "15", "3"},
                        Case{"2.5", "20", "9", "2.5", "20", "9"}, Case{"abc", "x", "", "8", "15", "3"}}) {
    SCOPED_TRACE(c.shownFee);
    if (c.vipfee) Store("vipfee", c.vipfee);
    if (c.margin) Store("qhbzjbl", c.margin);
    if (c.fee) Store("qhfee", c.fee);
    OpenPage();
    EXPECT_EQ(Text(fyxflsz::kStockFee), c.shownFee);
    EXPECT_EQ(Text(fyxflsz::kMarginRatio), c.shownMargin);
    EXPECT_EQ(Text(fyxflsz::kFuturesFee), c.shownFutures);
  }
}

TEST_F(FyxflszPage, ApplyStoresTheThreeUnderTheAccountIdAndThePanelsReadTheNewFee) {
  OpenPage();
  EXPECT_NE(SendMessage(Item(fyxflsz::kStockFee), EM_GETPASSWORDCHAR, 0, 0), 0) << "the fee is masked";
  Type(fyxflsz::kStockFee, "2.5");
  Apply();
  EXPECT_EQ(Stored("vipfee"), "2.5");
  EXPECT_EQ(Stored("qhbzjbl"), "12");
  EXPECT_EQ(Stored("qhfee"), "5");
  LoadFeeSettings(&port_, rec_);
  EXPECT_DOUBLE_EQ(rec_->VipFeeRate.load(), 2.5 * 0.0001);
}

TEST_F(FyxflszPage, AStoredFuturesValueLongerThanItsHiddenEditIsKept) {
  Store("qhbzjbl", "12.5");
  OpenPage();
  Type(fyxflsz::kStockFee, "3");
  Apply();
  EXPECT_TRUE(fyx::ui::RecordedMessageBoxes().empty());
  EXPECT_EQ(Stored("vipfee"), "3");
  EXPECT_EQ(Stored("qhbzjbl"), "12.5");
}

TEST_F(FyxflszPage, AStockFeeThatIsNoPositiveNumberSavesNoneOfTheThree) {
  for (const char* typed : {"", "0", "0.000"}) {
    SCOPED_TRACE(typed);
    Store("vipfee", "3");
    OpenPage();
    Type(fyxflsz::kStockFee, typed);
    Apply();
    EXPECT_EQ(Stored("vipfee"), "3");
    EXPECT_EQ(Stored("qhfee"), "none");
  }
}

TEST_F(FyxflszPage, StoresForTheAccountOfTheOpeningAndNothingWithoutOne) {
  OpenPage();
  SetCurrent(nullptr);  // another account, or none, meanwhile
  Type(fyxflsz::kStockFee, "4");
  Apply();
  EXPECT_EQ(Stored("vipfee"), "4");

  OpenPage();
  EXPECT_EQ(Text(fyxflsz::kStockFee), "");
  Type(fyxflsz::kStockFee, "6");
  Apply();
  EXPECT_EQ(Stored("vipfee"), "4");
  EXPECT_FALSE(Has(SystemProfile(), "F\""));
}

}  // namespace
}  // namespace settings_test

namespace settings_test {
namespace {

class PageEdits : public SettingsFixture {};

// Every page edit that takes the focus tells the host's GUI helper; the
// hot-key page's code edits do not.
TEST_F(PageEdits, FocusReachesTheHostsGuiHelper) {
  struct Case {
    const char* className;
    UINT dialog;
    int edit;
    bool told;
  };
  const Case cases[] = {{"CFyxflsz", IDD_FYXFLSZ, fyxflsz::kStockFee, true},
                        {"CSysSubCodeSet", IDD_CODE_SET, codeset::kEdits[0], false}};
  // The pages are linked through the tests above.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    options_.Close();
    page_ = Open(c.className, c.dialog);
    HotKeyTable.bUse[0] = TRUE;
    EnableWindow(Item(c.edit), TRUE);
    SetFocus(GetDlgItem(options_.Window(), IDCANCEL));
    fyx::ui::PumpUntilIdle();
    const size_t before = side_->Gui().FocusNotices().size();
    SetFocus(Item(c.edit));
    fyx::ui::PumpUntilIdle();
    const auto notices = side_->Gui().FocusNotices();
    EXPECT_EQ(notices.size() > before, c.told);
    if (c.told && notices.size() > before) {
      EXPECT_EQ(notices.back().focus, Item(c.edit));
    }
  }
}

}  // namespace
}  // namespace settings_test
