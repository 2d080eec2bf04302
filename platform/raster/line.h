// Straight lines: exact Bresenham end points, 16-bit user patterns restarted at the first end,
// thickness 1 or 3, clipped without moving any pixel.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "canvas.h"
#include "write_log.h"

namespace rasterlab::raster {

struct Pen {
  std::uint8_t colour = 15;
  std::uint16_t pattern = 0xFFFF;  // bit 15 is the first pixel from the line's first end
  int thickness = 1;               // 1 or 3; 2 is drawn as 1
  bool exclusive_or = false;       // write mode: colour xor what is there
};

// Horizontal runs at least this long are set with memset; shorter ones cost less as single stores.
inline constexpr int kShortestSpanSet = 16;

// A solid one-pixel line between two points on the page, absolute coordinates: the same walk as
// the clipped one (line.cpp) with none of its clipping, so that the many short segments of a
// wireframe pay little more than their pixels. Inline, as the call would cost about as much as
// the three or four pixels of such a segment. Coordinates on a page are small: int is exact.
[[gnu::always_inline]] inline void draw_solid_inside(Page& page, int x1, int y1, int x2, int y2,
                                                    std::uint8_t colour) {
  const int adx = x2 >= x1 ? x2 - x1 : x1 - x2;
  const int ady = y2 >= y1 ? y2 - y1 : y1 - y2;
  const bool x_major = adx >= ady;
  if (x_major ? x1 > x2 : y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int stride = page.width;
  std::uint8_t* p = page.pixels.data() + (static_cast<std::ptrdiff_t>(y1) * stride + x1);
  const int n = x_major ? adx : ady;
  const int d = x_major ? ady : adx;
  if (x_major && d == 0 && n >= kShortestSpanSet) {
    std::memset(p, colour, static_cast<std::size_t>(n) + 1);
    return;
  }
  const std::ptrdiff_t major_step = x_major ? 1 : stride;
  const std::ptrdiff_t minor_step = x_major ? (y2 >= y1 ? stride : -stride) : (x2 >= x1 ? 1 : -1);
  // Step i's minor offset is floor((2 i d + n) / 2n); rem is that numerator's remainder, less 2n.
  const std::ptrdiff_t two_n = 2 * std::max(n, 1), two_d = 2 * static_cast<std::ptrdiff_t>(d);
  std::ptrdiff_t rem = n - two_n;
  for (int left = n; left >= 0; --left) {
    *p = colour;
    p += major_step;
    rem += two_d;
    if (rem >= 0) {  // d <= n, so at most one carry per step
      rem -= two_n;
      p += minor_step;
    }
  }
}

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
