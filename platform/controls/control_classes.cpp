#include "platform/controls/control_classes.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/date_time_picker.h"
#include "platform/controls/header.h"
#include "platform/controls/list_box.h"
#include "platform/controls/list_view.h"
#include "platform/controls/tab_control.h"
#include "platform/controls/toolbar.h"
#include "platform/controls/tooltip.h"
#include "platform/controls/up_down.h"

namespace fyx::controls {

void RegisterControlClasses() {
  RegisterListViewClass();
  RegisterHeaderClass();
  RegisterComboBoxClass();
  RegisterListBoxClass();
  RegisterTabClass();
  RegisterUpDownClass();
  RegisterDateTimePickerClass();
  RegisterTooltipClass();
  RegisterToolbarClass();
}

}  // namespace fyx::controls
