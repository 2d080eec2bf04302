// Whole-number scale choice, the window size across mode changes and its place on the desktop.
#include "device/window/window_size.h"

#include <gtest/gtest.h>

#include <vector>

namespace rasterlab::device {
namespace {

struct ScaleCase {
  const char* name;
  Size frame;
  Size available;
  int expected;
  friend void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }
};

class ScaleToFit : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleToFit, IsTheLargestWholeFactorThatFits) {
  const ScaleCase& c = GetParam();
  EXPECT_EQ(scale_to_fit(c.frame, c.available), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, ScaleToFit,
    ::testing::Values(ScaleCase{"ExactlyTwice", {640, 480}, {1280, 960}, 2},
                      ScaleCase{"OnePixelShortOfTwice", {640, 480}, {1279, 960}, 1},
                      ScaleCase{"HeightLimits", {640, 480}, {1920, 1016}, 2},
                      ScaleCase{"WidthLimits", {640, 200}, {1920, 1016}, 3},
                      ScaleCase{"EgaModeOnFullHd", {640, 350}, {1920, 1016}, 2},
                      ScaleCase{"TextScreenOn4k", {640, 400}, {3840, 2096}, 5},
                      ScaleCase{"DesktopSmallerThanFrame", {640, 480}, {320, 200}, 1},
                      ScaleCase{"UnknownDesktop", {640, 480}, {0, 0}, 1},
                      ScaleCase{"EmptyFrame", {0, 0}, {1280, 960}, 1}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// The factor a screen is wanted at depends on that screen and the desktop alone (or on --scale),
// never on the screens shown before it: a 1440 x 900 desktop has 1440 x 836 for the picture.
struct FactorCase {
  const char* name;
  Size frame;
  Size available;
  int asked;
  int expected;
  friend void PrintTo(const FactorCase& c, std::ostream* out) { *out << c.name; }
};

class WantedFactor : public ::testing::TestWithParam<FactorCase> {};

TEST_P(WantedFactor, IsTheAskedOneOrTheLargestThatFits) {
  const FactorCase& c = GetParam();
  EXPECT_EQ(wanted_factor(c.frame, c.available, c.asked), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WantedFactor,
    ::testing::Values(FactorCase{"TextScreenOnSmallDesktop", {640, 400}, {1440, 836}, 0, 2},
                      FactorCase{"PlotOnSmallDesktop", {640, 480}, {1440, 836}, 0, 1},
                      FactorCase{"PlotOnFullHd", {640, 480}, {1920, 1016}, 0, 2},
                      FactorCase{"AskedScaleWins", {640, 480}, {1440, 836}, 3, 3},
                      FactorCase{"AskedOneOnALargeDesktop", {640, 350}, {3840, 2096}, 1, 1},
                      FactorCase{"UnknownDesktop", {640, 480}, {0, 0}, 0, 1}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

struct WindowCase {
  const char* name;
  Size frame;
  Size window;
  int factor;
  Size expected;
  friend void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }
};

class WindowForFrame : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowForFrame, HasTheExpectedSize) {
  const WindowCase& c = GetParam();
  const Size got = window_for_frame(c.frame, c.window, c.factor);
  EXPECT_EQ(got.width, c.expected.width);
  EXPECT_EQ(got.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    ModeChanges, WindowForFrame,
    ::testing::Values(
        WindowCase{"FirstFrameAtItsFactor", {640, 480}, {}, 2, {1280, 960}},
        WindowCase{"FirstEgaFrame", {640, 350}, {}, 2, {1280, 700}},
        WindowCase{"SmallerFrameKeepsWindow", {640, 400}, {1280, 960}, 2, {1280, 960}},
        WindowCase{"TallerFrameGrowsToItsFactor", {640, 480}, {1280, 800}, 2, {1280, 960}},
        // fplot on 1440 x 900: the plot (factor 1) keeps the menu's 1280 x 800 window, shown at
        // 1x inside it, and the menu that follows is at 2x again in the same window.
        WindowCase{"PlotAtOneKeepsTheMenusWindow", {640, 480}, {1280, 800}, 1, {1280, 800}},
        WindowCase{"MenuAfterThePlotKeepsTheWindow", {640, 400}, {1280, 800}, 2, {1280, 800}},
        WindowCase{"UserEnlargedWindowKept", {640, 350}, {1500, 1000}, 2, {1500, 1000}},
        WindowCase{"ShrunkWindowGrowsForItsFactor", {640, 400}, {800, 600}, 2, {1280, 800}},
        WindowCase{"GrowsOnlyWhereTooSmall", {1288, 366}, {1280, 700}, 1, {1288, 700}},
        WindowCase{"NoFactorBelowOne", {640, 480}, {320, 200}, 0, {640, 480}},
        WindowCase{"EmptyFrameKeepsWindow", {0, 0}, {1280, 960}, 2, {1280, 960}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// A run's frames one after another, each with the window the one before left (the user resizes
// nothing): the window's size after each.
struct Step {
  Size frame;
  bool temporary;
  Size expected;
};

struct SequenceCase {
  const char* name;
  int asked;
  Size desktop;
  std::vector<Step> steps;
  friend void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }
};

class WindowSizerRun : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(WindowSizerRun, GivesEachFrameItsWindow) {
  const SequenceCase& c = GetParam();
  WindowSizer sizer(c.asked);
  Size window;
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    window = sizer.next(c.steps[i].frame, c.steps[i].temporary, window, c.desktop);
    EXPECT_TRUE(window == c.steps[i].expected)
        << "frame " << i << ": " << window.width << " x " << window.height << ", expected "
        << c.steps[i].expected.width << " x " << c.steps[i].expected.height;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, WindowSizerRun,
    ::testing::Values(
        // fplot on 1440 x 900: menu, plot, menu, plot; the window never changes.
        SequenceCase{"MenuAndPlotOnASmallDesktop", 0, {1440, 836},
                     {{{640, 400}, false, {1280, 800}}, {{640, 480}, false, {1280, 800}},
                      {{640, 400}, false, {1280, 800}}, {{640, 480}, false, {1280, 800}}}},
        // On a larger desktop the plot fits twice: the window grows once, and stays.
        SequenceCase{"MenuAndPlotOnFullHd", 0, {1920, 1016},
                     {{{640, 400}, false, {1280, 800}}, {{640, 480}, false, {1280, 960}},
                      {{640, 400}, false, {1280, 960}}}},
        // Ctrl+F2 on and off in surfview: the view is shown once (twice would pass the desktop's
        // width), the window grows only as wide, and gets its size back.
        SequenceCase{"HiddenPageViewComesAndGoes", 0, {1440, 836},
                     {{{640, 350}, false, {1280, 700}}, {{1288, 366}, true, {1288, 700}},
                      {{1288, 366}, true, {1288, 700}}, {{640, 350}, false, {1280, 700}}}},
        // On 2880 x 1800 the screen is four times its size and the view, 2576 x 732 twice, only
        // needs the window wider.
        SequenceCase{"ViewAtTheLargestFactorTheDesktopHas", 0, {2880, 1736},
                     {{{640, 350}, false, {2560, 1400}}, {{1288, 366}, true, {2576, 1400}},
                      {{640, 350}, false, {2560, 1400}}}},
        // --scale 1: every screen once, the window as large as the largest so far.
        SequenceCase{"AskedScaleOne", 1, {1920, 1016},
                     {{{640, 350}, false, {640, 350}}, {{640, 480}, false, {640, 480}},
                      {{640, 350}, false, {640, 480}}, {{1288, 366}, true, {1288, 480}},
                      {{640, 350}, false, {640, 480}}}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

struct PlaceCase {
  const char* name;
  Rect window;
  Rect area;
  Rect expected;
  friend void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }
};

class KeepInside : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(KeepInside, MovesTheWindowAsLittleAsItCan) {
  const PlaceCase& c = GetParam();
  EXPECT_TRUE(keep_inside(c.window, c.area) == c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, KeepInside,
    ::testing::Values(
        PlaceCase{"InsideStaysPut", {80, 50, 1280, 800}, {0, 0, 1440, 900}, {80, 50, 1280, 800}},
        PlaceCase{"PastTheRightEdgeMovesLeft", {700, 255, 1280, 960}, {0, 0, 1920, 1200}, {640, 240, 1280, 960}},
        PlaceCase{"PastTheBottomMovesUp", {100, 600, 640, 480}, {0, 0, 1920, 1000}, {100, 520, 640, 480}},
        PlaceCase{"LeftOfTheAreaMovesRight", {-30, 10, 640, 480}, {0, 0, 1920, 1200}, {0, 10, 640, 480}},
        PlaceCase{"AreaWithAnOrigin", {1900, 10, 640, 480}, {1920, 30, 1280, 1024}, {1920, 30, 640, 480}},
        PlaceCase{"LargerThanTheAreaKeepsItsCorner", {50, 50, 3000, 2000}, {0, 0, 1920, 1200}, {0, 0, 3000, 2000}},
        PlaceCase{"UnknownAreaStaysPut", {5000, 5000, 640, 480}, {}, {5000, 5000, 640, 480}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace rasterlab::device
