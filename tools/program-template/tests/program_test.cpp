// @NAME@ run headless: the picture it draws, and its end on a key.
#include <gtest/gtest.h>

#include "pixel_art.h"
#include "program_run.h"
#include "whole_run.h"

namespace {

using rasterlab::testing::all_pixels;

TEST(@NAME_TITLE@, DrawsAFrameAndACentredBlockThenEndsOnAKey) {
  const auto run = rasterlab::testing::run_whole(@NAME_UPPER@_PATH, "@NAME@_drawn", "{snap drawn}x");
  EXPECT_EQ(run.result.status, 0) << run.result.output;
  const auto page = run.picture("drawn").page;
  ASSERT_EQ(page.width, 640);
  ASSERT_EQ(page.height, 480);
  // The frame: every edge pixel white, the pixel inside each corner black.
  EXPECT_TRUE(all_pixels(page, 0, 0, 639, 0, 15));
  EXPECT_TRUE(all_pixels(page, 0, 479, 639, 479, 15));
  EXPECT_TRUE(all_pixels(page, 0, 0, 0, 479, 15));
  EXPECT_TRUE(all_pixels(page, 639, 0, 639, 479, 15));
  EXPECT_EQ(page.at(1, 1), 0);
  EXPECT_EQ(page.at(638, 478), 0);
  // The block: (639 / 2 - 20, 479 / 2 - 10) to (319 + 20, 239 + 10), yellow, black round it.
  EXPECT_TRUE(all_pixels(page, 299, 229, 339, 249, 14));
  EXPECT_EQ(page.at(298, 239), 0);
  EXPECT_EQ(page.at(340, 239), 0);
  EXPECT_EQ(page.at(319, 228), 0);
  EXPECT_EQ(page.at(319, 250), 0);
}

TEST(@NAME_TITLE@, RunsOutOfKeysWhileWaitingWithStatusThree) {
  const auto run = rasterlab::testing::run_program(@NAME_UPPER@_PATH, {.keys = ""});
  EXPECT_EQ(run.status, 3) << run.output;
}

}  // namespace
