// One dialog item written as a resource script gives it: x, y, width and
// height in dialog units; visible unless hidden.
#pragma once

#include "platform/ui/dialog_template.h"
#include "platform/ui/styles.h"

namespace fyx::resources {

inline fyx::ui::DialogItemTemplate ScriptItem(int id, const char* cls, const char* text, int x, int y, int w, int h,
                                              DWORD style, bool hidden = false) {
  fyx::ui::DialogItemTemplate item;
  item.id = id;
  item.class_name = cls;
  item.text = text;
  item.rect = RECT{x, y, x + w, y + h};
  item.style = (hidden ? 0 : WS_VISIBLE) | style;
  return item;
}

}  // namespace fyx::resources
