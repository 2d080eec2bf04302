// Filled rectangles without an outline.
#pragma once

#include "canvas.h"
#include "fill_style.h"

namespace rasterlab::raster {

// Fills the rectangle with corners (left, top) and (right, bottom), both included, given in
// either order, canvas-relative.
void fill_rect(const Canvas& canvas, long long left, long long top, long long right,
               long long bottom, const FillStyle& style);

}  // namespace rasterlab::raster
