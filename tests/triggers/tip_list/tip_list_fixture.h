// The tip list of a logged-in module on the simulated host: account 10001
// logged in and active, the refresh event having built the tip list hidden
// (as it does a second after the login), and order-thread starts recorded
// instead of run: each start takes the record over (it is freed) unless the
// test makes the starts fail.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_registry.h"
#include "module/client_info.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "module/ymd_notices.h"
#include "platform/ui/driver.h"
#include "platform/ui/window.h"
#include "tests/core/login/login_fixture.h"
#include "triggers/tip_list.h"
#include "triggers/triggered_order.h"

namespace tip_list_test {

struct Start {
  THREAD_PROC proc;
  int priority;
  int kind;
  void* preset;  // the record's YmdInfo or ZyzsInfo
  HWND replyWnd;
  int reply;
  int pinned;  // the start's pin of the account came with the record
};

inline std::vector<Start>& Starts() {
  static std::vector<Start> starts;
  return starts;
}
inline bool& StartsFail() {
  static bool fail = false;
  return fail;
}

struct StartedThread : Thread {};

inline Thread* RecordingStart(THREAD_PROC proc, void* param, int priority) {
  if (StartsFail()) return nullptr;
  auto* t = static_cast<TriggeredOrder*>(param);
  void* preset = t->nKind == kTriggeredPreset ? static_cast<void*>(t->pYmdInfo) : static_cast<void*>(t->pZyzsInfo);
  Starts().push_back({proc, priority, t->nKind, preset, t->hReplyWnd, t->bReply, t->bAccountPinned});
  // The thread's: it takes the record over and lets go of the start's pin.
  if (t->bAccountPinned) {
    int state = FALSE;
    PinAccount(t->pClientInfo, &state);
  }
  delete t;
  static StartedThread thread;
  return &thread;
}

class TipListFixture : public login_test::LoginFixture {
 public:
  static constexpr const char* kAccountId = "10001";

  void SetUp() override {
    Starts().clear();
    StartsFail() = false;
    previousStart_ = SetTipOrderThreadStart(&RecordingStart);
    ASSERT_TRUE(harness_->Initialise());
    Host().AddStock("600000", "浦发银行", 10.00, 1);
    Host().AddStock("000001", "平安银行", 12.00, 0);
    hostsim::AccountSetup setup;
    setup.userId = "u10001";
    setup.accountId = kAccountId;
    setup.funds = 100000;
    client_ = Host().AddAccount(setup);
    ASSERT_NE(client_, nullptr);
    harness_->Login(client_);
    harness_->SetActive(client_);
    ASSERT_NE(Account(), nullptr);
    fyx::ui::PumpFor(1200);
    harness_->Refresh();  // builds the tip list
    fyx::ui::PumpUntilIdle();
    ASSERT_NE(addin_->m_pTipList, nullptr);
    ASSERT_NE(g_hTipListWnd.load(), nullptr);
  }

  void TearDown() override {
    if (client_ != nullptr && RecordOf(client_) != nullptr) harness_->Logout(client_);
    fyx::ui::PumpFor(100);
    SetTipOrderThreadStart(previousStart_);
  }

  ClientInfo* Account() const { return RecordOf(client_); }
  CYmdTipDlg& Dlg() { return *reinterpret_cast<CYmdTipDlg*>(addin_->m_pTipList); }
  CTradeListCtrl& List() { return Dlg().m_list; }
  HWND Wnd() { return Dlg().GetSafeHwnd(); }

  // A preset order that stays the test's (the rows only point at it).
  YmdInfo& Preset(const char* code = "600000", const char* name = "浦发银行") {
    YmdInfo& y = presets_.emplace_back();
    std::snprintf(y.zqdm, sizeof y.zqdm, "%s", code);
    std::snprintf(y.zqmc, sizeof y.zqmc, "%s", name);
    y.BRUNNING = 1;
    y.bbusy = 1;  // taken by the engine that fired it
    y.wtsl = 1000;
    y.xsflag = 2;
    y.setcode = 1;
    y.bspeckwtjg = TRUE;  // a fixed price: listed whatever the quote
    y.dspeckwtjg = 10.5;
    y.cfjg = 10.5;
    return y;
  }
  ZyzsInfo& Rule() {
    ZyzsInfo& z = rules_.emplace_back();
    z.bzy = 1;
    z.bzs = 1;
    z.bhl = 1;
    z.bbusy = 1;
    return z;
  }

  TriggeredOrder* PresetRecord(YmdInfo& y, ClientInfo* rec = nullptr) {
    auto* t = new TriggeredOrder();
    t->nKind = kTriggeredPreset;
    t->pClientInfo = rec ? rec : Account();
    t->pYmdInfo = &y;
    t->nPriceKind = 5;
    return t;
  }

  // A take-profit sell of quantity of the holding code (market 1, two
  // decimals), priced at the last price.
  TriggeredOrder* RuleRecord(ZyzsInfo& z, const char* code = "600000", long long quantity = 1000) {
    auto* t = new TriggeredOrder();
    t->nKind = kTriggeredZyzs;
    t->pClientInfo = Account();
    t->pZyzsInfo = &z;
    t->nPriceKind = 5;
    std::snprintf(t->order.zqdm, sizeof t->order.zqdm, "%s", code);
    t->order.quantity = quantity;
    t->order.market = 1;
    t->order.decimals = 2;
    return t;
  }

  // What a worker does: sends the record while the window exists.
  void Trigger(TriggeredOrder* t) {
    ASSERT_NE(g_hTipListWnd.load(), nullptr);
    ::SendMessage(g_hTipListWnd.load(), WM_YMD_TRIGGERED, reinterpret_cast<WPARAM>(t), 0);
  }
  void TriggerPreset(YmdInfo& y) { Trigger(PresetRecord(y)); }

  int Rows() { return List().GetItemCount(); }
  int Status(int row) { return List().GetRowStatusOr1(row); }
  std::string Cell(int row, int column) { return List().GetCellText(row, column); }

  // A removal notice as the list maintenance sends it.
  void Notice(UINT msg, ClientInfo* rec, std::vector<void*> records) {
    auto* block = new void*[1 + records.size()];
    block[0] = rec;
    for (size_t i = 0; i < records.size(); ++i) block[1 + i] = records[i];
    SendClaimedNotice(Wnd(), msg, block, static_cast<LPARAM>(records.size()));
  }

  hostsim::SimClient* client_ = nullptr;
  std::deque<YmdInfo> presets_;
  std::deque<ZyzsInfo> rules_;
  TipOrderThreadStart previousStart_ = nullptr;
};

}  // namespace tip_list_test
