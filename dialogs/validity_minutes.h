// The minutes edit of a rule's validity, shared by the take-profit/stop-loss
// dialog and the automatic-trading settings dialog, whose templates carry the
// same controls: edit 8915 and its label 8916 "分钟".
//
// User-interface thread only.
#pragma once

class CWnd;

inline constexpr int IDC_VALIDITY_MINUTES = 8915;
inline constexpr int IDC_VALIDITY_MINUTES_LABEL = 8916;

// Validity 0 ("N分钟内有效") shows and enables the edit and shows its label;
// any other validity hides both and disables the edit.
void ShowValidityMinutes(CWnd* dialog, int validity);
