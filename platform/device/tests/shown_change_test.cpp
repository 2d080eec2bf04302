// What counts as a change of the picture shown, from the device in this process: drawing on the
// page not shown is none, unless the window shows that page or something that follows the
// drawing; a flip, a palette change and a change of the page drawn on are.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "device/device.h"
#include "in_process.h"
#include "program_run.h"

namespace {

using rasterlab::device::Device;
using rasterlab::device::WindowCommand;

struct ShownChange {
  const char* what;
  int active, visual;                    // the pages before the step
  std::optional<WindowCommand> view;     // the window's view during the step, toggled back after
  std::function<void()> step;
  bool changed;                          // whether the picture shown changed
};

class ShownChanges : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(rasterlab::testing::open_headless_graphics(), grOk); }
  // A recording shows every picture as the program draws, as a window does: the drawing then goes
  // through the device, which decides what changed. It goes into a folder of its own.
  void SetUp() override {
    int driver = VGA, mode = VGAMED;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    folder_ = std::filesystem::current_path();
    std::filesystem::current_path(rasterlab::testing::fresh_dir("shown_changes"));
    device.command(WindowCommand::kToggleRecording);
  }
  void TearDown() override {
    device.command(WindowCommand::kToggleRecording);
    std::filesystem::current_path(folder_);
  }
  Device& device = Device::get();
  std::filesystem::path folder_;
};

TEST_F(ShownChanges, OnlyWhatTheWindowShowsCounts) {
  const auto dot = [] { putpixel(100, 100, 14); };
  const auto bar_drawn = [] { bar(10, 10, 50, 50); };
  const std::vector<ShownChange> cases = {
      {"drawing on the visible page", 0, 0, std::nullopt, dot, true},
      {"a bar on the visible page", 1, 1, std::nullopt, bar_drawn, true},
      {"drawing on the hidden page", 1, 0, std::nullopt, dot, false},
      {"a bar on the hidden page", 0, 1, std::nullopt, bar_drawn, false},
      {"drawing on the hidden page while slowed", 1, 0, WindowCommand::kSlower, dot, true},
      {"drawing on the hidden page shown beside", 1, 0, WindowCommand::kToggleHiddenPage, dot, true},
      {"drawing on the hidden page under the help's counters", 1, 0, WindowCommand::kToggleHelp, dot, true},
      {"drawing on the hidden page under the lens", 1, 0, WindowCommand::kCycleLens, dot, true},
      {"the hidden page made visible", 1, 0, std::nullopt, [] { setvisualpage(1); }, true},
      {"the visible page made visible again", 1, 0, std::nullopt, [] { setvisualpage(0); }, false},
      {"another page drawn on", 1, 0, std::nullopt, [] { setactivepage(0); }, true},
      {"the same page drawn on", 1, 0, std::nullopt, [] { setactivepage(1); }, false},
      {"a palette colour while drawing on the hidden page", 1, 0, std::nullopt, [] { setpalette(3, 12); }, true},
  };
  for (const ShownChange& c : cases) {
    SCOPED_TRACE(c.what);
    setactivepage(c.active);
    setvisualpage(c.visual);
    if (c.view) device.command(*c.view);
    device.screen().mark_shown();
    c.step();
    EXPECT_EQ(device.screen().changed(), c.changed);
    if (c.view == WindowCommand::kSlower) {
      device.command(WindowCommand::kFaster);
    } else if (c.view == WindowCommand::kCycleLens) {
      while (device.lens().place() != rasterlab::device::LensPlace::kOff) device.command(WindowCommand::kCycleLens);
    } else if (c.view) {
      device.command(*c.view);
    }
  }
}

// Once the hidden page that was drawn on becomes visible, its drawing is shown.
TEST_F(ShownChanges, HiddenDrawingShowsWithTheFlip) {
  setactivepage(1);
  setvisualpage(0);
  device.screen().mark_shown();
  putpixel(5, 5, 9);
  EXPECT_FALSE(device.screen().changed());
  EXPECT_TRUE(device.screen().drawn()) << "a change of a page not shown is still noticed";
  setvisualpage(1);
  EXPECT_TRUE(device.screen().changed());
  EXPECT_EQ(device.screen().visible_page().pixels[5 * 640 + 5], 9);
}

}  // namespace
