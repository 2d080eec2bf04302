// Arcs: the outline pixels of the visible rows whose direction lies in the angle range, plus the
// pixels nearest the two end points.
#include "ellipse.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "arc_angles.h"
#include "arc_quarters.h"
#include "arc_writers.h"
#include "ellipse_rows.h"

namespace rasterlab::raster {
namespace {

using namespace arc_writers;

// Centres further out than this cannot reach the page with any allowed radius.
constexpr long long kFarAway = 1LL << 40;

// Pixels x1..x2 of row y in one colour, clipped, each that changes logged.
void logged_run(const Canvas& canvas, long long x1, long long x2, long long y, std::uint8_t colour, WriteLog& log) {
  const Rect& clip = canvas.clip;
  if (y < clip.top || y > clip.bottom) return;
  x1 = std::max<long long>(x1, clip.left);
  x2 = std::min<long long>(x2, clip.right);
  if (x1 > x2) return;
  const std::uint8_t* const base = canvas.page->pixels.data();
  std::uint8_t* p = canvas.page->row(static_cast<int>(y)) + x1;
  PixelWrite* out = log.room(static_cast<std::size_t>(x2 - x1 + 1));
  for (long long x = x1; x <= x2; ++x, ++p) {
    if (const std::uint8_t before = *p; before != colour) {
      *p = colour;
      *out++ = PixelWrite{static_cast<std::uint32_t>(p - base), before, colour};
    }
  }
  log.keep(out);
}

// The whole outline, thin and opaque, in the visible rows first_row..last_row: each half of a
// row is one run, and the rows y above and below the centre share theirs. Logged, each pixel
// that changes is appended to the log (the unlogged walk is compiled without it).
template <bool kLogged>
void whole_outline(const Canvas& canvas, long long cx, long long cy, long long a, long long b,
                   long long first_row, long long last_row, std::uint8_t colour, WriteLog* log) {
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
      if constexpr (kLogged) {
        logged_run(canvas, cx + run.lo, cx + run.hi, py, colour, *log);
        logged_run(canvas, cx - run.hi, cx - left_hi, py, colour, *log);
      } else if (columns_inside) {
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
  Extended lo(1), hi(-1);
  auto take = [&](Extended v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  };
  if (range.full()) {
    take(Extended(-1));
    take(Extended(1));
  } else {
    const UnitVector s = range.start(), e = range.end();
    take(vertical ? s.y : s.x);
    take(vertical ? e.y : e.x);
    if (range.contains_degrees(vertical ? 90 : 0)) take(Extended(1));
    if (range.contains_degrees(vertical ? 270 : 180)) take(Extended(-1));
  }
  const long long from = maths::round_to_integer(Extended(r) * lo);
  const long long to = maths::round_to_integer(Extended(r) * hi);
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
  if (range.full() && pen.thickness != 3 && !pen.exclusive_or) {
    whole_outline<false>(canvas, cx, cy, a, b, first_row, last_row, pen.colour, nullptr);
    return;
  }
  const EllipseRows rows = rows_between(a, b, cy - last_row, cy - first_row);
  // The quarters' rows: the upper ones from row 0, the lower ones from row 1 below the centre.
  const long long upper_first = std::max(0LL, cy - last_row), upper_last = cy - first_row;
  const long long lower_first = std::max(1LL, first_row - cy), lower_last = last_row - cy;
  const ArcQuarter upper_right(range, rows, a, b, 1, 1, upper_first, upper_last);
  const ArcQuarter upper_left(range, rows, a, b, -1, 1, upper_first, upper_last);
  const ArcQuarter lower_right(range, rows, a, b, 1, -1, lower_first, lower_last);
  const ArcQuarter lower_left(range, rows, a, b, -1, -1, lower_first, lower_last);
  // The outline runs of every row walked, each computed once for all four quarters.
  long long nearest = std::max(0LL, std::min(lower_first, upper_first));
  if (upper_first > upper_last) nearest = lower_first;
  if (lower_first > lower_last) nearest = upper_first;
  const long long farthest = std::max(upper_last, lower_last);
  constexpr std::size_t kInlineRuns = 512;
  std::array<OutlineRun, kInlineRuns> inline_runs;
  std::vector<OutlineRun> more_runs;
  const auto count = static_cast<std::size_t>(farthest - nearest + 1);
  OutlineRun* runs = inline_runs.data();
  if (count > kInlineRuns) {
    more_runs.resize(count);
    runs = more_runs.data();
  }
  long long width = rows.half_width(nearest);
  for (std::size_t i = 0; i < count; ++i) {
    const long long above = rows.half_width(nearest + static_cast<long long>(i) + 1);
    runs[i] = OutlineRun{std::min(above + 1, width), width};
    width = above;
  }

  RunWriter writer(canvas, pen, plot, a, b, cx, w);
  auto quarter = [&](const ArcQuarter& q, int sx, int sy) {
    // Magnitudes lo..hi of row r, as columns on the quarter's side.
    auto write = [&](long long lo, long long hi, long long r) {
      const long long x1 = std::max(sx > 0 ? lo : -hi, w.left - cx);
      const long long x2 = std::min(sx > 0 ? hi : -lo, w.right - cx);
      if (x1 <= x2) writer.run(x1, x2, cy - sy * r, r);
    };
    QuarterStretch stretches[5];
    const int n = q.stretches(stretches);
    for (int i = 0; i < n; ++i) {
      const QuarterStretch& s = stretches[i];
      if (s.kind == QuarterStretch::Kind::kNone) continue;
      for (long long r = s.from; r <= s.to; ++r) {
        const OutlineRun run = runs[r - nearest];
        const long long lo = sx > 0 ? run.lo : std::max<long long>(run.lo, 1);  // column 0 is right
        if (lo > run.hi) continue;
        if (s.kind == QuarterStretch::Kind::kAll) {
          write(lo, run.hi, r);
          continue;
        }
        MagnitudeRun in[2];
        const int parts = q.in_range(r, lo, run.hi, in);
        for (int k = 0; k < parts; ++k) write(in[k].lo, in[k].hi, r);
      }
    }
  };
  quarter(upper_right, 1, 1);
  quarter(upper_left, -1, 1);
  quarter(lower_right, 1, -1);
  quarter(lower_left, -1, -1);

  if (!range.full()) {
    for (const UnitVector& u : {range.start(), range.end()}) {
      const long long dx = maths::round_to_integer(Extended(a) * u.x);
      const long long dy = maths::round_to_integer(Extended(b) * u.y);
      plot.curve_pixel(cx + dx, cy - dy, pen.thickness == 3 && ellipse_flat_at(a, b, dx, dy));
    }
  }
  plot.finish();
}

// The same pixels as draw_arc over a whole turn with a thin opaque pen, for radii above 0.
void draw_outline_logged(const Canvas& canvas, long long cx, long long cy, long long rx, long long ry,
                         std::uint8_t colour, WriteLog& log) {
  if (canvas.clip.empty() || !valid_radii(rx, ry) || rx == 0 || ry == 0) return;
  if (cx > kFarAway || cx < -kFarAway || cy > kFarAway || cy < -kFarAway) return;
  cx += canvas.origin_x;
  cy += canvas.origin_y;
  const long long first_row = std::max<long long>(canvas.clip.top, cy - ry);
  const long long last_row = std::min<long long>(canvas.clip.bottom, cy + ry);
  if (first_row > last_row) return;
  whole_outline<true>(canvas, cx, cy, rx, ry, first_row, last_row, colour, &log);
}

}  // namespace rasterlab::raster
