// fplot's routines called directly: the function table, the sample sequence and its guards, the
// scale factor and the segment in plot coordinates.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fplot.h"
#include "in_process.h"
#include "pixel_art.h"

namespace {

using fplot::EvalFunction;
using fplot::first_sample;
using fplot::next_sample;
using fplot::sampling_advances;
using fplot::scale_factor;

// next_sample returns this value when adding h leaves x unchanged, and it ends a loop over x <=
// xmax for a finite xmax. It also serves below as an unbounded range limit.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One row of the table: function n at x must give y. Keep n within 1-5, since EvalFunction asserts
// on anything else, and x nonzero. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct FunctionCase {
  const char* name;
  int n;
  double x;
  double y;
};

class FunctionTable : public ::testing::TestWithParam<FunctionCase> {};

TEST_P(FunctionTable, ComputesTheTabledFormula) {
  const FunctionCase& c = GetParam();
  // The tolerance is absolute near zero and relative for large values: y = -57 allows an error of
  // 5.8e-11.
  EXPECT_NEAR(EvalFunction(c.x, c.n), c.y, 1e-12 * (1 + std::fabs(c.y)));
}

// Values worked out by hand from the formulas.
INSTANTIATE_TEST_SUITE_P(
    Values, FunctionTable,
    ::testing::Values(FunctionCase{"x_squared_sin_at_2", 1, 2, 4 * std::sin(0.5)},
                      FunctionCase{"x_squared_sin_is_odd", 1, -2, -4 * std::sin(0.5)},
                      FunctionCase{"x_sin_at_2", 2, 2, 2 * std::sin(0.5)},
                      FunctionCase{"x_sin_is_even", 2, -2, 2 * std::sin(0.5)},
                      FunctionCase{"square_of_x_squared_plus_2_at_1", 3, 1, 9},
                      FunctionCase{"square_of_x_squared_plus_2_at_minus_2", 3, -2, 36},
                      FunctionCase{"cos_x_exp_at_5", 4, 5, std::cos(5 / std::exp(1.0))},
                      FunctionCase{"cos_x_exp_at_minus_5", 4, -5, std::cos(-5 * std::exp(1.0))},
                      FunctionCase{"quartic_at_1", 5, 1, 7},
                      FunctionCase{"quartic_at_2", 5, 2, -2},
                      FunctionCase{"quartic_at_minus_3", 5, -3, -57}),
    [](const auto& test) { return std::string(test.param.name); });

// The samples from xmin up to xmax, as the scan and the plot walk them.
std::vector<double> Samples(double xmin, double xmax, double h) {
  std::vector<double> samples;
  // xmax must be finite: next_sample keeps returning infinity once it gets there, and infinity <=
  // infinity would never end the loop.
  for (double x = first_sample(xmin, h); x <= xmax; x = next_sample(x, h)) samples.push_back(x);
  return samples;
}

TEST(SampleSequence, StartsAtHWhenXminIsZero) {
  const auto samples = Samples(0, 1, 0.25);
  // Exact comparison works because 0.25 and its multiples have exact binary forms.
  EXPECT_EQ(samples, (std::vector<double>{0.25, 0.5, 0.75, 1}));
}

TEST(SampleSequence, StartsAtXminOtherwise) {
  // -0.5 + 0.5 is exactly 0, so next_sample adds h a second time and lands on 0.5.
  EXPECT_EQ(Samples(-1, 0.5, 0.5), (std::vector<double>{-1, -0.5, 0.5}));  // 0 skipped
}

TEST(SampleSequence, SkipsZeroAndJoinsMinusOneToOne) {
  const auto samples = Samples(-500, 500, 1);
  // The range holds 1001 whole numbers, less the skipped 0. The size is asserted because the
  // indexing below relies on it.
  ASSERT_EQ(samples.size(), 1000u);
  EXPECT_EQ(samples.front(), -500);
  EXPECT_EQ(samples.back(), 500);
  EXPECT_EQ(samples[499], -1);
  EXPECT_EQ(samples[500], 1);
}

TEST(SampleSequence, AddsRepeatedlyRatherThanMultiplying) {
  // 0.1 added ten times is 0.9999999999999999, not 1: the tenth sample falls just short of xmax.
  const auto samples = Samples(0.1, 1, 0.1);
  ASSERT_EQ(samples.size(), 10u);
  // This check tells the two methods apart: 10 * 0.1 would give exactly 1, also as the tenth
  // sample.
  EXPECT_LT(samples.back(), 1.0);
}

TEST(SampleSequence, EndsInsteadOfRepeatingWhenTheStepIsLost) {
  EXPECT_EQ(next_sample(1e20, 1000), kInfinity);  // 1e20 + 1000 == 1e20
  // xmin itself still counts as a sample; the infinity after it ends the walk.
  EXPECT_EQ(Samples(1e20, 1.00000000000001e20, 1000).size(), 1u);
}

struct RangeCase {
  const char* name;
  double xmin, xmax;
  bool advances;
};

class Sampling : public ::testing::TestWithParam<RangeCase> {};

TEST_P(Sampling, AdvancesOnlyWhenTheStepExceedsTheSpacingOfX) {
  const RangeCase& c = GetParam();
  // The step is the plain thousandth of the width, without the second formula ReadRange tries when
  // the width overflows. So -1e308 to 1e308 gives an infinite step and false here, although
  // ReadRange accepts those bounds.
  EXPECT_EQ(sampling_advances(c.xmin, c.xmax, (c.xmax - c.xmin) / 1000), c.advances);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, Sampling,
    ::testing::Values(RangeCase{"unit_range", 1, 2, true},
                      RangeCase{"symmetric_range", -500, 500, true},
                      RangeCase{"tiny_range_near_zero", 0, 1e-300, true},
                      // The spacing of doubles at 1e20 is 16384; a step of 1000 is lost.
                      RangeCase{"narrow_range_far_from_zero", 1e20, 1.00000000000001e20, false},
                      RangeCase{"width_overflows", -1e308, 1e308, false},
                      RangeCase{"infinite_bound", -kInfinity, 1, false},
                      RangeCase{"step_underflows_to_zero", 0, 4.9e-324, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ScaleFactor, PutsTheLargestMagnitudeAt239Pixels) {
  EXPECT_DOUBLE_EQ(scale_factor(2), 119.5);
  EXPECT_DOUBLE_EQ(scale_factor(239), 1);
}

TEST(ScaleFactor, IsZeroInsteadOfInfiniteForAZeroOrTinyMagnitude) {
  EXPECT_EQ(scale_factor(0), 0);
  // The quotient would be about 2.4e312, past the largest double of about 1.8e308, so the
  // non-finite result is replaced by 0.
  EXPECT_EQ(scale_factor(1e-310), 0);  // 239 / 1e-310 overflows
}

// Graphics mode is opened once for the whole suite, and the screen is cleared before each test so
// that one test's segment cannot show up in the next one's pixels.
class ScreenLineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(rasterlab::testing::open_headless_graphics(9, 2), grOk); }
  void SetUp() override { cleardevice(); }
};

TEST_F(ScreenLineTest, PutsThePlotOriginAtTheCentreWithYUpwards) {
  fplot::ScreenLine(0, 0, 3, 2);  // from pixel (320, 240) to (323, 238)
  // The pattern's top left character is pixel (319, 237), so the segment starts in its fourth row,
  // second column. The dots around it also check that the line does not run past its ends.
  EXPECT_TRUE(rasterlab::testing::pixels_match(rasterlab::testing::active_page(), 319, 237,
                                               {"......",
                                                "....f.",
                                                "..ff..",
                                                ".f....",
                                                "......"}));
}

TEST_F(ScreenLineTest, NegativeCoordinatesLieLeftAndBelow) {
  fplot::ScreenLine(-2, -1, -2, 1);  // column 318, rows 239-241
  EXPECT_TRUE(rasterlab::testing::pixels_match(rasterlab::testing::active_page(), 317, 238,
                                               {"...",
                                                ".f.",
                                                ".f.",
                                                ".f.",
                                                "..."}));
}

}  // namespace
