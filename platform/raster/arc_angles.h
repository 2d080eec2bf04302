// Angular ranges of arcs and sectors: degrees counter-clockwise from +x with y up, the point at
// angle t of an ellipse being (a cos t, b sin t).
#pragma once

#include <cmath>

namespace rasterlab::raster {

struct UnitVector {
  long double x;
  long double y;
};

// Exact at multiples of 90 degrees, so axis pixels fall cleanly on either side of a boundary.
UnitVector unit_vector(long long degrees);

class AngleRange {
 public:
  // An end before the start means one turn more; a sweep of 360 or more is the whole turn.
  AngleRange(long long start_degrees, long long end_degrees);

  bool full() const { return full_; }
  long long sweep() const { return sweep_; }  // 0..359 unless full
  UnitVector start() const { return start_; }
  UnitVector end() const { return end_; }

  // Whether the direction (dx, dy), y up, lies in the range (boundaries included). A range of
  // sweep 0 contains no direction: only its end point is drawn.
  bool contains(long double dx, long double dy) const;

  // Whether the whole-degree angle lies in the range.
  bool contains_degrees(long long degrees) const;

  // contains for integer directions with |dx|, |dy| <= kExactDirection, decided in double where
  // the double is far enough from the boundary to be sure, else by contains itself.
  bool contains_exact(long long dx, long long dy) const;

  // For the directions (dx, dy), dx = dx_lo..dx_hi all of one sign, |dx|, |dy| <=
  // kExactDirection: 1 when contains holds for every one, 0 when for none, -1 when that is not
  // known without testing them one by one.
  int contains_all(long long dx_lo, long long dx_hi, long long dy) const;

  static constexpr long long kExactDirection = 1LL << 52;  // exact in double, sums too

 private:
  // 1 or 0 when the test against one boundary certainly passes or fails, -1 when too close.
  int side(double px, double py, double dx, double dy) const;
  int combine(int from_start, int to_end) const;

  bool full_ = false;
  long long start_degrees_ = 0;  // 0..359
  long long sweep_ = 0;
  UnitVector start_{};
  UnitVector end_{};
  double start_x_ = 0, start_y_ = 0, end_x_ = 0, end_y_ = 0;  // the unit vectors in double
};

// contains decides by the sign of v = px dy - py dx + c (|dx| + |dy|), c = 1e-12, against each
// boundary (px, py), in long double; side computes the same v in double. Inputs within
// kExactDirection make dx, dy and s = |dx| + |dy| exact, so the double sum is within
// 4.1 * 2^-53 * s of the true v and the long double one within 3 * 2^-64 * s: beyond
// 2^-48 * s the two agree on the sign. As v - k s is linear in dx for dx of one sign, a margin
// at both ends of a run holds for every direction between them.
inline int AngleRange::side(double px, double py, double dx, double dy) const {
  const double s = std::fabs(dx) + std::fabs(dy);
  const double v = px * dy - py * dx + 1e-12 * s;
  const double margin = 0x1p-48 * s;
  if (v > margin) return 1;
  if (v < -margin) return 0;
  return -1;
}

// Both boundaries must pass for sweeps up to 180 degrees, one is enough beyond.
inline int AngleRange::combine(int from_start, int to_end) const {
  const int decisive = sweep_ <= 180 ? 0 : 1;
  if (from_start == decisive || to_end == decisive) return decisive;
  if (from_start < 0 || to_end < 0) return -1;
  return 1 - decisive;
}

inline bool AngleRange::contains_exact(long long dx, long long dy) const {
  if (full_) return true;
  if (sweep_ == 0) return false;
  const double x = static_cast<double>(dx), y = static_cast<double>(dy);
  const int in = combine(side(start_x_, start_y_, x, y), side(-end_x_, -end_y_, x, y));
  if (in >= 0) return in == 1;
  return contains(static_cast<long double>(dx), static_cast<long double>(dy));
}

inline int AngleRange::contains_all(long long dx_lo, long long dx_hi, long long dy) const {
  if (full_) return 1;
  if (sweep_ == 0) return 0;
  const double lo = static_cast<double>(dx_lo), hi = static_cast<double>(dx_hi);
  const double y = static_cast<double>(dy);
  const int start_lo = side(start_x_, start_y_, lo, y), start_hi = side(start_x_, start_y_, hi, y);
  const int end_lo = side(-end_x_, -end_y_, lo, y), end_hi = side(-end_x_, -end_y_, hi, y);
  return combine(start_lo == start_hi ? start_lo : -1, end_lo == end_hi ? end_lo : -1);
}

}  // namespace rasterlab::raster
