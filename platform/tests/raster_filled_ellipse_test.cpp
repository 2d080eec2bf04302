// Filled ellipses and sectors: the fill meets its outline exactly, sectors keep to their angles.
#include <gtest/gtest.h>

#include <utility>

#include "pixel_art.h"
#include "raster/ellipse.h"
#include "raster/filled_ellipse.h"

namespace rasterlab::raster {
namespace {

using testing::pixels_match;

// Solid pattern in colour 1, the same colour the outline pen uses and the pixel counts below look
// for.
const FillStyle kSolid1 = fill_style(1, 1);

// The parameter is the pair of radii, horizontal first.
class FillMatchesOutline : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(FillMatchesOutline, EveryRowEndsOnTheOutlineAndContainsIt) {
  const auto [rx, ry] = GetParam();
  // Two blank pixels stay free on each side, so a fill that runs too wide shows up and is not
  // clipped away. With rx = 3 the page is 11 wide, the centre is column 5 and the shape spans
  // columns 2 to 8.
  const int w = 2 * rx + 5, h = 2 * ry + 5, cx = rx + 2, cy = ry + 2;
  Page fill(w, h), outline(w, h);
  fill_ellipse(Canvas::whole(fill), cx, cy, rx, ry, kSolid1);
  draw_arc(Canvas::whole(outline), cx, cy, 0, 360, rx, ry, Pen{1});
  for (int y = 0; y < h; ++y) {
    // An empty row keeps lo = w and hi = -1. Two empty rows therefore compare equal, while a row
    // that only one of the pages draws fails.
    int fill_lo = w, fill_hi = -1, out_lo = w, out_hi = -1;
    for (int x = 0; x < w; ++x) {
      if (fill.at(x, y)) fill_lo = std::min(fill_lo, x), fill_hi = std::max(fill_hi, x);
      if (outline.at(x, y)) out_lo = std::min(out_lo, x), out_hi = std::max(out_hi, x);
      if (outline.at(x, y)) {
        EXPECT_TRUE(fill.at(x, y)) << "outline outside the fill at " << x << "," << y;
      }
    }
    EXPECT_EQ(fill_lo, out_lo) << "row " << y;
    EXPECT_EQ(fill_hi, out_hi) << "row " << y;
    // Equal ends alone would let a hole pass, so the span between them must be solid too. Empty
    // rows are skipped because their ends are still the reversed start values.
    if (fill_hi >= 0) {
      EXPECT_TRUE(testing::all_pixels(fill, fill_lo, y, fill_hi, y, 1)) << "row " << y;
    }
  }
}

// Besides ordinary ellipses, the radii cover a single point, a vertical and a horizontal segment,
// and thin shapes in both directions.
INSTANTIATE_TEST_SUITE_P(Radii, FillMatchesOutline,
                         ::testing::Values(std::pair{0, 0}, std::pair{0, 4}, std::pair{4, 0},
                                           std::pair{1, 1}, std::pair{3, 8}, std::pair{10, 10},
                                           std::pair{64, 78}, std::pair{10, 60}, std::pair{80, 20},
                                           std::pair{1, 15}, std::pair{33, 2}));

TEST(FilledEllipse, SmallDisc) {
  Page page(7, 7);
  fill_ellipse(Canvas::whole(page), 3, 3, 2, 2, fill_style(1, 6));
  EXPECT_TRUE(pixels_match(
      page, 0, 0, {".......", "..666..", ".66666.", ".66666.", ".66666.", "..666..", "......."}));
}

TEST(Sector, HalfDiscFillsTheUpperHalfOnly) {
  Page disc(41, 31), half(41, 31);
  fill_ellipse(Canvas::whole(disc), 20, 15, 18, 12, kSolid1);
  // A sector is checked as a cut-out of the full disc with the same centre and radii, so its
  // curved rim must match pixel for pixel. Both straight edges lie on row 15, which belongs to the
  // sector.
  fill_sector(Canvas::whole(half), 20, 15, 0, 180, 18, 12, kSolid1);
  for (int y = 0; y < 31; ++y) {
    for (int x = 0; x < 41; ++x)
      ASSERT_EQ(half.at(x, y), y <= 15 ? disc.at(x, y) : 0) << x << "," << y;
  }
}

TEST(Sector, LowerHalfDiscKeepsTheCentreRow) {
  // 180..360 and -180..0 are the same lower half, the centre row included.
  Page disc(41, 31), half(41, 31), same(41, 31);
  fill_ellipse(Canvas::whole(disc), 20, 15, 18, 12, kSolid1);
  fill_sector(Canvas::whole(half), 20, 15, 180, 360, 18, 12, kSolid1);
  fill_sector(Canvas::whole(same), 20, 15, -180, 0, 18, 12, kSolid1);
  for (int y = 0; y < 31; ++y) {
    for (int x = 0; x < 41; ++x)
      ASSERT_EQ(half.at(x, y), y >= 15 ? disc.at(x, y) : 0) << x << "," << y;
  }
  // The loop checks only the 180..360 page; this equality carries its result over to the negative
  // angles.
  EXPECT_EQ(same.pixels, half.pixels);
}

TEST(Sector, ThreeQuartersLeaveTheLowerRightQuarter) {
  Page disc(41, 31), slice(41, 31);
  fill_ellipse(Canvas::whole(disc), 20, 15, 18, 12, kSolid1);
  fill_sector(Canvas::whole(slice), 20, 15, 0, 270, 18, 12, kSolid1);
  for (int y = 0; y < 31; ++y) {
    for (int x = 0; x < 41; ++x) {
      // The edges run right along row 15 and down along column 20, and both are kept. Hence the
      // strict comparisons: (20, 16) still follows the disc, while (21, 16) must be blank.
      ASSERT_EQ(slice.at(x, y), x > 20 && y > 15 ? 0 : disc.at(x, y)) << x << "," << y;
    }
  }
}

TEST(Sector, FlatPieSliceUsesTheEllipseAngle) {
  // Radius 80, vertical radius 20 (aspect 1:4), 0..45 degrees: the 45-degree edge is x = 4 y.
  // Half-widths by hand: row 0 reaches 80, row 5 reaches 77 (the curve is at 77.5 at y = 4.5),
  // row 10 reaches 70; row 17 reaches 45 < 68, so nothing.
  Page page(200, 60);
  const int cx = 60, cy = 40;
  fill_sector(Canvas::whole(page), cx, cy, 0, 45, 80, 20, kSolid1);
  // Takes a row counted upwards from the centre and columns relative to it. The span must be solid
  // and the count over the full page row must equal its length, so no pixel lies outside it: for
  // row 5 that is 77 - 20 + 1 = 58.
  auto span_is = [&](int dy, int lo, int hi) {
    const int y = cy - dy;
    EXPECT_TRUE(testing::all_pixels(page, cx + lo, y, cx + hi, y, 1)) << "row " << dy;
    EXPECT_EQ(testing::count_pixels(page, 0, y, 199, y, 1), hi - lo + 1) << "row " << dy;
  };
  span_is(0, 0, 80);
  span_is(5, 20, 77);
  span_is(10, 40, 70);
  // The slanted edge meets the curve at about (56.6, 14.1), as 80 cos 45 and 20 sin 45 give, so
  // the top rows of the ellipse hold nothing of the slice.
  EXPECT_EQ(testing::count_pixels(page, 0, cy - 20, 199, cy - 17, 1), 0);
  EXPECT_EQ(testing::count_pixels(page, 0, cy + 1, 199, 59, 1), 0);
}

TEST(Sector, ZeroRadiusSectorIsASegmentFromTheCentre) {
  Page page(9, 9);
  fill_sector(Canvas::whole(page), 4, 4, 0, 90, 0, 3, kSolid1);  // y = 3 sin t: 0..3 up
  EXPECT_TRUE(testing::all_pixels(page, 4, 1, 4, 4, 1));
  // Rows 1 to 4 make four pixels; the count also proves that the segment does not continue below
  // the centre.
  EXPECT_EQ(testing::count_pixels(page, 0, 0, 8, 8, 1), 4);
}

TEST(FilledEllipse, HugeDiscsFillOnlyTheVisibleRows) {
  // Top of a disc of radius 2e9 at row 8: rows 8..15 are full, rows above empty.
  Page page(32, 16);
  fill_ellipse(Canvas::whole(page), 16, 8 + 2000000000LL, 2000000000LL, 2000000000LL, kSolid1);
  EXPECT_TRUE(testing::all_pixels(page, 0, 8, 31, 15, 1));
  EXPECT_EQ(testing::count_pixels(page, 0, 0, 31, 7, 1), 0);
  Page slice(32, 16);
  // At the top the ends of the arc are about 2e9 cos 80, or 347 million pixels, to either side of
  // column 16, so the slice fills the page just as the disc does.
  fill_sector(Canvas::whole(slice), 16, 8 + 2000000000LL, 80, 100, 2000000000LL, 2000000000LL,
              kSolid1);
  EXPECT_TRUE(testing::all_pixels(slice, 0, 8, 31, 15, 1));
  Page none(32, 16);
  // Three calls share one page that must stay blank: a disc far to the lower left, a negative
  // radius centred on the page, and a sector far to the upper right. Only the radius keeps the
  // second one from drawing.
  fill_ellipse(Canvas::whole(none), -2000000000, 2000000000, 30000, 30000, kSolid1);
  fill_ellipse(Canvas::whole(none), 16, 8, -1, 5, kSolid1);
  fill_sector(Canvas::whole(none), 30000, -30000, 0, 90, 2000, 2000, kSolid1);
  EXPECT_EQ(testing::count_pixels(none, 0, 0, 31, 15, 1), 0);
}

}  // namespace
}  // namespace rasterlab::raster
