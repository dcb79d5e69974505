/*
 * Registers the dialogs and the toolbar used to export, preview and print a list. One builder per
 * dialog fills a template, and RegisterListDialogs passes each with its id to a small helper that
 * runs the builder only if the id is still free; the toolbar gets the same check separately. The
 * id in the call and the id set in the builder must match, because the lookup uses the first and
 * registration the second.
 */
#include "resources/list_dialogs.h"

#include "platform/controls/commctrl.h"
#include "platform/controls/toolbar.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/styles.h"
#include "resources/preview_toolbar_images.h"
#include "resources/script_item.h"

namespace {

using fyx::ui::DialogItemTemplate;
using fyx::ui::DialogTemplate;
using fyx::resources::ScriptItem;

DialogTemplate ExportTemplate() {
  DialogTemplate t;
  t.id = IDD_EXPORT;
  t.caption = "输出";
  t.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.cx = 247;
  t.cy = 139;
  // WS_GROUP stays out of the shared radio style because it marks the start of a group: only the
  // first target and the first orientation add it. OK carries it too, which ends the orientation
  // group, so that arrow keys and automatic clearing stay within the pair.
  const DWORD radio = BS_AUTORADIOBUTTON | WS_TABSTOP;
  const DWORD push = BS_PUSHBUTTON | WS_TABSTOP;
  const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  // Creation order makes the radio groups: 241 .. 242 is the target, 8256
  // and 1215 the orientation.
  t.items = {
      ScriptItem(IDC_EXPORT_TEXT, "Button", "输出到文本文件", 11, 12, 98, 11, radio | WS_GROUP),
      ScriptItem(IDC_EXPORT_TEXT_BROWSE, "Button", "浏览...", 112, 10, 36, 14, push),
      ScriptItem(IDC_EXPORT_TEXT_PATH, "Edit", "", 12, 27, 224, 13, edit),
      ScriptItem(IDC_EXPORT_EXCEL, "Button", "输出到Excel表格", 11, 51, 98, 11, radio),
      ScriptItem(IDC_EXPORT_EXCEL_BROWSE, "Button", "浏览...", 112, 49, 36, 14, push),
      ScriptItem(IDC_EXPORT_EXCEL_PATH, "Edit", "", 12, 65, 224, 13, edit),
      ScriptItem(IDC_EXPORT_PREVIEW, "Button", "打印预览", 11, 85, 60, 12, radio),
      ScriptItem(IDC_EXPORT_PRINTER, "Button", "输出到打印机", 11, 103, 98, 12, radio),
      ScriptItem(IDC_EXPORT_PORTRAIT, "Button", "纵向", 103, 85, 38, 10, radio | WS_GROUP),
      ScriptItem(IDC_EXPORT_LANDSCAPE, "Button", "横向", 153, 85, 38, 10, radio),
      ScriptItem(IDOK, "Button", "确  定", 144, 123, 42, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP),
      ScriptItem(IDCANCEL, "Button", "取  消", 200, 123, 42, 14, push),
      ScriptItem(IDC_EXPORT_FRAME, "Button", "", 5, 1, 237, 118, BS_GROUPBOX),
  };
  return t;
}

DialogTemplate PreviewTemplate() {
  DialogTemplate t;
  t.id = IDD_PRINT_PREVIEW;
  t.caption = "打印预览";
  // WS_THICKFRAME and the minimize and maximize boxes let the user resize the frame, so 229 x 57
  // is only its starting size.
  t.style = DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
            WS_MAXIMIZEBOX;
  t.cx = 229;
  t.cy = 57;
  const DWORD line = SS_BLACKFRAME | SS_SUNKEN;
  t.items = {
      ScriptItem(IDC_PREVIEW_LINE_TOP, "Static", "", 7, 0, 211, 1, line),
      ScriptItem(IDC_PREVIEW_LINE_BAR, "Static", "", 7, 17, 211, 1, line),
      ScriptItem(IDC_PREVIEW_FOCUS_LIST, WC_LISTBOX, "", 7, 7, 8, 9,
           LBS_SORT | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP),
  };
  return t;
}

// DS_CONTROL lets a dialog work as a child of another window, here with WS_CHILD in place of
// WS_POPUP. It has no items, only the window's own two scroll bars.
DialogTemplate PageTemplate() {
  DialogTemplate t;
  t.id = IDD_PREVIEW_PAGE;
  t.style = DS_SETFONT | DS_CONTROL | WS_CHILD | WS_HSCROLL | WS_VSCROLL;
  t.cx = 212;
  t.cy = 63;
  return t;
}

// The buttons use ids 1002 and 1021, not IDOK and IDCANCEL, so the dialog has to handle them
// itself, and Enter and Esc arrive as different commands. A template cannot carry the spin's
// range, which has to be set at run time; UDS_WRAP makes the number jump from one end of it to the
// other.
DialogTemplate GotoTemplate() {
  DialogTemplate t;
  t.id = IDD_GOTO_PAGE;
  t.caption = "转到页";
  t.style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.cx = 139;
  t.cy = 66;
  t.items = {
      ScriptItem(IDC_GOTO_LABEL, "Static", "目的页码:", 21, 18, 37, 8, SS_LEFT),
      ScriptItem(IDC_GOTO_EDIT, "Edit", "", 59, 15, 45, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
      // The spin takes the edit before it as its buddy and writes the number.
      ScriptItem(IDC_GOTO_SPIN, UPDOWN_CLASS, "", 105, 15, 10, 13,
           UDS_WRAP | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT),
      ScriptItem(IDC_GOTO_OK, "Button", "确定", 16, 42, 50, 15, BS_PUSHBUTTON | WS_TABSTOP),
      ScriptItem(IDC_GOTO_CANCEL, "Button", "取消", 73, 42, 50, 15, BS_PUSHBUTTON | WS_TABSTOP),
  };
  return t;
}

}  // namespace

void RegisterListDialogs() {
  // Registration replaces a template, so an earlier one is left alone: a
  // dialog made meanwhile keeps the template it was built from.
  const auto once = [](int id, DialogTemplate (*make)()) {
    if (fyx::ui::FindDialogTemplate(id) == nullptr) fyx::ui::RegisterDialogTemplate(make());
  };
  once(IDD_EXPORT, ExportTemplate);
  once(IDD_PRINT_PREVIEW, PreviewTemplate);
  once(IDD_PREVIEW_PAGE, PageTemplate);
  once(IDD_GOTO_PAGE, GotoTemplate);
  if (fyx::controls::FindToolBarResource(IDR_PREVIEW_TOOLBAR) == nullptr) {
    fyx::controls::ToolBarResource bar;
    bar.id = static_cast<int>(IDR_PREVIEW_TOOLBAR);
    bar.cx = 16;
    bar.cy = 16;
    // A zero stands for a separator, not a command: these eleven entries give seven buttons.
    bar.items = {ID_PREVIEW_FIRST, ID_PREVIEW_PREV, 0, ID_PREVIEW_GOTO, 0, ID_PREVIEW_NEXT, ID_PREVIEW_LAST, 0,
                 ID_PREVIEW_PRINT, 0, ID_PREVIEW_CLOSE};
    bar.images = PreviewToolbarImages();
    fyx::controls::RegisterToolBarResource(bar);
  }
}
