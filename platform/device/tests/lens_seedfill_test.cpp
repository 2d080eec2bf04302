// The lens over seedfill's demonstration, drawn as its main draws it: at several pixels the
// right indices and writers (the seed fills' putpixel calls, main's own putpixel, a span fill's
// line); in replay the page of the current step with the current call's pixels dotted; and on
// the hidden page of a two-page mode.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FILL.h"
#include "in_process.h"
#include "lens_device.h"
#include "tests/fuse_figure.h"

namespace rasterlab::device {
namespace {

using lens_testing::point_at;
using lens_testing::squares_show;

// The journal's count of changes and calls at a moment of the drawing.
struct Moment {
  std::uint64_t changes = 0, calls = 0;
};
Moment now() {
  const Journal& journal = *Device::get().journaling().journal();
  return Moment{journal.next(), journal.calls().empty() ? 0 : journal.calls().back().number};
}

struct Moments {
  Moment rc4, fuse;  // just before Rc4 and before the first Fuse
};

// seedfill's picture, as its main draws it.
Moments draw_demonstration() {
  Moments moments;
  clearviewport();
  Treg(100, 250, 300, 100, 340, 300);
  setcolor(14);
  rectangle(400, 120, 450, 170);
  rectangle(449, 169, 510, 230);
  putpixel(450, 170, 0);
  putpixel(449, 169, 0);
  moments.rc4 = now();
  Rc4(420, 150, 0, 9);
  rectangle(350, 220, 400, 270);
  rectangle(399, 269, 460, 330);
  putpixel(400, 270, 0);
  putpixel(399, 269, 0);
  Rc8(420, 280, 0, 9);
  draw_fuse_figure();
  moments.fuse = now();
  Fuse(240, 350, 15, 13);
  Fuse(330, 430, 15, 4);
  Fuse(300, 370, 15, 9);
  Fuse(360, 370, 15, 9);
  Fuse(330, 400, 15, 1);
  return moments;
}

class LensOverSeedfill : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rasterlab::testing::open_headless_graphics(), grOk);
    Device::get().start_journal();
    moments = draw_demonstration();
    lens_testing::place_lens(LensPlace::kBeside);
  }
  void TearDown() override {
    if (Device::get().replaying()) Device::get().toggle_replay();
    lens_testing::place_lens(LensPlace::kOff);
  }
  Moments moments;
};

std::string number(std::uint64_t n) { return std::to_string(n); }

bool starts_with(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

TEST_F(LensOverSeedfill, ThePixelsAndTheirWriters) {
  const Moment& rc4 = moments.rc4;
  struct Exact {
    int x, y;
    std::vector<std::string> lines;
  };
  const std::vector<Exact> exact = {
      {420, 150,  // Rc4's seed: its first paint, the change after main's two black corners
       {"screen (420, 150) viewport (420, 150)", "index 9: EGA 57 #5555FF",
        "call " + number(rc4.calls + 1) + " putpixel(420, 150, 9)", "in Rc4, step " + number(rc4.changes + 1),
        "@FILL.cpp:%"}},
      {450, 170,  // main's first black corner, in square 2, which Rc4 does not reach; one call before
                  // the other corner, the call before Rc4
       {"screen (450, 170) viewport (450, 170)", "index 0: EGA 0 #000000",
        "call " + number(rc4.calls - 1) + " putpixel(450, 170, 0)", "step " + number(rc4.changes - 1),
        "@lens_seedfill_test.cpp:%"}},
      {5, 5, {"screen (5, 5) viewport (5, 5)", "index 0: EGA 0 #000000", "not written since the journal began"}},
  };
  const raster::Page& page = rasterlab::testing::visual_page();
  for (const Exact& e : exact) {
    const Frame shown = point_at(e.x, e.y);
    EXPECT_TRUE(lens_testing::lines_match(Device::get().lens().lines(), e.lines)) << "(" << e.x << ", " << e.y << ")";
    EXPECT_TRUE(squares_show(shown, page, e.x, e.y)) << "(" << e.x << ", " << e.y << ")";
  }

  // Call numbers and steps not counted by hand.
  struct Named {
    int x, y;
    std::vector<std::string> lines;
  };
  const std::vector<Named> named = {
      // Square 3, which Rc8 reaches from square 4 only through the diagonal gap.
      {370, 240,
       {"screen (370, 240) viewport (370, 240)", "index 9: EGA 57 #5555FF", "call % putpixel(370, 240, 9)",
        "in Rc8, step %", "@FILL.cpp:%"}},
      // The small square's seed row, one span from border to border.
      {330, 400,
       {"screen (330, 400) viewport (330, 400)", "index 1: EGA 1 #0000AA", "call % line(321, 400, 339, 400)",
        "in Fuse, step %", "@FILL.cpp:%"}},
      // The crescent, in red, on the seed's row.
      {330, 430,
       {"screen (330, 430) viewport (330, 430)", "index 4: EGA 4 #AA0000", "call % line(%, 430, %, 430)",
        "in Fuse, step %", "@FILL.cpp:%"}},
  };
  for (const Named& n : named) {
    const Frame shown = point_at(n.x, n.y);
    EXPECT_TRUE(lens_testing::lines_match(Device::get().lens().lines(), n.lines)) << "(" << n.x << ", " << n.y << ")";
    EXPECT_TRUE(squares_show(shown, page, n.x, n.y)) << "(" << n.x << ", " << n.y << ")";
  }
}

// In replay, five changes into the first span fill's first line: the page as it was then, those
// five pixels dotted as the current call's, the rest of the line still black and undotted, and
// the pixel pointer (moved by the mouse) choosing the middle pixel.
TEST_F(LensOverSeedfill, InReplayThePageOfTheStepAndTheCurrentCallsPixels) {
  Device& device = Device::get();
  const Journal& journal = *device.journaling().journal();
  const std::uint64_t first = moments.fuse.changes;
  const JournalCall& call = journal.call_of(first);
  ASSERT_STREQ(call.name, "line");
  ASSERT_GT(call.count, 8u);
  device.toggle_replay();
  ASSERT_TRUE(device.replaying());
  device.replay(ReplayKey::kStart, 0);
  device.replay(ReplayKey::kChanges, static_cast<int>(first + 5));
  ASSERT_EQ(device.replay_mode().view().cursor(), first + 5);

  const PixelChange fifth = journal.change(first + 4), sixth = journal.change(first + 5);
  device.shown_frame();
  device.pointer_moved(fifth.x, fifth.y);  // with the lens open the mouse moves the pixel pointer
  const Frame shown = device.shown_frame();
  const std::vector<std::string>& lines = device.lens().lines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "screen (" + number(fifth.x) + ", " + number(fifth.y) + ") viewport (" + number(fifth.x) +
                          ", " + number(fifth.y) + ")");
  EXPECT_EQ(lines[1], "index 13: EGA 61 #FF55FF");
  EXPECT_EQ(lines[2], "call " + number(call.number) + " " + journal.call_text(call));
  EXPECT_EQ(lines[3], "in Fuse, step " + number(first + 5));
  EXPECT_EQ(lines.back(), "dots: the pixels of call " + number(call.number));
  const std::vector<std::string> replay_lines = device.replay_lines();
  EXPECT_NE(std::find_if(replay_lines.begin(), replay_lines.end(),
                         [&](const std::string& line) {
                           return starts_with(line, "pixel (" + number(fifth.x) + ", " + number(fifth.y) + ") = 13");
                         }),
            replay_lines.end());
  EXPECT_TRUE(squares_show(shown, device.replay_mode().view().picture(), fifth.x, fifth.y));
  for (std::uint64_t k = 0; k < 8; ++k) {
    const PixelChange change = journal.change(first + k);
    const lens_testing::Square square = lens_testing::square_of(shown, {}, fifth.x, fifth.y, change.x, change.y);
    EXPECT_EQ(square.dotted, k < 5) << "change " << k << " of the line";
    EXPECT_EQ(square.colour, k < 5 ? change.new_index : change.old_index) << "change " << k << " of the line";
  }
  EXPECT_EQ(sixth.old_index, 0);
  EXPECT_EQ(rasterlab::testing::visual_page().at(sixth.x, sixth.y), 13) << "the screen itself is at the present";
}

// With the hidden page beside the screen (Ctrl+F2), the lens looks at either page: a fill drawn
// on page 1 of a two-page mode while page 0 is shown.
TEST(LensOnTheHiddenPage, ShowsThatPagesPixelsAndWriters) {
  ASSERT_EQ(rasterlab::testing::open_headless_graphics(EGA, EGAHI), grOk);
  Device& device = Device::get();
  device.start_journal();
  setactivepage(1);
  setcolor(14);
  rectangle(10, 10, 20, 20);
  Rc4(15, 15, 0, 9);
  setactivepage(0);
  device.command(WindowCommand::kToggleHiddenPage);
  lens_testing::place_lens(LensPlace::kBeside);
  // The band of 16 above both pages; page 1 starts 8 right of page 0.
  const int hidden_left = 640 + kPageGap;
  Frame shown = point_at(hidden_left + 15, kLabelBand + 15);
  setactivepage(1);
  const raster::Page hidden = rasterlab::testing::active_page();
  setactivepage(0);
  // After the rectangle, its outline's 40 pixels.
  EXPECT_TRUE(lens_testing::lines_match(device.lens().lines(),
                                        {"screen (15, 15) viewport (15, 15)", "index 9: EGA 57 #5555FF",
                                         "call 2 putpixel(15, 15, 9)", "in Rc4, step 41", "@FILL.cpp:%"}));
  EXPECT_TRUE(squares_show(shown, hidden, 15, 15, {hidden_left + 640 + kPageGap, kLabelBand}));
  // Over the screen on the left: page 0, where nothing was drawn.
  shown = point_at(15, kLabelBand + 15);
  EXPECT_EQ(device.lens().lines().at(1), "index 0: EGA 0 #000000");
  EXPECT_EQ(device.lens().lines().at(2), "not written since the journal began");
  device.command(WindowCommand::kToggleHiddenPage);
  lens_testing::place_lens(LensPlace::kOff);
}

}  // namespace
}  // namespace rasterlab::device
