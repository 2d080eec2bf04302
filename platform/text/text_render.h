// Graphics text: the 8 x 8 bitmap font magnified by size, the small stroked font, and the console's
// opaque character cells. Strings here are code page 866.
#pragma once

#include <cstdint>
#include <string_view>

#include "../raster/canvas.h"

namespace rasterlab::text {

struct TextStyle {
  int font = 0;       // 0: 8 x 8 bitmap; 2: small stroked
  int direction = 0;  // 0 horizontal, 1 vertical (reading upwards)
  int size = 1;       // magnification, 1-10
};

int text_width(const TextStyle& style, std::string_view cp866);
int text_height(const TextStyle& style, std::string_view cp866);

// Draws the text with the top-left corner of its box at (x, y), canvas-relative, in one colour;
// only the glyphs' pixels are written.
void draw_text(const raster::Canvas& canvas, const TextStyle& style, long long x, long long y,
               std::string_view cp866, std::uint8_t colour);

// Rows of an 8-pixel-wide bitmap glyph, bit 7 leftmost; cell_height is 8, 14 or 16.
const std::uint8_t* glyph_rows(int cell_height, std::uint8_t code);

// One console cell: the glyph in fg on bg, every pixel of the 8 x cell_height cell written.
void draw_cell(const raster::Canvas& canvas, int cell_height, long long x, long long y,
               std::uint8_t code, std::uint8_t fg, std::uint8_t bg);

}  // namespace rasterlab::text
