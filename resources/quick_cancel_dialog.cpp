#include "resources/quick_cancel_dialog.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/styles.h"
#include "resources/script_item.h"

namespace {

using fyx::ui::DialogItemTemplate;
using fyx::ui::DialogTemplate;
using fyx::resources::ScriptItem;

DialogItemTemplate Label(int id, const char* text, int x, int y, int w) {
  return ScriptItem(id, "Static", text, x, y, w, 8, SS_LEFT);
}

DialogTemplate FastCdTemplate() {
  DialogTemplate t;
  t.id = IDD_FAST_CD;
  t.caption = "疾风撤单";
  t.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.cx = 149;
  t.cy = 145;
  t.font_face = "宋体";
  t.font_points = 9;
  t.items = {
      Label(IDC_FASTCD_QUESTION, "你确定要撤消这笔委托吗?", 7, 7, 131),
      Label(IDC_FASTCD_NUMBER_LABEL, "委托编号:", 7, 23, 36),
      Label(IDC_FASTCD_NUMBER, "", 49, 23, 71),
      Label(IDC_FASTCD_TIME_LABEL, "委托时间:", 7, 35, 36),
      Label(IDC_FASTCD_TIME, "", 49, 35, 71),
      Label(IDC_FASTCD_CODE_LABEL, "证券代码:", 7, 47, 36),
      Label(IDC_FASTCD_CODE, "", 49, 47, 71),
      Label(IDC_FASTCD_NAME_LABEL, "证券名称:", 7, 59, 36),
      Label(IDC_FASTCD_NAME, "", 49, 59, 71),
      Label(IDC_FASTCD_WAY_LABEL, "委托方式:", 7, 71, 36),
      Label(IDC_FASTCD_WAY, "", 49, 71, 71),
      Label(IDC_FASTCD_PRICE_LABEL, "委托价格:", 7, 83, 36),
      Label(IDC_FASTCD_PRICE, "", 49, 83, 71),
      Label(IDC_FASTCD_QTY_LABEL, "委托数量:", 7, 95, 36),
      Label(IDC_FASTCD_QTY, "", 49, 95, 71),
      Label(IDC_FASTCD_FILLED_LABEL, "成交数量:", 7, 107, 36),
      Label(IDC_FASTCD_FILLED, "", 49, 107, 71),
      ScriptItem(IDOK, "Button", "撤单", 20, 124, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP),
      ScriptItem(IDCANCEL, "Button", "取 消", 81, 124, 50, 14, BS_PUSHBUTTON | WS_TABSTOP),
  };
  return t;
}

}  // namespace

void RegisterQuickCancelDialog() {
  // A template registered earlier stays: a dialog made meanwhile keeps it.
  if (fyx::ui::FindDialogTemplate(IDD_FAST_CD) == nullptr) fyx::ui::RegisterDialogTemplate(FastCdTemplate());
}
