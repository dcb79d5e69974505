#include "resources/tip_list_dialog.h"

#include "platform/controls/commctrl.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/styles.h"
#include "resources/script_item.h"

namespace {

using fyx::ui::DialogItemTemplate;
using fyx::ui::DialogTemplate;
using fyx::resources::ScriptItem;

DialogItemTemplate Button(int id, const char* text, int x, DWORD kind) {
  return ScriptItem(id, "Button", text, x, 190, 42, 14, kind | WS_TABSTOP);
}

DialogTemplate TipListTemplate() {
  DialogTemplate t;
  t.id = IDD_TIP_LIST;
  t.caption = "预埋单触发提示(双击列表项直接确定下单)";
  // Not WS_VISIBLE: the window lives hidden until rows arrive.
  t.style = DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  t.cx = 463;
  t.cy = 211;
  t.font_face = "宋体";
  t.font_points = 9;
  t.items = {
      ScriptItem(IDC_TIP_LIST, WC_LISTVIEW, "List1", 7, 7, 450, 179, LVS_REPORT | WS_BORDER | WS_TABSTOP),
      Button(IDC_TIP_SELECT_ALL, "全 选", 6, BS_PUSHBUTTON),
      Button(IDC_TIP_SELECT_NONE, "全不选", 59, BS_PUSHBUTTON),
      Button(IDC_TIP_CONFIRM, "确 定", 112, BS_PUSHBUTTON),
      Button(IDC_TIP_CANCEL, "取 消", 165, BS_PUSHBUTTON),
      Button(IDOK, "关 闭", 218, BS_DEFPUSHBUTTON),
  };
  return t;
}

}  // namespace

void RegisterTipListDialog() {
  // A template registered earlier stays: a dialog made meanwhile keeps it.
  if (fyx::ui::FindDialogTemplate(IDD_TIP_LIST) == nullptr) fyx::ui::RegisterDialogTemplate(TipListTemplate());
}
