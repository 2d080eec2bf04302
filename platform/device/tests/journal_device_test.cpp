// The journal fed by the public drawing calls: every call's entry covers every pixel it changed
// (nothing is left for a sweep to find), and replay steps back call by call through copies of
// the page taken after each call.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>
#include <rasterlab/instrument.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "device/device.h"
#include "in_process.h"

namespace {

using rasterlab::device::Device;

struct Call {
  const char* name;  // the entry's text starts with this
  std::function<void()> draw;
};

class JournalOfCalls : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(rasterlab::testing::open_headless_graphics(), grOk); }
  void SetUp() override {
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    Device::get().start_journal();
  }
  const rasterlab::device::Journal& journal() { return *Device::get().journaling().journal(); }
};

TEST_F(JournalOfCalls, EveryCallRecordsAllItChangedAndReplaysToEachCopy) {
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
  std::vector<rasterlab::raster::Page> copies{rasterlab::testing::active_page()};
  for (const Call& call : calls) {
    const std::size_t before = journal().calls().size();
    call.draw();
    Device::get().drew(0);
    Device::get().journaling().sync("missed");
    ASSERT_GT(journal().calls().size(), before) << call.name << " changed nothing";
    EXPECT_EQ(journal().calls().size(), before + 1) << call.name << ": changes outside its entry";
    EXPECT_EQ(journal().call_text(journal().calls()[before]).rfind(call.name, 0), 0u)
        << journal().call_text(journal().calls()[before]);
    copies.push_back(rasterlab::testing::active_page());
  }
  rasterlab::device::ReplayView view;
  view.start(journal(), rasterlab::testing::active_page(), 0);
  for (std::size_t k = calls.size(); k-- > 0;) {
    view.step_calls(journal(), -1);
    ASSERT_TRUE(view.picture().pixels == copies[k].pixels) << "before " << calls[k].name;
  }
  view.to_end(journal());
  EXPECT_TRUE(view.picture().pixels == rasterlab::testing::active_page().pixels);
}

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
    if (expected[i]) {
      ASSERT_NE(calls[i].routine, nullptr);
      EXPECT_STREQ(calls[i].routine, expected[i]);
    } else {
      EXPECT_EQ(calls[i].routine, nullptr);
    }
  }
}

TEST_F(JournalOfCalls, ReplayLeavesThePresentAsItWas) {
  for (int i = 0; i < 50; ++i) putpixel(i, i, 10);
  const auto present = rasterlab::testing::active_page();
  Device& d = Device::get();
  d.toggle_replay();
  ASSERT_TRUE(d.replaying());
  d.replay(rasterlab::device::ReplayKey::kCalls, -100);
  d.replay(rasterlab::device::ReplayKey::kChanges, 7);
  EXPECT_EQ(d.replay_mode().view().picture().at(6, 6), 10);
  EXPECT_EQ(d.replay_mode().view().picture().at(7, 7), 0);
  d.replay_point(3, 3);
  const auto lines = d.replay_lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[0].find("change 7 of 50"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("putpixel(6, 6, 10)"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("pixel (3, 3) = 10: written by call 4 putpixel(3, 3, 10)"), std::string::npos) << lines[1];
  d.replay(rasterlab::device::ReplayKey::kLeave, 0);
  EXPECT_FALSE(d.replaying());
  EXPECT_FALSE(d.watch().paused());
  EXPECT_TRUE(rasterlab::testing::active_page().pixels == present.pixels);
}

// A call too long for one line of the 80-column footer is wrapped at spaces, nothing cut off.
TEST_F(JournalOfCalls, OverlayLinesFitTheScreen) {
  {
    rasterlab::Routine here("fillTriangle");
    const int points[] = {100, 100, 300, 120, 280, 300, 200, 330, 120, 290, 90, 200};
    fillpoly(6, points);
  }
  Device& d = Device::get();
  d.toggle_replay();
  ASSERT_TRUE(d.replaying());
  d.replay_point(150, 150);
  std::string joined;
  for (const std::string& line : d.replay_lines()) {
    EXPECT_LE(line.size(), 80u) << line;
    joined += line.substr(line.rfind("  ", 0) == 0 ? 2 : 0) + " ";
  }
  d.replay(rasterlab::device::ReplayKey::kLeave, 0);
  const std::string call = "fillpoly(6, {100, 100, 300, 120, 280, 300, 200, 330, 120, 290, 90, 200}) in fillTriangle";
  EXPECT_NE(joined.find("call 1 " + call), std::string::npos) << joined;
  EXPECT_NE(joined.find("written by call 1 " + call), std::string::npos) << joined;
  EXPECT_NE(joined.find("Esc leaves"), std::string::npos) << joined;
}

}  // namespace
