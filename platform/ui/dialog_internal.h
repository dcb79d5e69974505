// Internal to the window core and the framework: per-dialog state and the
// modal loop shared by DialogBoxIndirectParam and CDialog::DoModal.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/dialog_template.h"

namespace fyx::ui::detail {

struct DialogData {
  DLGPROC proc = nullptr;
  int template_id = 0;
  std::string caption;
  int font_points = 9;
  HFONT font = nullptr;
  UINT def_id = 0;  // 0 = none set (DM_GETDEFID looks for a default push button)
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  HWND last_focus = nullptr;
};

DialogData* DialogDataOf(HWND dlg);  // null when dlg is not a dialog

// Creates the dialog and its controls, sends WM_INITDIALOG; does not show a
// template without WS_VISIBLE. Returns 0 on failure.
HWND CreateDialogFromTemplate(const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM init);

// Runs a modal loop for dlg until EndDialog (or the dialog is destroyed, or
// WM_QUIT arrives: it is posted again). pretranslate returns TRUE when it
// consumed the message. Shows the dialog at the first idle turn. Returns
// the EndDialog result (or -1 if the dialog went away without one).
INT_PTR RunModalLoop(HWND dlg, const std::function<BOOL(MSG*)>& pretranslate);

// The innermost dialog whose modal loop runs on the calling thread; null
// when none does.
HWND InnermostModalDialog();

// Calls the driver's modal hook; true when it acted.
bool RunModalHook(HWND dlg);

}  // namespace fyx::ui::detail
