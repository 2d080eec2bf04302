// The regions a drawing call may have touched, walked over a page of a given size in the order
// the journal examines them: rectangles, the pixels near a segment, the pixels near an ellipse's
// outline. A walk yields byte positions (y * width + x) of the page, cut to it, and says first
// which rows it reads; it knows nothing of what is compared there.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "../raster/ellipse_rows.h"

namespace rasterlab::device {

class RegionWalks {
 public:
  void set_size(int width, int height) {
    width_ = width;
    height_ = height;
  }
  int width() const { return width_; }
  int height() const { return height_; }

  // A rectangle given by any two corners, cut to the page; false when nothing of it is on it.
  bool clip(long long& left, long long& top, long long& right, long long& bottom) const {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    left = std::max(left, 0LL);
    top = std::max(top, 0LL);
    right = std::min<long long>(right, width_ - 1);
    bottom = std::min<long long>(bottom, height_ - 1);
    return left <= right && top <= bottom;
  }

  // A rectangle, row by row: rows(top, bottom), then range(start, limit) for each row's bytes,
  // or for all of them at once when they are whole rows.
  template <class Rows, class Range>
  void area(long long left, long long top, long long right, long long bottom, Rows rows, Range range) const {
    if (!clip(left, top, right, bottom)) return;
    rows(top, bottom);
    if (left == 0 && right == width_ - 1) {  // whole rows lie end to end: one range
      range(static_cast<std::size_t>(top * width_), static_cast<std::size_t>((bottom + 1) * width_));
      return;
    }
    for (long long y = top; y <= bottom; ++y) {
      range(static_cast<std::size_t>(y * width_ + left), static_cast<std::size_t>(y * width_ + right + 1));
    }
  }

  // The pixels within `margin` of the segment, from its first end to its second: rows(top,
  // bottom), then pixel(position) for each.
  template <class Rows, class Pixel>
  void segment(long long x1, long long y1, long long x2, long long y2, int margin, Rows rows, Pixel pixel) const;

  // The pixels within `margin` (across and along) of the outline of the ellipse of radii rx, ry
  // around the centre, row by row: span(y, left, right) for each piece of a row, cut to the page.
  template <class Span>
  void ring(long long cx, long long cy, long long rx, long long ry, int margin, Span span);

 private:
  // __int128 offsets: segments with 32-bit extents stay exact.
  __extension__ typedef __int128 Wide;
  // floor(a / b) for b > 0.
  static long long floor_div(Wide a, long long b, long long& remainder) {
    Wide q = a / b, r = a % b;
    if (r < 0) --q, r += b;
    remainder = static_cast<long long>(r);
    return static_cast<long long>(q);
  }
  // Columns left..right of row y, cut to the page.
  template <class Span>
  void row_span(long long left, long long right, long long y, Span& span) const {
    left = std::max(left, 0LL);
    right = std::min<long long>(right, width_ - 1);
    if (left <= right) span(y, left, right);
  }
  template <class Span>
  void outline(long long cx, long long cy, long long rx, long long ry, Span& span) const;

  int width_ = 0, height_ = 0;
  std::vector<long long> outline_lo_, outline_hi_;  // reused by ring()
};

template <class Rows, class Pixel>
void RegionWalks::segment(long long x1, long long y1, long long x2, long long y2, int margin, Rows rows,
                          Pixel pixel) const {
  const long long dx = x2 - x1, dy = y2 - y1;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  // Walk the major axis; at each step look at the pixels within the margin across it.
  const long long major_start = x_major ? x1 : y1, minor_start = x_major ? y1 : x1;
  const long long major_delta = x_major ? dx : dy, minor_delta = x_major ? dy : dx;
  const long long major_size = x_major ? width_ : height_, minor_size = x_major ? height_ : width_;
  const long long steps = std::llabs(major_delta);
  const long long direction = major_delta < 0 ? -1 : 1;
  // Steps run a margin beyond both ends (thick ends, caps); only those on the page are looked at.
  long long first = -margin, last = steps + margin;
  if (direction > 0) {
    first = std::max(first, -major_start);
    last = std::min(last, major_size - 1 - major_start);
  } else {
    first = std::max(first, major_start - (major_size - 1));
    last = std::min(last, major_start);
  }
  if (first > last) return;
  rows(std::min(y1, y2) - margin, std::max(y1, y2) + margin);
  const long long major_stride = x_major ? 1 : width_, minor_stride = x_major ? width_ : 1;
  // The minor offset at step `along` is the nearest whole number to along * minor_delta / steps
  // (halves up): floor((2 along minor_delta + steps) / 2 steps), kept as a quotient and remainder.
  const long long denominator = std::max(2 * steps, 1LL), increment = 2 * minor_delta;
  long long along = std::clamp(first, 0LL, steps), remainder = 0;
  long long offset = steps == 0 ? 0 : floor_div(static_cast<Wide>(2) * along * minor_delta + steps, denominator, remainder);
  for (long long i = first; i <= last; ++i) {
    const long long minor = minor_start + offset;
    const long long from = std::max(minor - margin, 0LL), to = std::min(minor + margin, minor_size - 1);
    const long long base = (major_start + direction * i) * major_stride;
    for (long long m = from; m <= to; ++m) pixel(static_cast<std::size_t>(base + m * minor_stride));
    if (i >= 0 && i < steps) {  // on to the next step of the segment itself
      remainder += increment;
      if (remainder >= denominator) {
        remainder -= denominator;
        ++offset;
      } else if (remainder < 0) {
        remainder += denominator;
        --offset;
      }
    }
  }
}

template <class Span>
void RegionWalks::ring(long long cx, long long cy, long long rx, long long ry, int margin, Span span) {
  rx = std::llabs(rx);
  ry = std::llabs(ry);
  if (!raster::valid_radii(rx, ry)) return;  // such an outline draws nothing
  if (margin <= 0) {
    outline(cx, cy, rx, ry, span);
    return;
  }
  const long long m = std::max(margin, 0);
  const long long top = std::max(cy - ry - m, 0LL), bottom = std::min<long long>(cy + ry + m, height_ - 1);
  if (top > bottom) return;
  // The outline's rows within the margin of the page's rows, as distances from the centre row.
  const long long nearest = top > cy ? top - cy : bottom < cy ? cy - bottom : 0;
  const long long farthest = std::max(std::llabs(top - cy), std::llabs(bottom - cy));
  const long long first_row = std::max(nearest - m, 0LL), last_row = std::min(farthest + m, ry);
  if (first_row > last_row) return;
  const raster::EllipseRows rows(rx, ry, first_row, last_row);
  // Right of the centre, the outline pixels of the row at distance d lie in lo[d]..hi[d].
  outline_lo_.clear();
  outline_hi_.clear();
  for (long long d = first_row; d <= last_row; ++d) {
    const raster::OutlineRun run = rows.outline_run(d);
    outline_lo_.push_back(run.lo);
    outline_hi_.push_back(run.hi);
  }
  // Both ends only move inward as d grows, so over the rows within the margin of a row the
  // outline reaches farthest in at the farthest row and farthest out at the nearest.
  for (long long y = top; y <= bottom; ++y) {
    const long long dy = std::llabs(y - cy);
    if (dy - m > ry) continue;
    const long long lo = outline_lo_[static_cast<std::size_t>(std::min(dy + m, ry) - first_row)];
    const long long hi = outline_hi_[static_cast<std::size_t>(std::max(dy - m, 0LL) - first_row)];
    if (lo - m <= 0) {
      row_span(cx - hi - m, cx + hi + m, y, span);
    } else {
      row_span(cx - hi - m, cx - lo + m, y, span);
      row_span(cx + lo - m, cx + hi + m, y, span);
    }
  }
}

// The outline's own pixels, a row above and a row below the centre at a time: the run right of
// the centre and its mirror image left of it.
template <class Span>
void RegionWalks::outline(long long cx, long long cy, long long rx, long long ry, Span& span) const {
  const long long top = std::max(cy - ry, 0LL), bottom = std::min<long long>(cy + ry, height_ - 1);
  if (top > bottom) return;
  const long long nearest = top > cy ? top - cy : bottom < cy ? cy - bottom : 0;
  const long long farthest = std::max(std::llabs(top - cy), std::llabs(bottom - cy));
  const raster::EllipseRows rows(rx, ry, nearest, farthest);
  auto both_halves = [&](const raster::OutlineRun& run, long long y) {
    if (y < top || y > bottom) return;
    if (run.lo == 0) {
      row_span(cx - run.hi, cx + run.hi, y, span);
    } else {
      row_span(cx - run.hi, cx - run.lo, y, span);
      row_span(cx + run.lo, cx + run.hi, y, span);
    }
  };
  for (long long d = nearest; d <= farthest; ++d) {
    const raster::OutlineRun run = rows.outline_run(d);
    both_halves(run, cy - d);
    if (d != 0) both_halves(run, cy + d);
  }
}

}  // namespace rasterlab::device
