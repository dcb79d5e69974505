#include "resources/option_pages_dialog.h"

#include <string>

#include "platform/controls/commctrl.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/styles.h"
#include "resources/script_item.h"

namespace {

using fyx::ui::DialogItemTemplate;
using fyx::ui::DialogTemplate;
using fyx::resources::ScriptItem;

constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;

DialogItemTemplate Label(int id, const char* text, int x, int y, int w, int h = 10, bool hidden = false) {
  return ScriptItem(id, "Static", text, x, y, w, h, SS_LEFT, hidden);
}
DialogItemTemplate Edit(int id, int x, int y, int w, DWORD extra = 0, bool hidden = false) {
  return ScriptItem(id, "Edit", "", x, y, w, 12, kEdit | extra, hidden);
}
DialogItemTemplate Check(int id, const char* text, int x, int y, int w) {
  return ScriptItem(id, "Button", text, x, y, w, 11, kCheck);
}

// A page: a child dialog in the host's option dialog.
DialogTemplate Page(UINT id, const char* caption, int cx, int cy) {
  DialogTemplate t;
  t.id = id;
  t.caption = caption;
  t.style = DS_SETFONT | DS_CONTROL | WS_CHILD;
  t.cx = cx;
  t.cy = cy;
  t.font_face = "宋体";
  t.font_points = 9;
  return t;
}

void Register(UINT id, DialogTemplate (*make)()) {
  if (fyx::ui::FindDialogTemplate(id) == nullptr) fyx::ui::RegisterDialogTemplate(make());
}

DialogTemplate AsyncWtTemplate() {
  using namespace asyncwt;
  DialogTemplate t = Page(IDD_ASYNC_WT, "异地委托同步", 238, 181);
  t.items = {
      Check(kEnable, "启用委托数据同步,刷新时间间隔", 10, 12, 130),
      Edit(kInterval, 142, 11, 24),
      Label(-1, "秒", 170, 13, 10),
      Label(IDC_PAGE_NOTE,
            "【委托数据同步: 按时间间隔查询、分析当日委托，请确定您的帐户有异地下单操作、不支持疾风令增量查询成交"
            "或者疾风令增量查成交功能不能正常运行(比如委托成交或撤单后委托状态还是显示未成交、异地下单本地没有该笔委托"
            "显示)，以免增加网络负载】",
            10, 34, 218, 120),
  };
  return t;
}

DialogTemplate GridSetTemplate() {
  using namespace gridset;
  DialogTemplate t = Page(IDD_GRID_SET, "格线交易设置", 237, 175);
  t.items = {
      Label(-1, "默认差价:最小单位的", 10, 14, 84), Edit(kOffset, 96, 12, 30), Label(-1, "倍", 130, 14, 10),
      Label(-1, "默认委托数量:", 10, 34, 60),       Edit(kVolume, 72, 32, 54), Label(-1, "股", 130, 34, 10),
  };
  return t;
}

DialogTemplate SxsjTemplate() {
  using namespace sxsj;
  DialogTemplate t = Page(IDD_FYXSET_SXSJ, "疾风令设置", 255, 181);
  t.items = {
      ScriptItem(-1, "Button", "", 5, 2, 245, 66, BS_GROUPBOX),
      Label(IDC_PAGE_NOTE, "刷新间隔设置过小可能会增加流量，请慎重设置。(最小0.5秒)", 10, 12, 235, 10),
      Label(8661, "成交刷新时间间隔:", 10, 32, 72),
      Edit(kFillsInterval, 84, 30, 30),
      Label(8662, "秒", 118, 32, 10),
      Label(kPushModeText, "(成交推送模式)", 132, 32, 70),
      Label(8663, "资金刷新时间间隔:", 10, 48, 72),
      Edit(kFundsInterval, 84, 46, 30),
      Label(8664, "秒", 118, 48, 10),
      Label(9085, "股份查询延迟:", 10, 76, 72),
      Edit(kQueryDelay, 84, 74, 30),
      Label(9086, "秒(同步成交、股份数据)", 118, 76, 110),
      Label(kFeeCaption, "权证参考交易费率为万分之", 10, 94, 100),
      Edit(kWarrantFee, 112, 92, 36, ES_PASSWORD),
      Label(kFeeNote, "(疾风令里计算最大可买用)", 152, 94, 100),
      Check(kSplitHoldings, "持仓股份在疾风令里分", 10, 112, 92),
      Edit(kSplitCount, 104, 110, 14),
      Label(-1, "(1-5)次清仓下单", 122, 112, 70),
      Label(kSplitNote, "(启用后在疾风令的卖出策略里优先仓位策略的设置)", 10, 126, 240),
      Check(kFloatingPnl, "疾风令界面显示浮动盈亏", 10, 140, 110),
      Check(kSelectDigits, "委托价格默认选中后", 124, 140, 84),
      Edit(kDigits, 210, 138, 14),
      Label(-1, "位", 228, 140, 10),
      Check(kF1Buy, "疾风令中,按F1直接买入", 10, 156, 110),
      Check(kF2Sell, "疾风令中,按F2直接卖出", 124, 156, 110),
  };
  return t;
}

DialogTemplate VipCwclTemplate() {
  using namespace vipcwcl;
  DialogTemplate t = Page(IDD_VIP_CWCL, "疾风下单模式", 263, 175);
  constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
  t.items = {
      ScriptItem(8994, "Button", "疾风下单", 7, 7, 249, 58, BS_GROUPBOX),
      ScriptItem(kModeNormal, "Button", "普通疾风下单", 16, 20, 100, 10, kRadio | WS_GROUP | WS_TABSTOP),
      ScriptItem(kModeFast, "Button", "快速疾风下单", 16, 34, 100, 10, kRadio),
      ScriptItem(kModeMulti, "Button", "多帐户疾风下单", 16, 48, 100, 10, kRadio),
      ScriptItem(kNoOrderTip, "Button", "疾风下单成功后不弹出委托编号对话框", 16, 74, 200, 11,
                 kCheck | WS_GROUP),
  };
  // The strategy-quantity group below: hidden and disabled, never exchanged.
  int y = 92;
  for (int id : {8992, 8857, 8788, 8783, 8786, 8790, 8791, 8993, 8784, 8785, 8787}) {
    t.items.push_back(ScriptItem(id, "Static", "", 16, y, 60, 8, SS_LEFT | WS_DISABLED, true));
    y += 6;
  }
  return t;
}

DialogTemplate CodeSetTemplate() {
  using namespace codeset;
  DialogTemplate t = Page(IDD_CODE_SET, "疾风令快捷键", 276, 173);
  for (int i = 0; i < kCount; ++i) {
    const int x = i < 12 ? 10 : 142;
    const int y = 8 + 12 * (i % 12);
    const std::string text = std::string("快捷键\"") + kKeys[i] + "\"--";
    t.items.push_back(ScriptItem(kChecks[i], "Button", "", x, y + 1, 60, 10, kCheck));
    t.items.back().text = text;
    t.items.push_back(Edit(kEdits[i], x + 62, y, 52));
  }
  t.items.push_back(Label(IDC_PAGE_NOTE, "1-6是左边的数字,在多帐户疾风令中,Z、X、C切换优先于原来的撤单功能", 10,
                          154, 256, 14));
  return t;
}

DialogTemplate FyxflszTemplate() {
  using namespace fyxflsz;
  DialogTemplate t = Page(IDD_FYXFLSZ, "证券交易费率", 255, 181);
  const char* futuresNote = "(股指期货套利时用，请设置准确，以免计算冻结资金时失误)";
  t.items = {
      Label(8845, "股票买入参考交易费率为万分之", 10, 14, 116),
      Edit(kStockFee, 128, 12, 40, ES_PASSWORD),
      Label(kNote,
            "(机构疾风令、单帐户策略买入、多帐户策略买入、多帐户疾风买入和预填单等功能在即时计算最大可买量时用，"
            "以避免每次到后台查询最大可买，请设置准确，以免在这些功能里计算最大可买量不准确)",
            10, 30, 235, 40),
      Label(kMarginCaption, "股指期货保证金比例:", 10, 80, 80, 10, true),
      Edit(kMarginRatio, 92, 78, 20, 0, true),
      Label(kMarginUnit, "%", 114, 80, 8, 10, true),
      Label(kMarginNote, futuresNote, 10, 94, 235, 20, true),
      Label(kFeeCaption, "股指期货交易费率为万分之", 10, 120, 100, 10, true),
      Edit(kFuturesFee, 112, 118, 40, 0, true),
      Label(kFuturesNote, futuresNote, 10, 134, 235, 20, true),
  };
  return t;
}

DialogTemplate RiskTipTemplate() {
  using namespace risktip;
  DialogTemplate t;
  t.id = IDD_RISK_TIP;
  t.caption = "证券风险提示";
  t.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.cx = 187;
  t.cy = 100;
  t.font_face = "宋体";
  t.font_points = 9;
  t.items = {
      ScriptItem(kText, "Edit", "", 7, 7, 173, 62, ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER),
      Check(kNoMoreToday, "今日不再提示", 7, 79, 70),
      ScriptItem(IDOK, "Button", "确 定", 128, 77, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP),
  };
  return t;
}

}  // namespace

void RegisterAsyncWtDialog() { Register(IDD_ASYNC_WT, AsyncWtTemplate); }
void RegisterGridSetDialog() { Register(IDD_GRID_SET, GridSetTemplate); }
void RegisterSxsjDialog() { Register(IDD_FYXSET_SXSJ, SxsjTemplate); }
void RegisterVipCwclDialog() { Register(IDD_VIP_CWCL, VipCwclTemplate); }
void RegisterCodeSetDialog() { Register(IDD_CODE_SET, CodeSetTemplate); }
void RegisterFyxflszDialog() { Register(IDD_FYXFLSZ, FyxflszTemplate); }
void RegisterRiskTipDialog() { Register(IDD_RISK_TIP, RiskTipTemplate); }
