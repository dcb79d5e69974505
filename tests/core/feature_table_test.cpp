// The feature list the host reads: every entry's id, kind, flag and title,
// in registration order, and what the host may ask of each without running
// it.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/app.h"
#include "core/feature_table.h"

namespace {

struct Expected {
  const char* id;
  int kind;
  int flags;
  UINT title;
  const char* text;
};

const Expected kExpected[] = {
    {"KrFyxHelper", 1, -1, 10002, "fyx数据"},
    {"basic.fyxset_sxsj", 109, -1, 10003, "疾风令设置"},
    {"vips.fyxflsz", 109, -1, 10007, "异地委托同步"},
    {"vips.codeset", 109, -1, 10004, "疾风令快捷键"},
    {"vips.vipset_cwcl", 109, -1, 10005, "疾风下单设置"},
    {"vips.gridset", 109, -1, 10006, "格线交易设置"},
    {"vips.asyncwt", 109, -1, 10007, "异地委托同步"},
    {"DorvaJy.M-1_FN6", 106, 0, 10008, "疾风令"},
    {"vips.fyx", 106, 0, 10008, "疾风令"},
    {"Option.multihbuysell", 107, 0, 10010, "多帐户集成买卖"},
    {"vips.multihbuysell", 107, 0, 10010, "多帐户集成买卖"},
    {"vips.gfzyzsset", 106, 0, 10011, "股份止盈止损设置"},
    {"Stock.ytd", 107, -1, 10012, "预填单"},
    {"future.tjymd", 107, -1, 11044, "期货预埋单"},
    {"DorvaGN.FN0", 1, -1, 10014, "配置信息"},
    {"DorvaGN.FN1", 1, -1, 10015, "预埋单信息"},
    {"DorvaGN.FN2", 1, -1, 10016, "撤单"},
    {"DorvaGN.FN3", 1, -1, 10017, "查委托列表"},
    {"DorvaGN.FN4", 1, -1, 10018, "查成交列表"},
    {"DorvaGN.FN5", 1, -1, 10019, "查所有登录帐户的股票"},
    {"DorvaGN.FN6", 1, -1, 10020, "查已登录的帐户"},
    {"DorvaGN.FN7", 1, -1, 10021, "查可撤单信息"},
    {"DorvaGN.FN8", 1, -1, 10022, "快速撤单"},
    {"DorvaGN.FN9", 1, -1, 10023, "委托统计信息"},
    {"DorvaGN.FN10", 1, -1, 10024, "根据条件查可撤单"},
    {"DorvaGN.FN11", 1, -1, 10025, "帐户股份信息"},
    {"DorvaGN.FN12", 1, -1, 10026, "帐户资金信息"},
    {"DorvaGN.FN13", 1, -1, 10027, "股份止盈止损类型"},
    {"DorvaGN.FN14", 1, -1, 10028, "疾风令查询功能ID"},
    {"DorvaGN.FN16", 1, -1, 10029, "根据委托编号查成交明细"},
    {"DorvaGN.FN18", 1, -1, 10030, "查ETF委托"},
    {"DorvaGN.FN19", 1, -1, 10031, "查ETF成交"},
    {"DorvaGN.FN20", 1, -1, 10032, "查ETF可撤单信息"},
    {"DorvaGN.FN21", 1, -1, 10033, "根据条件查ETF可撤单"},
    {"DorvaGN.FN22", 1, -1, 10034, "切换到股票的默认买卖帐户"},
    {"DorvaGN.FN27", 1, -1, 10035, "当前帐户股票列表"},
    {"DorvaGN.FN28", 1, -1, 10036, "当前帐户成交列表"},
    {"DorvaGN.FN29", 1, -1, 10037, "当前帐户委托列表"},
    {"DorvaGN.FN32", 1, -1, 10038, "根据一系列委托编号撤单"},
    {"DorvaGN.FN33", 1, -1, 10039, "自动根据价格数量委托"},
    {"DorvaGN.FN34", 1, -1, 10040, "不提示直接撤单"},
    {"DorvaGN.FN35", 1, -1, 10041, "资金股份是否已查回来"},
    {"DorvaGN.FN36", 1, -1, 10042, "自动根据帐户价格数量委托"},
    {"DorvaGN.FN37", 1, -1, 10002, "fyx数据"},
    {"DorvaGN.FN38", 1, -1, 10003, "疾风令设置"},
    {"DorvaGN.FN39", 1, -1, 10004, "疾风令快捷键"},
    {"DorvaGN.FN40", 1, -1, 10005, "疾风下单设置"},
    {"DorvaGN.FN41", 1, -1, 10006, "格线交易设置"},
    {"DorvaGN.FN42", 1, -1, 10007, "异地委托同步"},
    {"DorvaGN.FN43", 1, -1, 10008, "疾风令"},
    {"DorvaGN.FN44", 1, -1, 10009, "多帐户疾风令"},
    {"DorvaGN.FN48", 1, -1, 10041, "资金股份是否已查回来"},
    {"DorvaGN.FN49", 1, -1, 11019, "委托统计信息"},
    {"DorvaGN.FN50", 1, -1, 11020, "委托应答信息"},
    {"DorvaGN.FN51", 1, -1, 11026, "快速撤单，返回错误代码"},
    {"DorvaGN.FN52", 1, -1, 11026, "快速撤单，返回错误代码"},
    {"DorvaGN.FN61", 1, -1, 10938, "组合套利---股份查询(增加股份冻结)"},
    {"DorvaGN.FN62", 1, -1, 10939, "组合套利---资金查询(增加资金冻结)"},
    {"DorvaGN.FN63", 1, -1, 10940, "组合套利---委托查询(根据套利编号和批次号)"},
    {"DorvaGN.FN64", 1, -1, 10941, "组合套利---成交查询(根据套利编号和批次号)"},
    {"DorvaGN.FN65", 1, -1, 10942, "组合套利---资金冻结明细(根据套利编号和批次号)"},
    {"DorvaGN.FN66", 1, -1, 10943, "组合套利---股份冻结明细(根据套利编号和批次号)"},
    {"DorvaGN.FN67", 1, -1, 10944, "组合套利---套利查询(根据套利编号)"},
    {"DorvaGN.FN68", 1, -1, 10945, "组合套利---批次查询(根据套利编号)"},
    {"DorvaGN.FN71", 1, -1, 10946, "组合套利---获取套利已冻结资金额(根据qsid,realzjzh)"},
    {"DorvaGN.FN72", 1, -1, 10947, "组合套利---获取套利已冻结股份量(根据qsid,realzjzh,zqdm,gddm)"},
    {"DorvaGN.FN73", 1, -1, 10948, "结束套利(通过套利编号)"},
    {"DorvaGN.FN75", 1, -1, 10977, "组合套利---查询"},
    {"DorvaGN.FN77", 1, -1, 10975, "设置套利信息"},
    {"DorvaGN.FN78", 1, -1, 10982, "查扩展股份信息"},
    {"DorvaGN.FN81", 1, -1, 10995, "获取期货合约信息"},
    {"DorvaGN.FN83", 1, -1, 10998, "设置套利信息(扩展qsid)"},
    {"DorvaGN.FN100", 1, -1, 10023, "委托统计信息"},
    {"DorvaGN.FN253", 1, -1, 11099, "程式交易检查仓位比例"},
    {"DorvaGN.FN254", 1, -1, 11100, "程式交易自动下单，自动撤单"},
    {"DorvaGN.FN262", 1, -1, 11108, "程式交易检查期货仓位比例"},
    {"DorvaGN.FN265", 1, -1, 11110, "程式交易期货自动委托"},
    {"DorvaGN.FN267", 1, -1, 11111, "账户登录状态"},
    {"DorvaGN.FN268", 1, -1, 11112, "查已登录的帐户(增强型)"},
    {"DorvaGN.FN269", 1, -1, 11113, "查所有登录帐户的股票(增强型)"},
    {"DorvaGN.FN270", 1, -1, 11114, "根据tokenstr查已登录的账户(增强型)"},
    {"DorvaGN.FN271", 1, -1, 11115, "根据tokenstr查已登录账户的股票(增强型)"},
    {"DorvaGN.FN273", 1, -1, 11116, "开启异地委托同步"},
    {"DorvaJy.SM0_FN0", 106, -1, 10043, "深圳股票疾风买入"},
    {"DorvaJy.SM1_FN0", 106, -1, 10044, "上海股票疾风买入"},
    {"DorvaJy.SM0_FN1", 106, -1, 10045, "深圳股票疾风卖出"},
    {"DorvaJy.SM1_FN1", 106, -1, 10046, "上海股票疾风卖出"},
    {"GridJy.M0", 106, -1, 10047, "深圳股票Grid疾风买入"},
    {"GridJy.M1", 106, -1, 10048, "上海股票Grid疾风买入"},
    {"vips.tiplist", 106, -1, 10049, "提示列表"},
    {"vips.ymdtip", 106, -1, 10050, "预埋单提示"},
    {"vips.hqtip", 106, -1, 10051, "行情断线提示"},
    {"vips.RefreshForce", 106, -1, 10052, "强制刷新"},
};

class FeatureTable : public ::testing::Test {
 protected:
  void SetUp() override {
    addin_ = &TheApp().m_addin;
    TheApp().InitInstance();  // other fixtures may have made their own table current
    count_ = addin_->GetFeatureEntries(entries_, 200);
  }
  CFyxAddin* addin_ = nullptr;
  IFeatureEntry* entries_[200] = {};
  int count_ = 0;
};

TEST_F(FeatureTable, ListsEveryFeatureInOrderWithItsKindFlagAndTitle) {
  ASSERT_EQ(count_, static_cast<int>(std::size(kExpected)));
  for (int i = 0; i < count_; ++i) {
    SCOPED_TRACE(kExpected[i].id);
    IFeatureEntry* e = entries_[i];
    EXPECT_STREQ(e->GetId(), kExpected[i].id);
    EXPECT_EQ(e->GetKind(), kExpected[i].kind);
    EXPECT_EQ(e->GetFlags(), kExpected[i].flags);
    EXPECT_EQ(static_cast<CFeatureEntry*>(e)->Title(), kExpected[i].title);
    EXPECT_STREQ(e->GetTitle(), kExpected[i].text);
    EXPECT_EQ(e->GetRuntimeClass(), nullptr);
  }
  EXPECT_STREQ(entries_[0]->GetId(), "KrFyxHelper");
  EXPECT_STREQ(entries_[count_ - 1]->GetId(), "vips.RefreshForce");
}

TEST_F(FeatureTable, KindsAddUpAndEachKindCarriesWhatItRuns) {
  std::map<int, int> kinds;
  for (int i = 0; i < count_; ++i) {
    auto* e = static_cast<CFeatureEntry*>(entries_[i]);
    SCOPED_TRACE(e->GetId());
    ++kinds[e->GetKind()];
    const bool command = e->GetKind() == kFeatureKindCommand;
    EXPECT_EQ(e->Handler() != nullptr, command);
    EXPECT_EQ(e->ClassName() != nullptr, !command);
    const bool window = e->GetKind() == kFeatureKindView || e->GetKind() == kFeatureKindPage2;
    EXPECT_EQ(e->DialogId() != 0, window);
  }
  EXPECT_EQ(kinds[kFeatureKindService], 70);
  EXPECT_EQ(kinds[kFeatureKindPage2], 6);
  EXPECT_EQ(kinds[kFeatureKindCommand], 13);
  EXPECT_EQ(kinds[kFeatureKindView], 4);
}

TEST_F(FeatureTable, SharedHandlersAndClassesServeTheirPairs) {
  auto entry = [&](const char* id) { return addin_->Features().Find(id); };
  EXPECT_EQ(entry("DorvaJy.M-1_FN6")->Handler(), entry("vips.fyx")->Handler());
  EXPECT_EQ(entry("DorvaJy.SM0_FN0")->Handler(), entry("DorvaJy.SM1_FN0")->Handler());
  EXPECT_EQ(entry("DorvaJy.SM0_FN1")->Handler(), entry("DorvaJy.SM1_FN1")->Handler());
  EXPECT_EQ(entry("GridJy.M0")->Handler(), entry("GridJy.M1")->Handler());
  EXPECT_NE(entry("DorvaJy.SM0_FN0")->Handler(), entry("DorvaJy.SM0_FN1")->Handler());
  EXPECT_STREQ(entry("Option.multihbuysell")->ClassName(), entry("vips.multihbuysell")->ClassName());
  EXPECT_STREQ(entry("vips.fyxflsz")->GetTitle(), entry("vips.asyncwt")->GetTitle());
  for (int i = 0; i < count_; ++i) {
    auto* e = static_cast<CFeatureEntry*>(entries_[i]);
    if (std::string(e->GetId()).rfind("DorvaGN.FN", 0) == 0) {
      EXPECT_STREQ(e->ClassName(), "CDorvaExport") << e->GetId();
    }
  }
}

TEST_F(FeatureTable, WindowsAndTheHelperNameTheirClassAndTemplate) {
  struct Made {
    const char* id;
    const char* className;
    UINT dialogId;
  };
  const Made made[] = {
      {"KrFyxHelper", "CKrFyxHelper", 0},        {"basic.fyxset_sxsj", "CSyssubSxsjsz", 526},
      {"vips.fyxflsz", "CFyxflsz", 7029},         {"vips.codeset", "CSysSubCodeSet", 521},
      {"vips.vipset_cwcl", "CVipCwcl", 7008},     {"vips.gridset", "CGridSet", 7022},
      {"vips.asyncwt", "CAsyncWt", 7021},         {"Option.multihbuysell", "CVipHQksDlg", 7013},
      {"vips.multihbuysell", "CVipHQksDlg", 7013}, {"Stock.ytd", "CDlgYtd", 7023},
      {"future.tjymd", "CQhYmd", 7034},
  };
  for (const Made& m : made) {
    SCOPED_TRACE(m.id);
    const CFeatureEntry* e = addin_->Features().Find(m.id);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->ClassName(), m.className);
    EXPECT_EQ(e->DialogId(), m.dialogId);
  }
}

}  // namespace
