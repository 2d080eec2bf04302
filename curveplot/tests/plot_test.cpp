// The Cartesian plot and its prompt, drawn in-process and checked pixel by pixel. The plot
// rectangle is (50, 10)-(619, 449): white inside, frame, ticks, labels and curve in colour 1.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include <limits>
#include <set>
#include <string>

#include "curveplot.h"
#include "in_process.h"
#include "pixel_art.h"

namespace {

using rasterlab::testing::active_page;
using rasterlab::testing::all_pixels;
using rasterlab::testing::count_pixels;
using rasterlab::testing::pixels_match;
using rasterlab::testing::type_keys;

class Plot : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rasterlab::testing::open_headless_graphics(9, 2), grOk);
    rasterlab::testing::drop_keys();
    setcolor(10);
  }
  // Plots over the typed range with k and m typed on one line.
  static void plot(float X_Min_1, float X_Max_1, const char* k_and_m) {
    type_keys(std::string(k_and_m) + "{Enter}");
    Gr_Decart_XoY(X_Min_1, X_Max_1, FN);
  }
  // Columns of the row, within [left, right], that have the colour.
  static std::set<int> columns_of(int row, int left, int right, int colour) {
    std::set<int> columns;
    for (int x = left; x <= right; ++x) {
      if (active_page().at(x, row) == colour) columns.insert(x);
    }
    return columns;
  }
};

TEST_F(Plot, UnitParametersPutTheHorizontalAxisAtRow289AndTheFirstSampleOnIt) {
  // x over 0 ... 7 (K_X = 569/7), y over -4 ... 7 (K_Y = 439/11): 0 is row 10 + 7 * 439/11 = 289.
  // Column 50 is frame; columns 49-51 the vertical axis at x = 0; rows 288-290 the horizontal
  // axis; row 289 left of the frame the major tick; the curve starts at (50, 289), then (51, 288).
  plot(0.5f, 7, "1 1");
  EXPECT_TRUE(pixels_match(active_page(), 40, 286,
                           {"000000000414",
                            "000000000414",
                            "000000000411",
                            "111111111114",
                            "000000000414",
                            "000000000414",
                            "000000000414"}));
}

TEST_F(Plot, UnitParametersDrawGreyLinesAtWholeXAndNoCurveAboveItsTop) {
  // Row 30 is y = 6.5, above the largest sample 6.361. The grid columns are (int)(50 + x * K_X)
  // with K_X = 569/7 held in single precision, which puts x = 7 at 618, just short of the frame.
  plot(0.5f, 7, "1 1");
  const std::set<int> grid = {131, 212, 293, 375, 456, 537, 618};
  EXPECT_EQ(columns_of(30, 52, 618, 7), grid);
  EXPECT_EQ(count_pixels(active_page(), 52, 30, 618, 30, 15), 618 - 52 + 1 - 7);
  EXPECT_TRUE(pixels_match(active_page(), 48, 30, {"0414f"}));  // red axis around the frame
}

TEST_F(Plot, LeavesBackgroundNineAndPaletteEntryOneBlack) {
  plot(1, 2, "1 1");
  EXPECT_EQ(getbkcolor(), 9);
  EXPECT_EQ(getcolor(), 1);
  // The field is white, the background index 0, the frame index 1 all round.
  EXPECT_EQ(active_page().at(300, 5), 0);
  EXPECT_TRUE(all_pixels(active_page(), 50, 10, 619, 10, 1));
  EXPECT_TRUE(all_pixels(active_page(), 619, 10, 619, 449, 1));
}

// K = 0 over -5 ... 5: x over -10 ... 10 (K_X = 28.45) with lines at columns 50, 334, 619, the
// middle one the red vertical axis. All samples are 0, so y gets a unit step about 0: -1 ... 1
// (K_Y = 219.5), the horizontal axis at row 229 with the flat curve on it.
TEST_F(Plot, MinusFiveToFiveHasTheVerticalAxisInTheMiddle) {
  plot(-5, 5, "0 1");
  std::set<int> red;
  for (int x = 51; x <= 618; ++x) {
    if (active_page().at(x, 100) == 4) red.insert(x);
  }
  EXPECT_EQ(red, (std::set<int>{333, 334, 335}));
  EXPECT_EQ(count_pixels(active_page(), 51, 100, 618, 100, 15), 618 - 51 + 1 - 3);
  // The arrow head: two three-pixel-wide strokes from (334, 10) down to (330, 24) and (338, 24).
  EXPECT_TRUE(pixels_match(active_page(), 327, 24, {"ff444f444f444ff"}));
  EXPECT_TRUE(pixels_match(active_page(), 327, 25, {"ffffff444ffffff"}));
  EXPECT_TRUE(pixels_match(active_page(), 333, 10, {"111"}));  // the frame over the tip
}

TEST_F(Plot, FlatCurveLiesOnTheHorizontalAxis) {
  plot(-5, 5, "0 1");
  EXPECT_TRUE(pixels_match(active_page(), 200, 227,
                           {"fffff",
                            "44444",
                            "11111",
                            "44444",
                            "fffff"}));
  // The last sample is at x = 9.933, column 617: the curve stops there, the axis goes on.
  EXPECT_TRUE(pixels_match(active_page(), 616, 229, {"1141"}));
}

TEST_F(Plot, TicksBelowTheFrameAreNinePerGap) {
  plot(-5, 5, "0 1");
  // Row 452 meets major (10 long) and minor (5 long) ticks; row 457 only the major ones. Left of
  // column 45 these rows cross the label -1, whose top is at its grid line, row 449.
  const std::set<int> all_ticks = {50,  78,  106, 135, 163, 192, 220, 249, 277, 306, 334,
                                   362, 390, 419, 447, 476, 504, 533, 561, 590, 619};
  EXPECT_EQ(columns_of(452, 45, 639, 1), all_ticks);
  EXPECT_EQ(columns_of(457, 45, 639, 1), (std::set<int>{50, 334, 619}));
}

TEST_F(Plot, TicksLeftOfTheFrameAreNinePerGap) {
  plot(-5, 5, "0 1");
  // Column 43 meets the major ticks (40-50) at rows 10, 229, 449; column 47 the minor ticks too:
  // (int)(229 - i * 21.95) and (int)(449 - i * 21.95) for i = 1 ... 9. Below row 449 both
  // columns cross the label -10 under the frame.
  std::set<int> rows43, rows47;
  for (int y = 0; y <= 449; ++y) {
    if (active_page().at(43, y) == 1) rows43.insert(y);
    if (active_page().at(47, y) == 1) rows47.insert(y);
  }
  EXPECT_EQ(rows43, (std::set<int>{10, 229, 449}));
  EXPECT_EQ(rows47, (std::set<int>{10,  31,  53,  75,  97,  119, 141, 163, 185, 207, 229,
                                    251, 273, 295, 317, 339, 361, 383, 405, 427, 449}));
}

TEST_F(Plot, GridSumMissingZeroDrawsNoAxisAndIsLabelledInExponentForm) {
  // -0.45 ... 0.45: tenths from -0.5, summed in single precision; the sixth is -1.49012e-08.
  plot(-0.45f, 0.45f, "0 1");
  EXPECT_EQ(count_pixels(active_page(), 0, 30, 639, 220, 4), 0);
  EXPECT_EQ(active_page().at(334, 100), 7);  // that grid line, grey
  EXPECT_EQ(count_pixels(active_page(), 51, 100, 618, 100, 7), 10);

  // The label under column 334 is exactly the text -1.49012e-08 drawn there.
  const char* label = "-1.49012e-08";
  const int w = textwidth(label);
  const int left = 334 - w / 2 - 3, right = 334 + w - w / 2 + 3;
  const std::string drawn = rasterlab::testing::art_of(active_page(), left, 460, right - left + 1, 20);
  setfillstyle(1, 0);
  bar(left, 460, right, 479);
  setcolor(1);
  outtextxy(334 - w / 2, 464, label);
  EXPECT_EQ(drawn, rasterlab::testing::art_of(active_page(), left, 460, right - left + 1, 20));
  EXPECT_GT(count_pixels(active_page(), left, 460, right, 479, 1), 20);
}

TEST_F(Plot, RangeOfNoWidthGetsAUnitStepAboutTheValue) {
  // 3 ... 3 with y = x: x over 2 ... 4 (lines at columns 50, 334, 619); the samples run from 2
  // to nearly 4, so y too is 2 ... 4. The curve is the diagonal from the bottom-left corner.
  plot(3, 3, "1 0");
  EXPECT_EQ(columns_of(100, 51, 618, 7), (std::set<int>{334}));
  EXPECT_EQ(active_page().at(50, 449), 1);
  EXPECT_EQ(count_pixels(active_page(), 0, 0, 639, 479, 4), 0);  // 0 is outside both ranges
  EXPECT_EQ(active_page().at(334, 229), 1);                      // (3, 3) on the curve
}

TEST_F(Plot, BackwardsRangeDrawsTheSamePictureAsForwards) {
  plot(-5, 5, "1 1");
  const auto forwards = active_page().pixels;
  plot(5, -5, "1 1");
  EXPECT_EQ(active_page().pixels, forwards);
}

TEST_F(Plot, PromptAsksAgainForTextThatIsNotANumber) {
  cleardevice();
  float k = 0;
  type_keys("abcdef{Enter}2.5{Enter}");
  gr_scan_float(&k, "K=", 30, 4);
  EXPECT_EQ(k, 2.5f);
  // "K=" in cells 30-31 and "2.5" in 32-34 of row 4 (pixels from (232, 48)); where "def" was
  // echoed, cells 35-37, nothing is left.
  EXPECT_GT(count_pixels(active_page(), 232, 48, 247, 63, 7), 10);
  EXPECT_GT(count_pixels(active_page(), 248, 48, 271, 63, 7), 10);
  EXPECT_TRUE(all_pixels(active_page(), 272, 48, 295, 63, 0));
}

TEST_F(Plot, PromptTakesNumbersAsTheyAreRead) {
  // Large numbers are used as typed; beyond single precision a number is an infinity, which the
  // screens that scale it refuse.
  float k = 0;
  type_keys("1e30{Enter}");
  gr_scan_float(&k, "K=", 30, 4);
  EXPECT_EQ(k, 1e30f);
  type_keys("-3.4e38{Enter}");
  gr_scan_float(&k, "K=", 30, 4);
  EXPECT_EQ(k, -3.4e38f);
  type_keys("1e39{Enter}");
  gr_scan_float(&k, "K=", 30, 4);
  EXPECT_EQ(k, std::numeric_limits<float>::infinity());
}

TEST_F(Plot, RejectedTextIsBlankedWhereverItWasEchoed) {
  // "7 xyz" at the first prompt: 7 is taken there, and the second prompt rejects "xyz", echoed
  // in cells 44-46 of row 2 after "a=7 "; next it rejects a word typed after "b=" that runs on
  // into row 3. Afterwards only the two prompts and the two numbers are left.
  cleardevice();
  float a = 0, b = 0;
  type_keys("7 xyz{Enter}" + std::string(50, 'q') + "{Enter}5{Enter}");
  gr_scan_float(&a, "a=", 40, 2);
  gr_scan_float(&b, "b=", 50, 2);
  EXPECT_EQ(a, 7.0f);
  EXPECT_EQ(b, 5.0f);
  const auto cell_lit = [](int column, int row) {
    return count_pixels(active_page(), 8 * (column - 1), 16 * (row - 1), 8 * column - 1, 16 * row - 1, 7) > 0;
  };
  std::set<int> lit_in_row2, lit_in_row3;
  for (int column = 1; column <= 80; ++column) {
    if (cell_lit(column, 2)) lit_in_row2.insert(column);
    if (cell_lit(column, 3)) lit_in_row3.insert(column);
  }
  EXPECT_EQ(lit_in_row2, (std::set<int>{40, 41, 42, 50, 51, 52}));  // a=7 and b=5
  EXPECT_EQ(lit_in_row3, std::set<int>{});
}

TEST_F(Plot, RangeFromMinusZeroIsPlottedAsFromZero) {
  // -0 ... 5: x over -0 ... 5, whose first grid value is -0; it is labelled 0, as for 0 ... 5.
  plot(0.0f, 5, "1 1");
  const auto from_zero = active_page().pixels;
  plot(-0.0f, 5, "1 1");
  EXPECT_EQ(active_page().pixels, from_zero);
}

TEST_F(Plot, TinyRangeHasItsPowerOfTenGrid) {
  // 1e-31 ... 2e-31: step 1e-32, x over 9e-32 ... 2e-31, eleven steps of about 51.7 pixels; the
  // first line, on the left edge, is labelled 9e-32. y = x has the same range, so the curve is the
  // diagonal, which meets row 11 only beside the right edge.
  plot(1e-31f, 2e-31f, "1 0");
  EXPECT_EQ(columns_of(11, 51, 600, 7).size(), 10u);
  const char* label = "9e-32";
  const int w = textwidth(label);
  const int left = 50 - w / 2 - 3, right = 50 + w - w / 2 + 3;
  const std::string drawn = rasterlab::testing::art_of(active_page(), left, 462, right - left + 1, 16);
  setfillstyle(1, 0);
  bar(left, 462, right, 477);
  setcolor(1);
  outtextxy(50 - w / 2, 464, label);
  EXPECT_EQ(drawn, rasterlab::testing::art_of(active_page(), left, 462, right - left + 1, 16));
}

TEST_F(Plot, BothNumbersMayBeTypedOnOneLine) {
  float a = 0, b = 0;
  type_keys("4 -0.5{Enter}");
  gr_scan_float(&a, "a=", 40, 2);
  gr_scan_float(&b, "b=", 50, 2);  // no keys left: it must read the rest of the line
  EXPECT_EQ(a, 4.0f);
  EXPECT_EQ(b, -0.5f);
  EXPECT_GT(count_pixels(active_page(), 392, 16, 407, 31, 7), 10);  // the second prompt is written
}

}  // namespace
