// Boundary crossings of an arc's quarters, found by bisection over rows and then within a row.
#include "arc_quarters.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
      exact_(a <= kExactRadius && b <= kExactRadius),
      r0_(r0),
      r1_(r1) {
  if (range.full()) {
    all_ = true;
    return;
  }
  // A left quarter has nothing in the rows of half-width 0, which end the ellipse.
  if (sx < 0) {
    while (r1 >= r0 && rows.half_width(r1) < 1) --r1;
  }
  r1_ = r1;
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
  // A test whose line (the end ray and its opposite) misses the quarter's 90 degrees gives one
  // answer over all of it.
  for (int boundary = 0; boundary < 2; ++boundary) {
    const long long d = boundary == 0 ? start : end;
    if (inside(d) || inside(d + 180)) {
      cuts_[boundary] = find_cut(boundary, r0, r1);
    } else {
      cuts_[boundary].first = passes(boundary, rows.half_width(r0), r0);
    }
  }
  if (cuts_[0].constant && cuts_[1].constant) {
    const bool from_start = cuts_[0].first, to_end = cuts_[1].first;
    const bool in = range.needs_both() ? from_start && to_end : from_start || to_end;
    all_ = in;
    none_ = !in;
  }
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
  // The end ray meets the ellipse at (a |cos|, b |sin|) in magnitudes; the crossing lies within a
  // pixel or two of it, so two tests beside that point usually leave one step of bisection.
  const UnitVector u = boundary == 0 ? range_.start() : range_.end();
  const auto row_guess = static_cast<long long>(std::fabs(maths::to_double(u.y)) * static_cast<double>(b_) + 0.5);
  const auto column_guess = static_cast<long long>(std::fabs(maths::to_double(u.x)) * static_cast<double>(a_) + 0.5);
  // The first row whose first pixel already gives the other answer (r1 + 1 for none): it lies
  // in (before, after]; the row before it holds the change.
  long long before = r0, after = r1 + 1;
  auto narrow_rows = [&](long long r) {
    if (r <= before || r >= after) return;
    if (passes(boundary, rows_.half_width(r), r) != cut.first) {
      after = r;
    } else {
      before = r;
    }
  };
  narrow_rows(row_guess - 1);
  narrow_rows(row_guess + 1);
  while (after - before > 1) narrow_rows(before + (after - before) / 2);
  cut.row = after - 1;
  // In that row the first pixel (the widest) gives the first answer: the largest magnitude
  // giving the other one, or one below the row's least.
  long long other = least(cut.row) - 1, same = rows_.half_width(cut.row);
  auto narrow_columns = [&](long long m) {
    if (m <= other || m >= same) return;
    if (passes(boundary, m, cut.row) != cut.first) {
      other = m;
    } else {
      same = m;
    }
  };
  narrow_columns(column_guess + 1);
  narrow_columns(column_guess - 1);
  while (same - other > 1) narrow_columns(other + (same - other) / 2);
  cut.cut = other;
  return cut;
}

MagnitudeRun ArcQuarter::Cut::passing(long long r, long long lo, long long hi) const {
  constexpr MagnitudeRun kNone{1, 0};
  if (constant || r < row) return first ? MagnitudeRun{lo, hi} : kNone;
  if (r > row) return first ? kNone : MagnitudeRun{lo, hi};
  return first ? MagnitudeRun{std::max(lo, cut + 1), hi} : MagnitudeRun{lo, std::min(hi, cut)};
}

int ArcQuarter::stretches(QuarterStretch out[5]) const {
  using Kind = QuarterStretch::Kind;
  if (r0_ > r1_ || none_) return 0;
  if (all_) {
    out[0] = QuarterStretch{r0_, r1_, Kind::kAll};
    return 1;
  }
  long long rows[2];
  int crossings = 0;
  for (const Cut& c : cuts_) {
    if (!c.constant) rows[crossings++] = c.row;
  }
  if (crossings == 2 && rows[0] > rows[1]) std::swap(rows[0], rows[1]);
  if (crossings == 2 && rows[0] == rows[1]) crossings = 1;
  auto kind_at = [&](long long r) {
    bool answers[2];
    for (int i = 0; i < 2; ++i) {
      const Cut& c = cuts_[i];
      answers[i] = c.constant || r < c.row ? c.first : !c.first;
    }
    const bool in = range_.needs_both() ? answers[0] && answers[1] : answers[0] || answers[1];
    return in ? Kind::kAll : Kind::kNone;
  };
  int n = 0;
  long long from = r0_;
  for (int i = 0; i < crossings; ++i) {
    if (from < rows[i]) out[n++] = QuarterStretch{from, rows[i] - 1, kind_at(from)};
    out[n++] = QuarterStretch{rows[i], rows[i], Kind::kSome};
    from = rows[i] + 1;
  }
  if (from <= r1_) out[n++] = QuarterStretch{from, r1_, kind_at(from)};
  return n;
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
