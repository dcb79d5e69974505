// The position-strategy dialog: what an entry shows, the checks of "设 置",
// what a confirmed save stores in the account's or the all-accounts list,
// and a save the host does not take.
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/cwcl_dlg.h"
#include "module/list_records.h"
#include "resources/cwcl_dialog.h"
#include "services/account_lists.h"
#include "tests/dialogs/dialog_fixture.h"

namespace dialogs_test {
namespace {

// Edits that belong to the IDC_CWCL_POSITION choice; kGroup2Edits belong to IDC_CWCL_VALUE. At
// most one group takes input at a time, and with IDC_CWCL_NONE checked both are disabled.
constexpr int kGroup1Edits[] = {IDC_CWCL_MINJG, IDC_CWCL_MAXJG, IDC_CWCL_MAXVOL, IDC_CWCL_MINVOL};
constexpr int kGroup2Edits[] = {IDC_CWCL_SZ_MINJG, IDC_CWCL_SZ_MAXJG, IDC_CWCL_MAXSZ, IDC_CWCL_MINSZ};

// Gives the tests two logged-in accounts, a dialog filled in as its opener would, and helpers to
// type a band and read back what a save stored. In the account box entry 0 stands for all
// accounts, entry 1 for a_ and entry 2 for b_.
class PositionStrategy : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // The order counts: the first login becomes the current account and clients_[0], through which
    // tests reach a_'s profile.
    a_ = LogIn("10001");
    b_ = LogIn("10002");
  }
  void TearDown() override {
    {
      // The all-accounts list, map and count are globals that outlive a test, so a strategy left
      // here would show up in the next one. They are emptied under one lock because the map points
      // into the list. The inner block ends the lock before the base logs the accounts out and
      // pumps messages.
      ScopedLock lock(PositionStrategyLock);
      PositionStrategyList.clear();
      PositionStrategyMap.clear();
      PositionStrategyCount = 0;
    }
    DialogFixture::TearDown();
  }

  // Builds the dialog without running it. The defaults match the stock 600000 that the fixture
  // registers with setcode 1; a test passes another code to get an unknown or overlong one.
  std::unique_ptr<CCwclDlg> Make(const char* code = kCode, int setcode = 1) {
    auto dlg = std::make_unique<CCwclDlg>(addin_->Helpers(), nullptr);
    dlg->m_strZqdm = code;
    dlg->m_strZqmc = kName;
    dlg->m_nSetcode = setcode;
    // Accounts start at slot 1, so a slot's number equals its entry in the account box;
    // m_nClientCount counts the accounts without the all-accounts entry.
    dlg->m_apClient[1] = a_;
    dlg->m_apClient[2] = b_;
    dlg->m_nClientCount = 2;
    return dlg;
  }
  // Copies the account's strategies under its lock, so callers can check them after the lock is
  // gone. Each call also checks that the index and the list have the same number of records, which
  // catches a save that updates one but not the other.
  static std::vector<CwclInfo> Strategies(ClientInfo* r) {
    std::vector<CwclInfo> out;
    ScopedLock lock(*r->pCwclLock);
    for (CwclInfo* c : r->CwclList) out.push_back(*c);
    EXPECT_EQ(r->CwclIndex.size(), r->CwclList.size());
    return out;
  }
  // Fills strategy 1's four edits as the user types them.
  static void Position(HWND h, const char* lower, const char* upper, const char* larger, const char* smaller) {
    // The click comes first because the group's edits are disabled until their strategy is picked.
    Click(h, IDC_CWCL_POSITION);
    TypeInto(h, IDC_CWCL_MINJG, lower);
    TypeInto(h, IDC_CWCL_MAXJG, upper);
    TypeInto(h, IDC_CWCL_MAXVOL, larger);
    TypeInto(h, IDC_CWCL_MINVOL, smaller);
  }

  ClientInfo* a_ = nullptr;
  ClientInfo* b_ = nullptr;
};

// The all-accounts entry and 500 accounts: every one of them is offered.
TEST_F(PositionStrategy, FiveHundredAccountsAreOfferedBesideTheAllAccountsEntry) {
  auto dlg = std::make_unique<CCwclDlg>(addin_->Helpers(), nullptr);
  dlg->m_strZqdm = kCode;
  dlg->m_strZqmc = kName;
  dlg->m_nSetcode = 1;
  // Two records fill all 500 slots in turn, a_ in the odd ones and b_ in the even ones. The loop
  // includes slot 500, so the box must count 500 + 1 = 501 entries.
  for (int i = 1; i <= CCwclDlg::kMaxAccounts; ++i) dlg->m_apClient[i] = i % 2 ? a_ : b_;
  dlg->m_nClientCount = CCwclDlg::kMaxAccounts;
  Run(*dlg, {[&](HWND h) { EXPECT_EQ(Count(h, IDC_CWCL_ACCOUNT), 501); }});
  EXPECT_EQ(CCwclDlg::kMaxAccounts, 500);
}

TEST_F(PositionStrategy, AnEntryWithoutARecordShowsNothingAndBothGroupsOff) {
  auto dlg = Make();
  Run(*dlg, {[&](HWND h) {
    char caption[128] = {};
    GetWindowText(h, caption, sizeof caption);
    EXPECT_STREQ(caption, "600000 浦发银行 仓位策略");
    // A failed ASSERT inside a step leaves that step alone; Run then cancels the dialog on its
    // next idle turn, so the test still ends.
    ASSERT_EQ(Count(h, IDC_CWCL_ACCOUNT), 3);
    EXPECT_EQ(SelectedText(h, IDC_CWCL_ACCOUNT), "所有帐户");
    EXPECT_TRUE(Checked(h, IDC_CWCL_NONE));
    for (int id : kGroup1Edits) {
      EXPECT_EQ(Text(h, id), "");
      EXPECT_FALSE(Enabled(h, id));
    }
    for (int id : kGroup2Edits) EXPECT_FALSE(Enabled(h, id));
    EXPECT_EQ(Text(h, IDC_CWCL_VOL_UNIT), "股") << "shares: the host's unit flag is below 0";
    Click(h, IDC_CWCL_VALUE);
    for (int id : kGroup2Edits) EXPECT_TRUE(Enabled(h, id));
    for (int id : kGroup1Edits) EXPECT_FALSE(Enabled(h, id));
    // A digit and a point in a position or value edit is ten thousands.
    TypeInto(h, IDC_CWCL_MAXSZ, "5.");
    EXPECT_EQ(Text(h, IDC_CWCL_MAXSZ), "50000");
  }});
  EXPECT_FALSE(dlg->m_bSaved);
}

TEST_F(PositionStrategy, ChecksStopAtTheFirstFaultWithItsMessageAndFocus) {
  // One faulty input: what is typed, the one message expected, and the control that must hold the
  // focus afterwards.
  struct Case {
    const char* name;
    std::function<void(HWND)> input;
    const char* message;
    int focus;
  };
  // Each row has a single fault, so the message identifies the check that stopped it. A typed 0
  // counts as a missing price. Position takes the larger target before the smaller, so "100",
  // "1000" is the reversed pair.
  const Case cases[] = {
      {"no lower price", [](HWND h) { Position(h, "", "20", "1000", "100"); }, "请输入价格下限!", IDC_CWCL_MINJG},
      {"upper 0", [](HWND h) { Position(h, "5", "0", "1000", "100"); }, "请输入价格上限!", IDC_CWCL_MAXJG},
      {"lower above upper", [](HWND h) { Position(h, "21", "20", "1000", "100"); },
       "价格下限超过价格上限，请重新输入!", IDC_CWCL_MINJG},
      {"smaller target above larger", [](HWND h) { Position(h, "5", "20", "100", "1000"); },
       "仓位下限超过仓位上限，请重新输入!", IDC_CWCL_MINVOL},
      {"value band",
       [](HWND h) {
         // The prices 5 and 6 are in order here, so the input gets past the price checks and fails
         // on the targets, 20 above 10.
         Click(h, IDC_CWCL_VALUE);
         TypeInto(h, IDC_CWCL_SZ_MINJG, "5");
         TypeInto(h, IDC_CWCL_SZ_MAXJG, "6");
         TypeInto(h, IDC_CWCL_MAXSZ, "10");
         TypeInto(h, IDC_CWCL_MINSZ, "20");
       },
       "市值下限超过市值上限，请重新输入!", IDC_CWCL_MINSZ},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fyx::ui::ClearRecordedMessageBoxes();
    // IDOK would also accept a confirmation. If a check let its fault through, a second box would
    // appear and the exact comparison below would fail.
    hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
    auto dlg = Make();
    Run(*dlg, {[&](HWND h) {
      c.input(h);
      Click(h, IDOK);
      // The focus has to be read inside the step, while the dialog's window still exists.
      EXPECT_EQ(GetFocus(), GetDlgItem(h, c.focus));
    }});
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message});
    EXPECT_FALSE(dlg->m_bSaved);
  }
  // No case picks an account, so the all-accounts entry stays selected and a wrongly accepted save
  // would land in this list.
  ScopedLock lock(PositionStrategyLock);
  EXPECT_TRUE(PositionStrategyList.empty());
}

TEST_F(PositionStrategy, ASaveForAnAccountIsConfirmedStoredOnceAndShownAgain) {
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  auto dlg = Make();
  Run(*dlg, {[&](HWND h) {
               Pick(h, IDC_CWCL_ACCOUNT, 1);
               // Equal bounds and equal targets are accepted.
               Position(h, "10", "10", "500", "500");
               Click(h, IDOK);
               EXPECT_TRUE(IsWindow(h)) << "a save never closes the dialog";
             },
             [&](HWND h) {
               // A later turn of the same dialog: just the upper price changes, so the second save
               // is for 10 to 12 with the targets still at 500.
               TypeInto(h, IDC_CWCL_MAXJG, "12");
               Click(h, IDOK);
               // Another entry, typed into, then back: the typing is gone.
               Pick(h, IDC_CWCL_ACCOUNT, 2);
               TypeInto(h, IDC_CWCL_MINJG, "3");
               Pick(h, IDC_CWCL_ACCOUNT, 1);
               EXPECT_TRUE(Checked(h, IDC_CWCL_POSITION));
               EXPECT_EQ(Text(h, IDC_CWCL_MAXJG), "12.00");
               EXPECT_EQ(Text(h, IDC_CWCL_MINVOL), "500");
               EXPECT_EQ(Text(h, IDC_CWCL_SZ_MINJG), "") << "an account shows its own strategy's band only";
             }});
  EXPECT_TRUE(dlg->m_bSaved);
  const auto boxes = BoxTexts();
  // Each of the two saves shows a confirmation and then a success notice. Box 0 comes from the
  // first save and therefore still names 10.00 as the upper price.
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0],
            "资金帐户: 10001\r\n证券代码: 600000 浦发银行\r\n仓位策略: 等仓位比例\r\n价格范围: 10.00--10.00元\r\n"
            "仓位范围: 500--500股\r\n\r\n你确定要设置该仓位策略吗?");
  EXPECT_EQ(boxes[1], "仓位策略设置成功!");
  const auto stored = Strategies(a_);
  ASSERT_EQ(stored.size(), 1u) << "two saves, one record";
  EXPECT_STREQ(stored[0].zqdm, kCode);
  EXPECT_EQ(stored[0].setcode, 1);
  EXPECT_EQ(stored[0].cwtype, 1);
  // The value of the second save: it overwrote the record of the first.
  EXPECT_DOUBLE_EQ(stored[0].maxjg, 12);
  EXPECT_EQ(stored[0].maxvol, 500);
  EXPECT_EQ(stored[0].ngzbs, -1);
  EXPECT_EQ(stored[0].maxsz, 0) << "the other band stays 0";
  EXPECT_TRUE(Strategies(b_).empty());
  // The save also reaches the account's profile, where the price 12 is written as text with six
  // decimals.
  EXPECT_EQ(clients_[0]->User()->Profile().Value("ROOT/vip/gfcwcl/ITEM", "maxjg"), "12.000000");
}

// Stored under the code cut to nine characters, for one account and for
// all: a longer code finds its strategy again.
TEST_F(PositionStrategy, ALongerCodeFindsTheStrategyStoredUnderItsCutCode) {
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  // Entry 0 saves to the all-accounts list and entry 1 to a_'s own, so both lookups by the cut
  // code are covered.
  for (int entry : {0, 1}) {
    SCOPED_TRACE(entry);
    auto dlg = Make("1234567890");
    Run(*dlg, {[&](HWND h) {
                 Pick(h, IDC_CWCL_ACCOUNT, entry);
                 Position(h, "10", "11", "500", "400");
                 Click(h, IDOK);
               },
               [&](HWND h) {
                 // Picking the entry again refills the edits from the stored record. The typed
                 // "11" coming back as "11.000" shows that the text was loaded and is not what was
                 // left from typing.
                 Pick(h, IDC_CWCL_ACCOUNT, entry);
                 EXPECT_EQ(Text(h, IDC_CWCL_MAXJG), "11.000") << "the stored strategy shows";
                 TypeInto(h, IDC_CWCL_MAXJG, "12");
                 Click(h, IDOK);
               }});
  }
  const auto stored = Strategies(a_);
  // The ten-character code was saved twice. Were the second save to look for the uncut code, it
  // would miss "123456789" and add another record.
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_STREQ(stored[0].zqdm, "123456789");
  EXPECT_DOUBLE_EQ(stored[0].maxjg, 12);
  ScopedLock lock(PositionStrategyLock);
  ASSERT_EQ(PositionStrategyList.size(), 1u);
  EXPECT_DOUBLE_EQ(PositionStrategyList.front().maxjg, 12);
}

TEST_F(PositionStrategy, TheAllAccountsEntryShowsBothBandsAndNoneKeepsThem) {
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  {
    ScopedLock lock(PositionStrategyLock);
    CwclInfo& r = PositionStrategyList.emplace_back();
    std::snprintf(r.zqdm, sizeof r.zqdm, "%s", kCode);
    r.setcode = 1;
    // Type 2 is what checks the IDC_CWCL_VALUE button on opening. Both bands are filled in so the
    // test can see that the inactive one is shown as well.
    r.cwtype = 2;
    r.minjg = 5;
    r.maxjg = 50;
    r.maxvol = 10000;
    r.minvol = 100;
    r.sz_minjg = 6;
    r.sz_maxjg = 60;
    r.maxsz = 1000000;
    r.minsz = 10000;
    // The key is the setcode followed by the code, 1 and 600000. The map holds the address of the
    // list's element, so the record must be in the list first and stay there.
    PositionStrategyMap["1600000"] = &r;
    PositionStrategyCount = 1;
  }
  auto dlg = Make();
  Run(*dlg, {[&](HWND h) {
    EXPECT_TRUE(Checked(h, IDC_CWCL_VALUE));
    EXPECT_EQ(Text(h, IDC_CWCL_MINJG), "5.00");
    EXPECT_EQ(Text(h, IDC_CWCL_MAXSZ), "1000000");
    Click(h, IDC_CWCL_NONE);
    Click(h, IDOK);
  }});
  ASSERT_EQ(BoxTexts().size(), 2u);
  EXPECT_NE(BoxTexts()[0].find("资金帐户: 所有帐户\r\n"), std::string::npos);
  EXPECT_NE(BoxTexts()[0].find("仓位策略: 不启用"), std::string::npos);
  ScopedLock lock(PositionStrategyLock);
  ASSERT_EQ(PositionStrategyList.size(), 1u);
  // Choosing none sets the type to 0 and keeps the record in the list.
  EXPECT_EQ(PositionStrategyList.front().cwtype, 0);
  EXPECT_EQ(PositionStrategyList.front().maxsz, 1000000) << "the bands stay";
}

TEST_F(PositionStrategy, ACancelledConfirmationStoresNothing) {
  // The input below is valid, so the confirmation does appear and its answer alone stops the save.
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDCANCEL));
  auto dlg = Make();
  Run(*dlg, {[&](HWND h) {
    Pick(h, IDC_CWCL_ACCOUNT, 1);
    Position(h, "5", "20", "1000", "100");
    Click(h, IDOK);
  }});
  EXPECT_FALSE(dlg->m_bSaved);
  EXPECT_TRUE(Strategies(a_).empty());
}

TEST_F(PositionStrategy, ASaveTheHostDoesNotTakeIsReportedAsAFailure) {
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  // The profile's file cannot be replaced: a folder stands in its place.
  const std::filesystem::path file = clients_[0]->User()->Profile().File();
  // Checked before anything is removed, since the next lines delete and create at this path.
  ASSERT_FALSE(file.empty());
  std::filesystem::remove(file);
  // The subfolder keeps the folder from being empty, so it cannot simply be removed or replaced by
  // a file.
  std::filesystem::create_directories(file / "blocked");
  auto dlg = Make();
  Run(*dlg, {[&](HWND h) {
    Pick(h, IDC_CWCL_ACCOUNT, 1);
    Position(h, "5", "20", "1000", "100");
    Click(h, IDOK);
  }});
  // The folder has content, so remove_all is needed; it goes before the checks so that a failing
  // one leaves nothing behind.
  std::filesystem::remove_all(file);
  // The confirmation is recorded first, so the result of the save is the last box.
  EXPECT_EQ(BoxTexts().back(), "仓位策略保存失败!");
  EXPECT_EQ(Strategies(a_).size(), 1u) << "the strategy is kept in memory";
}

TEST_F(PositionStrategy, AnUnknownSecurityCountsInSheetsWithThreeDecimals) {
  // The confirmation's text is recorded whatever the answer is; cancelling keeps it the only box
  // and stores nothing.
  hostsim::SetBoxPolicy(hostsim::AlwaysAnswer(IDCANCEL));
  // This code is not among the stocks the fixture adds to the host.
  auto dlg = Make("123456");
  Run(*dlg, {[&](HWND h) {
    EXPECT_EQ(Text(h, IDC_CWCL_VOL_UNIT), "张");
    Position(h, "5", "20", "1000", "100");
    Click(h, IDOK);
  }});
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("价格范围: 5.000--20.000元\r\n仓位范围: 1000--100张"), std::string::npos)
      << BoxTexts()[0];
}

// The picture shows the strategy picked: its group's edits take input and
// show what was typed, the other group's are greyed, and the entry picked
// is what the account box draws.
TEST_F(PositionStrategy, ThePictureShowsThePickedStrategyAndGreysTheOther) {
  // One picture: the file to write, the strategy to pick, and the state and drawn text expected of
  // selected controls. An empty text checks the state alone.
  struct Case {
    const char* file;
    int strategy;
    std::vector<Pictured> shown;
  };
  const Case cases[] = {
      {"cwcl_dialog.png",
       IDC_CWCL_POSITION,
       {{IDC_CWCL_ACCOUNT, "shown", "10001"},
        {IDC_CWCL_POSITION, "shown", "等仓位比例策略"},
        {IDC_CWCL_MINJG, "shown", "5"},
        {IDC_CWCL_MAXJG, "shown", "20"},
        {IDC_CWCL_MAXVOL, "shown", "10000"},
        {IDC_CWCL_MINVOL, "shown", "100"},
        {IDC_CWCL_VOL_UNIT, "shown", "股"},
        {IDC_CWCL_PRICE_LABEL1, "shown", "价格浮动范围:"},
        {IDC_CWCL_SZ_MINJG, "shown disabled", ""},
        {IDC_CWCL_MAXSZ, "shown disabled", ""},
        {IDC_CWCL_SZ_LABEL, "shown disabled", "市值浮动范围:"},
        {IDOK, "shown", "设 置"}}},
      {"cwcl_dialog_value.png",
       IDC_CWCL_VALUE,
       {{IDC_CWCL_ACCOUNT, "shown", "10001"},
        {IDC_CWCL_SZ_MINJG, "shown", "5"},
        {IDC_CWCL_SZ_MAXJG, "shown", "20"},
        {IDC_CWCL_MAXSZ, "shown", "50000"},
        {IDC_CWCL_MINSZ, "shown", "100"},
        {IDC_CWCL_SZ_UNIT, "shown", "元"},
        {IDC_CWCL_MINJG, "shown disabled", ""},
        {IDC_CWCL_MAXVOL, "shown disabled", ""},
        {IDC_CWCL_VOL_UNIT, "shown disabled", "股"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A new dialog for each picture: nothing is saved here, so the first strategy's typing cannot
    // show in the second.
    auto dlg = Make();
    Run(*dlg, {[&](HWND h) {
      Pick(h, IDC_CWCL_ACCOUNT, 1);
      if (c.strategy == IDC_CWCL_POSITION) {
        Position(h, "5", "20", "10000", "100");
      } else {
        Click(h, IDC_CWCL_VALUE);
        TypeInto(h, IDC_CWCL_SZ_MINJG, "5");
        TypeInto(h, IDC_CWCL_SZ_MAXJG, "20");
        // Typed as "5." and expected in the table as "50000", so the picture must draw the
        // expanded number.
        TypeInto(h, IDC_CWCL_MAXSZ, "5.");
        TypeInto(h, IDC_CWCL_MINSZ, "100");
      }
      // Taken as the last act of the step, after all typing and before Run cancels the dialog.
      ExpectPicture(h, c.file, c.shown);
    }});
  }
}

}  // namespace
}  // namespace dialogs_test
