// Which outline pixels of one quarter of an ellipse lie in an arc's angle range, found without
// testing them one by one.
//
// A quarter holds the pixels whose x has one sign and whose y (up) has one sign, written as
// magnitudes m = |x|, r = |y|: the right quarters take column 0, the upper ones row 0. Taken
// from the x axis toward the y axis (rows r rising, within a row m falling) its pixels turn
// steadily about the centre, and each of the range's two boundary tests is a half-plane through
// the centre, so each test changes its answer at most once along them. Finding where costs a few
// tests per arc; every row then gets its pixels in the range as at most two runs.
#pragma once

#include "arc_angles.h"
#include "ellipse_rows.h"

namespace rasterlab::raster {

// Magnitudes lo..hi; empty when lo > hi.
struct MagnitudeRun {
  long long lo, hi;
  bool empty() const { return lo > hi; }
};

// A stretch of rows from..to of one quarter with all its pixels in the range, none, or some.
struct QuarterStretch {
  enum class Kind { kAll, kNone, kSome };
  long long from, to;
  Kind kind;
};

class ArcQuarter {
 public:
  // The quarter with x of sign sx and y of sign sy (each +1 or -1) of the ellipse a x b whose
  // rows are given, over its rows r = r0..r1 (those present in the rows; r0 > r1 for none).
  // Directions within AngleRange::kExactDirection take the fast exact tests.
  ArcQuarter(const AngleRange& range, const EllipseRows& rows, long long a, long long b, int sx,
             int sy, long long r0, long long r1);

  // Whether no pixel of the quarter lies in the range.
  bool none() const { return none_; }

  // The quarter's rows in at most five stretches, nearest the x axis first; returns how many.
  // Only a row where an end ray crosses has some of its pixels in the range.
  int stretches(QuarterStretch out[5]) const;

  // The pixels of row r (r0 <= r <= r1), magnitudes lo..hi, that lie in the range: up to two
  // runs, written to out; returns how many.
  int in_range(long long r, long long lo, long long hi, MagnitudeRun out[2]) const {
    if (all_) {
      out[0] = MagnitudeRun{lo, hi};
      return 1;
    }
    return none_ ? 0 : crossed_in_range(r, lo, hi, out);
  }

 private:
  // Where one boundary test changes its answer along the quarter: before row `row` it gives
  // `first`, after it the opposite; in that row it gives the opposite for m <= cut.
  struct Cut {
    bool constant = true;
    bool first = false;
    long long row = 0;
    long long cut = 0;
    // The magnitudes of lo..hi in row r for which the test passes.
    MagnitudeRun passing(long long r, long long lo, long long hi) const;
  };

  int crossed_in_range(long long r, long long lo, long long hi, MagnitudeRun out[2]) const;
  bool passes(int boundary, long long m, long long r) const;
  Cut find_cut(int boundary, long long r0, long long r1) const;
  long long least(long long r) const;  // the smallest magnitude of the quarter in row r

  const AngleRange& range_;
  const EllipseRows& rows_;
  long long a_, b_;
  int sx_, sy_;
  bool exact_;
  long long r0_, r1_;
  bool all_ = false, none_ = false;
  Cut cuts_[2];
};

inline bool ArcQuarter::passes(int boundary, long long m, long long r) const {
  const long long x = sx_ * m, y = sy_ * r;
  if (exact_) {
    return boundary == 0 ? range_.after_start_exact(x * b_, y * a_)
                         : range_.before_end_exact(x * b_, y * a_);
  }
  const Extended dx = Extended(x) * Extended(b_), dy = Extended(y) * Extended(a_);
  return boundary == 0 ? range_.after_start(dx, dy) : range_.before_end(dx, dy);
}

}  // namespace rasterlab::raster
