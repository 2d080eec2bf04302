// The whole demonstration run headless: the finished picture before the key, the end after it,
// and the report when graphics mode cannot be opened.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pixel_art.h"
#include "program_run.h"
#include "whole_run.h"

namespace {

using rasterlab::testing::all_pixels;
using rasterlab::testing::count_pixels;
using rasterlab::testing::load_snapshot;
using rasterlab::raster::Page;

// The pixels four-connected to (x, y) through pixels other than white, found breadth first.
std::vector<std::pair<int, int>> RegionOf(const Page& page, int x, int y) {
  std::vector<char> seen(page.pixels.size(), 0);
  std::vector<std::pair<int, int>> region{{x, y}};
  seen[static_cast<std::size_t>(y) * page.width + x] = 1;
  for (std::size_t i = 0; i < region.size(); ++i) {
    const auto [px, py] = region[i];
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      const int nx = px + dx, ny = py + dy;
      if (nx < 0 || ny < 0 || nx >= page.width || ny >= page.height) continue;
      const std::size_t at = static_cast<std::size_t>(ny) * page.width + nx;
      if (seen[at] || page.at(nx, ny) == 15) continue;
      seen[at] = 1;
      region.push_back({nx, ny});
    }
  }
  return region;
}

// How many pixels of the region have the colour.
int CountIn(const Page& page, const std::vector<std::pair<int, int>>& region, int colour) {
  int n = 0;
  for (auto [x, y] : region) n += page.at(x, y) == colour;
  return n;
}

class Demonstration : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = rasterlab::testing::run_whole(SEEDFILL_PATH, "seedfill_demo", "{snap picture}{Enter}");
    picture_ = run_.picture("picture").page;
  }
  static inline rasterlab::testing::ProgramRun run_;
  static inline Page picture_;
};

TEST_F(Demonstration, OneKeyEndsItInTextModeWithStatusZero) {
  EXPECT_EQ(run_.result.status, 0) << run_.result.output;
  const Page final_screen = load_snapshot(run_.dir + "/final.png").page;
  EXPECT_EQ(final_screen.height, 400);  // closegraph went back to the text screen
}

TEST_F(Demonstration, FourConnectedFillStopsAtTheDiagonal) {
  ASSERT_EQ(picture_.width, 640);
  ASSERT_EQ(picture_.height, 480);
  EXPECT_TRUE(all_pixels(picture_, 401, 121, 449, 169, 9));
  EXPECT_EQ(count_pixels(picture_, 400, 120, 450, 170, 9), 2401);
  EXPECT_TRUE(all_pixels(picture_, 450, 170, 509, 229, 0));
  EXPECT_TRUE(all_pixels(picture_, 400, 120, 450, 120, 14));
  EXPECT_TRUE(all_pixels(picture_, 510, 169, 510, 230, 14));
}

TEST_F(Demonstration, EightConnectedFillPassesTheDiagonal) {
  EXPECT_TRUE(all_pixels(picture_, 351, 221, 399, 269, 9));
  EXPECT_TRUE(all_pixels(picture_, 400, 270, 459, 329, 9));
  EXPECT_EQ(count_pixels(picture_, 350, 220, 460, 330, 9), 6001);
  EXPECT_TRUE(all_pixels(picture_, 350, 220, 400, 220, 14));
}

TEST_F(Demonstration, TriangleHalvesGreenAndLightBlue) {
  EXPECT_EQ(picture_.at(200, 230), 2);
  EXPECT_EQ(picture_.at(290, 250), 9);
  EXPECT_EQ(picture_.at(300, 100), 15);
  EXPECT_EQ(picture_.at(220, 275), 15);
}

TEST_F(Demonstration, SpanFillsColourEachPartOfTheFigure) {
  const auto crescent = RegionOf(picture_, 330, 430);
  const auto left_circle = RegionOf(picture_, 300, 370);
  const auto right_circle = RegionOf(picture_, 360, 370);
  const auto square = RegionOf(picture_, 330, 400);
  EXPECT_EQ(CountIn(picture_, crescent, 4), static_cast<int>(crescent.size()));
  EXPECT_EQ(CountIn(picture_, left_circle, 9), static_cast<int>(left_circle.size()));
  EXPECT_EQ(CountIn(picture_, right_circle, 9), static_cast<int>(right_circle.size()));
  EXPECT_EQ(static_cast<int>(square.size()), 19 * 19);
  EXPECT_TRUE(all_pixels(picture_, 321, 391, 339, 409, 1));
  // The wings and the oval are one region, light magenta but for pixels left where it is one
  // pixel wide.
  const auto body = RegionOf(picture_, 240, 350);
  const int magenta = CountIn(picture_, body, 13);
  EXPECT_GT(magenta, 10000);
  EXPECT_EQ(magenta + CountIn(picture_, body, 0), static_cast<int>(body.size()));
  for (auto [x, y] : {std::pair{250, 390}, {410, 390}, {330, 330}, {330, 460}, {280, 390}, {380, 390}}) {
    EXPECT_EQ(picture_.at(x, y), 13) << x << "," << y;
  }
}

TEST_F(Demonstration, NothingOutsideTheFigureChanged) {
  // The figure lies in columns 220-440 and rows 312-450; around it only the triangle and the
  // squares were drawn (square 4 reaches into that box above row 331), and the span fills'
  // colours appear nowhere outside the outline.
  const auto outside = RegionOf(picture_, 0, 479);
  ASSERT_GT(outside.size(), 200000u);
  for (auto [x, y] : outside) {
    const int c = picture_.at(x, y);
    const bool in_figure_box = x >= 220 && x <= 440 && y >= 311 && y <= 451;
    const bool in_square_4 = x >= 399 && y <= 330;
    if (in_figure_box) {
      ASSERT_TRUE(c == 0 || c == 14 || (c == 9 && in_square_4)) << x << "," << y << " is " << c;
    } else {
      ASSERT_TRUE(c != 13 && c != 4 && c != 1) << x << "," << y << " is " << c;
    }
  }
  EXPECT_EQ(count_pixels(picture_, 0, 0, 639, 479, 13), CountIn(picture_, RegionOf(picture_, 240, 350), 13));
}

TEST(SeedfillRun, WithoutGraphicsItReportsTheErrorWaitsForAKeyAndEndsWithOne) {
  // A window asked for where there is no display: graphics mode cannot open, the text stays on
  // the text screen, and the key typed on standard input ends the wait.
  const std::string dir = rasterlab::testing::fresh_dir("seedfill_no_graphics");
  const auto result = rasterlab::testing::run_program(
      SEEDFILL_PATH, {.snapshots = dir,
                      .input = "x",
                      .env = {{"RASTERLAB_DISPLAY", "window"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}});
  EXPECT_EQ(result.status, 1) << result.output;
  const std::string screen = rasterlab::testing::read_file(dir + "/final.txt");
  EXPECT_EQ(screen.rfind("\nGraphics error No graphics display available", 0), 0u) << screen;
}

// On a terminal the report's line feeds must stay line feeds, not the glyph of code 10.
TEST(SeedfillRun, TerminalShowsTheLineFeedsOfTheErrorReport) {
  const auto result = rasterlab::testing::run_program(
      SEEDFILL_PATH, {.input = "x", .env = {{"RASTERLAB_DISPLAY", "window"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}});
  EXPECT_EQ(result.output.rfind("\nGraphics error No graphics display available", 0), 0u) << result.output;
}

TEST(SeedfillRun, EndsWithStatusThreeWhenTheKeysRunOut) {
  const auto result = rasterlab::testing::run_program(SEEDFILL_PATH, {});
  EXPECT_EQ(result.status, 3) << result.output;
}

}  // namespace
