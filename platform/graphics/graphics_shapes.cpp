// Curves, filled shapes, flood fill and image blocks: the device's state applied to the raster
// primitives.
#include <rasterlab/maths.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../raster/bar.h"
#include "../raster/ellipse.h"
#include "../raster/filled_ellipse.h"
#include "../raster/fill_style.h"
#include "../raster/flood_fill.h"
#include "../raster/image.h"
#include "../raster/polygon.h"
#include "draw_call.h"
#include "pixel_counts.h"

using rasterlab::device::device_screen;
using rasterlab::device::DrawCall;
using rasterlab::device::graphics_screen;
using rasterlab::device::Screen;
namespace raster = rasterlab::raster;
namespace counts = rasterlab::device;

namespace {

raster::FillStyle current_fill(const rasterlab::device::GraphicsState& s) {
  if (s.fill_pattern == USER_FILL) return raster::user_fill_style(s.user_fill, s.fill_colour);
  return raster::fill_style(s.fill_pattern, s.fill_colour);
}

// Arcs and their outlines are solid: line patterns apply to straight lines only.
raster::Pen arc_pen(const Screen& screen) {
  raster::Pen pen = screen.pen();
  pen.pattern = 0xFFFF;
  return pen;
}

// Vertical radius of a circle or pie slice: the radius scaled by the aspect ratio.
std::uint64_t outline_pixels(const Screen& screen, long long rx, long long ry, long long sweep) {
  return counts::arc_pixels(rx, ry, sweep, screen.state().thickness, screen.width(), screen.height());
}

// How far an outline of the current thickness may lie from its ideal curve.
int outline_margin(const Screen& screen) { return screen.state().thickness + 1; }

// The journal's view of an outline of an ellipse around (x, y) on the canvas, the arc from
// stangle to endangle. A whole outline is the ellipse's outline pixels, each widened by one
// across the curve when thick; a part of one adds the pixels nearest its two end points.
void journal_ring(const Screen& screen, rasterlab::device::Journal& journal, const raster::Canvas& c, long long x, long long y,
                  long long rx, long long ry, int stangle, int endangle) {
  const bool whole = static_cast<long long>(endangle) - stangle >= 360;
  const int margin = whole ? (screen.state().thickness == 3 ? 1 : 0) : outline_margin(screen);
  journal.ring(x + c.origin_x, y + c.origin_y, rx, ry, margin);
}

// An arc drawn for the call. Journaled, a whole thin opaque outline of a proper ellipse logs the
// pixels it changes; any other arc is compared after it is drawn.
void draw_outline(DrawCall& call, std::initializer_list<int> args, int x, int y, int stangle, int endangle,
                  long long rx, long long ry) {
  Screen& screen = call.screen();
  const raster::Canvas& c = screen.canvas();
  const raster::Pen pen = arc_pen(screen);
  const bool whole = static_cast<long long>(endangle) - stangle >= 360;
  if (call.journaling() && whole && pen.thickness != 3 && !pen.exclusive_or && rx > 0 && ry > 0) {
    raster::WriteLog& log = call.log();
    raster::draw_outline_logged(c, x, y, rx, ry, pen.colour, log);
    call.logged(args);
    return;
  }
  raster::draw_arc(c, x, y, stangle, endangle, rx, ry, pen);
  if (call.journaling()) journal_ring(screen, call.entry(args), c, x, y, rx, ry, stangle, endangle);
}

// The journal's view of a filled ellipse (or a part of one) and its outline.
void journal_filled(const Screen& screen, rasterlab::device::Journal& journal, const raster::Canvas& c, long long x,
                    long long y, long long rx, long long ry) {
  const long long m = outline_margin(screen);
  rx = std::llabs(rx) + m;
  ry = std::llabs(ry) + m;
  journal.area(x + c.origin_x - rx, y + c.origin_y - ry, x + c.origin_x + rx, y + c.origin_y + ry);
}

// The one index every pixel of a fill style's rows takes, if there is one.
bool solid_index(const raster::FillStyle& style, std::uint8_t& index) {
  const auto first = style.rows[0];
  if (first != 0x00 && first != 0xFF) return false;
  for (const auto bits : style.rows) {
    if (bits != first) return false;
  }
  index = first ? style.colour : 0;
  return true;
}

// The journal's view of a filled rectangle on the canvas.
void journal_box(rasterlab::device::Journal& journal, const raster::Canvas& c, long long left, long long top,
                 long long right, long long bottom) {
  journal.area(left + c.origin_x, top + c.origin_y, right + c.origin_x, bottom + c.origin_y);
}

long long aspect_radius(const rasterlab::device::GraphicsState& s, int radius) {
  return static_cast<long long>(radius) * s.xasp / s.yasp;
}

// The pixel nearest to the point of an ellipse at an angle in degrees, from the platform's sine
// and cosine so that every target finds the same pixel.
void arc_point(int x, int y, int angle, long long rx, long long ry, long long& px, long long& py) {
  const double a = angle * 3.141592653589793 / 180.0;
  px = x + std::llround(static_cast<double>(rx) * rasterlab::cos(a));
  py = y - std::llround(static_cast<double>(ry) * rasterlab::sin(a));
}

void sector_of(DrawCall& call, std::initializer_list<int> args, int x, int y, int stangle, int endangle,
               long long rx, long long ry) {
  Screen& screen = call.screen();
  const auto& canvas = screen.canvas();
  raster::fill_sector(canvas, x, y, stangle, endangle, rx, ry, current_fill(screen.state()));
  const raster::Pen pen = arc_pen(screen);
  raster::draw_arc(canvas, x, y, stangle, endangle, rx, ry, pen);
  long long sx, sy, ex, ey;
  arc_point(x, y, stangle, rx, ry, sx, sy);
  arc_point(x, y, endangle, rx, ry, ex, ey);
  raster::draw_line(canvas, x, y, sx, sy, pen);
  raster::draw_line(canvas, x, y, ex, ey, pen);
  if (call.journaling()) journal_filled(screen, call.entry(args), canvas, x, y, rx, ry);
  const long long sweep = static_cast<long long>(endangle) - stangle;  // any two ints
  call.drew_estimated([&] {
    return counts::ellipse_area_pixels(rx, ry, sweep, screen.width(), screen.height()) +
           outline_pixels(screen, rx, ry, sweep);
  });
}

}  // namespace

void circle(int x, int y, int radius) {
  DrawCall call("circle");
  if (!call) return;
  const long long ry = aspect_radius(call.screen().state(), radius);
  draw_outline(call, {x, y, radius}, x, y, 0, 360, radius, ry);
  call.drew_estimated([&] { return outline_pixels(call.screen(), radius, ry, 360); });
}

void arc(int x, int y, int stangle, int endangle, int radius) {
  DrawCall call("arc");
  if (!call) return;
  const long long ry = aspect_radius(call.screen().state(), radius);
  draw_outline(call, {x, y, stangle, endangle, radius}, x, y, stangle, endangle, radius, ry);
  call.drew_estimated(
      [&] { return outline_pixels(call.screen(), radius, ry, static_cast<long long>(endangle) - stangle); });
}

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
  DrawCall call("ellipse");
  if (!call) return;
  draw_outline(call, {x, y, stangle, endangle, xradius, yradius}, x, y, stangle, endangle, xradius, yradius);
  call.drew_estimated([&] {
    return outline_pixels(call.screen(), xradius, yradius, static_cast<long long>(endangle) - stangle);
  });
}

void bar(int left, int top, int right, int bottom) {
  DrawCall call("bar");
  if (!call) return;
  Screen& screen = call.screen();
  const auto& canvas = screen.canvas();
  const raster::FillStyle style = current_fill(screen.state());
  raster::fill_rect(canvas, left, top, right, bottom, style);
  if (call.journaling()) {
    auto& journal = call.entry({left, top, right, bottom});
    std::uint8_t index = 0;
    if (solid_index(style, index)) {  // every visible pixel of the bar now holds index
      const raster::Rect& clip = canvas.clip;
      const long long x0 = std::min(left, right) + static_cast<long long>(canvas.origin_x);
      const long long x1 = std::max(left, right) + static_cast<long long>(canvas.origin_x);
      const long long y0 = std::min(top, bottom) + static_cast<long long>(canvas.origin_y);
      const long long y1 = std::max(top, bottom) + static_cast<long long>(canvas.origin_y);
      const long long l = std::max<long long>(x0, clip.left), r = std::min<long long>(x1, clip.right);
      const long long t = std::max<long long>(y0, clip.top), b = std::min<long long>(y1, clip.bottom);
      if (!clip.empty() && l <= r && t <= b) journal.solid(l, t, r, b, index);
    } else {
      journal_box(journal, canvas, left, top, right, bottom);
    }
  }
  call.drew_estimated([&] { return counts::area_pixels(left, top, right, bottom, screen.width(), screen.height()); });
}

void bar3d(int left, int top, int right, int bottom, int depth, int topflag) {
  DrawCall call("bar3d");  // the receding sides; the bar and its outline have entries of their own
  if (!call) return;
  bar(left, top, right, bottom);
  rectangle(left, top, right, bottom);
  if (depth == 0) return;
  Screen& screen = call.screen();
  const auto& canvas = screen.canvas();
  const raster::Pen pen = screen.pen();
  // In long long: any int edges and depth stay exact.
  const long long far = depth, dy = far * 3 / 4;  // the receding side rises at three quarters of its depth
  const long long l = left, t = top, r = right, b = bottom;
  call.line(canvas, r, b, r + far, b - dy, pen);
  call.line(canvas, r + far, b - dy, r + far, t - dy, pen);
  if (topflag) {
    call.line(canvas, r, t, r + far, t - dy, pen);
    call.line(canvas, l, t, l + far, t - dy, pen);
    call.line(canvas, l + far, t - dy, r + far, t - dy, pen);
  }
  call.logged({left, top, right, bottom, depth, topflag});
  call.drew_estimated([&] {
    return counts::line_pixels(0, 0, far, dy, 1, screen.width(), screen.height()) * 3 +
           counts::line_pixels(left, top, right, bottom, 1, screen.width(), screen.height()) * 2;
  });
}

void fillellipse(int x, int y, int xradius, int yradius) {
  DrawCall call("fillellipse");
  if (!call) return;
  Screen& screen = call.screen();
  const auto& canvas = screen.canvas();
  raster::fill_ellipse(canvas, x, y, xradius, yradius, current_fill(screen.state()));
  raster::draw_arc(canvas, x, y, 0, 360, xradius, yradius, arc_pen(screen));
  if (call.journaling()) journal_filled(screen, call.entry({x, y, xradius, yradius}), canvas, x, y, xradius, yradius);
  call.drew_estimated([&] {
    return counts::ellipse_area_pixels(xradius, yradius, 360, screen.width(), screen.height()) +
           outline_pixels(screen, xradius, yradius, 360);
  });
}

void pieslice(int x, int y, int stangle, int endangle, int radius) {
  DrawCall call("pieslice");
  if (!call) return;
  sector_of(call, {x, y, stangle, endangle, radius}, x, y, stangle, endangle, radius,
            aspect_radius(call.screen().state(), radius));
}

void sector(int x, int y, int stangle, int endangle, int xradius, int yradius) {
  DrawCall call("sector");
  if (!call) return;
  sector_of(call, {x, y, stangle, endangle, xradius, yradius}, x, y, stangle, endangle, xradius, yradius);
}

void fillpoly(int numpoints, const int* polypoints) {
  DrawCall call("fillpoly");
  if (!call || !polypoints || numpoints < 1) return;
  Screen& screen = call.screen();
  std::vector<raster::Point> points;
  for (int i = 0; i < numpoints; ++i) points.push_back({polypoints[2 * i], polypoints[2 * i + 1]});
  const auto& canvas = screen.canvas();
  raster::fill_polygon(canvas, points, current_fill(screen.state()));
  const raster::Pen pen = screen.pen();
  long long left = points[0].x, right = left, top = points[0].y, bottom = top;
  for (int i = 0; i < numpoints; ++i) {
    const auto& a = points[static_cast<std::size_t>(i)];
    const auto& b = points[static_cast<std::size_t>((i + 1) % numpoints)];
    raster::draw_line(canvas, a.x, a.y, b.x, b.y, pen);
    left = std::min<long long>(left, a.x);
    right = std::max<long long>(right, a.x);
    top = std::min<long long>(top, a.y);
    bottom = std::max<long long>(bottom, a.y);
  }
  if (call.journaling()) {
    std::string text = "{";
    for (int i = 0; i < 2 * numpoints; ++i) text += (i ? ", " : "") + std::to_string(polypoints[i]);
    const int m = outline_margin(screen);
    journal_box(call.entry({numpoints}, (text + "}").c_str()), canvas, left - m, top - m, right + m, bottom + m);
  }
  // The inside: about half the bounding box, as for a triangle.
  call.drew_estimated([&] {
    std::uint64_t outline = 0;
    for (int i = 0; i < numpoints; ++i) {
      const auto& a = points[static_cast<std::size_t>(i)];
      const auto& b = points[static_cast<std::size_t>((i + 1) % numpoints)];
      outline += counts::line_pixels(a.x, a.y, b.x, b.y, screen.state().thickness, screen.width(), screen.height());
    }
    return counts::area_pixels(left, top, right, bottom, screen.width(), screen.height()) / 2 + outline;
  });
}

void floodfill(int x, int y, int border) {
  DrawCall call("floodfill");
  if (!call) return;
  Screen& screen = call.screen();
  const raster::Canvas& canvas = screen.canvas();
  if (call.journaling()) {  // the journal counts the changed pixels itself
    // Only the spans painted are looked at, in the order the fill found them; a solid fill's
    // spans now hold its index throughout.
    static std::vector<raster::FilledSpan> spans;
    const raster::FillStyle style = current_fill(screen.state());
    raster::flood_fill(canvas, x, y, static_cast<std::uint8_t>(border & 15), style, spans);
    auto& journal = call.entry({x, y, border});
    const std::uint64_t before = journal.next();
    std::uint8_t index = 0;
    const bool solid = solid_index(style, index);
    for (const raster::FilledSpan& span : spans) {
      if (solid) {
        journal.solid(span.left, span.y, span.right, span.y, index);
      } else {
        journal.area(span.left, span.y, span.right, span.y);
      }
    }
    call.drew(std::max<std::uint64_t>(journal.next() - before, 1));
    return;
  }
  if (!call.device().watch().presenting()) {  // no one sees the counters
    raster::flood_fill(canvas, x, y, static_cast<std::uint8_t>(border & 15), current_fill(screen.state()));
    call.drew(1);
    return;
  }
  // The region's size is known only afterwards: count the pixels the fill changed.
  const std::vector<std::uint8_t> before = canvas.page->pixels;
  raster::flood_fill(canvas, x, y, static_cast<std::uint8_t>(border & 15), current_fill(screen.state()));
  const auto& after = canvas.page->pixels;
  std::uint64_t changed = 0;
  for (std::size_t i = 0; i < after.size(); ++i) changed += before[i] != after[i];
  call.drew(std::max<std::uint64_t>(changed, 1));
}

unsigned imagesize(int left, int top, int right, int bottom) {
  return static_cast<unsigned>(raster::image_size(left, top, right, bottom));
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
  Screen* screen = graphics_screen();
  if (!screen || !bitmap) return;
  raster::get_image(screen->canvas(), left, top, right, bottom, bitmap);
}

void putimage(int left, int top, const void* bitmap, int op) {
  DrawCall call("putimage");
  if (!call || !bitmap) return;
  Screen& screen = call.screen();
  const auto& canvas = screen.canvas();
  raster::put_image(canvas, left, top, bitmap, op);
  const auto* header = static_cast<const std::uint8_t*>(bitmap);
  const long long width = header[0] | (header[1] << 8), height = header[2] | (header[3] << 8);
  const long long x0 = static_cast<long long>(left) + canvas.origin_x, y0 = static_cast<long long>(top) + canvas.origin_y;
  call.box({left, top, op}, x0, y0, x0 + width - 1, y0 + height - 1);
  call.drew_estimated(
      [&] { return counts::area_pixels(0, 0, width - 1, height - 1, screen.width(), screen.height()); });
}
