// Arcs: the outline pixels of the visible rows whose direction lies in the angle range, plus the
// pixels nearest the two end points.
#include "ellipse.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "arc_angles.h"
#include "ellipse_rows.h"

namespace rasterlab::raster {
namespace {

// Centres further out than this cannot reach the page with any allowed radius.
constexpr long long kFarAway = 1LL << 40;

// Where outline pixels are looked for: the clip, grown by one when thick pixels can reach in.
struct Window {
  long long left, top, right, bottom;
};

// Collects the pixels of one arc and writes them, each once.
class ArcPlotter {
 public:
  ArcPlotter(const Canvas& canvas, const Pen& pen) : canvas_(canvas), pen_(pen) {}

  // One curve pixel; flat says whether the curve runs closer to horizontal there.
  void curve_pixel(long long x, long long y, bool flat) {
    if (pen_.thickness == 3) {
      if (flat) {
        put(x, y - 1);
        put(x, y + 1);
      } else {
        put(x - 1, y);
        put(x + 1, y);
      }
    }
    put(x, y);
  }

  // Exclusive-or would undo pixels met twice (thick neighbours, end points), so it goes last.
  void finish() {
    if (!pen_.exclusive_or) return;
    std::sort(pending_.begin(), pending_.end());
    pending_.erase(std::unique(pending_.begin(), pending_.end()), pending_.end());
    for (const auto& [y, x] : pending_) {
      std::uint8_t& p = canvas_.page->row(static_cast<int>(y))[x];
      p = static_cast<std::uint8_t>((p ^ pen_.colour) & 0x0F);
    }
  }

 private:
  void put(long long x, long long y) {
    if (!canvas_.visible(x, y)) return;
    if (pen_.exclusive_or) {
      pending_.emplace_back(y, x);
    } else {
      canvas_.page->row(static_cast<int>(y))[x] = pen_.colour;
    }
  }

  const Canvas& canvas_;
  const Pen& pen_;
  std::vector<std::pair<long long, long long>> pending_;
};

// Pixels p[0..n-1], n >= 1, in one colour. Most outline runs are short: overlapping stores from
// both ends cover them without a call or a loop.
inline void store_run(std::uint8_t* p, long long n, std::uint8_t colour) {
  if (n <= 4) {
    p[0] = p[n - 1] = p[n >> 1] = p[(n - 1) >> 1] = colour;
  } else if (n <= 8) {
    const std::uint32_t four = colour * 0x01010101u;
    std::memcpy(p, &four, 4);
    std::memcpy(p + n - 4, &four, 4);
  } else if (n <= 16) {
    const std::uint64_t eight = colour * 0x0101010101010101ull;
    std::memcpy(p, &eight, 8);
    std::memcpy(p + n - 8, &eight, 8);
  } else {
    std::memset(p, colour, static_cast<std::size_t>(n));
  }
}

// Pixels x1..x2 of row y in one colour, clipped; rows outside the clip set nothing.
void solid_run(const Canvas& canvas, long long x1, long long x2, long long y, std::uint8_t colour) {
  const Rect& clip = canvas.clip;
  if (y < clip.top || y > clip.bottom) return;
  x1 = std::max<long long>(x1, clip.left);
  x2 = std::min<long long>(x2, clip.right);
  if (x1 > x2) return;
  store_run(canvas.page->row(static_cast<int>(y)) + x1, x2 - x1 + 1, colour);
}

// The whole outline, thin and opaque, in the visible rows first_row..last_row: each half of a
// row is one run, and the rows y above and below the centre share theirs.
void whole_outline(const Canvas& canvas, long long cx, long long cy, long long a, long long b,
                   long long first_row, long long last_row, std::uint8_t colour) {
  const EllipseRows rows = rows_between(a, b, cy - last_row, cy - first_row);
  const long long nearest = std::max({cy - last_row, first_row - cy, 0LL});
  const long long farthest = std::max(cy - first_row, last_row - cy);
  const bool columns_inside = cx - a >= canvas.clip.left && cx + a <= canvas.clip.right;
  std::uint8_t* const pixels = canvas.page->pixels.data();
  const std::ptrdiff_t stride = canvas.page->width;
  long long width = rows.half_width(nearest);
  for (long long y = nearest; y <= farthest; ++y) {
    const long long above = rows.half_width(y + 1);  // the next row's own half-width
    const OutlineRun run{std::min(above + 1, width), width};
    width = above;
    const long long left_hi = std::max<long long>(run.lo, 1);  // column 0 belongs to the right
    auto draw_row = [&](long long py) {
      if (py < first_row || py > last_row) return;
      if (columns_inside) {
        std::uint8_t* row = pixels + py * stride + cx;
        store_run(row + run.lo, run.hi - run.lo + 1, colour);
        if (run.hi >= left_hi) store_run(row - run.hi, run.hi - left_hi + 1, colour);
      } else {
        solid_run(canvas, cx + run.lo, cx + run.hi, py, colour);
        solid_run(canvas, cx - run.hi, cx - left_hi, py, colour);
      }
    };
    draw_row(cy - y);
    if (y != 0) draw_row(cy + y);
  }
}

// A flat ellipse is a segment from the centre along one axis; the arc covers the stretch between
// the extreme values that the axis coordinate takes over the range.
void degenerate_arc(ArcPlotter& plot, long long cx, long long cy, const AngleRange& range,
                    long long a, long long b, const Window& w) {
  const bool vertical = a == 0 && b > 0;
  const long long r = vertical ? b : a;
  long double lo = 1, hi = -1;
  auto take = [&](long double v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  };
  if (range.full()) {
    take(-1);
    take(1);
  } else {
    const UnitVector s = range.start(), e = range.end();
    take(vertical ? s.y : s.x);
    take(vertical ? e.y : e.x);
    if (range.contains_degrees(vertical ? 90 : 0)) take(1);
    if (range.contains_degrees(vertical ? 270 : 180)) take(-1);
  }
  const long long from = std::llround(r * lo), to = std::llround(r * hi);
  if (vertical) {
    for (long long y = std::max(from, cy - w.bottom); y <= std::min(to, cy - w.top); ++y) {
      plot.curve_pixel(cx, cy - y, false);
    }
  } else {
    for (long long x = std::max(from, w.left - cx); x <= std::min(to, w.right - cx); ++x) {
      plot.curve_pixel(cx + x, cy, true);
    }
  }
}

}  // namespace

void draw_arc(const Canvas& canvas, long long cx, long long cy, long long start_deg,
              long long end_deg, long long rx, long long ry, const Pen& pen) {
  if (canvas.clip.empty() || !valid_radii(rx, ry)) return;
  if (cx > kFarAway || cx < -kFarAway || cy > kFarAway || cy < -kFarAway) return;
  cx += canvas.origin_x;
  cy += canvas.origin_y;
  const long long a = rx, b = ry;
  const long long grow = pen.thickness == 3 ? 1 : 0;
  const Window w{canvas.clip.left - grow, canvas.clip.top - grow, canvas.clip.right + grow,
                 canvas.clip.bottom + grow};
  const AngleRange range(start_deg, end_deg);
  ArcPlotter plot(canvas, pen);

  if (a == 0 || b == 0) {
    degenerate_arc(plot, cx, cy, range, a, b, w);
    plot.finish();
    return;
  }

  const long long first_row = std::max(w.top, cy - b), last_row = std::min(w.bottom, cy + b);
  if (first_row > last_row) {
    plot.finish();
    return;
  }
  const bool plain = pen.thickness != 3 && !pen.exclusive_or;
  if (range.full() && plain) {
    whole_outline(canvas, cx, cy, a, b, first_row, last_row, pen.colour);
    return;
  }
  const EllipseRows rows = rows_between(a, b, cy - last_row, cy - first_row);
  // Directions of radii up to 2^26 are exact in double and take the fast angle tests.
  const bool exact = a <= (1LL << 26) && b <= (1LL << 26);
  for (long long py = first_row; py <= last_row; ++py) {
    const long long y = cy - py;  // y up
    const OutlineRun run = rows.outline_run(y < 0 ? -y : y);
    // Pixels first..last (offsets from cx, all of one sign) of this row that lie in the range.
    auto arc_run = [&](long long first, long long last) {
      first = std::max(first, w.left - cx);
      last = std::min(last, w.right - cx);
      if (first > last) return;
      const int all = exact ? range.contains_all(first * b, last * b, y * a) : -1;
      if (all == 0) return;
      if (all == 1 && plain) {
        solid_run(canvas, cx + first, cx + last, py, pen.colour);
        return;
      }
      for (long long dx = first; dx <= last; ++dx) {
        const bool in = all == 1 || (exact ? range.contains_exact(dx * b, y * a)
                                           : range.contains(static_cast<long double>(dx) * b,
                                                            static_cast<long double>(y) * a));
        if (in) plot.curve_pixel(cx + dx, py, pen.thickness == 3 && ellipse_flat_at(a, b, dx, y));
      }
    };
    arc_run(run.lo, run.hi);
    // The mirrored left half; column 0 was drawn with the right half.
    arc_run(-run.hi, -std::max<long long>(run.lo, 1));
  }

  if (!range.full()) {
    for (const UnitVector& u : {range.start(), range.end()}) {
      const long long dx = std::llround(a * u.x), dy = std::llround(b * u.y);
      plot.curve_pixel(cx + dx, cy - dy, ellipse_flat_at(a, b, dx, dy));
    }
  }
  plot.finish();
}

}  // namespace rasterlab::raster
