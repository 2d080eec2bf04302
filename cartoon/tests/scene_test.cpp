// The landscape's routines and the page flip, drawn in-process and checked pixel by pixel.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "cartoon.h"
#include "drawing_fixture.h"
#include "pixel_art.h"
#include "rain_phase.h"

namespace {

using cartoon_testing::Drawing;
using cartoon_testing::page_number;
using cartoon_testing::same_pages;
using cartoon_testing::shows_rain_phase;
using rasterlab::testing::all_pixels;
using rasterlab::testing::count_pixels;
using rasterlab::testing::pixels_match;

class RainRepeats : public Drawing, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(RainRepeats, EverySixteenFrames) {
  const auto [a, b] = GetParam();
  setactivepage(1);
  RainAndClouds(100, 50, 180, static_cast<std::int16_t>(b));
  setactivepage(0);
  RainAndClouds(100, 50, 180, static_cast<std::int16_t>(a));
  EXPECT_TRUE(same_pages(page_number(0), page_number(1)));
}

INSTANTIATE_TEST_SUITE_P(Scene, RainRepeats,
                         ::testing::Values(std::pair{0, 16}, std::pair{-130, 14}, std::pair{-99, 13},
                                           std::pair{3, -32765}));

TEST_F(Drawing, RainOfTheNextFrameDiffers) {
  setactivepage(1);
  RainAndClouds(100, 50, 180, 1);
  setactivepage(0);
  RainAndClouds(100, 50, 180, 0);
  EXPECT_FALSE(same_pages(page_number(0), page_number(1)));
}

struct RainCase {
  int Num;
  rasterlab::testing::Art art;  // columns 95 to 105, rows 80 to 95
};

class RainDashes : public Drawing, public ::testing::WithParamInterface<RainCase> {};

// Lines at columns 95 and 105 (odd i) start 4 rows below the one at 100 (i = 0).
TEST_P(RainDashes, StartAtEachLinesTopEnd) {
  const RainCase& c = GetParam();
  RainAndClouds(100, 50, 180, static_cast<std::int16_t>(c.Num));
  EXPECT_TRUE(pixels_match(page(), 95, 80, c.art));
  EXPECT_TRUE(shows_rain_phase(page(), c.Num & 15));
}

INSTANTIATE_TEST_SUITE_P(
    Scene, RainDashes,
    ::testing::Values(
        // Starts at rows 50 and 54: row 80 is bit 14 of the pattern for column 100.
        RainCase{0,
                 {"11111711111", "71111711117", "11111111111", "71111111117", "71111111117", "71111111117",
                  "11111111111", "11111711111", "11111111111", "11111111111", "11111111111", "71111711117",
                  "11111111111", "11111711111", "11111111111", "71111711117"}},
        // -130 & 15 = 14: starts at rows 64 and 68.
        RainCase{-130,
                 {"11111111111", "71111111117", "71111111117", "71111111117", "11111111111", "11111711111",
                  "11111111111", "11111111111", "11111111111", "71111711117", "11111111111", "11111711111",
                  "11111111111", "71111711117", "11111711111", "71111711117"}}));

TEST_F(Drawing, RainFillsItsAreaAndTheCloudLeavesAspectOneToFour) {
  RainAndClouds(100, 50, 180, 7);
  const int area = 121 * (180 - 72 + 1);
  EXPECT_EQ(count_pixels(page(), 40, 72, 160, 180, 1) + count_pixels(page(), 40, 72, 160, 180, 7), area);
  EXPECT_TRUE(all_pixels(page(), 39, 72, 39, 180, 5));
  EXPECT_TRUE(all_pixels(page(), 161, 72, 161, 180, 5));
  EXPECT_TRUE(all_pixels(page(), 40, 181, 160, 181, 5));
  EXPECT_EQ(page().at(120, 10), 7);  // top of the largest half-disc, radius 40 at (120, 50)
  EXPECT_EQ(page().at(120, 9), 5);
  EXPECT_EQ(page().at(101, 69), 7);  // the lower half, 80 / 4 = 20 rows deep
  EXPECT_EQ(page().at(101, 72), 1);
  int xasp = 0, yasp = 0;
  getaspectratio(&xasp, &yasp);
  EXPECT_EQ(yasp, 4 * xasp);
}

TEST_F(Drawing, HouseRoofCornersWallsAndWindows) {
  House(90, 250, 30, 6);
  // Roof corners (55, 190), (125, 190), (90, 155): 45-degree grey edges round the red roof.
  EXPECT_TRUE(pixels_match(page(), 53, 187, {"555557", "555574", "555744", "557777", "555555"}));
  EXPECT_TRUE(pixels_match(page(), 122, 187, {"755555", "475555", "447555", "777755", "555555"}));
  EXPECT_TRUE(pixels_match(page(), 87, 154, {"5555555", "5557555", "5574755"}));
  // Brown walls (60, 190)-(120, 250) outlined in grey, cyan windows at columns 68-82 and
  // 98-112, rows 206-220.
  EXPECT_TRUE(all_pixels(page(), 68, 206, 82, 220, 3));
  EXPECT_TRUE(all_pixels(page(), 98, 206, 112, 220, 3));
  EXPECT_TRUE(all_pixels(page(), 61, 191, 119, 205, 6));
  EXPECT_TRUE(all_pixels(page(), 61, 206, 67, 220, 6));
  EXPECT_TRUE(all_pixels(page(), 83, 206, 97, 220, 6));
  EXPECT_TRUE(all_pixels(page(), 113, 206, 119, 220, 6));
  EXPECT_TRUE(all_pixels(page(), 61, 221, 119, 249, 6));
  EXPECT_TRUE(all_pixels(page(), 60, 191, 60, 250, 7));
  EXPECT_TRUE(all_pixels(page(), 120, 191, 120, 250, 7));
  EXPECT_TRUE(all_pixels(page(), 60, 250, 120, 250, 7));
  EXPECT_TRUE(all_pixels(page(), 59, 191, 59, 251, 5));
  EXPECT_TRUE(all_pixels(page(), 121, 191, 121, 251, 5));
  EXPECT_TRUE(all_pixels(page(), 60, 251, 120, 251, 5));
}

TEST_F(Drawing, RoadIsGreyCloseDotsFromRow285To305) {
  Doroga(285, 20);
  EXPECT_EQ(count_pixels(page(), 0, 284, 639, 284, 5), 640);
  EXPECT_EQ(count_pixels(page(), 0, 306, 639, 306, 5), 640);
  const int dots = count_pixels(page(), 0, 285, 639, 305, 8);
  EXPECT_EQ(dots + count_pixels(page(), 0, 285, 639, 305, 0), 640 * 21);
  EXPECT_GT(dots, 0);
  EXPECT_LT(dots, 640 * 21 / 2);
}

TEST_F(Drawing, SkyAboveRow180GroundBelow) {
  SkyAndGround(180);
  EXPECT_TRUE(all_pixels(page(), 0, 0, 639, 179, 9));
  EXPECT_TRUE(all_pixels(page(), 0, 180, 639, 349, 2));
}

// The top row of a hill's outline at column x: centre (cx, 180), radii rx, ry.
struct Hill {
  double cx, rx, ry;
  double top(int x) const {
    const double u = (x - cx) / rx;
    return u < -1 || u > 1 ? 1e9 : 180 - ry * std::sqrt(1 - u * u);
  }
};

TEST_F(Drawing, HillFillsStayInsideTheirHills) {
  Background(0);
  // Hills 1 and 6 are quarters at the screen's edges; the others upper halves.
  const Hill hills[] = {{0, 200, 70}, {200, 130, 65}, {310, 125, 70}, {400, 70, 85}, {500, 120, 80}, {640, 200, 60}};
  const auto skyline = [&](int x) {
    double y = 180;
    for (const Hill& h : hills) y = std::min(y, h.top(x));
    return y;
  };
  int checked = 0;
  for (int x = 0; x <= 639; ++x) {
    if ((x >= 15 && x <= 185) || (x >= 390 && x <= 470)) continue;  // rain, houses and sun
    double high = 180, low = 0;  // the skyline's range over this column and its neighbours
    for (int n = std::max(0, x - 1); n <= std::min(639, x + 1); ++n) {
      high = std::min(high, skyline(n));
      low = std::max(low, skyline(n));
    }
    for (int y = 0; y < high - 2; ++y) ASSERT_EQ(page().at(x, y), 9) << "sky at (" << x << ", " << y << ")";
    for (int y = static_cast<int>(low) + 3; y <= 179; ++y) {
      const int c = page().at(x, y);
      ASSERT_TRUE(c == 0 || c == 2) << "hill at (" << x << ", " << y << ") is " << c;
      ++checked;
    }
    ASSERT_EQ(page().at(x, 180), 2) << "horizon at column " << x;
  }
  EXPECT_GT(checked, 20000);
  // The dots are a pattern: both colours occur under every hill's top.
  for (auto [x, y] : {std::pair{5, 125}, {250, 130}, {310, 125}, {400, 110}, {520, 115}, {630, 135}}) {
    EXPECT_GT(count_pixels(page(), x - 3, y - 3, x + 3, y + 3, 2), 0) << x << "," << y;
    EXPECT_GT(count_pixels(page(), x - 3, y - 3, x + 3, y + 3, 0), 0) << x << "," << y;
  }
}

TEST_F(Drawing, SunHousesAndRoadCompleteTheLandscape) {
  Background(0);
  EXPECT_TRUE(all_pixels(page(), 440, 45, 460, 55, 14));
  EXPECT_TRUE(all_pixels(page(), 61, 191, 119, 205, 6));   // brown house
  EXPECT_TRUE(all_pixels(page(), 401, 161, 459, 175, 8));  // dark grey house
  EXPECT_TRUE(all_pixels(page(), 408, 176, 422, 190, 3));  // its windows
  EXPECT_EQ(count_pixels(page(), 0, 285, 639, 305, 8) + count_pixels(page(), 0, 285, 639, 305, 0), 640 * 21);
  EXPECT_TRUE(all_pixels(page(), 0, 306, 639, 349, 2));
}

// Each frame is shown by its own flip; the other page, drawn on next, still holds the frame
// before, also across the wrap from 770 to -99.
TEST_F(Drawing, PagesAlternateAcrossTheWrap) {
  const int frames[] = {768, 769, 770, -99, -98};
  for (std::size_t k = 0; k < std::size(frames); ++k) {
    Kadr(static_cast<std::int16_t>(frames[k]));
    Flip(static_cast<std::int16_t>(frames[k]));
    EXPECT_TRUE(shows_rain_phase(rasterlab::testing::visual_page(), frames[k] & 15)) << frames[k];
    if (k > 0) {
      EXPECT_TRUE(shows_rain_phase(page(), frames[k - 1] & 15)) << frames[k];
    }
  }
  // The page to draw on next holds frame -99: the tractor's body ends at column 1, outlined there.
  EXPECT_EQ(page().at(0, 272), 8);
  EXPECT_EQ(page().at(1, 272), 0);
  EXPECT_EQ(page().at(2, 272), 2);
}

TEST_F(Drawing, FlipShowsPageOfTheFramesParity) {
  for (int frame : {-130, -129, 769, 770, -99}) {
    setactivepage(frame & 1);
    paint(frame & 15);
    Flip(static_cast<std::int16_t>(frame));
    EXPECT_EQ(rasterlab::testing::visual_page().at(0, 0), frame & 15) << frame;
    EXPECT_NE(&rasterlab::testing::visual_page(), &page()) << frame;
  }
}

}  // namespace
