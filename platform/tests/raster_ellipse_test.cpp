// Ellipse outlines and arcs: exact end points, closed thin circles, thickness, exclusive-or and
// coordinates far beyond the page.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <set>
#include <utility>

#include "pixel_art.h"
#include "raster/ellipse.h"

namespace rasterlab::raster {
namespace {

using testing::pixels_match;
using Pixels = std::set<std::pair<int, int>>;  // (x, y)

Pixels set_pixels(const Page& page) {
  Pixels out;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      if (page.at(x, y)) out.emplace(x, y);
    }
  }
  return out;
}

Pixels arc_pixels(int w, int h, long long cx, long long cy, long long from, long long to,
                  long long rx, long long ry, int thickness = 1) {
  Page page(w, h);
  Pen pen{1};
  pen.thickness = thickness;
  draw_arc(Canvas::whole(page), cx, cy, from, to, rx, ry, pen);
  return set_pixels(page);
}

int neighbours(const Pixels& s, int x, int y) {
  int n = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if ((dx || dy) && s.count({x + dx, y + dy})) ++n;
    }
  }
  return n;
}

bool eight_connected(const Pixels& s) {
  if (s.empty()) return true;
  Pixels seen{*s.begin()};
  std::vector<std::pair<int, int>> todo{*s.begin()};
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        std::pair<int, int> p{x + dx, y + dy};
        if (s.count(p) && seen.insert(p).second) todo.push_back(p);
      }
    }
  }
  return seen.size() == s.size();
}

class Circle : public ::testing::TestWithParam<int> {};

TEST_P(Circle, IsAClosedThinSymmetricRingOnTheTrueCircle) {
  const int r = GetParam();
  const int c = r + 2;
  const Pixels s = arc_pixels(2 * c + 1, 2 * c + 1, c, c, 0, 360, r, r);
  for (auto [x, y] : {std::pair{c + r, c}, {c - r, c}, {c, c + r}, {c, c - r}}) {
    EXPECT_TRUE(s.count({x, y})) << "axis point " << x << "," << y;
  }
  for (auto [x, y] : s) {
    EXPECT_TRUE(s.count({2 * c - x, y}) && s.count({x, 2 * c - y}))
        << "mirror of " << x << "," << y;
    // Exactly two neighbours: closed, no spurs and no doubled corners.
    EXPECT_EQ(neighbours(s, x, y), 2) << "at " << x << "," << y;
    EXPECT_LE(std::fabs(std::hypot(x - c, y - c) - r), 0.5) << "at " << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Radii, Circle,
                         ::testing::Values(1, 2, 3, 4, 5, 7, 10, 16, 25, 40, 63, 100, 201));

TEST(Ellipse, SmallCircleAndPoint) {
  Page page(7, 7);
  draw_arc(Canvas::whole(page), 3, 3, 0, 360, 2, 2, Pen{2});
  draw_arc(Canvas::whole(page), 3, 3, 0, 360, 0, 0, Pen{5});
  EXPECT_TRUE(pixels_match(
      page, 0, 0, {".......", "..222..", ".2...2.", ".2.5.2.", ".2...2.", "..222..", "......."}));
}

TEST(Ellipse, ZeroRadiusGivesASegment) {
  Page page(9, 7);
  draw_arc(Canvas::whole(page), 2, 3, 0, 360, 0, 3, Pen{1});
  draw_arc(Canvas::whole(page), 6, 3, 0, 90, 2, 0, Pen{2});  // x = 2 cos t for t in 0..90
  EXPECT_TRUE(pixels_match(
      page, 0, 0,
      {"..1......", "..1......", "..1......", "..1...222", "..1......", "..1......", "..1......"}));
}

TEST(Ellipse, ThinEllipsesStayConnected) {
  for (auto [rx, ry] :
       {std::pair{1, 15}, {15, 1}, {2, 30}, {40, 3}, {64, 78}, {10, 60}, {80, 20}}) {
    const Pixels s = arc_pixels(2 * rx + 5, 2 * ry + 5, rx + 2, ry + 2, 0, 360, rx, ry);
    EXPECT_TRUE(eight_connected(s)) << rx << " x " << ry;
    EXPECT_TRUE(s.count({2 * rx + 2, ry + 2}) && s.count({2, ry + 2}) && s.count({rx + 2, 2}) &&
                s.count({rx + 2, 2 * ry + 2}))
        << rx << " x " << ry;
  }
}

struct ArcCase {
  const char* name;
  long long cx, cy, from, to, rx, ry;
  std::vector<std::pair<int, int>> ends;  // pixels nearest the end points, worked out by hand
};

class ArcEnds : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcEnds, StartsAndEndsOnTheNearestPixelsAndIsConnected) {
  const ArcCase& c = GetParam();
  const Pixels s = arc_pixels(640, 480, c.cx, c.cy, c.from, c.to, c.rx, c.ry);
  for (auto [x, y] : c.ends) EXPECT_TRUE(s.count({x, y})) << x << "," << y;
  EXPECT_TRUE(eight_connected(s));
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcEnds,
    ::testing::Values(
        // 10 x 60 from 270 to 450: bottom, right extreme, top.
        ArcCase{"right_half_past_360",
                230,
                390,
                270,
                450,
                10,
                60,
                {{230, 450}, {240, 390}, {230, 330}}},
        ArcCase{"left_half", 430, 390, 90, 270, 10, 60, {{430, 330}, {420, 390}, {430, 450}}},
        // 64 cos 20 = 60.14, 78 sin 20 = 26.68.
        ArcCase{"upper_arc", 330, 390, 20, 160, 64, 78, {{390, 363}, {270, 363}, {330, 312}}},
        ArcCase{"lower_arc", 330, 390, 200, 340, 64, 78, {{270, 417}, {390, 417}, {330, 468}}},
        // 50 cos 30 = 43.30, 50 sin 30 = 25: (143, 75); 50 cos 100 = -8.68, 50 sin 100 = 49.24.
        ArcCase{"circle_30_to_100", 100, 100, 30, 100, 50, 50, {{143, 75}, {91, 51}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Arc, StaysWithinItsAngles) {
  // The upper arc 20..160 of 64 x 78 about (330, 390) lies in columns 270..390, rows 312..363.
  for (auto [x, y] : arc_pixels(640, 480, 330, 390, 20, 160, 64, 78)) {
    EXPECT_TRUE(x >= 270 && x <= 390 && y >= 312 && y <= 363) << x << "," << y;
  }
  // The right half has nothing left of the centre column.
  for (auto [x, y] : arc_pixels(640, 480, 230, 390, 270, 450, 10, 60)) EXPECT_GE(x, 230) << y;
}

TEST(Arc, AngleConventions) {
  const Pixels whole = arc_pixels(41, 41, 20, 20, 0, 360, 15, 12);
  EXPECT_EQ(arc_pixels(41, 41, 20, 20, 270, 90, 15, 12),
            arc_pixels(41, 41, 20, 20, 270, 450, 15, 12));
  EXPECT_EQ(arc_pixels(41, 41, 20, 20, 45, 405, 15, 12), whole);
  EXPECT_EQ(arc_pixels(41, 41, 20, 20, -30, 1000, 15, 12), whole);
  // 90 back to 0 is three quarters: all but the pixels strictly right of and above the centre.
  Pixels three_quarters;
  for (auto [x, y] : whole) {
    if (!(x > 20 && y < 20)) three_quarters.emplace(x, y);
  }
  EXPECT_EQ(arc_pixels(41, 41, 20, 20, 90, 0, 15, 12), three_quarters);
  // A zero sweep is the single end point: 15 cos 0 = 15.
  EXPECT_EQ(arc_pixels(41, 41, 20, 20, 0, 0, 15, 12), (Pixels{{35, 20}}));
}

// The arc's pixels are the whole outline's pixels whose direction, taken on the ellipse's own
// angle (x / rx, y / ry), lies between the two ends, plus the pixels nearest the two end points.
// Both ends in one quarter, a sweep that leaves only a sliver of one quarter, ends on the axes,
// an end before the start and angles past a turn.
struct RangeCase {
  const char* name;
  long long from, to, rx, ry;
};

class ArcRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ArcRange, IsTheOutlineBetweenItsEndsAndNothingElse) {
  const RangeCase& c = GetParam();
  const int cx = 110, cy = 90;
  const Pixels whole = arc_pixels(220, 180, cx, cy, 0, 360, c.rx, c.ry);
  const Pixels arc = arc_pixels(220, 180, cx, cy, c.from, c.to, c.rx, c.ry);
  // A sweep of a turn or more is the whole outline; an end before the start adds a turn.
  const bool full = c.to - c.from >= 360;
  const long long sweep = full ? 360 : ((c.to - c.from) % 360 + 360) % 360;
  const double start = static_cast<double>(((c.from % 360) + 360) % 360);
  Pixels ends;
  for (long long d : {c.from, c.from + sweep}) {
    if (full) break;
    const double t = static_cast<double>(d) * std::acos(-1.0) / 180;
    ends.emplace(cx + static_cast<int>(std::lround(static_cast<double>(c.rx) * std::cos(t))),
                 cy - static_cast<int>(std::lround(static_cast<double>(c.ry) * std::sin(t))));
  }
  for (auto p : ends) EXPECT_TRUE(arc.count(p)) << "end " << p.first << "," << p.second;
  for (auto [x, y] : whole) {
    const double u = static_cast<double>(x - cx) / static_cast<double>(c.rx);
    const double v = static_cast<double>(cy - y) / static_cast<double>(c.ry);
    double turned = std::atan2(v, u) * 180 / std::acos(-1.0) - start;
    while (turned < 0) turned += 360;
    while (turned >= 360) turned -= 360;
    // Directions that fall on an end within rounding decide nothing.
    if (full) {
      EXPECT_TRUE(arc.count({x, y})) << x << "," << y;
      continue;
    }
    if (std::fabs(turned) < 1e-9 || std::fabs(turned - 360) < 1e-9 ||
        std::fabs(turned - static_cast<double>(sweep)) < 1e-9 || ends.count({x, y})) {
      continue;
    }
    EXPECT_EQ(arc.count({x, y}) == 1, turned <= static_cast<double>(sweep)) << x << "," << y;
  }
  for (auto p : arc) EXPECT_TRUE(whole.count(p) || ends.count(p)) << p.first << "," << p.second;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ArcRange,
    ::testing::Values(RangeCase{"ends_in_one_octant", 10, 40, 60, 60},
                      RangeCase{"all_but_part_of_one_octant", 40, 10, 60, 60},
                      RangeCase{"ends_in_one_quarter", 10, 80, 60, 45},
                      RangeCase{"all_but_a_sliver_of_one_quarter", 80, 10, 60, 45},
                      RangeCase{"sliver_near_the_flat_top", 84, 96, 90, 30},
                      RangeCase{"all_but_the_flat_top", 96, 84, 90, 30},
                      RangeCase{"ends_on_the_axes", 90, 270, 33, 50},
                      RangeCase{"three_axes", 0, 270, 33, 50},
                      RangeCase{"start_after_end", 300, 45, 70, 70},
                      RangeCase{"negative_and_past_a_turn", -135, 500, 41, 77},
                      RangeCase{"one_degree", 200, 201, 80, 60},
                      RangeCase{"half_turn", 45, 225, 64, 64},
                      RangeCase{"steep_thin", 30, 150, 3, 80},
                      RangeCase{"flat_thin", 120, 350, 100, 4},
                      // Both ends cross the flat top row, which keeps a run on either side.
                      RangeCase{"gap_inside_the_top_row", 88, 80, 100, 5}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Arc, RadiusOneQuarters) {
  Page page(7, 5);
  draw_arc(Canvas::whole(page), 2, 2, 0, 90, 1, 1, Pen{1});    // (3, 2) and (2, 1)
  draw_arc(Canvas::whole(page), 4, 2, 180, 270, 1, 1, Pen{2});  // (3, 2) and (4, 3)
  EXPECT_TRUE(pixels_match(page, 0, 0, {".......", "..1....", "...2...", "....2..", "......."}));
}

TEST(Arc, ThickArcLiesOnTheThickOutline) {
  const Pixels thin = arc_pixels(120, 100, 60, 50, 20, 250, 45, 35);
  const Pixels thick = arc_pixels(120, 100, 60, 50, 20, 250, 45, 35, 3);
  const Pixels whole = arc_pixels(120, 100, 60, 50, 0, 360, 45, 35, 3);
  for (auto p : thin) EXPECT_TRUE(thick.count(p)) << p.first << "," << p.second;
  for (auto p : thick) EXPECT_TRUE(whole.count(p)) << p.first << "," << p.second;
  // Nothing in the open quarter between 270 and 360 degrees, well away from both ends.
  for (auto [x, y] : thick) EXPECT_FALSE(x > 62 && y > 52) << x << "," << y;
}

// Clipping moves no pixel of arcs of either thickness, over every edge of the screen.
TEST(Arc, ClippedArcsKeepTheirPixels) {
  struct Case {
    long long cx, cy, from, to, rx, ry;
    int thickness;
  };
  for (const Case& c : {Case{5, 40, 30, 300, 40, 30, 1}, Case{75, 5, 200, 100, 25, 35, 3},
                        Case{40, 70, 0, 360, 50, 20, 3}, Case{78, 42, 100, 260, 30, 60, 1},
                        Case{40, 40, 45, 405, 60, 60, 1}}) {
    Page big(200, 160);
    Pen pen{3};
    pen.thickness = c.thickness;
    draw_arc(Canvas::whole(big), c.cx + 60, c.cy + 40, c.from, c.to, c.rx, c.ry, pen);
    Page screen(80, 80);
    draw_arc(Canvas::whole(screen), c.cx, c.cy, c.from, c.to, c.rx, c.ry, pen);
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 80; ++x) {
        ASSERT_EQ(screen.at(x, y), big.at(x + 60, y + 40)) << x << "," << y << " arc " << c.from;
      }
    }
  }
}

TEST(Arc, ThickPixelsWidenAcrossTheCurve) {
  const Pixels thin = arc_pixels(41, 41, 20, 20, 0, 360, 10, 10);
  const Pixels thick = arc_pixels(41, 41, 20, 20, 0, 360, 10, 10, 3);
  for (auto p : thin) EXPECT_TRUE(thick.count(p));
  // Sides widen sideways, top and bottom widen vertically.
  for (auto [x, y] :
       {std::pair{29, 20}, {31, 20}, {9, 20}, {11, 20}, {20, 9}, {20, 11}, {20, 29}, {20, 31}}) {
    EXPECT_TRUE(thick.count({x, y})) << x << "," << y;
  }
  EXPECT_FALSE(thick.count({32, 20}));
  EXPECT_FALSE(thick.count({20, 7}));
  // The rim is solid: even an eight-connected walk from the centre cannot cross it.
  Pixels reached{{20, 20}};
  std::vector<std::pair<int, int>> todo{{20, 20}};
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        std::pair<int, int> p{x + dx, y + dy};
        if (!thick.count(p) && reached.insert(p).second) todo.push_back(p);
      }
    }
  }
  for (auto [x, y] : reached) EXPECT_LT(std::hypot(x - 20, y - 20), 10) << x << "," << y;
}

TEST(Arc, ExclusiveOrChangesEachPixelOnce) {
  for (int thickness : {1, 3}) {
    Page page(41, 41);
    for (std::size_t i = 0; i < page.pixels.size(); ++i)
      page.pixels[i] = static_cast<std::uint8_t>(i % 16);
    const Page before = page;
    Pen pen{7};
    pen.thickness = thickness;
    pen.exclusive_or = true;
    draw_arc(Canvas::whole(page), 20, 20, 10, 300, 12, 9, pen);
    const Pixels drawn = arc_pixels(41, 41, 20, 20, 10, 300, 12, 9, thickness);
    for (int y = 0; y < 41; ++y) {
      for (int x = 0; x < 41; ++x) {
        const int expected = drawn.count({x, y}) ? before.at(x, y) ^ 7 : before.at(x, y);
        ASSERT_EQ(page.at(x, y), expected) << x << "," << y << " thickness " << thickness;
      }
    }
    draw_arc(Canvas::whole(page), 20, 20, 10, 300, 12, 9, pen);
    EXPECT_EQ(page.pixels, before.pixels);
  }
}

TEST(Arc, HugeEllipsesDrawOnlyTheirVisiblePart) {
  // Radius 2e9 touching row 8 from below: over 32 columns the curve drops by 16^2 / 4e9 pixels.
  Page top(32, 16);
  draw_arc(Canvas::whole(top), 16, 8 + 2000000000LL, 0, 360, 2000000000LL, 2000000000LL, Pen{1});
  EXPECT_TRUE(testing::all_pixels(top, 0, 8, 31, 8, 1));
  EXPECT_EQ(testing::count_pixels(top, 0, 0, 31, 15, 1), 32);
  // Its right side through column 16, steep over the 16 rows.
  Page side(32, 16);
  draw_arc(Canvas::whole(side), 16 - 2147483647LL, 8, 0, 360, 2147483647LL, 2147483647LL, Pen{2});
  EXPECT_TRUE(testing::all_pixels(side, 16, 0, 16, 15, 2));
  EXPECT_EQ(testing::count_pixels(side, 0, 0, 31, 15, 2), 16);
}

TEST(Arc, HugeArcsDrawOnlyTheirVisibleRange) {
  // The top of a circle of radius 2e9 touching row 8: 80..100 degrees hold every visible pixel,
  // 0..10 none (their ends lie far off the page).
  const long long r = 2000000000LL;
  Page top(32, 16), side(32, 16);
  draw_arc(Canvas::whole(top), 16, 8 + r, 80, 100, r, r, Pen{1});
  EXPECT_TRUE(testing::all_pixels(top, 0, 8, 31, 8, 1));
  EXPECT_EQ(testing::count_pixels(top, 0, 0, 31, 15, 1), 32);
  draw_arc(Canvas::whole(side), 16, 8 + r, 0, 10, r, r, Pen{1});
  EXPECT_EQ(testing::count_pixels(side, 0, 0, 31, 15, 1), 0);
}

TEST(Arc, OutOfRangeInputDrawsNothing) {
  Page page(32, 16);
  const Canvas canvas = Canvas::whole(page);
  draw_arc(canvas, 16, 8, 0, 360, -5, 5, Pen{1});
  draw_arc(canvas, 16, 8, 0, 360, 2147483648LL, 5, Pen{1});
  draw_arc(canvas, 2000000000, -2000000000, 0, 360, 30000, 30000, Pen{1});
  draw_arc(canvas, -30000, 30000, 0, 360, 2000, 2000, Pen{1});
  draw_arc(canvas, 1LL << 62, 0, 0, 360, 5, 5, Pen{1});
  EXPECT_EQ(testing::count_pixels(page, 0, 0, 31, 15, 1), 0);
}

TEST(Arc, ClippingMovesNoPixel) {
  Page whole(41, 41), clipped(41, 41);
  draw_arc(Canvas::whole(whole), 20, 20, 0, 360, 15, 11, Pen{4});
  Canvas canvas = Canvas::whole(clipped);
  canvas.clip = Rect{5, 12, 30, 35};
  canvas.origin_x = 5;
  canvas.origin_y = 12;
  draw_arc(canvas, 15, 8, 0, 360, 15, 11, Pen{4});
  for (int y = 0; y < 41; ++y) {
    for (int x = 0; x < 41; ++x) {
      ASSERT_EQ(clipped.at(x, y), canvas.clip.contains(x, y) ? whole.at(x, y) : 0) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace rasterlab::raster
