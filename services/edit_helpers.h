// Helpers of the order panels' edit controls and windows: the input filter
// of the edit-change handlers, the spin steppers of quantities and prices,
// focus and repaint of dialog items, the shared message pump, the plain
// keyboard layout and the shared erase-background handler.
//
// User-interface thread only. The loops give up once g_bExit is set.
#pragma once

#include <atomic>
#include <string>

#include "platform/base/types.h"

class CWnd;
class CEdit;
class CDialog;
class CDC;

// Set while PumpMessages runs, so a nested call returns at once.
extern std::atomic<int> g_bPumping;

// Cuts the edit's text to its limit and checks it (ValidateInputText); a
// refused text gives way to the dialog's last exchanged value, a quantity
// "5." becomes "50000". Ends with the dialog's exchange towards its members.
void FilterEditInput(CDialog* dialog, CEdit* edit, int inputKind, int maxDecimals);
// Quantity spin: steps of 100 (1 with unitKind 2) or the side's MINBUYVOL /
// MINSELLVOL when switched on; futures step 1 (unitKind 1) or 10. Kept
// within 0..999999999.
void StepQuantityEdit(CWnd* edit, BOOL futures, int unitKind, int delta, BOOL buySide);
// Price spin: steps of 0.01 for "%.2f", else 0.001, kept within 0..10000.
void StepPriceEdit(CWnd* edit, const std::string& format, int delta);

int FocusDlgItem(CWnd* dialog, int controlId);
void InvalidateDlgItem(CWnd* dialog, int controlId);
// A control's window rectangle in its dialog's client coordinates (empty
// when there is none); a move of it with repainting, a size below 0 (a
// window smaller than its layout) taken as 0.
RECT DlgItemClientRect(HWND dialog, UINT controlId);
void MoveDlgItem(HWND dialog, UINT controlId, int x, int y, int width, int height);
// Dispatches the waiting messages of the calling thread; does nothing when a
// pump is already running further up the stack. Returns 1.
int PumpMessages();
// FALSE while stopping, while the main window is minimised, or while another
// window is in front maximised.
BOOL IsMainWindowVisible();
// Activates the first installed layout whose handle reads like "08040804",
// else loads that layout.
void ActivatePlainKeyboardLayout();
// WM_ERASEBKGND of the list and header controls: they paint everything.
BOOL OnEraseBkgndTrue(CDC* dc);
