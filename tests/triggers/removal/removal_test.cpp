// The list maintenance of the trigger workers: what is handed out, which
// open windows hear of ended records (each with a block of its own), and
// that only records every window was told of are removed and the list saved.
#include "triggers/record_removal.h"

#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/fills_worker.h"
#include "module/list_records.h"
#include "module/ymd_notices.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "tests/accounts/order_fixture.h"

namespace {

struct Heard {
  HWND wnd;
  UINT msg;
  void* block;  // the receiver's, kept in g_blocks until the test ends
  void* account;
  std::vector<void*> records;
  LPARAM lp;
};
std::vector<Heard> g_heard;
std::vector<std::unique_ptr<void*[]>> g_blocks;
// Run on receipt of WM_YMD_DONE, as another thread might act meanwhile.
void (*g_onDone)() = nullptr;

LRESULT ListenerProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_YMD_DONE || msg == WM_ZYZS_CHANGED) {
    // Every block is offered for its window to claim.
    EXPECT_TRUE(ClaimYmdNotice(reinterpret_cast<void**>(wp)));
    std::unique_ptr<void*[]> block(reinterpret_cast<void**>(wp));
    Heard x{h, msg, block.get(), block[0], {}, lp};
    for (LPARAM i = 1; i <= lp; ++i) x.records.push_back(block[i]);
    g_heard.push_back(x);
    g_blocks.push_back(std::move(block));
    if (g_onDone) g_onDone();
    return 0;
  }
  if (msg == WM_LIST_REFRESH) {
    g_heard.push_back({h, msg, nullptr, nullptr, {}, lp});
    return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

class RecordRemoval : public accounts_test::OrderFixture {
 protected:
  RecordRemoval() {
    g_heard.clear();
    g_onDone = nullptr;
    WNDCLASS wc = {};
    wc.lpfnWndProc = &ListenerProc;
    wc.lpszClassName = "RemovalTestListener";
    RegisterClass(&wc);
  }
  ~RecordRemoval() override {
    for (auto* w : {&g_hTipListWnd, &g_hVipPanelWnd, &g_hZnjyPanel, &YtdPanelWnd, &QhYmdPanelWnd}) *w = nullptr;
    for (HWND h : windows_) DestroyWindow(h);
    g_heard.clear();
    g_blocks.clear();
    g_onDone = nullptr;
  }

  HWND Open(std::atomic<HWND>& slot) {
    HWND h = CreateWindow("RemovalTestListener", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(h, nullptr);
    windows_.push_back(h);
    slot = h;
    return h;
  }

  YmdInfo* AddYmd(const char* code, int qty = 100, BOOL futures = FALSE) {
    auto* y = new YmdInfo();
    std::snprintf(y->zqdm, sizeof y->zqdm, "%s", code);
    y->BRUNNING = 1;
    y->wtsl = qty;
    y->bqhflag = futures;
    ScopedLock lock(*rec_->pYmdLock);
    y->nymdid = rec_->nYmdSerial++;
    rec_->YmdList.push_back(y);
    rec_->YmdIndex[std::to_string(y->nymdid) + "|" + code] = y;
    return y;
  }
  ZyzsInfo* AddZyzs(const char* code) {
    auto* z = new ZyzsInfo();
    std::snprintf(z->zqdm, sizeof z->zqdm, "%s", code);
    z->bzy = TRUE;
    ScopedLock lock(*rec_->pZyzsLock);
    rec_->ZyzsList.push_back(z);
    rec_->ZyzsIndex[code] = z;
    return z;
  }
  std::vector<YmdInfo*> YmdList() {
    ScopedLock lock(*rec_->pYmdLock);
    return {rec_->YmdList.begin(), rec_->YmdList.end()};
  }
  std::vector<ZyzsInfo*> ZyzsList() {
    ScopedLock lock(*rec_->pZyzsLock);
    return {rec_->ZyzsList.begin(), rec_->ZyzsList.end()};
  }
  static std::vector<Heard> HeardBy(HWND h) {
    std::vector<Heard> out;
    for (const Heard& x : g_heard)
      if (x.wnd == h) out.push_back(x);
    return out;
  }
  hostsim::SimXmlProfile& Profile() { return client_->User()->Profile(); }

  YmdInfo* ymds_[kTriggerBatch + 1] = {};
  ZyzsInfo* rules_[kTriggerBatch] = {};
  std::vector<HWND> windows_;
};

TEST_F(RecordRemoval, ArmedFreePresetsAreHandedOutAndNothingIsToldOrSaved) {
  YmdInfo* a = AddYmd("600000");
  YmdInfo* busy = AddYmd("600001");
  busy->bbusy = 1;
  YmdInfo* b = AddYmd("600002");
  Open(g_hTipListWnd);
  EXPECT_EQ(RemoveYmdRecord(rec_, ymds_), 2);
  EXPECT_EQ(ymds_[0], a);
  EXPECT_EQ(ymds_[1], b);
  EXPECT_TRUE(g_heard.empty());
  EXPECT_EQ(Profile().SaveCount(), 0);
  EXPECT_EQ(YmdList().size(), 3u) << "a taken preset that is not ended stays";
}

TEST_F(RecordRemoval, EndedStockAndFuturesPresetsGoToTheirWindowsEachWithABlockOfItsOwn) {
  AddYmd("600000");
  YmdInfo* stock = AddYmd("600001");
  stock->wtsl = 0;  // ended although armed
  YmdInfo* futures = AddYmd("IF2603", 1, TRUE);
  futures->bfinished = 1;
  const HWND tip = Open(g_hTipListWnd);
  const HWND vip = Open(g_hVipPanelWnd);
  const HWND smart = Open(g_hZnjyPanel);
  const HWND ytd = Open(YtdPanelWnd);
  const HWND qh = Open(QhYmdPanelWnd);

  EXPECT_EQ(RemoveYmdRecord(rec_, ymds_), 1);
  ASSERT_EQ(g_heard.size(), 6u);
  std::vector<void*> blocks;
  for (const Heard& x : g_heard) {
    EXPECT_EQ(x.msg, WM_YMD_DONE);
    EXPECT_EQ(x.account, rec_);
    EXPECT_EQ(x.lp, 1);
    for (void* b : blocks) EXPECT_NE(b, x.block) << "a fresh block per receiver";
    blocks.push_back(x.block);
  }
  const auto tipHeard = HeardBy(tip);
  ASSERT_EQ(tipHeard.size(), 2u) << "once per group";
  EXPECT_EQ(tipHeard[0].records, std::vector<void*>{stock});
  EXPECT_EQ(tipHeard[1].records, std::vector<void*>{futures});
  for (HWND h : {vip, smart, ytd}) EXPECT_EQ(HeardBy(h).at(0).records, std::vector<void*>{stock});
  EXPECT_EQ(HeardBy(qh).at(0).records, std::vector<void*>{futures});

  ASSERT_EQ(YmdList().size(), 1u);
  EXPECT_EQ(rec_->YmdIndex.size(), 1u);
  EXPECT_EQ(Profile().SaveCount(), 1);
  EXPECT_EQ(Profile().Value("ROOT/vip/ymd/ITEM", "zqdm"), "600000");
}

TEST_F(RecordRemoval, APresetEndedPastAFullBatchIsStillToldAndRemoved) {
  for (int i = 0; i < kTriggerBatch + 1; ++i) AddYmd("600000");
  YmdInfo* late = AddYmd("600001");
  late->BRUNNING = 0;
  const HWND tip = Open(g_hTipListWnd);
  EXPECT_EQ(RemoveYmdRecord(rec_, ymds_), kTriggerBatch);
  EXPECT_EQ(ymds_[kTriggerBatch], nullptr) << "the array is never written past its room";
  ASSERT_EQ(HeardBy(tip).size(), 1u);
  EXPECT_EQ(HeardBy(tip)[0].records, std::vector<void*>{late});
  EXPECT_EQ(YmdList().size(), static_cast<size_t>(kTriggerBatch + 1));
}

// A preset that ends while the windows are being told was not reported:
// it stays until a later call has told them.
YmdInfo* g_endsMeanwhile = nullptr;

TEST_F(RecordRemoval, APresetEndedWhileTheWindowsAreToldStaysUntilTheyHearOfIt) {
  YmdInfo* ended = AddYmd("600000");
  ended->BRUNNING = 0;
  g_endsMeanwhile = AddYmd("600001");
  g_onDone = [] { g_endsMeanwhile->bfinished = 1; };
  const HWND tip = Open(g_hTipListWnd);
  RemoveYmdRecord(rec_, ymds_);
  EXPECT_EQ(YmdList(), std::vector<YmdInfo*>{g_endsMeanwhile});
  g_onDone = nullptr;
  RemoveYmdRecord(rec_, ymds_);
  ASSERT_EQ(HeardBy(tip).size(), 2u);
  EXPECT_EQ(HeardBy(tip)[1].records, std::vector<void*>{g_endsMeanwhile});
  EXPECT_TRUE(YmdList().empty());
}

// A held record is reported all the same (a tip-list row that holds it
// ends then), and removed once its holder has let go.
TEST_F(RecordRemoval, AnEndedPresetStillHeldIsToldButLeftUntilItsHolderLetsGo) {
  YmdInfo* y = AddYmd("600000");
  y->bfinished = 1;
  y->bbusy = 1;  // its order thread is finishing
  const HWND tip = Open(g_hTipListWnd);
  EXPECT_EQ(RemoveYmdRecord(rec_, ymds_), 0);
  ASSERT_EQ(HeardBy(tip).size(), 1u);
  EXPECT_EQ(HeardBy(tip)[0].records, std::vector<void*>{y});
  EXPECT_EQ(YmdList().size(), 1u);
  y->bbusy = 0;
  RemoveYmdRecord(rec_, ymds_);
  EXPECT_EQ(HeardBy(tip).size(), 2u);
  EXPECT_TRUE(YmdList().empty());
}

TEST_F(RecordRemoval, StoppingOrLoggedOutTellsNoWindowAndRemovesNothing) {
  for (int stop : {1, 0}) {
    SCOPED_TRACE(stop ? "stopping" : "logged out");
    YmdInfo* y = AddYmd("600000");
    y->BRUNNING = 0;
    ZyzsInfo* z = AddZyzs("600000");
    z->bzy = FALSE;
    Open(g_hTipListWnd);
    g_bExit = stop;
    rec_->bLoggedIn = stop ? 1 : 0;
    EXPECT_EQ(RemoveYmdRecord(rec_, ymds_), 0);
    EXPECT_EQ(RemoveZyzsRecord(rec_, rules_), 0);
    EXPECT_TRUE(g_heard.empty());
    EXPECT_EQ(YmdList().size(), 1u);
    EXPECT_EQ(ZyzsList().size(), 1u);
    g_bExit = 0;
    rec_->bLoggedIn = 1;
    RemoveYmdRecord(rec_, ymds_);
    RemoveZyzsRecord(rec_, rules_);
    g_heard.clear();
  }
  EXPECT_EQ(RemoveYmdRecord(nullptr, ymds_), 0);
  EXPECT_EQ(RemoveZyzsRecord(nullptr, rules_), 0);
}

TEST_F(RecordRemoval, AClosedWindowsHandleGetsNoBlock) {
  YmdInfo* y = AddYmd("600000");
  y->BRUNNING = 0;
  const HWND gone = Open(g_hVipPanelWnd);
  DestroyWindow(gone);  // the panel left its handle behind
  const HWND tip = Open(g_hTipListWnd);
  RemoveYmdRecord(rec_, ymds_);
  EXPECT_EQ(HeardBy(tip).size(), 1u);
  EXPECT_TRUE(YmdList().empty());
}

TEST_F(RecordRemoval, EndedRulesAreToldRemovedAndSavedAndOnlyTheirIndexEntriesGo) {
  ZyzsInfo* keep = AddZyzs("600000");
  ZyzsInfo* off = AddZyzs("000001");
  off->bzy = FALSE;
  // A newer rule of the same code took the index entry.
  ZyzsInfo* offOld = AddZyzs("000002");
  ZyzsInfo* newer = AddZyzs("000002");
  offOld->bzy = FALSE;
  const HWND tip = Open(g_hTipListWnd);
  const HWND vip = Open(g_hVipPanelWnd);
  EXPECT_EQ(RemoveZyzsRecord(rec_, rules_), 2);
  EXPECT_EQ(rules_[0], keep);
  EXPECT_EQ(rules_[1], newer);
  for (HWND h : {tip, vip}) {
    ASSERT_EQ(HeardBy(h).size(), 1u);
    EXPECT_EQ(HeardBy(h)[0].msg, WM_ZYZS_CHANGED);
    EXPECT_EQ(HeardBy(h)[0].records, (std::vector<void*>{off, offOld}));
  }
  EXPECT_EQ(ZyzsList(), (std::vector<ZyzsInfo*>{keep, newer}));
  EXPECT_EQ(rec_->ZyzsIndex.size(), 2u);
  EXPECT_EQ(rec_->ZyzsIndex.at("000002"), newer);
  EXPECT_EQ(Profile().SaveCount(), 1);
}

TEST_F(RecordRemoval, AChangedRuleIsSavedAndSkippedOnceThenHandedOut) {
  ZyzsInfo* z = AddZyzs("600000");
  z->bchanged = 1;
  const HWND vip = Open(g_hVipPanelWnd);
  EXPECT_EQ(RemoveZyzsRecord(rec_, rules_), 0);
  EXPECT_EQ(z->bchanged, 0);
  EXPECT_EQ(Profile().SaveCount(), 1);
  ASSERT_EQ(HeardBy(vip).size(), 1u);
  EXPECT_EQ(HeardBy(vip)[0].msg, WM_LIST_REFRESH);
  EXPECT_EQ(HeardBy(vip)[0].lp, 0x10000);
  EXPECT_EQ(RemoveZyzsRecord(rec_, rules_), 1);
  EXPECT_EQ(rules_[0], z);
  EXPECT_EQ(Profile().SaveCount(), 1) << "nothing changed: not saved";
}

TEST_F(RecordRemoval, ATakenRuleIsNotHandedOutAndAnEndedOneStillHeldIsToldAndStays) {
  ZyzsInfo* busy = AddZyzs("600000");
  busy->bbusy = 1;
  ZyzsInfo* endedBusy = AddZyzs("000001");
  endedBusy->bzy = FALSE;
  endedBusy->bbusy = 1;
  const HWND tip = Open(g_hTipListWnd);
  EXPECT_EQ(RemoveZyzsRecord(rec_, rules_), 0);
  ASSERT_EQ(HeardBy(tip).size(), 1u) << "told, though still held";
  EXPECT_EQ(HeardBy(tip)[0].records, std::vector<void*>{endedBusy});
  EXPECT_EQ(ZyzsList().size(), 2u);
  endedBusy->bbusy = 0;
  RemoveZyzsRecord(rec_, rules_);
  EXPECT_EQ(ZyzsList(), std::vector<ZyzsInfo*>{busy});
}

}  // namespace
