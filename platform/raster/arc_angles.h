// Angular ranges of arcs and sectors: degrees counter-clockwise from +x with y up, the point at
// angle t of an ellipse being (a cos t, b sin t).
#pragma once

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

 private:
  bool full_ = false;
  long long start_degrees_ = 0;  // 0..359
  long long sweep_ = 0;
  UnitVector start_{};
  UnitVector end_{};
};

}  // namespace rasterlab::raster
