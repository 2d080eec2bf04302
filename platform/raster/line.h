// Straight lines: exact Bresenham end points, 16-bit user patterns restarted at the first end,
// thickness 1 or 3, clipped without moving any pixel.
#pragma once

#include <cstdint>

#include "canvas.h"

namespace rasterlab::raster {

struct Pen {
  std::uint8_t colour = 15;
  std::uint16_t pattern = 0xFFFF;  // bit 15 is the first pixel from the line's first end
  int thickness = 1;               // 1 or 3; 2 is drawn as 1
  bool exclusive_or = false;       // write mode: colour xor what is there
};

// Draws (x1, y1)-(x2, y2), canvas-relative.
void draw_line(const Canvas& canvas, long long x1, long long y1, long long x2, long long y2,
               const Pen& pen);

// A solid one-pixel horizontal span from x1 to x2 (either order), canvas-relative.
void draw_span(const Canvas& canvas, long long x1, long long x2, long long y, std::uint8_t colour);

}  // namespace rasterlab::raster
