// Replay of recorded operations on cairo, and the PNG and PDF files made
// from it.
#include "platform/gdi/render.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "platform/base/types.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"

namespace fyx::gdi {
namespace {

constexpr const char* kFace = "WenQuanYi Micro Hei";

// One lock for every render: fontconfig and the shared font map are entered
// by one thread at a time.
CCriticalSection& RenderLock() {
  static CCriticalSection lock;
  return lock;
}

// Made once for the process and kept to its end (fontconfig caches live as long).
PangoFontMap* FontMap() {
  static PangoFontMap* const map = pango_cairo_font_map_new();
  return map;
}

void SetColour(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

void FillBox(cairo_t* cr, LONG left, LONG top, LONG right, LONG bottom, COLORREF c) {
  if (right <= left || bottom <= top) return;
  SetColour(cr, c);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_fill(cr);
}

void FillBox(cairo_t* cr, const RECT& r, COLORREF c) { FillBox(cr, r.left, r.top, r.right, r.bottom, c); }

RECT Ordered(const RECT& r) {
  return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
              std::max(r.top, r.bottom)};
}

// The pen covers `w` pixels inward from each edge, the brush what is left.
void DrawRectangle(cairo_t* cr, const DrawOp& op) {
  const RECT r = Ordered(op.rect);
  const DrawState& st = op.state;
  if (!st.brush_null) FillBox(cr, r, st.brush_colour);
  if (st.pen_style == PS_NULL) return;
  const LONG w = std::max(1, st.pen_width);
  const COLORREF c = st.pen_colour;
  FillBox(cr, r.left, r.top, r.right, std::min(r.bottom, r.top + w), c);
  FillBox(cr, r.left, std::max(r.top, r.bottom - w), r.right, r.bottom, c);
  FillBox(cr, r.left, r.top, std::min(r.right, r.left + w), r.bottom, c);
  FillBox(cr, std::max(r.left, r.right - w), r.top, r.right, r.bottom, c);
}

// Straight lines cover whole pixels, from the start up to but not including
// the end; the pen's thickness sits around the line as the recording's model
// has it (-(w-1)/2 .. w/2). Slanted lines are stroked between pixel centres,
// shortened by half a pixel at both ends so the end pixel stays out.
void DrawLine(cairo_t* cr, const DrawOp& op) {
  if (op.state.pen_style == PS_NULL) return;
  const LONG w = std::max(1, op.state.pen_width);
  const LONG lo = -(w - 1) / 2, hi = w / 2;
  const POINT a = op.from, b = op.to;
  if (a.y == b.y) {
    LONG x0 = a.x <= b.x ? a.x : b.x + 1;
    LONG x1 = a.x <= b.x ? b.x : a.x + 1;
    FillBox(cr, x0, a.y + lo, x1, a.y + hi + 1, op.colour);
    return;
  }
  if (a.x == b.x) {
    LONG y0 = a.y <= b.y ? a.y : b.y + 1;
    LONG y1 = a.y <= b.y ? b.y : a.y + 1;
    FillBox(cr, a.x + lo, y0, a.x + hi + 1, y1, op.colour);
    return;
  }
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len = std::sqrt(dx * dx + dy * dy);
  const double ux = dx / len * 0.5, uy = dy / len * 0.5;
  SetColour(cr, op.colour);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_move_to(cr, a.x + 0.5 - ux, a.y + 0.5 - uy);
  cairo_line_to(cr, b.x + 0.5 - ux, b.y + 0.5 - uy);
  cairo_stroke(cr);
}

void DrawIconBox(cairo_t* cr, const DrawOp& op) {
  const RECT r = Ordered(op.rect);
  FillBox(cr, r, RGB(0xE0, 0xE0, 0xE0));
  FillBox(cr, r.left, r.top, r.right, r.top + 1, RGB(0x60, 0x60, 0x60));
  FillBox(cr, r.left, r.bottom - 1, r.right, r.bottom, RGB(0x60, 0x60, 0x60));
  FillBox(cr, r.left, r.top, r.left + 1, r.bottom, RGB(0x60, 0x60, 0x60));
  FillBox(cr, r.right - 1, r.top, r.right, r.bottom, RGB(0x60, 0x60, 0x60));
}

// The recorded rectangle is the metric model's layout of the run; the real
// glyphs are fitted into it: shrunk (both ways) until the line is no taller
// than the rectangle, then squeezed horizontally if still wider. A narrower
// run keeps the alignment DrawText gave it within the rectangle.
void DrawTextRun(cairo_t* cr, PangoContext* ctx, const DrawOp& op) {
  const RECT r = Ordered(op.rect);
  const DrawState& st = op.state;
  if (st.bk_mode == OPAQUE) FillBox(cr, r, st.bk_colour);
  const LONG box_w = r.right - r.left, box_h = r.bottom - r.top;
  if (op.text.empty() || box_w <= 0 || box_h <= 0) return;

  // The context still holds the previous run's squeeze: the run is measured
  // as the page is drawn, not as that run was.
  pango_cairo_update_context(cr, ctx);
  gchar* valid = g_utf8_make_valid(op.text.data(), static_cast<gssize>(op.text.size()));
  PangoLayout* layout = pango_layout_new(ctx);
  pango_layout_set_text(layout, valid, -1);
  g_free(valid);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, kFace);
  pango_font_description_set_absolute_size(font, static_cast<double>(box_h) * PANGO_SCALE);
  LONG weight = st.logfont.lfWeight == FW_DONTCARE ? FW_NORMAL : st.logfont.lfWeight;
  pango_font_description_set_weight(font, static_cast<PangoWeight>(std::clamp<LONG>(weight, 100, 1000)));
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);

  // What must fit: the line's cells and any ink that overhangs them.
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  if (ink.width > 0 && ink.height > 0) {
    const int left = std::min(logical.x, ink.x), top = std::min(logical.y, ink.y);
    logical.width = std::max(logical.x + logical.width, ink.x + ink.width) - left;
    logical.height = std::max(logical.y + logical.height, ink.y + ink.height) - top;
    logical.x = left;
    logical.y = top;
  }
  const double text_w = static_cast<double>(logical.width) / PANGO_SCALE;
  const double text_h = static_cast<double>(logical.height) / PANGO_SCALE;
  if (text_w > 0 && text_h > 0) {
    const double sy = std::min(1.0, box_h / text_h);
    const double sx = std::min(sy, box_w / text_w);
    const double shown_w = text_w * sx;
    double x = r.left;
    if (op.format & DT_CENTER) {
      x += (box_w - shown_w) / 2;
    } else if (op.format & DT_RIGHT) {
      x += box_w - shown_w;
    }
    const double y = r.top + (box_h - text_h * sy) / 2;
    cairo_save(cr);
    // Antialiasing of a squeezed run must not bleed past its cell either.
    cairo_rectangle(cr, r.left, r.top, box_w, box_h);
    cairo_clip(cr);
    cairo_translate(cr, x - logical.x * sx / PANGO_SCALE, y - logical.y * sy / PANGO_SCALE);
    cairo_scale(cr, sx, sy);
    pango_cairo_update_context(cr, ctx);
    pango_layout_context_changed(layout);
    SetColour(cr, st.text_colour);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
  }
  g_object_unref(layout);
}

void RenderOpsLocked(cairo_t* cr, const std::vector<DrawOp>& ops) {
  PangoContext* ctx = pango_font_map_create_context(FontMap());
  // Layout must not move with hinting: the rectangle decides it anyway.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(ctx, options);
  cairo_font_options_destroy(options);
  for (const DrawOp& op : ops) {
    if (op.kind == OpKind::kBlt) continue;  // the copied operations follow it
    const RECT clip = Ordered(op.state.clip);
    if (clip.right <= clip.left || clip.bottom <= clip.top) continue;
    cairo_save(cr);
    cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    cairo_clip(cr);
    switch (op.kind) {
      case OpKind::kFill:
        FillBox(cr, Ordered(op.rect), op.colour);
        break;
      case OpKind::kRectangle:
        DrawRectangle(cr, op);
        break;
      case OpKind::kLine:
        DrawLine(cr, op);
        break;
      case OpKind::kText:
        DrawTextRun(cr, ctx, op);
        break;
      case OpKind::kIcon:
        DrawIconBox(cr, op);
        break;
      case OpKind::kBlt:
        break;
    }
    cairo_restore(cr);
  }
  g_object_unref(ctx);
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string ErrnoText(int err) { return std::generic_category().message(err); }

// A file written through cairo's stream interface, so that a failure keeps
// the system's reason.
struct Sink {
  std::FILE* file = nullptr;
  int err = 0;
};

cairo_status_t WriteToSink(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<Sink*>(closure);
  if (sink->err != 0) return CAIRO_STATUS_WRITE_ERROR;
  errno = 0;
  if (std::fwrite(data, 1, length, sink->file) != length) {
    sink->err = errno != 0 ? errno : EIO;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

// Writes `path` + ".part" with `produce(sink)`, then renames it over `path`;
// on any failure the part file goes and `path` is untouched.
template <class Produce>
bool WriteFileAtomically(const std::string& path, std::string* error, Produce&& produce) {
  if (path.empty()) {
    SetError(error, "no output path");
    return false;
  }
  const std::string part = path + ".part";
  Sink sink;
  errno = 0;
  sink.file = std::fopen(part.c_str(), "wb");
  if (!sink.file) {
    SetError(error, "cannot write " + path + ": " + ErrnoText(errno != 0 ? errno : EIO));
    return false;
  }
  std::string why;
  bool ok = produce(sink, &why);
  if (std::fclose(sink.file) != 0 && ok) {
    ok = false;
    why = ErrnoText(errno != 0 ? errno : EIO);
  }
  if (ok && std::rename(part.c_str(), path.c_str()) != 0) {
    ok = false;
    why = ErrnoText(errno != 0 ? errno : EIO);
  }
  if (!ok) {
    std::remove(part.c_str());
    SetError(error, "cannot write " + path + ": " + why);
  }
  return ok;
}

std::string StatusText(cairo_status_t status, const Sink& sink) {
  if (sink.err != 0) return ErrnoText(sink.err);
  return cairo_status_to_string(status);
}

constexpr int kMaxPixels = 32767;  // cairo's largest image side

}  // namespace

void RenderOps(_cairo* cr, const std::vector<DrawOp>& ops) {
  if (!cr) return;
  ScopedLock lock(RenderLock());
  RenderOpsLocked(cr, ops);
}

bool RenderOpsToPng(const std::vector<DrawOp>& ops, SIZE size, const std::string& path, std::string* error) {
  if (size.cx <= 0 || size.cy <= 0 || size.cx > kMaxPixels || size.cy > kMaxPixels) {
    SetError(error, "cannot write " + path + ": image size " + std::to_string(size.cx) + "x" +
                        std::to_string(size.cy) + " is out of range");
    return false;
  }
  ScopedLock lock(RenderLock());
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.cx, size.cy);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    SetError(error, "cannot write " + path + ": " + cairo_status_to_string(cairo_surface_status(image)));
    cairo_surface_destroy(image);
    return false;
  }
  cairo_t* cr = cairo_create(image);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  RenderOpsLocked(cr, ops);
  cairo_destroy(cr);
  cairo_surface_flush(image);
  bool ok = WriteFileAtomically(path, error, [image](Sink& sink, std::string* why) {
    cairo_status_t status = cairo_surface_write_to_png_stream(image, &WriteToSink, &sink);
    if (status == CAIRO_STATUS_SUCCESS && sink.err == 0) return true;
    *why = StatusText(status, sink);
    return false;
  });
  cairo_surface_destroy(image);
  return ok;
}

bool RenderSurfaceToPng(const SurfacePtr& surface, const std::string& path, std::string* error) {
  if (!surface) {
    SetError(error, "cannot write " + path + ": no surface");
    return false;
  }
  return RenderOpsToPng(Ops(surface), SurfaceSize(surface), path, error);
}

bool RenderPagesToPdf(const std::vector<SurfacePtr>& pages, int dpi, const std::string& path,
                      std::string* error) {
  if (pages.empty()) {
    SetError(error, "cannot write " + path + ": no pages");
    return false;
  }
  if (dpi <= 0) {
    SetError(error, "cannot write " + path + ": resolution " + std::to_string(dpi) + " dpi");
    return false;
  }
  // Copies first: the recording lock is not held while rendering.
  std::vector<std::vector<DrawOp>> ops;
  std::vector<SIZE> sizes;
  for (size_t i = 0; i < pages.size(); ++i) {
    SIZE size = pages[i] ? SurfaceSize(pages[i]) : SIZE{};
    if (size.cx <= 0 || size.cy <= 0) {
      SetError(error, "cannot write " + path + ": page " + std::to_string(i + 1) + " has no size");
      return false;
    }
    ops.push_back(Ops(pages[i]));
    sizes.push_back(size);
  }
  const double to_points = 72.0 / dpi;
  ScopedLock lock(RenderLock());
  return WriteFileAtomically(path, error, [&](Sink& sink, std::string* why) {
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(
        &WriteToSink, &sink, sizes[0].cx * to_points, sizes[0].cy * to_points);
    // The document's date follows the platform clock, so runs on the virtual clock repeat exactly.
    SYSTEMTIME now;
    GetLocalTime(&now);
    char date[64];
    std::snprintf(date, sizeof date, "%04u-%02u-%02uT%02u:%02u:%02u", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond);
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATE_DATE, date);
    cairo_t* cr = cairo_create(pdf);
    for (size_t i = 0; i < ops.size() && cairo_status(cr) == CAIRO_STATUS_SUCCESS; ++i) {
      cairo_pdf_surface_set_size(pdf, sizes[i].cx * to_points, sizes[i].cy * to_points);
      cairo_save(cr);
      cairo_scale(cr, to_points, to_points);
      RenderOpsLocked(cr, ops[i]);
      cairo_restore(cr);
      cairo_show_page(cr);
    }
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(pdf);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(pdf);
    cairo_surface_destroy(pdf);
    if (status == CAIRO_STATUS_SUCCESS && sink.err == 0) return true;
    *why = StatusText(status, sink);
    return false;
  });
}

}  // namespace fyx::gdi
