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

// The hidden page beside the screen sits below a band that names both, so that neither is
// covered; the band is as wide as the whole picture.
TEST(DisplayFrame, TheHiddenPageStandsToTheRightBehindAGapBelowTheBand) {
  const raster::Page screen = testing::page_from_art({"12", "34", "56"});
  const raster::Page hidden = testing::page_from_art({"ab", "cd"});
  raster::Page out;
  DisplayExtras extras;
  extras.hidden = &hidden;
  const Frame shown = compose_display(frame_of(screen), extras, out);
  ASSERT_EQ(shown.width, 2 + kPageGap + 2);
  ASSERT_EQ(shown.height, kLabelBand + 3);
  EXPECT_TRUE(shown.temporary) << "the window must get its size back when the view goes";
  EXPECT_TRUE(testing::pixels_match(out, 0, kLabelBand, {"12", "34", "56"}));
  EXPECT_TRUE(testing::pixels_match(out, 2 + kPageGap, kLabelBand, {"ab", "cd"}));
  // The gap, the hidden page's missing third row and the empty band are dark grey of the fixed
  // colours.
  for (int x = 2; x < 2 + kPageGap; ++x) EXPECT_EQ(out.at(x, kLabelBand + 1), kScreenColours + 8) << x;
  EXPECT_EQ(out.at(2 + kPageGap, kLabelBand + 2), kScreenColours + 8);
  EXPECT_TRUE(testing::all_pixels(out, 0, 0, shown.width - 1, kLabelBand - 1, kScreenColours + 8));
}

// Each page's words stand over its own left edge, white on the band's grey, and cover nothing of
// either page.
TEST(DisplayFrame, TheBandNamesEachPageOverItsOwnHalf) {
  raster::Page screen(64, 20), hidden(64, 20);
  raster::Page out;
  DisplayExtras extras;
  extras.hidden = &hidden;
  extras.screen_label = "AAAA";  // 32 pixels: the left page's first half
  extras.hidden_label = "B";
  compose_display(frame_of(screen), extras, out);
  constexpr int kWhite = kScreenColours + 15;
  const int right = 64 + kPageGap;
  EXPECT_GT(testing::count_pixels(out, 0, 0, 31, kLabelBand - 1, kWhite), 20);
  EXPECT_EQ(testing::count_pixels(out, 32, 0, right - 1, kLabelBand - 1, kWhite), 0);
  EXPECT_GT(testing::count_pixels(out, right, 0, right + 7, kLabelBand - 1, kWhite), 5);
  EXPECT_EQ(testing::count_pixels(out, right + 8, 0, out.width - 1, kLabelBand - 1, kWhite), 0);
  EXPECT_TRUE(testing::all_pixels(out, 0, kLabelBand, 63, kLabelBand + 19, 0));
  EXPECT_TRUE(testing::all_pixels(out, right, kLabelBand, right + 63, kLabelBand + 19, 0));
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

// The cell height of the help: the largest font whose box (the lines and a border row above and
// below) fits the screen's height; 8 when none does.
struct HelpFit {
  const char* name;
  std::size_t lines;
  int height;
  int cell;
  friend void PrintTo(const HelpFit& c, std::ostream* out) { *out << c.name; }
};

class HelpCellHeight : public ::testing::TestWithParam<HelpFit> {};

TEST_P(HelpCellHeight, IsTheLargestThatFits) {
  const HelpFit& c = GetParam();
  EXPECT_EQ(help_cell_height(c.lines, c.height), c.cell);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, HelpCellHeight,
    ::testing::Values(HelpFit{"VgaScreenTakes16", 23, 480, 16},           // 25 x 16 = 400
                      HelpFit{"EgaScreenExactlyHolds14", 23, 350, 14},    // 25 x 14 = 350
                      HelpFit{"EgaScreenOneLineTooMany", 24, 350, 8},     // 26 x 14 = 364
                      HelpFit{"TextScreenTakes16", 23, 400, 16},
                      HelpFit{"TooSmallForAnyKeeps8", 1, 16, 8}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// 23 lines on a 640 x 350 screen: the box is 25 rows of 14 pixels and every line is inside it,
// the last one too (the bottom border row under it is blue throughout).
TEST(DisplayFrame, HelpFitsA640By350Screen) {
  raster::Page screen(640, 350);
  raster::Page out;
  DisplayExtras extras;
  for (int i = 0; i < 23; ++i) extras.help.push_back("line");
  compose_display(frame_of(screen), extras, out);
  constexpr int kBlue = kScreenColours + 1, kWhite = kScreenColours + 15;
  const int left = (640 - 8 * 6) / 2;
  EXPECT_TRUE(testing::all_pixels(out, left, 0, left + 47, 13, kBlue));      // the top border row
  EXPECT_TRUE(testing::all_pixels(out, left, 336, left + 47, 349, kBlue));   // the bottom one
  EXPECT_GT(testing::count_pixels(out, left + 8, 322, left + 39, 335, kWhite), 20);  // "line", the last
}

TEST(DisplayFrame, FooterAtTheBottomOrTheTop) {
  raster::Page screen(16, 40);
  raster::Page out;
  DisplayExtras extras;
  extras.footer = {"ab"};
  constexpr int kBlue = kScreenColours + 1;
  compose_display(frame_of(screen), extras, out);
  EXPECT_GT(testing::count_pixels(out, 0, 24, 15, 39, kBlue), 100);
  EXPECT_TRUE(testing::all_pixels(out, 0, 0, 15, 23, 0));
  extras.footer_on_top = true;
  compose_display(frame_of(screen), extras, out);
  EXPECT_GT(testing::count_pixels(out, 0, 0, 15, 15, kBlue), 100);
  EXPECT_TRUE(testing::all_pixels(out, 0, 16, 15, 39, 0));
}

// The source lines stand across the side the footer leaves free, their marked line black on
// yellow, or against the footer when there they would hide the change shown; on a screen too low
// for both at 16 pixels a line they take 8.
TEST(DisplayFrame, SourceLinesOppositeTheFooterWithTheirLineMarked) {
  constexpr int kBlue = kScreenColours + 1, kYellow = kScreenColours + 14;
  raster::Page out;
  DisplayExtras extras;
  extras.footer = {"f"};
  extras.source = SourcePanel{{"h", "a", "b"}, 2};
  const raster::Page screen(16, 120);
  compose_display(frame_of(screen), extras, out);
  EXPECT_GT(testing::count_pixels(out, 0, 0, 15, 31, kBlue), 300);      // the heading and line "a"
  EXPECT_GT(testing::count_pixels(out, 0, 32, 15, 47, kYellow), 150);   // "b", marked
  EXPECT_GT(testing::count_pixels(out, 0, 0, 15, 15, kYellow), 0);      // the heading's letter
  EXPECT_TRUE(testing::all_pixels(out, 0, 48, 15, 103, 0));             // the screen between
  EXPECT_GT(testing::count_pixels(out, 0, 104, 15, 119, kBlue), 150);   // the footer
  extras.footer_on_top = true;
  compose_display(frame_of(screen), extras, out);
  EXPECT_GT(testing::count_pixels(out, 0, 0, 15, 15, kBlue), 150);
  EXPECT_TRUE(testing::all_pixels(out, 0, 16, 15, 71, 0));
  EXPECT_GT(testing::count_pixels(out, 0, 104, 15, 119, kYellow), 150);
  extras.source.clear_row = 110;  // where they would stand: they go below the footer
  compose_display(frame_of(screen), extras, out);
  EXPECT_GT(testing::count_pixels(out, 0, 48, 15, 63, kYellow), 150);
  EXPECT_TRUE(testing::all_pixels(out, 0, 64, 15, 119, 0));
  extras.footer_on_top = false;
  extras.source.clear_row = 20;  // and here above the footer at the bottom
  compose_display(frame_of(screen), extras, out);
  EXPECT_TRUE(testing::all_pixels(out, 0, 0, 15, 55, 0));
  EXPECT_GT(testing::count_pixels(out, 0, 56, 15, 71, kBlue), 150);     // the heading
  EXPECT_GT(testing::count_pixels(out, 0, 88, 15, 103, kYellow), 150);  // "b", marked
  EXPECT_GT(testing::count_pixels(out, 0, 104, 15, 119, kBlue), 150);   // the footer
  extras.source.clear_row = -1;
  const raster::Page low(16, 60);  // a footer line and three source lines at 16 would take 64
  compose_display(frame_of(low), extras, out);
  EXPECT_GT(testing::count_pixels(out, 0, 16, 15, 23, kYellow), 60);
  EXPECT_TRUE(testing::all_pixels(out, 0, 24, 15, 43, 0));
}

// The corner label is as long as its text and a blank either side, one cell high.
TEST(DisplayFrame, CornerLabelCoversOnlyItsCells) {
  raster::Page screen(80, 40);
  raster::Page out;
  DisplayExtras extras;
  extras.corner_label = "x";
  constexpr int kBlue = kScreenColours + 1, kWhite = kScreenColours + 15;
  compose_display(frame_of(screen), extras, out);
  EXPECT_EQ(testing::count_pixels(out, 0, 0, 23, 15, kBlue) + testing::count_pixels(out, 0, 0, 23, 15, kWhite), 24 * 16);
  EXPECT_TRUE(testing::all_pixels(out, 24, 0, 79, 39, 0));
  EXPECT_TRUE(testing::all_pixels(out, 0, 16, 23, 39, 0));
}

// The cursor is a bar in one of the screen's own colours, cut at the screen's edge.
TEST(DisplayFrame, CursorBarInTheScreensColour) {
  const raster::Page screen = testing::page_from_art({"1111", "1111", "1111"});
  raster::Page out;
  DisplayExtras extras;
  extras.cursor = ScreenBar{2, 1, 8, 1, 7};
  compose_display(frame_of(screen), extras, out);
  EXPECT_TRUE(testing::pixels_match(out, 0, 0, {"1111", "1177", "1111"}));
}

}  // namespace
}  // namespace rasterlab::device
