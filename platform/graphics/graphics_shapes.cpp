// Curves, filled shapes, flood fill and image blocks: the device's state applied to the raster
// primitives.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../raster/bar.h"
#include "../raster/ellipse.h"
#include "../raster/filled_ellipse.h"
#include "../raster/fill_style.h"
#include "../raster/image.h"
#include "../raster/polygon.h"
#include "degree_points.h"
#include "draw_call.h"
#include "pixel_counts.h"
#include "points_text.h"

using rasterlab::device::device_screen;
using rasterlab::device::DrawCall;
using rasterlab::device::graphics_screen;
using rasterlab::device::points_text;
using rasterlab::device::Screen;
namespace raster = rasterlab::raster;
namespace counts = rasterlab::device;

namespace {

raster::FillStyle current_fill(const rasterlab::device::GraphicsState& s) {
  // The user pattern's rows are kept in the state, so it has a builder of its own; the other
  // patterns are found by number. The style is built afresh for each call and follows the latest
  // settings.
  if (s.fill_pattern == USER_FILL) return raster::user_fill_style(s.user_fill, s.fill_colour);
  return raster::fill_style(s.fill_pattern, s.fill_colour);
}

// Arcs and their outlines are solid: line patterns apply to straight lines only.
raster::Pen arc_pen(const Screen& screen) {
  // A copy, so forcing the solid pattern does not touch the pen used for straight lines.
  raster::Pen pen = screen.pen();
  pen.pattern = 0xFFFF;
  return pen;
}

// Vertical radius of a circle or pie slice: the radius scaled by the aspect ratio.
std::uint64_t outline_pixels(const Screen& screen, long long rx, long long ry, long long sweep) {
  // An estimate from the two radii and the sweep in degrees, 360 for a full outline. The screen
  // size goes along with it.
  return counts::arc_pixels(rx, ry, sweep, screen.state().thickness, screen.width(), screen.height());
}

// How far an outline of the current thickness may lie from its ideal curve.
int outline_margin(const Screen& screen) { return screen.state().thickness + 1; }

// An arc drawn for the call. The journal looks at a whole outline's own pixels, each widened by
// one across the curve when thick; at a part of one also near its two end points.
void draw_outline(DrawCall& call, std::initializer_list<int> args, int x, int y, int stangle, int endangle,
                  long long rx, long long ry) {
  Screen& screen = call.screen();
  // The difference of two ints can exceed int, so it is widened first. From 0 to 360 counts as
  // whole, from 0 to 359 does not.
  const bool whole = static_cast<long long>(endangle) - stangle >= 360;
  // A whole outline gets 0, or 1 at thickness 3. A part gets thickness + 1, so 2 for a thin pen
  // and 4 for a thick one.
  const int margin = whole ? (screen.state().thickness == 3 ? 1 : 0) : outline_margin(screen);
  call.arc(screen.canvas(), args, x, y, stangle, endangle, rx, ry, arc_pen(screen), margin);
}

// The journal's view of a filled ellipse (or a part of one) and its outline: the box around both.
void journal_filled(DrawCall& call, std::initializer_list<int> args, const raster::Canvas& c, long long x, long long y,
                    long long rx, long long ry) {
  const long long m = outline_margin(call.screen());
  // The absolute value keeps the box's edges in order for a negative radius. With radius 50 and
  // thickness 1 the margin is 2, and the box reaches 52 pixels to each side of the centre.
  rx = std::llabs(rx) + m;
  ry = std::llabs(ry) + m;
  // The box is given in page coordinates, hence the canvas origin in every term.
  call.box(args, x + c.origin_x - rx, y + c.origin_y - ry, x + c.origin_x + rx, y + c.origin_y + ry);
}

long long aspect_radius(const rasterlab::device::GraphicsState& s, int radius) {
  // Widened before multiplying, so a large radius does not overflow. Division drops the fraction:
  // with a ratio of 3 to 4, radius 100 gives 75 and radius 5 gives 3. The divisor must not be
  // zero, which setaspectratio ensures for the values it stores.
  return static_cast<long long>(radius) * s.xasp / s.yasp;
}

// The pixel nearest to the point of an ellipse at an angle in degrees, from the platform's sine
// and cosine so that every target finds the same pixel.
void arc_point(int x, int y, int angle, long long rx, long long ry, long long& px, long long& py) {
  const rasterlab::device::DegreePoint unit = rasterlab::device::degree_point(angle);
  px = x + std::llround(static_cast<double>(rx) * unit.cos);
  // Subtracted because screen y grows downwards while angles grow anticlockwise: at 90 degrees the
  // point lies ry above the centre.
  py = y - std::llround(static_cast<double>(ry) * unit.sin);
}

void sector_of(DrawCall& call, std::initializer_list<int> args, int x, int y, int stangle, int endangle,
               long long rx, long long ry) {
  Screen& screen = call.screen();
  const auto& canvas = screen.canvas();
  // The inside goes first, so that the arc and the two radii drawn after it stay visible on top.
  // These are direct raster calls, and the whole figure is journaled once, by journal_filled.
  raster::fill_sector(canvas, x, y, stangle, endangle, rx, ry, current_fill(screen.state()));
  const raster::Pen pen = arc_pen(screen);
  raster::draw_arc(canvas, x, y, stangle, endangle, rx, ry, pen);
  long long sx, sy, ex, ey;
  // The ends of the straight sides come from the same angles and radii as the arc, so that they
  // meet it at its ends.
  arc_point(x, y, stangle, rx, ry, sx, sy);
  arc_point(x, y, endangle, rx, ry, ex, ey);
  raster::draw_line(canvas, x, y, sx, sy, pen);
  raster::draw_line(canvas, x, y, ex, ey, pen);
  journal_filled(call, args, canvas, x, y, rx, ry);
  const long long sweep = static_cast<long long>(endangle) - stangle;  // any two ints
  call.drew_estimated([&] {
    return counts::ellipse_area_pixels(rx, ry, sweep, screen.width(), screen.height()) +
           outline_pixels(screen, rx, ry, sweep);
  });
}

}  // namespace

void circle(int x, int y, int radius, rasterlab::CallSite site) {
  DrawCall call("circle", site);
  if (!call) return;
  // The radius is used as given across and scaled by the aspect ratio down, so a circle may be an
  // ellipse in pixels.
  const long long ry = aspect_radius(call.screen().state(), radius);
  draw_outline(call, {x, y, radius}, x, y, 0, 360, radius, ry);
  call.drew_estimated([&] { return outline_pixels(call.screen(), radius, ry, 360); });
}

void arc(int x, int y, int stangle, int endangle, int radius, rasterlab::CallSite site) {
  DrawCall call("arc", site);
  if (!call) return;
  const long long ry = aspect_radius(call.screen().state(), radius);
  // The arguments logged are the caller's five; the derived vertical radius goes only to the
  // drawing.
  draw_outline(call, {x, y, stangle, endangle, radius}, x, y, stangle, endangle, radius, ry);
  call.drew_estimated(
      [&] { return outline_pixels(call.screen(), radius, ry, static_cast<long long>(endangle) - stangle); });
}

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius, rasterlab::CallSite site) {
  DrawCall call("ellipse", site);
  if (!call) return;
  // Both radii come from the caller, so the aspect ratio is not applied here, unlike in circle and
  // arc.
  draw_outline(call, {x, y, stangle, endangle, xradius, yradius}, x, y, stangle, endangle, xradius, yradius);
  call.drew_estimated([&] {
    return outline_pixels(call.screen(), xradius, yradius, static_cast<long long>(endangle) - stangle);
  });
}

void bar(int left, int top, int right, int bottom, rasterlab::CallSite site) {
  DrawCall call("bar", site);
  if (!call) return;
  Screen& screen = call.screen();
  const auto& canvas = screen.canvas();
  // One style object serves both the fill and the report, so the two cannot differ.
  const raster::FillStyle style = current_fill(screen.state());
  raster::fill_rect(canvas, left, top, right, bottom, style);
  call.filled(canvas, {left, top, right, bottom}, left, top, right, bottom, style);
  call.drew_estimated([&] { return counts::area_pixels(left, top, right, bottom, screen.width(), screen.height()); });
}

void bar3d(int left, int top, int right, int bottom, int depth, int topflag, rasterlab::CallSite site) {
  DrawCall call("bar3d", site);  // the receding sides; the bar and its outline have entries of their own
  if (!call) return;
  // The front face is made by the public calls, with this call's site passed on so that their
  // entries point to the same place in the user's program. Their DrawCalls open while this one is
  // still alive.
  bar(left, top, right, bottom, site);
  rectangle(left, top, right, bottom, site);
  // Without depth there are no receding sides to draw. A negative depth is not refused: -20 gives
  // dy = -15, so the sides go left and down.
  if (depth == 0) return;
  Screen& screen = call.screen();
  const auto& canvas = screen.canvas();
  const raster::Pen pen = screen.pen();
  // In long long: any int edges and depth stay exact.
  const long long far = depth, dy = far * 3 / 4;  // the receding side rises at three quarters of its depth
  const long long l = left, t = top, r = right, b = bottom;
  // The lower right edge and the far upright are drawn whatever topflag says. With depth 20, dy is
  // 15 and the edge runs from (r, b) to (r + 20, b - 15).
  call.line(canvas, r, b, r + far, b - dy, pen);
  call.line(canvas, r + far, b - dy, r + far, t - dy, pen);
  // The three remaining edges close the top face. Leaving them out lets another bar be stacked on
  // this one without lines showing through.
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

void fillellipse(int x, int y, int xradius, int yradius, rasterlab::CallSite site) {
  DrawCall call("fillellipse", site);
  if (!call) return;
  Screen& screen = call.screen();
  const auto& canvas = screen.canvas();
  raster::fill_ellipse(canvas, x, y, xradius, yradius, current_fill(screen.state()));
  // The outline follows the fill so that it is not covered by it. It uses the drawing colour's
  // pen, while the inside uses the fill style.
  raster::draw_arc(canvas, x, y, 0, 360, xradius, yradius, arc_pen(screen));
  journal_filled(call, {x, y, xradius, yradius}, canvas, x, y, xradius, yradius);
  call.drew_estimated([&] {
    return counts::ellipse_area_pixels(xradius, yradius, 360, screen.width(), screen.height()) +
           outline_pixels(screen, xradius, yradius, 360);
  });
}

void pieslice(int x, int y, int stangle, int endangle, int radius, rasterlab::CallSite site) {
  DrawCall call("pieslice", site);
  if (!call) return;
  // Like circle, takes one radius and derives the vertical one, then shares sector_of with sector.
  sector_of(call, {x, y, stangle, endangle, radius}, x, y, stangle, endangle, radius,
            aspect_radius(call.screen().state(), radius));
}

void sector(int x, int y, int stangle, int endangle, int xradius, int yradius, rasterlab::CallSite site) {
  DrawCall call("sector", site);
  if (!call) return;
  // The two radii are used as given, without the aspect ratio.
  sector_of(call, {x, y, stangle, endangle, xradius, yradius}, x, y, stangle, endangle, xradius, yradius);
}

void fillpoly(int numpoints, const int* polypoints, rasterlab::CallSite site) {
  DrawCall call("fillpoly", site);
  // One point is enough here, while drawpoly needs two. This test also guarantees that points[0]
  // exists and that the remainder below never divides by zero.
  if (!call || !polypoints || numpoints < 1) return;
  Screen& screen = call.screen();
  std::vector<raster::Point> points;
  for (int i = 0; i < numpoints; ++i) points.push_back({polypoints[2 * i], polypoints[2 * i + 1]});
  const auto& canvas = screen.canvas();
  raster::fill_polygon(canvas, points, current_fill(screen.state()));
  const raster::Pen pen = screen.pen();
  // The bounds are long long so that adding the margin and the origin later cannot overflow for
  // points near the int limits.
  long long left = points[0].x, right = left, top = points[0].y, bottom = top;
  for (int i = 0; i < numpoints; ++i) {
    const auto& a = points[static_cast<std::size_t>(i)];
    // The remainder closes the figure: with three points, the last side joins point 2 to point 0.
    // The caller need not repeat the first point, and a single point gives a line to itself.
    const auto& b = points[static_cast<std::size_t>((i + 1) % numpoints)];
    raster::draw_line(canvas, a.x, a.y, b.x, b.y, pen);
    left = std::min<long long>(left, a.x);
    right = std::max<long long>(right, a.x);
    top = std::min<long long>(top, a.y);
    bottom = std::max<long long>(bottom, a.y);
  }
  const long long m = outline_margin(screen);
  // Everything above was drawn by direct raster calls, so one box widened by the outline's margin
  // reports the fill and all sides together.
  call.box({numpoints}, left - m + canvas.origin_x, top - m + canvas.origin_y, right + m + canvas.origin_x,
           bottom + m + canvas.origin_y, [&] { return points_text(numpoints, polypoints); });
  // The inside: about half the bounding box, as for a triangle.
  call.drew_estimated([&] {
    std::uint64_t outline = 0;
    for (int i = 0; i < numpoints; ++i) {
      const auto& a = points[static_cast<std::size_t>(i)];
      // Walks the same closed list of sides as the drawing loop, so the closing side is counted
      // too.
      const auto& b = points[static_cast<std::size_t>((i + 1) % numpoints)];
      outline += counts::line_pixels(a.x, a.y, b.x, b.y, screen.state().thickness, screen.width(), screen.height());
    }
    return counts::area_pixels(left, top, right, bottom, screen.width(), screen.height()) / 2 + outline;
  });
}

void floodfill(int x, int y, int border, rasterlab::CallSite site) {
  DrawCall call("floodfill", site);
  if (!call) return;
  Screen& screen = call.screen();
  // The call does the fill itself and receives the arguments with it, so nothing is logged or
  // counted here. The border colour is cut to four bits like other drawing colours: 18 means 2.
  call.flood_fill(screen.canvas(), {x, y, border}, x, y, static_cast<std::uint8_t>(border & 15),
                  current_fill(screen.state()));
}

unsigned imagesize(int left, int top, int right, int bottom) {
  // Uses just the coordinates, so a buffer can be sized before graphics mode is open.
  return static_cast<unsigned>(raster::image_size(left, top, right, bottom));
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
  Screen* screen = graphics_screen();
  if (!screen || !bitmap) return;
  // The buffer must be large enough for the rectangle; imagesize with the same corners gives the
  // bytes to allocate. Nothing here can check its real size.
  raster::get_image(screen->canvas(), left, top, right, bottom, bitmap);
}

void putimage(int left, int top, const void* bitmap, int op, rasterlab::CallSite site) {
  DrawCall call("putimage", site);
  if (!call || !bitmap) return;
  Screen& screen = call.screen();
  const auto& canvas = screen.canvas();
  raster::put_image(canvas, left, top, bitmap, op);
  const auto* header = static_cast<const std::uint8_t*>(bitmap);
  // The image starts with its width and height, two bytes each, low byte first: bytes 64 and 1
  // mean 64 + 256 = 320. Reading single bytes works for any alignment of the buffer and any byte
  // order of the machine.
  const long long width = header[0] | (header[1] << 8), height = header[2] | (header[3] << 8);
  const long long x0 = static_cast<long long>(left) + canvas.origin_x, y0 = static_cast<long long>(top) + canvas.origin_y;
  // Edges are inclusive, hence the - 1: a 16-pixel image at x0 = 100 covers 100 to 115.
  call.box({left, top, op}, x0, y0, x0 + width - 1, y0 + height - 1);
  call.drew_estimated(
      [&] { return counts::area_pixels(0, 0, width - 1, height - 1, screen.width(), screen.height()); });
}
