// A part of a picture enlarged by repeating each pixel.
#include "picture_part.h"

#include <algorithm>

namespace launcher {

rasterlab::raster::Page enlarged_part(const rasterlab::raster::Page& picture, const rasterlab::raster::Rect& area,
                                      int scale) {
  const int width = area.right - area.left + 1, height = area.bottom - area.top + 1;
  rasterlab::raster::Page part(width * scale, height * scale);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = picture.row(area.top + y) + area.left;
    std::uint8_t* to = part.row(y * scale);
    for (int x = 0; x < width; ++x) std::fill_n(to + x * scale, scale, from[x]);
    // The row's other scale - 1 copies are the same bytes.
    for (int copy = 1; copy < scale; ++copy) std::copy_n(to, part.width, part.row(y * scale + copy));
  }
  return part;
}

}  // namespace launcher
