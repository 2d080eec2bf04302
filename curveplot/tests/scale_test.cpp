// The grid step and widened range chosen from a width, and the two plotted functions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "curveplot.h"

namespace {

struct RangeCase {
  std::string name;
  float Lo, Hi;
  float Step, Min, Max;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class AxisRangeTable : public ::testing::TestWithParam<RangeCase> {};

TEST_P(AxisRangeTable, GivesThePowerOfTenStepAndTheWidenedRange) {
  const RangeCase& c = GetParam();
  float Step = 0, Min = 0, Max = 0;
  EXPECT_TRUE(axis_range(c.Lo, c.Hi, &Step, &Min, &Max));
  EXPECT_EQ(Step, c.Step);
  EXPECT_EQ(Min, c.Min);
  EXPECT_EQ(Max, c.Max);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, AxisRangeTable,
    ::testing::Values(
        RangeCase{"MinusFiveToFive", -5, 5, 10, -10, 10},
        RangeCase{"HalfToSeven", 0.5f, 7, 1, 0, 7},
        RangeCase{"MinusOnePointThreeToTwoPointTwo", -1.3f, 2.2f, 1, -2, 3},
        RangeCase{"OneToTwo", 1, 2, 1, 1, 2},
        RangeCase{"NearlyOneWideGetsTenths", -0.45f, 0.45f, 0.1f, -0.5f, 0.5f},
        // ln 1000 / ln 10 floors to 2 in double precision; the step is still 1000.
        RangeCase{"WidthOneThousandIsItsOwnStep", 0, 1000, 1000, 0, 1000},
        RangeCase{"WidthOneMillionIsItsOwnStep", -500000, 500000, 1e6f, -1e6f, 1e6f},
        RangeCase{"WidthOneThousandthIsItsOwnStep", 0, 0.001f, 0.001f, 0, 0.001f},
        RangeCase{"BackwardsRangeIsTakenForwards", 5, -5, 10, -10, 10},
        // No width: the step of the value's size, one step either side of a whole step.
        RangeCase{"AllZeroGetsUnitStepAboutZero", 0, 0, 1, -1, 1},
        RangeCase{"WholeValueGetsOneStepEitherSide", 3, 3, 1, 2, 4},
        RangeCase{"FractionalValueGetsItsEnclosingSteps", 2.5f, 2.5f, 1, 2, 3},
        RangeCase{"NegativeTenthsValue", -0.37f, -0.37f, 0.1f, -0.4f, -0.3f},
        // 1e17 in single precision lies just below 1e17, so its step is 1e16.
        RangeCase{"HugeValueGetsStepOfItsSize", 1e17f, 1e17f, 1e16f, static_cast<float>(9 * static_cast<double>(1e16f)),
                  static_cast<float>(10 * static_cast<double>(1e16f))},
        // Tiny widths keep the rule while single precision holds its step: 1e-31f lies just below
        // 1e-31, so the width is a little under it, the step 1e-32 and the floor one step lower.
        RangeCase{"TinyWidthNearZeroKeepsTheRule", 0, 1e-35f, 1e-35f, 0, 1e-35f},
        RangeCase{"TinyRangeGetsATinyStep", 1e-31f, 2e-31f, 1e-32f, static_cast<float>(9 * static_cast<double>(1e-32f)),
                  2e-31f},
        // Subnormal: 1e-40f is 9.99995e-41 and 1e-41f 9.99967e-42, so the quotient is just over 10.
        RangeCase{"SubnormalWidthKeepsTheRule", 0, 1e-40f, 1e-41f, 0, static_cast<float>(11 * static_cast<double>(1e-41f))},
        // The narrowest width there is, 2^-149: 1e-45 rounds to it in single precision.
        RangeCase{"NarrowestWidthIsItsOwnStep", 0, 0x1p-149f, 0x1p-149f, 0, 0x1p-149f},
        // Whole steps beyond the largest float: that end stays as typed.
        RangeCase{"EndsWidenedPastTheLargestFloatStay", -3.4e38f, 3.4e38f, 1e38f, -3.4e38f, 3.4e38f},
        RangeCase{"LargestFloatOfNoWidth", std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), 1e38f,
                  static_cast<float>(3 * static_cast<double>(1e38f)), std::numeric_limits<float>::max()}),
    [](const auto& test) { return test.param.name; });

TEST(AxisRange, RangeAlwaysHasPositiveWidthAndAFiniteStep) {
  // Widths spanning float's range, including the degenerate ones.
  for (float Lo : {-1e18f, -3.0f, 0.0f, 1e-20f, 7.5f, 1e18f}) {
    for (float width : {0.0f, 1e-32f, 1e-7f, 0.3f, 1.0f, 10.0f, 1e18f}) {
      float Step = 0, Min = 0, Max = 0;
      axis_range(Lo, Lo + width, &Step, &Min, &Max);
      EXPECT_TRUE(std::isnormal(Step)) << Lo << " + " << width;
      EXPECT_TRUE(std::isfinite(Min) && std::isfinite(Max)) << Lo << " + " << width;
      EXPECT_LT(Min, Max) << Lo << " + " << width;
      EXPECT_LE(Min, Lo) << Lo << " + " << width;
      EXPECT_GE(Max, Lo + width) << Lo << " + " << width;
    }
  }
}

TEST(AxisRange, EveryPairOfFiniteEndsGetsAPositiveStepAndARangeAroundThem) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  const float ends[] = {-kLargest, -3e38f, -1e20f, -1.5f, -0x1p-149f, 0.0f, -0.0f, 0x1p-149f,
                        1e-40f,    1e-38f, 1e-31f, 0.7f,  1e18f,      3e38f, kLargest};
  for (float Lo : ends) {
    for (float Hi : ends) {
      float Step = 0, Min = 0, Max = 0;
      ASSERT_TRUE(axis_range(Lo, Hi, &Step, &Min, &Max)) << Lo << " ... " << Hi;
      EXPECT_TRUE(std::isfinite(Step) && Step > 0) << Lo << " ... " << Hi;
      EXPECT_TRUE(std::isfinite(Min) && std::isfinite(Max)) << Lo << " ... " << Hi;
      EXPECT_LT(Min, Max) << Lo << " ... " << Hi;
      EXPECT_LE(Min, std::min(Lo, Hi)) << Lo << " ... " << Hi;
      EXPECT_GE(Max, std::max(Lo, Hi)) << Lo << " ... " << Hi;
    }
  }
}

TEST(AxisRange, AnInfiniteEndHasNoRangeAndStoresNothing) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const std::pair<float, float> cases[] = {{-kInf, 1}, {0, kInf}, {-kInf, kInf}, {kInf, kInf}};
  for (auto [Lo, Hi] : cases) {
    float Step = 7, Min = 8, Max = 9;
    EXPECT_FALSE(axis_range(Lo, Hi, &Step, &Min, &Max)) << Lo << " ... " << Hi;
    EXPECT_EQ(Step, 7);
    EXPECT_EQ(Min, 8);
    EXPECT_EQ(Max, 9);
  }
}

TEST(ScaleFits, WhenThePixelsPerUnitStayWithinSinglePrecision) {
  struct Case {
    float Lo, Hi;
    int Pixels;
    bool fits;
  };
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {-5, 5, 569, true},
      {1e-31f, 2e-31f, 569, true},  // 569 / 1.1e-31 = 5.2e33
      {0, 1e-35f, 569, true},       // 5.69e37 pixels per unit
      {0, 1e-36f, 569, false},      // 5.69e38, past the largest float (3.4e38)
      {0, 1e-36f, 300, true},       // 3e38
      {0, 1e-40f, 439, false},
      {-3.4e38f, 3.4e38f, 569, true},
      {2, 2, 439, true},
      {0, kInf, 569, false},
      {-kInf, 0, 569, false},
  };
  for (const Case& c : cases) EXPECT_EQ(scale_fits(c.Lo, c.Hi, c.Pixels), c.fits) << c.Lo << " ... " << c.Hi << " over " << c.Pixels;
}

TEST(GridLabel, IsTheShortestFormOfTheValueAndZeroForEitherZero) {
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0"},      {-0.0f, "0"},          {-10, "-10"},           {0.1f, "0.1"},
      {1e6f, "1e+06"},  {-1.49012e-08f, "-1.49012e-08"}, {1e-32f, "1e-32"}, {123456789.0f, "1.23457e+08"},
  };
  for (auto [value, text] : cases) {
    char str[32];
    grid_label(str, sizeof str, value);
    EXPECT_STREQ(str, text) << value;
  }
}

TEST(Functions, FnIsKTimesXTimesCosineOfMx) {
  EXPECT_FLOAT_EQ(FN(2.0f, 3.0f, 0.0f), 6.0f);                                      // cos 0 = 1
  EXPECT_NEAR(FN(1.0f, 1.0f, 3.14159265f), -1.0f, 1e-6);                              // cos pi = -1
  EXPECT_NEAR(FN(0.5f, 2.0f, 3.14159265f), 0.0f, 1e-6);                               // cos pi/2 = 0
  EXPECT_FLOAT_EQ(FN(0.0f, 5.0f, 5.0f), 0.0f);
}

TEST(Functions, RpolIsSineOfBFi) {
  EXPECT_NEAR(Rpol(3.14159265f / 2, 1.0f), 1.0f, 1e-6);
  EXPECT_NEAR(Rpol(3.14159265f / 4, 2.0f), 1.0f, 1e-6);
  EXPECT_FLOAT_EQ(Rpol(1.234f, 0.0f), 0.0f);
}

}  // namespace
