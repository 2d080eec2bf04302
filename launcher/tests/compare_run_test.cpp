// rasterlab compare run for real on segraster, whose segments' pixels can be counted by hand: the
// field is x 160-476, y 120-356 (317 x 237 pixels), the green centre lines cross at (318, 238),
// and a segment's origin is pixel (320, 240). The DDA starts half a pixel along each axis it moves
// on and rounds halves away from zero; Bresenham's method starts on the start pixel; neither
// lights the end pixel.
#include <gtest/gtest.h>

#include <filesystem>

#include "compare_run.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using rasterlab::testing::fresh_dir;
using testing::contains;
using testing::counts_text;
using testing::IndexedPicture;
using testing::rasterlab_with;
using testing::read_picture;
using testing::segment;

struct Case {
  const char* name;
  std::string first, second;  // key scripts, quoted for the shell
  std::string ink;            // "" for the default
  PixelCounts counts;
  int status;
};

class ComparedRuns : public ::testing::TestWithParam<Case> {};

TEST_P(ComparedRuns, CountThePixelsOfEachRun) {
  const Case& c = GetParam();
  const std::string dir = fresh_dir(std::string("compare_") + c.name);
  const auto result = rasterlab_with("compare segraster --keys " + c.first + " --keys " + c.second +
                                     (c.ink.empty() ? "" : " --ink " + c.ink) + " --out " + dir + "/d.png");
  EXPECT_EQ(result.status, c.status) << result.output;
  EXPECT_TRUE(contains(result.output, counts_text(c.counts))) << result.output;
  EXPECT_TRUE(fs::exists(dir + "/d.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Segraster, ComparedRuns,
    ::testing::Values(
        // Any index but 0 is in a run: the whole white field, with the lines and segment on it.
        Case{"TheSameScriptTwice", segment("0 0 5 0", 2), segment("0 0 5 0", 2), "", {0, 0, 317 * 237}, 0},
        // With the segment's red only: its five pixels, in both runs.
        Case{"TheSameScriptTwiceInRed", segment("0 0 5 0", 3), segment("0 0 5 0", 3), "4", {0, 0, 5}, 0},
        // Leftwards the DDA's half pixel rounds back to the start: both light x 320 down to 316.
        Case{"MethodsAgreeLeftwards", segment("0 0 -5 0", 2), segment("0 0 -5 0", 3), "4", {0, 0, 5}, 0},
        // Upwards on the screen likewise: both light rows 240 up to 236 of column 320.
        Case{"MethodsAgreeUpwards", segment("0 0 0 5", 2), segment("0 0 0 5", 3), "4", {0, 0, 5}, 0},
        // Rightwards the DDA lights x 321-325, Bresenham's method x 320-324.
        Case{"MethodsDifferAtEachEndRightwards", segment("0 0 5 0", 2), segment("0 0 5 0", 3), "4", {1, 1, 4}, 1},
        // At 45 degrees the DDA lights (321, 240), (322, 239), (323, 238) and Bresenham's method
        // (320, 240), (321, 239), (322, 238): not one pixel in common.
        Case{"MethodsShareNothingDiagonally", segment("0 0 3 3", 2), segment("0 0 3 3", 3), "4", {3, 3, 0}, 1}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The same segment under the DDA and under Bresenham's method: segraster run on its own with
// each, its two final snapshots compared here pixel by pixel, and rasterlab compare must find
// the same pixels, count them alike and mark each where it is.
class DdaAgainstBresenham : public ::testing::TestWithParam<const char*> {};

TEST_P(DdaAgainstBresenham, FindsThePixelsTheSnapshotsDifferIn) {
  const std::string ends = GetParam();
  const std::string dir = fresh_dir(std::string("compare_methods_") +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
  IndexedPicture snapshots[2];
  for (int method = 2; method <= 3; ++method) {
    const std::string folder = dir + "/method" + std::to_string(method);
    const auto alone = rasterlab_with("segraster --keys " + segment(ends, method) + " --snapshots " + folder);
    ASSERT_EQ(alone.status, 0) << alone.output;
    ASSERT_TRUE(read_picture(folder + "/final.png", snapshots[method - 2]));
  }
  const IndexedPicture &dda = snapshots[0], &bresenham = snapshots[1];
  ASSERT_EQ(dda.width, bresenham.width);
  ASSERT_EQ(dda.height, bresenham.height);
  PixelCounts expected;
  for (std::size_t i = 0; i < dda.pixels.size(); ++i) {
    const bool in_dda = dda.pixels[i] == 4, in_bresenham = bresenham.pixels[i] == 4;
    expected.only_first += in_dda && !in_bresenham;
    expected.only_second += in_bresenham && !in_dda;
    expected.both += in_dda && in_bresenham;
  }
  // Each segment here has pixels the methods disagree on: the comparison has something to find.
  ASSERT_GT(expected.only_first, 0u);
  ASSERT_GT(expected.only_second, 0u);

  const auto result = rasterlab_with("compare segraster --keys " + segment(ends, 2) + " --keys " +
                                     segment(ends, 3) + " --ink 4 --out " + dir + "/d.png");
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_TRUE(contains(result.output, counts_text(expected))) << result.output;
  IndexedPicture picture;
  ASSERT_TRUE(read_picture(dir + "/d.png", picture));
  ASSERT_EQ(picture.width, dda.width);
  ASSERT_EQ(picture.height, dda.height);
  int wrong = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool in_dda = dda.at(x, y) == 4, in_bresenham = bresenham.at(x, y) == 4;
      const int mark = in_dda && in_bresenham ? kBothIndex
                       : in_dda               ? kOnlyFirstIndex
                       : in_bresenham         ? kOnlySecondIndex
                                              : dda.at(x, y);
      if (picture.at(x, y) != mark && ++wrong <= 5) {
        ADD_FAILURE() << "(" << x << ", " << y << ") is " << int{picture.at(x, y)} << ", not " << mark;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Segments, DdaAgainstBresenham,
                         ::testing::Values("-150 -75 150 75",  // a slope of exactly one half
                                           "-40 -140 40 140",  // steep
                                           "-200 30 200 -29",  // falling gently
                                           "10 100 -13 -100"),  // leftwards, steep and falling
                         [](const auto& param_info) {
                           std::string name;
                           for (const char* c = param_info.param; *c; ++c) {
                             name += *c == ' ' ? '_' : *c == '-' ? 'm' : *c;
                           }
                           return name;
                         });

TEST(Compare, ThePictureMarksEachRunsPixelsOverTheFirstDimmed) {
  const std::string dir = fresh_dir("compare_picture");
  const auto result = rasterlab_with("compare segraster --keys " + segment("0 0 5 0", 2) + " --keys " +
                                     segment("0 0 5 0", 3) + " --ink 4 --out " + dir + "/d.png");
  ASSERT_EQ(result.status, 1) << result.output;
  IndexedPicture picture;
  ASSERT_TRUE(read_picture(dir + "/d.png", picture));
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 480);
  ASSERT_EQ(picture.palette.size(), 19u);
  const auto colour = [&](int x, int y) { return picture.colour(x, y); };
  EXPECT_EQ(colour(325, 240), 0xFF4040u);  // the DDA's last pixel, the first run's only: red
  EXPECT_EQ(colour(320, 240), 0x40C0FFu);  // Bresenham's first, the second run's only: sky blue
  for (int x = 321; x <= 324; ++x) EXPECT_EQ(colour(x, 240), 0xFFFFFFu) << x;  // both: white
  // The rest is the first run's picture at a quarter of its brightness: black stays black, the
  // white field (0xFFFFFF) is 0x3F3F3F, the green line (0x00AA00) 0x002A00.
  EXPECT_EQ(colour(0, 0), 0x000000u);
  EXPECT_EQ(colour(200, 200), 0x3F3F3Fu);
  EXPECT_EQ(colour(318, 200), 0x002A00u);
  int marked = 0;
  for (std::uint8_t index : picture.pixels) marked += index >= 16 ? 1 : 0;
  EXPECT_EQ(marked, 6);
}

// --area and --scale choose what the picture shows, at what size; the counts stay those of the
// whole snapshot. The area x 316-327, y 238-241 holds the segment's x 320-325 on row 240.
TEST(Compare, AnAreaEnlargedShowsThosePixelsAsSquares) {
  const std::string dir = fresh_dir("compare_area");
  const std::string runs = "compare segraster --keys " + segment("0 0 5 0", 2) + " --keys " + segment("0 0 5 0", 3);
  const auto result = rasterlab_with(runs + " --ink 4 --area 316,238,327,241 --scale 5 --out " + dir + "/d.png");
  ASSERT_EQ(result.status, 1) << result.output;
  EXPECT_TRUE(contains(result.output, counts_text({1, 1, 4}))) << result.output;
  EXPECT_TRUE(contains(result.output, dir + "/d.png (x 316-327, y 238-241, each pixel 5 x 5): ")) << result.output;
  IndexedPicture picture;
  ASSERT_TRUE(read_picture(dir + "/d.png", picture));
  ASSERT_EQ(picture.width, 12 * 5);
  ASSERT_EQ(picture.height, 4 * 5);
  // Row 240 of the screen is rows 10-14 of the picture: the field crossed by the green line,
  // sky blue, four white, red, the field again.
  const std::uint32_t kField = 0x3F3F3F, kGreen = 0x002A00;
  const std::uint32_t row240[12] = {kField,   kField,   kGreen,   kField,   0x40C0FF, 0xFFFFFF,
                                    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFF4040, kField,   kField};
  int wrong = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const int screen_x = x / 5, screen_y = 238 + y / 5;
      // Column 318 is the green vertical line, row 238 the horizontal one.
      const std::uint32_t want = screen_y == 240 ? row240[screen_x]
                                 : screen_x == 2 || screen_y == 238 ? kGreen
                                                                    : kField;
      if (picture.colour(x, y) != want && ++wrong <= 5) {
        ADD_FAILURE() << "(" << x << ", " << y << ") is " << std::hex << picture.colour(x, y) << ", not " << want;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace launcher
