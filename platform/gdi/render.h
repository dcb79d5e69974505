// Drawing recorded surfaces for people to look at: onto a cairo context, into
// a PNG image or into a PDF document.
//
// The recording surfaces stay the truth of what was drawn; these functions
// only replay their operations. Layout follows the metric model (metrics.h)
// exactly: a text run is placed at its recorded rectangle and, when the real
// font's glyphs come out wider than the model's width, squeezed horizontally
// to it, so glyph shapes may differ from another machine but positions never.
//
// Text uses the CJK face "WenQuanYi Micro Hei" (fontconfig's fallback when it
// is missing). cairo and pango are used only inside platform/; this header
// names cairo's context type by forward declaration and includes none of it.
//
// Threading: every call renders on the calling thread and may come from any
// thread; one platform lock serialises them (fontconfig and the shared pango
// font map are not safe to enter from several threads at once).
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/surface.h"

struct _cairo;

namespace fyx::gdi {

// Draws `ops` on `cr` in device pixels (the caller sets any scale), each op
// clipped to its recorded clip: fills; rectangles (pen outline, brush
// interior unless null); lines (pen width, end point excluded); text (the
// recorded rectangle's height as font height, weight, text colour, opaque
// background cell when bk_mode is OPAQUE; kept inside that rectangle, with
// DT_CENTER/DT_RIGHT placing a narrower run within it); icons as a small
// framed box. Blit markers draw nothing: the copied operations follow them.
void RenderOps(_cairo* cr, const std::vector<DrawOp>& ops);

// The surface as a PNG image of its own size on a white background.
// False with a reason ("cannot write /x/y.png: No such file or directory")
// on failure; no file is left behind then.
bool RenderSurfaceToPng(const SurfacePtr& surface, const std::string& path,
                        std::string* error = nullptr);

// Operations (in device pixels) as a PNG image of `size` on a white
// background: what RenderSurfaceToPng does for a surface, for callers that
// put several surfaces' operations together first (pictures of windows).
bool RenderOpsToPng(const std::vector<DrawOp>& ops, SIZE size, const std::string& path,
                    std::string* error = nullptr);

// The pages as one PDF document: each page is a surface drawn at `dpi`
// device pixels per inch, so the page measures pixels * 72 / dpi points (A4
// at 300 dpi is 2480x3508 pixels). Written to path + ".part" and renamed
// over `path` only when complete: on failure (no pages, a null page, a dpi
// not above 0, an unwritable folder) nothing is left half-written and an
// existing file at `path` is untouched.
bool RenderPagesToPdf(const std::vector<SurfacePtr>& pages, int dpi, const std::string& path,
                      std::string* error = nullptr);

}  // namespace fyx::gdi
