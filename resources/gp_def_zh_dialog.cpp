/*
 * Builds the small dialog that picks the default account for a stock and registers it under its id
 * unless that id already has a template. The stock text and the account list start empty, so both
 * have to be filled at run time.
 */
#include "resources/gp_def_zh_dialog.h"

#include "platform/controls/commctrl.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "resources/script_item.h"

namespace {

using fyx::ui::DialogTemplate;
using fyx::resources::ScriptItem;

// The account list comes first because creation order is also tab order. The buttons sit centred:
// 32 units left of OK and 180 - (98 + 50) = 32 right of Cancel.
DialogTemplate GpDefZhTemplate() {
  DialogTemplate t;
  t.id = IDD_GP_DEF_ZH;
  t.caption = "股票默认帐户设置";
  t.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.cx = 180;
  t.cy = 76;
  t.font_face = "宋体";
  t.font_points = 9;
  t.items = {
      ScriptItem(IDC_GPDEF_ACCOUNT, WC_COMBOBOX, "", 52, 26, 120, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
      ScriptItem(IDOK, "Button", "确 定", 32, 52, 50, 15, BS_DEFPUSHBUTTON | WS_TABSTOP),
      ScriptItem(IDCANCEL, "Button", "取 消", 98, 52, 50, 15, BS_PUSHBUTTON | WS_TABSTOP),
      ScriptItem(-1, "Static", "证    券:", 9, 10, 40, 8, SS_LEFT),
      ScriptItem(IDC_GPDEF_STOCK, "Static", "", 52, 10, 120, 8, SS_LEFT),
      ScriptItem(-1, "Static", "默认帐户:", 9, 28, 40, 8, SS_LEFT),
  };
  return t;
}

}  // namespace

void RegisterGpDefZhDialog() {
  // A template registered earlier stays: a dialog made meanwhile keeps it.
  if (fyx::ui::FindDialogTemplate(IDD_GP_DEF_ZH) == nullptr) fyx::ui::RegisterDialogTemplate(GpDefZhTemplate());
}
