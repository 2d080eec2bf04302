// The journal fed by the public drawing calls: every call's entry covers every pixel it changed
// (nothing is left for a sweep to find), and replay steps back call by call through copies of
// the page taken after each call.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>
#include <rasterlab/instrument.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "device/device.h"
#include "device/program_sources.h"
#include "in_process.h"

namespace {

using rasterlab::device::Device;

// One row of the drawing table. draw may also change line style, colour or viewport around the
// drawing itself, but it must change pixels through a single call, since the test allows one new
// entry per row.
struct Call {
  const char* name;  // the entry's text starts with this
  std::function<void()> draw;
};

// Graphics are opened once for the suite, while each test sets the mode again and starts a
// journal. Call and change numbers therefore begin at 1 in every test, which the expected texts
// rely on.
class JournalOfCalls : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(rasterlab::testing::open_headless_graphics(), grOk); }
  void SetUp() override {
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    Device::get().start_journal();
  }
  // Dereferences the journal pointer, so it may be used only while journaling is on, as it is
  // after SetUp.
  const rasterlab::device::Journal& journal() { return *Device::get().journaling().journal(); }
};

TEST_F(JournalOfCalls, EveryCallRecordsAllItChangedAndReplaysToEachCopy) {
  // Static so that the lambdas can name it without capturing it. The area saved below is 41 by 31,
  // or 1271 pixels, well within the buffer.
  static unsigned char image[4096];
  const std::vector<Call> calls = {
      {"line(10, 10, 630, 470)", [] { line(10, 10, 630, 470); }},
      {"line(600, 20, 20, 300)", [] { setlinestyle(SOLID_LINE, 0, 3); line(600, 20, 20, 300); }},
      {"rectangle(", [] { rectangle(50, 60, 300, 200); setlinestyle(SOLID_LINE, 0, 1); }},
      {"lineto(", [] { moveto(5, 400); lineto(200, 5); }},
      {"circle(320, 240, 100)", [] { setcolor(12); circle(320, 240, 100); }},
      {"circle(", [] { setaspectratio(3, 4); circle(100, 300, 60); setaspectratio(1, 1); }},
      {"ellipse(330, 390, 20, 160, 64, 78)", [] { ellipse(330, 390, 20, 160, 64, 78); }},
      {"ellipse(", [] { setlinestyle(SOLID_LINE, 0, 3); ellipse(500, 100, 0, 360, 70, 30); setlinestyle(SOLID_LINE, 0, 1); }},
      {"bar(", [] { setfillstyle(CLOSE_DOT_FILL, 14); bar(400, 300, 500, 350); }},
      {"fillellipse(", [] { setfillstyle(SOLID_FILL, 2); fillellipse(200, 380, 50, 40); }},
      {"pieslice(", [] { pieslice(450, 420, 30, 300, 45); }},
      {"fillpoly(3, {", [] { const int p[] = {10, 470, 90, 400, 150, 479}; fillpoly(3, p); }},
      {"floodfill(", [] { setfillstyle(SOLID_FILL, 5); floodfill(100, 100, 15); }},
      {"outtextxy(320, 20, \"", [] { settextstyle(DEFAULT_FONT, HORIZ_DIR, 3); outtextxy(320, 20, "Fill"); }},
      {"outtextxy(", [] { settextstyle(SMALL_FONT, VERT_DIR, 6); outtextxy(620, 200, "Rc4"); settextstyle(DEFAULT_FONT, HORIZ_DIR, 1); }},
      {"putimage(", [] { getimage(300, 200, 340, 230, image); putimage(10, 200, image, XOR_PUT); }},
      {"putpixel(", [] { putpixel(639, 479, 9); }},
      {"clearviewport(", [] { setviewport(500, 400, 560, 440, 1); clearviewport(); setviewport(0, 0, 639, 479, 1); }},
  };
  // Starts with the page before any drawing, so copies[k] is the page just before calls[k] and
  // there is one more copy than there are calls.
  std::vector<rasterlab::raster::Page> copies{rasterlab::testing::active_page()};
  for (const Call& call : calls) {
    // The count before drawing is also the index of the entry the call is about to add.
    const std::size_t before = journal().calls().size();
    call.draw();
    // Forces a sweep of the page. A pixel changed outside the call's own entry would turn up here
    // as a second entry, and the count would be before + 2.
    Device::get().drew(0);
    Device::get().journaling().sync("missed");
    ASSERT_GT(journal().calls().size(), before) << call.name << " changed nothing";
    EXPECT_EQ(journal().calls().size(), before + 1) << call.name << ": changes outside its entry";
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(journal().call_text(journal().calls()[before]).rfind(call.name, 0), 0u)
        << journal().call_text(journal().calls()[before]);
    copies.push_back(rasterlab::testing::active_page());
  }
  rasterlab::device::ReplayView view;
  view.start(journal(), rasterlab::testing::active_page(), 0);
  // Tests k before lowering it, which keeps the unsigned index from wrapping below 0. The first
  // pass undoes the last call, clearviewport, and compares with the copy taken before it.
  for (std::size_t k = calls.size(); k-- > 0;) {
    view.step_calls(journal(), -1);
    ASSERT_TRUE(view.picture().pixels == copies[k].pixels) << "before " << calls[k].name;
  }
  // Going forward over the same changes must give the present page again, so both directions of
  // replay are covered.
  view.to_end(journal());
  EXPECT_TRUE(view.picture().pixels == rasterlab::testing::active_page().pixels);
}

// A Routine names the calls made during its lifetime. When the inner one is destroyed the outer
// name applies again, and after both are gone a call has no routine.
TEST_F(JournalOfCalls, CallsBelongToTheInnermostRoutine) {
  {
    rasterlab::Routine outer("Treg");
    line(1, 1, 5, 1);
    {
      rasterlab::Routine inner("fillTriangle");
      line(1, 2, 5, 2);
    }
    line(1, 3, 5, 3);
  }
  line(1, 4, 5, 4);
  const auto& calls = journal().calls();
  ASSERT_EQ(calls.size(), 4u);
  const char* expected[] = {"Treg", "fillTriangle", "Treg", nullptr};
  for (std::size_t i = 0; i < 4; ++i) {
    // A null name has to be compared as a pointer, because EXPECT_STREQ is kept for the entries
    // that do have text.
    if (expected[i]) {
      ASSERT_NE(calls[i].routine, nullptr);
      EXPECT_STREQ(calls[i].routine, expected[i]);
    } else {
      EXPECT_EQ(calls[i].routine, nullptr);
    }
  }
}

TEST_F(JournalOfCalls, ReplayLeavesThePresentAsItWas) {
  // Each call changes one pixel of a blank page, so change n and call n coincide: both set pixel
  // (n - 1, n - 1).
  for (int i = 0; i < 50; ++i) putpixel(i, i, 10);
  const auto present = rasterlab::testing::active_page();
  Device& d = Device::get();
  d.toggle_replay();
  ASSERT_TRUE(d.replaying());
  // Asks for more calls than the 50 there are, so replay stops at the journal's beginning; seven
  // changes forward then show pixels (0, 0) to (6, 6) and not yet (7, 7).
  d.replay(rasterlab::device::ReplayKey::kCalls, -100);
  d.replay(rasterlab::device::ReplayKey::kChanges, 7);
  EXPECT_EQ(d.replay_mode().view().picture().at(6, 6), 10);
  EXPECT_EQ(d.replay_mode().view().picture().at(7, 7), 0);
  // Pixel (3, 3) was set by the fourth call, which is the writer the pixel's line must name.
  d.replay_point(3, 3);
  const auto lines = d.replay_lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[0].find("change 7 of 50"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("putpixel(6, 6, 10)"), std::string::npos) << lines[0];
  // The status may take more than one line (the call's place is long): the pixel's line follows it.
  const auto pixel =
      std::find_if(lines.begin() + 1, lines.end(), [](const std::string& l) { return l.starts_with("pixel ("); });
  ASSERT_NE(pixel, lines.end());
  EXPECT_NE(pixel->find("pixel (3, 3) = 10: written by call 4 putpixel(3, 3, 10)"), std::string::npos) << *pixel;
  d.replay(rasterlab::device::ReplayKey::kLeave, 0);
  EXPECT_FALSE(d.replaying());
  EXPECT_FALSE(d.watch().paused());
  EXPECT_TRUE(rasterlab::testing::active_page().pixels == present.pixels);
}

// The replay names the line each call was made on, for the call shown and for the pixel asked
// about, and Ctrl+F3 shows the program's lines around it, that line marked, as the replay moves.
TEST_F(JournalOfCalls, ReplayNamesTheCallsLineAndShowsTheLinesAroundIt) {
  // This file's name stands for a program source of 200 numbered lines.
  static const std::string text = [] {
    std::string lines;
    // Each line's text carries its own number, so the panel's text proves which line was fetched.
    // The count must stay at least four above the line of the first putpixel below, or the panel
    // could not show four lines after it.
    for (int n = 1; n <= 200; ++n) lines += "source line " + std::to_string(n) + "\n";
    return lines;
  }();
  // The comma expression yields true once the registration has run, and the static makes it run a
  // single time even if the test is repeated. The static text stays valid for the rest of the run.
  static const bool registered = (rasterlab::detail::register_program_source(
                                      __FILE__, reinterpret_cast<const unsigned char*>(text.data()), text.size()),
                                  true);
  ASSERT_TRUE(registered);
  // Gives the line of the first putpixel, and the second is expected one line later. Nothing may
  // be put between these three lines, not even a comment.
  const unsigned first_line = __LINE__ + 1;
  putpixel(3, 3, 10);
  putpixel(4, 4, 11);
  Device& d = Device::get();
  d.toggle_replay();
  ASSERT_TRUE(d.replaying());
  d.replay(rasterlab::device::ReplayKey::kChanges, -1);  // the first putpixel is the latest shown
  d.replay_point(3, 3);
  std::string joined;
  // Continuation lines begin with two spaces. Dropping those and joining with one space restores
  // the unwrapped sentence, so the search does not depend on where a long path was broken.
  for (const std::string& line : d.replay_lines()) joined += line.substr(line.rfind("  ", 0) == 0 ? 2 : 0) + " ";
  const std::string place = std::string(__FILE__) + ":" + std::to_string(first_line);
  EXPECT_NE(joined.find("putpixel(3, 3, 10), 1 pixel call 1 made at " + place), std::string::npos) << joined;
  EXPECT_NE(joined.find("written by call 1 putpixel(3, 3, 10) at " + place), std::string::npos) << joined;

  d.command(rasterlab::device::WindowCommand::kToggleSource);
  ASSERT_TRUE(d.replay_mode().source_shown());
  joined.clear();
  for (const std::string& line : d.replay_lines()) joined += line + " ";
  EXPECT_EQ(joined.find(" made at "), std::string::npos) << "the source lines say where: " << joined;
  auto panel = d.replay_mode().source_lines(*d.journaling().journal());
  ASSERT_GE(panel.marked, 1);
  EXPECT_EQ(panel.lines[0], place + ": putpixel(3, 3, 10)");
  const std::string own = panel.lines[static_cast<std::size_t>(panel.marked)];
  // Compares from the separator on, leaving out whatever stands before the source text.
  EXPECT_EQ(own.substr(own.find(" | ")), " | source line " + std::to_string(first_line));
  EXPECT_EQ(panel.lines.size(), 10u);  // the heading, four lines either side and its own
  EXPECT_EQ(panel.clear_row, 3);        // the row of the change shown stays in view
  d.replay(rasterlab::device::ReplayKey::kChanges, 1);  // on to the second
  panel = d.replay_mode().source_lines(*d.journaling().journal());
  ASSERT_GE(panel.marked, 1);
  // Reuses the separator's offset from the first panel, which holds while both lines have a prefix
  // of the same width.
  EXPECT_EQ(panel.lines[static_cast<std::size_t>(panel.marked)].substr(own.find(" | ")),
            " | source line " + std::to_string(first_line + 1));
  EXPECT_EQ(panel.clear_row, 4);
  d.replay(rasterlab::device::ReplayKey::kLeave, 0);
  // The device is shared by the whole suite, so the source panel is switched off again for the
  // tests that follow.
  d.command(rasterlab::device::WindowCommand::kToggleSource);
  EXPECT_FALSE(d.replay_mode().source_shown());
  EXPECT_TRUE(d.replay_mode().source_lines(*d.journaling().journal()).lines.empty());  // nothing outside replay
}

// A call too long for one line of the 80-column footer is wrapped at spaces, nothing cut off.
TEST_F(JournalOfCalls, OverlayLinesFitTheScreen) {
  {
    // The routine's name brings the call's description to 88 characters, more than one 80-column
    // line can hold, so wrapping has to happen.
    rasterlab::Routine here("fillTriangle");
    const int points[] = {100, 100, 300, 120, 280, 300, 200, 330, 120, 290, 90, 200};
    fillpoly(6, points);
  }
  Device& d = Device::get();
  d.toggle_replay();
  ASSERT_TRUE(d.replaying());
  // The point lies inside the polygon, so the long call is described twice: in the status and as
  // the writer of the pixel.
  d.replay_point(150, 150);
  std::string joined;
  for (const std::string& line : d.replay_lines()) {
    EXPECT_LE(line.size(), 80u) << line;
    // Undoes the wrapping as above, so text lost at a break would make the searches below fail.
    joined += line.substr(line.rfind("  ", 0) == 0 ? 2 : 0) + " ";
  }
  d.replay(rasterlab::device::ReplayKey::kLeave, 0);
  const std::string call = "fillpoly(6, {100, 100, 300, 120, 280, 300, 200, 330, 120, 290, 90, 200}) in fillTriangle";
  EXPECT_NE(joined.find("call 1 " + call), std::string::npos) << joined;
  EXPECT_NE(joined.find("written by call 1 " + call), std::string::npos) << joined;
  EXPECT_NE(joined.find("Esc leaves"), std::string::npos) << joined;
}

}  // namespace
