// What tests and the scenario player read out of the common controls, and
// where the user actions on them live. Call on the controls' thread.
//
// User actions (each sends what the user's gesture would):
//   ChooseComboItem (combo_box.h), ClickUpDown (up_down.h),
//   SelectTabByUser (tab_control.h), SetDateTimeByUser (date_time_picker.h),
//   DragHeaderDivider (header.h); clicks and keys on lists, headers, tabs
//   and toolbars go through the window core's driver (platform/ui/driver.h).
// Queries: TooltipShownText (tooltip.h) and the contents below.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

namespace fyx::controls {

// A list view's rows, each with one text per column (in column index order);
// empty for a window that is not a list view.
std::vector<std::vector<std::string>> ListViewContents(HWND list);
// A list view's column titles, in column index order.
std::vector<std::string> ListViewColumns(HWND list);
// The indexes of the selected rows, in order.
std::vector<int> ListViewSelection(HWND list);
// A combo box's item texts, in order.
std::vector<std::string> ComboContents(HWND combo);
// "title1 | title2" then one line per row "a | b", for scenario output.
std::string DescribeListView(HWND list);

}  // namespace fyx::controls
