// The lens over segraster's picture: the white field with its green centre lines as DrawField
// draws it, then the segment from (-200, -110) to (230, 140) by the DDA in red and by Bresenham's
// method in blue over it. The lens shows the pixels where the two methods disagree, and for each
// pixel the call that wrote it, its routine and its step, all counted by hand:
//   DrawField  bar(160, 120, 476, 356)    call 1, changes 1-75129 (317 x 237, row by row)
//              line(318, 120, 318, 356)   call 2, changes 75130-75366 (237, downwards)
//              line(160, 238, 476, 238)   call 3, changes 75367-75682 (316: (318, 238) is green)
//   DdaMethod  putpixel i = 0..429        call 4 + i, change 75683 + i, at (121 + i, ...)
//   BresenhamMethod putpixel j = 0..429   call 434 + j, change 76113 + j, at (120 + j, ...)
// On screen the segment runs from (120, 350) to (550, 100). The DDA starts half a pixel in, at
// (120.5, 349.5): its first pixel is (121, 350), where Bresenham's method has (121, 349).
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>
#include <rasterlab/instrument.h>

#include <cmath>
#include <string>
#include <vector>

#include "in_process.h"
#include "lens_device.h"
#include "segment_methods.h"

namespace rasterlab::device {
namespace {

using lens_testing::point_at;
using lens_testing::squares_show;

void draw_field() {
  rasterlab::Routine here("DrawField");
  setfillstyle(1, 15);
  bar(160, 120, 476, 356);
  setcolor(2);
  line(318, 120, 318, 356);
  line(160, 238, 476, 238);
}

class LensOverSegraster : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rasterlab::testing::open_headless_graphics(), grOk);
    Device::get().start_journal();
    draw_field();
    DdaMethod(-200, -110, 230, 140, 4);
    BresenhamMethod(-200, -110, 230, 140, 1);
    lens_testing::place_lens(LensPlace::kBeside);
  }
  void TearDown() override { lens_testing::place_lens(LensPlace::kOff); }
};

struct Expected {
  int x, y;
  std::vector<std::string> lines;
};

TEST_F(LensOverSegraster, ThePixelsWhereTheMethodsDisagreeAndWhoWroteThem) {
  const std::vector<Expected> table = {
      {121, 350,  // the DDA's first pixel, which Bresenham's method leaves black
       {"screen (121, 350) viewport (121, 350)", "index 4: EGA 4 #AA0000", "call 4 putpixel(121, 350, 4)",
        "in DdaMethod, step 75683", "@segment_methods.cpp:%"}},
      {121, 349,  // Bresenham's second pixel, a row above the DDA's first
       {"screen (121, 349) viewport (121, 349)", "index 1: EGA 1 #0000AA", "call 435 putpixel(121, 349, 1)",
        "in BresenhamMethod, step 76114", "@segment_methods.cpp:%"}},
      {122, 349,  // both methods' pixel: blue over red
       {"screen (122, 349) viewport (122, 349)", "index 1: EGA 1 #0000AA", "call 436 putpixel(122, 349, 1)",
        "in BresenhamMethod, step 76115", "@segment_methods.cpp:%"}},
      {120, 350,  // Bresenham's first pixel: its end is plotted, the DDA's is not
       {"screen (120, 350) viewport (120, 350)", "index 1: EGA 1 #0000AA", "call 434 putpixel(120, 350, 1)",
        "in BresenhamMethod, step 76113", "@segment_methods.cpp:%"}},
      {318, 234,  // the vertical green line, 114 rows down it
       {"screen (318, 234) viewport (318, 234)", "index 2: EGA 2 #00AA00", "call 2 line(318, 120, 318, 356)",
        "in DrawField, step 75244", "@lens_segraster_test.cpp:%"}},
      {200, 200,  // the white field, 80 rows down and 40 across
       {"screen (200, 200) viewport (200, 200)", "index 15: EGA 63 #FFFFFF", "call 1 bar(160, 120, 476, 356)",
        "in DrawField, step 25401", "@lens_segraster_test.cpp:%"}},
      {10, 10,  // never drawn
       {"screen (10, 10) viewport (10, 10)", "index 0: EGA 0 #000000", "not written since the journal began"}},
  };
  const raster::Page& page = rasterlab::testing::visual_page();
  for (const Expected& e : table) {
    const Frame shown = point_at(e.x, e.y);
    EXPECT_TRUE(lens_testing::lines_match(Device::get().lens().lines(), e.lines)) << "(" << e.x << ", " << e.y << ")";
    EXPECT_TRUE(squares_show(shown, page, e.x, e.y)) << "(" << e.x << ", " << e.y << ")";
  }
}

// Open while the segment is drawn, the lens follows it: each picture shows the pixel as it is
// and the call that wrote it last.
TEST(LensWhileDrawing, FollowsTheDrawing) {
  ASSERT_EQ(rasterlab::testing::open_headless_graphics(), grOk);
  Device::get().start_journal();
  lens_testing::place_lens(LensPlace::kBeside);
  point_at(121, 350);
  EXPECT_EQ(Device::get().lens().lines().at(2), "not written since the journal began");
  draw_field();
  Device::get().shown_frame();
  EXPECT_EQ(Device::get().lens().lines().at(2), "not written since the journal began") << "outside the field";
  DdaMethod(-200, -110, 230, 140, 4);
  const Frame shown = Device::get().shown_frame();
  EXPECT_EQ(Device::get().lens().lines().at(2), "call 4 putpixel(121, 350, 4)");
  EXPECT_TRUE(squares_show(shown, rasterlab::testing::visual_page(), 121, 350));
  putpixel(121, 350, 4);  // the same index: no change, the same writer
  Device::get().shown_frame();
  EXPECT_EQ(Device::get().lens().lines().at(2), "call 4 putpixel(121, 350, 4)");
  putpixel(121, 350, 14);
  Device::get().shown_frame();
  EXPECT_EQ(Device::get().lens().lines().at(1), "index 14: EGA 62 #FFFF55");
  EXPECT_EQ(Device::get().lens().lines().at(2), "call 434 putpixel(121, 350, 14)");
  lens_testing::place_lens(LensPlace::kOff);
}

// The lens's coordinates from the viewport's corner too, and outside it.
TEST_F(LensOverSegraster, ViewportCoordinates) {
  setviewport(100, 50, 600, 400, 1);
  point_at(121, 350);
  EXPECT_EQ(Device::get().lens().lines().at(0), "screen (121, 350) viewport (21, 300)");
  point_at(50, 20);  // too long for the lens's width: "outside" on a line of its own
  const std::vector<std::string>& lines = Device::get().lens().lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "screen (50, 20) viewport (-50, -30)");
  EXPECT_EQ(lines[1], "  outside");
}

// The lens is on the picture the window shows only: the screen, its snapshot and the pixels the
// program reads are what they were without it.
TEST_F(LensOverSegraster, NeverOnTheScreen) {
  const raster::Page before = rasterlab::testing::visual_page();
  for (const LensPlace place : {LensPlace::kBeside, LensPlace::kCorner}) {
    lens_testing::place_lens(place);
    const Frame shown = point_at(121, 350);
    EXPECT_NE(shown.pixels, before.pixels.data());
    EXPECT_EQ(rasterlab::testing::visual_page().pixels, before.pixels);
    EXPECT_EQ(Device::get().current_frame().width, 640);
    EXPECT_EQ(getpixel(330, 10), 0u);  // under the corner's lens
  }
  // Over the corner away from the pointer, the top-right one: nothing else of the picture changed.
  const Frame shown = point_at(121, 350);
  ASSERT_EQ(shown.width, 640);
  const raster::Rect lens{640 - lens_width(LensGeometry{}), 0, 639, lens_height(LensGeometry{}) - 1};
  int inside = 0, outside = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (lens_testing::frame_at(shown, x, y) != before.at(x, y)) ++(lens.contains(x, y) ? inside : outside);
    }
  }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, lens_width(LensGeometry{}) * lens_height(LensGeometry{}) / 2);
}

}  // namespace
}  // namespace rasterlab::device
