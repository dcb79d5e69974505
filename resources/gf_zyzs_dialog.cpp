/*
 * Builds in code the dialog that sets take-profit, stop-loss and profit pull-back rules for a held
 * stock, and registers it under its id. The register function looks the id up first and runs the
 * builder only on a miss; the builder lays out the items through Label and ScriptItem in dialog
 * units. Registration has to come before the dialog is created by that id.
 */
#include "resources/gf_zyzs_dialog.h"

#include "platform/controls/commctrl.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "resources/script_item.h"

namespace {

using fyx::ui::DialogItemTemplate;
using fyx::ui::DialogTemplate;
using fyx::resources::ScriptItem;

// With ES_NUMBER added, these boxes would refuse the decimal point of a cost such as 12.35.
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// As in Win32, the height given to a drop-down list covers its opened list, so 120 or 80 is not
// the size of the closed box.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;

// The default id -1 suits text that nothing looks up; the minutes label passes its own id so that
// code can reach it.
DialogItemTemplate Label(const char* text, int x, int y, int w, int id = -1) {
  return ScriptItem(id, "Static", text, x, y, w, 8, SS_LEFT);
}

// The three trigger rows are 18 units apart: check boxes at y 66, 84 and 102, edits and unit lists
// 2 units higher to line up with the text. The pull-back percent continues the third rule one line
// below. A further row needs a taller group box, which now ends at 56 + 82 = 138, and a shift of
// what follows it.
DialogTemplate GfZyzsTemplate() {
  DialogTemplate t;
  t.id = IDD_GF_ZYZS;
  t.caption = "股份止盈止损设置";
  t.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.cx = 208;
  t.cy = 205;
  t.font_face = "宋体";
  t.font_points = 9;
  t.items = {
      Label("资金帐号:", 9, 10, 40),
      ScriptItem(IDC_ZYZS_ACCOUNT, WC_COMBOBOX, "", 52, 8, 146, 120, kList),
      Label("成本价:", 9, 28, 40),
      ScriptItem(IDC_ZYZS_COST, "Edit", "", 52, 25, 60, 13, kEdit),
      Label("元", 116, 28, 12),
      Label("持仓数量:", 9, 45, 40),
      ScriptItem(IDC_ZYZS_HELD, "Static", "", 52, 45, 46, 8, SS_LEFT),
      Label("可卖数量:", 104, 45, 40),
      ScriptItem(IDC_ZYZS_SELLABLE, "Static", "", 146, 45, 52, 8, SS_LEFT),
      ScriptItem(-1, "Button", "", 5, 56, 198, 82, BS_GROUPBOX),
      ScriptItem(IDC_ZYZS_PROFIT_ON, "Button", "持仓股份每股盈利", 9, 66, 76, 10, kCheck),
      ScriptItem(IDC_ZYZS_PROFIT, "Edit", "", 87, 64, 30, 13, kEdit),
      ScriptItem(IDC_ZYZS_PROFIT_UNIT, WC_COMBOBOX, "", 119, 64, 36, 80, kList),
      Label("后止盈卖出", 158, 66, 44),
      ScriptItem(IDC_ZYZS_LOSS_ON, "Button", "持仓股份每股亏损", 9, 84, 76, 10, kCheck),
      ScriptItem(IDC_ZYZS_LOSS, "Edit", "", 87, 82, 30, 13, kEdit),
      ScriptItem(IDC_ZYZS_LOSS_UNIT, WC_COMBOBOX, "", 119, 82, 36, 80, kList),
      Label("后止损卖出", 158, 84, 44),
      ScriptItem(IDC_ZYZS_PULLBACK_ON, "Button", "持仓股份每股盈利", 9, 102, 76, 10, kCheck),
      ScriptItem(IDC_ZYZS_THRESHOLD, "Edit", "", 87, 100, 30, 13, kEdit),
      ScriptItem(IDC_ZYZS_THRESHOLD_UNIT, WC_COMBOBOX, "", 119, 100, 36, 80, kList),
      Label("后盈利回落", 158, 102, 44),
      ScriptItem(IDC_ZYZS_PULLBACK, "Edit", "", 87, 118, 30, 13, kEdit),
      Label("%则获利卖出", 120, 121, 60),
      Label("时效类型:", 9, 147, 40),
      ScriptItem(IDC_ZYZS_VALIDITY, WC_COMBOBOX, "", 52, 145, 76, 60, kList),
      ScriptItem(IDC_ZYZS_MINUTES, "Edit", "", 132, 145, 30, 13, kEdit),
      Label("分钟", 165, 147, 20, IDC_ZYZS_MINUTES_LABEL),
      ScriptItem(IDC_ZYZS_AUTO, "Button", "触发后，程序自动委托，不提示", 9, 164, 150, 10, kCheck),
      ScriptItem(IDC_ZYZS_SET, "Button", "设 置", 44, 182, 50, 15, BS_DEFPUSHBUTTON | WS_TABSTOP),
      ScriptItem(IDCANCEL, "Button", "退 出", 114, 182, 50, 15, BS_PUSHBUTTON | WS_TABSTOP),
  };
  return t;
}

}  // namespace

void RegisterGfZyzsDialog() {
  // A template registered earlier stays: a dialog made meanwhile keeps it.
  if (fyx::ui::FindDialogTemplate(IDD_GF_ZYZS) == nullptr) fyx::ui::RegisterDialogTemplate(GfZyzsTemplate());
}
