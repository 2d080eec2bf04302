// The helicopter, the tractor and their parts, drawn in-process and checked pixel by pixel.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "HELICOPT.h"
#include "TRAKTOR.h"
#include "drawing_fixture.h"
#include "pixel_art.h"

namespace {

using cartoon_testing::Drawing;
using cartoon_testing::page_number;
using cartoon_testing::same_pages;
using rasterlab::testing::all_pixels;
using rasterlab::testing::count_pixels;
using rasterlab::testing::pixels_match;

// One line through the centre, from (+S, +C) to (-S, -C) relative to it.
struct Spoke {
  int S, C;
};

// Rotors: the lines each routine must draw, with S and C worked out by hand from the phase.
struct RotorCase {
  const char* name;
  void (*draw)(std::int16_t, std::int16_t);
  int x;
  std::vector<Spoke> lines;
};

class RotorLines : public Drawing, public ::testing::WithParamInterface<RotorCase> {};

TEST_P(RotorLines, AreThickLinesThroughTheCentreAtTheirPhase) {
  const RotorCase& c = GetParam();
  setcolor(15);
  origin_at(320 - c.x, 100);
  setactivepage(1);
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  for (const Spoke& s : c.lines) line(c.x + s.S, s.C, c.x - s.S, -s.C);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  setactivepage(0);
  c.draw(static_cast<std::int16_t>(c.x), 0);
  EXPECT_TRUE(same_pages(page_number(0), page_number(1)));
}

INSTANTIATE_TEST_SUITE_P(
    Figures, RotorLines,
    ::testing::Values(
        // a = i pi / 3: cos(2 pi / 3) is just above -0.5, so 6 cos a truncates to -2, not -3.
        RotorCase{"MainRotorAtPhaseZero", Vint_1, 0, {{0, 6}, {73, 3}, {73, -2}}},
        RotorCase{"MainRotorOnePixelOnTurnsFourRadians", Vint_1, 1, {{-64, -3}, {-80, 1}, {-15, 5}}},
        RotorCase{"TailRotorAtPhaseZero", Propeller, 0, {{0, 10}}},
        RotorCase{"TailRotorOnePixelOnTurnsBack", Propeller, 1, {{-7, 6}}}),
    [](const auto& test) { return std::string(test.param.name); });

class MainRotorSpan : public Drawing, public ::testing::WithParamInterface<int> {};

TEST_P(MainRotorSpan, StaysWithin85AcrossAnd6UpOrDown) {
  const int x = GetParam();
  setcolor(15);
  origin_at(std::max(0, 320 - x), 0);  // the centre at column 320, or at x itself
  Vint_1(static_cast<std::int16_t>(x), 100);
  const int centre = std::max(0, 320 - x) + x;
  EXPECT_EQ(page().at(centre, 100), 15);  // every line passes through the centre
  const int total = count_pixels(page(), 0, 0, 639, 349, 15);
  // Thick lines add one pixel on each side of the 85 x 6 reach.
  EXPECT_EQ(count_pixels(page(), centre - 86, 100 - 7, centre + 86, 100 + 7, 15), total);
  EXPECT_GT(total, 3 * 2 * 60);
}

INSTANTIATE_TEST_SUITE_P(Figures, MainRotorSpan, ::testing::Values(-130, -7, 0, 3, 58, 211, 499, 553));

struct WheelCase {
  const char* name;
  int x;
  float v_ob;
  std::vector<Spoke> spokes;
};

class WheelSpokes : public Drawing, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelSpokes, AreThreeDiametersTurnedByXOverRate) {
  const WheelCase& c = GetParam();
  setcolor(15);
  origin_at(320 - c.x, 150);
  setactivepage(1);
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  circle(c.x, 0, 20);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  for (const Spoke& s : c.spokes) line(c.x + s.S, s.C, c.x - s.S, -s.C);
  setactivepage(0);
  setaspectratio(1, 4);  // the wheel sets 1:1 itself
  Wheel(static_cast<std::int16_t>(c.x), 0, 20, c.v_ob);
  EXPECT_TRUE(same_pages(page_number(0), page_number(1)));
}

INSTANTIATE_TEST_SUITE_P(
    Figures, WheelSpokes,
    ::testing::Values(WheelCase{"AtPhaseZero", 0, 1.0f, {{0, 20}, {17, 10}, {17, -9}}},
                      WheelCase{"OnePixelOnTurnsOneRadian", 1, 1.0f, {{16, 10}, {17, -9}, {0, -19}}},
                      WheelCase{"AtRateHalfTurnsTwoRadians", 1, 0.5f, {{18, -8}, {1, -19}, {-16, -11}}}),
    [](const auto& test) { return std::string(test.param.name); });

struct HelicopterCase {
  int num;
  int H;  // the fuselage's top row
};

class HelicopterBody : public Drawing, public ::testing::WithParamInterface<HelicopterCase> {};

TEST_P(HelicopterBody, FuselageTopBobsWithTheFrame) {
  const auto [num, H] = GetParam();
  setcolor(15);
  origin_at(200, 0);
  Helicopter(static_cast<std::int16_t>(num));
  const int x = 200 + num;
  // The fuselage's right end: body rows H + 1 to H + 20 in light green, the lower edge at
  // H + 21, the strut at x + 34 to x + 36 down to the thick skid at H + 29 to H + 31.
  EXPECT_TRUE(pixels_match(page(), x + 36, H + 18,
                           {"aaaaa", "aaaaa", "aaaaa", "fffff", "f5555", "f5555", "f5555", "f5555",
                            "f5555", "f5555", "f5555", "fffff", "fffff", "fffff", "55555"}));
  EXPECT_TRUE(all_pixels(page(), x + 22, H, x + 40, H, 15));  // the upper edge
  EXPECT_TRUE(all_pixels(page(), x + 38, H + 3, x + 38, H + 20, 10));
}

INSTANTIATE_TEST_SUITE_P(Figures, HelicopterBody,
                         ::testing::Values(HelicopterCase{0, 70}, HelicopterCase{25, 120},
                                           HelicopterCase{75, 20}, HelicopterCase{330, 117}));

struct BarrelCase {
  int Num;
  int DY;  // the barrel's top row
};

class TrailerBarrel : public Drawing, public ::testing::WithParamInterface<BarrelCase> {};

TEST_P(TrailerBarrel, TopBobsWhileTheWheelStaysOnRow283) {
  const auto [Num, DY] = GetParam();
  setcolor(15);
  origin_at(200, 0);
  Bochka(static_cast<std::int16_t>(Num));
  const int left = 200 + Num - 113, right = 200 + Num - 111;  // left of the label and the wheel
  EXPECT_TRUE(all_pixels(page(), left, DY - 1, right, DY - 1, 5));
  EXPECT_TRUE(all_pixels(page(), left, DY, right, DY, 15));          // thin upper edge
  EXPECT_TRUE(all_pixels(page(), left, DY + 1, right, DY + 44, 14)); // yellow body
  EXPECT_TRUE(all_pixels(page(), left, DY + 45, right, DY + 47, 15));// thick lower edge
  EXPECT_TRUE(all_pixels(page(), left, DY + 48, right, DY + 48, 5));

  const int wheel_x = 200 + Num - 80;
  EXPECT_EQ(page().at(wheel_x, 283), 15);  // the spokes cross at the centre
  int top = -1, bottom = -1;
  for (int y = 267; y <= 310; ++y) {
    if (page().at(wheel_x, y) != 15) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  EXPECT_EQ(top + bottom, 2 * 283) << "rim from row " << top << " to " << bottom;
}

INSTANTIATE_TEST_SUITE_P(Figures, TrailerBarrel,
                         ::testing::Values(BarrelCase{0, 235}, BarrelCase{5, 238}, BarrelCase{15, 232}));

// Topmost and bottommost pixel of a colour in a column, within rows [from, to].
std::pair<int, int> extent_in_column(int x, int from, int to, int colour, const rasterlab::raster::Page& p) {
  int top = -1, bottom = -1;
  for (int y = from; y <= to; ++y) {
    if (p.at(x, y) != colour) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  return {top, bottom};
}

TEST_F(Drawing, TractorWheelsSitOnTheirCentres) {
  const int Num = 300;
  Traktor(Num);
  // Rear wheel (Num + 10, 280), radius 20: its rim is the only black above and below the body.
  const auto [rear_top, rear_bottom] = extent_in_column(Num + 10, 250, 320, 0, page());
  EXPECT_EQ(rear_top + rear_bottom, 2 * 280);
  // Trailer wheel (Num - 80, 283), radius 15.
  const auto [trailer_top, trailer_bottom] = extent_in_column(Num - 80, 267, 320, 0, page());
  EXPECT_EQ(trailer_top + trailer_bottom, 2 * 283);
  // Front wheel (Num + 80, 290), radius 10: its top hides under the front beam, so its column
  // comes from row 293 and its row from a bottom as far below the centre as the rear wheel's.
  int left = -1, right = -1;
  for (int x = Num + 65; x <= Num + 95; ++x) {
    if (page().at(x, 293) != 0) continue;
    if (left < 0) left = x;
    right = x;
  }
  EXPECT_EQ(left + right, 2 * (Num + 80));
  const auto [front_top, front_bottom] = extent_in_column(Num + 80, 291, 320, 0, page());
  EXPECT_EQ(front_bottom - 290 - 10, rear_bottom - 280 - 20);
  EXPECT_EQ(page().at(Num + 80, 290), 0);
  EXPECT_EQ(page().at(Num + 10, 280), 0);
}

TEST_F(Drawing, TractorBodyCabAndStackStandWhereTheyBelong) {
  const int Num = 300;
  Traktor(Num);
  EXPECT_EQ(getcolor(), 0);
  // Row 270 across the body: the outline at both ends, dark grey between the wheels.
  EXPECT_EQ(page().at(Num, 270), 0);
  EXPECT_EQ(page().at(Num + 100, 270), 0);
  EXPECT_TRUE(all_pixels(page(), Num + 35, 270, Num + 65, 270, 8));
  // The cab window frame (Num + 30, 245)-(Num + 65, 265) and the roof's top edge at row 240.
  EXPECT_TRUE(all_pixels(page(), Num + 30, 246, Num + 30, 250, 0));
  EXPECT_TRUE(all_pixels(page(), Num + 65, 246, Num + 65, 250, 0));
  EXPECT_TRUE(all_pixels(page(), Num - 5, 240, Num + 75, 240, 0));
  EXPECT_EQ(page().at(Num - 6, 242), 5);
  // The black stack between columns Num + 90 and Num + 94.
  EXPECT_TRUE(all_pixels(page(), Num + 90, 242, Num + 94, 262, 0));
  EXPECT_EQ(page().at(Num + 89, 250), 5);
  EXPECT_EQ(page().at(Num + 95, 250), 5);
}

class FarOffScreen : public Drawing, public ::testing::WithParamInterface<int> {};

TEST_P(FarOffScreen, FiguresDrawNothing) {
  const auto x = static_cast<std::int16_t>(GetParam());
  Traktor(x);
  Helicopter(x);
  EXPECT_EQ(count_pixels(page(), 0, 0, 639, 349, Backdrop), 640 * 350);
}

INSTANTIATE_TEST_SUITE_P(Figures, FarOffScreen, ::testing::Values(-32000, -1000, -300, 900, 2000, 32000));

struct HalfCase {
  const char* name;
  void (*draw)(std::int16_t);
  int x;
};

class HalfOffScreen : public Drawing, public ::testing::WithParamInterface<HalfCase> {};

// The same figure drawn 300 pixels further right shows, in the visible part, the same pixels.
TEST_P(HalfOffScreen, ShowsItsVisibleHalfUnchanged) {
  const HalfCase& c = GetParam();
  for (int page_index : {1, 0}) {
    setactivepage(page_index);
    origin_at(300 * page_index, 0);
    setcolor(15);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);  // the helicopter leaves thick lines set
    c.draw(static_cast<std::int16_t>(c.x));
  }
  const auto& clipped = page_number(0);
  const auto& whole = page_number(1);
  int differences = 0, drawn = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 340; ++x) {
      differences += clipped.at(x, y) != whole.at(x + 300, y);
      drawn += clipped.at(x, y) != Backdrop;
    }
  }
  EXPECT_EQ(differences, 0);
  EXPECT_GT(drawn, 500);

}

INSTANTIATE_TEST_SUITE_P(Figures, HalfOffScreen,
                         ::testing::Values(HalfCase{"Tractor", Traktor, -50}, HalfCase{"Helicopter", Helicopter, -40}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Drawing, TractorLeavesBlackThinLinesYellowFillDoubleCentredTextAndEvenAspect) {
  setaspectratio(1, 4);
  Traktor(300);
  bar(600, 330, 602, 332);
  EXPECT_TRUE(all_pixels(page(), 600, 330, 602, 332, 14));
  paint(Backdrop);
  setfillstyle(SOLID_FILL, 14);
  EXPECT_EQ(getcolor(), 0);
  int xasp = 0, yasp = 0;
  getaspectratio(&xasp, &yasp);
  EXPECT_EQ(xasp, yasp);
  EXPECT_EQ(textwidth("ab"), 32);
  line(100, 20, 140, 20);
  EXPECT_TRUE(pixels_match(page(), 100, 19, {"555", "...", "555"}));
}

TEST_F(Drawing, HelicopterLeavesThickLinesBlueFillAndCentredSingleText) {
  Helicopter(300);
  bar(600, 330, 602, 332);
  EXPECT_TRUE(all_pixels(page(), 600, 330, 602, 332, 1));
  paint(Backdrop);
  EXPECT_EQ(textwidth("ab"), 16);
  setcolor(15);
  line(100, 20, 140, 20);
  EXPECT_TRUE(pixels_match(page(), 100, 18, {"555", "fff", "fff", "fff", "555"}));
  outtextxy(300, 300, "ab");  // centred: columns 292 to 307
  EXPECT_GT(count_pixels(page(), 292, 296, 299, 303, 15), 0);
  EXPECT_EQ(count_pixels(page(), 308, 290, 320, 310, 15), 0);
}

TEST_F(Drawing, WindowIsABlueDiscOfRadiusFour) {
  setcolor(15);
  Ilum(100, 100);
  EXPECT_TRUE(all_pixels(page(), 98, 98, 102, 102, 1));
  EXPECT_TRUE(pixels_match(page(), 95, 95, {"55555555555"}));
  EXPECT_TRUE(all_pixels(page(), 100, 96, 100, 96, 15));
  EXPECT_EQ(page().at(100, 95), 5);
  EXPECT_EQ(page().at(100, 105), 5);
}

}  // namespace
