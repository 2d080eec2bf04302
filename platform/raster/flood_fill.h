// Filling the region around a seed up to a border colour.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "fill_style.h"

namespace rasterlab::raster {

// Fills every pixel four-connected to the seed (x, y), canvas-relative, through pixels that are
// not the border colour and lie inside the clip rectangle; beyond the clip counts as border, so
// an open region stops at its edge. The region is found from the page as it was before any
// painting, so a fill colour equal to the border or a dotted pattern cannot mislead it. A seed
// outside the clip or on the border colour paints nothing.
void flood_fill(const Canvas& canvas, long long x, long long y, int border_colour,
                const FillStyle& style);

// A row's run of pixels the fill painted: page row y, columns left..right.
struct FilledSpan {
  int y, left, right;
};

// The same, also telling which spans it painted, in the order it found them (the region's
// visiting order): `spans` is cleared first.
void flood_fill(const Canvas& canvas, long long x, long long y, int border_colour, const FillStyle& style,
                std::vector<FilledSpan>& spans);

// The same, returning how many pixels of the page it changed (a pixel painted with the index it
// had is no change).
std::uint64_t flood_fill_counted(const Canvas& canvas, long long x, long long y, int border_colour,
                                 const FillStyle& style);

}  // namespace rasterlab::raster
