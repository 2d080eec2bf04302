// Flood fill: bounded by a colour or the clip edge, found before painting, fast on a whole page.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace rasterlab::raster
