// How many pixels a drawing operation writes, estimated from its extent: slow motion paces by
// these counts and the counters add them up. Estimates never exceed what fits on a screen of
// the given size, so a huge off-screen shape cannot stall slow motion.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "../maths/extended.h"

namespace rasterlab::device {

// In x87 extended precision on every target (maths/extended.h), so that the counters agree.
using maths::Extended;

inline std::uint64_t at_most_screen(Extended estimate, int width, int height) {
  const Extended screen = Extended(width) * Extended(height), one(1);
  return static_cast<std::uint64_t>(maths::truncate_to_integer(std::clamp(estimate, one, std::max(screen, one))));
}

// A line: one pixel per step along its longer axis, times the thickness.
inline std::uint64_t line_pixels(long long x1, long long y1, long long x2, long long y2, int thickness,
                                 int width, int height) {
  const long long steps = std::max(std::llabs(x2 - x1), std::llabs(y2 - y1)) + 1;
  return at_most_screen(Extended(steps) * Extended(std::max(thickness, 1)), width, height);
}

// An arc of an ellipse: its digital length is about 0.9 of pi (rx + ry) for a whole turn.
inline std::uint64_t arc_pixels(long long rx, long long ry, long long sweep_degrees, int thickness,
                                int width, int height) {
  const Extended turn = Extended(std::clamp(std::llabs(sweep_degrees), 0LL, 360LL)) / Extended(360);
  constexpr Extended kLength = maths::extended_constant(2.83L, false, 0xB51EB851EB851EB8ULL, 1);
  const Extended length = kLength * Extended(std::llabs(rx) + std::llabs(ry)) * turn + Extended(1);
  return at_most_screen(length * Extended(std::max(thickness, 1)), width, height);
}

// A filled rectangle with corners in either order.
inline std::uint64_t area_pixels(long long left, long long top, long long right, long long bottom,
                                 int width, int height) {
  const Extended w(std::llabs(right - left) + 1), h(std::llabs(bottom - top) + 1);
  return at_most_screen(w * h, width, height);
}

// A filled ellipse, or the part of one a sector covers.
inline std::uint64_t ellipse_area_pixels(long long rx, long long ry, long long sweep_degrees,
                                         int width, int height) {
  const Extended turn = Extended(std::clamp(std::llabs(sweep_degrees), 0LL, 360LL)) / Extended(360);
  constexpr Extended kPi = maths::extended_constant(3.1416L, false, 0xC90FF972474538EFULL, 1);
  return at_most_screen(kPi * Extended(std::llabs(rx)) * Extended(std::llabs(ry)) * turn, width, height);
}

}  // namespace rasterlab::device
