// Whole-number scale choice and the window size across mode changes.
#include "device/window/window_size.h"

#include <gtest/gtest.h>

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

struct WindowCase {
  const char* name;
  Size previous_frame;
  Size frame;
  Size window;
  Size available;
  Size expected;
  friend void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }
};

class WindowForFrame : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowForFrame, HasTheExpectedSize) {
  const WindowCase& c = GetParam();
  const Size got = window_size_for_frame(c.previous_frame, c.frame, c.window, c.available);
  EXPECT_EQ(got.width, c.expected.width);
  EXPECT_EQ(got.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    ModeChanges, WindowForFrame,
    ::testing::Values(
        WindowCase{"FirstFrameAtLargestScale", {}, {640, 480}, {640, 480}, {1280, 960}, {1280, 960}},
        WindowCase{"FirstEgaFrame", {}, {640, 350}, {640, 480}, {1920, 1016}, {1280, 700}},
        WindowCase{"SmallerFrameKeepsWindow", {640, 480}, {640, 400}, {1280, 960}, {1280, 960},
                   {1280, 960}},
        WindowCase{"TallerFrameGrowsAtSameScale", {640, 400}, {640, 480}, {1280, 800}, {1920, 1016},
                   {1280, 960}},
        WindowCase{"GrowthLimitedByDesktop", {640, 350}, {640, 480}, {1280, 700}, {1280, 800},
                   {640, 480}},
        WindowCase{"UserEnlargedWindowKept", {640, 480}, {640, 350}, {1500, 1000}, {1920, 1016},
                   {1500, 1000}},
        WindowCase{"LooseWindowAtScaleOneKept", {640, 480}, {640, 400}, {800, 600}, {1920, 1016},
                   {800, 600}},
        WindowCase{"SameSizeKeepsWindow", {640, 480}, {640, 480}, {1300, 970}, {1920, 1016},
                   {1300, 970}},
        WindowCase{"EmptyFrameKeepsWindow", {640, 480}, {0, 0}, {1280, 960}, {1920, 1016},
                   {1280, 960}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace rasterlab::device
