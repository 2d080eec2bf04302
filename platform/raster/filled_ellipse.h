// Filled ellipses and pie sectors, exactly matching the outline that draw_arc gives for the same
// radii: every outline pixel is part of the fill and every row of the fill ends on an outline
// pixel, so an outline drawn afterwards covers the edge and nothing of the fill shows outside it.
#pragma once

#include "canvas.h"
#include "fill_style.h"

namespace rasterlab::raster {

// The whole ellipse centred at (cx, cy), canvas-relative. Radii as for draw_arc.
void fill_ellipse(const Canvas& canvas, long long cx, long long cy, long long rx, long long ry,
                  const FillStyle& style);

// The part of the filled ellipse whose directions from the centre lie in start_deg..end_deg
// (angles as for draw_arc; the centre always belongs). A sweep of 0 fills nothing.
void fill_sector(const Canvas& canvas, long long cx, long long cy, long long start_deg,
                 long long end_deg, long long rx, long long ry, const FillStyle& style);

}  // namespace rasterlab::raster
