// Pixel estimates of drawing operations, as slow motion paces them.
#include "graphics/pixel_counts.h"

#include <gtest/gtest.h>

#include <climits>

namespace rasterlab::device {
namespace {

// Checks the estimates against small shapes counted by hand, then against the extremes where they
// must stop at the page size. Lines and areas are exact; curves get a tolerance because their
// counts are approximations.
TEST(PixelCounts, ALineHasOnePixelPerStepOfItsLongerAxis) {
  EXPECT_EQ(line_pixels(0, 0, 10, 3, 1, 640, 480), 11u);
  EXPECT_EQ(line_pixels(10, 3, 0, 0, 1, 640, 480), 11u);
  EXPECT_EQ(line_pixels(5, 5, 5, -20, 1, 640, 480), 26u);
  EXPECT_EQ(line_pixels(0, 0, 10, 3, 3, 640, 480), 33u);
  EXPECT_EQ(line_pixels(7, 7, 7, 7, 1, 640, 480), 1u);
}

TEST(PixelCounts, NoEstimateExceedsTheScreen) {
  // The span is 2^32 - 1, too wide for an int, so the difference must be taken in a wider type
  // before the cap applies.
  EXPECT_EQ(line_pixels(INT_MIN, 0, INT_MAX, 0, 3, 640, 480), 640u * 480u);
  EXPECT_EQ(area_pixels(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 640, 350), 640u * 350u);
  EXPECT_EQ(arc_pixels(INT_MAX, INT_MAX, 360, 1, 640, 480), 640u * 480u);
}

TEST(PixelCounts, AnAreaTakesCornersInEitherOrder) {
  // Both corners count: 10 columns x 5 rows = 50.
  EXPECT_EQ(area_pixels(10, 20, 19, 24, 640, 480), 50u);
  EXPECT_EQ(area_pixels(19, 24, 10, 20, 640, 480), 50u);
}

TEST(PixelCounts, ArcsAndEllipsesScaleWithTheirSweep) {
  // A circle of radius 100 has about 566 pixels (4 sqrt 2 r); a quarter about 142.
  EXPECT_NEAR(static_cast<double>(arc_pixels(100, 100, 360, 1, 640, 480)), 566.0, 6.0);
  EXPECT_NEAR(static_cast<double>(arc_pixels(100, 100, 90, 1, 640, 480)), 142.0, 3.0);
  // The area is pi x 20 x 10, about 628.3, and half the sweep gives half of it.
  EXPECT_NEAR(static_cast<double>(ellipse_area_pixels(20, 10, 360, 640, 480)), 628.0, 1.0);
  EXPECT_NEAR(static_cast<double>(ellipse_area_pixels(20, 10, 180, 640, 480)), 314.0, 1.0);
}

}  // namespace
}  // namespace rasterlab::device
