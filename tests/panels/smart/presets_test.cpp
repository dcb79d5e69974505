// Conditional presets: one per group account with that account's share of
// the typed total, stored for the trigger engine and shown in list 8858.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/smart_panel_seams.h"
#include "host/request_functions.h"
#include "hostsim/gui_helper.h"
#include "module/list_records.h"
#include "services/account_lists.h"
#include "tests/panels/smart/smart_fixture.h"
#include "triggers/trigger_time_factory.h"

namespace zn_test {
namespace {

// Drives the panel through its own controls and then reads back what was stored, so a test covers
// the whole way from the click to the account's list. The tests compare counts taken before and
// after a click instead of assuming that an account's list starts empty.
class Presets : public SmartFixture {
 protected:
  // A dip buy of 1000 over the group, stored and listed.
  void DipBuyPresets() {
    // The order matters: the fixed volume is written straight into the settings, so the maximum
    // has to be worked out again before the click that spreads the typed quantity by it.
    SetUpBuyCode();
    ClickItem(zn::kBuyFixedQty);
    SysSettings.FIXBUYVOL = 3000;
    Panel().UpdateMaxBuyable();
    SetText(zn::kBuyPrice, "10.20");
    SetText(zn::kBuyQty, "1000");
    ClickItem(zn::kDipBuy);
    Advance(50);
  }
  // Copies the records while holding the account's preset lock, so a test can examine them after
  // the lock is released. The result is a snapshot: a later click shows up in a new call, not in
  // an earlier copy.
  std::vector<YmdInfo> Stored(int i) {
    std::vector<YmdInfo> out;
    ClientInfo* rec = Account(i);
    ScopedLock lock(*rec->pYmdLock);
    for (const YmdInfo* y : rec->YmdList) out.push_back(*y);
    return out;
  }
};

// The trigger-time dialog through the panel's seam, its answer set by the
// test.
class TimedPresets : public Presets {
 protected:
  // These are static because the seam takes a plain function pointer, which cannot carry a fixture
  // object. They therefore outlive a test, and SetUp has to reset them.
  static inline TriggerTimeChoice answer;
  static inline INT_PTR result = IDOK;
  static inline int runs = 0;
  // Counts the call and fills the caller's choice unless the result is IDCANCEL, so a cancelled
  // run hands over no times that could be stored by mistake.
  static INT_PTR Fake(const HostHelpers&, HWND, TriggerTimeChoice* out) {
    ++runs;
    if (result != IDCANCEL) *out = answer;
    return result;
  }
  // The base fixture comes up first, so the runner returned by the exchange is the one in place
  // after that start. It is kept for TearDown.
  void SetUp() override {
    Presets::SetUp();
    runs = 0;
    result = IDOK;
    answer = {};
    previous_ = SetTriggerTimeDialogRunner(&Fake);
  }
  // Puts the earlier runner back before the base fixture goes down, so the fake does not reach
  // later tests.
  void TearDown() override {
    SetTriggerTimeDialogRunner(previous_);
    Presets::TearDown();
  }
  TriggerTimeDialogRunner previous_ = nullptr;
};

// The fake is already installed when the body runs, so the check uses the runner that SetUp's
// exchange returned.
TEST_F(TimedPresets, TheModuleRunsTheTriggerTimeDialog) {
  EXPECT_EQ(previous_, TriggerTimeDialogEntry());
}

// The same button yields two kinds by the dialog's mode: 0 stores type 5 with the trigger time, 1
// stores type 7 with start, end and interval. The price 10.20 is typed in both cases, yet the
// stored trigger price must be 0.
TEST_F(TimedPresets, ATimedBuyStoresTheMomentATimeSlicedOneItsWindowNeitherAPrice) {
  struct Case {
    const char* what;
    UINT button;
    int mode;
    int mdtype;
    double cfjg;
  };
  const Case cases[] = {{"timed buy", zn::kTimedBuy, 0, 5, 0.0}, {"time-sliced buy", zn::kTimedBuy, 1, 7, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool buy = c.button == zn::kTimedBuy;
    Type(buy ? zn::kBuyCode : zn::kSellCode, kStock);
    Advance(1500);
    answer.nMode = c.mode;
    answer.trigger = {2026, 1, 5, 14, 30, 0};
    answer.start = {2026, 1, 5, 10, 0, 0};
    answer.end = {2026, 1, 5, 11, 0, 0};
    answer.strInterval = "30";
    answer.bEveryDay = 1;
    // Taken anew in each pass, because the record stored by the first case is still in the list
    // during the second.
    const size_t before = Stored(0).size();
    SetText(buy ? zn::kBuyPrice : zn::kSellPrice, "10.20");
    SetText(buy ? zn::kBuyQty : zn::kSellQty, "1000");
    ClickItem(c.button);
    Advance(50);
    ASSERT_EQ(runs, 1);
    runs = 0;
    const auto a = Stored(0);
    ASSERT_EQ(a.size(), before + 1);
    const YmdInfo& y = a.back();
    EXPECT_EQ(y.mdfs, 1);
    EXPECT_EQ(y.mdtype, c.mdtype);
    EXPECT_DOUBLE_EQ(y.cfjg, c.cfjg);
    if (c.mode == 0) {
      EXPECT_EQ(y.cfsj.hour, 14);
      EXPECT_EQ(y.cfsj.minute, 30);
    } else {
      EXPECT_EQ(y.fsstartsj.hour, 10);
      EXPECT_EQ(y.fsendsj.hour, 11);
      // The interval is given as the text "30" and must be stored as a number.
      EXPECT_EQ(y.fsspan, 30);
      EXPECT_EQ(y.bperday, 1);
      EXPECT_GT(y.flastfssj.year, 2000) << "the last slice starts now";
    }
    EXPECT_EQ(Panel().m_listYmd.GetRowPymdInfo(0) != nullptr, true);
    // The new preset is expected in the top row. Its condition cell shows 14:30:00 for the timed
    // buy and the window's start, 10:00:00, for the sliced one.
    EXPECT_NE(Panel().m_listYmd.GetCellText(0, 4).find(c.mode == 0 ? "14:30:00" : "10:00:00"), std::string::npos);
    EXPECT_FALSE(Panel().RequestsOut());
  }
}

TEST_F(TimedPresets, CancellingTheDialogStoresNothingAndKeepsTheQuantity) {
  SetUpBuyCode();
  result = IDCANCEL;
  const size_t before = Stored(0).size();
  SetText(zn::kBuyPrice, "10.20");
  SetText(zn::kBuyQty, "1000");
  ClickItem(zn::kTimedBuy);
  Advance(50);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Stored(0).size(), before);
  // A stored preset empties this box, as the chase buy test shows, so the remaining 1000 tells
  // that the cancel ended the click before that step.
  EXPECT_EQ(Text(zn::kBuyQty), "1000");
  EXPECT_FALSE(Panel().RequestsOut());
}

// The fixed volume holds an account to 3000, so 5000 does not fit in one account and both must get
// a record. The test fixes the sum of the two shares, not how they are divided.
TEST_F(Presets, AChaseBuySpreadsTheTotalOverTheGroup) {
  SetUpBuyCode();
  ClickItem(zn::kBuyFixedQty);
  SysSettings.FIXBUYVOL = 3000;
  Panel().UpdateMaxBuyable();
  const size_t before0 = Stored(0).size(), before1 = Stored(1).size();
  SetText(zn::kBuyPrice, "10.20");
  SetText(zn::kBuyQty, "5000");
  ClickItem(zn::kChaseBuy);
  Advance(50);
  const auto a = Stored(0), b = Stored(1);
  ASSERT_EQ(a.size(), before0 + 1);
  ASSERT_EQ(b.size(), before1 + 1);
  const YmdInfo& pa = a.back();
  const YmdInfo& pb = b.back();
  EXPECT_EQ(pa.wtsl + pb.wtsl, 5000) << "the shares add up to the total";
  EXPECT_EQ(pa.mdtype, 0);
  EXPECT_EQ(pa.bsflag, 0);
  EXPECT_DOUBLE_EQ(pa.cfjg, 10.20);
  EXPECT_EQ(std::string(pa.zqdm), kStock);
  EXPECT_EQ(Panel().m_listYmd.GetItemCount(), 2);
  EXPECT_EQ(Text(zn::kBuyQty), "") << "the quantity is emptied";
  EXPECT_FALSE(Panel().RequestsOut());
}

// What the spread over the group cannot give is said with its quantity:
// a total above every account's maximum (shared in proportion, each share
// rounded to lots) and a total whose rest is below one lot.
TEST_F(Presets, TheSpreadsRestIsSaid) {
  fyx::ui::SetMessageBoxPolicy(hostsim::AlwaysAnswer(IDOK));
  SetUpBuyCode();
  ClickItem(zn::kBuyAllIn);
  Panel().UpdateMaxBuyable();
  for (long long total : {90000LL, 5050LL}) {
    SCOPED_TRACE(total);
    // Cleared in each pass so that the count of one box below belongs to the current total alone.
    fyx::ui::ClearRecordedMessageBoxes();
    const size_t before0 = Stored(0).size(), before1 = Stored(1).size();
    SetText(zn::kBuyPrice, "10.20");
    SetText(zn::kBuyQty, std::to_string(total));
    ClickItem(zn::kChaseBuy);
    Advance(50);
    long long stored = 0;
    const auto a = Stored(0), b = Stored(1);
    // Summing starts at the earlier size, so presets from the previous pass are left out. With
    // lots of 100, a total of 5050 can store at most 5000, and the box must then name at least 50
    // shares.
    for (size_t i = before0; i < a.size(); ++i) stored += a[i].wtsl;
    for (size_t i = before1; i < b.size(); ++i) stored += b[i].wtsl;
    ASSERT_GT(stored, 0);
    ASSERT_LT(stored, total) << "the case leaves a rest";
    ASSERT_EQ(hostsim::HostBoxes().size(), 1u);
    EXPECT_NE(hostsim::HostBoxes()[0].text.find(std::to_string(total - stored) + "股未能分配"), std::string::npos)
        << hostsim::HostBoxes()[0].text;
  }
}

TEST_F(Presets, BadEntriesStoreNothing) {
  SetUpBuyCode();
  // No quote refills the emptied price meanwhile.
  Host().Requests().SetPolicy(host::fn::kQuote, hostsim::FunctionPolicy::Drop());
  // The drop policy does not recall a quote already on its way, so this wait lets such an answer
  // land before the price is typed.
  Advance(6000);
  const size_t before = Stored(0).size();
  struct Case {
    const char* what;
    const char* price;
    const char* qty;
    UINT focus;
  };
  // Each case spoils one entry and leaves the other good, so the focus must land on the box at
  // fault.
  const Case cases[] = {{"zero price", "0", "1000", zn::kBuyPrice}, {"no quantity", "10.20", "", zn::kBuyQty}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetText(zn::kBuyPrice, c.price);
    SetText(zn::kBuyQty, c.qty);
    ClickItem(zn::kChaseBuy);
    Advance(20);
    EXPECT_EQ(Stored(0).size(), before);
    EXPECT_EQ(::GetFocus(), Item(c.focus));
    EXPECT_FALSE(Panel().RequestsOut());
  }
}

// Neither account has shares of this stock to sell, so the typed 1000 ends up with nobody.
TEST_F(Presets, ASellPresetSkipsAccountsWithNothingToSell) {
  Type(zn::kSellCode, kStock);
  Advance(1500);
  const size_t before0 = Stored(0).size(), before1 = Stored(1).size();
  SetText(zn::kSellPrice, "9.50");
  SetText(zn::kSellQty, "1000");
  ClickItem(zn::kStopLoss);
  Advance(50);
  EXPECT_EQ(Stored(0).size(), before0);
  EXPECT_EQ(Stored(1).size(), before1);
}

}  // namespace
}  // namespace zn_test

namespace zn_test {
namespace {

// Stopping a preset from the list changes the stored record under the
// account's preset lock and saves it; the row leaves the list; a rebuild
// shows only running presets.
TEST_F(Presets, ADoubleClickStopsThePresetAndSavesIt) {
  DipBuyPresets();
  ASSERT_GE(Panel().m_listYmd.GetItemCount(), 1);
  const int rows = Panel().m_listYmd.GetItemCount();
  // Read before the double click, since the row is gone afterwards and row 0 may then belong to
  // the other account.
  ClientInfo* rec = Panel().m_listYmd.GetRowPclientinfo(0);
  ASSERT_NE(rec, nullptr);
  Panel().m_listYmd.SelectRow(0);
  LRESULT result = 1;
  Panel().OnDblclkYmdList(nullptr, &result);
  EXPECT_EQ(Panel().m_listYmd.GetItemCount(), rows - 1);
  {
    ScopedLock lock(*rec->pYmdLock);
    ASSERT_FALSE(rec->YmdList.empty());
    EXPECT_EQ(static_cast<int>(rec->YmdList.back()->BRUNNING), 0);
  }
  // The saved list holds the stopped state: reloading it keeps it stopped.
  ExchangeYmdList(rec, TRUE);
  {
    // The last record is looked up again, so the check does not lean on a record pointer from
    // before the reload.
    ScopedLock lock(*rec->pYmdLock);
    ASSERT_FALSE(rec->YmdList.empty());
    EXPECT_EQ(static_cast<int>(rec->YmdList.back()->BRUNNING), 0);
  }
  // The stopped record is still in the account's list, so an unchanged row count shows that the
  // rebuild passes over it.
  Panel().RebuildYmdList();
  EXPECT_EQ(Panel().m_listYmd.GetItemCount(), rows - 1);
}


// A record placed already (finished) or being placed (busy) by another
// window or the engine is never switched back on: the next login would
// place it a second time.
TEST_F(Presets, ADoubleClickNeverSwitchesOnAPlacedOrBusyPreset) {
  DipBuyPresets();
  struct Case {
    const char* what;
    int finished, busy;
  };
  const Case cases[] = {{"placed", 1, 0}, {"being placed", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GE(Panel().m_listYmd.GetItemCount(), 1);
    ClientInfo* rec = Panel().m_listYmd.GetRowPclientinfo(0);
    ASSERT_NE(rec, nullptr);
    // The row points at the stored record itself, not a copy, so the changes below are what the
    // double click finds. The record is read again after the click, which relies on the handler
    // leaving it in the account's list.
    auto* stored = static_cast<YmdInfo*>(Panel().m_listYmd.GetRowPymdInfo(0));
    ASSERT_NE(stored, nullptr);
    {
      ScopedLock lock(*rec->pYmdLock);
      // Sets the state another window would leave behind: the record is already switched off while
      // this panel's row still shows it. A handler that merely toggled the flag would turn it on
      // again.
      stored->BRUNNING = 0;
      stored->bfinished = c.finished;
      stored->bbusy = c.busy;
    }
    Panel().m_listYmd.SelectRow(0);
    LRESULT result = 1;
    Panel().OnDblclkYmdList(nullptr, &result);
    {
      ScopedLock lock(*rec->pYmdLock);
      EXPECT_EQ(static_cast<int>(stored->BRUNNING), 0);
      // Cleared under the same lock, so the record does not stay marked as being placed once the
      // check is done.
      stored->bbusy = 0;
    }
    if (c.busy) Panel().m_listYmd.DeleteRow(0);
  }
}

}  // namespace
}  // namespace zn_test
