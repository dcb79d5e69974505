// The print preview toolbar's bitmap: its seven button images in order
// (first page, previous page, go to page, next page, last page, print,
// close), 16 x 16 pixels each.
#pragma once

#include <vector>

#include "platform/controls/toolbar.h"

std::vector<fyx::controls::ToolBarImage> PreviewToolbarImages();
