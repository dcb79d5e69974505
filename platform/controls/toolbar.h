// The toolbar control ("ToolbarWindow32") and the toolbar resources that
// resources/ declares in code, as far as the print preview needs them: a row
// of buttons (command id, state, bitmap index) and separators, enabled and
// disabled, that send WM_COMMAND(id, toolbar) to the parent when clicked.
// Each button shows its image (an ink pattern, see ToolBarImage) centred on
// its face, in the button text colour, greyed when disabled; a pressed or
// checked button is sunk.
//
// Geometry (deterministic): buttons run from the left border (TB_SETINDENT
// is not used; the class library's borders are passed with
// SetToolBarBorders) at y = the top border; a button is the bitmap size
// + (7, 6) (16 x 16 gives 23 x 22), a separator 8 pixels wide. The bar's
// height is the button height + the top and bottom borders; TB_AUTOSIZE
// gives it that height and its parent's client width.
//
// Messages: TB_BUTTONSTRUCTSIZE, TB_SETBITMAPSIZE, TB_SETBUTTONSIZE,
// TB_ADDBUTTONS, TB_INSERTBUTTON, TB_DELETEBUTTON, TB_BUTTONCOUNT,
// TB_GETBUTTON, TB_COMMANDTOINDEX, TB_ENABLEBUTTON, TB_ISBUTTONENABLED,
// TB_CHECKBUTTON, TB_ISBUTTONCHECKED, TB_HIDEBUTTON, TB_GETSTATE,
// TB_SETSTATE, TB_GETITEMRECT, TB_AUTOSIZE. A click on an enabled button
// (press and release on it) sends the command; on a disabled one nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

namespace fyx::controls {

void RegisterToolbarClass();

// One button image: rows of pixels, '#' inked and any other character clear.
using ToolBarImage = std::vector<std::string>;

// A toolbar resource: the button size of its bitmap, the command ids in
// order (0 for a separator) and the images of its bitmap, one per command
// in that order. Re-registering an id replaces it.
struct ToolBarResource {
  int id = 0;
  int cx = 16;
  int cy = 16;
  std::vector<UINT> items;
  std::vector<ToolBarImage> images;
};
void RegisterToolBarResource(const ToolBarResource& r);
const ToolBarResource* FindToolBarResource(int id);

// The images the toolbar's buttons show, by their bitmap index.
void SetToolBarImages(HWND toolbar, const std::vector<ToolBarImage>& images);

// Borders (left, top, right, bottom) a toolbar lays its buttons out in.
void SetToolBarBorders(HWND toolbar, const RECT& borders);
int ToolBarHeight(HWND toolbar);

// Fault injection for tests and scenarios: the next toolbar creations fail
// while set.
void SetToolBarCreationFails(bool fail);
bool ToolBarCreationFails();

}  // namespace fyx::controls
