// The journal's exact recording paths (lines and whole outlines logging their changes, solid bars
// and clears recording their rectangle, rows kept as one index) against copies of the page: after
// each step of a drawing the page is copied, and replay, stepping back change by change, shows
// each copy exactly when it reaches the changes made up to that step. Counts are reasoned by hand.
#include <gtest/gtest.h>
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "device/device.h"
#include "in_process.h"

namespace {

using rasterlab::device::Device;

struct Step {
  std::string what;
  std::function<void()> draw;
  long long changes = -1;  // the pixel changes it makes, when reasoned by hand; -1: not counted
};

class ExactRecording : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(rasterlab::testing::open_headless_graphics(), grOk); }
  void SetUp() override {
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    Device::get().start_journal();
  }
  static const rasterlab::device::Journal& journal() { return *Device::get().journaling().journal(); }

  // Draws the steps, then replays them backwards against the copies taken after each one.
  void check(const std::vector<Step>& steps) {
    std::vector<rasterlab::raster::Page> copies{rasterlab::testing::active_page()};
    std::vector<std::uint64_t> marks{journal().next()};
    for (const Step& step : steps) {
      step.draw();
      Device::get().journaling().sync("unjournaled drawing");  // as a wait does
      copies.push_back(rasterlab::testing::active_page());
      marks.push_back(journal().next());
      if (step.changes >= 0) {
        EXPECT_EQ(static_cast<long long>(marks.back() - marks[marks.size() - 2]), step.changes) << step.what;
      }
    }
    // Nothing was left outside the entries for a sweep to find.
    const std::size_t calls = journal().calls().size();
    Device::get().drew(0);
    Device::get().journaling().sync("missed");
    EXPECT_EQ(journal().calls().size(), calls) << "changes no entry recorded";

    rasterlab::device::ReplayView view;
    view.start(journal(), rasterlab::testing::active_page(), 0);
    for (std::size_t k = steps.size(); k-- > 0;) {
      const auto back = static_cast<long long>(marks[k + 1] - marks[k]);
      ASSERT_EQ(view.step_changes(journal(), -back), back) << steps[k].what;
      ASSERT_TRUE(view.picture().pixels == copies[k].pixels) << "before " << steps[k].what;
    }
  }
};

TEST_F(ExactRecording, LinesOverWhatIsThere) {
  check({
      {"a line on a blank page", [] { setcolor(15); line(10, 10, 19, 10); }, 10},
      {"the same line again changes nothing", [] { line(19, 10, 10, 10); }, 0},
      {"a longer line over it", [] { setcolor(15); line(5, 10, 24, 10); }, 10},
      {"a line of another colour across it", [] { setcolor(4); line(12, 5, 12, 15); }, 11},
      {"two pixels, then a line over them", [] {
         putpixel(30, 20, 9);
         putpixel(33, 20, 9);
         setcolor(9);
         line(30, 20, 39, 20);
       }, 10},  // 2 from the pixels, 8 more from the line
      {"a thick line", [] { setlinestyle(SOLID_LINE, 0, 3); setcolor(2); line(50, 50, 90, 60); setlinestyle(SOLID_LINE, 0, 1); }, 123},
      {"a dashed line", [] { setlinestyle(DASHED_LINE, 0, 1); setcolor(3); line(100, 100, 115, 100); setlinestyle(SOLID_LINE, 0, 1); }, -1},
  });
}

// Single pixels: one that keeps its index makes no entry, one outside the viewport's clip changes
// nothing, and one over unswept drawing starts from it.
TEST_F(ExactRecording, Pixels) {
  check({
      {"a pixel", [] { putpixel(7, 8, 12); }, 1},
      {"the same pixel again", [] { putpixel(7, 8, 12); }, 0},
      {"the colour as putpixel masks it", [] { putpixel(7, 8, 12 + 16); }, 0},
      {"a pixel outside the clip", [] { setviewport(10, 10, 20, 20, 1); putpixel(-3, 4, 9); setviewport(0, 0, 639, 479, 1); }, 0},
      {"a pixel in a viewport", [] { setviewport(10, 10, 20, 20, 1); putpixel(3, 4, 9); setviewport(0, 0, 639, 479, 1); }, 1},
      {"drawn outside any call, then a pixel over it", [] {
         Device::get().screen().active_page().row(14)[13] = 2;
         Device::get().drew(1);
         putpixel(13, 14, 5);
       }, 2},
  });
  const auto& calls = journal().calls();
  ASSERT_EQ(calls.size(), 4u);  // the two changing pixels, the sweep, the last pixel
  EXPECT_EQ(journal().call_text(calls[1]), "putpixel(3, 4, 9)");
  EXPECT_EQ(journal().change(calls[1].first).x, 13);
  EXPECT_EQ(journal().change(calls[3].first).old_index, 2);
  EXPECT_EQ(journal().change(calls[3].first).new_index, 5);
}

// Exclusive-or lines: a line drawn twice leaves the page as it was, each drawing an entry of
// its own; a rectangle's corners are met by two of its sides and come back to what they were.
TEST_F(ExactRecording, ExclusiveOrLines) {
  check({
      {"a background", [] { setfillstyle(SOLID_FILL, 5); bar(0, 0, 99, 99); }, 10000},
      {"xor on", [] { setwritemode(XOR_PUT); setcolor(3); }, 0},
      {"an xor line", [] { line(0, 50, 99, 50); }, 100},
      {"the same xor line", [] { line(0, 50, 99, 50); }, 100},
      {"an xor rectangle", [] { rectangle(10, 10, 20, 20); }, 44},  // 4 x 11 writes, each corner twice
      {"xor off", [] { setwritemode(COPY_PUT); }, 0},
  });
  EXPECT_EQ(rasterlab::testing::active_page().at(10, 10), 5);  // its corner: changed and changed back
  EXPECT_EQ(rasterlab::testing::active_page().at(15, 10), 5 ^ 3);
}

// A viewport clips what a line sets; only the pixels it shows are changes.
TEST_F(ExactRecording, ClippedLinesAndOutlines) {
  check({
      {"a viewport", [] { setviewport(100, 100, 199, 149, 1); }, 0},
      {"a line past both sides", [] { setcolor(14); line(-50, 20, 150, 20); }, 100},
      {"a line far outside", [] { line(-5000, -7000, -10, -3); }, 0},
      {"a circle past the edges", [] { circle(10, 10, 30); }, -1},
      {"the same circle again", [] { circle(10, 10, 30); }, 0},
      {"an outline of another colour over it", [] { setcolor(1); ellipse(10, 10, 0, 360, 30, 30); }, -1},
      {"a thick circle", [] { setlinestyle(SOLID_LINE, 0, 3); setcolor(6); circle(60, 25, 20); setlinestyle(SOLID_LINE, 0, 1); }, -1},
      {"an arc", [] { setcolor(7); arc(50, 25, 30, 200, 22); }, -1},
      {"the whole screen again", [] { setviewport(0, 0, 639, 479, 1); }, 0},
  });
}

// Whole-width bars and clears keep rows as one index; what is drawn on such rows later, by any
// path, starts from that index.
TEST_F(ExactRecording, RowsOfOneIndex) {
  check({
      {"a whole-width bar", [] { setfillstyle(SOLID_FILL, 1); bar(0, 0, 639, 9); }, 6400},
      {"another over it", [] { setfillstyle(SOLID_FILL, 2); bar(0, 0, 639, 9); }, 6400},
      {"the same again", [] { bar(0, 0, 639, 9); }, 0},
      {"a line of that colour along it", [] { setcolor(2); line(0, 5, 639, 5); }, 0},
      {"a pixel, then the bar", [] { putpixel(3, 3, 7); bar(0, 0, 639, 9); }, 2},
      {"a line across the rows", [] { setcolor(12); line(100, 0, 100, 20); }, 21},
      {"a patterned bar over part of them", [] { setfillstyle(HATCH_FILL, 3); bar(90, 2, 109, 12); }, -1},
      {"a narrow solid bar", [] { setfillstyle(SOLID_FILL, 2); bar(95, 0, 104, 9); }, -1},
      {"a circle over them", [] { setcolor(11); circle(300, 8, 6); }, -1},
      {"a clear", [] { cleardevice(); }, -1},
      {"a clear of a clear", [] { cleardevice(); }, 0},
      {"a flood fill", [] {
         setcolor(15);
         rectangle(200, 200, 260, 240);
         setfillstyle(SOLID_FILL, 4);
         floodfill(230, 220, 15);
       }, 200 + 59 * 39},  // the outline (61 by 41), then its inside
      {"a viewport cleared", [] { setviewport(0, 0, 639, 9, 1); clearviewport(); setviewport(0, 0, 639, 479, 1); }, 0},
  });
}

// Fills over a picture: each span takes pixels of several old indices, and a patterned fill
// leaves some as they were.
TEST_F(ExactRecording, FillsOverAPicture) {
  check({
      {"a picture", [] {
         setcolor(14);
         for (int i = 0; i < 20; ++i) line(300 + 3 * i, 100, 300 + 3 * i, 160);
         setcolor(15);
         rectangle(290, 90, 370, 170);
       }, -1},
      {"a patterned fill over it", [] { setfillstyle(HATCH_FILL, 5); floodfill(295, 95, 15); }, -1},
      {"a solid fill over that", [] { setfillstyle(SOLID_FILL, 6); floodfill(295, 95, 15); }, 79 * 79},
      {"the same fill again", [] { floodfill(295, 95, 15); }, 0},
  });
}

// A fill's changes come in the order it found its spans: the seed's row first, from its left end.
TEST_F(ExactRecording, FillsRecordTheirSpansInTheOrderFound) {
  setcolor(15);
  rectangle(200, 200, 260, 240);
  setfillstyle(SOLID_FILL, 4);
  floodfill(230, 220, 15);
  const auto& call = journal().calls().back();
  ASSERT_STREQ(call.name, "floodfill");
  EXPECT_EQ(call.count, 59u * 39u);
  const auto first = journal().change(call.first), after_row = journal().change(call.first + 59);
  EXPECT_EQ(first.y, 220);
  EXPECT_EQ(first.x, 201);
  EXPECT_EQ(journal().change(call.first + 58).x, 259);
  EXPECT_NE(after_row.y, 220);
}

// Console text over graphics is drawn outside any journaled call: it becomes an entry of its
// own, and what is drawn over it afterwards starts from it.
TEST_F(ExactRecording, ConsoleTextBetweenCalls) {
  check({
      {"a bar", [] { setfillstyle(SOLID_FILL, 1); bar(0, 0, 639, 40); }, 26240},
      {"console text", [] { gotoxy(1, 1); write_text("Fill"); }, -1},
      {"a line through the text", [] { setcolor(1); line(0, 8, 639, 8); }, -1},
      {"a circle through it", [] { setcolor(14); circle(16, 8, 6); }, -1},
      {"a bar over it", [] { setfillstyle(SOLID_FILL, 2); bar(0, 0, 639, 15); }, 10240},
  });
  const auto& calls = journal().calls();
  bool text_entry = false;
  for (const auto& call : calls) text_entry = text_entry || journal().call_text(call) == "text()";
  EXPECT_TRUE(text_entry);
}

// Pixels set straight into the page between two journaled calls (and reported as drawn) are
// found before the next line records its changes, so the line's old indices are theirs.
TEST_F(ExactRecording, DrawingBetweenJournaledCalls) {
  check({
      {"a line", [] { setcolor(15); line(0, 0, 20, 0); }, 21},
      {"pixels set outside any call, then a line over them", [] {
         auto& page = Device::get().screen().active_page();
         page.row(0)[5] = 3;
         page.row(0)[30] = 3;
         Device::get().drew(2);
         setcolor(15);
         line(0, 0, 40, 0);
       }, 2 + 21},  // the two pixels found by a sweep; the line: x 5 again and x 21..40
  });
  const auto& calls = journal().calls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(journal().call_text(calls[calls.size() - 2]), "unjournaled drawing()");
  EXPECT_EQ(journal().call_text(calls.back()), "line(0, 0, 40, 0)");
  EXPECT_EQ(calls.back().count, 21u);
}

}  // namespace

namespace {

// Outlines, lines and bars of every recording path, some clipped.
void varied_drawing() {
  setcolor(14);
  circle(320, 240, 100);
  circle(5, 5, 40);
  setaspectratio(3, 4);
  circle(630, 470, 55);
  setaspectratio(1, 1);
  ellipse(300, 200, 0, 360, 200, 30);
  ellipse(300, 200, 0, 720, 3, 90);
  setviewport(100, 100, 300, 250, 1);
  setcolor(9);
  circle(50, 50, 80);
  line(-100, -30, 400, 300);
  setfillstyle(SOLID_FILL, 3);
  bar(-20, 40, 500, 60);
  setviewport(0, 0, 639, 479, 1);
  setwritemode(XOR_PUT);
  rectangle(10, 300, 200, 420);
  setwritemode(COPY_PUT);
  setfillstyle(SOLID_FILL, 6);
  bar(0, 430, 639, 440);
  drawpoly(3, std::vector<int>{600, 10, 400, 400, 620, 300}.data());
}

// The journal changes nothing of what is drawn: the same calls with it off and on leave the
// same page.
TEST(JournalOnAndOff, SamePicture) {
  ASSERT_EQ(rasterlab::testing::open_headless_graphics(), grOk);
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  Device::get().stop_journal();
  varied_drawing();
  const rasterlab::raster::Page without = rasterlab::testing::active_page();
  initgraph(&driver, &mode, "");
  Device::get().start_journal();
  varied_drawing();
  EXPECT_TRUE(rasterlab::testing::active_page().pixels == without.pixels);
  EXPECT_GT(std::count(without.pixels.begin(), without.pixels.end(), 14), 500);
}

}  // namespace
