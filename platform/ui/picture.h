// Pictures of windows: a PNG of what a person would see of a window.
//
// The window and its visible children are repainted first (each invalidated
// and updated, so every surface holds a whole paint), then the surfaces are
// put together: each child at its place, topmost last, clipped to its
// parent's client area, with a plain band where it has a non-client frame.
// A top-level window also gets a frame and a title bar with its caption above
// the client area, so the picture tells which window it shows; a child
// window's picture is its client area alone.
//
// Threading: call on the window's thread, or from a thread whose sends the
// window's thread serves (the paints are sent to it). No lock is held while
// the window paints.
#pragma once

#include <string>

#include "platform/base/types.h"

namespace fyx::ui {

// Layout of a top-level window's picture around its client area.
inline constexpr int kPictureFrame = 1;     // border on every side
inline constexpr int kPictureTitleBar = 22; // below the top border

// False with a reason on failure (not a window, an empty client area, a file
// that cannot be written); no file is left behind then.
bool PictureWindow(HWND hwnd, const std::string& pngPath, std::string* error = nullptr);

}  // namespace fyx::ui
