// The grid step and widened range chosen from a width, and the two plotted functions.
#include <gtest/gtest.h>

#include <cmath>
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
  Axis_Range(c.Lo, c.Hi, &Step, &Min, &Max);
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
        RangeCase{"VanishingWidthNearZeroIsNoWidth", 0, 1e-35f, 1, 0, 1}),
    [](const auto& test) { return test.param.name; });

TEST(AxisRange, RangeAlwaysHasPositiveWidthAndAFiniteStep) {
  // Widths spanning float's range, including the degenerate ones.
  for (float Lo : {-1e18f, -3.0f, 0.0f, 1e-20f, 7.5f, 1e18f}) {
    for (float width : {0.0f, 1e-32f, 1e-7f, 0.3f, 1.0f, 10.0f, 1e18f}) {
      float Step = 0, Min = 0, Max = 0;
      Axis_Range(Lo, Lo + width, &Step, &Min, &Max);
      EXPECT_TRUE(std::isnormal(Step)) << Lo << " + " << width;
      EXPECT_TRUE(std::isfinite(Min) && std::isfinite(Max)) << Lo << " + " << width;
      EXPECT_LT(Min, Max) << Lo << " + " << width;
      EXPECT_LE(Min, Lo) << Lo << " + " << width;
      EXPECT_GE(Max, Lo + width) << Lo << " + " << width;
    }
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
