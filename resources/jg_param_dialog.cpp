/*
 * Builds the dialog that sets the fixed buy and sell quantities and whether the trade list shows
 * amounts, and registers it under its id if that id has no template yet. It carries no values: the
 * boxes start empty and the check box clear, so current settings have to be loaded when the dialog
 * opens.
 */
#include "resources/jg_param_dialog.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "resources/script_item.h"

namespace {

using fyx::ui::DialogTemplate;
using fyx::resources::ScriptItem;

constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// The edits, the check box and the buttons come before the captions, so the tab order runs buy,
// sell, check box, OK, Cancel. Each caption starts 2 units below the top of its edit to line up
// with the text inside.
DialogTemplate JgParamTemplate() {
  DialogTemplate t;
  t.id = IDD_JG_PARAM;
  t.caption = "机构疾风令参数设置";
  t.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.cx = 170;
  t.cy = 92;
  t.font_face = "宋体";
  t.font_points = 9;
  t.items = {
      ScriptItem(IDC_JGPARAM_BUYVOL, "Edit", "", 70, 8, 70, 13, kEdit),
      ScriptItem(IDC_JGPARAM_SELLVOL, "Edit", "", 70, 26, 70, 13, kEdit),
      ScriptItem(IDC_JGPARAM_CJJE, "Button", "成交列表显示成交金额", 9, 46, 110, 10, BS_AUTOCHECKBOX | WS_TABSTOP),
      ScriptItem(IDOK, "Button", "确 定", 28, 68, 50, 15, BS_DEFPUSHBUTTON | WS_TABSTOP),
      ScriptItem(IDCANCEL, "Button", "取 消", 92, 68, 50, 15, BS_PUSHBUTTON | WS_TABSTOP),
      ScriptItem(-1, "Static", "固定买入数量:", 9, 10, 58, 8, SS_LEFT),
      ScriptItem(-1, "Static", "股", 144, 10, 12, 8, SS_LEFT),
      ScriptItem(-1, "Static", "固定卖出数量:", 9, 28, 58, 8, SS_LEFT),
      ScriptItem(-1, "Static", "股", 144, 28, 12, 8, SS_LEFT),
  };
  return t;
}

}  // namespace

void RegisterJgParamDialog() {
  // A template registered earlier stays: a dialog made meanwhile keeps it.
  if (fyx::ui::FindDialogTemplate(IDD_JG_PARAM) == nullptr) fyx::ui::RegisterDialogTemplate(JgParamTemplate());
}
