// Filled ellipses and sectors, one or two spans per visible row.
#include "filled_ellipse.h"

#include <algorithm>
#include <cmath>

#include "arc_angles.h"
#include "ellipse_rows.h"

namespace rasterlab::raster {
namespace {

constexpr long long kFarAway = 1LL << 40;

struct Span {
  long long lo, hi;  // empty when lo > hi
};

Span intersect(Span s, Span t) { return Span{std::max(s.lo, t.lo), std::min(s.hi, t.hi)}; }

// The integers x of span `within` with x * k <= c, allowing for rounding in k and c.
Span at_most(Extended k, Extended c, Span within) {
  // 10^-6: far below a pixel, far above the error of k and c
  constexpr Extended eps = maths::extended_constant(1e-6L, false, 0x8637BD05AF6C69B6ULL, -20);
  const Extended zero{}, one(1);
  if (k == zero) return c >= -eps ? within : Span{1, 0};
  const Extended bound = c / k;
  const Extended lo = Extended(within.lo) - one;
  const Extended hi = Extended(within.hi) + one;
  if (k > zero) {
    return intersect(within, Span{within.lo, maths::floor_to_integer(std::clamp(bound + eps, lo, hi))});
  }
  return intersect(within, Span{maths::ceil_to_integer(std::clamp(bound - eps, lo, hi)), within.hi});
}

// The same test for an end on the x axis (k = 0, c = +-y a with y, a whole): the whole row or
// none of it.
Span on_axis(bool whole, Span within) { return whole ? within : Span{1, 0}; }

bool reachable(const Canvas& canvas, long long cx, long long cy, long long rx, long long ry) {
  return !canvas.clip.empty() && valid_radii(rx, ry) && cx <= kFarAway && cx >= -kFarAway &&
         cy <= kFarAway && cy >= -kFarAway;
}

// A flat ellipse's sector is the segment from the centre to the farthest reach of its arc.
void degenerate_sector(const Canvas& canvas, long long cx, long long cy, const AngleRange& range,
                       long long a, long long b, const FillStyle& style) {
  const bool vertical = a == 0 && b > 0;
  Extended lo{}, hi{};
  auto take = [&](Extended v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  };
  const UnitVector s = range.start(), e = range.end();
  take(vertical ? s.y : s.x);
  take(vertical ? e.y : e.x);
  if (range.contains_degrees(vertical ? 90 : 0)) take(Extended(1));
  if (range.contains_degrees(vertical ? 270 : 180)) take(Extended(-1));
  const long long r = vertical ? b : a;
  const long long from = maths::round_to_integer(Extended(r) * lo);
  const long long to = maths::round_to_integer(Extended(r) * hi);
  if (!vertical) {
    fill_span_abs(canvas, cx + from, cx + to, cy, style);
    return;
  }
  const long long top = std::max<long long>(cy - to, canvas.clip.top);
  const long long bottom = std::min<long long>(cy - from, canvas.clip.bottom);
  for (long long y = top; y <= bottom; ++y) fill_span_abs(canvas, cx, cx, y, style);
}

}  // namespace

void fill_ellipse(const Canvas& canvas, long long cx, long long cy, long long rx, long long ry,
                  const FillStyle& style) {
  if (!reachable(canvas, cx, cy, rx, ry)) return;
  cx += canvas.origin_x;
  cy += canvas.origin_y;
  const long long first = std::max<long long>(cy - ry, canvas.clip.top);
  const long long last = std::min<long long>(cy + ry, canvas.clip.bottom);
  if (first > last) return;
  const EllipseRows rows = rows_between(rx, ry, cy - last, cy - first);
  for (long long py = first; py <= last; ++py) {
    const long long w = rows.half_width(py > cy ? py - cy : cy - py);
    fill_span_abs(canvas, cx - w, cx + w, py, style);
  }
}

void fill_sector(const Canvas& canvas, long long cx, long long cy, long long start_deg,
                 long long end_deg, long long rx, long long ry, const FillStyle& style) {
  const AngleRange range(start_deg, end_deg);
  if (range.full()) {
    fill_ellipse(canvas, cx, cy, rx, ry, style);
    return;
  }
  if (!reachable(canvas, cx, cy, rx, ry) || range.sweep() == 0) return;
  cx += canvas.origin_x;
  cy += canvas.origin_y;
  const long long a = rx, b = ry;
  if (a == 0 || b == 0) {
    degenerate_sector(canvas, cx, cy, range, a, b, style);
    return;
  }
  // In the scaled direction D = (x b, y a) the parametric angle is the plain angle:
  // counter-clockwise of the start means s.x D.y - s.y D.x >= 0, i.e. x (s.y b) <= s.x y a;
  // clockwise of the end means x (e.y b) >= e.x y a.
  const UnitVector s = range.start(), e = range.end();
  const long long first = std::max<long long>(cy - b, canvas.clip.top);
  const long long last = std::min<long long>(cy + b, canvas.clip.bottom);
  if (first > last) return;
  const EllipseRows rows = rows_between(a, b, cy - last, cy - first);
  // An end on the horizontal axis is exactly (1, 0) or (-1, 0): which rows lie on its side is a
  // test of the row's sign, the same as the sign of s.x y, without extended arithmetic.
  const Extended zero{};
  const bool start_on_axis = s.y == zero, end_on_axis = e.y == zero;
  const bool start_rightwards = s.x > zero, end_rightwards = e.x > zero;
  for (long long py = first; py <= last; ++py) {
    const long long y = cy - py;
    const long long w = rows.half_width(y < 0 ? -y : y);
    const Span row{std::max(-w, canvas.clip.left - cx), std::min(w, canvas.clip.right - cx)};
    if (row.lo > row.hi) continue;
    const auto ya = [&] { return Extended(y) * Extended(a); };
    const Span after_start = start_on_axis ? on_axis(start_rightwards ? y >= 0 : y <= 0, row)
                                           : at_most(s.y * Extended(b), s.x * ya(), row);
    const Span before_end = end_on_axis ? on_axis(end_rightwards ? y <= 0 : y >= 0, row)
                                        : at_most(-e.y * Extended(b), -e.x * ya(), row);
    if (range.sweep() <= 180) {
      const Span both = intersect(after_start, before_end);
      if (both.lo <= both.hi) fill_span_abs(canvas, cx + both.lo, cx + both.hi, py, style);
    } else {
      if (after_start.lo <= after_start.hi)
        fill_span_abs(canvas, cx + after_start.lo, cx + after_start.hi, py, style);
      if (before_end.lo <= before_end.hi)
        fill_span_abs(canvas, cx + before_end.lo, cx + before_end.hi, py, style);
    }
  }
}

}  // namespace rasterlab::raster
