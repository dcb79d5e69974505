// The panel's preset orders: the conditional buttons and the timed ones
// make one preset of the side's account, bounded by what it may trade and
// with a shareholder code of the security's own market; the dialogs they
// and WM_OPEN_ZYZS open; the automatic-trading settings button; the
// reverse and time-sliced switches.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/smart_panel_seams.h"
#include "module/list_records.h"
#include "platform/ui/driver.h"
#include "services/lists/list_messages.h"
#include "services/sys_settings.h"
#include "settings/auto_trade_factory.h"
#include "tests/panels/multiaccount/vip_fixture.h"
#include "triggers/trigger_time_factory.h"

namespace vip_test {
namespace {

// Both accounts start out holding kStock, 1000 sellable in the first and 2000 in the second, with
// the code set on both sides. The two different sizes let a test tell from the quantity alone
// which account a sell preset took.
class Presets : public VipFixture {
 protected:
  void SetUp() override {
    VipFixture::SetUp();
    Host().Broker().SetHolding("20001", kStock, 1000, 9.0);
    Host().Broker().SetHolding("20002", kStock, 2000, 9.0);
    // The holdings set at the broker reach the client records only as the panel's time runs, so
    // this steps 200 ms at a time, up to 20 seconds, and goes on as soon as both accounts show
    // them.
    for (int i = 0; i < 100 && !(Holds(First()) && Holds(Second())); ++i) Advance(200);
    ASSERT_TRUE(Holds(First()) && Holds(Second()));
    // Only the buy code is typed; the panel copies it to the sell side, and the sell tests rely on
    // that copy, hence the assertion below.
    Type(vip::kBuyCode, kStock);
    Advance(800);
    ASSERT_EQ(Text(vip::kSellCode), kStock);
  }
  void TearDown() override {
    // The hooks are lambdas that capture locals of the test body by reference. Those are gone by
    // now, so the hook has to come off before the base class closes anything.
    fyx::ui::SetModalHook(nullptr);
    VipFixture::TearDown();
  }
  // True only for a sellable quantity above zero: a row that is still in the index with kmsl 0
  // counts as no holding. The set-up waits for true, the test that empties the accounts waits for
  // false.
  static bool Holds(ClientInfo* rec) {
    ScopedLock lock(*rec->pGfLock);
    auto it = rec->GfIndex.find(kStock);
    return it != rec->GfIndex.end() && it->second && it->second->kmsl > 0;
  }
  // Copies the presets by value under the list's lock, so a test can compare before and after
  // without keeping pointers into a list the panel goes on changing.
  static std::vector<YmdInfo> Stored(ClientInfo* rec) {
    std::vector<YmdInfo> out;
    ScopedLock lock(*rec->pYmdLock);
    for (const YmdInfo* y : rec->YmdList) out.push_back(*y);
    return out;
  }
  // Counts over both accounts, because a sell preset may land in either one.
  size_t AllStored() { return Stored(First()).size() + Stored(Second()).size(); }
  void Click(UINT id) {
    fyx::ui::ClickDlgItem(PanelWnd(), static_cast<int>(id));
    Advance(50);
  }
  // The side's entries typed; the current account may buy maxBuy.
  void Enter(int side, const std::string& price, const std::string& qty, unsigned maxBuy = 100000) {
    SetText(side == 0 ? vip::kBuyPrice : vip::kSellPrice, price);
    SetText(side == 0 ? vip::kBuyQty : vip::kSellQty, qty);
    // The limit is written straight into the record, so a test picks the bound without arranging
    // funds for it. It belongs to the first account, the current one, and has no bearing on a
    // sell.
    First()->nMaxBuyQty = maxBuy;
  }
};

// Each button's kind, side and account; the quantity bounded by what the
// account may buy or sell; everything the trigger engine needs from the
// security's own lookup.
TEST_F(Presets, EachConditionalButtonMakesOnePresetOfItsKindForTheSidesAccount) {
  struct Case {
    UINT button;
    int mdtype;
    const char* qty;
    unsigned maxBuy;
    int wtsl;  // 0: the chosen account's sellable quantity
  };
  // The smaller of the typed quantity and the limit wins: 500 typed with 300 buyable gives 300, 50
  // with 1000 buyable stays 50, and a sell of 500 fits either holding. 99999 exceeds both
  // holdings, so it comes down to 1000 or 2000 depending on the account chosen.
  const Case cases[] = {
      {vip::kChaseBuy, 0, "500", 300, 300},  {vip::kDipBuy, 1, "50", 1000, 50},
      {vip::kTakeProfit, 2, "500", 0, 500}, {vip::kStopLoss, 3, "99999", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mdtype);
    // Kinds 0 and 1 are the buy side, 2 and 3 the sell side.
    const int side = c.mdtype <= 1 ? 0 : 1;
    // Presets of the earlier cases stay in the lists, so each case is judged by growth and not by
    // an absolute count.
    const std::vector<YmdInfo> before1 = Stored(First()), before2 = Stored(Second());
    Enter(side, "9.50", c.qty, c.maxBuy);
    Click(c.button);
    const std::vector<YmdInfo> after1 = Stored(First()), after2 = Stored(Second());
    ASSERT_EQ(after1.size() + after2.size(), before1.size() + before2.size() + 1) << "one account, one preset";
    const bool onFirst = after1.size() > before1.size();
    if (side == 0) {
      EXPECT_TRUE(onFirst) << "a buy preset is the current account's";
    }
    // A new preset is appended, so it is the last entry of whichever list grew.
    const YmdInfo& y = onFirst ? after1.back() : after2.back();
    ClientInfo* rec = onFirst ? First() : Second();
    EXPECT_EQ(y.mdtype, c.mdtype);
    EXPECT_EQ(y.mdfs, 0);
    EXPECT_EQ(y.bsflag, side);
    EXPECT_EQ(static_cast<int>(y.BRUNNING), 1);
    EXPECT_DOUBLE_EQ(y.cfjg, 9.50);
    EXPECT_STREQ(y.zqdm, kStock);
    EXPECT_EQ(y.setcode, 1) << "the Shanghai security's market";
    EXPECT_EQ(y.xsflag, 2);
    EXPECT_EQ(y.zhlb, 1);
    EXPECT_EQ(std::string(y.gddm), "A" + rec->szAccountId) << "the account's Shanghai code";
    EXPECT_GT(y.mdsj.year, 2000);
    EXPECT_EQ(y.cfsj.year, 0) << "no trigger time";
    // A wtsl of 0 in the table stands for the whole holding given in SetUp: 1000 for the first
    // account, 2000 for the second.
    const int expected = c.wtsl != 0 ? c.wtsl : (onFirst ? 1000 : 2000);
    EXPECT_EQ(y.wtsl, expected);
    EXPECT_EQ(Text(side == 0 ? vip::kBuyQty : vip::kSellQty), "") << "the quantity empties";
    EXPECT_EQ(Text(side == 0 ? vip::kBuyPrice : vip::kSellPrice), "9.50") << "the price stays";
    EXPECT_FALSE(Panel().OrderRequestsOut());
  }
  EXPECT_TRUE(Sent(host::fn::kOrder).empty()) << "a preset sends nothing";
}

TEST_F(Presets, BadEntriesFocusTheirEditAndMakeNothing) {
  struct Case {
    const char* code;
    const char* price;
    const char* qty;
    UINT focus;
  };
  const Case cases[] = {
      {"60000", "9.50", "100", vip::kSellCode}, {kStock, "0", "100", vip::kSellPrice},
      {kStock, "9.50", "0", vip::kSellQty},     {kStock, "9.50", "x", vip::kSellQty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.price + " " + c.qty);
    // The entries go in through the members and ShowData, not by typing, so that a five-digit code
    // or an empty amount stands exactly as the case gives it when the button is clicked.
    Panel().m_strSellCode = c.code;
    Panel().m_strSellPrice = c.price;
    Panel().m_strSellQty = c.qty;
    Panel().ShowData();
    const size_t before = AllStored();
    Click(vip::kStopLoss);
    EXPECT_EQ(AllStored(), before);
    EXPECT_EQ(::GetFocus(), Item(c.focus));
    EXPECT_EQ(Text(vip::kSellQty), c.qty) << "a refused entry keeps the quantity";
    EXPECT_FALSE(Panel().OrderRequestsOut());
  }
}

TEST_F(Presets, NoPresetBelowALotNorWithoutTheMarketsShareholderCodeNorWhileARequestIsOut) {
  const size_t before = AllStored();
  // With 99 buyable, 500 typed would be cut to 99, which is less than a lot of 100, so no preset
  // may be made. The bound decides here, not the typed quantity.
  Enter(0, "9.50", "500", 99);
  Click(vip::kChaseBuy);
  EXPECT_EQ(AllStored(), before) << "99 buyable";
  EXPECT_EQ(Text(vip::kBuyQty), "") << "the quantity is cleared all the same";

  // The account has no Shanghai shareholder code: the first row's code of
  // another market is never used.
  GddmRow& first = First()->Gddms[0];
  // A copy of the row, while first is a reference into the record: assigning the copy back later
  // restores the record itself.
  const GddmRow saved = first;
  std::vector<int> marks(std::begin(First()->GddmSetMarks), std::end(First()->GddmSetMarks));
  std::fill(std::begin(First()->GddmSetMarks), std::end(First()->GddmSetMarks), 0);
  first.nzhlb = 0;
  Enter(0, "9.50", "500");
  Click(vip::kChaseBuy);
  EXPECT_EQ(AllStored(), before);
  // Row and marks go back before the next part. Without a Shanghai code that click would be
  // refused for the wrong reason and would prove nothing about the request that is out.
  first = saved;
  std::copy(marks.begin(), marks.end(), std::begin(First()->GddmSetMarks));

  // The value returned here has to be handed to EndHeldOut, or the panel would still count a
  // request as out when the test ends.
  const DWORD held = HoldRequestOut();
  Enter(0, "9.50", "500");
  Click(vip::kChaseBuy);
  EXPECT_EQ(AllStored(), before);
  EXPECT_EQ(Text(vip::kBuyQty), "500") << "a click while a request is out does nothing at all";
  EndHeldOut(held);
}

TEST_F(Presets, ASellOfAnAccountWithNothingToSellMakesNoPresetButForKind32) {
  Host().Broker().SetHolding("20001", kStock, 0, 9.0);
  Host().Broker().SetHolding("20002", kStock, 0, 9.0);
  // Holds turns false once the sellable quantity has come down to 0, so this waits until the panel
  // has taken in both emptied holdings.
  for (int i = 0; i < 100 && (Holds(First()) || Holds(Second())); ++i) Advance(200);
  // The chosen account is the accounts list's row for the sell code.
  CTradeListCtrl& list = Panel().m_listZh;
  // The row is built by hand so that the test alone decides which account the sell takes: its
  // client record, code, shareholder code, market and a sellable quantity of 0 all come from the
  // selected row.
  list.DeleteAllRows();
  const int row = list.InsertRow(0, "20002", 0, RGB(250, 250, 250));
  list.SetRowPclientinfo(row, Second());
  list.SetRowZqdm(row, kStock);
  list.SetRowGddm(row, "A20002");
  list.SetRowNscflag(row, 1);
  list.SetRowNkmsl(row, 0);
  list.SelectRow(row);
  const size_t before = AllStored();
  Enter(1, "9.00", "1000");
  Click(vip::kStopLoss);
  EXPECT_EQ(AllStored(), before);

  // The same row and entries are used again with only the kind changed, so the kind alone accounts
  // for the different result. It is put back right after the click.
  const int kind = Second()->nKind;
  Second()->nKind = 32;
  Enter(1, "9.00", "1000");
  Click(vip::kStopLoss);
  Second()->nKind = kind;
  const auto stored = Stored(Second());
  ASSERT_EQ(AllStored(), before + 1);
  EXPECT_EQ(stored.back().wtsl, 1000) << "kind 32 sells without a holding check";
  EXPECT_STREQ(stored.back().gddm, "A20002");
}

// The trigger-time dialog through the panel's seam, its answer the test's.
class TimedPresets : public Presets {
 protected:
  // The runner is a plain function pointer without an object, so the answer, the result and the
  // run count have to be static. UseFake resets them, or values from an earlier test would carry
  // over.
  static inline TriggerTimeChoice answer;
  static inline INT_PTR result = IDOK;
  static inline int runs = 0;
  static INT_PTR Fake(const HostHelpers&, HWND, TriggerTimeChoice* out) {
    ++runs;
    // On cancel the output is left as the panel passed it in, so a preset made in spite of the
    // cancel could not owe its times to this fake.
    if (result != IDCANCEL) *out = answer;
    return result;
  }
  void UseFake() {
    runs = 0;
    result = IDOK;
    answer = {};
    previous_ = SetTriggerTimeDialogRunner(&Fake);
    faked_ = true;
  }
  void TearDown() override {
    // Restored only if UseFake ran; otherwise previous_ is still null and would replace the real
    // dialog for the tests that follow.
    if (faked_) SetTriggerTimeDialogRunner(previous_);
    Presets::TearDown();
  }
  TriggerTimeDialogRunner previous_ = nullptr;
  bool faked_ = false;
};

TEST_F(TimedPresets, TheRealDialogGivesATimedBuyAtNoPriceAndATimedSellAtItsPrice) {
  // Makes sure that no fake from another test is still installed, since this test is about the
  // real dialog.
  ASSERT_EQ(GetTriggerTimeDialogRunner(), TriggerTimeDialogEntry());
  int opened = 0;
  fyx::ui::SetModalHook([&](HWND dlg, int id, const std::string&) {
    // False leaves any other dialog to its usual handling; only the trigger-time dialog is
    // answered here.
    if (id != 7011) return false;
    ++opened;
    // Both quantities are joined because one hook serves both clicks: the first sees \"500\" and
    // an empty sell side, the second an empty buy side and \"500\".
    EXPECT_EQ(Text(vip::kBuyQty) + Text(vip::kSellQty), "500") << "the quantity stays while the dialog is up";
    ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return true;
  });
  Enter(0, "9.50", "500");
  Click(vip::kTimedBuy);
  ASSERT_EQ(opened, 1);
  auto a = Stored(First());
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a.back().mdtype, 5);
  EXPECT_EQ(a.back().mdfs, 1);
  EXPECT_DOUBLE_EQ(a.back().cfjg, 0.0) << "a timed buy fires at the price of its moment";
  EXPECT_GT(a.back().cfsj.year, 2000);
  EXPECT_EQ(a.back().wtsl, 500);
  EXPECT_EQ(Text(vip::kBuyQty), "");

  const size_t before = AllStored();
  Enter(1, "9.80", "500");
  Click(vip::kTimedSell);
  ASSERT_EQ(AllStored(), before + 1);
  const auto s1 = Stored(First()), s2 = Stored(Second());
  // The list a was read after the timed buy, so if the first account's list is longer now, the
  // sell preset is there; otherwise it is the second account's last one.
  const YmdInfo& y = s1.size() > a.size() ? s1.back() : s2.back();
  EXPECT_EQ(y.mdtype, 6);
  EXPECT_DOUBLE_EQ(y.cfjg, 9.80);
  EXPECT_FALSE(Panel().OrderRequestsOut());
}

TEST_F(TimedPresets, ATimeSlicedPresetKeepsItsWindowAndACancelledDialogMakesNothing) {
  UseFake();
  // Mode 1 asks for slices over a window instead of one moment, which turns the timed buy from
  // kind 5 into kind 7. The interval is text in the answer and a number, 10, in the preset.
  answer.nMode = 1;
  answer.start = {2026, 1, 5, 10, 0, 0};
  answer.end = {2026, 1, 5, 11, 0, 0};
  answer.strInterval = "10";
  answer.bEveryDay = 1;
  Enter(0, "9.50", "400");
  Click(vip::kTimedBuy);
  ASSERT_EQ(runs, 1);
  // Taken by value: Stored returns a temporary vector, and a reference to its last element would
  // dangle after this line.
  const YmdInfo y = Stored(First()).back();
  EXPECT_EQ(y.mdtype, 7);
  EXPECT_EQ(y.bperday, 1);
  EXPECT_EQ(y.fsspan, 10);
  EXPECT_EQ(y.fsstartsj.hour, 10);
  EXPECT_EQ(y.fsendsj.hour, 11);
  // A sliced preset runs by its window from 10 to 11, so the single trigger time stays empty.
  EXPECT_EQ(y.cfsj.year, 0);
  EXPECT_EQ(y.flastfssj.hour, y.mdsj.hour) << "the last slice counts from the creation";
  EXPECT_EQ(y.flastfssj.second, y.mdsj.second);

  result = IDCANCEL;
  const size_t before = AllStored();
  Enter(0, "9.50", "400");
  Click(vip::kTimedBuy);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(AllStored(), before);
  EXPECT_EQ(Text(vip::kBuyQty), "400") << "cancel keeps the entries";
  EXPECT_FALSE(Panel().OrderRequestsOut());

  // A bad entry opens no dialog.
  Panel().m_strBuyCode = "60000";
  Panel().ShowData();
  Click(vip::kTimedBuy);
  // Still 2 from the two clicks above: the code is checked before the dialog is opened.
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(::GetFocus(), Item(vip::kBuyCode));
}

// A code the host does not know opens no dialog and says why; the entries
// stay.
TEST_F(TimedPresets, AnUnknownCodeSaysWhyAndKeepsTheEntries) {
  UseFake();
  fyx::ui::ClearRecordedMessageBoxes();
  const size_t before = AllStored();
  // Six digits, so the code passes the length check that stops \"60000\" and is refused only by
  // the lookup. That refusal shows a message instead of moving the focus.
  Panel().m_strBuyCode = "600999";
  Panel().ShowData();
  Enter(0, "9.50", "400");
  Click(vip::kTimedBuy);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(AllStored(), before);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"证券代码 600999 无此证券，委托未发出!"});
  EXPECT_EQ(Text(vip::kBuyQty), "400");
  EXPECT_EQ(Text(vip::kBuyCode), "600999");
  EXPECT_FALSE(Panel().OrderRequestsOut());
}

TEST_F(Presets, TheRuleDialogOpensForAHoldingOrTheAccountsListAndThePaneShowsTheAccounts) {
  int opened = 0;
  fyx::ui::SetModalHook([&](HWND dlg, int id, const std::string&) {
    if (id != 7010) return false;
    ++opened;
    ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return true;
  });
  // Clears any selection in the holdings list, because the message with 1 works on the selected
  // holding and must open nothing without one.
  for (int i = 0; i < Panel().m_listZhGf.GetItemCount(); ++i) Panel().m_listZhGf.SetItemState(i, 0, LVIS_SELECTED);
  ::SendMessage(PanelWnd(), WM_OPEN_ZYZS, 1, 0);
  EXPECT_EQ(opened, 0) << "no holding selected";

  CTradeListCtrl& list = Panel().m_listZh;
  // A row is added only if the panel has not filled the list itself; the message with 2 needs a
  // security to open the dialog for.
  if (list.GetItemCount() == 0) {
    const int row = list.InsertRow(0, "20001", 0, RGB(250, 250, 250));
    list.SetRowZqdm(row, kStock);
    list.SetRowZqmc(row, "浦发银行");
    list.SetRowNscflag(row, 1);
  }
  // Starts from pane 0, so that finding pane 1 afterwards shows the message made the switch.
  Panel().SwitchLowerPane(0);
  ::SendMessage(PanelWnd(), WM_OPEN_ZYZS, 2, 0);
  Advance(50);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Panel().m_nLowerPane, 1);
  EXPECT_EQ(Panel().m_listZh.GetRowZqdm(0), kStock) << "the accounts list was refilled for the security";
}

TEST_F(Presets, AutomaticTradingSettingsRenewTheCaptionsOnlyAfterOk) {
  ASSERT_EQ(GetAutoTradeDialogRunner(), AutoTradeDialogEntry());
  auto caption = [this](UINT id) { return Text(id); };
  EXPECT_EQ(caption(vip::kReverseBuy), "启用反手买");
  int button = IDCANCEL;
  fyx::ui::SetModalHook([&](HWND dlg, int id, const std::string&) {
    if (id != 7009) return false;
    ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    return true;
  });
  // Changed behind the panel's back, so the caption is now out of date and shows whether the panel
  // renewed it.
  SysSettings.BFSMR = 1;
  Click(vip::kAutoSet);
  EXPECT_EQ(caption(vip::kReverseBuy), "启用反手买") << "cancel renews nothing";
  button = IDOK;
  Click(vip::kAutoSet);
  // The expected caption is worked out from the setting as it stands after OK, because the dialog
  // may write its own values. A flag that is on gives the caption for switching it off.
  EXPECT_EQ(caption(vip::kReverseBuy), SysSettings.BFSMR ? "禁用反手买" : "启用反手买");
  EXPECT_EQ(caption(vip::kTimeSliced), SysSettings.BFSTIMEWT ? "禁用分时委托" : "启用分时委托");
}

TEST_F(Presets, ASwitchFlipsItsFlagCaptionAndStoredKeyAndABoxStoresItsOwnState) {
  auto caption = [this](UINT id) { return Text(id); };
  // Nothing stored: reverse orders off, time-sliced orders on, both boxes
  // ticked.
  EXPECT_EQ(caption(vip::kReverseBuy), "启用反手买");
  EXPECT_EQ(caption(vip::kReverseSell), "启用反手卖");
  EXPECT_EQ(caption(vip::kTimeSliced), "禁用分时委托");
  EXPECT_EQ(::IsDlgButtonChecked(PanelWnd(), static_cast<int>(vip::kBuyReverseCheck)), BST_CHECKED);
  EXPECT_EQ(::IsDlgButtonChecked(PanelWnd(), static_cast<int>(vip::kSellReverseCheck)), BST_CHECKED);
  struct Case {
    UINT id;
    // A pointer to member lets one loop body read and write a different flag for each button.
    BOOL SysSettingsBlock::*flag;
    const char* on;
    const char* off;
  };
  const Case cases[] = {{vip::kReverseBuy, &SysSettingsBlock::BFSMR, "禁用反手买", "启用反手买"},
                        {vip::kReverseSell, &SysSettingsBlock::BFSMC, "禁用反手卖", "启用反手卖"},
                        {vip::kTimeSliced, &SysSettingsBlock::BFSTIMEWT, "禁用分时委托", "启用分时委托"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.on);
    const BOOL start = SysSettings.*(c.flag);
    Click(c.id);
    EXPECT_EQ(SysSettings.*(c.flag), start ? 0 : 1);
    EXPECT_EQ(caption(c.id), start ? c.off : c.on) << "the caption names the next click's action";
    // With a flag that starts at 0, the click makes it 1, this line sets it to 0 again, and the
    // load must return 1. Without this step a click that stored nothing would pass.
    SysSettings.*(c.flag) = start;  // the stored key brings the new value back
    LoadSysSettings(&Port(), SYSSET_VIPT0TRADE);
    EXPECT_EQ(SysSettings.*(c.flag), start ? 0 : 1);
    Click(c.id);
    EXPECT_EQ(SysSettings.*(c.flag), start);
    EXPECT_EQ(caption(c.id), start ? c.on : c.off);
  }

  // The box's click stores the box's state, and a later write of the
  // members to the controls keeps the box as stored.
  const UINT box = vip::kBuyReverseCheck;
  const UINT before = ::IsDlgButtonChecked(PanelWnd(), static_cast<int>(box));
  Click(box);
  const UINT after = ::IsDlgButtonChecked(PanelWnd(), static_cast<int>(box));
  ASSERT_NE(after, before);
  EXPECT_EQ(SysSettings.BFSSELL, after == BST_CHECKED ? 1 : 0);
  Panel().ShowData();
  EXPECT_EQ(::IsDlgButtonChecked(PanelWnd(), static_cast<int>(box)), after);
  // 7 is a value no click stores, so getting 0 or 1 back proves that the load read the stored key.
  SysSettings.BFSSELL = 7;
  LoadSysSettings(&Port(), SYSSET_VIPT0TRADE);
  EXPECT_EQ(SysSettings.BFSSELL, after == BST_CHECKED ? 1 : 0);
}

}  // namespace
}  // namespace vip_test
