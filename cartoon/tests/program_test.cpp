// cartoon run headless: frames identified by their rain and the tractor, across the wrap.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pixel_art.h"
#include "program_run.h"
#include "whole_run.h"
#include "rain_phase.h"

namespace {

using cartoon_testing::shows_rain_phase;
using rasterlab::testing::all_pixels;
using rasterlab::testing::load_snapshot;
using rasterlab::testing::Snapshot;

// Each look at the keyboard follows one frame; "{wait 1}" lets exactly one more frame pass.
// Snapshots at the frames counted from the first (frame -130 is count 0), then a key.
std::string script_of(const std::vector<std::pair<int, std::string>>& snaps, int key_at) {
  std::string keys;
  int count = 0;
  for (const auto& [at, name] : snaps) {
    for (; count < at; ++count) keys += "{wait 1}";
    keys += "{snap " + name + "}";
  }
  for (; count < key_at; ++count) keys += "{wait 1}";
  return keys + "q";
}

class Animation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
        // -130 .. 770 are counts 0 .. 900; the second pass -99 .. 770 counts 901 .. 1770.
    const std::string keys = script_of({{0, "first"},
                                        {130, "frame0"},
                                        {430, "frame300"},
                                        {899, "frame769"},
                                        {900, "frame770"},
                                        {901, "wrapped"},
                                        {902, "wrapped_next"},
                                        {1770, "second770"},
                                        {1771, "second_wrap"}},
                                       1772);
    run_ = rasterlab::testing::run_whole(CARTOON_PATH, "cartoon_animation", keys, 120);
  }
  static Snapshot snap(const std::string& name) { return run_.picture(name); }

  static inline rasterlab::testing::ProgramRun run_;
};

TEST_F(Animation, KeyEndsTheRunInTextModeWithStatusZero) {
  EXPECT_EQ(run_.result.status, 0) << run_.result.output;
  const Snapshot final_screen = snap("final");
  EXPECT_EQ(final_screen.page.width, 640);
  EXPECT_EQ(final_screen.page.height, 400);  // closegraph went back to the text screen
}

TEST_F(Animation, StartsAtFrameMinus130OnTheEgaScreen) {
  const auto page = snap("first").page;
  ASSERT_EQ(page.width, 640);
  ASSERT_EQ(page.height, 350);
  EXPECT_TRUE(shows_rain_phase(page, -130 & 15));
  EXPECT_TRUE(all_pixels(page, 0, 266, 40, 284, 2));  // the tractor is still off the screen
}

TEST_F(Animation, TractorAndHelicopterMoveOnePixelPerFrame) {
  const auto zero = snap("frame0").page;
  EXPECT_EQ(zero.at(0, 272), 0);  // the tractor's rear outline at column 0
  EXPECT_TRUE(all_pixels(zero, 35, 272, 65, 272, 8));

  const auto page = snap("frame300").page;
  EXPECT_EQ(page.at(299, 272), 2);
  EXPECT_EQ(page.at(300, 272), 0);
  EXPECT_TRUE(all_pixels(page, 335, 272, 365, 272, 8));
  EXPECT_EQ(page.at(400, 272), 0);
  // The helicopter at 330, drawn after the tractor and so outlined in black: fuselage top at
  // row trunc(50 sin(330 pi / 50) + 70) = 117, light green below it.
  EXPECT_TRUE(all_pixels(page, 352, 117, 370, 117, 0));
  EXPECT_TRUE(all_pixels(page, 368, 120, 368, 137, 10));
  EXPECT_TRUE(all_pixels(page, 366, 138, 370, 138, 0));
}

TEST_F(Animation, Frame770IsFollowedByMinus99) {
  EXPECT_TRUE(shows_rain_phase(snap("frame769").page, 769 & 15));
  EXPECT_TRUE(shows_rain_phase(snap("frame770").page, 770 & 15));
  const auto wrapped = snap("wrapped").page;
  EXPECT_TRUE(shows_rain_phase(wrapped, -99 & 15));
  EXPECT_EQ(wrapped.at(0, 272), 8);  // body to column 1, outlined there
  EXPECT_EQ(wrapped.at(1, 272), 0);
  EXPECT_EQ(wrapped.at(2, 272), 2);
  const auto next = snap("wrapped_next").page;
  EXPECT_TRUE(shows_rain_phase(next, -98 & 15));
  EXPECT_EQ(next.at(1, 272), 8);
  EXPECT_EQ(next.at(2, 272), 0);
}

TEST_F(Animation, SecondPassWrapsTheSameWay) {
  EXPECT_TRUE(shows_rain_phase(snap("second770").page, 770 & 15));
  const auto wrapped = snap("second_wrap").page;
  EXPECT_TRUE(shows_rain_phase(wrapped, -99 & 15));
  EXPECT_EQ(wrapped.at(0, 272), 8);
  EXPECT_EQ(wrapped.at(1, 272), 0);
}

// The key typed after frame -128 has been drawn, shown and waited for ends the loop there: the
// screen at that moment shows frame -128, not the one before.
TEST(CartoonKey, EndsTheRunAfterItsFrameIsShown) {
  const std::string dir = rasterlab::testing::fresh_dir("cartoon_key");
  const auto result = rasterlab::testing::run_program(CARTOON_PATH, {.keys = "{wait 1}{wait 1}{snap shown}x", .snapshots = dir});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_TRUE(shows_rain_phase(load_snapshot(dir + "/shown.png").page, -128 & 15));
}

TEST(CartoonKey, ScriptRunningOutEndsWithStatusThree) {
  const auto result = rasterlab::testing::run_program(CARTOON_PATH, {.keys = "{wait 1}"});
  EXPECT_EQ(result.status, 3) << result.output;
}

// Without a display graphics mode cannot open: the error is reported, a key awaited, status 1.
TEST(CartoonGraphicsError, IsReportedThenAKeyEndsWithStatusOne) {
  const auto result = rasterlab::testing::run_program(
      CARTOON_PATH, {.input = "x", .env = {{"RASTERLAB_DISPLAY", "window"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}});
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_NE(result.output.find("\nGraphics error "), std::string::npos) << result.output;
}

}  // namespace
