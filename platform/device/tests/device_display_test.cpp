// What the window shows, from the device in this process: the help on the smaller screen, the page
// being drawn while slowed or paused, the hidden page's band, the replay's lines and replay over
// text mode, the blinking text cursor. None of it may reach the screen that snapshots take.
#include <gtest/gtest.h>
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device/device.h"
#include "device/display_frame.h"
#include "device/window_keys.h"
#include "in_process.h"

namespace {

using rasterlab::device::Device;
using rasterlab::device::Frame;
using rasterlab::device::ReplayKey;
using rasterlab::device::WindowCommand;

constexpr int kFixedBlue = rasterlab::device::kScreenColours + 1;
constexpr int kFixedWhite = rasterlab::device::kScreenColours + 15;

int at(const Frame& frame, int x, int y) { return frame.pixels[static_cast<std::size_t>(y) * frame.width + x]; }

// Pixels of the frame's rectangle that hold one of the overlay's two colours.
int overlay_pixels(const Frame& frame, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) n += at(frame, x, y) == kFixedBlue || at(frame, x, y) == kFixedWhite;
  }
  return n;
}

class DeviceDisplay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(rasterlab::testing::open_headless_graphics(), grOk); }
  void open(int mode) {
    int driver = VGA;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
  }
  // The journal the replay tests start would keep later tests of this process off the direct path.
  void TearDown() override { device.stop_journal(); }
  Device& device = Device::get();
};

// On 640 x 350 the help box, the lines and a border row above and below, must lie wholly on the
// screen: its height is the line count plus two times one of the fonts' cell heights.
TEST_F(DeviceDisplay, HelpOnA640By350ScreenShowsEveryLine) {
  open(VGAMED);
  device.command(WindowCommand::kToggleHelp);
  const Frame frame = device.shown_frame();
  const std::size_t lines = device.help_lines().size();
  device.command(WindowCommand::kToggleHelp);
  ASSERT_EQ(frame.height, 350);
  int top = -1, last = -1, rows = 0;
  for (int y = 0; y < frame.height; ++y) {
    if (at(frame, 320, y) != kFixedBlue && at(frame, 320, y) != kFixedWhite) continue;
    if (top < 0) top = y;
    last = y;
    ++rows;
  }
  ASSERT_GE(top, 0) << "no help box";
  EXPECT_EQ(rows, last - top + 1) << "the box is not one block";
  const bool whole = rows == static_cast<int>(lines + 2) * 16 || rows == static_cast<int>(lines + 2) * 14 ||
                     rows == static_cast<int>(lines + 2) * 8;
  EXPECT_TRUE(whole) << rows << " rows of box for " << lines << " lines: some are cut off";
  EXPECT_LE(top + rows, 350);
}

// A page shows its own keys' lines above the same counters (cartoon runs on 640 x 350 there too):
// each help, window's and page's, keeps the 14-pixel font on that screen, the 16-pixel one on
// 640 x 480, and fits the screen's 80 columns with the box's border.
TEST_F(DeviceDisplay, WindowAndPageHelpKeepTheirFontsAndWidth) {
  using rasterlab::device::KeyPlace;
  const std::size_t counters = device.help_lines().size() - rasterlab::device::window_key_help(KeyPlace::kWindow).size();
  ASSERT_GT(counters, 0u);
  for (const KeyPlace place : {KeyPlace::kWindow, KeyPlace::kPage}) {
    const std::vector<std::string> keys = rasterlab::device::window_key_help(place);
    const std::size_t lines = keys.size() + counters;
    const char* name = place == KeyPlace::kPage ? "page" : "window";
    EXPECT_EQ(rasterlab::device::help_cell_height(lines, 350), 14) << name << ": " << lines << " lines";
    EXPECT_EQ(rasterlab::device::help_cell_height(lines, 480), 16) << name << ": " << lines << " lines";
    for (const std::string& line : keys) EXPECT_LE(line.size() + 2, 80u) << name << ": " << line;
  }
}

// The help's last line says how far back the journal reaches: off, then the changes and calls
// kept once it records.
TEST_F(DeviceDisplay, HelpSaysHowFarBackTheJournalReaches) {
  open(VGAMED);
  device.stop_journal();
  EXPECT_EQ(device.help_lines().back(), "  journal: off");
  device.start_journal();
  putpixel(10, 10, 14);
  putpixel(11, 10, 14);
  const std::string reach = device.help_lines().back();
  EXPECT_EQ(reach.rfind("  journal: last 2 changes (calls 1-2), ", 0), 0u) << reach;
  EXPECT_NE(reach.find(" of 128 MB"), std::string::npos) << reach;
}

// All three pause keys are named, plain Pause among them.
TEST_F(DeviceDisplay, HelpListsEveryPauseKey) {
  const std::vector<std::string> lines = device.help_lines();
  std::string keys;
  for (const std::string& line : lines) keys += line.substr(0, std::min<std::size_t>(line.size(), 21)) + "|";
  EXPECT_NE(keys.find("  Pause,"), std::string::npos) << keys;
  EXPECT_NE(keys.find("Alt+Pause"), std::string::npos) << keys;
  EXPECT_NE(keys.find("Ctrl+P"), std::string::npos) << keys;
}

// A program drawing on the hidden page shows nothing of a step unless the window shows that page:
// it does while the drawing is paused or slowed, with a label in its corner; at full speed the
// screen is the visible page.
TEST_F(DeviceDisplay, WhileSlowedOrPausedTheWindowShowsThePageBeingDrawn) {
  open(VGAMED);
  setactivepage(1);
  setvisualpage(0);
  putpixel(300, 200, 14);
  EXPECT_EQ(at(device.shown_frame(), 300, 200), 0);
  EXPECT_EQ(overlay_pixels(device.shown_frame(), 0, 0, 639, 15), 0);

  device.command(WindowCommand::kTogglePause);
  Frame frame = device.shown_frame();
  EXPECT_EQ(at(frame, 300, 200), 14);
  EXPECT_GT(overlay_pixels(frame, 0, 0, 639, 15), 0) << "no label says which page this is";
  device.command(WindowCommand::kTogglePause);
  EXPECT_EQ(at(device.shown_frame(), 300, 200), 0);

  device.command(WindowCommand::kSlower);
  EXPECT_EQ(at(device.shown_frame(), 300, 200), 14);
  setactivepage(0);  // drawing on the visible page again: the screen is what is being drawn
  EXPECT_EQ(at(device.shown_frame(), 300, 200), 0);
  EXPECT_EQ(overlay_pixels(device.shown_frame(), 0, 0, 639, 15), 0);
  device.command(WindowCommand::kFaster);
  setactivepage(1);  // at full speed the window shows the visible page whatever is drawn
  EXPECT_EQ(at(device.shown_frame(), 300, 200), 0);
}

// Ctrl+F2: the visible page on the left, the hidden one on the right, under a band with words
// over each; the view is temporary, so the window gives its size back when it goes.
TEST_F(DeviceDisplay, HiddenPageViewNamesBothPages) {
  open(VGAMED);
  setactivepage(1);
  putpixel(10, 20, 12);
  setactivepage(0);
  putpixel(30, 40, 9);
  device.command(WindowCommand::kToggleHiddenPage);
  const Frame frame = device.shown_frame();
  device.command(WindowCommand::kToggleHiddenPage);
  ASSERT_EQ(frame.width, 640 + rasterlab::device::kPageGap + 640);
  ASSERT_EQ(frame.height, rasterlab::device::kLabelBand + 350);
  EXPECT_TRUE(frame.temporary);
  constexpr int kBand = rasterlab::device::kLabelBand, kRight = 640 + rasterlab::device::kPageGap;
  EXPECT_EQ(at(frame, 30, kBand + 40), 9);
  EXPECT_EQ(at(frame, kRight + 10, kBand + 20), 12);
  EXPECT_GT(overlay_pixels(frame, 0, 0, 639, kBand - 1), 0);
  EXPECT_GT(overlay_pixels(frame, kRight, 0, frame.width - 1, kBand - 1), 0);
  EXPECT_FALSE(device.shown_frame().temporary);
  EXPECT_EQ(device.shown_frame().width, 640);
}

// Tab moves the replay's lines from the bottom to the top, then hides them, then brings them back.
TEST_F(DeviceDisplay, ReplayLinesMoveWithTab) {
  open(VGAHI);
  device.start_journal();
  setfillstyle(SOLID_FILL, 4);
  bar(0, 0, 639, 479);
  device.command(WindowCommand::kToggleReplay);
  ASSERT_TRUE(device.replaying());
  const auto bottom = [&] { return overlay_pixels(device.shown_frame(), 0, 464, 639, 479); };
  const auto top = [&] { return overlay_pixels(device.shown_frame(), 0, 0, 639, 15); };
  EXPECT_GT(bottom(), 0);
  EXPECT_EQ(top(), 0);
  device.replay(ReplayKey::kMoveLines, 1);
  EXPECT_EQ(bottom(), 0);
  EXPECT_GT(top(), 0);
  device.replay(ReplayKey::kMoveLines, 1);
  EXPECT_EQ(overlay_pixels(device.shown_frame(), 0, 0, 639, 479), 0) << "hidden, yet drawn";
  EXPECT_TRUE(device.replaying()) << "hiding the lines is no reason to leave";
  device.replay(ReplayKey::kMoveLines, 1);
  EXPECT_GT(bottom(), 0);
  device.replay(ReplayKey::kLeave, 0);
  EXPECT_FALSE(device.replaying());
}

// Back in text mode, replay shows the graphics screen closed last, through its own palette, and
// says so; leaving it shows the text screen again.
TEST_F(DeviceDisplay, ReplayOverTextModeShowsTheGraphicsScreenClosedLast) {
  open(VGAHI);
  device.start_journal();
  setpalette(12, 1);
  putpixel(10, 20, 12);
  closegraph();
  device.command(WindowCommand::kToggleReplay);
  ASSERT_TRUE(device.replaying());
  const Frame frame = device.shown_frame();
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 480);
  EXPECT_TRUE(frame.temporary);
  EXPECT_EQ(at(frame, 10, 20), 12);
  EXPECT_EQ(frame.rgb[12], 0x0000AAu);  // EGA colour 1, as setpalette left it
  const std::vector<std::string> lines = device.replay_lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].rfind("replay of the graphics screen closed last, page 0: change 1 of 1", 0), 0u) << lines[0];
  device.replay(ReplayKey::kStart, 0);
  EXPECT_EQ(at(device.shown_frame(), 10, 20), 0);
  device.command(WindowCommand::kToggleReplay);
  EXPECT_FALSE(device.replaying());
  EXPECT_EQ(device.shown_frame().height, 400);
  EXPECT_FALSE(device.shown_frame().temporary);
}

// In text mode, once the backend ticks, the cursor blinks at the text cursor's cell: two scan
// lines near its bottom in the cell's text colour, lit for one blink time and dark for the next.
// The screen itself (what snapshots, screenshots and recordings take) never has it.
TEST_F(DeviceDisplay, TextCursorBlinksOverTheScreenOnly) {
  closegraph();
  device.screen().text().clear();
  device.screen().text().move_to(5, 3);  // cell at (32, 32); its scan lines 13 and 14 are rows 45 and 46
  device.tick();
  std::vector<int> lit;
  for (int i = 0; i < 4; ++i) {
    const Frame shown = device.shown_frame();
    const Frame screen = device.current_frame();
    int bar = 0, elsewhere = 0;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        const bool in_bar = x >= 32 && x < 40 && (y == 45 || y == 46);
        if (at(shown, x, y) == at(screen, x, y)) continue;
        (in_bar && at(shown, x, y) == 7 ? bar : elsewhere)++;
      }
    }
    EXPECT_EQ(elsewhere, 0);
    EXPECT_TRUE(bar == 0 || bar == 16) << bar;
    EXPECT_EQ(at(screen, 32, 45), 0);
    lit.push_back(bar == 16);
    delay(267);
  }
  EXPECT_NE(lit[0], lit[1]);
  EXPECT_NE(lit[1], lit[2]);
  EXPECT_NE(lit[2], lit[3]);
  open(VGAHI);  // no cursor in graphics mode
  EXPECT_TRUE(device.shown_frame().pixels == device.current_frame().pixels);
}

}  // namespace
