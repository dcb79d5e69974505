#include "services/lists/info_message_box.h"

#include <string>

#include "platform/ui/message_box.h"
#include "tessel/mlang/mlang.h"

int InfoMessageBox(HWND owner, const char* text, UINT flags) {
  // The box shows a copy of its own, so a caller's buffer that changes while
  // the box serves messages does not change what it shows.
  const std::string copy = text != nullptr ? text : "";
  const std::string caption = GetResString(nullptr, kStrInfoCaption);
  return MessageBox(owner, copy.c_str(), caption.c_str(), flags);
}
