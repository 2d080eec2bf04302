// The coarse raster on the 640 x 480 screen: grid lines, lit cells, octant images, polar cells.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RASTR.h"
#include "in_process.h"
#include "pixel_art.h"

namespace {

using int16 = std::int16_t;
using rasterlab::testing::active_page;
using rasterlab::testing::all_pixels;
using rasterlab::testing::count_pixels;
using rasterlab::testing::pixels_match;

constexpr int kWhite = 15, kMagenta = 5, kRed = 4;

class Raster : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(rasterlab::testing::open_headless_graphics(9, 2), grOk); }

  // Covers the screen with colour 2, so that a missing clear or a stray pixel shows.
  static void litter() {
    setfillstyle(1, 2);
    bar(0, 0, 639, 479);
  }
};

std::vector<int> progression(int first, int step, int count) {
  std::vector<int> v;
  for (int k = 0; k < count; ++k) v.push_back(first + k * step);
  return v;
}

TEST(FDiv, MakesEvenSizesOddByTakingOne) {
  const std::vector<std::pair<int16, int16>> cases = {{64, 63}, {63, 63}, {2, 1}, {1, 1}, {0, -1}, {-2, -3}};
  for (auto [in, out] : cases) {
    int16 h = in;
    fDiv(&h);
    EXPECT_EQ(h, out) << "fDiv(" << in << ")";
  }
}

struct GridCase {
  std::string name;
  int16 m, n, mode;        // as passed to psevdorastr
  int16 a, b;              // cell size returned
  std::vector<int> columns;  // of the vertical lines
  int line_top, line_bottom;  // rows the vertical lines span
  std::vector<int> rows;      // of the horizontal lines
  int line_left, line_right;  // columns the horizontal lines span
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

const GridCase kGrids[] = {
    {"five_by_five_rectangular", 5, 5, 1, 127, 95, {2, 129, 256, 383, 510, 637}, 2, 477,
     {2, 97, 192, 287, 382, 477}, 2, 637},
    {"five_by_five_square", 5, 5, 2, 95, 95, {82, 177, 272, 367, 462, 557}, 2, 477,
     {2, 97, 192, 287, 382, 477}, 82, 557},
    {"four_by_four_square", 4, 4, 2, 119, 119, {81, 200, 319, 438, 557}, 1, 477,
     {1, 120, 239, 358, 477}, 81, 557},
    // More columns than rows: sized by the width, taller than the screen; the line that would lie
    // at row 492 is not drawn at all.
    {"ten_by_eight_square_sized_by_width", 10, 8, 2, 63, 63, progression(4, 63, 11), -12, 492,
     {-12, 51, 114, 177, 240, 303, 366, 429}, 4, 634},
    {"six_by_seven_rectangular", 6, 7, 1, 105, 67, progression(4, 105, 7), 5, 474,
     progression(5, 67, 8), 4, 634},
    // Cells of one pixel, the lines drawn as the loops step: every column from x1 to maxx - x1 and
    // every row from y1 to maxy - y1, so the vertical lines reach one column further right than
    // the horizontal ones (which end at x1 + m) and the horizontal ones one row further down.
    {"three_hundred_twenty_by_two_hundred_forty_one_pixel_cells", 320, 240, 1, 1, 1,
     progression(159, 1, 322), 119, 359, progression(119, 1, 242), 159, 479},
    // 639 div 214 = 2 and 479 div 160 = 2, both made odd: cells of one pixel.
    {"just_past_three_pixel_cells", 214, 160, 1, 1, 1, progression(212, 1, 216), 159, 319,
     progression(159, 1, 162), 212, 426},
    {"one_pixel_wide_tall_cells", 400, 5, 1, 1, 95, progression(119, 1, 402), 2, 477,
     progression(2, 95, 6), 119, 519},
    {"square_one_pixel_cells_sized_by_the_height", 300, 400, 2, 1, 1, progression(169, 1, 302), 39, 439,
     progression(39, 1, 402), 169, 469},
    // The largest sizes: getmaxx() columns and getmaxy() rows, lines on every pixel of the screen.
    {"largest_sizes_cover_the_screen", 639, 479, 1, 1, 1, progression(0, 1, 640), 0, 479,
     progression(0, 1, 480), 0, 639},
    // Sizes outside 1 ... getmaxx() columns and 1 ... getmaxy() rows: 0 counts as 1, larger sizes
    // as those largest.
    {"zero_by_zero_is_one_cell", 0, 0, 1, 639, 479, {0, 639}, 0, 479, {0, 479}, 0, 639},
    {"zero_columns_square_is_one_column", 0, 5, 2, 95, 95, {272, 367}, 2, 477,
     progression(2, 95, 6), 272, 367},
    {"huge_rectangular_counts_as_the_largest", 9999, 9999, 1, 1, 1, progression(0, 1, 640), 0, 479,
     progression(0, 1, 480), 0, 639},
    {"huge_columns_no_rows_square", 9999, 0, 2, 1, 1, progression(0, 1, 640), 239, 240, {239, 240}, 0, 639},
    {"huge_rows_square_by_the_height", 5, 9999, 2, 1, 1, {317, 318, 319, 320, 321, 322}, 0, 479,
     progression(0, 1, 480), 317, 322},
};

class GridFacts : public Raster, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridFacts, CellSizeAndEveryLinePixel) {
  const GridCase& g = GetParam();
  litter();
  int16 a = -7, b = -7;
  psevdorastr(g.m, g.n, g.mode, &a, &b);
  EXPECT_EQ(a, g.a);
  EXPECT_EQ(b, g.b);

  const std::set<int> columns(g.columns.begin(), g.columns.end()), rows(g.rows.begin(), g.rows.end());
  const auto& page = active_page();
  int wrong = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool on_line = (columns.count(x) && y >= g.line_top && y <= g.line_bottom) ||
                           (rows.count(y) && x >= g.line_left && x <= g.line_right);
      const int want = on_line ? kWhite : 0;
      if (page.at(x, y) != want && wrong++ < 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(page.at(x, y)) << ", expected " << want;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Rastr, GridFacts, ::testing::ValuesIn(kGrids),
                         [](const auto& test) { return test.param.name; });

TEST_F(Raster, OtherModesDrawNothingAndKeepTheCellSize) {
  for (int16 mode : {0, 3, -1}) {
    litter();
    int16 a = 11, b = 13;
    psevdorastr(5, 5, mode, &a, &b);
    EXPECT_EQ(a, 11) << mode;
    EXPECT_EQ(b, 13) << mode;
    EXPECT_TRUE(all_pixels(active_page(), 0, 0, 639, 479, 2)) << mode;
  }
}

struct CellCase {
  int16 x, y, a, b;
  int left, top, right, bottom;  // the painted rectangle
};

TEST_F(Raster, PutPixelPaintsTheCellInsideItsFrame) {
  const CellCase cases[] = {
      {0, 0, 95, 95, 273, 193, 366, 286},
      {1, 1, 95, 95, 368, 98, 461, 191},
      {0, 0, 119, 119, 261, 181, 378, 298},  // even grid: straddles the lines at 319 and 239
      {-2, -1, 95, 95, 83, 288, 176, 381},
      {0, 0, 127, 95, 257, 193, 382, 286},
  };
  for (const auto& c : cases) {
    cleardevice();
    PutPixel(c.x, c.y, c.a, c.b);
    const auto& page = active_page();
    EXPECT_TRUE(all_pixels(page, c.left, c.top, c.right, c.bottom, kMagenta)) << c.x << "," << c.y;
    EXPECT_EQ(count_pixels(page, 0, 0, 639, 479, kMagenta),
              (c.right - c.left + 1) * (c.bottom - c.top + 1))
        << c.x << "," << c.y;
  }
}

TEST_F(Raster, PutPixelOfASmallCell) {
  cleardevice();
  PutPixel(0, 0, 5, 3);  // columns 318-321, rows 239-240
  EXPECT_TRUE(pixels_match(active_page(), 316, 237,
                           {"........",
                            "........",
                            "..5555..",
                            "..5555..",
                            "........"}));
}

TEST_F(Raster, PutPixelOfAOnePixelCellTakesTheBarsCornersInEitherOrder) {
  // For a = b = 1 the bar's corners come out crossed, (320, 240) and (319, 239) for cell (0, 0):
  // the bar fills the 2 x 2 square between them. Cell (2, 1) gives (322, 239) and (321, 238).
  cleardevice();
  PutPixel(0, 0, 1, 1);
  PutPixel(2, 1, 1, 1);
  EXPECT_TRUE(pixels_match(active_page(), 317, 237,
                           {".......",
                            "....55.",
                            "..5555.",
                            "..55...",
                            "......."}));
  EXPECT_EQ(count_pixels(active_page(), 0, 0, 639, 479, kMagenta), 8);
}

TEST_F(Raster, FarCellsAreClippedNotWrappedOntoTheScreen) {
  // 127 * 516 = 65532 wraps to -4 in 16 bits, which would land beside the centre.
  const std::pair<int16, int16> far[] = {{516, 0}, {0, -690}, {32767, 32767}, {-32768, 0}};
  for (auto [x, y] : far) {
    cleardevice();
    PutPixel(x, y, 127, 95);
    EXPECT_EQ(count_pixels(active_page(), 0, 0, 639, 479, kMagenta), 0) << x << "," << y;
  }
}

// The cells whose centre pixels are magenta, among cells -3..3 in both directions of a grid of
// 31 x 31 cells (centre of cell (i, j) at (319 + 31i, 239 - 31j)).
std::set<std::pair<int, int>> lit_cells() {
  std::set<std::pair<int, int>> lit;
  for (int i = -3; i <= 3; ++i) {
    for (int j = -3; j <= 3; ++j) {
      if (active_page().at(319 + 31 * i, 239 - 31 * j) == kMagenta) lit.insert({i, j});
    }
  }
  return lit;
}

struct OctantCase {
  int16 x, y;
  std::set<std::pair<int, int>> cells;
};

TEST_F(Raster, AllOctLightsTheEightSymmetricImages) {
  const OctantCase cases[] = {
      {2, 1, {{2, 1}, {2, -1}, {-2, 1}, {-2, -1}, {1, 2}, {1, -2}, {-1, 2}, {-1, -2}}},
      {3, 3, {{3, 3}, {3, -3}, {-3, 3}, {-3, -3}}},
      {0, 0, {{0, 0}}},
      {0, 2, {{0, 2}, {0, -2}, {2, 0}, {-2, 0}}},
      {-1, 3, {{-1, 3}, {-1, -3}, {1, 3}, {1, -3}, {3, -1}, {3, 1}, {-3, -1}, {-3, 1}}},
  };
  for (const auto& c : cases) {
    cleardevice();
    All_Oct(c.x, c.y, 31, 31);
    EXPECT_EQ(lit_cells(), c.cells) << c.x << "," << c.y;
    EXPECT_EQ(count_pixels(active_page(), 0, 0, 639, 479, kMagenta), 30 * 30 * static_cast<int>(c.cells.size()));
  }
}

TEST_F(Raster, P1OctLightsTheImageInTheUpperRightQuarter) {
  const OctantCase cases[] = {
      {2, 1, {{2, 1}}}, {-2, 1, {{2, 1}}}, {-2, -1, {{2, 1}}}, {1, -3, {{1, 3}}}, {0, 0, {{0, 0}}},
  };
  for (const auto& c : cases) {
    cleardevice();
    P_1_Oct(c.x, c.y, 31, 31);
    EXPECT_EQ(lit_cells(), c.cells) << c.x << "," << c.y;
  }
}

struct PolarCase {
  int16 r, f;
  int cell_x, cell_y;
};

TEST_F(Raster, PolarPelLightsTheTruncatedCell) {
  const PolarCase cases[] = {
      {5, 0, 5, 0}, {5, 45, 3, 3}, {5, 225, -3, -3}, {5, 90, 0, 5}, {5, 180, -5, 0},
      {0, 123, 0, 0}, {5, 405, 3, 3},
      {7, 200, -6, -2},  // -6.58 and -2.39 truncated toward zero
  };
  for (const auto& c : cases) {
    litter();
    setfillstyle(1, 9);  // the centre dot takes the caller's fill; keep it apart from the cell
    // 11 x 11 square cells of 43 pixels (479 div 11); the cell size passed in is not used.
    PolarPel(c.r, c.f, 11, 11, 1, 1);
    const auto& page = active_page();
    const int left = 319 + 43 * c.cell_x - 20, top = 239 - 43 * c.cell_y - 20;
    EXPECT_TRUE(all_pixels(page, left, top, left + 41, top + 41, kMagenta)) << c.r << "," << c.f;
    EXPECT_EQ(count_pixels(page, 0, 0, 639, 479, kMagenta), 42 * 42) << c.r << "," << c.f;
    EXPECT_EQ(count_pixels(page, 0, 0, 639, 479, 2), 0) << "the screen was not cleared";
    EXPECT_EQ(getcolor(), kRed);
  }
}

TEST_F(Raster, PolarPelDrawsTheSquareGridAndAThickRedAxis) {
  PolarPel(5, 90, 5, 5, 0, 0);
  const auto& page = active_page();
  EXPECT_EQ(page.at(82, 150), kWhite);   // the square 5 x 5 grid's first vertical line
  EXPECT_EQ(page.at(120, 97), kWhite);   // and a horizontal one
  EXPECT_EQ(page.at(81, 150), 0);
  for (int x : {330, 500, 639}) {
    EXPECT_TRUE(all_pixels(page, x, 238, x, 240, kRed)) << x;  // three pixels thick
    EXPECT_NE(page.at(x, 236), kRed) << x;
    EXPECT_NE(page.at(x, 242), kRed) << x;
  }
  EXPECT_EQ(count_pixels(page, 0, 236, 310, 242, kRed), 0);  // the axis starts at the centre
  EXPECT_NE(page.at(319, 241), 0);  // the dot at the centre
}

}  // namespace
