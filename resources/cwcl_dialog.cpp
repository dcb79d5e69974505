/*
 * Describes the position-strategy dialog as a template in code and registers it under its id. The
 * template lists three strategy radios, two framed blocks of four edits each, the buttons and the
 * account box. Label supplies the static texts, and RegisterCwclDialog builds the template only
 * when none is registered. It has to run before a dialog is made from the id.
 */
#include "resources/cwcl_dialog.h"

#include "platform/controls/commctrl.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "resources/script_item.h"

namespace {

using fyx::ui::DialogItemTemplate;
using fyx::ui::DialogTemplate;
using fyx::resources::ScriptItem;

constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// Texts that no code needs to reach keep the default id -1. Those inside the two strategy blocks
// get ids of their own, so that they can be addressed together with their edits.
DialogItemTemplate Label(const char* text, int x, int y, int w, int id = -1) {
  return ScriptItem(id, "Static", text, x, y, w, 8, SS_LEFT);
}

// WS_GROUP on the first radio opens the radio group and WS_GROUP on the first edit ends it, so the
// three radios switch each other off. A control put between them must keep that boundary.
DialogTemplate CwclTemplate() {
  DialogTemplate t;
  t.id = IDD_CWCL;
  t.caption = "仓位策略";
  t.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  // The frames start at 6 and are 230 wide, which leaves the same margin of 6 on the right.
  t.cx = 242;
  t.cy = 193;
  t.font_face = "宋体";
  t.font_points = 9;
  // Tab order: the radios, the eight edits, the buttons, then the labels
  // and frames, the account box last.
  t.items = {
      ScriptItem(IDC_CWCL_NONE, "Button", "不启用", 12, 28, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP),
      ScriptItem(IDC_CWCL_POSITION, "Button", "等仓位比例策略", 12, 44, 80, 10, BS_AUTORADIOBUTTON),
      ScriptItem(IDC_CWCL_VALUE, "Button", "等市值比例策略", 12, 104, 80, 10, BS_AUTORADIOBUTTON),
      ScriptItem(IDC_CWCL_MINJG, "Edit", "", 76, 60, 50, 13, kEdit | WS_GROUP),
      ScriptItem(IDC_CWCL_MAXJG, "Edit", "", 164, 60, 50, 13, kEdit),
      ScriptItem(IDC_CWCL_MAXVOL, "Edit", "", 76, 78, 50, 13, kEdit),
      ScriptItem(IDC_CWCL_MINVOL, "Edit", "", 164, 78, 50, 13, kEdit),
      ScriptItem(IDC_CWCL_SZ_MINJG, "Edit", "", 76, 120, 50, 13, kEdit),
      ScriptItem(IDC_CWCL_SZ_MAXJG, "Edit", "", 164, 120, 50, 13, kEdit),
      ScriptItem(IDC_CWCL_MAXSZ, "Edit", "", 76, 138, 50, 13, kEdit),
      ScriptItem(IDC_CWCL_MINSZ, "Edit", "", 164, 138, 50, 13, kEdit),
      ScriptItem(IDOK, "Button", "设 置", 60, 170, 50, 15, BS_DEFPUSHBUTTON | WS_TABSTOP),
      ScriptItem(IDCANCEL, "Button", "退 出", 132, 170, 50, 15, BS_PUSHBUTTON | WS_TABSTOP),
      Label("资金帐号:", 12, 10, 40),
      ScriptItem(IDC_CWCL_GROUP1, "Button", "", 6, 40, 230, 58, BS_GROUPBOX),
      Label("价格浮动范围:", 18, 63, 56, IDC_CWCL_PRICE_LABEL1),
      Label("--------", 128, 63, 34, IDC_CWCL_PRICE_DASH1),
      Label("元", 218, 63, 14, IDC_CWCL_PRICE_UNIT1),
      Label("仓位浮动范围:", 18, 81, 56, IDC_CWCL_VOL_LABEL),
      Label("--------", 128, 81, 34, IDC_CWCL_VOL_DASH),
      Label("股", 218, 81, 14, IDC_CWCL_VOL_UNIT),
      ScriptItem(IDC_CWCL_GROUP2, "Button", "", 6, 100, 230, 58, BS_GROUPBOX),
      Label("价格浮动范围:", 18, 123, 56, IDC_CWCL_PRICE_LABEL2),
      Label("--------", 128, 123, 34, IDC_CWCL_PRICE_DASH2),
      Label("元", 218, 123, 14, IDC_CWCL_PRICE_UNIT2),
      Label("市值浮动范围:", 18, 141, 56, IDC_CWCL_SZ_LABEL),
      Label("--------", 128, 141, 34, IDC_CWCL_SZ_DASH),
      Label("元", 218, 141, 14, IDC_CWCL_SZ_UNIT),
      ScriptItem(IDC_CWCL_ACCOUNT, WC_COMBOBOX, "", 56, 8, 176, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
  };
  // Labels stand three units below the top of their edits, 63 beside 60, to centre an 8-unit text
  // on a 13-unit box. A row that moves must move both.
  return t;
}

}  // namespace

void RegisterCwclDialog() {
  // A template registered earlier stays: a dialog made meanwhile keeps it.
  if (fyx::ui::FindDialogTemplate(IDD_CWCL) == nullptr) fyx::ui::RegisterDialogTemplate(CwclTemplate());
}
