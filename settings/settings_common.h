// What the settings pages and dialogs share: reading a field's text as a
// number the way the stored settings expect it (a text that is no number
// counts as 0), the refresh-interval texts (tenths of a second), and
// enabling, showing and colouring their items.
//
// User-interface thread only.
#pragma once

#include <cstring>
#include <initializer_list>
#include <map>
#include <string>

#include "platform/base/types.h"

class CWnd;
class CLabel;
class CDataExchange;

namespace settings {

// The decimal value at the start of text ("12ab" 12, "" and "x" 0).
int NumberOf(const std::string& text);
double DecimalOf(const std::string& text);
// Whether text reads as a number above 0.
bool IsPositive(const std::string& text);

// A configuration text of a fixed field: at most its N bytes, even without
// a terminator.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// A refresh interval in tenths of a second as the page shows it: whole
// seconds as "%d", anything else with one decimal ("0.5", "1.5").
std::string IntervalText(int tenths);
// The text typed in seconds as tenths, cut toward zero ("0.55" 5).
int IntervalTenths(const std::string& text);

// Whether the user can change the item: shown (by its own style) and
// enabled. A stored value longer than a field takes is refused (with the
// field's message) only where the user can mend it.
bool UserCanEdit(HWND dialog, int id);

// The texts a page put into its limited edits when it opened. A field that
// still shows that text is untouched: a stored value may need more
// characters than the trader may type (an offset of 1000 in a 3-character
// edit), so its length is not checked and the stored value stands.
class ShownTexts {
 public:
  // Takes the current texts of the dialog's items ids.
  void Remember(HWND dialog, std::initializer_list<int> ids);
  void Remember(int id, const std::string& text) { shown_[id] = text; }
  bool Untouched(int id, const std::string& text) const;
  // Untouched, and longer than maxChars: the text cannot stand for the
  // stored value, which Apply keeps.
  bool KeepsStored(int id, const std::string& text, int maxChars) const;

 private:
  std::map<int, std::string> shown_;
};

// DDV_MaxChars, except that a field the trader did not change, or cannot
// change, passes on reading.
void MaxCharsIfTouched(CDataExchange* dx, const ShownTexts& shown, int id, const std::string& value,
                       int maxChars);

void EnableItem(CWnd* dialog, int id, bool enable);
void ShowItem(CWnd* dialog, int id, bool show);
// The host label's text colour, when the host made the label.
void ColourLabel(CLabel& label, COLORREF colour);

inline constexpr COLORREF kNoteRed = 0x0000FF;

}  // namespace settings
