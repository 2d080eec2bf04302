// octants run headless, step by step, checked against the pixel facts of its screen.
#include <gtest/gtest.h>

#include "pixel_art.h"
#include "program_run.h"
#include "whole_run.h"

namespace {

using rasterlab::testing::all_pixels;
using rasterlab::testing::count_pixels;
using rasterlab::testing::load_snapshot;
using rasterlab::testing::Snapshot;

// Viewport origin on the 640 x 480 screen; the program draws relative to it.
constexpr int kOx = 160, kOy = 120;
int px(int vx) { return kOx + vx; }
int py(int vy) { return kOy + vy; }

class Octants : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = rasterlab::testing::run_whole(OCTANTS_PATH, "octants_steps",
                                         "{snap layout}{Enter}{snap point}xyz{Enter}{snap images}{Enter}{snap s1}"
                                         "{Enter}{snap s2}{Enter}");
  }
  static Snapshot snap(const std::string& name) { return run_.picture(name); }

  static inline rasterlab::testing::ProgramRun run_;
};

TEST_F(Octants, EndsWithStatusZeroInTextMode) {
  EXPECT_EQ(run_.result.status, 0) << run_.result.output;
  const Snapshot final_screen = snap("final");
  EXPECT_EQ(final_screen.page.width, 640);
  EXPECT_EQ(final_screen.page.height, 400);  // closegraph went back to the text screen
}

TEST_F(Octants, LayoutShowsFrameFieldAxesAndPromptStrip) {
  const auto& page = snap("layout").page;
  ASSERT_EQ(page.width, 640);
  ASSERT_EQ(page.height, 480);
  // Outer frame (159, 119)-(477, 387) in white; the horizontal axis crosses its right side.
  EXPECT_TRUE(all_pixels(page, 159, 119, 477, 119, 15));
  EXPECT_TRUE(all_pixels(page, 159, 387, 477, 387, 15));
  EXPECT_TRUE(all_pixels(page, 159, 119, 159, 387, 15));
  EXPECT_TRUE(all_pixels(page, 477, 119, 477, 238, 15));
  EXPECT_EQ(page.at(477, 239), 0);
  EXPECT_TRUE(all_pixels(page, 477, 240, 477, 387, 15));
  // Axes: vertical at column 319 down the field, horizontal at row 239 from 160 to 479.
  EXPECT_TRUE(all_pixels(page, 319, 120, 319, 356, 0));
  EXPECT_TRUE(all_pixels(page, 160, 239, 479, 239, 0));
  // White field apart from the axes and the labels: the quarter below right is clean.
  EXPECT_TRUE(all_pixels(page, 320, 240, 476, 330, 15));
  EXPECT_TRUE(all_pixels(page, 160, 120, 318, 120, 15));
  // One black row (237) under the field, then the strip, which covers the axis' rows 238-239.
  EXPECT_TRUE(all_pixels(page, 160, py(237), 476, py(237), 0));
  EXPECT_EQ(page.at(319, py(238)), 15);
  EXPECT_EQ(page.at(319, py(239)), 15);
  EXPECT_TRUE(all_pixels(page, px(316), py(238), px(316), py(265), 0));  // strip stops at 315
  EXPECT_TRUE(all_pixels(page, 160, py(266), 476, py(266), 0));
  // Prompt text in black at (0, 250) of the strip; labels in their quarters.
  EXPECT_GT(count_pixels(page, px(0), py(250), px(315), py(257), 0), 50);
  EXPECT_EQ(count_pixels(page, px(0), py(238), px(315), py(249), 0), 0);
  for (auto [lx, ly] : {std::pair{200, 1}, {50, 1}, {50, 220}, {200, 220}}) {
    EXPECT_GT(count_pixels(page, px(lx), py(ly), px(lx + 63), py(ly + 7), 0), 40) << lx << "," << ly;
  }
}

TEST_F(Octants, PointThenItsThreeImages) {
  const auto layout = snap("layout").page, point = snap("point").page, images = snap("images").page;
  EXPECT_EQ(layout.at(px(249), py(69)), 15);
  EXPECT_EQ(point.at(px(249), py(69)), 0);
  for (auto [x, y] : {std::pair{69, 69}, {69, 169}, {249, 169}}) {
    EXPECT_EQ(point.at(px(x), py(y)), 15) << x << "," << y;
    EXPECT_EQ(images.at(px(x), py(y)), 0) << x << "," << y;
  }
}

TEST_F(Octants, SegmentsByTheStepMethod) {
  const auto s1 = snap("s1").page, s2 = snap("s2").page;
  for (int i = 0; i <= 90; ++i) {
    EXPECT_EQ(s1.at(px(159 + i), py(119 - i)), 0) << i;
    EXPECT_EQ(s2.at(px(159 + i), py(119 + i)), 0) << i;
  }
  EXPECT_EQ(s1.at(px(159 + 50), py(119 + 50)), 15);  // S2 not yet drawn
  // Column 249 of the field between the labels: S1's end (29), P (69), the axis (119), P's image
  // (169), S2's end (209).
  std::vector<int> black;
  for (int y = 10; y <= 219; ++y) {
    if (s2.at(px(249), py(y)) == 0) black.push_back(y);
  }
  EXPECT_EQ(black, (std::vector<int>{29, 69, 119, 169, 209}));
  // Above the prompt strip nothing else changed between the two steps but S2's pixels; its first,
  // (159, 119), was already black: the crossing of the axes.
  int changed = 0;
  for (int y = 0; y < py(238); ++y) {
    for (int x = 0; x < 640; ++x) changed += s2.at(x, y) != s1.at(x, y);
  }
  EXPECT_EQ(changed, 90);
}

// The pixels, as (x, y), where two screens differ; with `but_strip`, apart from the prompt strip,
// which each step repaints with its own prompt.
std::vector<std::pair<int, int>> differences(const rasterlab::raster::Page& a, const rasterlab::raster::Page& b,
                                             bool but_strip = false) {
  if (a.width != b.width || a.height != b.height) return {{-1, -1}};
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const bool in_strip = x >= px(0) && x <= px(315) && y >= py(238) && y <= py(265);
      if (a.at(x, y) != b.at(x, y) && !(but_strip && in_strip)) out.emplace_back(x, y);
    }
  }
  return out;
}

TEST(OctantsTyping, KeysBeforeEnterLeaveThePictureUntouched) {
  // A line long enough to run past the frame if it were echoed, with Cyrillic letters, blanks,
  // corrections and extended keys (whose second codes include 72 and 80, capital H and P).
  const std::string line = std::string(90, 'x') + "абв где{Backspace}{Backspace}{Up}{Down}{Left}{Esc}{Tab}{F1}{Del}" +
                           std::string(40, '7');
  const std::string dir = rasterlab::testing::fresh_dir("octants_typing");
  const auto result = rasterlab::testing::run_program(
      OCTANTS_PATH, {.keys = "{snap layout}" + line + "{snap typed1}{Enter}{snap point}" + line +
                             "{snap typed2}{Enter}{snap images}" + line + "{Enter}" + line + "{Enter}" + line +
                             "{snap typed5}{Enter}",
                     .snapshots = dir});
  ASSERT_EQ(result.status, 0) << result.output;
  const auto snap = [&](const char* name) { return load_snapshot(dir + "/" + name + ".png").page; };
  using Pixels = std::vector<std::pair<int, int>>;
  // Typing alone changes nothing, the prompt strip included; each Enter adds only its step's
  // pixels and the next prompt.
  EXPECT_EQ(differences(snap("layout"), snap("typed1")), Pixels{});
  EXPECT_EQ(differences(snap("typed1"), snap("point"), true), (Pixels{{px(249), py(69)}}));
  EXPECT_EQ(differences(snap("point"), snap("typed2")), Pixels{});
  EXPECT_EQ(differences(snap("typed2"), snap("images"), true),
            (Pixels{{px(69), py(69)}, {px(69), py(169)}, {px(249), py(169)}}));
  // After both segments: the frame and the labels as they were, the field changed only where the
  // points and the segments turned white pixels black (the segments' first pixel, the axes'
  // crossing, was black already).
  const auto layout = snap("layout"), last = snap("typed5");
  const Pixels changed = differences(layout, last, true);
  for (const auto& [x, y] : changed) {
    EXPECT_EQ(layout.at(x, y), 15) << x << "," << y;
    EXPECT_EQ(last.at(x, y), 0) << x << "," << y;
  }
  EXPECT_EQ(changed.size(), 4u + 90u + 90u);
}

TEST(OctantsRun, EndsWithStatusThreeWhenTheKeysRunOut) {
  const auto result = rasterlab::testing::run_program(OCTANTS_PATH, {.keys = "{Enter}{Enter}"});
  EXPECT_EQ(result.status, 3) << result.output;
}

}  // namespace

namespace {

TEST(OctantsRun, WithoutADisplayStopsWithTheLibrarysReason) {
  const auto result = rasterlab::testing::run_program(
      OCTANTS_PATH, {.env = {{"RASTERLAB_DISPLAY", "window"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}});
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_EQ(result.output.rfind("Graphics error No graphics display available: ", 0), 0u) << result.output;
  EXPECT_NE(result.output.find("DISPLAY"), std::string::npos) << result.output;
}

}  // namespace
