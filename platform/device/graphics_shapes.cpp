// Curves, filled shapes, flood fill and image blocks: the device's state applied to the raster
// primitives.
#include <cmath>
#include <vector>

#include "../raster/bar.h"
#include "../raster/ellipse.h"
#include "../raster/filled_ellipse.h"
#include "../raster/fill_style.h"
#include "../raster/flood_fill.h"
#include "../raster/image.h"
#include "../raster/polygon.h"
#include "graphics_access.h"
#include "pixel_counts.h"

using rasterlab::device::Device;
using rasterlab::device::graphics_device;
namespace raster = rasterlab::raster;
namespace counts = rasterlab::device;

namespace {

// Each public call here fetches the graphics device and does nothing without one, takes fill, pen
// and aspect ratio from its state, draws through the raster primitives on the current canvas, and
// then reports an approximate or counted number of pixels through drew. Filled shapes are painted
// before their outlines, so the outline stays on top. Round shapes share arc_pen and
// outline_pixels, and pieslice and sector meet in sector_of. The exceptions are imagesize, which
// needs no device, and getimage, which only reads and reports nothing.
raster::FillStyle current_fill(const rasterlab::device::GraphicsState& s) {
  // A user fill takes its pattern from the state at the moment of drawing; the other styles need
  // only their number and colour.
  if (s.fill_pattern == USER_FILL) return raster::user_fill_style(s.user_fill, s.fill_colour);
  return raster::fill_style(s.fill_pattern, s.fill_colour);
}

// Arcs and their outlines are solid: line patterns apply to straight lines only.
raster::Pen arc_pen(const Device& d) {
  // A local copy is changed, so the thickness and other settings carry over while all sixteen
  // pattern bits are on and the curve has no gaps.
  raster::Pen pen = d.pen();
  pen.pattern = 0xFFFF;
  return pen;
}

// Vertical radius of a circle or pie slice: the radius scaled by the aspect ratio.
std::uint64_t outline_pixels(const Device& d, long long rx, long long ry, long long sweep) {
  return counts::arc_pixels(rx, ry, sweep, d.state().thickness, d.width(), d.height());
}

// Multiplies before dividing, in 64 bits, so a large radius does not overflow and the ratio is not
// lost to integer division. With xasp 5 and yasp 6, a radius of 100 gives 500 / 6 = 83. yasp must
// not be zero.
long long aspect_radius(const rasterlab::device::GraphicsState& s, int radius) {
  return static_cast<long long>(radius) * s.xasp / s.yasp;
}

// The pixel nearest to the point of an ellipse at an angle in degrees.
void arc_point(int x, int y, int angle, long long rx, long long ry, long long& px, long long& py) {
  const double a = angle * 3.141592653589793 / 180.0;
  px = x + std::llround(static_cast<double>(rx) * std::cos(a));
  // Subtracted because y grows downwards while angles run anticlockwise: at 90 degrees, radii of
  // 50 around (100, 100) give (100, 50).
  py = y - std::llround(static_cast<double>(ry) * std::sin(a));
}

// Draws a filled sector for pieslice and sector, which differ only in where ry comes from. The
// fill goes first; the arc and the two lines from the centre then cover its edge.
void sector_of(Device& d, int x, int y, int stangle, int endangle, long long rx, long long ry) {
  const auto canvas = d.canvas();
  raster::fill_sector(canvas, x, y, stangle, endangle, rx, ry, current_fill(d.state()));
  const raster::Pen pen = arc_pen(d);
  raster::draw_arc(canvas, x, y, stangle, endangle, rx, ry, pen);
  long long sx, sy, ex, ey;
  // The lines end at points worked out from the same radii and angles as the arc, so that they
  // meet its ends.
  arc_point(x, y, stangle, rx, ry, sx, sy);
  arc_point(x, y, endangle, rx, ry, ex, ey);
  raster::draw_line(canvas, x, y, sx, sy, pen);
  raster::draw_line(canvas, x, y, ex, ey, pen);
  d.drew(counts::ellipse_area_pixels(rx, ry, endangle - stangle, d.width(), d.height()) +
         outline_pixels(d, rx, ry, endangle - stangle));
}

}  // namespace

void circle(int x, int y, int radius) {
  Device* d = graphics_device();
  if (!d) return;
  // Only the vertical radius is scaled; the horizontal one stays as given, so the circle looks
  // round when pixels are not square.
  const long long ry = aspect_radius(d->state(), radius);
  raster::draw_arc(d->canvas(), x, y, 0, 360, radius, ry, arc_pen(*d));
  d->drew(outline_pixels(*d, radius, ry, 360));
}

void arc(int x, int y, int stangle, int endangle, int radius) {
  Device* d = graphics_device();
  if (!d) return;
  const long long ry = aspect_radius(d->state(), radius);
  raster::draw_arc(d->canvas(), x, y, stangle, endangle, radius, ry, arc_pen(*d));
  // One angle is widened before the subtraction, so the sweep cannot overflow an int.
  d->drew(outline_pixels(*d, radius, ry, static_cast<long long>(endangle) - stangle));
}

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
  Device* d = graphics_device();
  if (!d) return;
  // Both radii come from the caller, so the aspect ratio is not applied here.
  raster::draw_arc(d->canvas(), x, y, stangle, endangle, xradius, yradius, arc_pen(*d));
  d->drew(outline_pixels(*d, xradius, yradius, static_cast<long long>(endangle) - stangle));
}

void bar(int left, int top, int right, int bottom) {
  Device* d = graphics_device();
  if (!d) return;
  // Fill only, with no outline: bar3d adds one by calling rectangle afterwards.
  raster::fill_rect(d->canvas(), left, top, right, bottom, current_fill(d->state()));
  d->drew(counts::area_pixels(left, top, right, bottom, d->width(), d->height()));
}

// Builds on bar and rectangle, which report their own pixels, then adds the receding edges. For
// (10, 50, 40, 90) with depth 20, dy is 15: the side runs from (40, 90) to (60, 75) and up to (60,
// 35), and the top edges reach (60, 35) and (30, 35).
void bar3d(int left, int top, int right, int bottom, int depth, int topflag) {
  Device* d = graphics_device();
  if (!d) return;
  bar(left, top, right, bottom);
  rectangle(left, top, right, bottom);
  // Without depth the receding edges would fall on the front face already drawn.
  if (depth == 0) return;
  const auto canvas = d->canvas();
  const raster::Pen pen = d->pen();
  const int dy = depth * 3 / 4;  // the receding side rises at three quarters of its depth
  raster::draw_line(canvas, right, bottom, right + depth, bottom - dy, pen);
  raster::draw_line(canvas, right + depth, bottom - dy, right + depth, top - dy, pen);
  // Without the flag the top edges are left out, as when another bar is to be stacked on this one.
  if (topflag) {
    raster::draw_line(canvas, right, top, right + depth, top - dy, pen);
    raster::draw_line(canvas, left, top, left + depth, top - dy, pen);
    raster::draw_line(canvas, left + depth, top - dy, right + depth, top - dy, pen);
  }
  d->drew(counts::line_pixels(0, 0, depth, dy, 1, d->width(), d->height()) * 3 +
          counts::line_pixels(left, top, right, bottom, 1, d->width(), d->height()) * 2);
}

void fillellipse(int x, int y, int xradius, int yradius) {
  Device* d = graphics_device();
  if (!d) return;
  const auto canvas = d->canvas();
  raster::fill_ellipse(canvas, x, y, xradius, yradius, current_fill(d->state()));
  // The full outline goes over the fill, with both radii unscaled as in ellipse.
  raster::draw_arc(canvas, x, y, 0, 360, xradius, yradius, arc_pen(*d));
  d->drew(counts::ellipse_area_pixels(xradius, yradius, 360, d->width(), d->height()) +
          outline_pixels(*d, xradius, yradius, 360));
}

void pieslice(int x, int y, int stangle, int endangle, int radius) {
  Device* d = graphics_device();
  if (!d) return;
  // The vertical radius follows the aspect ratio as in circle, so a slice fits a circle of the
  // same radius.
  sector_of(*d, x, y, stangle, endangle, radius, aspect_radius(d->state(), radius));
}

void sector(int x, int y, int stangle, int endangle, int xradius, int yradius) {
  Device* d = graphics_device();
  if (!d) return;
  sector_of(*d, x, y, stangle, endangle, xradius, yradius);
}

void fillpoly(int numpoints, const int* polypoints) {
  Device* d = graphics_device();
  if (!d || !polypoints || numpoints < 1) return;
  std::vector<raster::Point> points;
  // The array holds x, y pairs, so it must have 2 * numpoints values.
  for (int i = 0; i < numpoints; ++i) points.push_back({polypoints[2 * i], polypoints[2 * i + 1]});
  const auto canvas = d->canvas();
  raster::fill_polygon(canvas, points, current_fill(d->state()));
  const raster::Pen pen = d->pen();
  std::uint64_t outline = 0;
  // The box starts from the first point, which exists because numpoints is at least 1.
  long long left = points[0].x, right = left, top = points[0].y, bottom = top;
  for (int i = 0; i < numpoints; ++i) {
    const auto& a = points[static_cast<std::size_t>(i)];
    // The remainder leads the last point back to the first, closing the outline, which drawpoly
    // does not do. With three points the edges are 0-1, 1-2 and 2-0.
    const auto& b = points[static_cast<std::size_t>((i + 1) % numpoints)];
    raster::draw_line(canvas, a.x, a.y, b.x, b.y, pen);
    outline += counts::line_pixels(a.x, a.y, b.x, b.y, d->state().thickness, d->width(), d->height());
    // Taking only `a` is enough, since each point is `a` exactly once in the loop.
    left = std::min<long long>(left, a.x);
    right = std::max<long long>(right, a.x);
    top = std::min<long long>(top, a.y);
    bottom = std::max<long long>(bottom, a.y);
  }
  // The inside: about half the bounding box, as for a triangle.
  d->drew(counts::area_pixels(left, top, right, bottom, d->width(), d->height()) / 2 + outline);
}

void floodfill(int x, int y, int border) {
  Device* d = graphics_device();
  if (!d) return;
  const raster::Canvas canvas = d->canvas();
  // When nobody counts pixels, a token 1 is reported and the copy and scan of the whole page are
  // saved.
  if (!d->counting()) {
    // The border is cut to the sixteen colours, so 17 means 1.
    raster::flood_fill(canvas, x, y, static_cast<std::uint8_t>(border & 15), current_fill(d->state()));
    d->drew(1);
    return;
  }
  // The region's size is known only afterwards: count the pixels the fill changed.
  const std::vector<std::uint8_t> before = canvas.page->pixels;
  raster::flood_fill(canvas, x, y, static_cast<std::uint8_t>(border & 15), current_fill(d->state()));
  const auto& after = canvas.page->pixels;
  std::uint64_t changed = 0;
  // A pixel that already held the index written to it does not count.
  for (std::size_t i = 0; i < after.size(); ++i) changed += before[i] != after[i];
  // At least 1 is reported even when nothing changed, as in the uncounted case.
  d->drew(std::max<std::uint64_t>(changed, 1));
}

unsigned imagesize(int left, int top, int right, int bottom) {
  return static_cast<unsigned>(raster::image_size(left, top, right, bottom));
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
  Device* d = graphics_device();
  if (!d || !bitmap) return;
  raster::get_image(d->canvas(), left, top, right, bottom, bitmap);
}

void putimage(int left, int top, const void* bitmap, int op) {
  Device* d = graphics_device();
  if (!d || !bitmap) return;
  raster::put_image(d->canvas(), left, top, bitmap, op);
  const auto* header = static_cast<const std::uint8_t*>(bitmap);
  // The block starts with its width and height as 16-bit values, low byte first: bytes 64 and 1
  // give 64 + 256 = 320. Reading them bytewise needs no alignment of the caller's buffer.
  const long long width = header[0] | (header[1] << 8), height = header[2] | (header[3] << 8);
  d->drew(counts::area_pixels(0, 0, width - 1, height - 1, d->width(), d->height()));
}
