// The lens's picture: the pixels around the pointer magnified, each a square in its own palette
// index behind grid lines, the pointer's pixel outlined, marked pixels dotted, and lines of text
// below; and where that picture goes in the window's picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "../raster/canvas.h"
#include "backend.h"

namespace rasterlab::device {

enum class LensPlace { kOff, kBeside, kCorner };
// The lens key's order: off, beside the picture, over a corner, off.
LensPlace next_lens_place(LensPlace place);

struct LensGeometry {
  int across = 21, down = 15;  // pixels magnified (odd: the pointer's is the middle one)
  int square = 12;             // screen pixels a side each
  int line = 2;                // grid lines between them
  int margin = 4;              // around the grid and the text
  int text_lines = 7;          // of 8 x 16 cells
};

// Overlay colours, of the frame's fixed 16.
inline constexpr std::uint8_t kLensBackground = kScreenColours + 1;  // blue
inline constexpr std::uint8_t kLensGrid = kScreenColours + 8;        // dark grey; also off the page
inline constexpr std::uint8_t kLensOutline = kScreenColours + 14;    // yellow
inline constexpr std::uint8_t kLensText = kScreenColours + 15;       // white
inline constexpr std::uint8_t kLensDotRing = kScreenColours + 0;     // black around white
inline constexpr std::uint8_t kLensDotCentre = kScreenColours + 15;

int lens_width(const LensGeometry& geometry);
int lens_height(const LensGeometry& geometry);
std::size_t lens_columns(const LensGeometry& geometry);  // characters a text line holds
// The page pixels the lens magnifies around (x, y), whether on the page or not.
raster::Rect lens_area(const LensGeometry& geometry, int x, int y);
// Where the square of the area's pixel (i, j) starts in the lens's picture.
int lens_square_left(const LensGeometry& geometry, int i);
int lens_square_top(const LensGeometry& geometry, int j);

// Draws the lens for the pointer at (x, y) of `page` into `out` (sized here). `marked` holds a
// flag for each pixel of the area, row by row, or nothing; pixels off the page are grid colour.
void draw_lens(const LensGeometry& geometry, const raster::Page& page, int x, int y, const std::vector<char>& marked,
               const std::vector<std::string>& lines, raster::Page& out);

// The window's picture with the lens: beside it (the picture grows to the right, the lens level
// with the screen's top), or over the corner of the screen away from the pointer (when the lens
// fits on the screen; else beside). `screen` is where the screen lies in `shown`, the pointer is
// on the screen. The frame returned points into `out`.
Frame place_lens(const Frame& shown, const raster::Rect& screen, const raster::Page& lens, LensPlace place,
                 int pointer_x, int pointer_y, raster::Page& out);

}  // namespace rasterlab::device
