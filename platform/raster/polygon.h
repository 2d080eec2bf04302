// Filled polygons.
#pragma once

#include <span>

#include "canvas.h"
#include "fill_style.h"

namespace rasterlab::raster {

struct Point {
  long long x = 0;
  long long y = 0;
};

// Fills the polygon through the points (closed from the last back to the first), canvas-relative,
// by the even-odd rule: a pixel is filled when its centre has an odd number of edges to its left
// on its row, counting an edge for the rows from its upper end to just above its lower end.
// Edges that lie along a row fill nothing of their own, nor does a polygon of fewer than three
// points; the outline drawn afterwards covers them. Coordinates beyond +-2^40 fill nothing.
void fill_polygon(const Canvas& canvas, std::span<const Point> points, const FillStyle& style);

}  // namespace rasterlab::raster
