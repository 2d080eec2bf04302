// How many pixels a drawing operation writes, estimated from its extent: slow motion paces by
// these counts and the counters add them up. Estimates never exceed what fits on a screen of
// the given size, so a huge off-screen shape cannot stall slow motion.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace rasterlab::device {

inline std::uint64_t at_most_screen(long double estimate, int width, int height) {
  const long double screen = static_cast<long double>(width) * height;
  return static_cast<std::uint64_t>(std::clamp(estimate, 1.0L, std::max(screen, 1.0L)));
}

// A line: one pixel per step along its longer axis, times the thickness.
inline std::uint64_t line_pixels(long long x1, long long y1, long long x2, long long y2, int thickness,
                                 int width, int height) {
  const long long steps = std::max(std::llabs(x2 - x1), std::llabs(y2 - y1)) + 1;
  return at_most_screen(static_cast<long double>(steps) * std::max(thickness, 1), width, height);
}

// An arc of an ellipse: its digital length is about 0.9 of pi (rx + ry) for a whole turn.
inline std::uint64_t arc_pixels(long long rx, long long ry, long long sweep_degrees, int thickness,
                                int width, int height) {
  const long double turn = std::clamp(std::llabs(sweep_degrees), 0LL, 360LL) / 360.0L;
  const long double length = 2.83L * (std::llabs(rx) + std::llabs(ry)) * turn + 1;
  return at_most_screen(length * std::max(thickness, 1), width, height);
}

// A filled rectangle with corners in either order.
inline std::uint64_t area_pixels(long long left, long long top, long long right, long long bottom,
                                 int width, int height) {
  const long double w = std::llabs(right - left) + 1, h = std::llabs(bottom - top) + 1;
  return at_most_screen(w * h, width, height);
}

// A filled ellipse, or the part of one a sector covers.
inline std::uint64_t ellipse_area_pixels(long long rx, long long ry, long long sweep_degrees,
                                         int width, int height) {
  const long double turn = std::clamp(std::llabs(sweep_degrees), 0LL, 360LL) / 360.0L;
  return at_most_screen(3.1416L * std::llabs(rx) * std::llabs(ry) * turn, width, height);
}

}  // namespace rasterlab::device
