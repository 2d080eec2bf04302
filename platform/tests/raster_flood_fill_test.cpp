// Flood fill: bounded by a colour or the clip edge, found before painting, fast on a whole page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "pixel_art.h"
#include "raster/ellipse.h"
#include "raster/flood_fill.h"
#include "raster/line.h"

namespace rasterlab::raster {
namespace {

using testing::pixels_match;

// A region with a comb and a pocket that a scan-line fill must reach from above and below.
const testing::Art kComb{
    "ffffffffffff",  //
    "f...f......f",  //
    "f.f.f.ffff.f",  //
    "f.f.f.f..f.f",  //
    "f.f...f.3f.f",  //
    "f.fffff..f.f",  //
    "f......fff.f",  //
    "ffffffffff.f",  //
    "..2.......ff",  //
};

TEST(FloodFill, FillsEveryFourConnectedPixelUpToTheBorder) {
  Page page = testing::page_from_art(kComb);
  flood_fill(Canvas::whole(page), 1, 1, 15, fill_style(1, 4));
  EXPECT_TRUE(pixels_match(page, 0, 0,
                           {"ffffffffffff",  //
                            "f444f444444f",  //
                            "f4f4f4ffff4f",  //
                            "f4f4f4f..f4f",  //
                            "f4f444f.3f4f",  //
                            "f4fffff..f4f",  //
                            "f444444fff4f",  //
                            "ffffffffff4f",  //
                            "..2.......ff"}));
}

// One-pixel corridors: teeth that hang from a corridor reached from below, a passage back down
// on the far side, a closed pocket and a box that touches the region only at a corner.
TEST(FloodFill, OnePixelCorridorsThatTurnBack) {
  Page page = testing::page_from_art({"ffffffffffffffffffff",  //
                                      "f..................f",  //
                                      "f.ff.ff.ff.ff.ff.f.f",  //
                                      "f.ff.ff.ff.ff.ff.f.f",  //
                                      "f.ff.ff.ff.ff.ff.f.f",  //
                                      "ffffffffffffffffff.f",  //
                                      "f..................f",  //
                                      "f.fff.ffffffffffff.f",  //
                                      "f.f3f.f..........f.f",  //
                                      "f.fff..fffffffffff.f",  //
                                      "f....f.............f",  //
                                      "ffffffffffffffffffff"});
  flood_fill(Canvas::whole(page), 18, 4, 15, fill_style(1, 4));
  EXPECT_TRUE(pixels_match(page, 0, 0,
                           {"ffffffffffffffffffff",  //
                            "f444444444444444444f",  //
                            "f4ff4ff4ff4ff4ff4f4f",  //
                            "f4ff4ff4ff4ff4ff4f4f",  //
                            "f4ff4ff4ff4ff4ff4f4f",  //
                            "ffffffffffffffffff4f",  //
                            "f444444444444444444f",  //
                            "f4fff4ffffffffffff4f",  //
                            "f4f3f4f..........f4f",  //
                            "f4fff44fffffffffff4f",  //
                            "f4444f4444444444444f",  //
                            "ffffffffffffffffffff"}));
}

// The run around a seed in one row of 40, found a word at a time in both directions: border
// pixels on either side of the seed, at and around multiples of eight, or none.
struct RunCase {
  const char* name;
  std::vector<int> borders;
  int seed, lo, hi;  // lo..hi worked out by hand
};

class FloodFillRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(FloodFillRun, StopsAtTheNearestBorderOnEachSide) {
  const RunCase& c = GetParam();
  Page page(40, 1);
  for (int x : c.borders) page.row(0)[x] = 15;
  flood_fill(Canvas::whole(page), c.seed, 0, 15, fill_style(1, 4));
  for (int x = 0; x < 40; ++x) {
    const bool border = std::find(c.borders.begin(), c.borders.end(), x) != c.borders.end();
    const int expected = border ? 15 : x >= c.lo && x <= c.hi ? 4 : 0;
    EXPECT_EQ(page.at(x, 0), expected) << "column " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FloodFillRun,
    ::testing::Values(RunCase{"no_border", {}, 20, 0, 39},
                      RunCase{"seed_at_the_left_edge", {9}, 0, 0, 8},
                      RunCase{"seed_at_the_right_edge", {30}, 39, 31, 39},
                      RunCase{"borders_just_beside_the_seed", {16, 18}, 17, 17, 17},
                      RunCase{"border_ends_a_word", {7, 24}, 8, 8, 23},
                      RunCase{"border_starts_a_word", {8, 32}, 31, 9, 31},
                      RunCase{"several_borders_far_left", {0, 1, 2, 5, 6}, 38, 7, 39},
                      RunCase{"borders_far_on_both_sides", {3, 36}, 20, 4, 35}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FloodFill, FillColourEqualToTheBorderColour) {
  Page page = testing::page_from_art(kComb);
  flood_fill(Canvas::whole(page), 7, 3, 15, fill_style(1, 15));
  EXPECT_TRUE(pixels_match(page, 0, 0,
                           {"ffffffffffff",  //
                            "f...f......f",  //
                            "f.f.f.ffff.f",  //
                            "f.f.f.ffff.f",  //
                            "f.f...ffff.f",  //
                            "f.ffffffff.f",  //
                            "f......fff.f",  //
                            "ffffffffff.f",  //
                            "..2.......ff"}));
}

TEST(FloodFill, DottedPatternDoesNotMisleadTheSearch) {
  // Close dots in the border colour: the region is found first, then painted.
  Page page(16, 8);
  draw_line(Canvas::whole(page), 0, 0, 15, 0, Pen{15});
  draw_line(Canvas::whole(page), 0, 7, 15, 7, Pen{15});
  draw_line(Canvas::whole(page), 0, 0, 0, 7, Pen{15});
  draw_line(Canvas::whole(page), 15, 0, 15, 7, Pen{15});
  flood_fill(Canvas::whole(page), 5, 3, 15, fill_style(9, 15));
  EXPECT_TRUE(pixels_match(page, 0, 0,
                           {"ffffffffffffffff",  //
                            "f..............f",  //
                            "f.f...f...f...ff",  //
                            "f..............f",  //
                            "f...f...f...f..f",  //
                            "f..............f",  //
                            "f.f...f...f...ff",  //
                            "ffffffffffffffff"}));
}

TEST(FloodFill, OpenRegionStopsAtTheClipEdge) {
  Page page = testing::page_from_art({"........", "..f.....", "..f.....", "..f.....", "........"});
  Canvas canvas = Canvas::whole(page);
  canvas.clip = Rect{1, 1, 5, 3};
  canvas.origin_x = 1;
  canvas.origin_y = 1;
  flood_fill(canvas, 3, 1, 15, fill_style(1, 2));  // absolute (4, 2), right of the wall
  EXPECT_TRUE(
      pixels_match(page, 0, 0, {"........", "..f222..", "..f222..", "..f222..", "........"}));
}

TEST(FloodFill, SeedOnTheBorderOrOutsideTheClipPaintsNothing) {
  Page page = testing::page_from_art(kComb);
  const Page before = page;
  flood_fill(Canvas::whole(page), 0, 0, 15, fill_style(1, 4));
  flood_fill(Canvas::whole(page), 12, 3, 15, fill_style(1, 4));
  flood_fill(Canvas::whole(page), -1, 3, 15, fill_style(1, 4));
  flood_fill(Canvas::whole(page), 2000000000, -2000000000, 15, fill_style(1, 4));
  EXPECT_EQ(page.pixels, before.pixels);
}

TEST(FloodFill, WholeEmptyPage) {
  Page page(640, 480);
  flood_fill(Canvas::whole(page), 320, 240, 15, fill_style(1, 14));
  EXPECT_TRUE(testing::all_pixels(page, 0, 0, 639, 479, 14));
  // The same page again, now bounded by nothing of colour 15: the fill repaints it all.
  flood_fill(Canvas::whole(page), 0, 0, 15, fill_style(1, 3));
  EXPECT_TRUE(testing::all_pixels(page, 0, 0, 639, 479, 3));
}

TEST(FloodFill, ArcAndLineFigureIsClosed) {
  // Two half-ellipses joined by four lines to two arcs of a larger ellipse: a closed figure.
  Page page(640, 480);
  const Canvas canvas = Canvas::whole(page);
  const Pen white{15};
  draw_arc(canvas, 230, 390, 270, 450, 10, 60, white);
  draw_arc(canvas, 430, 390, 90, 270, 10, 60, white);
  draw_line(canvas, 230, 330, 270, 365, white);
  draw_line(canvas, 230, 450, 270, 415, white);
  draw_line(canvas, 430, 330, 390, 365, white);
  draw_line(canvas, 430, 450, 390, 415, white);
  draw_arc(canvas, 330, 390, 20, 160, 64, 78, white);
  draw_arc(canvas, 330, 390, 200, 340, 64, 78, white);
  flood_fill(canvas, 240, 350, 15, fill_style(1, 4));
  // Inside: the seed, the centre of the large ellipse, next to the right half-ellipse.
  for (auto [x, y] : {std::pair{240, 350}, {330, 390}, {410, 390}, {330, 314}, {330, 466}}) {
    EXPECT_EQ(page.at(x, y), 4) << x << "," << y;
  }
  // Outside: above the large ellipse's top (row 312), above the upper-left line (y = 347.5 at
  // x = 250), left of the left half-ellipse, right of the right one.
  for (auto [x, y] : {std::pair{330, 311}, {250, 340}, {225, 390}, {435, 390}, {330, 469}}) {
    EXPECT_EQ(page.at(x, y), 0) << x << "," << y;
  }
  // The figure spans columns 230..430 and rows 312..468 (the large ellipse's arcs).
  const int painted = testing::count_pixels(page, 0, 0, 639, 479, 4);
  EXPECT_EQ(painted, testing::count_pixels(page, 231, 313, 429, 467, 4)) << "the fill leaked";
}

// The spans a fill reports are the pixels it painted, each once: the comb's region under a
// clip that cuts it, filled once with spans reported and once without.
TEST(FloodFill, ReportsTheSpansItPainted) {
  Page reported = testing::page_from_art(kComb), plain = reported;
  const Page before = reported;
  Canvas canvas = Canvas::whole(reported);
  canvas.clip = Rect{0, 0, 10, 6};
  std::vector<FilledSpan> spans{{99, 99, 99}};  // cleared first
  flood_fill(canvas, 1, 1, 15, fill_style(1, 4), spans);
  Canvas plain_canvas = canvas;
  plain_canvas.page = &plain;
  flood_fill(plain_canvas, 1, 1, 15, fill_style(1, 4));
  ASSERT_EQ(reported.pixels, plain.pixels);
  ASSERT_FALSE(spans.empty());
  EXPECT_EQ(spans.front().y, 1);  // the seed's span comes first
  EXPECT_LE(spans.front().left, 1);
  EXPECT_GE(spans.front().right, 1);
  std::vector<int> times(before.pixels.size(), 0);
  for (const FilledSpan& span : spans) {
    for (int x = span.left; x <= span.right; ++x) ++times[static_cast<std::size_t>(span.y * before.width + x)];
  }
  for (int y = 0; y < before.height; ++y) {
    for (int x = 0; x < before.width; ++x) {
      const auto at = static_cast<std::size_t>(y * before.width + x);
      EXPECT_EQ(times[at], reported.pixels[at] != before.pixels[at] ? 1 : 0) << x << ", " << y;
    }
  }
  flood_fill(canvas, 0, 0, 15, fill_style(1, 4), spans);  // a seed on the border paints nothing
  EXPECT_TRUE(spans.empty());
}

// While a window or a recording counts pixels, a fill counts the pixels it changed from its own
// spans: as many as differ between the page before and after, and the same page as a fill that
// does not count. Pixels that already hold what the fill paints are no change.
TEST(FloodFill, CountsThePixelsItChanged) {
  struct Case {
    const char* what;
    testing::Art art;
    Rect clip;
    long long x, y;
    FillStyle style;
    std::uint64_t changed;  // worked out by hand from the art
  };
  const std::vector<Case> cases = {
      {"a solid fill of the comb", kComb, Rect{0, 0, 11, 8}, 1, 1, fill_style(1, 4), 32},
      {"part of the region already the fill colour", {"f....f", "f4444f", "f....f"}, Rect{0, 0, 5, 2}, 1, 0,
       fill_style(1, 4), 8},
      {"a pattern that paints some pixels with index 0", {"f....f", "f3333f", "f....f"}, Rect{0, 0, 5, 2}, 2, 1,
       fill_style(2, 5), 8},
      {"the same colour again", {"f444f", "f444f"}, Rect{0, 0, 4, 1}, 2, 0, fill_style(1, 4), 0},
      {"cut by the clip", kComb, Rect{0, 0, 10, 6}, 1, 1, fill_style(1, 4), 31},
      {"a seed on the border", kComb, Rect{0, 0, 11, 8}, 0, 0, fill_style(1, 4), 0},
  };
  for (const Case& c : cases) {
    Page counted = testing::page_from_art(c.art), plain = counted;
    const Page before = counted;
    Canvas canvas = Canvas::whole(counted);
    canvas.clip = c.clip;
    const std::uint64_t changed = flood_fill_counted(canvas, c.x, c.y, 15, c.style);
    Canvas plain_canvas = canvas;
    plain_canvas.page = &plain;
    flood_fill(plain_canvas, c.x, c.y, 15, c.style);
    EXPECT_EQ(counted.pixels, plain.pixels) << c.what;
    std::uint64_t differ = 0;
    for (std::size_t i = 0; i < before.pixels.size(); ++i) differ += before.pixels[i] != counted.pixels[i];
    EXPECT_EQ(changed, differ) << c.what;
    EXPECT_EQ(changed, c.changed) << c.what;
  }
}

}  // namespace
}  // namespace rasterlab::raster
