// The preset list 8858: its texts, the rows added and ended by notices, the
// build from the accounts' lists and files, rule changes, removals, the
// preset-file reload and the deferred clean-up.
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_indexes.h"
#include "core/preset_files.h"
#include "hostsim/preset_component.h"
#include "module/list_records.h"
#include "module/ymd_notices.h"
#include "panels/multiaccount/vip_ymd_rows.h"
#include "platform/kernel/thread.h"
#include "platform/text/cp936.h"
#include "platform/ui/keys.h"
#include "platform/ui/message_queue.h"
#include "services/host_objects.h"
#include "tests/panels/multiaccount/vip_fixture.h"
#include "tests/services/trace_lines.h"

namespace vip_test {
namespace {

using vip::YMDROW_FILE;
using vip::YMDROW_FINISHED;
using vip::YMDROW_YMD;
using vip::YMDROW_ZYZS;

// These numbers must equal the ids the panel handles. A message sent under another id would reach
// no handler, and the expected rows would not appear.
constexpr UINT kYmdDone = WM_USER + 21009, kYmdAdded = WM_USER + 21010, kYmdReload = WM_USER + 21025;
constexpr UINT kZyzsChanged = WM_USER + 21031;

// A running preset of 100 shares with the trigger time 9:35. xsflag is the number of decimals:
// with 2 the price 10.5 reads 10.50, with 3 it reads 10.500.
YmdInfo Preset(int mdtype, double cfjg, int xsflag) {
  YmdInfo y;
  std::snprintf(y.zqdm, sizeof y.zqdm, "%s", VipFixture::kStock);
  std::snprintf(y.zqmc, sizeof y.zqmc, "%s", "浦发银行");
  y.mdtype = mdtype;
  y.cfjg = cfjg;
  y.xsflag = xsflag;
  // The side follows from the kind: 0, 1, 4, 5 and 7 buy (0), any other kind sells (1). Preset(4,
  // ...) is thus a buy and Preset(2, ...) a sell.
  y.bsflag = mdtype == 0 || mdtype == 1 || mdtype == 4 || mdtype == 5 || mdtype == 7 ? 0 : 1;
  y.BRUNNING = 1;
  y.wtsl = 100;
  y.mdsj.hour = 9;
  y.mdsj.minute = 35;
  return y;
}

// Each line holds a price level, a direction and an amount. Level 3 reads 卖二 and 7 reads 买二;
// direction 1 adds, 2 subtracts and 0 drops the offset. So 3, 1, 1 gives "卖二加1分". The fixture
// clears SysSettings around each test, which is why SetUp fills them in anew.
void DefaultPriceSettings() {
  ScopedLock lock(SysSettingsLock);
  SysSettings.zzmrjg = 3, SysSettings.subzzmrjg = 1, SysSettings.zzmrdw = 1;
  SysSettings.cdmrjg = 3, SysSettings.subcdmrjg = 1, SysSettings.cdmrdw = 1;
  SysSettings.zymcjg = 7, SysSettings.subzymcjg = 2, SysSettings.zymcdw = 1;
  SysSettings.zsmcjg = 7, SysSettings.subzsmcjg = 2, SysSettings.zsmcdw = 1;
  SysSettings.fsmrjg = 7, SysSettings.subfsmrjg = 2, SysSettings.fsmrdw = 1;
  SysSettings.zyjg = 3, SysSettings.zysub = 1, SysSettings.zydw = 1;
  SysSettings.zsjg = 7, SysSettings.zssub = 2, SysSettings.zsdw = 1;
}

class YmdList : public VipFixture {
 protected:
  void SetUp() override {
    VipFixture::SetUp();
    DefaultPriceSettings();
  }
  CTradeListCtrl& List() { return Panel().m_listYmd; }
  int Rows() { return List().GetItemCount(); }
  std::string Cell(int r, int c) { return List().GetCellText(r, c); }

  // Stores without a notice: the record gets its row only from a later notice or build. The
  // pointer returned is the one the rows carry, so tests look their rows up by it.
  YmdInfo* Store(ClientInfo* rec, YmdInfo y) { return AddYmdRecord(rec, y); }
  // A stored preset shown as WM_YMD_ADDED shows it.
  YmdInfo* StoreAndAnnounce(ClientInfo* rec, YmdInfo y) {
    // The record has to be stored before the notice, as a notice for a record that no list holds
    // adds no row. The message is sent, not posted, so its handler has run by the time this
    // returns.
    YmdInfo* stored = Store(rec, y);
    ::SendMessage(PanelWnd(), kYmdAdded, reinterpret_cast<WPARAM>(stored), reinterpret_cast<LPARAM>(rec));
    return stored;
  }
  // The three switches choose which parts of the rule are on; the figures are filled in either
  // way. The account's list takes the pointer and nothing here frees it. List and index change
  // under one lock. A second rule for the same code takes over the index entry, while the list
  // holds both.
  ZyzsInfo* StoreRule(ClientInfo* rec, bool tp, bool trail, bool sl) {
    auto* z = new ZyzsInfo();
    std::snprintf(z->zqdm, sizeof z->zqdm, "%s", kStock);
    std::snprintf(z->zqmc, sizeof z->zqmc, "%s", "浦发银行");
    z->cbj = 9.8, z->xsflag = 2;
    z->bzy = tp, z->zylx = 0, z->zybl = 10;
    z->bhl = trail, z->hllx = 0, z->dhlbl = 5, z->hlbl = 30;
    z->bzs = sl, z->zslx = 0, z->zsbl = 5;
    ScopedLock lock(*rec->pZyzsLock);
    rec->ZyzsList.push_back(z);
    rec->ZyzsIndex[z->zqdm] = z;
    return z;
  }
  // A block as the engine sends it, offered and claimed.
  void SendBlock(UINT msg, ClientInfo* rec, const std::vector<void*>& records) {
    // Slot 0 carries the account and the records follow it, yet the count sent along leaves the
    // account out: two records make a block of three slots and a count of 2. The block comes from
    // new[] and is not freed here, since it is handed over with the notice.
    auto** block = new void*[records.size() + 1];
    block[0] = rec;
    for (size_t i = 0; i < records.size(); ++i) block[i + 1] = records[i];
    SendClaimedNotice(PanelWnd(), msg, block, static_cast<LPARAM>(records.size()));
  }
  // Rows are matched by the address of their record, not by code, because the tests store several
  // presets of one stock. A finished row is still found until the clean-up deletes it.
  int RowOf(const void* record) {
    for (int r = 0; r < Rows(); ++r)
      if (List().GetRowPymdInfo(r) == record) return r;
    return -1;
  }

  // The host's own preset component: the account's file and its records.
  YmdFileAccess FileOf(ClientInfo* rec) {
    HostRef<IKrClient> client(Port().GetClient(rec->szToken.c_str()));
    HostRef<IKrUser> user = TakeClientUser(client.get());
    YmdFileAccess file;
    // An EXPECT and not an ASSERT, since a fatal assertion can only stand in a function that
    // returns void.
    EXPECT_TRUE(ResolveYmdFile(&Port(), rec->szSummaryUid, rec->szMaskedUid, client.get(), user.get(),
                               kYmdKeyFormat, &file));
    return file;
  }
  static YmdFileRecord FileRecord(const char* code, char side, float price, int quantity) {
    // Zeroing the whole record first makes two calls with equal arguments give equal bytes. The
    // side is a character here, '0' for buy and '1' for sell, unlike the number in YmdInfo.
    YmdFileRecord r{};
    std::snprintf(r.zqdm, sizeof r.zqdm, "%s", code);
    PutField(r.zqmc, sizeof r.zqmc, "浦发银行");
    r.bsflag = side;
    r.wtsl = quantity;
    r.wtjg = price;
    return r;
  }
  void Append(ClientInfo* rec, const YmdFileRecord& r) {
    // A fatal assertion leaves only this helper; the calling test runs on after the failure is
    // recorded.
    ASSERT_EQ(AppendYmdFileRecords(FileOf(rec), &r, 1), YmdFileResult::kDone);
  }
  // Reads the file afresh on each call, so it shows what is stored. Listed() below counts the
  // account's list in memory instead, and the two may differ until a reload.
  std::vector<YmdFileRecord> FileRecords(ClientInfo* rec) {
    std::vector<YmdFileRecord> out;
    ReadYmdFile(FileOf(rec), &out);
    return out;
  }
  void Reload() {
    ::SendMessage(PanelWnd(), kYmdReload, 0, 0);
    // Ten milliseconds serve what the handler posted but stay far below the one-second clean-up
    // timer, so rows finished by a reload can still be examined afterwards.
    Advance(10);
  }
  size_t Listed(ClientInfo* rec) {
    ScopedLock lock(*rec->YmdFileLock);
    return rec->YmdFileList.size();
  }
  void Answer(int button) {
    // The button is captured by value because the policy outlives this call. It answers every
    // later box until it is replaced or TearDown removes it.
    fyx::ui::SetMessageBoxPolicy([button](const fyx::ui::MessageBoxRecord&) { return button; });
  }
};

// The texts: a table of cases.
TEST_F(YmdList, ConditionAndOrderPriceTextsFollowKindDetailAndDecimals) {
  struct Case {
    YmdInfo y;
    bool detail;
    const char* condition;
    const char* price;
  };
  YmdInfo timedSliced = Preset(7, 0, 2);
  // With bperday set the text shows times alone; without it, as in the copy below, each time is
  // preceded by its date.
  timedSliced.bperday = 1;
  timedSliced.fsstartsj = {2026, 12, 28, 9, 30, 0};
  timedSliced.fsendsj = {2026, 12, 28, 10, 0, 5};
  YmdInfo sliced = timedSliced;
  sliced.bperday = 0;
  YmdInfo opening = Preset(0, 10.5, 3);
  // With mdfs 2 the condition reads 开盘买 whatever the trigger price and detail are, and the order
  // price is the fixed 10.25, shown with three decimals as 10.250.
  opening.mdfs = 2;
  opening.dspeckwtjg = 10.25;
  YmdInfo noOffset = Preset(0, 10.5, 2);
  const Case cases[] = {
      {Preset(0, 10.5, 2), true, ">=10.50追涨买", "卖二加1分"},
      {Preset(0, 10.5, 3), true, ">=10.500追涨买", "卖二加1厘"},
      {Preset(0, 10.5, 2), false, ">=10.50买", "卖二加1分"},
      {Preset(2, 11, 2), true, ">=11.00止盈卖", "买二减1分"},
      {Preset(4, 9.8, 2), true, "<=9.80反手买", "买二减1分"},
      {Preset(4, 9.8, 2), false, "<=9.80反买", "买二减1分"},
      {timedSliced, true, "09:30:00-10:00:05分时买", ""},
      {sliced, true, "2026:12:28 09:30:00-2026:12:28 10:00:05分时买", ""},
      {sliced, false, "分时买", ""},
      {opening, true, "开盘买", "10.250"},
      {opening, false, "开盘买", "10.250"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vip::YmdConditionText(c.y, c.detail), c.condition) << c.condition;
    // An empty expected price means that the case checks the condition only.
    if (c.price[0] != 0) {
      EXPECT_EQ(vip::YmdOrderPriceText(c.y), c.price) << c.condition;
    }
  }
  // Direction 0: the level alone, no offset, also after a row with one.
  {
    ScopedLock lock(SysSettingsLock);
    // The amount zzmrdw is still 1 here, so the direction alone decides whether an offset is
    // written: "卖二加1分" becomes "卖二".
    SysSettings.subzzmrjg = 0;
  }
  EXPECT_EQ(vip::YmdOrderPriceText(noOffset), "卖二");
}

TEST_F(YmdList, RuleRowsTellTheSideWhenBuiltAndTheBareRuleWhenRewritten) {
  ZyzsInfo z;
  z.zylx = 0, z.zybl = 10;
  // The trailing part has two thresholds: dhlbl is the profit to be reached first (5), hlbl the
  // fall-back that then triggers the sale (30%).
  z.hllx = 3, z.dhlbl = 5, z.hlbl = 30;
  z.zslx = 1, z.zsbl = 0.5;
  z.xsflag = 2;
  EXPECT_EQ(vip::ZyzsBuildText(z, vip::kZyzsTakeProfit, true), "盈利比例>=10.00%止盈卖");
  EXPECT_EQ(vip::ZyzsRuleText(z, vip::kZyzsTakeProfit, true), "盈利比例>=10.00%");
  EXPECT_EQ(vip::ZyzsBuildText(z, vip::kZyzsTrailing, true), "每股最大盈利>=5.0分后,回落比例>=30%获利卖");
  EXPECT_EQ(vip::ZyzsRuleText(z, vip::kZyzsTrailing, false), "每股盈>=5.0分回>=30%");
  EXPECT_EQ(vip::ZyzsBuildText(z, vip::kZyzsStopLoss, false), "每股亏>=0.50元卖");
  // The profit parts take their order price from zyjg, zysub and zydw (3, 1, 1), the stop-loss
  // from zsjg, zssub and zsdw (7, 2, 1).
  EXPECT_EQ(vip::ZyzsOrderPriceText(z, vip::kZyzsTrailing), "卖二加1分");
  EXPECT_EQ(vip::ZyzsOrderPriceText(z, vip::kZyzsStopLoss), "买二减1分");
  z.zylx = 7;  // no such kind: nothing rather than a wrong text
  EXPECT_EQ(vip::ZyzsBuildText(z, vip::kZyzsTakeProfit, true), "");
}

TEST_F(YmdList, AnAddedPresetGetsItsRowAndTheTabOnlyWhileItIsStoredInAGroupAccount) {
  // Another tab is put in front first, or the switch to tab 4 could not be seen. Setting the
  // selection by code sends no change notice, hence the explicit ShowListTab.
  Panel().m_tabList.SetCurSel(0);
  Panel().ShowListTab();
  YmdInfo* stored = StoreAndAnnounce(First(), Preset(0, 10.5, 2));
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Panel().m_tabList.GetCurSel(), 4) << "the preset list comes to the front";
  EXPECT_EQ(List().GetRowStatus(0), YMDROW_YMD);
  EXPECT_EQ(List().GetRowPymdInfo(0), stored);
  EXPECT_EQ(List().GetRowPclientinfo(0), First());
  EXPECT_EQ(List().GetRowZqdm(0), kStock);
  EXPECT_EQ(Cell(0, 0), "触发埋单");
  EXPECT_EQ(Cell(0, 1), "9:35");
  EXPECT_EQ(Cell(0, 2), First()->szDisplayName);
  EXPECT_EQ(Cell(0, 3), "浦发银行");
  EXPECT_EQ(Cell(0, 5), "卖二加1分");
  EXPECT_EQ(Cell(0, 6), "100");
  EXPECT_EQ(List().GetCellTextColor(0, 4), vip::kYmdBuyColour);

  // A record no list holds, an unknown account, a futures preset: no row.
  YmdInfo loose = Preset(0, 10.5, 2);
  ::SendMessage(PanelWnd(), kYmdAdded, reinterpret_cast<WPARAM>(&loose), reinterpret_cast<LPARAM>(First()));
  // The record is a stored one this time; only the account is foreign to the group, so the account
  // check alone must turn the notice away.
  ClientInfo stranger;
  ::SendMessage(PanelWnd(), kYmdAdded, reinterpret_cast<WPARAM>(stored), reinterpret_cast<LPARAM>(&stranger));
  YmdInfo futures = Preset(0, 10.5, 2);
  futures.bqhflag = TRUE;
  StoreAndAnnounce(First(), futures);
  EXPECT_EQ(Rows(), 1);
}

TEST_F(YmdList, AnEndedBatchDimsItsRowsFoundByRecordAndTheCleanUpRemovesThemASecondLater) {
  YmdInfo* a = StoreAndAnnounce(First(), Preset(0, 10.5, 2));
  YmdInfo* b = StoreAndAnnounce(First(), Preset(3, 9.5, 2));
  YmdInfo* c = StoreAndAnnounce(Second(), Preset(1, 9.0, 2));
  ASSERT_EQ(Rows(), 3);

  // Another account's record, or a record of no row: nothing, no timer.
  SendBlock(kYmdDone, Second(), {a});
  EXPECT_EQ(List().GetRowStatus(RowOf(a)), YMDROW_YMD);
  EXPECT_EQ(Panel().m_bCleanupYmdPending, 0);
  // A block nobody offered is neither read nor freed (it lives on the stack).
  void* forged[2] = {First(), a};
  ::SendMessage(PanelWnd(), kYmdDone, reinterpret_cast<WPARAM>(forged), 1);
  EXPECT_EQ(List().GetRowStatus(RowOf(a)), YMDROW_YMD);

  // Both records go in one block and a single timer serves them. The rows are only marked here, so
  // row numbers stay valid until the timer runs.
  SendBlock(kYmdDone, First(), {a, b});
  EXPECT_EQ(List().GetRowStatus(RowOf(a)), YMDROW_FINISHED);
  EXPECT_EQ(List().GetRowStatus(RowOf(b)), YMDROW_FINISHED);
  EXPECT_EQ(List().GetRowStatus(RowOf(c)), YMDROW_YMD);
  EXPECT_EQ(Panel().m_bCleanupYmdPending, 1);
  EXPECT_EQ(Rows(), 3) << "dimmed first";
  Advance(1100);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(List().GetRowPymdInfo(0), c);
  EXPECT_EQ(Panel().m_bCleanupYmdPending, 0) << "a complete pass stops its timer";
  EXPECT_EQ(Panel().m_bYmdHasFinished, 0);
}

TEST_F(YmdList, TheCleanUpWaitsWhileAWriterIsAtWorkAndNeverLeavesTheListFrozen) {
  YmdInfo* a = StoreAndAnnounce(First(), Preset(0, 10.5, 2));
  StoreAndAnnounce(First(), Preset(0, 10.6, 2));
  // Each flag is raised by itself, so each must be enough to hold the clean-up back.
  for (int* guard : {&Panel().m_bYmdAdding, &Panel().m_bYmdReloading, &Panel().m_bYmdBuilding,
                     &Panel().m_bZyzsUpdating, &Panel().m_bYmdRemoving}) {
    SendBlock(kYmdDone, First(), {a});
    ASSERT_EQ(Rows(), 2);
    *guard = 1;
    // Long enough for two runs of the one-second timer, which shows that a refused pass leaves the
    // timer going.
    Advance(2100);
    EXPECT_EQ(Rows(), 2) << "a raised guard keeps the rows";
    EXPECT_EQ(Panel().m_bCleanupYmdPending, 1) << "and the timer tries again";
    *guard = 0;
    Advance(1100);
    EXPECT_EQ(Rows(), 1);
    EXPECT_FALSE(List().IsRedrawSuspended()) << "drawing is on after the pass";
    // The next round starts from two rows again.
    a = StoreAndAnnounce(First(), Preset(0, 10.5, 2));
  }
}

TEST_F(YmdList, TheBuildShowsRunningPresetsSwitchedOnRulePartsAndTheFilesManualPresets) {
  Store(First(), Preset(0, 10.5, 2));
  // Of the four presets stored here only the first gets a row: this one has no quantity, the next
  // is a futures preset and the last is not running.
  YmdInfo none = Preset(0, 10.5, 2);
  none.wtsl = 0;
  Store(First(), none);
  YmdInfo futures = Preset(0, 10.5, 2);
  futures.bqhflag = TRUE;
  Store(First(), futures);
  YmdInfo stopped = Preset(0, 10.5, 2);
  stopped.BRUNNING = 0;
  Store(First(), stopped);
  ZyzsInfo* rule = StoreRule(First(), true, false, true);
  // A rule with all its parts off adds no row. The total of 4 is two parts of the first rule, one
  // preset and one file record.
  StoreRule(First(), false, false, false);
  Append(First(), FileRecord(kStock, '1', 10.5f, 300));
  {
    // No reload has run in this test, so the account's list of file records is filled by hand,
    // under the lock that guards it.
    ScopedLock lock(*First()->YmdFileLock);
    ReplaceYmdFileList(First(), FileRecords(First()));
  }
  Panel().m_bYmdDetail = 1;
  Panel().BuildYmdList();
  ASSERT_EQ(Rows(), 4);
  // The account's rules on top, stop-loss above take-profit; then its presets.
  EXPECT_EQ(List().GetRowStatus(0), YMDROW_ZYZS);
  // The meaning of this row field depends on the row's status: a rule row keeps the rule part in
  // it, a manual row the side character of its file record.
  EXPECT_EQ(List().GetRowNbsflag(0), vip::kZyzsStopLoss);
  EXPECT_EQ(Cell(0, 0), "止损埋单");
  EXPECT_EQ(Cell(0, 3), "↓浦发银行");
  EXPECT_EQ(List().GetRowPymdInfo(0), rule);
  EXPECT_EQ(List().GetRowNbsflag(1), vip::kZyzsTakeProfit);
  EXPECT_EQ(Cell(1, 4), "盈利比例>=10.00%止盈卖");
  // A rule stores no quantity, so the cell holds a word for the sellable amount instead of a
  // number.
  EXPECT_EQ(Cell(1, 6), "可卖量");
  EXPECT_EQ(List().GetRowStatus(2), YMDROW_YMD);
  // The manual preset of the file keeps a row through the build.
  EXPECT_EQ(List().GetRowStatus(3), YMDROW_FILE);
  EXPECT_EQ(Cell(3, 0), "手动埋单");
  EXPECT_EQ(Cell(3, 4), "卖出");
  EXPECT_FALSE(List().IsRedrawSuspended());
  EXPECT_EQ(Panel().m_bYmdBuilding, 0);
}

TEST_F(YmdList, ARuleChangeRewritesProfitRowsReplacesTheStopLossRowAndFinishesPartsSwitchedOff) {
  ZyzsInfo* rule = StoreRule(First(), true, false, true);
  Panel().m_bYmdDetail = 1;
  Panel().BuildYmdList();
  ASSERT_EQ(Rows(), 2);
  {
    ScopedLock lock(*First()->pZyzsLock);
    rule->bhl = 1;  // trailing profit switched on
  }
  SendBlock(kZyzsChanged, First(), {rule});
  // Two rows become four: the old stop-loss row stays on as finished, the take-profit row is
  // rewritten, and a trailing row and a new stop-loss row are added. The clean-up then leaves
  // three.
  ASSERT_EQ(Rows(), 4);
  EXPECT_EQ(List().GetRowStatus(0), YMDROW_FINISHED) << "the old stop-loss row";
  EXPECT_EQ(Cell(1, 4), "盈利比例>=10.00%") << "rewritten in place with the bare rule";
  EXPECT_EQ(List().GetRowNbsflag(2), vip::kZyzsTrailing);
  EXPECT_EQ(List().GetRowNbsflag(3), vip::kZyzsStopLoss);
  EXPECT_EQ(List().GetRowStatus(3), YMDROW_ZYZS);
  Advance(1100);
  ASSERT_EQ(Rows(), 3);

  {
    ScopedLock lock(*First()->pZyzsLock);
    rule->bzs = 0;
    rule->bzy = 0;
  }
  // Switching parts off adds nothing: the take-profit and stop-loss rows are marked finished, and
  // only the trailing row outlives the clean-up.
  SendBlock(kZyzsChanged, First(), {rule});
  Advance(1100);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(List().GetRowNbsflag(0), vip::kZyzsTrailing);
}

TEST_F(YmdList, DeleteSwitchesTheCheckedPresetsOffAfterTheQuestionAndNeverFreesARecord) {
  YmdInfo* preset = StoreAndAnnounce(First(), Preset(0, 10.5, 2));
  ZyzsInfo* rule = StoreRule(First(), true, false, true);
  Append(First(), FileRecord(kStock, '0', 10.5f, 200));
  Append(First(), FileRecord(kStock, '0', 10.5f, 200));
  Reload();  // the file's two records come in as manual presets
  SendBlock(kZyzsChanged, First(), {rule});
  // One preset, two manual presets and two rule parts. The preset announced next makes six rows.
  ASSERT_EQ(Rows(), 5);
  YmdInfo* done = StoreAndAnnounce(First(), Preset(1, 9.0, 2));
  SendBlock(kYmdDone, First(), {done});
  // Without its timer the finished row stays in the list and can be checked below. The pending
  // mark is cleared so that a later 1 can only come from the deletion.
  Panel().KillTimer(vip::TIMER_CLEANUP);
  Panel().m_bCleanupYmdPending = 0;
  const int rows = Rows();

  // Cancel changes nothing; with nothing checked OK changes nothing either.
  Answer(IDCANCEL);
  for (int r = 0; r < rows; ++r) List().SetCellCheck(r, 0, 1);
  ::SendMessage(PanelWnd(), WM_COMMAND, MAKEWPARAM(vip::kYmdDelete, BN_CLICKED),
                reinterpret_cast<LPARAM>(Item(vip::kYmdDelete)));
  EXPECT_EQ(preset->BRUNNING, 1);
  EXPECT_EQ(BoxTexts().back(), "你确定要删除选定的预埋单吗?");
  ::SendMessage(PanelWnd(), WM_COMMAND, MAKEWPARAM(vip::kYmdSelectNone, BN_CLICKED),
                reinterpret_cast<LPARAM>(Item(vip::kYmdSelectNone)));
  Answer(IDOK);
  ::SendMessage(PanelWnd(), WM_COMMAND, MAKEWPARAM(vip::kYmdDelete, BN_CLICKED),
                reinterpret_cast<LPARAM>(Item(vip::kYmdDelete)));
  EXPECT_EQ(BoxTexts().size(), 2u) << "asked although nothing was checked";
  EXPECT_EQ(Panel().m_bCleanupYmdPending, 0);

  // The preset, the take-profit part, one manual preset and the finished row.
  const int presetRow = RowOf(preset);
  int takeProfitRow = -1, fileRow = -1;
  // The rule's two rows share one record, so the part decides which is meant; of the two equal
  // manual rows the first is taken.
  for (int r = 0; r < rows; ++r) {
    if (List().GetRowStatus(r) == YMDROW_ZYZS && List().GetRowNbsflag(r) == vip::kZyzsTakeProfit) takeProfitRow = r;
    if (List().GetRowStatus(r) == YMDROW_FILE && fileRow < 0) fileRow = r;
  }
  const int finishedRow = RowOf(done);
  for (int r : {presetRow, takeProfitRow, fileRow, finishedRow}) List().SetCellCheck(r, 0, 1);
  ::SendMessage(PanelWnd(), WM_COMMAND, MAKEWPARAM(vip::kYmdDelete, BN_CLICKED),
                reinterpret_cast<LPARAM>(Item(vip::kYmdDelete)));
  EXPECT_EQ(preset->BRUNNING, 0);
  EXPECT_EQ(preset->bfinished, 1);
  EXPECT_EQ(rule->bzy, 0);
  EXPECT_EQ(rule->bzs, 1) << "the stop-loss part stays";
  EXPECT_EQ(rule->bchanged, 1);
  EXPECT_EQ(FileRecords(First()).size(), 1u) << "of two equal records only the first goes";
  // The row numbers taken before the command still hold, because a deletion marks its rows and
  // leaves their removal to the timer.
  for (int r : {presetRow, takeProfitRow, fileRow}) EXPECT_EQ(List().GetRowStatus(r), YMDROW_FINISHED);
  EXPECT_EQ(Panel().m_bCleanupYmdPending, 1);
  {
    ScopedLock lock(*First()->pYmdLock);
    EXPECT_NE(std::find(First()->YmdList.begin(), First()->YmdList.end(), preset), First()->YmdList.end())
        << "the record is left to the engine";
  }
  Advance(1100);
  // Four of six rows go; the stop-loss part and the second manual preset remain.
  EXPECT_EQ(Rows(), rows - 4);
}

TEST_F(YmdList, TheDeleteKeyAndADoubleClickRemoveTheSelectedPendingRowOnly) {
  YmdInfo* a = StoreAndAnnounce(First(), Preset(0, 10.5, 2));
  YmdInfo* b = StoreAndAnnounce(First(), Preset(0, 10.6, 2));
  // The key with the focus elsewhere does nothing to the list.
  List().SelectRow(RowOf(a));
  Press(vip::kBuyCode, VK_DELETE);
  EXPECT_EQ(a->BRUNNING, 1);
  Press(vip::kYmdList, VK_DELETE);
  EXPECT_EQ(a->BRUNNING, 0);
  EXPECT_EQ(List().GetRowStatus(RowOf(a)), YMDROW_FINISHED);
  // Stopping the timer keeps the finished row in the list for the double-click, and clearing the
  // mark shows whether that click arms a new clean-up.
  Panel().KillTimer(vip::TIMER_CLEANUP);
  Panel().m_bCleanupYmdPending = 0;
  // A double-click on the finished row: nothing, and no timer.
  NMHDR nm{Item(vip::kYmdList), vip::kYmdList, static_cast<UINT>(NM_DBLCLK)};
  ::SendMessage(PanelWnd(), WM_NOTIFY, vip::kYmdList, reinterpret_cast<LPARAM>(&nm));
  EXPECT_EQ(Panel().m_bCleanupYmdPending, 0);
  // The first row is deselected explicitly, so that the second is the only selected row when the
  // double-click arrives.
  List().SetItemState(RowOf(a), 0, LVIS_SELECTED);
  List().SelectRow(RowOf(b));
  ::SendMessage(PanelWnd(), WM_NOTIFY, vip::kYmdList, reinterpret_cast<LPARAM>(&nm));
  EXPECT_EQ(b->bfinished, 1);
  EXPECT_EQ(Panel().m_bCleanupYmdPending, 1);
}

// A record whose code is no 936 text or whose price is no number reads
// back as something else: the removal matches the bytes the row was shown
// from, so the record leaves the file; a row whose record is gone already
// says so in the trace log.
TEST_F(YmdList, ARemovalMatchesTheStoredRecordWhateverItsCodeAndPriceHold) {
  std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", Host().LogPath().c_str());
  g_bTraceLog = 1;
  // The first code is written as two literals because the digits would otherwise be read as part
  // of the hex escape. NaN is unequal even to itself, so a match that compared prices could not
  // find the second record.
  struct Case {
    const char* what;
    const char* code;
    float price;
  } cases[] = {
      {"a code that is no 936 text", "\xff\xfe""0036", 10.5f},
      {"a price that is no number", kStock, std::numeric_limits<float>::quiet_NaN()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    YmdFileRecord r = FileRecord(kStock, '0', c.price, 200);
    // Six bytes replace the six of the stock code, so the terminating zero behind them stays.
    std::memcpy(r.zqdm, c.code, std::strlen(c.code));
    Append(First(), r);
    Reload();
    int row = -1;
    for (int i = 0; i < Rows(); ++i)
      if (List().GetRowStatus(i) == YMDROW_FILE) row = i;
    ASSERT_GE(row, 0);
    List().SelectRow(row);
    Press(vip::kYmdList, VK_DELETE);
    EXPECT_TRUE(FileRecords(First()).empty()) << "the record left the file";
    // The finished row is cleaned away before the next case looks for its own manual row.
    Advance(1100);
  }
  // The record went behind the panel's back: nothing matches, and the trace says so.
  Append(First(), FileRecord(kStock, '0', 10.5f, 300));
  Reload();
  int row = -1;
  for (int i = 0; i < Rows(); ++i)
    if (List().GetRowStatus(i) == YMDROW_FILE) row = i;
  ASSERT_GE(row, 0);
  // Removes the first record directly in the file. The panel gets no notice of it and keeps its
  // row.
  ASSERT_EQ(RemoveFirstYmdFileRecord(FileOf(First()), [](const YmdFileRecord&) { return true; }),
            YmdFileResult::kDone);
  List().SelectRow(row);
  Press(vip::kYmdList, VK_DELETE);
  EXPECT_TRUE(test_trace::HasLine("预埋单文件中没有要删除的记录"));
  // TearDown does not reset the trace switch and the log path, so the test does it itself.
  g_bTraceLog = 0;
  g_szLogPath[0] = '\0';
}

TEST_F(YmdList, TheReloadFollowsTheFileByPositionAndLeavesADamagedFileAndItsRowsAlone) {
  Reload();
  EXPECT_EQ(Rows(), 0) << "no file: nothing, and none is created";
  Panel().m_tabList.SetCurSel(0);
  Panel().ShowListTab();
  Append(First(), FileRecord(kStock, '0', 10.5f, 100));
  Reload();
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Panel().m_tabList.GetCurSel(), 4);
  EXPECT_EQ(Cell(0, 0), "手动埋单");
  EXPECT_EQ(Cell(0, 4), "买入");
  EXPECT_EQ(Cell(0, 5), "10.50");
  EXPECT_EQ(Cell(0, 6), "100");
  EXPECT_EQ(List().GetRowNbsflag(0), '0');
  Reload();
  EXPECT_EQ(Rows(), 1) << "unchanged file, unchanged rows";

  // An inserted record finishes the rows behind it and adds them again.
  const YmdFileRecord first = FileRecord(kStockSz, '1', 12.0f, 200);
  std::vector<YmdFileRecord> records{first, FileRecord(kStock, '0', 10.5f, 100)};
  ASSERT_EQ(RemoveFirstYmdFileRecord(FileOf(First()), [](const YmdFileRecord&) { return true; }),
            YmdFileResult::kDone);
  ASSERT_EQ(AppendYmdFileRecords(FileOf(First()), records.data(), records.size()), YmdFileResult::kDone);
  Reload();
  // The file now holds the new record at position 0, where the old row's record was. The old row
  // is finished and both records are added, which makes 3 rows until the clean-up.
  ASSERT_EQ(Rows(), 3);
  EXPECT_EQ(List().GetRowStatus(0), YMDROW_FINISHED);
  EXPECT_EQ(List().GetRowZqdm(1), kStockSz);
  EXPECT_EQ(List().GetRowZqdm(2), kStock);
  EXPECT_EQ(Listed(First()), 2u);
  Advance(1100);
  ASSERT_EQ(Rows(), 2);

  // A damaged file (another writer in the middle of it): rows, list and
  // file stay as they are.
  const std::string path = FileOf(First()).path;
  {
    // Seven stray bytes make the file's length no multiple of the record size. The inner scope
    // closes the stream, so the bytes are on disk before the reload.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write("partial", 7);
  }
  Reload();
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(Listed(First()), 2u);
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.size(), 2 * kYmdRecordSize + 7) << "nothing stored is lost";

  // The file emptied: every manual row of the account finishes.
  std::ofstream(path, std::ios::binary | std::ios::trunc).close();
  // An empty file is a valid one with no records, unlike the damaged file above, so here the rows
  // do finish.
  Reload();
  EXPECT_EQ(Listed(First()), 0u);
  for (int r = 0; r < Rows(); ++r) EXPECT_EQ(List().GetRowStatus(r), YMDROW_FINISHED);
}

TEST_F(YmdList, AReloadAskedForWhileOneRunsRunsOnceAfterIt) {
  Panel().m_bYmdReloading = 1;  // one is running
  Append(First(), FileRecord(kStock, '0', 10.5f, 100));
  ::SendMessage(PanelWnd(), kYmdReload, 0, 0);
  ::SendMessage(PanelWnd(), kYmdReload, 0, 0);
  EXPECT_EQ(Rows(), 0);
  // Two requests during a run leave one mark, not a count, so they lead to one further run.
  EXPECT_EQ(Panel().m_bYmdReloadAgain, 1);
  // No real run is there to end, so both marks are lowered by hand before the second half.
  Panel().m_bYmdReloading = 0;
  Panel().m_bYmdReloadAgain = 0;
  // A run that ends while a second was asked for posts exactly one more.
  Panel().m_bYmdReloadAgain = 1;
  Reload();
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Panel().m_bYmdReloadAgain, 0);
  Advance(50);
  EXPECT_EQ(Rows(), 1) << "the posted reload found nothing new";
}

TEST_F(YmdList, TheDetailToggleRewritesPresetAndRuleConditionsOnlyAndIsStored) {
  StoreAndAnnounce(First(), Preset(4, 9.8, 2));
  StoreRule(First(), false, false, true);
  Append(First(), FileRecord(kStock, '0', 10.5f, 100));
  {
    ScopedLock lock(*First()->YmdFileLock);
    ReplaceYmdFileList(First(), FileRecords(First()));
  }
  // ShowData carries the cleared flag to the check box before the list is built, so the toggle
  // starts from the short texts.
  Panel().m_bYmdDetail = 0;
  Panel().ShowData();
  Panel().BuildYmdList();
  ASSERT_EQ(Rows(), 3);
  // The build puts the rule part first, then the preset, then the file's record.
  const int presetRow = 1, fileRow = 2;
  EXPECT_EQ(Cell(presetRow, 4), "<=9.80反买");
  ::SendMessage(Item(vip::kYmdDetailCheck), BM_SETCHECK, BST_CHECKED, 0);
  ::SendMessage(PanelWnd(), WM_COMMAND, MAKEWPARAM(vip::kYmdDetailCheck, BN_CLICKED),
                reinterpret_cast<LPARAM>(Item(vip::kYmdDetailCheck)));
  EXPECT_EQ(Panel().m_bYmdDetail, 1);
  EXPECT_EQ(Cell(presetRow, 4), "<=9.80反手买");
  // A rewritten rule row shows the bare rule, so the word for selling that a build adds is absent
  // here.
  EXPECT_EQ(Cell(0, 4), "亏损比例>=5.00%");
  EXPECT_EQ(List().GetCellTextColor(0, 4), vip::kYmdDetailSellColour);
  EXPECT_EQ(Cell(fileRow, 4), "买入") << "manual presets keep their text";
  EXPECT_EQ(SysSettings.BCFMX, TRUE);
}

TEST_F(YmdList, SelectAllAndNoneSetEveryRowsCheckBox) {
  StoreAndAnnounce(First(), Preset(0, 10.5, 2));
  StoreAndAnnounce(Second(), Preset(0, 10.5, 2));
  ::SendMessage(PanelWnd(), WM_COMMAND, MAKEWPARAM(vip::kYmdSelectAll, BN_CLICKED),
                reinterpret_cast<LPARAM>(Item(vip::kYmdSelectAll)));
  EXPECT_EQ(List().GetCheckedCount(), 2);
  ::SendMessage(PanelWnd(), WM_COMMAND, MAKEWPARAM(vip::kYmdSelectNone, BN_CLICKED),
                reinterpret_cast<LPARAM>(Item(vip::kYmdSelectNone)));
  EXPECT_EQ(List().GetCheckedCount(), 0);
}

// A worker announces a preset while the UI thread rebuilds a long list
// (whose inserts serve sent messages): both land, nothing races.
struct Announcer {
  HWND panel = nullptr;
  ClientInfo* account = nullptr;
  YmdInfo* stored = nullptr;
};

UINT AnnounceFromWorker(void* p) {
  auto* a = static_cast<Announcer*>(p);
  YmdInfo y = Preset(0, 11.5, 2);
  // Sending to a window of another thread blocks the worker until the user-interface thread serves
  // the message, so that thread must not wait for it in a way that shuts sent messages out.
  a->stored = AddYmdRecord(a->account, y);
  ::SendMessage(a->panel, kYmdAdded, reinterpret_cast<WPARAM>(a->stored), reinterpret_cast<LPARAM>(a->account));
  return 0;
}

TEST_F(YmdList, APresetAnnouncedFromAWorkerDuringARebuildGetsItsRow) {
  {
    // Straight into the list (no save per record): the build only reads it.
    ScopedLock lock(*First()->pYmdLock);
    // The prices run from 10.00 to 15.99. As AddYmdRecord is bypassed, each record is given its
    // own number and put into the index here, or lookups through the index would miss it.
    for (int i = 0; i < 600; ++i) {
      auto* y = new YmdInfo(Preset(0, 10.0 + i * 0.01, 2));
      y->nymdid = 100000 + i;
      First()->YmdList.push_back(y);
      IndexYmdRecord(First(), y);
    }
  }
  Announcer a{PanelWnd(), First(), nullptr};
  Thread* t = BeginThread(AnnounceFromWorker, &a);
  ASSERT_NE(t, nullptr);
  Panel().BuildYmdList();
  for (int i = 0; i < 200 && !t->HasEnded(); ++i) Advance(10);
  // A plain wait could deadlock: the worker may still be inside its SendMessage, which ends only
  // when this thread serves it. The thread object is deleted after that end, not before.
  ASSERT_TRUE(fyx::ui::WaitForThreadServingSends(t, INFINITE));
  delete t;
  Advance(10);
  EXPECT_NE(RowOf(a.stored), -1);
  // Either the build or the notice may have added the worker's row, so the test asks for that row
  // and a lower bound.
  EXPECT_GE(Rows(), 600);
}

TEST_F(YmdList, APresetTheHostsComponentWritesIsReadByTheModuleAndShownAfterTheReload) {
  hostsim::HostPreset preset;
  preset.code = kStock;
  preset.name = "浦发银行";
  preset.sell = true;
  preset.price = 10.25;
  preset.quantity = 300;
  preset.gddm = "A20001";
  preset.market = 1;
  std::string why;
  ASSERT_TRUE(hostsim::WriteHostPreset(Port(), *client1_, preset, &why)) << why;
  EXPECT_EQ(hostsim::HostPresetFile(Port(), *client1_), FileOf(First()).path) << "one name on both sides";
  const std::vector<YmdFileRecord> records = FileRecords(First());
  ASSERT_EQ(records.size(), 1u) << "the module deciphers the host's record";
  // The side is a single byte and can be passed to EXPECT_EQ directly. The macro takes its
  // arguments by reference, which a packed int or float field does not allow.
  EXPECT_EQ(records[0].bsflag, '1');
  // The record is packed: its fields are read through aligned copies.
  const int quantity = records[0].wtsl;
  const float price = records[0].wtjg;
  EXPECT_EQ(quantity, 300);
  EXPECT_FLOAT_EQ(price, 10.25f);
  Reload();
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 3), "浦发银行");
  EXPECT_EQ(Cell(0, 4), "卖出");
  EXPECT_EQ(List().GetCellTextColor(0, 0), vip::kYmdSellColour);
}

TEST_F(YmdList, TheAllOrdersListsCleanUpDeletesItsFinishedRowsUnlessACancelIsOut) {
  CTradeListCtrl& list = Panel().m_listAllWt;
  list.DeleteAllRows();
  for (int i = 0; i < 10; ++i) {
    const int row = list.InsertRow(i, "x", 0, 0xFFFFFF);
    list.SetCellText(row, 1, "09:3" + std::to_string(i));
    // Rows 0, 3, 6 and 9 are finished, so a complete pass leaves 6 of 10.
    if (i % 3 == 0) list.SetRowStatus(row, YMDROW_FINISHED);
  }
  // Sets by hand what a clean-up request leaves behind: both marks and the running one-second
  // timer. The pass must lower both marks when it is done.
  auto arm = [&] {
    Panel().m_bWtCleanupPending = 1;
    Panel().m_bCleanupWtPending = 1;
    Panel().SetTimer(vip::TIMER_CLEANUP_HIST, 1000, nullptr);
  };
  arm();
  const DWORD cancelOut = HoldRequestOut(kCancelLane);
  // Two timer runs pass while the cancel is out. The timer has to survive them, as it is not armed
  // again before the deletion expected below.
  Advance(2100);
  EXPECT_EQ(list.GetItemCount(), 10) << "a cancel of the list's order is out";
  EXPECT_FALSE(list.IsRedrawSuspended());
  EndHeldOut(cancelOut);
  Advance(1100);
  EXPECT_EQ(list.GetItemCount(), 6);
  EXPECT_EQ(Panel().m_bCleanupWtPending, 0);
  EXPECT_EQ(Panel().m_bWtCleanupPending, 0);
  Advance(100);
  EXPECT_FALSE(list.IsRedrawSuspended()) << "the sort it asked for turned drawing on";
}

}  // namespace
}  // namespace vip_test
