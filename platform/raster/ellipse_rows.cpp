// Exact integer rounding of the ellipse per column and per row; long double gives the first
// guess and 128-bit products settle it.
#include "ellipse_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rasterlab::raster {
namespace {

__extension__ typedef __int128 i128;  // radii up to 2^31: squares of squares need 126 bits

i128 sq(long long v) { return static_cast<i128>(v) * v; }

// Largest v >= 0 with ok(v), from a guess; ok must hold at 0 and be monotone.
template <class Ok>
long long settle(long long guess, Ok ok) {
  long long v = std::max<long long>(guess, 0);
  while (v > 0 && !ok(v)) --v;
  while (ok(v + 1)) ++v;
  return v;
}

long long guess(long double v) { return static_cast<long long>(std::floor(v)); }

// The column-rounded curve: round(b * sqrt(1 - x^2 / a^2)), halves up, for 0 <= x <= a, a > 0.
long long row_of_column(long long a, long long b, long long x) {
  const i128 limit = 4 * sq(b) * (sq(a) - sq(x));
  const long double r =
      1.0L - (static_cast<long double>(x) / a) * (static_cast<long double>(x) / a);
  return settle(guess(b * std::sqrt(std::max(r, 0.0L)) + 0.5L),
                [&](long long y) { return sq(2 * y - 1) * sq(a) <= limit; });
}

// Largest x whose column-rounded row is at least y (y >= 1), or -1 when none is.
long long last_column_reaching(long long a, long long b, long long y) {
  const i128 limit = sq(a) * (4 * sq(b) - sq(2 * y - 1));
  if (limit < 0) return -1;
  const long double t = static_cast<long double>(2 * y - 1) / (2.0L * b);
  return settle(guess(a * std::sqrt(std::max(1.0L - t * t, 0.0L))),
                [&](long long x) { return 4 * sq(b) * sq(x) <= limit; });
}

// Half-width before the corner fix: row-rounded where the curve is steep, column-rounded where
// flat.
long long raw_half_width(long long a, long long b, long long y) {
  if (y > b) return -1;
  if (a == 0) return 0;
  if (b == 0) return a;
  const long long x =
      row_of_column(b, a, y);  // the row-rounded curve is the column one, transposed
  if (sq(b) * x >= sq(a) * y) return x;
  return last_column_reaching(a, b, y);
}

// The row-rounded and the column-rounded curve of one ellipse for rows y = first, first + 1, ...
// in turn (a, b > 0), each started once from the exact functions and then only moved inward.
// Wide is an integer type that holds 2^2 a^2 b^2 and (2a + 1)^2 b^2.
template <class Wide>
class OutwardRows {
 public:
  OutwardRows(long long a, long long b) : a_(a), b_(b), a2_(square(a)), b2_(square(b)) {}

  // Once the curve is flat it stays flat further out: b^2 x only falls and a^2 y only rises.
  long long raw(long long y) {
    if (y > b_) return -1;
    if (!flat_) {
      const long long x = row_rounded(y);
      if (b2_ * x >= a2_ * y) return x;
      flat_ = true;
    }
    return column_rounded(y);
  }

 private:
  static Wide square(long long v) { return static_cast<Wide>(v) * v; }

  // row_of_column(b, a, y): largest x >= 0 with (2x - 1)^2 b^2 <= 4 a^2 (b^2 - y^2), else 0.
  long long row_rounded(long long y) {
    if (row_ < 0) return row_ = y == 0 ? a_ : row_of_column(b_, a_, y);
    const Wide limit = 4 * a2_ * (b2_ - square(y));
    for (int steps = 0; row_ > 0 && square(2 * row_ - 1) * b2_ > limit; ++steps, --row_) {
      if (steps == kLongestWalk) return row_ = row_of_column(b_, a_, y);
    }
    return row_;
  }

  // last_column_reaching(a, b, y) for y >= 1: largest x with 4 b^2 x^2 <= a^2 (4 b^2 - (2y - 1)^2).
  long long column_rounded(long long y) {
    const Wide limit = a2_ * (4 * b2_ - square(2 * y - 1));
    if (limit < 0) return -1;
    if (column_ < 0) {
      // The row-rounded curve a row nearer gives a start; it must fail the test to be above.
      if (row_ < 0 || 4 * b2_ * square(row_ + 1) <= limit) return column_ = last_column_reaching(a_, b_, y);
      column_ = row_ + 1;
    }
    for (int steps = 0; column_ > 0 && 4 * b2_ * square(column_) > limit; ++steps, --column_) {
      if (steps == kLongestWalk) return column_ = last_column_reaching(a_, b_, y);
    }
    return column_;
  }

  // Near the ends of a huge ellipse a row moves the curve far; then the exact function is faster.
  static constexpr int kLongestWalk = 16;

  long long a_, b_;
  Wide a2_, b2_;
  long long row_ = -1, column_ = -1;  // the latest values, -1 before the first
  bool flat_ = false;
};

// Radii up to this keep every product of OutwardRows inside 64 bits.
constexpr long long kNarrowRadius = 32767;

template <class Wide>
void fill_raw(long long a, long long b, long long first, long long* raw, std::size_t count) {
  OutwardRows<Wide> rows(a, b);
  for (std::size_t i = 0; i < count; ++i) raw[i] = rows.raw(first + static_cast<long long>(i));
}

// The rows of the ellipses drawn lately: a program draws the same ellipses (wheels, hills, the
// arcs of one figure) again in every frame, and copying their rows costs far less than working
// them out. Rows first..last of radii a, b are a function of those four numbers alone. Each
// shape has one place, found from its numbers; a shape that lands on a taken place replaces
// what was there. Only shapes whose rows fit in an EllipseRows' own array are kept.
class RecentRows {
 public:
  // Copies the rows into `widths` and returns true if they are kept here.
  bool find(long long a, long long b, long long first, long long last, long long* widths) const {
    const Entry& e = entries_[place(a, b, first, last)];
    if (e.widths.empty() || e.a != a || e.b != b || e.first != first || e.last != last) return false;
    std::copy(e.widths.begin(), e.widths.end(), widths);
    return true;
  }
  void keep(long long a, long long b, long long first, long long last, const long long* widths, std::size_t count) {
    Entry& e = entries_[place(a, b, first, last)];
    e.a = a;
    e.b = b;
    e.first = first;
    e.last = last;
    e.widths.assign(widths, widths + count);
  }

 private:
  struct Entry {
    long long a = 0, b = 0, first = 0, last = 0;
    std::vector<long long> widths;  // empty: no shape
  };
  static constexpr std::size_t kPlaces = 64;

  static std::size_t place(long long a, long long b, long long first, long long last) {
    const auto mixed = static_cast<std::uint64_t>(a) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(b) * 0xC2B2AE3D27D4EB4Full ^
                       static_cast<std::uint64_t>(first) * 0x165667B19E3779F9ull ^ static_cast<std::uint64_t>(last);
    return static_cast<std::size_t>(mixed >> 58);  // the top 6 bits: 64 places
  }

  std::array<Entry, kPlaces> entries_{};
};

RecentRows& recent_rows() {
  static thread_local RecentRows rows;
  return rows;
}

}  // namespace

EllipseRows::EllipseRows(long long a, long long b, long long first, long long last)
    : b_(b), first_stored_(first > 0 ? first - 1 : 0) {
  // The corner fix of row y looks at rows y - 1 and y + 1; an outline run at row y + 1 too.
  const long long raw_last = std::min(last + 2, b + 1);
  if (raw_last < first_stored_) return;
  const auto count = static_cast<std::size_t>(raw_last - first_stored_ + 1);
  if (count <= kInlineRows) {
    widths_ = inline_rows_.data();
    if (recent_rows().find(a, b, first, last, widths_)) return;
  } else {
    more_rows_.resize(count);
    widths_ = more_rows_.data();
  }
  if (a == 0 || b == 0) {
    for (long long y = first_stored_; y <= raw_last; ++y) widths_[y - first_stored_] = raw_half_width(a, b, y);
  } else if (a <= kNarrowRadius && b <= kNarrowRadius) {
    fill_raw<long long>(a, b, first_stored_, widths_, count);
  } else {
    fill_raw<i128>(a, b, first_stored_, widths_, count);
  }
  // The corner fix in place, rows first..raw_last - 1 (the rows asked for): a row as wide as
  // the one below it, over a run of two or more, would leave an L-shaped corner of three outline
  // pixels; pulling this row in by one makes the step diagonal. Rows beyond b hold -1.
  const long long from = first > 0 ? first_stored_ + 1 : 0;
  long long below = from >= 1 ? width(from - 1) : 0;  // the raw width of the row below
  for (long long y = from; y < raw_last; ++y) {
    const long long w = width(y), above = width(y + 1);
    if (y >= 1 && below == w && w - above >= 2) widths_[y - first_stored_] = w - 1;
    below = w;
  }
  if (count <= kInlineRows) recent_rows().keep(a, b, first, last, widths_, count);
}

bool ellipse_flat_at(long long a, long long b, long long x, long long y) {
  return sq(b) * (x < 0 ? -x : x) <= sq(a) * (y < 0 ? -y : y);
}

long long ellipse_half_width(long long a, long long b, long long y) {
  const long long w = raw_half_width(a, b, y);
  // A row as wide as the one below it, over a run of two or more, would leave an L-shaped
  // corner of three outline pixels; pulling this row in by one makes the step diagonal.
  if (y >= 1 && y <= b && raw_half_width(a, b, y - 1) == w &&
      w - raw_half_width(a, b, y + 1) >= 2) {
    return w - 1;
  }
  return w;
}

OutlineRun ellipse_outline_run(long long a, long long b, long long y) {
  const long long hi = ellipse_half_width(a, b, y);
  const long long above = ellipse_half_width(a, b, y + 1);
  return OutlineRun{std::min(above + 1, hi), hi};
}

}  // namespace rasterlab::raster
