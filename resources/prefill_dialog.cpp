#include "resources/prefill_dialog.h"

#include "platform/controls/commctrl.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/styles.h"
#include "resources/script_item.h"

namespace {

using fyx::ui::DialogItemTemplate;
using fyx::ui::DialogTemplate;
using fyx::resources::ScriptItem;

constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kSpin = UDS_ARROWKEYS;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kText = SS_LEFT;
constexpr DWORD kDrop = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kList = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

DialogItemTemplate Label(int id, const char* text, int x, int y, int w) {
  return ScriptItem(id, "Static", text, x, y, w, 10, kText);
}

DialogTemplate ViewTemplate() {
  DialogTemplate t;
  t.id = IDD_PREFILL_VIEW;
  t.caption = "预填单";
  t.style = DS_SETFONT | WS_CHILD | WS_VISIBLE;
  t.cx = 559;
  t.cy = 144;
  t.font_face = "宋体";
  t.font_points = 9;
  auto& items = t.items;

  // Direction and shareholder account.
  items.push_back(Label(8948, "买卖方向:", 2, 6, 40));
  items.push_back(ScriptItem(8949, "ComboBox", "", 44, 3, 46, 80, kDrop));
  items.push_back(ScriptItem(8984, "ComboBox", "", 92, 3, 80, 120, kDrop));
  // Code and name.
  items.push_back(Label(2036, "证券代码:", 2, 22, 40));
  items.push_back(ScriptItem(12023, "Edit", "", 44, 20, 40, 12, kEdit));
  items.push_back(Label(12030, "", 88, 22, 84));
  // Price, maximum, quantity, scan interval.
  items.push_back(Label(8620, "买入价格:", 2, 34, 40));
  items.push_back(ScriptItem(8665, "Edit", "", 44, 32, 50, 12, kEdit));
  items.push_back(ScriptItem(8610, UPDOWN_CLASS, "", 94, 32, 9, 12, kSpin));
  items.push_back(Label(8637, "元", 106, 34, 10));
  items.push_back(Label(8985, "最大可买:", 2, 48, 40));
  items.push_back(Label(12036, "", 44, 48, 58));
  items.push_back(Label(8961, "股", 106, 48, 10));
  items.push_back(Label(8621, "买入数量:", 2, 62, 40));
  items.push_back(ScriptItem(8666, "Edit", "", 44, 60, 50, 12, kEdit));
  items.push_back(ScriptItem(8611, UPDOWN_CLASS, "", 94, 60, 9, 12, kSpin));
  items.push_back(Label(8627, "股", 106, 62, 10));
  items.push_back(Label(8968, "扫描间隔:", 2, 76, 40));
  items.push_back(ScriptItem(8972, "Edit", "", 44, 74, 30, 12, kEdit));
  items.push_back(ScriptItem(8966, UPDOWN_CLASS, "", 74, 74, 9, 12, kSpin));
  items.push_back(Label(8970, "秒", 86, 76, 10));
  // The trigger: its type, then either the comparison and the price or the
  // time picker in the same place.
  items.push_back(Label(8954, "触发条件:", 2, 90, 40));
  items.push_back(ScriptItem(8955, "ComboBox", "", 44, 88, 128, 80, kDrop));
  items.push_back(Label(8956, "触发价格:", 2, 104, 40));
  items.push_back(ScriptItem(8957, "ComboBox", "", 44, 102, 34, 60, kDrop));
  items.push_back(ScriptItem(8971, "Edit", "", 80, 102, 44, 12, kEdit));
  items.push_back(ScriptItem(8965, UPDOWN_CLASS, "", 124, 102, 9, 12, kSpin));
  items.push_back(Label(8969, "元", 136, 104, 10));
  items.push_back(ScriptItem(8653, DATETIMEPICK_CLASS, "", 44, 102, 90, 12, DTS_TIMEFORMAT | WS_TABSTOP));
  // Auto order, place and reset.
  items.push_back(ScriptItem(8962, "Button", "自动委托", 2, 120, 50, 12, BS_AUTOCHECKBOX | WS_TABSTOP));
  items.push_back(ScriptItem(8960, "Button", "埋 单", 58, 118, 52, 14, kPush));
  items.push_back(ScriptItem(8964, "Button", "重 置", 116, 118, 52, 14, kPush));

  // Where the mini quote goes; never shown itself.
  items.push_back(ScriptItem(1135, "Button", "", 176, 2, 99, 129, BS_GROUPBOX, true));

  // The tab and the list buttons along the top, the two lists in one place.
  items.push_back(ScriptItem(9000, WC_TABCONTROL, "", 278, 2, 96, 14, WS_TABSTOP));
  items.push_back(ScriptItem(8951, "Button", "全 选", 378, 2, 40, 14, kPush));
  items.push_back(ScriptItem(8952, "Button", "全 清", 422, 2, 40, 14, kPush));
  items.push_back(ScriptItem(8953, "Button", "删 除", 466, 2, 40, 14, kPush));
  items.push_back(ScriptItem(8982, "Button", "触发提示", 510, 2, 46, 14, kPush));
  items.push_back(ScriptItem(8950, WC_LISTVIEW, "", 278, 18, 279, 124, kList));
  items.push_back(ScriptItem(8671, WC_LISTVIEW, "", 278, 18, 279, 124, kList));
  return t;
}

}  // namespace

void RegisterPrefillDialog() {
  // A template registered earlier stays: a dialog made meanwhile keeps it.
  if (fyx::ui::FindDialogTemplate(IDD_PREFILL_VIEW) == nullptr) fyx::ui::RegisterDialogTemplate(ViewTemplate());
}
