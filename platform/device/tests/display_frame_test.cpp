// The window's picture: the hidden page beside the screen, the help overlay in fixed colours.
#include "device/display_frame.h"

#include <gtest/gtest.h>

#include "pixel_art.h"

namespace rasterlab::device {
namespace {

Frame frame_of(const raster::Page& page) {
  Frame frame;
  frame.pixels = page.pixels.data();
  frame.width = page.width;
  frame.height = page.height;
  frame.rgb[3] = 0x00AAAA;
  return frame;
}

TEST(DisplayFrame, WithoutExtrasIsTheScreen) {
  const raster::Page screen = testing::page_from_art({"123", "456"});
  raster::Page out;
  const Frame shown = compose_display(frame_of(screen), DisplayExtras{}, out);
  ASSERT_EQ(shown.width, 3);
  ASSERT_EQ(shown.height, 2);
  EXPECT_TRUE(testing::pixels_match(out, 0, 0, {"123", "456"}));
  EXPECT_EQ(shown.rgb[3], 0x00AAAAu);  // the screen's colours are kept
}

TEST(DisplayFrame, TheHiddenPageStandsToTheRightBehindAGap) {
  const raster::Page screen = testing::page_from_art({"12", "34", "56"});
  const raster::Page hidden = testing::page_from_art({"ab", "cd"});
  raster::Page out;
  DisplayExtras extras;
  extras.hidden = &hidden;
  const Frame shown = compose_display(frame_of(screen), extras, out);
  ASSERT_EQ(shown.width, 2 + kPageGap + 2);
  ASSERT_EQ(shown.height, 3);
  EXPECT_TRUE(testing::pixels_match(out, 0, 0, {"12", "34", "56"}));
  EXPECT_TRUE(testing::pixels_match(out, 2 + kPageGap, 0, {"ab", "cd"}));
  // The gap, and the hidden page's missing third row, are dark grey of the fixed colours.
  for (int x = 2; x < 2 + kPageGap; ++x) EXPECT_EQ(out.at(x, 1), kScreenColours + 8) << x;
  EXPECT_EQ(out.at(2 + kPageGap, 2), kScreenColours + 8);
}

TEST(DisplayFrame, HelpIsABlueBoxWithWhiteTextCentredOnTheScreen) {
  raster::Page screen(40, 60);
  raster::Page out;
  DisplayExtras extras;
  extras.help = {"_"};  // one line of one character: a box of 3 x 3 cells, 24 x 48 pixels
  compose_display(frame_of(screen), extras, out);
  constexpr int kBlue = kScreenColours + 1, kWhite = kScreenColours + 15;
  const int left = (40 - 24) / 2, top = (60 - 48) / 2;
  EXPECT_TRUE(testing::all_pixels(out, left, top, left + 23, top + 15, kBlue));  // the border row
  EXPECT_EQ(out.at(left - 1, top), 0);  // the screen around the box
  EXPECT_EQ(out.at(left + 24, top + 47), 0);
  // The underscore is a white row near the bottom of its cell, the middle one.
  const int cell_left = left + 8, cell_top = top + 16;
  EXPECT_GT(testing::count_pixels(out, cell_left, cell_top, cell_left + 7, cell_top + 15, kWhite), 4);
  EXPECT_EQ(testing::count_pixels(out, cell_left, cell_top, cell_left + 7, cell_top + 7, kWhite), 0);
}

TEST(DisplayFrame, HelpWiderThanTheScreenIsCut) {
  raster::Page screen(16, 16);
  raster::Page out;
  DisplayExtras extras;
  extras.help = {"a line much wider than the screen"};
  const Frame shown = compose_display(frame_of(screen), extras, out);
  EXPECT_EQ(shown.width, 16);
  EXPECT_EQ(shown.height, 16);
  EXPECT_EQ(out.at(0, 0), kScreenColours + 1);
}

}  // namespace
}  // namespace rasterlab::device
