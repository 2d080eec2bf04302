// Fill styles: an 8 x 8 opaque pattern in one colour, aligned to absolute page coordinates so
// that neighbouring fills line up, and the horizontal span that every filled shape is made of.
#pragma once

#include <array>
#include <cstdint>

#include "canvas.h"

namespace rasterlab::raster {

// Row y of the pattern covers pixel x through bit 7 - (x & 7) of rows[y & 7]; set bits take the
// colour, clear bits index 0.
struct FillStyle {
  std::uint8_t colour = 15;
  std::array<std::uint8_t, 8> rows{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
};

// True for the predefined pattern numbers 0 (empty) to 11 (interleaving lines).
bool is_fill_pattern(int pattern);

// The predefined pattern in a colour (masked to 0-15). A number that is not a fill pattern gives
// the solid style; callers check is_fill_pattern first to report the error.
FillStyle fill_style(int pattern, int colour);

// A caller-defined pattern of eight rows, bit 7 leftmost.
FillStyle user_fill_style(const std::array<std::uint8_t, 8>& rows, int colour);

// Fills x1..x2 (either order) of row y, canvas-relative, clipped.
void fill_span(const Canvas& canvas, long long x1, long long x2, long long y,
               const FillStyle& style);

// The same in absolute page coordinates, x1 <= x2.
void fill_span_abs(const Canvas& canvas, long long x1, long long x2, long long y,
                   const FillStyle& style);

}  // namespace rasterlab::raster
