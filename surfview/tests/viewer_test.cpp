// The viewer loop: key handling in-process, and the whole program headless through snapshots.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include "device/device.h"
#include "in_process.h"
#include "pixel_art.h"
#include "program_run.h"
#include "whole_run.h"
#include "start_surface.h"
#include "surfview.h"

namespace {

using rasterlab::testing::count_pixels;
using rasterlab::testing::load_snapshot;

class Loop : public StartSurface {};

TEST_F(Loop, EachRedrawLosesUpToTwoCodes) {
  // The first picture is drawn with the keys already waiting and swallows "..". Then '1' redraws,
  // which swallows the Up arrow (0 and 72); Down tilts; its redraw swallows both x's; Esc ends.
  rasterlab::testing::type_keys("..1{Up}{Down}xx{Esc}");
  cycle();
  EXPECT_EQ(minx, -60.0f);
  EXPECT_EQ(maxy, 60.0f);
  EXPECT_EQ(ay, static_cast<float>(1.0f - 0.07));
  EXPECT_EQ(ax, 1.0f);
}

TEST_F(Loop, ArrowsTurnAndTiltByTheirSteps) {
  // Each action is followed by two codes for its redraw to swallow.
  rasterlab::testing::type_keys("..{Left}ab{Up}cd2ef{Esc}");
  cycle();
  EXPECT_EQ(ax, static_cast<float>(1.0f - 0.07));
  EXPECT_EQ(ay, static_cast<float>(1.0f + 0.07));
  EXPECT_EQ(minx, static_cast<float>(-50.0 * 0.7));
}

TEST_F(Loop, EscAsTheSecondCodeOfAnExtendedKeyEndsTheLoop) {
  auto& device = rasterlab::device::Device::get();
  for (std::uint8_t code : {'.', '.', '\0', '\x1b'}) device.push_key(code);
  cycle();
  EXPECT_EQ(ax, 1.0f);
  EXPECT_EQ(ay, 1.0f);
}

// The whole program: snapshots show each key's picture one key late. Each key is followed by a
// wait, so that the polls during its redraw find nothing to swallow.
class Program : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = rasterlab::testing::run_whole(SURFVIEW_PATH, "surfview_pages",
                                         "{wait 5}{snap start}1{wait 5}{snap after1}x{wait 5}{snap afterx}y{wait 5}{snap aftery}"
                                         "{F1}{wait 5}z{wait 5}{snap afterf1}{Esc}");
  }
  static rasterlab::raster::Page snap(const std::string& name) { return run_.picture(name).page; }
  static inline rasterlab::testing::ProgramRun run_;
};

TEST_F(Program, EndsWithStatusZeroOnEsc) { EXPECT_EQ(run_.result.status, 0) << run_.result.output; }

TEST_F(Program, StartPictureHasTheSurfaceAndTheTexts) {
  const auto start = snap("start");
  ASSERT_EQ(start.width, 640);
  ASSERT_EQ(start.height, 350);
  EXPECT_EQ(start.at(292, 112), 14);  // corner (-50, -50, 0)
  EXPECT_EQ(start.at(344, 232), 14);  // corner (46.3, 46.3, 0)
  EXPECT_GT(count_pixels(start, 236, 317, 639, 344, 10), 100);  // the three help lines
  EXPECT_EQ(count_pixels(start, 0, 317, 235, 349, 10), 0);      // which start at column 236
  // The help line with the arrow glyphs differs from plain text where the glyphs are.
  EXPECT_GT(count_pixels(start, 236 + 4 * 8, 317, 236 + 5 * 8 - 1, 324, 10), 0);  // code 18
  EXPECT_GT(count_pixels(start, 236 + 6 * 8, 317, 236 + 7 * 8 - 1, 324, 10), 0);  // code 29
}

TEST_F(Program, PagesShowEachPictureOneKeyLate) {
  const auto start = snap("start"), after1 = snap("after1"), afterx = snap("afterx"), aftery = snap("aftery");
  EXPECT_EQ(after1.pixels, start.pixels);  // the first key shows the start picture again
  EXPECT_NE(afterx.pixels, start.pixels);  // then the enlarged surface drawn after '1'
  EXPECT_GT(count_pixels(afterx, 0, 0, 639, 349, 14), count_pixels(start, 0, 0, 639, 349, 14));
  // The plain key 'x' drew no surface: its page has only the texts.
  EXPECT_EQ(count_pixels(aftery, 0, 0, 639, 349, 14), 0);
  EXPECT_GT(count_pixels(aftery, 236, 317, 639, 344, 10), 100);
}

TEST_F(Program, AnExtendedKeyRedrawsWithTheSameAngles) {
  // F1 changed nothing, so its picture is the enlarged surface again, as after '1'.
  EXPECT_EQ(snap("afterf1").pixels, snap("afterx").pixels);
}

TEST(ProgramScale, HundredsOfEnlargementsStillEndNormally) {
  const std::string dir = rasterlab::testing::fresh_dir("surfview_scale");
  for (int presses : {150, 600}) {
    const auto result = rasterlab::testing::run_program(
        SURFVIEW_PATH, {.keys = std::string(static_cast<std::size_t>(presses), '1') + "{wait 5}x{wait 5}{snap big}{Esc}", .snapshots = dir});
    EXPECT_EQ(result.status, 0) << presses << " presses\n" << result.output;
    const auto big = load_snapshot(dir + "/big.png").page;
    EXPECT_GT(count_pixels(big, 236, 317, 639, 344, 10), 100) << presses;
  }
}

}  // namespace
