/*
 * Decodes a PNG through cairo and copies it row by row into the vector that Png::At indexes. If
 * cairo cannot read the file, both sizes stay 0 and no pixel may be asked for.
 */
#include <cairo.h>

#include <cstdint>
#include <cstring>

#include "tests/platform/render/render_fixture.h"

namespace fyx::gdi::test {

Png::Png(const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(surface);
    width_ = cairo_image_surface_get_width(surface);
    height_ = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    pixels_.reserve(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        std::uint32_t px;  // native-endian 0xAARRGGBB
        std::memcpy(&px, data + y * stride + 4 * x, 4);
        // Alpha is dropped and red moves to the low byte: 0xFFC80000 becomes 0x000000C8.
        pixels_.push_back(RGB(static_cast<BYTE>(px >> 16), static_cast<BYTE>(px >> 8), static_cast<BYTE>(px)));
      }
    }
  }
  // Runs on failure too, since cairo then returns an error surface, not null.
  cairo_surface_destroy(surface);
}

}  // namespace fyx::gdi::test
