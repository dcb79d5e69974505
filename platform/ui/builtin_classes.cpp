// The table of built-in class registrations (see builtin_classes.h). A
// control's owner adds its registration function here.
#include "platform/ui/builtin_classes.h"

#include <mutex>

#include "platform/controls/control_classes.h"

namespace fyx::ui {

void EnsureBuiltinClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterDialogClass();
    RegisterEditClass();
    RegisterButtonClass();
    RegisterStaticClass();
    fyx::controls::RegisterControlClasses();  // the common controls (platform/controls/)
  });
}

}  // namespace fyx::ui
