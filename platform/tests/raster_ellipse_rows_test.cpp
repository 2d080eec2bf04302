// The one-pass row table of an ellipse must give exactly the half-widths and outline runs that
// the per-row definitions give, for every row of a window, whatever the window and the radii.
#include <gtest/gtest.h>

#include "raster/ellipse_rows.h"

namespace rasterlab::raster {
namespace {

void expect_rows_match(long long a, long long b, long long first, long long last) {
  const EllipseRows rows(a, b, first, last);
  for (long long y = first; y <= last; ++y) {
    ASSERT_EQ(rows.half_width(y), ellipse_half_width(a, b, y))
        << "a " << a << " b " << b << " rows " << first << ".." << last << " y " << y;
    const OutlineRun want = ellipse_outline_run(a, b, y), got = rows.outline_run(y);
    ASSERT_EQ(got.lo, want.lo) << "a " << a << " b " << b << " y " << y;
    ASSERT_EQ(got.hi, want.hi) << "a " << a << " b " << b << " y " << y;
  }
}

TEST(EllipseRowsTest, EveryWindowOfSmallEllipsesMatchesTheRowDefinition) {
  for (long long a = 0; a <= 24; ++a) {
    for (long long b = 0; b <= 24; ++b) {
      for (long long first = 0; first <= b + 2; ++first) {
        for (long long last = first; last <= b + 2; ++last) expect_rows_match(a, b, first, last);
      }
    }
  }
}

TEST(EllipseRowsTest, WholeEllipsesOfScreenSizesMatchTheRowDefinition) {
  for (long long a = 1; a <= 330; a += 7) {
    for (long long b = 1; b <= 250; b += 3) expect_rows_match(a, b, 0, b + 1);
  }
}

// Near the top of a huge ellipse the curve moves thousands of pixels per row.
TEST(EllipseRowsTest, WindowsOfHugeEllipsesMatchTheRowDefinition) {
  constexpr long long kHuge = kMaxRadius;
  struct Case {
    long long a, b, first, last;
  };
  for (const Case& c : {Case{kHuge, kHuge, 0, 300}, Case{kHuge, kHuge, kHuge - 300, kHuge + 1},
                        Case{kHuge, 1000, 700, 1001}, Case{1000, kHuge, kHuge - 500, kHuge},
                        Case{3, kHuge, kHuge / 2, kHuge / 2 + 200},
                        Case{kHuge, 5, 0, 6}}) {
    expect_rows_match(c.a, c.b, c.first, c.last);
  }
}

// Rows of a shape drawn before are copied from it, not worked out again: a shape drawn again, or
// one that differs from it in a single number, must still get its own rows, in any order and
// after many other shapes have been drawn in between.
TEST(EllipseRowsTest, ShapesDrawnAgainMatchTheRowDefinition) {
  struct Case {
    long long a, b, first, last;
  };
  const Case kin[] = {{85, 60, 0, 62},  {86, 60, 0, 62},  {85, 61, 0, 62},   {85, 60, 1, 62},
                      {85, 60, 0, 61},  {60, 85, 0, 87},  {200, 70, 10, 40}, {200, 70, 10, 41},
                      {0, 40, 0, 42},   {40, 0, 0, 2},    {3, 3, 0, 5},      {3, 3, 2, 5}};
  for (int round = 0; round < 3; ++round) {
    for (const Case& c : kin) expect_rows_match(c.a, c.b, c.first, c.last);
    // Runs of shapes that differ in one number alone, more of them than can be kept apart.
    for (long long n = 0; n <= 80; ++n) {
      expect_rows_match(85, 90, n, 92);
      expect_rows_match(85, 90, 0, n);
      expect_rows_match(n, 90, 0, 92);
      expect_rows_match(85, n + 10, 0, 40);
    }
  }
}

}  // namespace
}  // namespace rasterlab::raster
