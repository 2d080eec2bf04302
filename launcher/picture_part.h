// A part of the comparison's picture at a whole multiple of its size, so that single pixels of a
// segment show in a picture viewed at its own size.
#pragma once

#include "raster/canvas.h"

namespace launcher {

// The pixels of `picture` inside `area` (corners included; the area lies inside the picture),
// each as a square of scale x scale pixels.
rasterlab::raster::Page enlarged_part(const rasterlab::raster::Page& picture, const rasterlab::raster::Rect& area,
                                      int scale);

}  // namespace launcher
