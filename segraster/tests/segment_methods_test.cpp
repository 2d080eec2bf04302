// The four rasterisation methods drawn in-process on the headless 640 x 480 screen. Segments are
// in segment coordinates (origin at screen pixel (320, 240), y upwards); fixtures are screen
// pixels, '4' the segment's colour.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "in_process.h"
#include "pixel_art.h"
#include "segment_methods.h"

namespace {

using rasterlab::testing::active_page;
using rasterlab::testing::Art;
using rasterlab::testing::count_pixels;
using rasterlab::testing::pixels_match;

using Method = void (*)(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::uint8_t);

// Differs from the green (2) that Screen sets as drawing colour, so segment pixels can be told
// apart from "error" text and from a green two-sided pass.
constexpr std::uint8_t kColour = 4;

// Counts over the whole screen rather than a box, so a stray pixel anywhere changes the result.
int lit_pixels() { return 640 * 480 - count_pixels(active_page(), 0, 0, 639, 479, 0); }

// Counts the marks a fixture expects. Compared with lit_pixels(), it shows that nothing is lit
// beyond the art, provided the art lies wholly on the screen.
int marks_in(const Art& art) {
  int marks = 0;
  for (auto row : art) {
    for (char ch : row) marks += ch != '.';
  }
  return marks;
}

// A cleared screen with the drawing colour and position the program leaves: green, (0, 0).
class Screen : public ::testing::Test {
 protected:
  // Graphics mode is opened once per suite and shared by its tests, so whatever one test draws or
  // sets remains until SetUp resets it.
  static void SetUpTestSuite() { ASSERT_EQ(rasterlab::testing::open_headless_graphics(9, 2), grOk); }
  // The clearing is needed because lit_pixels() counts the whole screen. Colour and position are
  // reset because outtext uses both and moves the position on, so an earlier "error" would shift
  // the next one.
  void SetUp() override {
    cleardevice();
    setcolor(2);
    moveto(0, 0);
  }
};

// One segment with its expected picture. The name becomes part of the test name, so it must be
// unique within a suite and hold only letters, digits or underscores.
struct SegmentCase {
  std::string name;
  std::int16_t x1, y1, x2, y2;
  int left, top;  // where the art lies on the screen
  Art art;        // every lit pixel of the screen lies in it
};

// googletest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.name; }

// Whole rows of the screen, for segments that run off it.
const std::string kRow0To320(321, '4');
const std::string kFullRow(640, '4');

// Each method derives its own empty class from this one, because googletest ties a list of cases
// to a suite class and the expected pixels differ by method.
class Rasterised : public Screen, public ::testing::WithParamInterface<SegmentCase> {
 protected:
  // The two expectations work as a pair: the first compares the pixels inside the art, the second
  // catches pixels outside it by comparing totals.
  void Check(Method method) {
    const SegmentCase& c = GetParam();
    method(c.x1, c.y1, c.x2, c.y2, kColour);
    EXPECT_TRUE(pixels_match(active_page(), c.left, c.top, c.art));
    EXPECT_EQ(lit_pixels(), marks_in(c.art)) << "pixels lit outside the fixture";
  }
};

const auto kCaseName = [](const auto& test) { return test.param.name; };

class StepMethodPixels : public Rasterised {};
TEST_P(StepMethodPixels, AreExactly) { Check(StepMethod); }
INSTANTIATE_TEST_SUITE_P(
    Segments, StepMethodPixels,
    ::testing::Values(
        SegmentCase{"ShallowRising", 0, 0, 3, 1, 320, 239, {"..44", "44.."}},
        SegmentCase{"SteepIsOneDotPerColumn", 0, 0, 1, 3, 320, 237, {".4", "..", "..", "4."}},
        SegmentCase{"HalfRoundsAwayFromZero", 0, 0, 4, 1, 320, 239, {"...44", "444.."}},
        SegmentCase{"SinglePoint", 0, 0, 0, 0, 320, 240, {"4"}},
        SegmentCase{"RightToLeftWalksFromTheLeftEnd", 3, 1, 0, 0, 320, 239, {"..44", "44.."}},
        SegmentCase{"FallingAt45Degrees", 0, 0, 3, -3, 320, 240, {"4...", ".4..", "..4.", "...4"}},
        SegmentCase{"NegativeCoordinates", -3, -1, 0, 0, 317, 240, {"..44", "44.."}},
        SegmentCase{"Horizontal", -2, 0, 2, 0, 318, 240, {"44444"}},
        SegmentCase{"WrappedEndWalksFromTheLeft", 0, 0, 32767, 0, 0, 240,  // 32767 + 320 wraps to -32449
                    {kRow0To320}}),
    kCaseName);

class DdaMethodPixels : public Rasterised {};
TEST_P(DdaMethodPixels, AreExactly) { Check(DdaMethod); }
// The half-pixel offset makes the result depend on direction. From (320, 240) to (323, 239) x
// starts at 320.5, which rounds to 321, so the start is skipped and the end plotted. Going back, x
// starts at 322.5, which rounds to 323, so the start is plotted and the end is not.
INSTANTIATE_TEST_SUITE_P(
    Segments, DdaMethodPixels,
    ::testing::Values(
        SegmentCase{"ShallowRisingSkipsTheStart", 0, 0, 3, 1, 320, 239, {"..44", ".4.."}},
        SegmentCase{"ShallowLeftwardsStopsShortOfTheEnd", 3, 1, 0, 0, 320, 239, {"....", ".444"}},
        SegmentCase{"SteepRising", 0, 0, 1, 3, 320, 237, {"..", ".4", ".4", ".4"}},
        SegmentCase{"SinglePointDrawsNothing", 0, 0, 0, 0, 320, 240, {"."}},
        SegmentCase{"VerticalPlotsLPixels", 0, 0, 0, 5, 320, 235, {".", "4", "4", "4", "4", "4"}},
        SegmentCase{"RisingAt45Degrees", 0, 0, 3, 3, 320, 237, {"....", "...4", "..4.", ".4.."}},
        SegmentCase{"FallingLeftAt45Degrees", 0, 0, -3, -3, 317, 240, {"....", "...4", "..4.", ".4.."}},
        SegmentCase{"HorizontalLeftwards", 2, 0, -2, 0, 318, 240, {".4444"}}),
    kCaseName);

class BresenhamMethodPixels : public Rasterised {};
TEST_P(BresenhamMethodPixels, AreExactly) { Check(BresenhamMethod); }
// For ShallowRisingOmitsTheEnd e starts at 2*1 - 3 = -1, so the first step keeps the row. It is
// then 1, so the row changes after the second pixel, giving (320, 240), (321, 240), (322, 239).
// LongerThanTheScreen ends at column 32447 + 320 = 32767, the largest that does not wrap.
INSTANTIATE_TEST_SUITE_P(
    Segments, BresenhamMethodPixels,
    ::testing::Values(
        SegmentCase{"ShallowRisingOmitsTheEnd", 0, 0, 3, 1, 320, 239, {"..4.", "44.."}},
        SegmentCase{"ShallowLeftwards", 3, 1, 0, 0, 320, 239, {"..44", ".4.."}},
        SegmentCase{"SteepRising", 0, 0, 1, 3, 320, 237, {"..", ".4", "4.", "4."}},
        SegmentCase{"SinglePointDrawsNothing", 0, 0, 0, 0, 320, 240, {"."}},
        SegmentCase{"VerticalOmitsTheEnd", 0, 0, 0, 5, 320, 235, {".", "4", "4", "4", "4", "4"}},
        SegmentCase{"FallingAt45DegreesColumnDriven", 0, 0, 3, -3, 320, 240,
                    {"4...", ".4..", "..4.", "...."}},
        SegmentCase{"RisingLeftAt45Degrees", 0, 0, -3, 3, 317, 237, {"....", ".4..", "..4.", "...4"}},
        SegmentCase{"SteepFallingLeft", 0, 0, -1, -3, 319, 240, {".4", ".4", "4.", ".."}},
        SegmentCase{"HorizontalLeftwards", 0, 0, -4, 0, 316, 240, {".4444"}},
        SegmentCase{"LongerThanTheScreen", -320, 0, 32447, 0, 0, 240, {kFullRow}}),
    kCaseName);

class TwoSidedStepMethodPixels : public Rasterised {};
TEST_P(TwoSidedStepMethodPixels, AreExactly) { Check(TwoSidedStepMethod); }
// An even length of 4 gives h = 2, so both walks plot column 322. An odd length of 3 gives h =
// Round(1.5) = 2, so they overlap in columns 321 and 322. The cases pick slopes where both walks
// round to the same row.
INSTANTIATE_TEST_SUITE_P(
    Segments, TwoSidedStepMethodPixels,
    ::testing::Values(
        SegmentCase{"EvenLengthMeetsInTheMiddle", 0, 0, 4, 1, 320, 239, {"...44", "444.."}},
        SegmentCase{"OddLength", 0, 0, 3, 1, 320, 239, {"..44", "44.."}},
        SegmentCase{"SinglePoint", 0, 0, 0, 0, 320, 240, {"4"}},
        SegmentCase{"OneColumnApart", 0, 0, 1, 0, 320, 240, {"44"}},
        SegmentCase{"RightToLeftWalksFromTheLeftEnd", 4, 1, 0, 0, 320, 239, {"...44", "444.."}},
        SegmentCase{"FallingLong", 0, 0, 9, -3, 320, 240,  // row 240 + (column - 320) / 3, never a half
                    {"44..........", "..444.......", ".....444....", "........44..", "............"}}),
    kCaseName);

// The values of 1e-300 would become zero if r were narrowed to float or int, and -0.0 must count
// as zero.
TEST(Sign, OfNegativeZeroAndPositive) {
  const std::vector<std::pair<double, int>> cases = {
      {-3.0, -1}, {-1e-300, -1}, {0.0, 0}, {-0.0, 0}, {1e-300, 1}, {0.5, 1}, {32767.0, 1}};
  for (const auto& [r, expected] : cases) EXPECT_EQ(Sign(r), expected) << r;
}

// A vertical segment under a step method: "error" in the current colour at the current position,
// and no pixel in the segment's colour.
class VerticalUnderStepMethods : public Screen {};

// The position started at 0, so getx() equals the text width only if "error" was written exactly
// once. The box of 40 by 8 pixels holds its five characters.
TEST_F(VerticalUnderStepMethods, StepMethodWritesErrorOnce) {
  StepMethod(0, 0, 0, 5, kColour);
  const auto& page = active_page();
  EXPECT_EQ(getx(), textwidth("error"));
  EXPECT_GT(count_pixels(page, 0, 0, 39, 7, 2), 10);
  EXPECT_EQ(lit_pixels(), count_pixels(page, 0, 0, 39, 7, 2)) << "only the text is drawn";
}

// The methods get different colours, yet the texts must match: outtext uses the colour from
// setcolor, not the argument. The second text starts at column 40, where the first left the
// position.
TEST_F(VerticalUnderStepMethods, TwoSidedThenStepWriteErrorTwiceSideBySide) {
  TwoSidedStepMethod(0, 0, 0, -5, 2);
  StepMethod(0, 0, 0, -5, kColour);
  const auto& page = active_page();
  const std::string first = rasterlab::testing::art_of(page, 0, 0, 40, 8);
  EXPECT_EQ(rasterlab::testing::art_of(page, 40, 0, 40, 8), first);
  EXPECT_GT(count_pixels(page, 0, 0, 39, 7, 2), 10);
  EXPECT_EQ(lit_pixels(), 2 * count_pixels(page, 0, 0, 39, 7, 2)) << "only the two texts are drawn";
}

// Under method 4 the step method covers the two-sided method's first half pixel for pixel; the
// second half may show in green only one row off the step method's pixel, where the row from the
// end rounds the other way at a half (a slope of 1/6 has halves every third column).
TEST_F(Screen, TwoSidedUnderStepMethodShowsGreenOnlyBesideTheSecondHalf) {
  // Slope is -1/6 row per column over columns 320 to 350. The order matters: the step method must
  // come second to cover the green pixels it shares.
  TwoSidedStepMethod(0, 0, 30, 5, 2);
  StepMethod(0, 0, 30, 5, kColour);
  const auto& page = active_page();
  // Same value as the method's own h, Round(30 / 2.0), so the walk from the end reaches back to
  // column 335.
  const int h = 15;
  int green = 0;
  for (int sx = 320; sx <= 350; ++sx) {
    ASSERT_EQ(count_pixels(page, sx, 0, sx, 479, kColour), 1) << "column " << sx;
    const int column_green = count_pixels(page, sx, 0, sx, 479, 2);
    green += column_green;
    if (column_green == 0) continue;
    EXPECT_GE(sx, 350 - h) << "green in the first half";
    EXPECT_EQ(column_green, 1);
    // The scan is sure to stop, since the assertion above found exactly one pixel of this colour
    // in the column.
    int row = 0;
    while (page.at(sx, row) != kColour) ++row;
    EXPECT_TRUE(page.at(sx, row - 1) == 2 || page.at(sx, row + 1) == 2) << "column " << sx;
    // Exact comparison with 0.5 works here because the halves are exactly representable. In the
    // second half they fall at columns 335, 341 and 347, for example 240 - 15 / 6.0 = 237.5.
    const double exact = 240 - (sx - 320) / 6.0;
    EXPECT_EQ(exact - static_cast<int>(exact), 0.5) << "column " << sx << " is not at a half";
  }
  // One step-method pixel for each of the 31 columns plus the green ones must account for
  // everything lit.
  EXPECT_EQ(lit_pixels(), 31 + green);
}

}  // namespace
