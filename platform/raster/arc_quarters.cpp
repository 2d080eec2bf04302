// Boundary crossings of an arc's quarters, found by bisection over rows and then within a row.
#include "arc_quarters.h"

#include <algorithm>

namespace rasterlab::raster {
namespace {

// Directions of radii up to this are exact in double and take the fast tests.
constexpr long long kExactRadius = 1LL << 26;

}  // namespace

ArcQuarter::ArcQuarter(const AngleRange& range, const EllipseRows& rows, long long a, long long b,
                       int sx, int sy, long long r0, long long r1)
    : range_(range),
      rows_(rows),
      a_(a),
      b_(b),
      sx_(sx),
      sy_(sy),
      exact_(a <= kExactRadius && b <= kExactRadius) {
  if (range.full()) {
    all_ = true;
    return;
  }
  // A left quarter has nothing in the rows of half-width 0, which end the ellipse.
  if (sx < 0) {
    while (r1 >= r0 && rows.half_width(r1) < 1) --r1;
  }
  if (range.sweep() == 0 || r0 > r1) {
    none_ = true;
    return;
  }
  // The quarter's directions lie within its 90 degrees; with neither end inside them (ends
  // are whole degrees), the answer is that of its middle.
  const long long from = sx > 0 ? (sy > 0 ? 0 : 270) : (sy > 0 ? 90 : 180);
  const long long start = range.start_degrees(), end = (start + range.sweep()) % 360;
  auto inside = [from](long long d) {
    const long long turned = ((d - from) % 360 + 360) % 360;
    return turned <= 90;
  };
  if (!inside(start) && !inside(end)) {
    all_ = range.contains_degrees(from + 45);
    none_ = !all_;
    return;
  }
  cuts_[0] = find_cut(0, r0, r1);
  cuts_[1] = find_cut(1, r0, r1);
  if (cuts_[0].constant && cuts_[1].constant) {
    const bool from_start = cuts_[0].first, to_end = cuts_[1].first;
    const bool in = range.needs_both() ? from_start && to_end : from_start || to_end;
    all_ = in;
    none_ = !in;
  }
}

bool ArcQuarter::passes(int boundary, long long m, long long r) const {
  const long long x = sx_ * m, y = sy_ * r;
  if (exact_) {
    return boundary == 0 ? range_.after_start_exact(x * b_, y * a_)
                         : range_.before_end_exact(x * b_, y * a_);
  }
  const long double dx = static_cast<long double>(x) * b_, dy = static_cast<long double>(y) * a_;
  return boundary == 0 ? range_.after_start(dx, dy) : range_.before_end(dx, dy);
}

long long ArcQuarter::least(long long r) const {
  const long long lo = rows_.outline_run(r).lo;
  return sx_ < 0 ? std::max<long long>(lo, 1) : lo;
}

ArcQuarter::Cut ArcQuarter::find_cut(int boundary, long long r0, long long r1) const {
  Cut cut;
  cut.first = passes(boundary, rows_.half_width(r0), r0);
  if (passes(boundary, least(r1), r1) == cut.first) return cut;
  cut.constant = false;
  // The first row whose first pixel already gives the last answer; the row before it changes.
  long long lo = r0 + 1, hi = r1 + 1;
  while (lo < hi) {
    const long long mid = lo + (hi - lo) / 2;
    if (passes(boundary, rows_.half_width(mid), mid) != cut.first) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  cut.row = lo - 1;
  // In that row the first pixel (the widest) gives the first answer: the largest magnitude
  // giving the other one, or one below the row's least.
  long long other = least(cut.row) - 1, same = rows_.half_width(cut.row);
  while (same - other > 1) {
    const long long mid = other + (same - other) / 2;
    if (passes(boundary, mid, cut.row) != cut.first) {
      other = mid;
    } else {
      same = mid;
    }
  }
  cut.cut = other;
  return cut;
}

MagnitudeRun ArcQuarter::Cut::passing(long long r, long long lo, long long hi) const {
  constexpr MagnitudeRun kNone{1, 0};
  if (constant || r < row) return first ? MagnitudeRun{lo, hi} : kNone;
  if (r > row) return first ? kNone : MagnitudeRun{lo, hi};
  return first ? MagnitudeRun{std::max(lo, cut + 1), hi} : MagnitudeRun{lo, std::min(hi, cut)};
}

int ArcQuarter::crossed_in_range(long long r, long long lo, long long hi, MagnitudeRun out[2]) const {
  const MagnitudeRun s = cuts_[0].passing(r, lo, hi), e = cuts_[1].passing(r, lo, hi);
  if (range_.needs_both()) {
    out[0] = MagnitudeRun{std::max(s.lo, e.lo), std::min(s.hi, e.hi)};
    return out[0].empty() ? 0 : 1;
  }
  if (s.empty() || e.empty()) {
    out[0] = s.empty() ? e : s;
    return out[0].empty() ? 0 : 1;
  }
  if (s.lo <= e.hi + 1 && e.lo <= s.hi + 1) {  // touching or overlapping: one run
    out[0] = MagnitudeRun{std::min(s.lo, e.lo), std::max(s.hi, e.hi)};
    return 1;
  }
  out[0] = s;
  out[1] = e;
  return 2;
}

}  // namespace rasterlab::raster
