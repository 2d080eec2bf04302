// Filled polygons: pixel centres inside by the even-odd rule, degenerate and huge input.
#include <gtest/gtest.h>

#include <vector>

#include "pixel_art.h"
#include "raster/line.h"
#include "raster/polygon.h"

namespace rasterlab::raster {
namespace {

using testing::pixels_match;

// Fills polygons in colour 1 on blank pages and checks single pixels, whole pages or pixel counts.
// On each row the edges' crossings are paired from left to right, and the pixels between the two
// of a pair are set. A crossing exactly on a pixel centre counts as inside at either end, whereas
// the polygon's bottom row stays empty. The point list is closed implicitly, its last point
// joining the first.
const FillStyle kSolid1 = fill_style(1, 1);

// Each call starts from a blank page, so colour 1 can only come from the fill.
Page filled(int w, int h, const std::vector<Point>& points) {
  Page page(w, h);
  fill_polygon(Canvas::whole(page), points, kSolid1);
  return page;
}

// The right end is rounded down to a whole column: 5.5 gives columns 1 to 5 on row 2, and 4 keeps
// column 4 on row 3.
TEST(Polygon, RightTriangleFillsCentresInsideAboveItsBottomRow) {
  // Hypotenuse x = 7 - 1.5 (y - 1): rows 1..4 end at 7, 5.5, 4, 2.5.
  EXPECT_TRUE(pixels_match(
      filled(9, 7, {{1, 1}, {7, 1}, {1, 5}}), 0, 0,
      {".........", ".1111111.", ".11111...", ".1111....", ".11......", ".........", "........."}));
}

// Row 3 has crossings at 0, 3, 5 and 8, which give 0 to 3 and 5 to 8. On row 0 each pair meets in
// one point and still sets that pixel.
TEST(Polygon, BowTieFillsBothTriangles) {
  EXPECT_TRUE(pixels_match(filled(9, 9, {{0, 0}, {8, 8}, {8, 0}, {0, 8}}), 0, 0,
                           {"1.......1", "11.....11", "111...111", "1111.1111", "111111111",
                            "1111.1111", "111...111", "11.....11", "........."}));
}

TEST(Polygon, EvenOddLeavesTheCentreOfAStarOpen) {
  // Star through every second point of a pentagon of radius 20 about (20, 20).
  const std::vector<Point> star{{20, 0}, {32, 36}, {1, 14}, {39, 14}, {8, 36}};
  // Row 20 is crossed near 9.5, 13.3, 26.7 and 30.5, so column 20 falls in the gap between the two
  // pairs. Row 35 is crossed near 8.3, 9.4, 30.6 and 31.7, again leaving column 20 out.
  const Page page = filled(41, 41, star);
  EXPECT_EQ(page.at(20, 20), 0);  // inside the inner pentagon: two edges to the left
  EXPECT_EQ(page.at(20, 4), 1);   // the top point
  EXPECT_EQ(page.at(5, 15), 1);   // the left point
  EXPECT_EQ(page.at(20, 35), 0);  // between the two lower points
}

TEST(Polygon, DegenerateInputFillsAtMostItsOutline) {
  // Two points paint nothing at all, not even pixels on the segment, unlike the three-point
  // collinear path below, which may.
  EXPECT_EQ(testing::count_pixels(filled(12, 12, {{1, 1}, {9, 9}}), 0, 0, 11, 11, 1), 0);
  EXPECT_EQ(
      testing::count_pixels(filled(12, 12, {{3, 3}, {3, 3}, {3, 3}, {3, 3}}), 0, 0, 11, 11, 1), 0);
  EXPECT_EQ(testing::count_pixels(filled(12, 12, {{1, 4}, {9, 4}, {5, 4}}), 0, 0, 11, 11, 1), 0);
  EXPECT_EQ(testing::count_pixels(filled(12, 12, {}), 0, 0, 11, 11, 1), 0);
  // A collinear path: only pixels of the segment itself.
  const Page line = filled(12, 12, {{0, 0}, {5, 5}, {10, 10}});
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      if (x != y) {
        EXPECT_EQ(line.at(x, y), 0) << x << "," << y;
      }
    }
  }
}

TEST(Polygon, ManyPointsOnOneEdgeChangeNothing) {
  std::vector<Point> many{{1, 1}};
  // The points jump between columns 1 and 6 along row 1. Horizontal edges must add no crossings,
  // or the pairing on that row would go wrong.
  for (int i = 0; i < 100000; ++i) many.push_back(Point{1 + (i % 2) * 5, 1});
  many.push_back({6, 1});
  many.push_back({6, 5});
  many.push_back({1, 5});
  EXPECT_EQ(filled(8, 7, many).pixels, filled(8, 7, {{1, 1}, {6, 1}, {6, 5}, {1, 5}}).pixels);
  EXPECT_TRUE(testing::all_pixels(filled(8, 7, many), 1, 1, 6, 4, 1));
  // Columns 1 to 6 on rows 1 to 4 make 24; row 5 is the bottom row and stays empty.
  EXPECT_EQ(testing::count_pixels(filled(8, 7, many), 0, 0, 7, 6, 1), 24);
}

TEST(Polygon, FillStaysInsideItsOutline) {
  const std::vector<std::vector<Point>> shapes{{{2, 3}, {37, 9}, {20, 30}},
                                               {{5, 5}, {35, 2}, {30, 28}, {12, 20}, {3, 33}},
                                               {{38, 1}, {1, 20}, {38, 38}}};
  for (const auto& shape : shapes) {
    Page fill = filled(40, 40, shape), outline(40, 40);
    for (std::size_t i = 0; i < shape.size(); ++i) {
      const Point& p = shape[i];
      const Point& q = shape[(i + 1) % shape.size()];
      draw_line(Canvas::whole(outline), p.x, p.y, q.x, q.y, Pen{2});
    }
    for (int y = 0; y < 40; ++y) {
      // A row without outline pixels keeps lo above hi, so a filled pixel there fails.
      int lo = 40, hi = -1;
      for (int x = 0; x < 40; ++x) {
        if (outline.at(x, y)) lo = std::min(lo, x), hi = std::max(hi, x);
      }
      for (int x = 0; x < 40; ++x) {
        if (fill.at(x, y)) {
          EXPECT_TRUE(x >= lo && x <= hi) << x << "," << y;
        }
      }
    }
  }
}

TEST(Polygon, HugeCoordinatesAreClippedNotOverflowed) {
  // The sides cross rows 0 to 7 near x = -1,000,000,000 and 1,000,000,000, so the page is covered
  // completely, although the width of 4,000,000,000 does not fit 32 bits.
  const Page page =
      filled(16, 8, {{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}});
  EXPECT_TRUE(testing::all_pixels(page, 0, 0, 15, 7, 1));
  EXPECT_EQ(
      testing::count_pixels(filled(16, 8, {{30000, 0}, {30010, 0}, {30000, 5}}), 0, 0, 15, 7, 1),
      0);
  // This triangle would overlap the page, but a coordinate of 2^50 makes the whole polygon paint
  // nothing instead of being clipped.
  EXPECT_EQ(testing::count_pixels(filled(16, 8, {{0, 0}, {1LL << 50, 0}, {0, 5}}), 0, 0, 15, 7, 1),
            0);
}

TEST(Polygon, ClippedThroughAViewport) {
  Page page(8, 6);
  Canvas canvas = Canvas::whole(page);
  canvas.origin_x = 2;
  canvas.origin_y = 1;
  // The clip is in page coordinates with inclusive edges. The square, moved by the origin, spans
  // columns -8 to 12 and rows -9 to 11, so the clip alone shapes the result.
  canvas.clip = Rect{2, 1, 5, 3};
  fill_polygon(canvas, std::vector<Point>{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}, kSolid1);
  EXPECT_TRUE(pixels_match(
      page, 0, 0, {"........", "..1111..", "..1111..", "..1111..", "........", "........"}));
}

}  // namespace
}  // namespace rasterlab::raster
