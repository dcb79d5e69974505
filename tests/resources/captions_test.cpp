// Every caption of every dialog template fits its control when drawn with
// the template's font under the platform's text metrics: a cut caption
// ("扫" for 扫单) is a fault a trader sees.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/metrics.h"
#include "platform/gdi/objects.h"
#include "platform/ui/button_paint.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/styles.h"
#include "resources/list_dialogs.h"
#include "resources/quick_cancel_dialog.h"
#include "resources/tip_list_dialog.h"
#include "resources/trigger_time_dialog.h"
#include "resources/warrant_dialog.h"

namespace {

using fyx::ui::DialogItemTemplate;
using fyx::ui::DialogTemplate;

// Sizes the dialog's own description fixes, kept although the caption does
// not fit: (dialog id, control id, caption) and why.
struct Exempt {
  int dialog;
  int control;
  const char* text;
  const char* reason;
};
constexpr Exempt kExempt[] = {
    {static_cast<int>(IDD_YMD_TIME), -1, "-------",
     "the trigger-time dialog's layout is given control by control; its dashes are 26 units wide"},
};

bool IsExempt(int dialog, const DialogItemTemplate& item) {
  for (const Exempt& e : kExempt)
    if (e.dialog == dialog && e.control == item.id && item.text == e.text) return true;
  return false;
}

std::string ClassLower(const std::string& s) {
  std::string out;
  for (char c : s) out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return out;
}

// The caption's room and the format it is drawn with, or false when the
// control draws no caption.
bool CaptionBox(const DialogItemTemplate& item, const RECT& px, RECT* room, UINT* format) {
  const std::string cls = ClassLower(item.class_name);
  const int w = px.right - px.left, h = px.bottom - px.top;
  if (cls == "button") {
    const DWORD type = item.style & BS_TYPEMASK;
    if (type == BS_GROUPBOX) {
      // The caption stands 8 pixels in, with 4 pixels of gap around it.
      *room = RECT{0, 0, w - 8 - 4, h};
    } else {
      *room = RECT{0, 0, fyx::ui::detail::ButtonTextRoom(item.style, w), h};
    }
    *format = DT_SINGLELINE;
    return true;
  }
  if (cls == "static") {
    const DWORD type = item.style & SS_TYPEMASK;
    if (type > SS_RIGHT && type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP) return false;
    const bool single = (item.style & SS_CENTERIMAGE) || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
    *room = RECT{0, 0, w, h};
    *format = single ? DT_SINGLELINE : DT_WORDBREAK;
    return true;
  }
  return false;
}

TEST(Captions, EveryCaptionFitsItsControlInTheDialogFont) {
  RegisterListDialogs();
  RegisterQuickCancelDialog();
  RegisterTipListDialog();
  RegisterTriggerTimeDialog();
  RegisterWarrantDialog();
  const int ids[] = {static_cast<int>(IDD_EXPORT),      static_cast<int>(IDD_PRINT_PREVIEW),
                     static_cast<int>(IDD_PREVIEW_PAGE), static_cast<int>(IDD_GOTO_PAGE),
                     static_cast<int>(IDD_FAST_CD),      static_cast<int>(IDD_TIP_LIST),
                     static_cast<int>(IDD_YMD_TIME),     static_cast<int>(IDD_QZ_PANEL)};
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  std::ostringstream cut;
  int measured = 0;
  for (int id : ids) {
    const DialogTemplate* t = fyx::ui::FindDialogTemplate(id);
    ASSERT_NE(t, nullptr) << "dialog " << id;
    const fyx::gdi::DialogUnits units = fyx::gdi::DialogBaseUnits(t->font_points);
    HFONT font = CreateFont(-units.by, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                            t->font_face.c_str());
    HGDIOBJ old = SelectObject(dc, font);
    for (const DialogItemTemplate& item : t->items) {
      if (item.text.empty()) continue;
      const RECT px = fyx::ui::DialogUnitsToPixels(item.rect, t->font_points);
      RECT room{};
      UINT format = 0;
      if (!CaptionBox(item, px, &room, &format)) continue;
      RECT need = room;
      DrawText(dc, item.text, &need, format | DT_CALCRECT);
      ++measured;
      const bool fits = need.right - need.left <= room.right - room.left && need.bottom - need.top <= room.bottom;
      if (!fits && !IsExempt(id, item)) {
        cut << "dialog " << id << " control " << item.id << " \"" << item.text << "\": needs "
            << need.right - need.left << "x" << need.bottom - need.top << ", has " << room.right << "x"
            << room.bottom << "\n";
      }
    }
    SelectObject(dc, old);
    DeleteObject(font);
  }
  DeleteDC(dc);
  EXPECT_GT(measured, 50);
  EXPECT_EQ(cut.str(), "");
}

}  // namespace
