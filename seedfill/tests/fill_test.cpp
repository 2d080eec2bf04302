// The five fills drawn on the headless screen: their pictures as text art, their degenerate
// cases, the screen's edges and whole-screen regions.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include <string>
#include <vector>

#include "FILL.h"
#include "device/device.h"
#include "in_process.h"
#include "pixel_art.h"

namespace {

using rasterlab::testing::active_page;
using rasterlab::testing::all_pixels;
using rasterlab::testing::Art;
using rasterlab::testing::count_pixels;
using rasterlab::testing::pixels_match;

class Fill : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(rasterlab::testing::open_headless_graphics(9, 2), grOk); }
  void SetUp() override {
    setviewport(0, 0, 639, 479, 1);
    cleardevice();
    setcolor(15);
  }
};

// Draws text art with its top-left pixel at (x, y).
void Draw(int x, int y, const Art& art) {
  for (int r = 0; r < static_cast<int>(art.size()); ++r) {
    for (int c = 0; c < static_cast<int>(art[r].size()); ++c) {
      const char ch = art[r][c];
      putpixel(x + c, y + r, ch == '.' ? 0 : ch <= '9' ? ch - '0' : ch - 'a' + 10);
    }
  }
}

// Two yellow squares crossing at their corners, as in the demonstration, with the two crossing
// pixels blacked out: their interiors touch only diagonally, between (3, 3) and (4, 4).
const Art kDiagonalGap{
    "eeeee.....",
    "e...e.....",
    "e...e.....",
    "e...eeeee.",
    "eeee....e.",
    "...e....e.",
    "...e....e.",
    "...eeeeee.",
};

TEST_F(Fill, Rc4StopsAtADiagonalGap) {
  Draw(100, 50, kDiagonalGap);
  Rc4(102, 52, 0, 9);
  EXPECT_TRUE(pixels_match(active_page(), 100, 50,
                           {
                               "eeeee.....",
                               "e999e.....",
                               "e999e.....",
                               "e999eeeee.",
                               "eeee....e.",
                               "...e....e.",
                               "...e....e.",
                               "...eeeeee.",
                           }));
}

TEST_F(Fill, SeedFillsReportTheirNestingForTheCounters) {
  // Square 1 of the demonstration nests 1,441 calls deep; the device keeps the deepest seen.
  setcolor(14);
  rectangle(400, 120, 450, 170);
  Rc4(420, 150, 0, 9);
  EXPECT_GE(rasterlab::device::DrawingWatch::deepest_fill(), 1441u);
}

TEST_F(Fill, Rc8PassesADiagonalGap) {
  Draw(100, 50, kDiagonalGap);
  Rc8(102, 52, 0, 9);
  EXPECT_TRUE(pixels_match(active_page(), 100, 50,
                           {
                               "eeeee.....",
                               "e999e.....",
                               "e999e.....",
                               "e999eeeee.",
                               "eeee9999e.",
                               "...e9999e.",
                               "...e9999e.",
                               "...eeeeee.",
                           }));
}

TEST_F(Fill, SeedFillsThatDoNotQualifyDrawNothingAndKeepTheColour) {
  Draw(100, 50, kDiagonalGap);
  setcolor(3);
  Rc4(102, 52, 0, 0);    // BkCol equal to RegCol
  Rc8(102, 52, 0, 0);
  Rc4(100, 50, 0, 9);    // the seed on the border
  Rc8(104, 53, 0, 9);
  Rc4(-1, 52, 0, 9);     // the seed off the screen
  Rc8(640, 480, 0, 9);
  EXPECT_EQ(count_pixels(active_page(), 0, 0, 639, 479, 9), 0);
  EXPECT_EQ(getcolor(), 3);
}

TEST_F(Fill, SeedFillsOfTheWholeScreenFinish) {
  Rc4(320, 240, 0, 9);
  EXPECT_TRUE(all_pixels(active_page(), 0, 0, 639, 479, 9));
  Rc8(0, 479, 9, 4);
  EXPECT_TRUE(all_pixels(active_page(), 0, 0, 639, 479, 4));
}

TEST_F(Fill, SeedFillOfAnOpenRegionStopsAtTheEdge) {
  setcolor(14);
  line(0, 3, 3, 3);
  line(3, 0, 3, 2);
  Rc4(1, 1, 0, 9);
  EXPECT_TRUE(pixels_match(active_page(), 0, 0, {"999e.", "999e.", "999e.", "eeee.", "....."}));
  EXPECT_EQ(count_pixels(active_page(), 0, 0, 639, 479, 9), 9);
}

TEST_F(Fill, SeedFillsTakeColoursAsPutpixelDoes) {
  Draw(100, 50, kDiagonalGap);
  Rc4(102, 52, 16, 25);  // black 0 and light blue 9
  EXPECT_EQ(count_pixels(active_page(), 101, 51, 103, 53, 9), 9);
  EXPECT_EQ(count_pixels(active_page(), 0, 0, 639, 479, 9), 9);
}

TEST_F(Fill, SeedFillInAClippedViewportEndsAtTheClip) {
  setviewport(100, 100, 104, 103, 1);
  Rc4(2, 2, 0, 9);
  Rc8(2, 2, 9, 4);
  setviewport(0, 0, 639, 479, 1);
  EXPECT_TRUE(all_pixels(active_page(), 100, 100, 104, 103, 4));
  EXPECT_EQ(count_pixels(active_page(), 0, 0, 639, 479, 4), 20);
}

struct TriangleCase {
  std::string name;
  int x1, y1, x2, y2, x3, y3;
  Art art;  // at (0, 0)
};

void PrintTo(const TriangleCase& c, std::ostream* os) { *os << c.name; }

class FillTriangle : public Fill, public ::testing::WithParamInterface<TriangleCase> {};

TEST_P(FillTriangle, RowsFromTheTopVertexToAboveTheBottomOne) {
  const TriangleCase& c = GetParam();
  setcolor(14);
  fillTriangle(static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1), static_cast<std::int16_t>(c.x2),
               static_cast<std::int16_t>(c.y2), static_cast<std::int16_t>(c.x3), static_cast<std::int16_t>(c.y3));
  EXPECT_TRUE(pixels_match(active_page(), 0, 0, c.art));
  EXPECT_EQ(getcolor(), 14);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FillTriangle,
    ::testing::Values(
        // Flat top: every row ends on side 2-3; -6 div 4 on the last row truncates toward 0.
        TriangleCase{"FlatTop", 1, 0, 5, 0, 3, 4, {".eeeee.", ".eeeee.", "..eee..", "..eee..", "......."}},
        // Flat bottom: every row ends on side 1-2; the bottom side itself is not drawn.
        TriangleCase{"FlatBottom", 3, 0, 1, 4, 5, 4, {"...e...", "...e...", "..eee..", "..eee..", "......."}},
        // Middle vertex in between: rows 0-1 end on side 1-2, rows 2-5 on side 2-3.
        TriangleCase{"Bent", 0, 0, 6, 2, 2, 6,
                     {"e......", "eeee...", "eeeeeee", ".eeeee.", ".eeee..", ".eee...", "......."}},
        TriangleCase{"OneRow", 1, 2, 3, 2, 5, 2, {".......", ".......", ".......", "......."}},
        TriangleCase{"UpsideDown", 1, 3, 3, 2, 5, 1, {".......", ".......", ".......", "......."}}),
    [](const auto& test) { return test.param.name; });

TEST_F(Fill, FillTriangleOfTheLongExample) {
  setcolor(14);
  fillTriangle(300, 100, 100, 250, 220, 275);
  const auto& page = active_page();
  EXPECT_EQ(count_pixels(page, 0, 99, 639, 99, 14), 0);
  EXPECT_EQ(count_pixels(page, 0, 100, 639, 100, 14), 1);
  EXPECT_EQ(page.at(300, 100), 14);
  for (int y = 101; y <= 274; ++y) EXPECT_GT(count_pixels(page, 0, y, 639, y, 14), 0) << y;
  EXPECT_EQ(count_pixels(page, 0, 275, 639, 479, 14), 0);
  // Row 250: 300 + (150 * -80) div 175 = 232 down to vertex 2 at 100.
  EXPECT_TRUE(all_pixels(page, 100, 250, 232, 250, 14));
  EXPECT_EQ(count_pixels(page, 0, 250, 639, 250, 14), 133);
  // Row 274: 300 + (174 * -80) div 175 = 221 and 100 + (24 * 120) div 25 = 215.
  EXPECT_TRUE(all_pixels(page, 215, 274, 221, 274, 14));
  EXPECT_EQ(count_pixels(page, 0, 274, 639, 274, 14), 7);
}

TEST_F(Fill, TregHalvesTheTriangleAlongTheMedian) {
  Treg(100, 250, 300, 100, 340, 300);
  const auto& page = active_page();
  EXPECT_EQ(getcolor(), 15);
  EXPECT_EQ(page.at(200, 230), 2);  // left of the median
  EXPECT_EQ(page.at(290, 250), 9);  // right of it
  for (auto [x, y] : {std::pair{100, 250}, {300, 100}, {340, 300}, {220, 275}, {260, 187}, {268, 285}}) {
    EXPECT_EQ(page.at(x, y), 15) << x << "," << y;  // corners, M, a point of the median, of side 3-1
  }
  // Row 200 runs from side 1-2 (x 166.7) to side 2-3 (x 320): no black pixel in it.
  EXPECT_EQ(count_pixels(page, 167, 200, 320, 200, 0), 0);
  EXPECT_EQ(page.at(165, 200), 0);
  EXPECT_EQ(page.at(322, 200), 0);
  EXPECT_EQ(count_pixels(page, 0, 0, 639, 99, 15) + count_pixels(page, 0, 301, 639, 479, 15), 0);
}

TEST_F(Fill, FuseFillsTheWholeScreenUpToItsEdges) {
  Fuse(320, 240, 15, 13);
  EXPECT_TRUE(all_pixels(active_page(), 0, 0, 639, 479, 13));
  EXPECT_EQ(getcolor(), 13);
}

TEST_F(Fill, FuseLeavesOnePixelRowsAndPaintsOverOtherColours) {
  Draw(10, 10,
       {
           "ffffffff",
           "f..3...f",
           "fff.ffff",
           "f......f",
           "f.ff.2.f",
           "f......f",
           "ffffffff",
       });
  Fuse(1 + 10, 1 + 10, 15, 13);
  EXPECT_TRUE(pixels_match(active_page(), 10, 10,
                           {
                               "ffffffff",
                               "fddddddf",
                               "fff.ffff",
                               "f......f",
                               "f.ff.2.f",
                               "f......f",
                               "ffffffff",
                           }));
}

TEST_F(Fill, FuseSeedOnTheBoundaryOrOnTheFillColour) {
  Draw(10, 10, {"fffff", "f.d.f", "fffff"});
  setcolor(3);
  Fuse(10, 10, 15, 13);
  EXPECT_EQ(getcolor(), 3);
  Fuse(12, 11, 15, 13);
  EXPECT_EQ(getcolor(), 13);
  EXPECT_TRUE(pixels_match(active_page(), 10, 10, {"fffff", "f.d.f", "fffff"}));
}

TEST_F(Fill, FuseInAClippedViewportEnds) {
  setviewport(100, 100, 104, 103, 1);
  Fuse(2, 2, 15, 13);
  setviewport(0, 0, 639, 479, 1);
  const int inside = count_pixels(active_page(), 100, 100, 104, 103, 13);
  EXPECT_GT(inside, 0);
  EXPECT_EQ(count_pixels(active_page(), 0, 0, 639, 479, 13), inside);
}

}  // namespace
