// The moving block: its path, its step and that it leaves nothing behind.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include "in_process.h"
#include "pixel_art.h"
#include "rastergrid.h"

namespace {

using rasterlab::testing::active_page;
using rasterlab::testing::all_pixels;

class MovingBlock : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(rasterlab::testing::open_headless_graphics(9, 2), grOk); }
};

TEST_F(MovingBlock, LeavesACleanScreenClean) {
  cleardevice();
  setfillstyle(1, 5);
  GO_Pixel();
  EXPECT_TRUE(all_pixels(active_page(), 0, 0, 639, 479, 0));
}

// On a screen covered with colour 2, every pixel the block ever covered is left at 0 (the copy
// puts the block's colour there, the exclusive-or with the same block clears it) and every other
// pixel keeps its colour: the picture of the block's whole path. On 640 x 480 the 200 positions
// are (3i, 2i), i = 0..199, each 51 x 51 pixels, the last ones cut off by the right edge.
TEST_F(MovingBlock, SweepsFromTheTopLeftDownToTheRightInStepsOfThreeAndTwo) {
  setfillstyle(1, 2);
  bar(0, 0, 639, 479);
  setfillstyle(1, 5);
  GO_Pixel();
  const auto covered = [](int x, int y) {
    for (int i = 0; i < 200; ++i) {
      if (x >= 3 * i && x <= 3 * i + 50 && y >= 2 * i && y <= 2 * i + 50) return true;
    }
    return false;
  };
  const auto& page = active_page();
  int wrong = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int want = covered(x, y) ? 0 : 2;
      if (page.at(x, y) != want && wrong++ < 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(page.at(x, y)) << ", expected " << want;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(page.at(639, 448), 0);  // the last position, (597, 398), reaches past the right edge
  EXPECT_EQ(page.at(639, 449), 2);
}

}  // namespace
