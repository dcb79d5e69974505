/*
 * Builds the template of the quick order confirmation and registers it under its id unless one is
 * there already. It offers an edit each for price and quantity above OK and Cancel, with static
 * texts beside them.
 */
#include "resources/fast_jy_dialog.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "resources/script_item.h"

namespace {

using fyx::ui::DialogItemTemplate;
using fyx::ui::DialogTemplate;
using fyx::resources::ScriptItem;

constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// Three of the statics start empty and carry ids, so the dialog can fill in the account, the
// security and the side; the fixed captions share -1.
DialogItemTemplate Label(const char* text, int x, int y, int w, int id = -1) {
  return ScriptItem(id, "Static", text, x, y, w, 8, SS_LEFT);
}

DialogTemplate FastJyTemplate() {
  DialogTemplate t;
  t.id = IDD_FAST_JY;
  t.caption = "疾风买入";
  t.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.cx = 196;
  t.cy = 104;
  t.font_face = "宋体";
  t.font_points = 9;
  // Price and quantity lead the list, which makes the price the first tab stop.
  t.items = {
      ScriptItem(IDC_FASTJY_PRICE, "Edit", "", 52, 44, 70, 13, kEdit),
      ScriptItem(IDC_FASTJY_QUANTITY, "Edit", "", 52, 62, 70, 13, kEdit),
      ScriptItem(IDOK, "Button", "确 定", 40, 84, 50, 15, BS_DEFPUSHBUTTON | WS_TABSTOP),
      ScriptItem(IDCANCEL, "Button", "取 消", 106, 84, 50, 15, BS_PUSHBUTTON | WS_TABSTOP),
      Label("资金帐号:", 9, 9, 40),
      Label("", 52, 9, 136, IDC_FASTJY_ACCOUNT),
      Label("证    券:", 9, 27, 40),
      Label("", 52, 27, 100, IDC_FASTJY_STOCK),
      Label("", 156, 27, 32, IDC_FASTJY_SIDE),
      Label("价    格:", 9, 47, 40),
      Label("↑↓", 128, 47, 20),
      Label("数    量:", 9, 65, 40),
      Label("←→", 128, 65, 20),
  };
  return t;
}

}  // namespace

void RegisterFastJyDialog() {
  // A template registered earlier stays: a dialog made meanwhile keeps it.
  if (fyx::ui::FindDialogTemplate(IDD_FAST_JY) == nullptr) fyx::ui::RegisterDialogTemplate(FastJyTemplate());
}
