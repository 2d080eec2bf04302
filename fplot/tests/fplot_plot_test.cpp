// fplot's plots run headless: where the scaled curve lies on the 640 x 480 screen.
#include <gtest/gtest.h>

#include <string>

#include "pixel_art.h"
#include "program_run.h"

namespace {

using rasterlab::testing::count_pixels;
using rasterlab::testing::load_snapshot;
using rasterlab::testing::Snapshot;

// Chooses item n from the menu, types the bounds and snaps the plot; the script ends there.
Snapshot Plot(const std::string& name, int n, const std::string& xmin, const std::string& xmax) {
  const std::string dir = rasterlab::testing::fresh_dir(name);
  std::string keys;
  for (int i = 1; i < n; ++i) keys += "{Down}";
  keys += "{Enter}" + xmin + "{Enter}" + xmax + "{Enter}{snap plot}";
  const auto result = rasterlab::testing::run_program(FPLOT_PATH, {.keys = keys, .snapshots = dir});
  EXPECT_EQ(result.status, 3) << result.output;  // still waiting for the key that ends the plot
  Snapshot snap = load_snapshot(dir + "/plot.png");
  EXPECT_EQ(snap.page.width, 640);
  EXPECT_EQ(snap.page.height, 480);
  return snap;
}

int White(const Snapshot& s, int left, int top, int right, int bottom) {
  return count_pixels(s.page, left, top, right, bottom, 15);
}

TEST(FplotPlot, RangeOneToTwoScalesXBy119AndAHalfSoTheFirstPointIsInColumn440) {
  // Function 2 rises on [1, 2]: y(1) = sin 1 = 0.8415, largest y(2) = 2 sin 0.5 = 0.9589, so
  // ky = 249.26 and the first point's Y = 209.74, row 240 - 210 = 30. x = 2 gives X = Y = 239.
  const Snapshot s = Plot("fplot_plot_kx", 2, "1", "2");
  EXPECT_EQ(White(s, 0, 0, 439, 479), 0);
  EXPECT_EQ(White(s, 440, 0, 440, 479), 1);
  EXPECT_EQ(s.page.at(440, 30), 15);
  EXPECT_EQ(s.page.at(559, 1), 15);  // the largest |y| in row 1
  EXPECT_EQ(White(s, 560, 0, 639, 479), 0);
  EXPECT_EQ(White(s, 0, 0, 639, 0), 0);
  EXPECT_EQ(White(s, 0, 31, 639, 479), 0);
}

TEST(FplotPlot, Function3IsPositiveSoNothingLiesBelowRow240) {
  // On [-2, 3]: kx = 239 / 3; y = 121 at x = 3 is the largest (row 1, column 559), y = 36 at
  // x = -2 gives Y = 71.1 (row 169, column 161), and the least y = 4 near 0 gives row 232.
  const Snapshot s = Plot("fplot_plot_function3", 3, "-2", "3");
  EXPECT_EQ(White(s, 0, 241, 639, 479), 0);
  EXPECT_EQ(White(s, 0, 233, 639, 240), 0);
  EXPECT_EQ(s.page.at(559, 1), 15);
  EXPECT_EQ(s.page.at(161, 169), 15);
  EXPECT_EQ(s.page.at(320, 232), 15);
  EXPECT_EQ(White(s, 320, 0, 320, 479), 1);
  EXPECT_EQ(White(s, 0, 0, 160, 479), 0);
  EXPECT_EQ(White(s, 560, 0, 639, 479), 0);
}

TEST(FplotPlot, SkippedZeroJoinsTheSamplesOnEitherSide) {
  // On [-500, 500], h = 1: x = -1 and x = 1 both land on column 320 at Y = 0.8415 * 239 = 201
  // (row 39); x = +-2 give row 11 in columns 319 and 321. Nothing is drawn toward x = 0.
  const Snapshot s = Plot("fplot_plot_skipped_zero", 2, "-500", "500");
  EXPECT_EQ(s.page.at(320, 39), 15);
  EXPECT_EQ(s.page.at(319, 11), 15);
  EXPECT_EQ(s.page.at(321, 11), 15);
  EXPECT_EQ(White(s, 320, 40, 320, 479), 0);
  EXPECT_EQ(White(s, 0, 0, 80, 479), 0);
}

TEST(FplotPlot, ValuesThatOverflowAreLeftOutNotDrawnAcrossTheScreen) {
  // Function 4 on [-5000, 10]: exp(-x / 5) overflows for x < -3548.9, where the value is NaN;
  // that part (X below -169.6, left of column 150) stays black.
  const Snapshot s = Plot("fplot_plot_overflow", 4, "-5000", "10");
  EXPECT_EQ(White(s, 0, 0, 149, 479), 0);
  EXPECT_GT(White(s, 150, 0, 320, 479), 100);
  EXPECT_EQ(White(s, 321, 0, 639, 479), 0);
}

TEST(FplotPlot, AllZeroValuesLieOnTheCentreLineInsteadOfDividingByZero) {
  // x * x underflows to 0 for every x in (0, 1e-200]: the largest |y| is 0. The curve runs
  // along row 240 from X = 0.239 (column 320) to X = 239 (column 559).
  const Snapshot s = Plot("fplot_plot_all_zero", 1, "0", "1e-200");
  EXPECT_TRUE(rasterlab::testing::all_pixels(s.page, 320, 240, 559, 240, 15));
  EXPECT_EQ(White(s, 0, 0, 639, 479), 240);
}

TEST(FplotPlot, FiniteBoundsWhoseWidthOverflowsArePlotted) {
  // -1e308 ... 1e308: the width overflows, but the step, a thousandth of it, is 2e305. Function 2
  // is x sin(1/x), 1 wherever |x| is that large, so the curve is row 1 from column 81 (x = -1e308)
  // to about column 559.
  const Snapshot s = Plot("fplot_plot_overflowing_width", 2, "-1e308", "1e308");
  EXPECT_GE(White(s, 81, 1, 559, 1), 470);
  EXPECT_EQ(s.page.at(81, 1), 15);
  EXPECT_EQ(White(s, 0, 1, 80, 1), 0);
  EXPECT_EQ(White(s, 0, 0, 639, 479) - White(s, 0, 1, 639, 1), 0);
}

TEST(FplotPlot, RangeWithoutAFiniteValueSaysSoOnThePlotScreen) {
  // Function 1 is x*x*sin(1/x): x*x overflows for every |x| of 1e154 or more, which is every
  // sample of these ranges, whose steps are 2e297 and 2e305.
  for (const char* bound : {"1e300", "1e308"}) {
    const Snapshot s = Plot(std::string("fplot_plot_no_finite_value_") + bound, 1, std::string("-") + bound, bound);
    // One line of 60 characters of 8 x 8 pixels centred on (320, 240).
    EXPECT_GT(White(s, 80, 236, 559, 243), 500) << bound;
    EXPECT_EQ(White(s, 0, 0, 639, 479), White(s, 80, 236, 559, 243)) << bound;
  }
}

}  // namespace
