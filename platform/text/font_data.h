// The font tables that tools/fontgen generates at build time (fonts_generated.cpp in the build
// folder) from Debian's console-setup-linux and hershey-fonts-data packages. Indexed by code
// page 866 code.
#pragma once

#include <cstdint>

namespace rasterlab::text::fonts {

// FullCyrSlav-VGA8/14/16: one byte per row, bit 7 leftmost.
extern const std::uint8_t bitmap8[256][8];
extern const std::uint8_t bitmap14[256][14];
extern const std::uint8_t bitmap16[256][16];

// The stroked font, in Hershey units (y grows downwards, 0 is the Hershey centre line; capitals
// run from -12 to 9 on the baseline).
struct StrokeGlyph {
  std::int8_t left;     // advance runs from left to right
  std::int8_t right;
  std::uint16_t first;  // index of the first point in stroke_points
  std::uint16_t count;  // points, including pen-up markers
  bool stroked;         // false: no stroked glyph; draw the 8 x 8 bitmap glyph instead
};
struct StrokePoint {
  std::int8_t x;  // kPenUp in x: lift the pen before the next point
  std::int8_t y;
};
inline constexpr std::int8_t kPenUp = -128;

extern const StrokeGlyph stroke_glyphs[256];
extern const StrokePoint stroke_points[];

// The extent, in Hershey units, of every stroked glyph's points (computed by the generator).
extern const int stroke_top;
extern const int stroke_bottom;

}  // namespace rasterlab::text::fonts
