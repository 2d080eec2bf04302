// rasterlab compare on a program whose runs differ in a region known beforehand: typed_bar fills
// a typed rectangle on a black screen, so which pixels each run has is the rectangles' geometry,
// and every pixel of the picture can be told from it.
#include <gtest/gtest.h>

#include "compare_run.h"

namespace launcher {
namespace {

using rasterlab::testing::fresh_dir;
using testing::contains;
using testing::counts_text;
using testing::IndexedPicture;
using testing::rasterlab_with;
using testing::read_picture;

struct Bar {
  int left, top, right, bottom, colour;
  bool holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  // typed_bar's keys for it, quoted for the shell, with the key that ends the program.
  std::string keys() const {
    return "'" + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(right) + " " +
           std::to_string(bottom) + " " + std::to_string(colour) + "{Enter}x'";
  }
};

struct Case {
  const char* name;
  Bar first, second;
  int ink;  // -1: any index but 0
  PixelCounts counts;  // worked out from the rectangles
  int status;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class KnownRegions : public ::testing::TestWithParam<Case> {};

TEST_P(KnownRegions, CountAndMarkExactlyTheBars) {
  const Case& c = GetParam();
  const std::string dir = fresh_dir(std::string("compare_regions_") + c.name);
  const auto result = rasterlab_with(std::string("compare ") + TYPED_BAR + " --keys " + c.first.keys() + " --keys " +
                                     c.second.keys() + (c.ink < 0 ? "" : " --ink " + std::to_string(c.ink)) +
                                     " --out " + dir + "/d.png");
  EXPECT_EQ(result.status, c.status) << result.output;
  EXPECT_TRUE(contains(result.output, counts_text(c.counts))) << result.output;
  IndexedPicture picture;
  ASSERT_TRUE(read_picture(dir + "/d.png", picture));
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 480);
  const auto in_run = [&](const Bar& bar, int x, int y) {
    const int index = bar.holds(x, y) ? bar.colour : 0;  // the run's snapshot there
    return c.ink < 0 ? index != 0 : index == c.ink;
  };
  int wrong = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool first = in_run(c.first, x, y), second = in_run(c.second, x, y);
      const int want = first && second ? kBothIndex
                       : first         ? kOnlyFirstIndex
                       : second        ? kOnlySecondIndex
                                       : (c.first.holds(x, y) ? c.first.colour : 0);
      if (picture.at(x, y) != want && ++wrong <= 5) {
        ADD_FAILURE() << "(" << x << ", " << y << ") is " << int{picture.at(x, y)} << ", not " << want;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, KnownRegions,
    ::testing::Values(
        Case{"TheSameBarTwice", {100, 100, 199, 149, 4}, {100, 100, 199, 149, 4}, -1, {0, 0, 100 * 50}, 0},
        // They overlap in x 150-199, y 120-149: 50 x 30 pixels.
        Case{"OverlappingBars", {100, 100, 199, 149, 4}, {150, 120, 249, 169, 4}, -1,
             {100 * 50 - 50 * 30, 100 * 50 - 50 * 30, 50 * 30}, 1},
        Case{"ABarInsideABar", {100, 100, 299, 199, 1}, {150, 120, 169, 139, 1}, -1, {200 * 100 - 20 * 20, 0, 20 * 20},
             1},
        // Opposite corners of the screen, the edges included.
        Case{"BarsInOppositeCorners", {0, 0, 9, 9, 14}, {630, 470, 639, 479, 14}, -1, {100, 100, 0}, 1},
        // Without an ink both colours are drawn pixels; with red's, the green bar is in neither
        // run and stays itself, dimmed.
        Case{"OneBarInAnotherColour", {100, 100, 199, 149, 4}, {100, 100, 199, 149, 2}, -1, {0, 0, 100 * 50}, 0},
        Case{"OneBarInAnotherColourByItsInk", {100, 100, 199, 149, 4}, {100, 100, 199, 149, 2}, 4,
             {100 * 50, 0, 0}, 1},
        Case{"TheOtherBarInAnotherColourByItsInk", {100, 100, 199, 149, 2}, {100, 100, 199, 149, 4}, 4,
             {0, 100 * 50, 0}, 1},
        // With ink 0 the background is what is counted: all but the bars, and the bars' overlap
        // is outside both runs.
        Case{"TheBackgroundByInkZero", {100, 100, 199, 149, 4}, {150, 120, 249, 169, 4}, 0,
             {100 * 50 - 50 * 30, 100 * 50 - 50 * 30, 640 * 480 - (2 * 100 * 50 - 50 * 30)}, 1}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace launcher
