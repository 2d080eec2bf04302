// Straight lines: exact end points, symmetry, patterns, thickness and clipping that moves nothing.
#include <gtest/gtest.h>

#include "pixel_art.h"
#include "raster/line.h"

namespace rasterlab::raster {
namespace {

using testing::pixels_match;

// Draws lines on small pages and compares the result with hand-made art, with a second drawing of
// the same line, or with counted pixels. The parameterised cases fix which pixels a plain line
// sets; the later tests hold patterns, thickness, exclusive or and clipping to the same shape.
// Coordinates passed to draw_line are relative to the canvas origin, while the clip rectangle and
// the art are in page coordinates. Both ends of a line are drawn.
struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
  testing::Art expected;  // the 8 x 5 page after the line in colour 1
};

class LineArt : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineArt, SetsExactlyThesePixels) {
  const LineCase& c = GetParam();
  Page page(8, 5);
  draw_line(Canvas::whole(page), c.x1, c.y1, c.x2, c.y2, Pen{1});
  EXPECT_TRUE(pixels_match(page, 0, 0, c.expected));
  // Drawn the other way round, the same pixels.
  Page reverse(8, 5);
  // Swapping the ends only matters where the ideal line passes exactly between two pixels. In
  // "steep", row 1 falls at x = 1.5 and row 3 at x = 0.5, and both go to the column nearer the
  // bottom end (1 and 0). "steep_right" does the same with 1.5 and 2.5 going to 2 and 3. A tie
  // decided by the drawing direction would fail here.
  draw_line(Canvas::whole(reverse), c.x2, c.y2, c.x1, c.y1, Pen{1});
  EXPECT_EQ(page.pixels, reverse.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineArt,
    ::testing::Values(
        LineCase{"point", 3, 2, 3, 2, {"........", "........", "...1....", "........", "........"}},
        LineCase{"horizontal", 1, 1, 6, 1, {"........", ".111111.", "........", "........", "........"}},
        LineCase{"vertical", 2, 0, 2, 4, {"..1.....", "..1.....", "..1.....", "..1.....", "..1....."}},
        LineCase{"diagonal", 0, 0, 4, 4, {"1.......", ".1......", "..1.....", "...1....", "....1..."}},
        LineCase{"shallow", 0, 0, 7, 2, {"11......", "..1111..", "......11", "........", "........"}},
        LineCase{"steep", 0, 4, 2, 0, {"..1.....", ".1......", ".1......", "1.......", "1......."}},
        LineCase{"steep_right", 1, 0, 3, 4, {".1......", "..1.....", "..1.....", "...1....", "...1...."}},
        LineCase{"short_horizontal", 6, 3, 4, 3, {"........", "........", "........", "....111.", "........"}},
        LineCase{"rising", 0, 3, 7, 1, {"........", "......11", "..1111..", "11......", "........"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Line, LongHorizontalAndVerticalThroughAnOrigin) {
  // A canvas whose origin is (2, 1): caller (0, 0) is page (2, 1).
  Page page(24, 6);
  const Canvas c{&page, 2, 1, Rect{0, 0, 23, 5}};
  draw_line(c, 19, 0, 0, 0, Pen{6});
  // Caller column -1 is page column 1, still inside the clip, so a negative coordinate alone must
  // not drop the line. Rows 4 to 1 become page rows 5 to 2.
  draw_line(c, -1, 4, -1, 1, Pen{3});
  EXPECT_TRUE(pixels_match(page, 0, 0,
                           {"........................", "..66666666666666666666..", ".3......................",
                            ".3......................", ".3......................", ".3......................"}));
}

TEST(Line, SolidLinesAgreeWithTheWalkThatHandlesStylesAndClipping) {
  // Every line between two pixels of a 9 x 7 page: drawn solid with both ends inside, and drawn
  // by exclusive or on a blank page, which takes the general walk, the pixels are the same.
  for (int a = 0; a < 63; ++a) {
    // a and b number the 63 pixels row by row: a % 9 is the column and a / 9 the row. Both
    // directions and single points are covered.
    for (int b = 0; b < 63; ++b) {
      Page solid(9, 7), exclusive(9, 7);
      Pen pen{4};
      draw_line(Canvas::whole(solid), a % 9, a / 9, b % 9, b / 9, pen);
      // On a blank page exclusive or leaves the pen colour only where a pixel is visited once. A
      // second visit would turn it back to 0, so this also catches repeated pixels.
      pen.exclusive_or = true;
      draw_line(Canvas::whole(exclusive), a % 9, a / 9, b % 9, b / 9, pen);
      ASSERT_EQ(solid.pixels, exclusive.pixels) << "(" << a % 9 << ", " << a / 9 << ") - (" << b % 9 << ", "
                                                << b / 9 << ")";
    }
  }
}

TEST(Line, UserPatternStartsAtTheFirstEnd) {
  // 0xA000: first pixel on, second off, third on, then 13 off.
  Page forward(20, 1), backward(20, 1);
  // The pattern is read from its top bit and repeats after 16 pixels. The line has 18 pixels, so
  // pixels 0, 2 and 16 from the first end are on: columns 0, 2, 16 forward and 17, 15, 1 backward.
  Pen pen{2, 0xA000};
  draw_line(Canvas::whole(forward), 0, 0, 17, 0, pen);
  draw_line(Canvas::whole(backward), 17, 0, 0, 0, pen);
  EXPECT_TRUE(pixels_match(forward, 0, 0, {"2.2.............2..."}));
  EXPECT_TRUE(pixels_match(backward, 0, 0, {".2.............2.2.."}));
}

TEST(Line, ThickLinesWidenAcrossTheMajorAxis) {
  Page page(7, 7);
  Pen pen{3};
  // One extra pixel goes on each side of the line and none beyond its ends: row 1 becomes rows 0
  // to 2 but keeps columns 1 to 5.
  pen.thickness = 3;
  draw_line(Canvas::whole(page), 1, 1, 5, 1, pen);
  draw_line(Canvas::whole(page), 3, 4, 3, 6, pen);
  EXPECT_TRUE(pixels_match(page, 0, 0,
                           {".33333.", ".33333.", ".33333.", ".......", "..333..", "..333..", "..333.."}));
}

TEST(Line, ThicknessTwoDrawsOnePixel) {
  Page page(5, 3);
  Pen pen{3};
  pen.thickness = 2;
  draw_line(Canvas::whole(page), 0, 1, 4, 1, pen);
  // Neither neighbouring row is touched.
  EXPECT_TRUE(pixels_match(page, 0, 0, {".....", "33333", "....."}));
}

TEST(Line, ClippingKeepsEveryVisiblePixelInPlace) {
  // The same line drawn on a big page and on a window of it must agree inside the window.
  struct Case { long long x1, y1, x2, y2; };
  // Most of these enter the window between their ends, so clipping must keep the rounding of the
  // full line. The last climbs 2 rows over 7000 columns and stays on caller row 8 (page row 68)
  // throughout the window; a line restarted at the clip edge with fresh rounding could change rows
  // elsewhere.
  const Case cases[] = {{-50, -13, 70, 29}, {-7, 40, 30, -33}, {15, -100, 2, 90}, {-3000, 7, 4000, 9}};
  for (const Case& c : cases) {
    Page big(200, 200), small(200, 200);
    const Canvas whole{&big, 60, 60, Rect{0, 0, 199, 199}};
    // Same origin as the big page, so equal caller coordinates name equal page pixels; only the
    // clip differs.
    const Canvas window{&small, 60, 60, Rect{55, 52, 80, 75}};
    draw_line(whole, c.x1, c.y1, c.x2, c.y2, Pen{5});
    draw_line(window, c.x1, c.y1, c.x2, c.y2, Pen{5});
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 200; ++x) {
        const int expected = window.clip.contains(x, y) ? big.at(x, y) : 0;
        ASSERT_EQ(small.at(x, y), expected) << "line " << c.x1 << "," << c.y1 << " - " << c.x2 << ","
                                            << c.y2 << " at (" << x << ", " << y << ")";
      }
    }
  }
}

TEST(Line, HugeCoordinatesAreClippedNotWrapped) {
  Page page(16, 16);
  const Canvas c = Canvas::whole(page);
  draw_line(c, -30000, 8, 30000, 8, Pen{1});              // crosses: row 8 fully set
  draw_line(c, 2'000'000'000, 3, 2'000'000'001, 3, Pen{2});  // wholly off the page
  // Each axis spans 4,000,000,000, beyond a signed 32-bit integer, yet the slope must stay exactly
  // 1.
  draw_line(c, -2'000'000'000LL, -2'000'000'000LL, 2'000'000'000LL, 2'000'000'000LL, Pen{4});
  for (int x = 0; x < 16; ++x) {
    // The diagonal is drawn after the row, so it owns the shared pixel (8, 8).
    EXPECT_EQ(page.at(x, 8), x == 8 ? 4 : 1) << x;
    EXPECT_EQ(page.at(x, x), 4) << x;
  }
  EXPECT_EQ(testing::count_pixels(page, 0, 0, 15, 15, 2), 0);
}

TEST(Line, ExclusiveOrTwiceRestores) {
  Page page = testing::page_from_art({"12345", "67890"});
  const Page before = page;
  Pen pen{7};
  pen.exclusive_or = true;
  draw_line(Canvas::whole(page), 0, 0, 4, 1, pen);
  // Without this check, a line that drew nothing would pass the comparison below.
  EXPECT_NE(page.pixels, before.pixels);
  draw_line(Canvas::whole(page), 0, 0, 4, 1, pen);
  EXPECT_EQ(page.pixels, before.pixels);
}

TEST(Span, IsClippedToTheCanvas) {
  Page page(6, 2);
  const Canvas c{&page, 1, 0, Rect{1, 0, 4, 1}};
  // The arguments are two columns, a row and a colour. The columns come in descending order: 3 to
  // -10 is page 4 to -9, which the clip cuts to 1 to 4.
  draw_span(c, 3, -10, 1, 9);
  EXPECT_TRUE(pixels_match(page, 0, 0, {"......", ".9999."}));
}

}  // namespace
}  // namespace rasterlab::raster
