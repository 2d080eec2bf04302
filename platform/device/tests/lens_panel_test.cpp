// The lens's picture from text-art fixtures: magnified squares, grid lines, the outlined pixel,
// the page's edges and corners, the dots; its place beside the picture or over a corner.
#include "device/lens_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/display_frame.h"
#include "pixel_art.h"

namespace rasterlab::device {
namespace {

// Screen indices as the pixel art writes them; the lens's own colours as letters.
char letter(std::uint8_t index) {
  if (index < kScreenColours) return "0123456789abcdef"[index];
  switch (index) {
    case kLensBackground: return 'B';
    case kLensGrid: return 'G';
    case kLensOutline: return 'Y';
    case kLensDotCentre: return 'W';
    case kLensDotRing: return 'K';
    default: return '?';
  }
}

std::vector<std::string> art(const raster::Page& page) {
  std::vector<std::string> rows;
  for (int y = 0; y < page.height; ++y) {
    std::string row;
    for (int x = 0; x < page.width; ++x) row += letter(page.at(x, y));
    rows.push_back(row);
  }
  return rows;
}

// Three by three pixels, each a square of 3 behind grid lines of 1, a margin of 1, no text:
// 15 x 15. Squares start at 2, 6 and 10; grid lines are at 1, 5, 9 and 13.
LensGeometry tiny() { return LensGeometry{3, 3, 3, 1, 1, 0}; }

const testing::Art kPage = {"1234",
                            "5678",
                            "9abc"};

TEST(LensPanel, TheSizesOfTheRealLens) {
  const LensGeometry g;  // 21 x 15 pixels of 12 behind lines of 2, 7 lines of text
  EXPECT_EQ(lens_width(g), 4 + 21 * 14 + 2 + 4);
  EXPECT_EQ(lens_height(g), 4 + 15 * 14 + 2 + 4 + 7 * 16 + 4);
  EXPECT_EQ(lens_columns(g), 37u);
  const raster::Rect area = lens_area(g, 100, 50);
  EXPECT_EQ(area.left, 90);
  EXPECT_EQ(area.right, 110);
  EXPECT_EQ(area.top, 43);
  EXPECT_EQ(area.bottom, 57);
}

struct Case {
  const char* name;
  int x, y;
  std::vector<std::string> expected;
};

class TinyLens : public ::testing::TestWithParam<Case> {};

TEST_P(TinyLens, MagnifiesTheNeighbourhood) {
  const raster::Page page = testing::page_from_art(kPage);
  raster::Page out;
  draw_lens(tiny(), page, GetParam().x, GetParam().y, {}, {}, out);
  EXPECT_EQ(art(out), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pointers, TinyLens,
    ::testing::Values(
        // Inside: the eight neighbours all round, the middle one outlined in its grid lines.
        Case{"inside", 1, 1,
             {"BBBBBBBBBBBBBBB",
              "BGGGGGGGGGGGGGB",
              "BG111G222G333GB",
              "BG111G222G333GB",
              "BG111G222G333GB",
              "BGGGGYYYYYGGGGB",
              "BG555Y666Y777GB",
              "BG555Y666Y777GB",
              "BG555Y666Y777GB",
              "BGGGGYYYYYGGGGB",
              "BG999GaaaGbbbGB",
              "BG999GaaaGbbbGB",
              "BG999GaaaGbbbGB",
              "BGGGGGGGGGGGGGB",
              "BBBBBBBBBBBBBBB"}},
        // The top-left corner: the row above and the column left of the page are grid colour.
        Case{"top-left", 0, 0,
             {"BBBBBBBBBBBBBBB",
              "BGGGGGGGGGGGGGB",
              "BGGGGGGGGGGGGGB",
              "BGGGGGGGGGGGGGB",
              "BGGGGGGGGGGGGGB",
              "BGGGGYYYYYGGGGB",
              "BGGGGY111Y222GB",
              "BGGGGY111Y222GB",
              "BGGGGY111Y222GB",
              "BGGGGYYYYYGGGGB",
              "BGGGGG555G666GB",
              "BGGGGG555G666GB",
              "BGGGGG555G666GB",
              "BGGGGGGGGGGGGGB",
              "BBBBBBBBBBBBBBB"}},
        // The bottom-right corner.
        Case{"bottom-right", 3, 2,
             {"BBBBBBBBBBBBBBB",
              "BGGGGGGGGGGGGGB",
              "BG777G888GGGGGB",
              "BG777G888GGGGGB",
              "BG777G888GGGGGB",
              "BGGGGYYYYYGGGGB",
              "BGbbbYcccYGGGGB",
              "BGbbbYcccYGGGGB",
              "BGbbbYcccYGGGGB",
              "BGGGGYYYYYGGGGB",
              "BGGGGGGGGGGGGGB",
              "BGGGGGGGGGGGGGB",
              "BGGGGGGGGGGGGGB",
              "BGGGGGGGGGGGGGB",
              "BBBBBBBBBBBBBBB"}},
        // The right edge, middle row: one column off the page.
        Case{"right edge", 3, 1,
             {"BBBBBBBBBBBBBBB",
              "BGGGGGGGGGGGGGB",
              "BG333G444GGGGGB",
              "BG333G444GGGGGB",
              "BG333G444GGGGGB",
              "BGGGGYYYYYGGGGB",
              "BG777Y888YGGGGB",
              "BG777Y888YGGGGB",
              "BG777Y888YGGGGB",
              "BGGGGYYYYYGGGGB",
              "BGbbbGcccGGGGGB",
              "BGbbbGcccGGGGGB",
              "BGbbbGcccGGGGGB",
              "BGGGGGGGGGGGGGB",
              "BBBBBBBBBBBBBBB"}}),
    [](const ::testing::TestParamInfo<Case>& param_info) {
      std::string name = param_info.param.name;
      for (char& c : name) {
        if (c == ' ' || c == '-') c = '_';
      }
      return name;
    });

// Marked pixels get a dot in the middle of their square; pixels off the page get none.
TEST(LensPanel, MarkedPixelsGetADot) {
  const raster::Page page = testing::page_from_art(kPage);
  raster::Page out;
  // Page rows 0-2, columns -1 to 1; the first is off the page.
  const std::vector<char> marked = {1, 1, 1,
                                    0, 1, 1,
                                    0, 0, 1};
  draw_lens(tiny(), page, 0, 1, marked, {}, out);
  EXPECT_EQ(art(out), (std::vector<std::string>{"BBBBBBBBBBBBBBB",
                                                "BGGGGGGGGGGGGGB",
                                                "BGGGGG111G222GB",
                                                "BGGGGG1W1G2W2GB",
                                                "BGGGGG111G222GB",
                                                "BGGGGYYYYYGGGGB",
                                                "BGGGGY555Y666GB",
                                                "BGGGGY5W5Y6W6GB",
                                                "BGGGGY555Y666GB",
                                                "BGGGGYYYYYGGGGB",
                                                "BGGGGG999GaaaGB",
                                                "BGGGGG999GaWaGB",
                                                "BGGGGG999GaaaGB",
                                                "BGGGGGGGGGGGGGB",
                                                "BBBBBBBBBBBBBBB"}));
}

// At full size: 12 x 12 squares, lines of 2, the outline two wide all round the middle square,
// a dot of 4 (black round a white 2 x 2) in a marked square, and the text below in white.
TEST(LensPanel, TheRealLensSquaresLinesDotAndText) {
  const LensGeometry g;
  raster::Page page(40, 30);
  page.row(20)[30] = 4;  // the pointer's pixel
  page.row(20)[31] = 6;  // right of it, marked
  std::vector<char> marked(21 * 15, 0);
  marked[7 * 21 + 11] = 1;
  raster::Page out;
  draw_lens(g, page, 30, 20, marked, {"", "_"}, out);
  ASSERT_EQ(out.width, lens_width(g));
  ASSERT_EQ(out.height, lens_height(g));
  const int left = 4 + 2 + 10 * 14, top = 4 + 2 + 7 * 14;  // the middle square: 150, 104
  EXPECT_TRUE(testing::all_pixels(out, left, top, left + 11, top + 11, 4));
  EXPECT_TRUE(testing::all_pixels(out, left - 2, top - 2, left + 13, top - 1, kLensOutline));    // above
  EXPECT_TRUE(testing::all_pixels(out, left - 2, top + 12, left + 13, top + 13, kLensOutline));  // below
  EXPECT_TRUE(testing::all_pixels(out, left - 2, top, left - 1, top + 11, kLensOutline));        // left
  EXPECT_TRUE(testing::all_pixels(out, left + 12, top, left + 13, top + 11, kLensOutline));      // right
  // The marked square right of it: its colour round a dot at 4-7 across and down.
  const int mark = left + 14;
  EXPECT_EQ(testing::count_pixels(out, mark, top, mark + 11, top + 11, 6), 144 - 16);
  EXPECT_EQ(testing::count_pixels(out, mark + 4, top + 4, mark + 7, top + 7, kLensDotRing), 12);
  EXPECT_TRUE(testing::all_pixels(out, mark + 5, top + 5, mark + 6, top + 6, kLensDotCentre));
  // A square further on, unmarked, behind a line of 2 in grid colour.
  EXPECT_TRUE(testing::all_pixels(out, mark + 14, top, mark + 25, top + 11, 0));
  EXPECT_TRUE(testing::all_pixels(out, mark + 12, top, mark + 13, top + 11, kLensGrid));
  // Page column 40 (the last column of squares) is off the page: grid colour throughout.
  const int last = lens_square_left(g, 20);
  EXPECT_TRUE(testing::all_pixels(out, last, top, last + 11, top + 11, kLensGrid));
  EXPECT_TRUE(testing::all_pixels(out, lens_square_left(g, 19), top, lens_square_left(g, 19) + 11, top + 11, 0));
  // Text: line 0 empty, line 1 an underscore in white on blue, below the grid.
  const int text_top = 4 + 15 * 14 + 2 + 4;
  EXPECT_TRUE(testing::all_pixels(out, 4, text_top, out.width - 5, text_top + 15, kLensBackground));
  EXPECT_GT(testing::count_pixels(out, 4, text_top + 16, 11, text_top + 31, kLensText), 3);
  EXPECT_EQ(testing::count_pixels(out, 12, text_top + 16, out.width - 1, text_top + 31, kLensText), 0);
}

// The pointer's pixel at the page's corner at full size: the squares off the page are grid
// colour, right up to the outline.
TEST(LensPanel, OffThePageAtFullSize) {
  const LensGeometry g;
  raster::Page page(40, 30);
  std::fill(page.pixels.begin(), page.pixels.end(), 3);
  raster::Page out;
  draw_lens(g, page, 39, 0, {}, {}, out);
  const int left = lens_square_left(g, 10), top = lens_square_top(g, 7);
  EXPECT_TRUE(testing::all_pixels(out, left, top, left + 11, top + 11, 3));
  EXPECT_TRUE(testing::all_pixels(out, left + 14, top, left + 25, top + 11, kLensGrid));  // right of it
  EXPECT_TRUE(testing::all_pixels(out, left, top - 14, left + 11, top - 3, kLensGrid));   // above it
  EXPECT_EQ(testing::count_pixels(out, left + 14, 4, out.width - 5, lens_square_top(g, 14) + 11, 3), 0);
  EXPECT_EQ(testing::count_pixels(out, 4, 4, out.width - 5, top - 3, 3), 0);  // the rows above the page
  // Left of the pointer and below it: page pixels, 10 x 8 squares of 144.
  EXPECT_EQ(testing::count_pixels(out, 4, 4, out.width - 5, lens_square_top(g, 14) + 11, 3), 11 * 8 * 144);
}

Frame frame_of(const raster::Page& page) {
  Frame frame;
  frame.pixels = page.pixels.data();
  frame.width = page.width;
  frame.height = page.height;
  frame.rgb[5] = 0xAA00AA;
  return frame;
}

// Over a corner: the one diagonally away from the pointer's quarter of the screen.
TEST(LensPlace, OverTheCornerAwayFromThePointer) {
  raster::Page screen(40, 30);
  raster::Page lens(10, 8);
  std::fill(lens.pixels.begin(), lens.pixels.end(), 7);
  const raster::Rect area{0, 0, 39, 29};
  struct Corner {
    int x, y, left, top;
  };
  for (const Corner& c : {Corner{5, 5, 30, 22}, Corner{35, 25, 0, 0}, Corner{35, 5, 0, 22}, Corner{5, 25, 30, 0},
                          Corner{19, 14, 30, 22}, Corner{20, 15, 0, 0}}) {
    raster::Page out;
    const Frame shown = place_lens(frame_of(screen), area, lens, LensPlace::kCorner, c.x, c.y, out);
    ASSERT_EQ(shown.width, 40);
    ASSERT_EQ(shown.height, 30);
    EXPECT_FALSE(shown.temporary);
    EXPECT_EQ(shown.rgb[5], 0xAA00AAu);
    EXPECT_TRUE(testing::all_pixels(out, c.left, c.top, c.left + 9, c.top + 7, 7)) << c.x << ", " << c.y;
    EXPECT_EQ(testing::count_pixels(out, 0, 0, 39, 29, 7), 80) << "nothing else covered";
  }
  EXPECT_TRUE(testing::all_pixels(screen, 0, 0, 39, 29, 0)) << "the screen itself is never drawn on";
}

// Beside: the picture grows to the right by a gap and the lens, level with the screen's top
// (below the band when the hidden page stands beside); too large for a corner, it goes beside.
TEST(LensPlace, BesideThePicture) {
  raster::Page screen(40, 30);
  std::fill(screen.pixels.begin(), screen.pixels.end(), 2);
  raster::Page lens(10, 8);
  std::fill(lens.pixels.begin(), lens.pixels.end(), 7);
  const raster::Rect area{0, 0, 39, 29};
  raster::Page out;
  Frame shown = place_lens(frame_of(screen), area, lens, LensPlace::kBeside, 5, 5, out);
  ASSERT_EQ(shown.width, 40 + kPageGap + 10);
  ASSERT_EQ(shown.height, 30);
  EXPECT_TRUE(shown.temporary) << "the window makes room for it and gets its size back";
  EXPECT_TRUE(testing::all_pixels(out, 0, 0, 39, 29, 2));
  EXPECT_TRUE(testing::all_pixels(out, 40, 0, 40 + kPageGap - 1, 29, kScreenColours + 8));
  EXPECT_TRUE(testing::all_pixels(out, 48, 0, 57, 7, 7));
  EXPECT_TRUE(testing::all_pixels(out, 48, 8, 57, 29, kScreenColours + 8));

  raster::Page wide(41, 8);
  shown = place_lens(frame_of(screen), area, wide, LensPlace::kCorner, 5, 5, out);
  EXPECT_EQ(shown.width, 40 + kPageGap + 41) << "no room over a corner";

  // Below a band of 16, a tall lens: the picture grows downwards too, in the gap's grey.
  raster::Page composed(90, 46);
  raster::Page tall(10, 40);
  std::fill(tall.pixels.begin(), tall.pixels.end(), 7);
  Frame from = frame_of(composed);
  from.shown_height = 69;  // shown at 1.5 times its height
  shown = place_lens(from, raster::Rect{0, 16, 39, 45}, tall, LensPlace::kBeside, 5, 5, out);
  ASSERT_EQ(shown.width, 90 + kPageGap + 10);
  ASSERT_EQ(shown.height, 16 + 40);
  EXPECT_EQ(shown.shown_height, 56 * 69 / 46);
  EXPECT_TRUE(testing::all_pixels(out, 98, 16, 107, 55, 7));
  EXPECT_TRUE(testing::all_pixels(out, 0, 46, 97, 55, kScreenColours + 8));
  EXPECT_TRUE(testing::all_pixels(out, 0, 0, 89, 45, 0));
}

TEST(LensPlace, OffLeavesThePictureAlone) {
  raster::Page screen(40, 30), lens(10, 8), out;
  const Frame from = frame_of(screen);
  const Frame shown = place_lens(from, raster::Rect{0, 0, 39, 29}, lens, LensPlace::kOff, 5, 5, out);
  EXPECT_EQ(shown.pixels, from.pixels);
  EXPECT_EQ(shown.width, 40);
  EXPECT_EQ(next_lens_place(LensPlace::kOff), LensPlace::kBeside);
  EXPECT_EQ(next_lens_place(LensPlace::kBeside), LensPlace::kCorner);
  EXPECT_EQ(next_lens_place(LensPlace::kCorner), LensPlace::kOff);
}

}  // namespace
}  // namespace rasterlab::device
