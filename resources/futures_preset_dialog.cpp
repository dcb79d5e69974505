/*
 * Lays out the futures preset view as a child dialog template and registers it under its id. The
 * left part holds the order form, the middle the funds, quantities and options, and the right a
 * tab above three lists that share one place. ViewTemplate appends the items block by block, in
 * tab order, with plain numbers as control ids. The registration runs before a view is made from
 * the template.
 */
#include "resources/futures_preset_dialog.h"

#include "platform/controls/commctrl.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "resources/script_item.h"

namespace {

using fyx::resources::ScriptItem;
using fyx::ui::DialogItemTemplate;
using fyx::ui::DialogTemplate;

// Shared by the captions that no code looks up.
constexpr int kNoId = -1;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// Without UDS_AUTOBUDDY and UDS_SETBUDDYINT an up-down control neither finds its edit nor writes a
// number into it, so the view has to act on its notifications.
constexpr DWORD kSpin = UDS_ARROWKEYS;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kText = SS_LEFT;
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// The selection stays visible when the focus moves to a button such as delete. Without
// LVS_SINGLESEL several rows can be selected at once.
constexpr DWORD kList = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

DialogItemTemplate Label(int id, const char* text, int x, int y, int w) {
  return ScriptItem(id, "Static", text, x, y, w, 10, kText);
}

// The ids need to be unique inside this template only: 9101, 9103 and 9104 also occur in
// fast_jy_dialog.h for other controls.
DialogTemplate ViewTemplate() {
  DialogTemplate t;
  t.id = static_cast<int>(IDD_QH_YMD);
  // WS_CHILD with DS_CONTROL makes this a page inside another window, whose controls take part in
  // the parent's tab order. It has no caption or frame of its own.
  t.style = DS_SETFONT | DS_CONTROL | WS_CHILD;
  t.cx = 793;
  t.cy = 248;
  auto& items = t.items;

  // The order form, top to bottom, in the tab order Enter walks; one row
  // every 15 units down to the trigger price.
  items.push_back(Label(kNoId, "合约代码:", 9, 8, 40));
  // The contract box is the one combo with an edit part, so a code can be typed; the others allow
  // a choice from the list only.
  items.push_back(ScriptItem(9089, WC_COMBOBOX, "", 52, 6, 110, 120, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP));
  items.push_back(Label(kNoId, "开平方向:", 9, 23, 40));
  items.push_back(ScriptItem(9091, WC_COMBOBOX, "", 52, 21, 110, 80, kDropList));
  items.push_back(Label(kNoId, "编    码:", 9, 38, 40));
  items.push_back(ScriptItem(9093, WC_COMBOBOX, "", 52, 36, 110, 80, kDropList));
  items.push_back(Label(kNoId, "报价方式:", 9, 53, 40));
  items.push_back(ScriptItem(9095, WC_COMBOBOX, "", 52, 51, 110, 100, kDropList));
  items.push_back(Label(kNoId, "委托价格:", 9, 68, 40));
  items.push_back(ScriptItem(12024, "Edit", "", 52, 66, 88, 12, kEdit));
  // The arrows start at 140, where the edit ends (52 plus 88). Since nothing else ties the two
  // together, they have to be moved as a pair.
  items.push_back(ScriptItem(9097, UPDOWN_CLASS, "", 140, 66, 9, 12, kSpin));
  items.push_back(Label(kNoId, "元", 152, 68, 10));
  items.push_back(Label(kNoId, "委托数量:", 9, 83, 40));
  items.push_back(ScriptItem(12025, "Edit", "", 52, 81, 88, 12, kEdit));
  items.push_back(ScriptItem(9099, UPDOWN_CLASS, "", 140, 81, 9, 12, kSpin));
  items.push_back(Label(kNoId, "手", 152, 83, 10));
  items.push_back(Label(kNoId, "触发条件:", 9, 98, 40));
  // Two lists share this line: 52 to 114 and 116 to 162, ending at the same right edge as the
  // 110-unit boxes above.
  items.push_back(ScriptItem(9100, WC_COMBOBOX, "", 52, 96, 62, 80, kDropList));
  items.push_back(ScriptItem(9101, WC_COMBOBOX, "", 116, 96, 46, 80, kDropList));
  items.push_back(Label(kNoId, "触发价格:", 9, 113, 40));
  items.push_back(ScriptItem(8971, "Edit", "", 52, 111, 88, 12, kEdit));
  items.push_back(ScriptItem(9103, UPDOWN_CLASS, "", 140, 111, 9, 12, kSpin));
  items.push_back(Label(kNoId, "元", 152, 113, 10));

  // The second column: funds and available quantities, float, hit count.
  items.push_back(Label(kNoId, "可用资金:", 171, 8, 40));
  items.push_back(ScriptItem(9108, "Static", "", 213, 8, 70, 10, kText));
  // Unlike the other captions in this column, this one and the next sell caption have ids, so
  // their text can be changed while the view runs.
  items.push_back(Label(9120, "可买开仓:", 171, 22, 40));
  items.push_back(ScriptItem(9109, "Static", "", 213, 22, 70, 10, kText));
  items.push_back(Label(9121, "可卖开仓:", 171, 36, 40));
  items.push_back(ScriptItem(9110, "Static", "", 213, 36, 70, 10, kText));
  items.push_back(Label(kNoId, "价格浮动:", 171, 50, 40));
  items.push_back(ScriptItem(9117, "Edit", "", 213, 48, 40, 12, kEdit));
  items.push_back(ScriptItem(9118, UPDOWN_CLASS, "", 253, 48, 9, 12, kSpin));
  items.push_back(Label(kNoId, "单位", 265, 50, 18));
  items.push_back(Label(kNoId, "点到次数:", 171, 64, 40));
  items.push_back(ScriptItem(9125, "Edit", "", 213, 62, 40, 12, kEdit));
  items.push_back(ScriptItem(9124, UPDOWN_CLASS, "", 253, 62, 9, 12, kSpin));
  items.push_back(Label(kNoId, "次", 265, 64, 10));
  items.push_back(ScriptItem(9106, "Button", "自动委托", 171, 80, 60, 10, kCheck));
  items.push_back(ScriptItem(9027, "Button", "套期保值", 171, 94, 60, 10, kCheck));

  // The form's buttons, then the place of the mini quote.
  items.push_back(ScriptItem(8964, "Button", "重 置", 9, 127, 48, 16, kPush));
  items.push_back(ScriptItem(9104, "Button", "买 埋", 61, 127, 48, 16, kPush));
  items.push_back(ScriptItem(9119, "Button", "卖 埋", 113, 127, 48, 16, kPush));
  // An empty frame that reserves 175 by 61 units; its id lets the view find the spot.
  items.push_back(ScriptItem(1135, "Button", "", 7, 151, 175, 61, BS_GROUPBOX));

  // The lists: one tab above three lists stacked at one place.
  items.push_back(ScriptItem(9000, WC_TABCONTROL, "", 297, 8, 107, 13, WS_TABSTOP));
  items.push_back(ScriptItem(8951, "Button", "全 选", 428, 7, 36, 12, kPush));
  items.push_back(ScriptItem(8979, "Button", "全 清", 466, 7, 36, 12, kPush));
  items.push_back(ScriptItem(9115, "Button", "删 除", 504, 7, 36, 12, kPush));
  items.push_back(ScriptItem(8983, "Button", "触发提示", 542, 7, 48, 12, kPush));
  items.push_back(ScriptItem(9138, "Static", "预埋单当日有效,15:30分后自动删除", 609, 10, 180, 10, kText));
  // The three lists overlap from the same corner, so just one may be visible at a time. The first
  // is 255 wide, the others 309, which ends at 606, short of the notice at 609.
  items.push_back(ScriptItem(9112, WC_LISTVIEW, "", 297, 22, 255, 222, kList));
  items.push_back(ScriptItem(8671, WC_LISTVIEW, "", 297, 22, 309, 222, kList));
  items.push_back(ScriptItem(9137, WC_LISTVIEW, "", 297, 22, 309, 222, kList));
  return t;
}

}  // namespace

// The id is cast because the template functions take an int. Once a template is found,
// ViewTemplate is not run again.
void RegisterFuturesPresetDialog() {
  // A template registered earlier stays: a view made meanwhile keeps it.
  if (fyx::ui::FindDialogTemplate(static_cast<int>(IDD_QH_YMD)) == nullptr)
    fyx::ui::RegisterDialogTemplate(ViewTemplate());
}
