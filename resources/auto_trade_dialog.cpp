/*
 * Builds the automatic-trading settings dialog as a template in code and registers it with the
 * platform under its id. Small builders turn a position and a control id into a template item, and
 * AddRow joins five of them into one price sentence. AutoTradeTemplate appends the items group by
 * group, and the order of appending is also the tab order. Positions are dialog units, which scale
 * with the template's font.
 */
#include "resources/auto_trade_dialog.h"

#include "platform/controls/commctrl.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/styles.h"
#include "resources/script_item.h"

namespace {

using fyx::ui::DialogItemTemplate;
using fyx::ui::DialogTemplate;
using fyx::resources::ScriptItem;
using namespace autotrade;

constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;

// y is the line's top, shared with the edits and lists; the text sits two units lower to line up
// with theirs. A line at 46 puts its label at 48.
DialogItemTemplate Label(int id, const char* text, int x, int y, int w) {
  return ScriptItem(id, "Static", text, x, y + 2, w, 10, SS_LEFT);
}
// Frames share the id -1, so they cannot be told apart by id.
DialogItemTemplate Box(const char* text, int x, int y, int w, int h) {
  return ScriptItem(-1, "Button", text, x, y, w, h, BS_GROUPBOX);
}
// The height of 120 covers the opened list; the closed box takes its height from the font.
DialogItemTemplate List(int id, int x, int y, int w) { return ScriptItem(id, "ComboBox", "", x, y, w, 120, kList); }

// "以", price kind, adjust, units and the row's text, from x on line y.
void AddRow(std::vector<DialogItemTemplate>& items, int kind, int adjust, int units, const char* text, int x, int y,
            int textWidth) {
  // The offsets are fixed, so a row is moved by x and y alone. With x at 12 the parts start at 12,
  // 22, 76, 114 and 134; a text width of 86 then ends at 220, just before the second column at
  // 222.
  items.push_back(Label(-1, "以", x, y, 8));
  items.push_back(List(kind, x + 10, y, 52));
  items.push_back(List(adjust, x + 64, y, 36));
  items.push_back(ScriptItem(units, "Edit", "", x + 102, y, 18, 12, kEdit));
  items.push_back(Label(-1, text, x + 122, y, textWidth));
}

DialogTemplate AutoTradeTemplate() {
  DialogTemplate t;
  t.id = IDD_AUTO_TRADE_SET;
  t.caption = "自动交易设置";
  // DS_SETFONT makes the face and size below take effect, and with them the size of every dialog
  // unit.
  t.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.cx = 430;
  t.cy = 297;
  t.font_face = "宋体";
  t.font_points = 9;
  std::vector<DialogItemTemplate>& it = t.items;
  it.push_back(Box("自动撤单", 7, 4, 416, 26));
  it.push_back(ScriptItem(kAutoCancel, "Button", "委托成功,", 14, 14, 48, 11, kCheck));
  it.push_back(ScriptItem(kCancelDelay, "Edit", "", 64, 13, 20, 12, kEdit));
  it.push_back(Label(kCancelDelayText, "秒后,没有完全成交则自动撤单", 88, 13, 140));

  it.push_back(Box("持仓股份止盈止损获利触发后下单价格", 7, 34, 416, 30));
  AddRow(it, kZyKind, kZyAdjust, kZyUnits, "个单位止盈、获利卖出", 12, 46, 86);
  AddRow(it, kZsKind, kZsAdjust, kZsUnits, "个单位止损卖出", 222, 46, 78);

  it.push_back(Box("预埋单触发后下单价格", 7, 68, 416, 62));
  // Three lines of two rows, 16 units apart. The last line starts at 112 and its edits end at 124,
  // inside the frame that ends at 130. A further line needs a taller frame and everything below it
  // moved down.
  AddRow(it, kZzmrKind, kZzmrAdjust, kZzmrUnits, "个单位追涨买入", 12, 80, 86);
  AddRow(it, kCdmrKind, kCdmrAdjust, kCdmrUnits, "个单位抄底买入", 222, 80, 78);
  AddRow(it, kDsmrKind, kDsmrAdjust, kDsmrUnits, "个单位定时买入", 12, 96, 86);
  AddRow(it, kDsmcKind, kDsmcAdjust, kDsmcUnits, "个单位定时卖出", 222, 96, 78);
  AddRow(it, kZymcKind, kZymcAdjust, kZymcUnits, "个单位止盈卖出", 12, 112, 86);
  AddRow(it, kZsmcKind, kZsmcAdjust, kZsmcUnits, "个单位止损卖出", 222, 112, 78);

  it.push_back(Box("反手卖出", 7, 134, 416, 46));
  // The check box text, the amount, the unit list and the label read as one sentence, which goes
  // on in the row below. Their places follow the widths: the box ends at 140, the edit starts at
  // 142.
  it.push_back(ScriptItem(kReverseSell, "Button", "买入委托完全成交后,当价格上涨", 14, 146, 126, 11, kCheck));
  it.push_back(ScriptItem(kRiseAmount, "Edit", "", 142, 145, 26, 12, kEdit));
  it.push_back(List(kRiseUnit, 170, 145, 30));
  it.push_back(Label(-1, "时，", 202, 145, 14));
  // The text ends at 246 here, which leaves room for the check box at 250 on the same line.
  AddRow(it, kFsmcKind, kFsmcAdjust, kFsmcUnits, "个单位反手卖出同等数量股份", 14, 162, 110);
  it.push_back(ScriptItem(kSellAtTrigger, "Button", "买入委托成交后，立即以触发价反手卖出", 250, 163, 170, 11, kCheck));

  it.push_back(Box("反手买入", 7, 184, 416, 46));
  it.push_back(ScriptItem(kReverseBuy, "Button", "卖出委托完全成交后,当价格下跌", 14, 196, 126, 11, kCheck));
  it.push_back(ScriptItem(kFallAmount, "Edit", "", 142, 195, 26, 12, kEdit));
  it.push_back(List(kFallUnit, 170, 195, 30));
  it.push_back(Label(-1, "时，", 202, 195, 14));
  AddRow(it, kFsmrKind, kFsmrAdjust, kFsmrUnits, "个单位反手买入同等数量股份", 14, 212, 110);
  it.push_back(ScriptItem(kBuyAtTrigger, "Button", "卖出委托成交后，立即以触发价反手买入", 250, 213, 170, 11, kCheck));

  it.push_back(Label(-1, "反手委托循环次数:", 12, 236, 72));
  it.push_back(ScriptItem(kRounds, "Edit", "", 86, 236, 40, 12, kEdit));
  it.push_back(Label(-1, "次", 128, 236, 10));
  it.push_back(ScriptItem(kNoRoundLimit, "Button", "不限制反手委托循环次数", 144, 237, 110, 11, kCheck));

  it.push_back(Label(-1, "时效类型:", 12, 254, 40));
  it.push_back(List(kValidity, 54, 254, 70));
  it.push_back(ScriptItem(kValidMinutes, "Edit", "", 128, 254, 20, 12, kEdit));
  it.push_back(Label(kMinutesText, "分钟", 150, 254, 20));
  it.push_back(ScriptItem(kNoPrompt, "Button", "触发后，程序自动委托，不提示", 190, 255, 150, 11, kCheck));

  // Appended last, the two buttons end the tab order; the default style lets Enter press OK.
  it.push_back(ScriptItem(IDOK, "Button", "确 定", 140, 276, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP));
  it.push_back(ScriptItem(IDCANCEL, "Button", "取 消", 240, 276, 50, 14, BS_PUSHBUTTON | WS_TABSTOP));
  return t;
}

}  // namespace

// The lookup comes first so that a repeated call neither builds the template again nor replaces
// the registered one.
void RegisterAutoTradeSetDialog() {
  if (fyx::ui::FindDialogTemplate(IDD_AUTO_TRADE_SET) == nullptr)
    fyx::ui::RegisterDialogTemplate(AutoTradeTemplate());
}
