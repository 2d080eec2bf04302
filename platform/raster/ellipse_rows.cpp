// Exact integer rounding of the ellipse per column and per row; long double gives the first
// guess and 128-bit products settle it.
#include "ellipse_rows.h"

#include <algorithm>
#include <cmath>

namespace rasterlab::raster {
namespace {

__extension__ typedef __int128 i128;  // radii up to 2^31: squares of squares need 126 bits

i128 sq(long long v) { return static_cast<i128>(v) * v; }

// Largest v >= 0 with ok(v), from a guess; ok must hold at 0 and be monotone.
template <class Ok>
long long settle(long long guess, Ok ok) {
  long long v = std::max<long long>(guess, 0);
  while (v > 0 && !ok(v)) --v;
  while (ok(v + 1)) ++v;
  return v;
}

long long guess(long double v) { return static_cast<long long>(std::floor(v)); }

// The column-rounded curve: round(b * sqrt(1 - x^2 / a^2)), halves up, for 0 <= x <= a, a > 0.
long long row_of_column(long long a, long long b, long long x) {
  const i128 limit = 4 * sq(b) * (sq(a) - sq(x));
  const long double r =
      1.0L - (static_cast<long double>(x) / a) * (static_cast<long double>(x) / a);
  return settle(guess(b * std::sqrt(std::max(r, 0.0L)) + 0.5L),
                [&](long long y) { return sq(2 * y - 1) * sq(a) <= limit; });
}

// Largest x whose column-rounded row is at least y (y >= 1), or -1 when none is.
long long last_column_reaching(long long a, long long b, long long y) {
  const i128 limit = sq(a) * (4 * sq(b) - sq(2 * y - 1));
  if (limit < 0) return -1;
  const long double t = static_cast<long double>(2 * y - 1) / (2.0L * b);
  return settle(guess(a * std::sqrt(std::max(1.0L - t * t, 0.0L))),
                [&](long long x) { return 4 * sq(b) * sq(x) <= limit; });
}

// Half-width before the corner fix: row-rounded where the curve is steep, column-rounded where
// flat.
long long raw_half_width(long long a, long long b, long long y) {
  if (y > b) return -1;
  if (a == 0) return 0;
  if (b == 0) return a;
  const long long x =
      row_of_column(b, a, y);  // the row-rounded curve is the column one, transposed
  if (sq(b) * x >= sq(a) * y) return x;
  return last_column_reaching(a, b, y);
}

}  // namespace

bool ellipse_flat_at(long long a, long long b, long long x, long long y) {
  return sq(b) * (x < 0 ? -x : x) <= sq(a) * (y < 0 ? -y : y);
}

long long ellipse_half_width(long long a, long long b, long long y) {
  const long long w = raw_half_width(a, b, y);
  // A row as wide as the one below it, over a run of two or more, would leave an L-shaped
  // corner of three outline pixels; pulling this row in by one makes the step diagonal.
  if (y >= 1 && y <= b && raw_half_width(a, b, y - 1) == w &&
      w - raw_half_width(a, b, y + 1) >= 2) {
    return w - 1;
  }
  return w;
}

OutlineRun ellipse_outline_run(long long a, long long b, long long y) {
  const long long hi = ellipse_half_width(a, b, y);
  const long long above = ellipse_half_width(a, b, y + 1);
  return OutlineRun{std::min(above + 1, hi), hi};
}

}  // namespace rasterlab::raster
