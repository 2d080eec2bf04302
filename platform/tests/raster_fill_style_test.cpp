// Fill styles and bars: opaque patterns aligned to the page, corners in either order, clipping.
#include <gtest/gtest.h>

#include "pixel_art.h"
#include "raster/bar.h"
#include "raster/fill_style.h"

namespace rasterlab::raster {
namespace {

using testing::pixels_match;

// The bar starts at column 1 and row 1, so the dots due on row 0 and in column 0 fall outside it.
// Its first dot is at x = 2 on row 2, and the pattern repeats after eight columns, which brings
// the dot at x = 10.
TEST(FillStyle, CloseDotsGiveTheirExactDotPositions) {
  // Rows 0x88, 0x00, 0x22, 0x00: dots at x = 0, 4 on rows 0 and 4, at x = 2, 6 on rows 2 and 6.
  Page page(12, 8);
  fill_rect(Canvas::whole(page), 1, 1, 10, 6, fill_style(9, 5));
  EXPECT_TRUE(pixels_match(page, 0, 0,
                           {"............",  //
                            "............",  //
                            "..5...5...5.",  //
                            "............",  //
                            "....5...5...",  //
                            "............",  //
                            "..5...5...5.",  //
                            "............"}));
}

TEST(FillStyle, PatternsAreOpaque) {
  // The page starts full of colour 7 so that a clear pattern bit shows: it must write 0 over the
  // 7, not leave it.
  Page page = testing::page_from_art({"7777", "7777"});
  fill_rect(Canvas::whole(page), 0, 0, 3, 1, fill_style(11, 3));  // rows 0xCC, 0x33
  EXPECT_TRUE(pixels_match(page, 0, 0, {"33..", "..33"}));
  // Pattern 0 has no set bits, so its colour 3 never appears and the bar erases what the previous
  // fill drew.
  fill_rect(Canvas::whole(page), 0, 0, 3, 1, fill_style(0, 3));
  EXPECT_TRUE(pixels_match(page, 0, 0, {"....", "...."}));
}

TEST(FillStyle, PatternsAlignToThePageNotToTheShape) {
  // Two bars side by side, and a bar drawn through an offset viewport, match one bar drawn whole.
  const FillStyle style = fill_style(3, 4);
  Page whole(16, 10), halves(16, 10), offset(16, 10);
  fill_rect(Canvas::whole(whole), 0, 0, 15, 9, style);
  fill_rect(Canvas::whole(halves), 0, 0, 6, 9, style);
  // Column 7 is no multiple of eight, so a pattern counted from the bar's own left edge would be
  // shifted here and differ from the whole bar.
  fill_rect(Canvas::whole(halves), 7, 0, 15, 9, style);
  Canvas shifted = Canvas::whole(offset);
  shifted.origin_x = 3;
  shifted.origin_y = 5;
  // With the origin at (3, 5) these corners land on page pixels (0, 0) and (15, 9), the same area
  // as the whole bar. A pattern that followed the origin would be off by three columns and five
  // rows.
  fill_rect(shifted, -3, -5, 12, 4, style);
  EXPECT_EQ(whole.pixels, halves.pixels);
  EXPECT_EQ(whole.pixels, offset.pixels);
  // Thin "/" lines: row y has its pixel at x = 7 - (y & 7).
  EXPECT_TRUE(pixels_match(whole, 0, 0, {".......4.......4", "......4.......4."}));
}

TEST(FillStyle, UserPatternAndColourMasking) {
  Page page(8, 2);
  // Only the low four bits of the colour count: 0x1E becomes 14, drawn as 'e'. The high bit of a
  // pattern byte is the leftmost pixel, so 0xF0 fills columns 0 to 3.
  fill_rect(Canvas::whole(page), 0, 0, 7, 1,
            user_fill_style({0xF0, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F}, 0x1E));
  EXPECT_TRUE(pixels_match(page, 0, 0, {"eeee....", "....eeee"}));
}

TEST(FillStyle, OnlyPatternsZeroToElevenArePredefined) {
  EXPECT_TRUE(is_fill_pattern(0));
  EXPECT_TRUE(is_fill_pattern(11));
  EXPECT_FALSE(is_fill_pattern(12));
  EXPECT_FALSE(is_fill_pattern(-1));
}

// Two opposite corners of a bar, both inclusive; l may exceed r and t may exceed b.
struct BarCase {
  const char* name;
  long long l, t, r, b;
};

class BarCorners : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarCorners, AnyCornerOrderFillsTheSameRectangle) {
  const BarCase& c = GetParam();
  Page page(6, 5);
  fill_rect(Canvas::whole(page), c.l, c.t, c.r, c.b, fill_style(1, 2));
  EXPECT_TRUE(pixels_match(page, 0, 0, {"......", ".222..", ".222..", "......", "......"}));
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Bars, BarCorners,
                         ::testing::Values(BarCase{"top_left_first", 1, 1, 3, 2},
                                           BarCase{"bottom_right_first", 3, 2, 1, 1},
                                           BarCase{"top_right_first", 3, 1, 1, 2},
                                           BarCase{"bottom_left_first", 1, 2, 3, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Bar, ClipsToTheClipRectangleAndSurvivesHugeCorners) {
  Page page(6, 4);
  Canvas canvas = Canvas::whole(page);
  canvas.clip = Rect{1, 1, 4, 2};
  fill_rect(canvas, -2000000000, -2000000000, 2000000000, 2000000000, fill_style(1, 9));
  EXPECT_TRUE(pixels_match(page, 0, 0, {"......", ".9999.", ".9999.", "......"}));
  // Both x corners lie beyond a 32-bit int and to the right of the clip, so the nines must stay; a
  // stray pixel would show as 1.
  fill_rect(canvas, 3000000000LL, 0, 4000000000LL, 3, fill_style(1, 1));
  EXPECT_TRUE(pixels_match(page, 0, 0, {"......", ".9999.", ".9999.", "......"}));
}

}  // namespace
}  // namespace rasterlab::raster
