// rastergrid run headless through all its screens, checked against the pixel facts of each.
#include <gtest/gtest.h>

#include <string>

#include "pixel_art.h"
#include "program_run.h"
#include "whole_run.h"

namespace {

using rasterlab::testing::all_pixels;
using rasterlab::testing::count_pixels;
using rasterlab::testing::load_snapshot;
using rasterlab::testing::Snapshot;

constexpr int kMagenta = 5, kRed = 4, kLightGreen = 10, kYellow = 14, kWhite = 15;

int count_all(const Snapshot& s, int colour) { return count_pixels(s.page, 0, 0, 639, 479, colour); }

// A 5 by 5 raster, the point (2, 1) and the polar point r = 5, fi = 45.
class FiveByFive : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = rasterlab::testing::run_whole(RASTERGRID_PATH, "rastergrid_five_by_five",
                                         "{snap size}5{Enter}{snap size_n}5{Enter}{snap point}2{Enter}1{Enter}{snap one}{Enter}"
                                         "{snap eight}{Enter}{snap polar}5{Enter}45{Enter}{snap polar_cell}{Enter}{snap closing}"
                                         "{Enter}");
  }
  static Snapshot snap(const std::string& name) { return run_.picture(name); }

  static inline rasterlab::testing::ProgramRun run_;
};

TEST_F(FiveByFive, EndsNormallyInTextMode) {
  EXPECT_EQ(run_.result.status, 0) << run_.result.output;
  const Snapshot final_screen = snap("final");
  EXPECT_EQ(final_screen.page.width, 640);
  EXPECT_EQ(final_screen.page.height, 400);
}

TEST_F(FiveByFive, SizeScreenAsksForMThenN) {
  const Snapshot size = snap("size"), size_n = snap("size_n");
  EXPECT_EQ(size.palette[0], 0x0000AAu);  // blue background
  EXPECT_GT(count_pixels(size.page, 20, 20, 20 + 28 * 16, 35, kLightGreen), 200);  // the title
  EXPECT_GT(count_pixels(size.page, 20, 50, 51, 65, kLightGreen), 20);  // "m="
  EXPECT_EQ(count_pixels(size.page, 52, 50, 639, 65, kLightGreen), 0);
  EXPECT_EQ(count_pixels(size.page, 0, 66, 639, 479, kLightGreen), 0);
  EXPECT_GT(count_pixels(size_n.page, 52, 50, 67, 65, kLightGreen), 20);  // the echoed 5
  EXPECT_GT(count_pixels(size_n.page, 20, 80, 51, 95, kLightGreen), 20);  // "n="
}

TEST_F(FiveByFive, PointScreenIsFreshlyCleared) {
  const Snapshot point = snap("point");
  EXPECT_EQ(point.palette[0], 0x0000AAu);
  EXPECT_EQ(count_all(point, kWhite) + count_all(point, kRed) + count_all(point, 7), 0);
  EXPECT_GT(count_pixels(point.page, 20, 20, 20 + 31 * 16, 35, kLightGreen), 200);
  EXPECT_GT(count_pixels(point.page, 20, 50, 51, 65, kLightGreen), 20);  // "x="
}

TEST_F(FiveByFive, PointLitAsOneCellThenAsEight) {
  const Snapshot one = snap("one"), eight = snap("eight");
  // Cell (2, 1) of the square 95 x 95 grid: (463, 98)-(556, 191).
  EXPECT_TRUE(all_pixels(one.page, 463, 98, 556, 191, kMagenta));
  EXPECT_EQ(count_all(one, kMagenta), 94 * 94);
  EXPECT_EQ(one.page.at(82, 300), kWhite);  // the square grid's left line
  EXPECT_EQ(one.page.at(100, 239), kRed);   // the x axis
  EXPECT_EQ(eight.palette[0], 0x0000AAu);
  EXPECT_EQ(count_all(eight, kMagenta), 8 * 94 * 94);
  for (auto [i, j] : {std::pair{2, 1}, {2, -1}, {-2, 1}, {-2, -1}, {1, 2}, {1, -2}, {-1, 2}, {-1, -2}}) {
    EXPECT_EQ(eight.page.at(319 + 95 * i, 239 - 95 * j), kMagenta) << i << "," << j;
  }
}

TEST_F(FiveByFive, PolarScreenThenCellThreeThree) {
  const Snapshot polar = snap("polar"), cell = snap("polar_cell");
  EXPECT_EQ(count_all(polar, kMagenta), 0);
  EXPECT_GT(count_pixels(polar.page, 20, 50, 20 + 30 * 16, 65, kLightGreen), 200);  // second line
  EXPECT_GT(count_pixels(polar.page, 20, 80, 51, 95, kLightGreen), 20);  // "r="
  EXPECT_EQ(count_pixels(polar.page, 0, 96, 639, 479, kLightGreen), 0);  // "fi=" comes later
  // Cell (3, 3) lies at (558, -92)-(651, 1): only its bottom two rows show.
  EXPECT_TRUE(all_pixels(cell.page, 558, 0, 639, 1, kMagenta));
  // The centre dot is filled in the current fill colour, magenta too; leave it out of the count.
  EXPECT_EQ(count_all(cell, kMagenta) - count_pixels(cell.page, 314, 234, 324, 244, kMagenta), 82 * 2);
  EXPECT_TRUE(all_pixels(cell.page, 330, 238, 639, 240, kRed));  // the thick polar axis
  EXPECT_EQ(count_pixels(cell.page, 0, 238, 300, 240, kRed), 0);
  EXPECT_EQ(count_all(cell, kYellow), 0);  // no axes' labels on this screen
}

TEST_F(FiveByFive, ClosingScreenHasGridAxesAndTwoCentredLines) {
  const Snapshot closing = snap("closing");
  EXPECT_EQ(count_all(closing, kMagenta), 0);  // the moving block left no trace
  EXPECT_EQ(closing.page.at(82, 300), kWhite);
  EXPECT_EQ(closing.page.at(100, 239), kRed);
  EXPECT_GT(count_all(closing, kYellow), 20);
  // Lines of at most 19 characters of 32 x 32 pixels, centred on (319, 159) and (319, 319).
  for (int centre : {159, 319}) {
    const int inside = count_pixels(closing.page, 15, centre - 18, 623, centre + 17, kLightGreen);
    EXPECT_GT(inside, 500) << centre;
    const int left = count_pixels(closing.page, 0, centre - 18, 318, centre + 17, kLightGreen);
    const int right = count_pixels(closing.page, 320, centre - 18, 639, centre + 17, kLightGreen);
    EXPECT_GT(left, inside / 4) << "not centred";
    EXPECT_GT(right, inside / 4) << "not centred";
  }
  EXPECT_EQ(count_all(closing, kLightGreen),
            count_pixels(closing.page, 15, 141, 623, 176, kLightGreen) +
                count_pixels(closing.page, 15, 301, 623, 336, kLightGreen));
}

struct ExtremeCase {
  std::string name;
  std::string keys;
};
void PrintTo(const ExtremeCase& c, std::ostream* os) { *os << c.name; }

class ExtremeSizes : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeSizes, RunThroughEveryScreenAndEndNormally) {
  const std::string dir = rasterlab::testing::fresh_dir("rastergrid_" + GetParam().name);
  const auto result = rasterlab::testing::run_program(
      RASTERGRID_PATH, {.keys = GetParam().keys + "{snap closing}{Enter}", .snapshots = dir});
  EXPECT_EQ(result.status, 0) << result.output;
  const Snapshot closing = load_snapshot(dir + "/closing.png");
  EXPECT_GT(count_all(closing, kWhite), 0);  // a grid is drawn
  EXPECT_GT(count_all(closing, kLightGreen), 500);
}

INSTANTIATE_TEST_SUITE_P(
    Rastergrid, ExtremeSizes,
    ::testing::Values(ExtremeCase{"zero", "0{Enter}0{Enter}0{Enter}0{Enter}{Enter}{Enter}0{Enter}0{Enter}{Enter}"},
                      ExtremeCase{"largest", "9999999999999999{Enter}{Enter}99999999{Enter}"}),
    [](const auto& test) { return test.param.name; });

TEST(RastergridZero, OneCellGridLightsTheWholeCell) {
  const std::string dir = rasterlab::testing::fresh_dir("rastergrid_zero_cell");
  rasterlab::testing::run_program(RASTERGRID_PATH,
                                  {.keys = "0{Enter}0{Enter}0{Enter}0{Enter}{snap one}", .snapshots = dir});
  // Sizes of 0 count as one cell: a square of 479 pixels from (80, 0) to (559, 479).
  const Snapshot one = load_snapshot(dir + "/one.png");
  EXPECT_EQ(one.page.at(80, 100), kWhite);
  EXPECT_EQ(one.page.at(559, 100), kWhite);
  EXPECT_TRUE(all_pixels(one.page, 81, 1, 200, 200, kMagenta));
  EXPECT_EQ(count_all(one, kMagenta), 478 * 478);
}

TEST(RastergridRun, OnePixelCellsAreDrawnAsTyped) {
  // 320 x 240 on the square grid: cells of 479 div 240 = 1 pixel from (159, 119); the grid's lines
  // cover (159, 119)-(479, 360) whole. The point (2, 1) lights the bar from (322, 239) to
  // (321, 238), whose corners come out crossed for a cell of one pixel: (321, 238)-(322, 239).
  const std::string dir = rasterlab::testing::fresh_dir("rastergrid_one_pixel_cells");
  const auto result = rasterlab::testing::run_program(
      RASTERGRID_PATH, {.keys = "320{Enter}240{Enter}2{Enter}1{Enter}{snap one}{Enter}{snap eight}{Enter}0{Enter}"
                                "0{Enter}{Enter}{snap closing}{Enter}",
                        .snapshots = dir});
  EXPECT_EQ(result.status, 0) << result.output;
  const Snapshot one = load_snapshot(dir + "/one.png");
  EXPECT_TRUE(all_pixels(one.page, 321, 238, 322, 239, kMagenta));
  EXPECT_EQ(count_all(one, kMagenta), 4);
  EXPECT_TRUE(all_pixels(one.page, 160, 120, 190, 140, kWhite));  // inside the grid, off the diagonals
  EXPECT_TRUE(all_pixels(one.page, 159, 300, 159, 360, kWhite));  // its left column
  EXPECT_EQ(one.page.at(158, 300), 0);
  EXPECT_EQ(one.page.at(200, 361), 0);  // below its last row
  // The eight images of (2, 1): cell (x, y) paints the 2 x 2 square from (319 + x, 239 - y), so
  // the squares of (2, 1) and (1, 2) share (321, 238), and so on in each quarter: 8 * 4 - 4.
  const Snapshot eight = load_snapshot(dir + "/eight.png");
  EXPECT_EQ(count_all(eight, kMagenta), 28);
  for (auto [x, y] : {std::pair{321, 238}, {321, 241}, {318, 238}, {318, 241}, {322, 239}, {317, 240}, {320, 237},
                      {319, 242}}) {
    EXPECT_EQ(eight.page.at(x, y), kMagenta) << x << "," << y;
  }
}

TEST(RastergridRun, EndsWithStatusThreeWhenTheKeysRunOut) {
  const auto result = rasterlab::testing::run_program(RASTERGRID_PATH, {.keys = "5{Enter}"});
  EXPECT_EQ(result.status, 3) << result.output;
}

// Asked for a window where none can open, the platform falls back to a text terminal, where
// graphics mode cannot be had; the key awaited after the report comes from standard input.
rasterlab::testing::RunResult run_without_graphics() {
  return rasterlab::testing::run_program(
      RASTERGRID_PATH, {.input = "\n",
                        .env = {{"RASTERLAB_DISPLAY", "window"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}});
}

TEST(RastergridRun, ReportsTheGraphicsErrorAndEndsWithStatusOne) {
  const auto result = run_without_graphics();
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_NE(result.output.find("Graphics error No graphics display available"), std::string::npos)
      << result.output;
}

TEST(RastergridRun, GraphicsErrorReportStandsOnALineOfItsOwn) {
  const auto result = run_without_graphics();
  EXPECT_NE(result.output.find("\nGraphics error "), std::string::npos) << result.output;
}

}  // namespace
