// Straight lines: exact Bresenham end points, 16-bit user patterns restarted at the first end,
// thickness 1 or 3, clipped without moving any pixel.
#pragma once

#include <cstdint>

#include "canvas.h"
#include "write_log.h"

namespace rasterlab::raster {

struct Pen {
  std::uint8_t colour = 15;
  std::uint16_t pattern = 0xFFFF;  // bit 15 is the first pixel from the line's first end
  int thickness = 1;               // 1 or 3; 2 is drawn as 1
  bool exclusive_or = false;       // write mode: colour xor what is there
};

// A solid one-pixel line between two points on the page, absolute coordinates.
void draw_solid_inside(Page& page, int x1, int y1, int x2, int y2, std::uint8_t colour);

// Any line in absolute coordinates, clipped to the canvas. With a log, only the pixels whose
// index changes are written, each appended to it in the order drawn.
void draw_line_absolute(const Canvas& canvas, long long x1, long long y1, long long x2, long long y2,
                        const Pen& pen, WriteLog* log = nullptr);

// Draws (x1, y1)-(x2, y2), canvas-relative. Most lines are solid, one pixel wide and end inside
// the clip; that is decided here, in the caller, so that they pay nothing for the general walk.
inline void draw_line(const Canvas& canvas, long long x1, long long y1, long long x2, long long y2,
                      const Pen& pen) {
  x1 += canvas.origin_x;
  x2 += canvas.origin_x;
  y1 += canvas.origin_y;
  y2 += canvas.origin_y;
  if (pen.thickness != 3 && pen.pattern == 0xFFFF && !pen.exclusive_or && canvas.clip.contains(x1, y1) &&
      canvas.clip.contains(x2, y2)) {
    draw_solid_inside(*canvas.page, static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
                      static_cast<int>(y2), pen.colour);
  } else {
    draw_line_absolute(canvas, x1, y1, x2, y2, pen);
  }
}

// The same with a log (or none: as above), the pixels whose index changes appended in the order
// drawn.
void draw_line(const Canvas& canvas, long long x1, long long y1, long long x2, long long y2, const Pen& pen,
               WriteLog* log);

// A solid one-pixel horizontal span from x1 to x2 (either order), canvas-relative.
void draw_span(const Canvas& canvas, long long x1, long long x2, long long y, std::uint8_t colour);

}  // namespace rasterlab::raster
