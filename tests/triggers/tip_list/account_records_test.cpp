// Rows of an account that logs out: they end with the logout, before a
// later logout can free the account's records, and their preset or rule
// stays stored and armed. A row's order thread keeps the account's records
// alive (its pin) until it has ended, and then places nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resources/tip_list_dialog.h"
#include "tests/triggers/tip_list/tip_list_fixture.h"
#include "triggers/auto_trade.h"
#include "triggers/record_removal.h"

namespace tip_list_test {
namespace {

// Starts that keep their record (and the account's pin) until the test runs
// the routine itself.
std::vector<TriggeredOrder*>& Held() {
  static std::vector<TriggeredOrder*> held;
  return held;
}
Thread* HoldingStart(THREAD_PROC, void* param, int) {
  Held().push_back(static_cast<TriggeredOrder*>(param));
  static StartedThread thread;
  return &thread;
}

class TipListAccountRecords : public TipListFixture {
 public:
  void SetUp() override {
    TipListFixture::SetUp();
    Held().clear();
    second_ = AddAccount("20002");
    third_ = AddAccount("30003");
    harness_->Login(second_);
    harness_->Login(third_);
    ASSERT_NE(RecordOf(second_), nullptr);
    ASSERT_NE(RecordOf(third_), nullptr);
  }

  // A preset and a rule in 10001's own lists, each fired into a row.
  void ListBothKinds() {
    ClientInfo* rec = Account();
    preset_ = new YmdInfo(Preset());
    rule_ = new ZyzsInfo(Rule());
    std::snprintf(rule_->zqdm, sizeof rule_->zqdm, "%s", "600000");
    rule_->bhl = 0;
    rule_->setcode = 1;
    rule_->xsflag = 2;
    {
      ScopedLock lock(*rec->pYmdLock);
      rec->YmdList.push_back(preset_);
    }
    {
      ScopedLock lock(*rec->pZyzsLock);
      rec->ZyzsList.push_back(rule_);
      rec->ZyzsIndex[rule_->zqdm] = rule_;
    }
    TriggerPreset(*preset_);
    Trigger(RuleRecord(*rule_, "600000", 100));
    ASSERT_EQ(Rows(), 2);
    ASSERT_EQ(Status(0), kTipRowPreset);
    ASSERT_EQ(Status(1), kTipRowZyzs);
  }

  int Orders() {
    int n = 0;
    for (const auto& r : Host().Requests().Sent()) n += r.function == 202;
    return n;
  }

  static bool Parked(const ClientInfo* rec) {
    ScopedLock lock(LogoutMapLock);
    for (const auto& [key, r] : LogoutMap)
      if (r == rec) return true;
    return false;
  }

  // 10001 logs out; once the workers have passed, 20002 does, which frees
  // the records 10001's logout parked unless something still holds them.
  void BothLogOut() {
    harness_->Logout(client_);
    fyx::ui::PumpFor(12000);
    harness_->Logout(second_);
  }

  hostsim::SimClient* second_ = nullptr;
  hostsim::SimClient* third_ = nullptr;
  YmdInfo* preset_ = nullptr;  // 10001's, freed with its record
  ZyzsInfo* rule_ = nullptr;
};

TEST_F(TipListAccountRecords, TheLogoutEndsItsAccountsRowsAndTheStoredRecordsStayArmed) {
  enum Then { kCancel, kConfirm, kDoubleClick, kLastLogout };
  for (Then then : {kCancel, kConfirm, kDoubleClick, kLastLogout}) {
    SCOPED_TRACE(then);
    if (then != kCancel) {
      harness_->Login(client_);
      harness_->Login(second_);
      ASSERT_NE(Account(), nullptr);
    }
    Starts().clear();
    ListBothKinds();
    TriggerPreset(Preset());  // a row of 10001 whose preset is not in its list
    ClientInfo* gone = Account();
    harness_->Logout(client_);
    // The rows end with the logout itself, while the record is parked.
    ASSERT_TRUE(Parked(gone));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Status(i), kTipRowDone) << i;
      EXPECT_EQ(List().GetRowPymdInfo(i), nullptr) << i;
    }
    EXPECT_EQ(preset_->bbusy, 0);
    EXPECT_EQ(preset_->BRUNNING, 1) << "still armed";
    EXPECT_EQ(rule_->bbusy, 0);
    EXPECT_EQ(rule_->bzy, 1) << "still armed";

    fyx::ui::PumpFor(12000);
    harness_->Logout(second_);
    EXPECT_FALSE(Parked(gone)) << "the second logout freed what the first parked";
    // What the trader may do now reaches no record of 10001.
    if (then == kCancel || then == kConfirm) {
      Dlg().OnSelectAll();
      ::SendMessage(Wnd(), WM_COMMAND, MAKEWPARAM(then == kCancel ? IDC_TIP_CANCEL : IDC_TIP_CONFIRM, BN_CLICKED), 0);
    } else if (then == kDoubleClick && Rows() > 0) {
      List().SelectRow(0);
      Dlg().OnDblclkList(nullptr, nullptr);
    }
    EXPECT_TRUE(Starts().empty()) << "no order thread for an account that has gone";
    EXPECT_EQ(Rows(), 0) << "the clean-up took the ended rows away";
  }
  // The last account's logout destroys the list with nothing left in it.
  harness_->Logout(third_);
  EXPECT_EQ(g_hTipListWnd.load(), nullptr);

  // Stored as they were: both are armed at the next login.
  // (One preset and one rule a round, each round's login loading those before.)
  harness_->Login(client_);
  ClientInfo* back = Account();
  ASSERT_NE(back, nullptr);
  {
    ScopedLock lock(*back->pYmdLock);
    ASSERT_EQ(back->YmdList.size(), 4u);
    for (const YmdInfo* y : back->YmdList) EXPECT_EQ(y->BRUNNING, 1);
  }
  ScopedLock lock(*back->pZyzsLock);
  ASSERT_EQ(back->ZyzsList.size(), 4u);
  for (const ZyzsInfo* z : back->ZyzsList) EXPECT_EQ(z->bzy, 1);
}

// A record ended elsewhere while a row holds it (the trader deleted it in
// another window): the list maintenance tells the list, the row ends, and
// the record leaves the account's list; nothing can confirm it any more.
TEST_F(TipListAccountRecords, AnEndedRecordThatARowHoldsEndsTheRowAndLeavesTheList) {
  ListBothKinds();
  ClientInfo* rec = Account();
  {
    ScopedLock lock(*rec->pYmdLock);
    preset_->BRUNNING = 0;
  }
  {
    ScopedLock lock(*rec->pZyzsLock);
    rule_->bzy = rule_->bzs = rule_->bhl = FALSE;
  }
  std::vector<YmdInfo*> presets(kTriggerBatch);
  std::vector<ZyzsInfo*> rules(kTriggerBatch);
  RemoveYmdRecord(rec, presets.data());
  RemoveZyzsRecord(rec, rules.data());
  EXPECT_EQ(Status(0), kTipRowDone);
  EXPECT_EQ(Status(1), kTipRowDone);
  {
    ScopedLock lock(*rec->pYmdLock);
    EXPECT_TRUE(rec->YmdList.empty());
  }
  {
    ScopedLock lock(*rec->pZyzsLock);
    EXPECT_TRUE(rec->ZyzsList.empty());
  }
  Dlg().OnSelectAll();
  Dlg().OnConfirmChecked();
  EXPECT_TRUE(Starts().empty());
}

TEST_F(TipListAccountRecords, AnOrderThreadKeepsTheAccountUntilItEndsAndThenPlacesNothing) {
  SetTipOrderThreadStart(&HoldingStart);
  ListBothKinds();
  Dlg().OnConfirmChecked();
  ASSERT_EQ(Held().size(), 2u);
  ClientInfo* gone = Account();
  EXPECT_EQ(Held()[0]->bAccountPinned, 1);
  BothLogOut();
  EXPECT_TRUE(Parked(gone)) << "pinned for the threads: not freed";

  // The threads run only now: the account has logged out, nothing is placed.
  for (TriggeredOrder* t : Held()) AutoTradeProc(t);
  Held().clear();
  EXPECT_EQ(Orders(), 0);
  // With the pins gone a later logout frees the record.
  fyx::ui::PumpFor(12000);
  hostsim::SimClient* fourth = AddAccount("40004");
  harness_->Login(fourth);
  harness_->Logout(fourth);
  EXPECT_FALSE(Parked(gone));
  harness_->Logout(third_);
}

}  // namespace
}  // namespace tip_list_test
