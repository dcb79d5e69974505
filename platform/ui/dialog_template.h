// Dialog templates declared in code, and the raw dialog functions: creation
// from a template, the dialog procedure contract, the dialog manager
// (IsDialogMessage), EndDialog and the dialog-item helpers.
//
// Dialog units: the base units come from the template font under the
// painting metric model (fyx::gdi::DialogBaseUnits, platform/gdi/metrics.h):
// for 宋体 9 at 96 dpi, h = 12, bx = 6, by = 12, so 4 DLU across = 6 pixels
// and 8 DLU down = 12 pixels.
// A template's size is its client area; the window adds the fixed frame.
//
// Creation: the dialog window (class "#32770" unless the template names
// another) gets WM_NCCREATE/WM_CREATE/WM_SIZE; then the controls are created
// in template order (which is their Z and tab order), each followed by
// WM_SETFONT with the dialog font; then WM_INITDIALOG (wParam = the first tab
// stop; a TRUE result puts the focus there). WS_VISIBLE in the template shows
// the dialog after WM_INITDIALOG.
//
// All of this runs on the owner (user-interface) thread.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/ui/window.h"

namespace fyx::ui {

struct DialogItemTemplate {
  int id = 0;
  std::string class_name;  // "Edit", "Button", "Static", "ComboBox", "SysListView32", a host class...
  std::string text;
  RECT rect;               // dialog units: left, top, right, bottom (exclusive)
  DWORD style = 0;         // WS_CHILD is implied; WS_VISIBLE as given
  DWORD ex_style = 0;
};

struct DialogTemplate {
  int id = 0;
  std::string caption;
  DWORD style = 0;  // DS_*, WS_POPUP or WS_CHILD, WS_CAPTION...
  DWORD ex_style = 0;
  int cx = 0;  // dialog units (client area)
  int cy = 0;
  int x = 0;
  int y = 0;
  std::string font_face = "宋体";
  int font_points = 9;
  std::string class_name;  // empty = the dialog class
  std::vector<DialogItemTemplate> items;
};

// Template rectangle (DLU) to pixels with the template font.
RECT DialogUnitsToPixels(const RECT& dlu, int font_points);

// The template registry: resources/ registers its templates by id (and the
// framework looks them up for CDialog(id)). Re-registering an id replaces it.
void RegisterDialogTemplate(const DialogTemplate& t);
const DialogTemplate* FindDialogTemplate(int id);

// The font the dialog manager gives a dialog and its controls (WM_SETFONT):
// one shared font per face and size, made with CreatePointFont.
HFONT DialogFont(const std::string& face, int points);

}  // namespace fyx::ui

// Dialog procedure: returns TRUE when it handled the message; a result other
// than the BOOL goes through SetWindowLongPtr(DWLP_MSGRESULT).
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// Creates a modeless dialog from a template; returns 0 when creation fails.
HWND CreateDialogIndirectParam(HINSTANCE inst, const fyx::ui::DialogTemplate* t, HWND parent,
                               DLGPROC proc, LPARAM init_param);
// The raw modal form: disables the owner, runs the modal loop (with the
// modal hook, platform/ui/driver.h) until EndDialog, re-enables the owner,
// destroys the dialog and returns EndDialog's result (-1 if creation failed).
INT_PTR DialogBoxIndirectParam(HINSTANCE inst, const fyx::ui::DialogTemplate* t, HWND parent,
                               DLGPROC proc, LPARAM init_param);
// Records the result and ends the modal loop after the current handler
// returns. For a modeless dialog it only hides it.
BOOL EndDialog(HWND dlg, INT_PTR result);
LRESULT DefDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

// The dialog manager: Tab/Shift+Tab move between tab stops (an edit reached
// this way gets all its text selected), arrows move within a radio group,
// Enter sends WM_COMMAND(default id, BN_CLICKED) unless the focus control
// wants Enter (DLGC_WANTALLKEYS), Esc sends IDCANCEL; other messages are
// translated and dispatched. Returns TRUE when msg was for dlg or one of its
// descendants (and was handled).
BOOL IsDialogMessage(HWND dlg, MSG* msg);
BOOL SetDlgItemText(HWND dlg, int id, const char* text);
UINT GetDlgItemText(HWND dlg, int id, char* buf, int n);
BOOL SetDlgItemInt(HWND dlg, int id, UINT value, BOOL is_signed);
UINT GetDlgItemInt(HWND dlg, int id, BOOL* ok, BOOL is_signed);
BOOL CheckDlgButton(HWND dlg, int id, UINT check);
UINT IsDlgButtonChecked(HWND dlg, int id);
// Checks last..first's one control id and clears the others (sends BM_SETCHECK).
BOOL CheckRadioButton(HWND dlg, int first, int last, int check);
// Focus to ctl as the dialog manager does (an edit gets all selected).
void GotoDlgCtrlRaw(HWND dlg, HWND ctl);
// Converts a rectangle in dialog units with the dialog's font.
BOOL MapDialogRect(HWND dlg, RECT* rc);
