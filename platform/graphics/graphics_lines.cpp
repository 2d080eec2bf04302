// Pixels, lines, the current position and clearing.
#include <algorithm>
#include <cstring>
#include <string>

#include "draw_call.h"
#include "pixel_counts.h"
#include "points_text.h"

using rasterlab::device::device_screen;
using rasterlab::device::DrawCall;
using rasterlab::device::graphics_screen;
using rasterlab::device::points_text;
using rasterlab::device::line_pixels;
using rasterlab::device::Screen;

namespace {

// Gives an estimate, not drawing: stroke, rectangle and drawpoly call it inside drew_estimated.
// Coordinates are long long, so int callers widen without loss.
std::uint64_t pen_line_pixels(const Screen& screen, long long x1, long long y1, long long x2, long long y2) {
  return line_pixels(x1, y1, x2, y2, screen.state().thickness, screen.width(), screen.height());
}

// A line under the name and arguments of the public call that asked for it.
inline void stroke(DrawCall& call, std::initializer_list<int> args, int x1, int y1, int x2, int y2) {
  Screen& screen = call.screen();
  call.line(screen.canvas(), x1, y1, x2, y2, screen.pen());
  // args holds the numbers the caller passed, which for linerel are the offsets and for lineto the
  // end point alone, not the four coordinates drawn.
  call.logged(args);
  call.drew_estimated([&] { return pen_line_pixels(screen, x1, y1, x2, y2); });
}

}  // namespace

// A pixel the device must see: journaled, presented or paced (or refused before initgraph).
void rasterlab::detail::putpixel_through_device(int x, int y, int color, rasterlab::CallSite site) {
  DrawCall call("putpixel", site);
  if (!call) return;
  // The argument list keeps the colour as passed, while the page gets its low four bits: 17 is
  // logged as 17 and drawn as 1.
  call.pixel(call.screen().canvas(), {x, y, color}, x, y, static_cast<std::uint8_t>(color & 15));
  call.drew(1);
}

// Reading takes no DrawCall. With graphics closed it returns 0, the same value as a pixel of
// colour 0, and graphics_screen has recorded grNoInitGraph.
unsigned rasterlab::detail::getpixel_through_device(int x, int y) {
  Screen* screen = graphics_screen();
  if (!screen) return 0;
  const rasterlab::raster::Canvas& c = screen->canvas();
  // x and y are relative to the canvas origin, so the origin is added to get page coordinates. The
  // sum is made in long long because an x near the int limit would overflow.
  const long long ax = static_cast<long long>(x) + c.origin_x;
  const long long ay = static_cast<long long>(y) + c.origin_y;
  // Off the page reads as 0; the viewport's clipping does not hide pixels from reading.
  if (ax < 0 || ay < 0 || ax >= c.page->width || ay >= c.page->height) return 0;
  return c.page->at(static_cast<int>(ax), static_cast<int>(ay));
}

// Works on the state alone, so the position can be set even while graphics mode is closed, and it
// may lie outside the viewport or the page.
void moveto(int x, int y) {
  auto& s = device_screen().state();
  s.cp_x = x;
  s.cp_y = y;
}

void moverel(int dx, int dy) {
  auto& s = device_screen().state();
  // Both sums are worked out before moveto writes either field. From (10, 20), an offset of (5,
  // -30) leads to (15, -10).
  moveto(rasterlab::device::wrapping_add(s.cp_x, dx), rasterlab::device::wrapping_add(s.cp_y, dy));
}

int getx() { return device_screen().state().cp_x; }
int gety() { return device_screen().state().cp_y; }

void line(int x1, int y1, int x2, int y2, rasterlab::CallSite site) {
  DrawCall call("line", site);
  if (call) stroke(call, {x1, y1, x2, y2}, x1, y1, x2, y2);
}

void lineto(int x, int y, rasterlab::CallSite site) {
  auto& s = device_screen().state();
  // The start is copied first, since the state's position is overwritten at the end of the
  // function.
  const int x0 = s.cp_x, y0 = s.cp_y;
  {
    DrawCall call("lineto", site);  // the line is reported before the current position moves
    if (call) stroke(call, {x, y}, x0, y0, x, y);
  }
  // This sits outside the test of the call, so the position moves even when the line was refused.
  s.cp_x = x;
  s.cp_y = y;
}

void linerel(int dx, int dy, rasterlab::CallSite site) {
  auto& s = device_screen().state();
  const int x0 = s.cp_x, y0 = s.cp_y;
  // The end point is worked out once and used for both the line and the new position, so the next
  // relative call starts exactly where this line ended.
  const int x = rasterlab::device::wrapping_add(x0, dx), y = rasterlab::device::wrapping_add(y0, dy);
  {
    DrawCall call("linerel", site);
    if (call) stroke(call, {dx, dy}, x0, y0, x, y);
  }
  s.cp_x = x;
  s.cp_y = y;
}

void rectangle(int left, int top, int right, int bottom, rasterlab::CallSite site) {
  DrawCall call("rectangle", site);
  if (!call) return;
  Screen& screen = call.screen();
  const auto& canvas = screen.canvas();
  const auto pen = screen.pen();
  // The four sides run round the corners, each starting where the previous one ended, and share
  // one log entry made after the last of them.
  call.line(canvas, left, top, right, top, pen);
  call.line(canvas, right, top, right, bottom, pen);
  call.line(canvas, right, bottom, left, bottom, pen);
  call.line(canvas, left, bottom, left, top, pen);
  call.logged({left, top, right, bottom});
  call.drew_estimated([&] {
    // Opposite sides have equal length, so one horizontal and one vertical side are measured and
    // doubled.
    return 2 * pen_line_pixels(screen, left, top, right, top) + 2 * pen_line_pixels(screen, left, top, left, bottom);
  });
}

void drawpoly(int numpoints, const int* polypoints, rasterlab::CallSite site) {
  DrawCall call("drawpoly", site);
  // The array must hold 2 * numpoints ints, x before y. A null array or fewer than two points
  // draws nothing and sets no error code.
  if (!call || !polypoints || numpoints < 2) return;
  Screen& screen = call.screen();
  const auto& canvas = screen.canvas();
  const auto pen = screen.pen();
  for (int i = 1; i < numpoints; ++i) {
    // Point i has its x at 2 * i and its y at 2 * i + 1, so i = 1 joins elements 0 and 1 to
    // elements 2 and 3. The shape is not closed: the caller repeats the first point for that.
    call.line(canvas, polypoints[2 * i - 2], polypoints[2 * i - 1], polypoints[2 * i], polypoints[2 * i + 1], pen);
  }
  call.logged({numpoints}, [&] { return points_text(numpoints, polypoints); });
  call.drew_estimated([&] {
    std::uint64_t pixels = 0;
    for (int i = 1; i < numpoints; ++i) {
      pixels += pen_line_pixels(screen, polypoints[2 * i - 2], polypoints[2 * i - 1], polypoints[2 * i],
                                polypoints[2 * i + 1]);
    }
    return pixels;
  });
}

void clearviewport(rasterlab::CallSite site) {
  DrawCall call("clearviewport", site);
  if (!call) return;
  Screen& screen = call.screen();
  const auto& vp = screen.state().viewport;
  auto& page = screen.active_page();
  // Rows are contiguous only if the viewport spans the full page width. The vertical tests keep
  // the block inside the page: on a 640-wide page, rows 10 to 19 make 6400 bytes.
  if (vp.left == 0 && vp.right == page.width - 1 && vp.top >= 0 && vp.top <= vp.bottom && vp.bottom < page.height) {
    // Whole rows are one block of memory: a single memset instead of one per row.
    std::memset(page.row(vp.top), 0, static_cast<std::size_t>(page.width) * (vp.bottom - vp.top + 1));
  } else {
    // The viewport is stored in page coordinates, so the spans go through a canvas over the whole
    // page rather than the screen's own canvas.
    const rasterlab::raster::Canvas c = rasterlab::raster::Canvas::whole(page);
    for (int y = vp.top; y <= vp.bottom; ++y) rasterlab::raster::draw_span(c, vp.left, vp.right, y, 0);
  }
  call.solid({}, vp.left, vp.top, vp.right, vp.bottom, 0);
  moveto(0, 0);
  call.drew_estimated([&] {
    return rasterlab::device::area_pixels(vp.left, vp.top, vp.right, vp.bottom, screen.width(), screen.height());
  });
}

void cleardevice(rasterlab::CallSite site) {
  DrawCall call("cleardevice", site);
  if (!call) return;
  Screen& screen = call.screen();
  auto& pixels = screen.active_page().pixels;
  // Clears the whole active page whatever the viewport is, and leaves the viewport as set. Value 0
  // shows in whatever colour palette entry 0 holds.
  std::fill(pixels.begin(), pixels.end(), 0);
  call.solid({}, 0, 0, screen.width() - 1, screen.height() - 1, 0);
  moveto(0, 0);
  call.drew(pixels.size());
}
