// The digital ellipse shared by outlines, arcs, filled ellipses and sectors, described row by
// row so that any row can be computed on its own (huge ellipses cost only their visible rows).
//
// The filled ellipse of radii a, b is, in row y (-b <= y <= b, y up), the pixels with
// |x| <= ellipse_half_width(a, b, |y|); its outline is the part of it with a four-neighbour
// outside. Near the top and bottom the half-width follows the column-rounded curve, near the
// sides the row-rounded curve, so every outline pixel lies within half a pixel of the true curve,
// the outline is eight-connected and never has three pixels in a 2 x 2 block.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace rasterlab::raster {

// Radii beyond this draw nothing; it keeps every intermediate product inside 128 bits.
inline constexpr long long kMaxRadius = 2147483647;

inline bool valid_radii(long long a, long long b) {
  return a >= 0 && b >= 0 && a <= kMaxRadius && b <= kMaxRadius;
}

// Largest |x| of the filled ellipse in row y >= 0, or -1 when y > b. Requires valid radii.
long long ellipse_half_width(long long a, long long b, long long y);

// The outline pixels of row y >= 0 with x >= 0 are lo..hi; the left half mirrors them.
struct OutlineRun {
  long long lo;
  long long hi;
};
OutlineRun ellipse_outline_run(long long a, long long b, long long y);

// The half-widths and outline runs of the rows |y| = first..last of one ellipse, all computed in
// one pass: going outward row by row, each rounded curve only moves inward, so a row costs a few
// comparisons instead of a square root. The values are those of the functions above.
class EllipseRows {
 public:
  EllipseRows(long long a, long long b, long long first, long long last);
  EllipseRows(const EllipseRows&) = delete;  // widths_ may point into the object itself
  EllipseRows& operator=(const EllipseRows&) = delete;
  long long half_width(long long y) const;  // first <= y <= last
  OutlineRun outline_run(long long y) const;  // first <= y <= last

 private:
  long long width(long long y) const { return widths_[y - first_stored_]; }

 public:
  // A screen's rows fit in the object, so most shapes allocate nothing.
  static constexpr std::size_t kInlineRows = 512;

 private:

  long long b_;
  long long first_stored_;
  long long* widths_ = nullptr;  // half-widths of the rows first_stored_ on
  std::array<long long, kInlineRows> inline_rows_;
  std::vector<long long> more_rows_;
};

inline long long EllipseRows::half_width(long long y) const {
  if (y > b_) return -1;
  return width(y);
}

inline OutlineRun EllipseRows::outline_run(long long y) const {
  const long long hi = half_width(y);
  return OutlineRun{std::min(half_width(y + 1) + 1, hi), hi};
}

// The rows of an ellipse whose signed y (y up from the centre) runs from y_low to y_high.
inline EllipseRows rows_between(long long a, long long b, long long y_low, long long y_high) {
  const long long nearest = y_low > 0 ? y_low : y_high < 0 ? -y_high : 0;
  const long long farthest = std::max(y_low < 0 ? -y_low : y_low, y_high < 0 ? -y_high : y_high);
  return EllipseRows(a, b, nearest, farthest);
}

// True where the curve through (x, y) is at most 45 degrees from horizontal.
bool ellipse_flat_at(long long a, long long b, long long x, long long y);

}  // namespace rasterlab::raster
