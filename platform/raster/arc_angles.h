// Angular ranges of arcs and sectors: degrees counter-clockwise from +x with y up, the point at
// angle t of an ellipse being (a cos t, b sin t).
#pragma once

#include <cmath>

#include "../maths/extended.h"

namespace rasterlab::raster {

// The arc tests are decided in x87 extended precision on every target (maths/extended.h).
using maths::Extended;

// 10^-12: how far outside a boundary a direction may lie and still count as on it.
inline constexpr Extended kArcTolerance =
    maths::extended_constant(1e-12L, false, 0x8CBCCC096F5088CCULL, -40);

struct UnitVector {
  Extended x;
  Extended y;
};

// (cos, sin) of a whole number of degrees, from the committed table (unit_vector_table.h); exact at
// multiples of 90 degrees, so axis pixels fall cleanly on either side of a boundary.
UnitVector unit_vector(long long degrees);

class AngleRange {
 public:
  // An end before the start means one turn more; a sweep of 360 or more is the whole turn.
  AngleRange(long long start_degrees, long long end_degrees);

  bool full() const { return full_; }
  long long sweep() const { return sweep_; }  // 0..359 unless full
  long long start_degrees() const { return start_degrees_; }  // 0..359
  UnitVector start() const { return start_; }
  UnitVector end() const { return end_; }

  // Whether the direction (dx, dy), y up, lies in the range (boundaries included). A range of
  // sweep 0 contains no direction: only its end point is drawn.
  bool contains(Extended dx, Extended dy) const;

  // Whether the whole-degree angle lies in the range.
  bool contains_degrees(long long degrees) const;

  // The two tests contains is made of: counter-clockwise of the start and clockwise of the end,
  // boundaries included. Over a sweep of up to 180 degrees both must hold, beyond one is enough.
  // Each is a half-plane through the centre, so along the outline of one quarter of an ellipse
  // it changes its answer at most once.
  bool after_start(Extended dx, Extended dy) const;
  bool before_end(Extended dx, Extended dy) const;
  bool needs_both() const { return sweep_ <= 180; }

  // The same tests for integer directions with |dx|, |dy| <= kExactDirection, decided in double
  // where the double is far enough from the boundary to be sure.
  bool after_start_exact(long long dx, long long dy) const;
  bool before_end_exact(long long dx, long long dy) const;

  static constexpr long long kExactDirection = 1LL << 52;  // exact in double, sums too

 private:
  // 1 or 0 when the test against one boundary certainly passes or fails, -1 when too close.
  int side(double px, double py, double dx, double dy) const;

  bool full_ = false;
  long long start_degrees_ = 0;  // 0..359
  long long sweep_ = 0;
  UnitVector start_{};
  UnitVector end_{};
  double start_x_ = 0, start_y_ = 0, end_x_ = 0, end_y_ = 0;  // the unit vectors in double
};

// contains decides by the sign of v = px dy - py dx + c (|dx| + |dy|), c = 1e-12, against each
// boundary (px, py), in extended precision; side computes the same v in double. Inputs within
// kExactDirection make dx, dy and s = |dx| + |dy| exact, so the double sum is within
// 4.1 * 2^-53 * s of the true v and the extended one within 3 * 2^-64 * s: beyond
// 2^-48 * s the two agree on the sign.
inline int AngleRange::side(double px, double py, double dx, double dy) const {
  const double s = std::fabs(dx) + std::fabs(dy);
  const double v = px * dy - py * dx + 1e-12 * s;
  const double margin = 0x1p-48 * s;
  if (v > margin) return 1;
  if (v < -margin) return 0;
  return -1;
}

inline bool AngleRange::after_start(Extended dx, Extended dy) const {
  const Extended eps = kArcTolerance * (maths::abs(dx) + maths::abs(dy));
  return start_.x * dy - start_.y * dx >= -eps;
}

inline bool AngleRange::before_end(Extended dx, Extended dy) const {
  const Extended eps = kArcTolerance * (maths::abs(dx) + maths::abs(dy));
  return dx * end_.y - dy * end_.x >= -eps;
}

inline bool AngleRange::after_start_exact(long long dx, long long dy) const {
  const int in = side(start_x_, start_y_, static_cast<double>(dx), static_cast<double>(dy));
  if (in >= 0) return in == 1;
  return after_start(Extended(dx), Extended(dy));
}

inline bool AngleRange::before_end_exact(long long dx, long long dy) const {
  const int in = side(-end_x_, -end_y_, static_cast<double>(dx), static_cast<double>(dy));
  if (in >= 0) return in == 1;
  return before_end(Extended(dx), Extended(dy));
}

}  // namespace rasterlab::raster
