/*
 * Describes the grid trading dialog as a template built in code, with four number boxes, a reverse
 * check box, eight order buttons and an exit button. The register function runs the builder only
 * when the id has no template yet, and must have run before the dialog is created. The template
 * gives layout and captions only; account, stock and numbers start empty.
 */
#include "resources/grid_jy_dialog.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "resources/script_item.h"

namespace {

using fyx::ui::DialogItemTemplate;
using fyx::ui::DialogTemplate;
using fyx::resources::ScriptItem;

constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;

// Two labels pass an id and empty text, so that the account and the stock can be written into them
// later; the rest keep -1.
DialogItemTemplate Label(const char* text, int x, int y, int w, int id = -1) {
  return ScriptItem(id, "Static", text, x, y, w, 8, SS_LEFT);
}

// The order buttons form two rows of four, 55 units apart across (8, 63, 118, 173) and 20 down
// (98, 118). F1 to F8 are plain caption text: the template binds no keys, so a caption and the
// code that handles its key have to change together. No button is a default one, so Enter in an
// edit box presses none of the order buttons.
DialogTemplate GridJyTemplate() {
  DialogTemplate t;
  t.id = IDD_GRID_JY;
  t.caption = "Grid疾风交易";
  t.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.cx = 232;
  t.cy = 150;
  t.font_face = "宋体";
  t.font_points = 9;
  t.items = {
      ScriptItem(IDC_GRID_PRICE, "Edit", "", 52, 42, 60, 13, kEdit),
      ScriptItem(IDC_GRID_QUANTITY, "Edit", "", 164, 42, 60, 13, kEdit),
      ScriptItem(IDC_GRID_STEP, "Edit", "", 52, 60, 60, 13, kEdit),
      ScriptItem(IDC_GRID_STEPS, "Edit", "", 164, 60, 60, 13, kEdit),
      ScriptItem(IDC_GRID_REVERSE, "Button", "反手", 9, 80, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP),
      ScriptItem(IDC_GRID_BUY, "Button", "F1:买入", 8, 98, 50, 15, kButton),
      ScriptItem(IDC_GRID_SELL, "Button", "F2:卖出", 63, 98, 50, 15, kButton),
      ScriptItem(IDC_GRID_PRESET_BUY, "Button", "F3:预埋买", 118, 98, 50, 15, kButton),
      ScriptItem(IDC_GRID_PRESET_SELL, "Button", "F4:预埋卖", 173, 98, 50, 15, kButton),
      ScriptItem(IDC_GRID_CHASE, "Button", "F5:追涨", 8, 118, 50, 15, kButton),
      ScriptItem(IDC_GRID_DIP, "Button", "F6:抄底", 63, 118, 50, 15, kButton),
      ScriptItem(IDC_GRID_TAKE_PROFIT, "Button", "F7:止盈", 118, 118, 50, 15, kButton),
      ScriptItem(IDC_GRID_STOP_LOSS, "Button", "F8:止损", 173, 118, 50, 15, kButton),
      ScriptItem(IDCANCEL, "Button", "退 出", 173, 78, 50, 15, kButton),
      Label("资金帐号:", 9, 9, 40),
      Label("", 52, 9, 172, IDC_GRID_ACCOUNT),
      Label("证    券:", 9, 25, 40),
      Label("", 52, 25, 172, IDC_GRID_STOCK),
      Label("起始价格:", 9, 45, 40),
      Label("每格数量:", 121, 45, 40),
      Label("网格间距:", 9, 63, 40),
      Label("网 格 数:", 121, 63, 40),
  };
  return t;
}

}  // namespace

void RegisterGridJyDialog() {
  // A template registered earlier stays: a dialog made meanwhile keeps it.
  if (fyx::ui::FindDialogTemplate(IDD_GRID_JY) == nullptr) fyx::ui::RegisterDialogTemplate(GridJyTemplate());
}
