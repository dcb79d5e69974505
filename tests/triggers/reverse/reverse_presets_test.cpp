// Reverse orders after a complete fill: the target price by the settings'
// offset and unit, the reverse preset order that asks for its own reverse
// while the count lasts, the immediate reverse, and one reverse per order.
#include "triggers/reverse_presets.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/fill_list_analysis.h"
#include "accounts/fill_lists.h"
#include "accounts/order_list_analysis.h"
#include "accounts/order_list_analysis2.h"
#include "accounts/order_marks.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/globals.h"
#include "module/list_records.h"
#include "module/order_record.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "services/sys_settings.h"
#include "hostsim/sim_job.h"
#include "tests/accounts/order_fixture.h"
#include "tests/services/trace_lines.h"
#include "triggers/triggered_order.h"

namespace {

struct Added {
  YmdInfo* preset;
  ClientInfo* rec;
};
std::vector<Added>& AddedNotices() {
  static std::vector<Added> seen;
  return seen;
}

LRESULT PanelProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_YMD_ADDED) {
    AddedNotices().push_back({reinterpret_cast<YmdInfo*>(wp), reinterpret_cast<ClientInfo*>(lp)});
    return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

const char* PanelClass() {
  static const bool once = [] {
    WNDCLASS wc;
    wc.lpfnWndProc = PanelProc;
    wc.lpszClassName = "ReversePresetPanel";
    RegisterClass(&wc);
    return true;
  }();
  (void)once;
  return "ReversePresetPanel";
}

TEST(ReversePrice, OffsetByUnit) {
  struct Case {
    int unit;
    double offset, minus, plus;
  } cases[] = {
      {0, 5.0, 9.5, 10.5},     // percent
      {1, 0.5, 9.5, 10.5},     // yuan
      {2, 3.0, 9.7, 10.3},     // jiao
      {3, 2.0, 9.98, 10.02},   // fen
      {4, 7.0, 9.993, 10.007}, // li
      {7, 5.0, 10.0, 10.0},    // unknown: unchanged
      {-1, 5.0, 10.0, 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    EXPECT_NEAR(PriceMinusOffset(10.0, c.unit, c.offset), c.minus, 1e-9);
    EXPECT_NEAR(PricePlusOffset(10.0, c.unit, c.offset), c.plus, 1e-9);
  }
}

class ReverseOrders : public accounts_test::OrderFixture {
 protected:
  ReverseOrders() : saved_(SysSettings) {
    AddedNotices().clear();
    SysSettings.BFSMC = FALSE;
    SysSettings.BFSMR = FALSE;
    SysSettings.BFSMCOFbuy = FALSE;
    SysSettings.BFSMROFSELL = FALSE;
    SysSettings.fsblsell = 5.0;
    SysSettings.fslxsell = 0;
    SysSettings.fsbl = 5.0;
    SysSettings.fslx = 0;
    SysSettings.cycle_type = 2;
    panel_ = CreateWindowEx(0, PanelClass(), "panel", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                            nullptr);
    g_hVipPanelWnd = panel_;
  }
  ~ReverseOrders() override {
    g_hVipPanelWnd = nullptr;
    if (IsWindow(panel_)) DestroyWindow(panel_);
    for (WtRecord* o : orders_) FreeWtRecord(o);
    SysSettings = saved_;
    AddedNotices().clear();
  }

  // A completely filled order of 600000 that asked for a reverse.
  WtRecord* Filled(int bsflag, double price, const char* number = "1001") {
    auto* o = new WtRecord();
    orders_.push_back(o);
    std::snprintf(o->zqdm, sizeof o->zqdm, "%s", "600000");
    std::snprintf(o->zqmc, sizeof o->zqmc, "%s", "浦发银行");
    std::snprintf(o->gddm, sizeof o->gddm, "%s", "A123456789");
    std::snprintf(o->wtbh, sizeof o->wtbh, "%s", number);
    o->bsflag = static_cast<WORD>(bsflag);
    o->wtjg = price;
    o->wtsl = 800;
    o->cjsl = 800;
    o->zhlb = 1;
    o->scflag = 3;
    o->setcode = 1;
    o->bMarkC = 1;
    o->fswtnum = 3;
    MarkWtC(rec_, number);
    return o;
  }
  size_t Presets() {
    ScopedLock lock(*rec_->pYmdLock);
    return rec_->YmdList.size();
  }
  YmdInfo* LastPreset() {
    ScopedLock lock(*rec_->pYmdLock);
    return rec_->YmdList.empty() ? nullptr : rec_->YmdList.back();
  }
  bool MarkedC(const char* number) {
    ScopedLock lock(*rec_->pMarkLock[2]);
    return rec_->WtMarks[2].count(number) != 0;
  }

  SysSettingsBlock saved_;
  HWND panel_ = nullptr;
  std::vector<WtRecord*> orders_;
};

TEST_F(ReverseOrders, FilledBuyGetsAReverseSellPreset) {
  SysSettings.BFSMC = TRUE;
  WtRecord* o = Filled(0, 10.00);
  AddFsYmd(rec_, o);
  ASSERT_EQ(Presets(), 1u);
  YmdInfo* y = LastPreset();
  EXPECT_NEAR(y->cfjg, 10.5, 1e-9);
  EXPECT_EQ(y->mdtype, 9);
  EXPECT_EQ(y->bsflag, 1);
  EXPECT_EQ(y->mdfs, 0);
  EXPECT_EQ(y->BRUNNING, 1);
  EXPECT_EQ(y->wtfs, 0);
  EXPECT_EQ(y->wtsl, 800);
  EXPECT_STREQ(y->zqdm, "600000");
  EXPECT_STREQ(y->zqmc, "浦发银行");
  EXPECT_STREQ(y->gddm, "A123456789");
  EXPECT_EQ(y->zhlb, 1);
  EXPECT_EQ(y->scflag, 3);
  EXPECT_EQ(y->setcode, 1);
  EXPECT_EQ(y->xsflag, 2);
  EXPECT_EQ(y->cycle_type, 2);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  EXPECT_EQ(y->mdsj.year, now.wYear);
  EXPECT_EQ(y->mdsj.hour, now.wHour);
  EXPECT_EQ(y->bfswt, TRUE);
  EXPECT_EQ(y->fswtnum, 2);
  EXPECT_EQ(o->bReverseDone, 1u);
  EXPECT_FALSE(MarkedC("1001"));
  ASSERT_EQ(AddedNotices().size(), 1u);
  EXPECT_EQ(AddedNotices()[0].preset, y);
  EXPECT_EQ(AddedNotices()[0].rec, rec_);
  EXPECT_TRUE(SentOf(host::fn::kOrder).empty());
}

TEST_F(ReverseOrders, FilledSellGetsAReverseBuyPreset) {
  SysSettings.BFSMR = TRUE;
  SysSettings.fslx = 3;
  SysSettings.fsbl = 2;
  AddFsYmd(rec_, Filled(1, 10.00));
  ASSERT_EQ(Presets(), 1u);
  YmdInfo* y = LastPreset();
  EXPECT_NEAR(y->cfjg, 9.98, 1e-9);
  EXPECT_EQ(y->mdtype, 4);
  EXPECT_EQ(y->bsflag, 0);
}

TEST_F(ReverseOrders, OneReversePerOrder) {
  SysSettings.BFSMC = TRUE;
  WtRecord* o = Filled(0, 10.00);
  AddFsYmd(rec_, o);
  AddFsYmd(rec_, o);
  EXPECT_EQ(Presets(), 1u);
  EXPECT_EQ(AddedNotices().size(), 1u);
}

// Only shares that were ordered and filled are turned round: an order of 0
// shares (0 of 0 reads as filled in full) or of a damaged count gets no
// reverse preset.
TEST_F(ReverseOrders, NothingForAnOrderOfNoShares) {
  SysSettings.BFSMC = TRUE;
  const int counts[][2] = {{0, 0}, {INT_MIN, INT_MIN}, {-800, -800}, {800, 0}};
  for (const auto& c : counts) {
    SCOPED_TRACE(c[0]);
    WtRecord* o = Filled(0, 10.00, ("0" + std::to_string(c[0])).c_str());
    o->wtsl = c[0];
    o->cjsl = c[1];
    AddFsYmd(rec_, o);
    EXPECT_EQ(Presets(), 0u);
  }
}

TEST_F(ReverseOrders, ReverseCountCarriesOn) {
  SysSettings.BFSMC = TRUE;
  struct Case {
    int unlimited, count, bfswt, fswtnum;
  } cases[] = {{0, 1, 0, 0}, {0, 0, 0, 0}, {0, 2, 1, 1}, {0, 5, 1, 4}, {1, 0, 1, 0}, {1, 1, 1, 0}, {1, 4, 1, 3}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.unlimited << "/" << c.count);
    WtRecord* o = Filled(0, 10.00, std::to_string(2000 + n++).c_str());
    o->bnolimitfs = c.unlimited;
    o->fswtnum = c.count;
    AddFsYmd(rec_, o);
    YmdInfo* y = LastPreset();
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->bfswt, c.bfswt);
    EXPECT_EQ(y->bnolimitfs, c.unlimited);
    EXPECT_EQ(y->fswtnum, c.fswtnum);
  }
}

TEST_F(ReverseOrders, NothingForOrdersWithoutAReverseOrWithTheSideOff) {
  SysSettings.BFSMC = TRUE;  // buys only
  WtRecord* unmarked = Filled(0, 10.00, "1");
  unmarked->bMarkC = 0;
  AddFsYmd(rec_, unmarked);
  EXPECT_EQ(unmarked->bReverseDone, 0u);

  WtRecord* sell = Filled(1, 10.00, "2");
  AddFsYmd(rec_, sell);
  EXPECT_EQ(sell->bReverseDone, 1u);  // not looked at again, even if the setting changes
  EXPECT_TRUE(MarkedC("2"));
  SysSettings.BFSMR = TRUE;
  AddFsYmd(rec_, sell);

  WtRecord* odd = Filled(3, 10.00, "3");
  AddFsYmd(rec_, odd);

  AddFsYmd(nullptr, sell);
  AddFsYmd(rec_, nullptr);
  EXPECT_EQ(Presets(), 0u);
  EXPECT_TRUE(AddedNotices().empty());
}

TEST_F(ReverseOrders, ImmediateReverseIsPlacedAtOnce) {
  SysSettings.BFSMC = TRUE;
  SysSettings.BFSMCOFbuy = TRUE;
  SysSettings.BFSMR = TRUE;
  SysSettings.BFSMROFSELL = TRUE;
  SysSettings.fslx = 1;
  SysSettings.fsbl = 0.3;
  // The order goes with the filled order's shareholder code: the account's own.
  const std::string own = *host_->Broker().ShareholderCodeOf("A1", 1);
  for (auto [side, number] : {std::pair{0, "11"}, std::pair{1, "12"}}) {
    WtRecord* o = Filled(side, 10.00, number);
    std::snprintf(o->gddm, sizeof o->gddm, "%s", own.c_str());
    AddFsYmd(rec_, o);
  }
  EXPECT_EQ(Presets(), 0u);
  EXPECT_TRUE(AddedNotices().empty());
  auto sent = SentOf(host::fn::kOrder);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(std::atoi(sent[0].fields[host::field::kDirection].c_str()), 1);
  EXPECT_NEAR(std::atof(sent[0].fields[host::field::kPrice].c_str()), 10.5, 1e-9);
  EXPECT_EQ(std::atoi(sent[0].fields[host::field::kQuantity].c_str()), 800);
  EXPECT_EQ(std::atoi(sent[1].fields[host::field::kDirection].c_str()), 0);
  EXPECT_NEAR(std::atof(sent[1].fields[host::field::kPrice].c_str()), 9.7, 1e-9);
}

TEST_F(ReverseOrders, ThreeDecimalOrdersKeepThreeDecimals) {
  SysSettings.BFSMC = TRUE;
  SysSettings.fslxsell = 4;
  SysSettings.fsblsell = 5;
  AddFsYmd(rec_, Filled(0, 0.512, "21"));
  EXPECT_EQ(LastPreset()->xsflag, 3);
  EXPECT_NEAR(LastPreset()->cfjg, 0.517, 1e-9);

  // A price on the cent grid whose fill came with three decimals.
  WtRecord* o = Filled(0, 0.51, "22");
  auto* fill = new CjInfo();
  fill->nDecimals = 3;
  o->pCjList = fill;
  AddFsYmd(rec_, o);
  EXPECT_EQ(LastPreset()->xsflag, 3);

  AddFsYmd(rec_, Filled(0, 12.34, "23"));
  EXPECT_EQ(LastPreset()->xsflag, 2);
}

}  // namespace

namespace {

namespace f = host::field;

// Reverse orders that an order query shows filled in full before any fill
// is seen: one that filled while its account was logged out arrives complete
// in the first order query after the login, and a cached one may be seen
// filled by an order query first. No fill completes either any more, so the
// order analysis makes the reverse, once.
class ReverseFromOrderQuery : public ReverseOrders {
 protected:
  ReverseFromOrderQuery() : saved_hook_(GetReverseOrderHook()) {
    SetReverseOrderHook(&AddFsYmd);
    SysSettings.BFSMC = TRUE;
  }
  ~ReverseFromOrderQuery() override { SetReverseOrderHook(saved_hook_); }

  static hostsim::SimRow Row(const std::string& wtbh, int filled, bool cancelled = false) {
    hostsim::SimRow r = {{f::kOrderNumber, wtbh},  {f::kCode, "600000"},   {f::kName, "浦发银行"},
                         {f::kDirection, "0"},     {f::kQuantity, "800"},  {f::kPrice, "10.00"},
                         {f::kFilledQuantity, std::to_string(filled)},     {f::kFillPrice, "10.00"},
                         {f::kGddm, "A123456789"}};
    if (cancelled) r[f::kFinished] = "1";
    return r;
  }
  template <class Analysis>
  void Analyse(Analysis analysis, std::vector<hostsim::SimRow> rows) {
    hostsim::SimAnswer a;
    a.rows = std::move(rows);
    IKrJob* job = AnsweredJob(host::fn::kOrdersNew, {}, std::move(a));
    analysis(rec_, job);
    job->Release();
  }

  ReverseOrderHook saved_hook_;
};

TEST_F(ReverseFromOrderQuery, FirstOrderQueryAfterTheLoginMakesTheMissedReverseOnce) {
  struct Case {
    const char* wtbh;
    bool marked;
    int filled;
    bool cancelled;
    bool reverse;
  } cases[] = {
      {"31", true, 800, false, true},    // filled in full while logged out
      {"32", true, 300, false, false},   // still working: its last fill makes it
      {"33", false, 800, false, false},  // asked for no reverse
      {"34", true, 300, true, false},    // cancelled with part filled
  };
  std::vector<hostsim::SimRow> rows;
  for (const Case& c : cases) {
    if (c.marked) MarkWtC(rec_, c.wtbh);  // the mark set as the login loads it
    rows.push_back(Row(c.wtbh, c.filled, c.cancelled));
  }
  Analyse(AnalyseOrderList, rows);
  ASSERT_EQ(Presets(), 1u);
  EXPECT_EQ(LastPreset()->wtsl, 800);
  EXPECT_EQ(LastPreset()->bsflag, 1);
  EXPECT_FALSE(MarkedC("31"));
  EXPECT_TRUE(MarkedC("32"));
  // The same orders queried again, by either pass, make nothing more.
  Analyse(AnalyseOrderList, rows);
  Analyse(AnalyseOrderList2, rows);
  EXPECT_EQ(Presets(), 1u);
  EXPECT_EQ(AddedNotices().size(), 1u);
}

// Damaged quantities from the host make no reverse presets: an order row
// whose quantity or filled count no record holds (-2147483649 would read as
// -2147483648) is a malformed answer, traced and never taken in, by either
// order query, and a fill row of such a count changes nothing; a reverse
// order of 0 shares whose fill was parked first gets none either.
TEST_F(ReverseFromOrderQuery, DamagedQuantitiesMakeNoReverse) {
  std::snprintf(g_szLogPath, sizeof g_szLogPath, "%s", host_->LogPath().c_str());
  g_bTraceLog = 1;
  const auto fill = [](const std::string& wtbh, const std::string& qty) {
    return hostsim::SimRow{{f::kAccountId, "A1"},    {f::kOrderNumber, wtbh},  {f::kFillNumber, "F" + wtbh},
                           {f::kCode, "600000"},     {f::kDirection, "0"},     {f::kFilledQuantity, qty},
                           {f::kFillPrice, "10.00"}, {f::kFillDate, "20261228"}, {f::kFillTime, "093015"}};
  };
  const auto row = [](const std::string& wtbh, const std::string& qty, const std::string& filled) {
    hostsim::SimRow r = Row(wtbh, 0);
    r[f::kQuantity] = qty;
    if (filled.empty()) r.erase(f::kFilledQuantity); else r[f::kFilledQuantity] = filled;
    return r;
  };
  struct Case {
    const char* what;
    const char* wtbh;
    std::function<void()> answers;
    bool cached;
  };
  const Case cases[] = {
      {"a first order query's quantity that saturates, then a fill", "52",
       [&] {
         Analyse(AnalyseOrderList, {row("52", "-2147483649", "")});
         Analyse(AnalyseFillList, {fill("52", "100")});
       },
       false},
      {"a later order query's count that saturates", "53",
       [&] {
         Analyse(AnalyseOrderList2, {row("53", "-2147483649", "")});
         Analyse(AnalyseOrderList2, {row("53", "-2147483649", "-2147483649")});
       },
       false},
      {"a quantity past 32 bits", "54", [&] { Analyse(AnalyseOrderList2, {row("54", "2147483648", "2147483648")}); },
       false},
      {"a negative quantity", "55", [&] { Analyse(AnalyseOrderList, {row("55", "-800", "-800")}); }, false},
      {"a fill count that saturates", "56",
       [&] {
         WtInfo info = Info("56", "600000", 800);
         info.nMarkC = 1;
         ASSERT_NE(AddWtToCache(rec_, &info), nullptr);
         Analyse(AnalyseFillList, {fill("56", "-2147483649")});
       },
       true},
      {"an order of 0 shares whose fill was parked first", "57",
       [&] {
         Analyse(AnalyseFillList, {fill("57", "100")});
         WtInfo info = Info("57", "600000", 0);
         info.nMarkC = 1;
         ASSERT_NE(AddWtToCache(rec_, &info), nullptr);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MarkWtC(rec_, c.wtbh);
    c.answers();
    EXPECT_EQ(Presets(), 0u);
    EXPECT_EQ(IsWtCached(rec_, c.wtbh) != nullptr, c.cached);
  }
  EXPECT_TRUE(test_trace::HasLine("委托应答数据异常, 该行不用: 委托编号 52, 委托数量 -2147483649"));
  EXPECT_TRUE(test_trace::HasLine("成交应答数据异常, 该行不用: 委托编号 56, 成交数量 -2147483649"));
  WtRecord* kept = IsWtCached(rec_, "56");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->cjsl, 0) << "the damaged fill is not counted";
  EXPECT_EQ(kept->bFinished, 0) << "nor taken for a cancellation";
  g_bTraceLog = 0;
  g_szLogPath[0] = '\0';
}

TEST_F(ReverseFromOrderQuery, CachedReverseOrderSeenFilledByALaterOrderQuery) {
  WtInfo info = Info("41", "600000", 800);
  info.nMarkC = 1;
  ASSERT_NE(AddWtToCache(rec_, &info), nullptr);
  rec_->nFillsQueryState = 1;
  Analyse(AnalyseOrderList2, {Row("41", 300)});
  EXPECT_EQ(Presets(), 0u);
  Analyse(AnalyseOrderList2, {Row("41", 800)});
  ASSERT_EQ(Presets(), 1u);
  Analyse(AnalyseOrderList2, {Row("41", 800)});
  EXPECT_EQ(Presets(), 1u);
}

}  // namespace
