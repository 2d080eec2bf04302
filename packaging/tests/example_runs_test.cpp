// The examples, as built outside the tree against the installed package (by CMake and by
// pkg-config: examples_build_test.sh), run by the installed launcher as `rasterlab ./NAME` with
// slow motion, a recording and a replay GIF, and their pictures checked.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "gif_frames.h"
#include "pixel_art.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;
using rasterlab::raster::Page;
using rasterlab::testing::count_pixels;
using rasterlab::testing::read_gif;
using rasterlab::testing::load_snapshot;
using rasterlab::testing::pixels_match;

// The installed launcher run in the folder of one way's build, on ./NAME with these arguments.
rasterlab::testing::RunResult run_example(const std::string& way, const std::string& name,
                                          const std::string& args) {
  rasterlab::testing::RunOptions options;
  options.env = {{"PATH", "/usr/bin:/bin"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
  options.input = "cd '" + std::string(RASTERLAB_EXAMPLES_OUT) + "/" + way + "' && exec '" +
                  RASTERLAB_TEST_PREFIX + "/bin/rasterlab' ./" + name + " " + args + "\n";
  return rasterlab::testing::run_program("/bin/sh", options);
}

class Example : public ::testing::TestWithParam<const char*> {
 protected:
  std::string way() const { return GetParam(); }
  std::string out(const std::string& name) const {
    const std::string dir = rasterlab::testing::fresh_dir(std::string(GetParam()) + "_" + name);
    return fs::absolute(dir).string();
  }
};

TEST_P(Example, BounceboxShowsOneWholeBoxInsideItsFrame) {
  const std::string dir = out("bouncebox");
  const auto result = run_example(way(), "bouncebox", "--keys '{wait 1000}{snap moving}x' --snapshots " + dir +
                                                          " --record " + dir + "/bounce.gif");
  ASSERT_EQ(result.status, 0) << result.output;  // its own end after the key
  const Page moving = load_snapshot(dir + "/moving.png").page;
  ASSERT_EQ(moving.width, 640);
  ASSERT_EQ(moving.height, 350);
  // Drawn on the hidden page and then shown: the picture holds the whole box, once, in the frame.
  EXPECT_EQ(count_pixels(moving, 0, 0, 639, 349, 14), 40 * 30);
  EXPECT_EQ(count_pixels(moving, 10, 30, 629, 339, 14), 40 * 30);
  int left = 640, top = 350, right = -1, bottom = -1;
  for (int y = 0; y < moving.height; ++y) {
    for (int x = 0; x < moving.width; ++x) {
      if (moving.at(x, y) != 14) continue;
      left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
    }
  }
  EXPECT_EQ(right - left + 1, 40);
  EXPECT_EQ(bottom - top + 1, 30);
  EXPECT_NE(left, 10) << "the box has not moved from its start";
  EXPECT_TRUE(pixels_match(moving, 8, 28, {".....", ".ffff", ".f???", ".f???"}));  // the frame's corner
  EXPECT_GE(read_gif(dir + "/bounce.gif").frames, 10);  // the box seen in many places
}

TEST_P(Example, TypedcircleDrawsTheCircleTypedAfterAValueOutOfRange) {
  const std::string dir = out("typedcircle");
  const auto result = run_example(way(), "typedcircle",
                                  "--slow 500 --keys '999{Enter}320{Enter}240{Enter}100{Enter}{snap circle}x' "
                                  "--snapshots " + dir);
  ASSERT_EQ(result.status, 0) << result.output;
  const Page circle = load_snapshot(dir + "/circle.png").page;
  ASSERT_EQ(circle.width, 640);
  ASSERT_EQ(circle.height, 480);
  // The centre's cross, five pixels each way, in dark grey.
  EXPECT_TRUE(pixels_match(circle, 314, 234,
                           {".............", "......8......", "......8......", "......8......",
                            "......8......", "......8......", ".88888888888.", "......8......",
                            "......8......", "......8......", "......8......", "......8......",
                            "............."}));
  // The circle: its four extreme points, and every yellow pixel within a pixel of radius 100.
  for (const auto& [x, y] : {std::pair{420, 240}, {220, 240}, {320, 140}, {320, 340}}) {
    EXPECT_EQ(circle.at(x, y), 14) << x << ", " << y;
  }
  int yellow = 0;
  for (int y = 0; y < circle.height; ++y) {
    for (int x = 0; x < circle.width; ++x) {
      if (circle.at(x, y) != 14) continue;
      ++yellow;
      EXPECT_NEAR(std::hypot(x - 320, y - 240), 100.0, 1.0) << x << ", " << y;
    }
  }
  EXPECT_GT(yellow, 4 * 100);  // a closed ring: more than the 4r pixels of a square's outline steps
}

TEST_P(Example, TypedcircleEndsWith106OnAWord) {
  const auto result = run_example(way(), "typedcircle", "--keys 'centre{Enter}'");
  EXPECT_EQ(result.status, 106) << result.output;
}

TEST_P(Example, WatchfillFillsTheWallsSlowlyAndReplaysThem) {
  const std::string dir = out("watchfill");
  const auto result = run_example(way(), "watchfill",
                                  "--slow 2000 --keys '{snap outline}{Enter}{snap filled}x' --snapshots " + dir +
                                      " --record " + dir + "/fill.gif --replay-gif " + dir +
                                      "/replay.gif --replay-every 200");
  ASSERT_EQ(result.status, 0) << result.output;
  const Page outline = load_snapshot(dir + "/outline.png").page;
  const Page filled = load_snapshot(dir + "/filled.png").page;
  EXPECT_EQ(count_pixels(outline, 0, 0, 639, 479, 2), 0);
  // The walls' inside, 119 x 99 pixels, less the window's 41 x 31 with its frame.
  EXPECT_EQ(count_pixels(filled, 0, 0, 639, 479, 2), 119 * 99 - 41 * 31);
  EXPECT_TRUE(pixels_match(filled, 286, 246,
                           {"222222222", "222222222", "222222222", "222222222", "2222fffff", "2222f....",
                            "2222f....", "2222f....", "2222f...."}));  // the window's top-left corner
  EXPECT_EQ(filled.at(320, 200), 4);  // the roof
  EXPECT_EQ(filled.at(320, 100), 0);  // above it
  // At 2000 pixels a second the walls' 10,510 pixels take over five seconds of the recording.
  EXPECT_GE(read_gif(dir + "/fill.gif").centiseconds, 500);
  // The replay: a frame every 200 pixel changes, so at least 10,510 / 200 of them.
  EXPECT_GE(read_gif(dir + "/replay.gif").frames, 10510 / 200);
}

INSTANTIATE_TEST_SUITE_P(BuiltBy, Example, ::testing::Values("cmake", "pkg-config"),
                         [](const auto& test) { return std::string(test.param) == "cmake" ? "CMake" : "PkgConfig"; });

}  // namespace
