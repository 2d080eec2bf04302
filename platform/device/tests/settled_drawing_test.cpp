// While nothing watches, a drawing call leaves out the device's bookkeeping once the device has
// settled. Every change that could make that bookkeeping matter again (the journal, slow motion,
// a recording, a picture shown, another page, viewport or mode) must send the next call through
// the device, and whatever then watches must see it. A flood fill seen by a recording adds the
// pixels it changed to the counters.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "device/device.h"
#include "in_process.h"
#include "pixel_art.h"
#include "program_run.h"

namespace {

using rasterlab::device::Device;
using rasterlab::device::WindowCommand;

std::uint64_t pixels_written() {
  const std::string line = Device::get().watch().counter_lines()[1];  // "  pixels written    N"
  return std::stoull(line.substr(line.find_last_of(' ') + 1));
}

class SettledDrawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(rasterlab::testing::open_headless_graphics(), grOk); }
  void SetUp() override {
    folder_ = std::filesystem::current_path();
    std::filesystem::current_path(rasterlab::testing::fresh_dir("settled_drawing"));
    device.stop_journal();
    int driver = VGA, mode = VGAMED;  // 640 x 350, two pages
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    line(0, 0, 10, 0);
    ASSERT_TRUE(device.screen().settled()) << "a call seen whole by a device nothing watches settles it";
  }
  void TearDown() override { std::filesystem::current_path(folder_); }
  Device& device = Device::get();
  std::filesystem::path folder_;
};

struct Change {
  const char* what;
  std::function<void()> make, undo;
  bool watched;  // the drawing is watched afterwards: the device stays unsettled
};

TEST_F(SettledDrawing, EveryChangeSendsTheNextCallThroughTheDevice) {
  Device& d = device;
  const std::vector<Change> changes = {
      {"the journal started", [&d] { d.start_journal(); }, [&d] { d.stop_journal(); }, true},
      {"slow motion", [&d] { d.command(WindowCommand::kSlower); }, [&d] { d.command(WindowCommand::kFaster); }, true},
      {"pause", [&d] { d.command(WindowCommand::kTogglePause); }, [&d] { d.command(WindowCommand::kTogglePause); },
       true},
      {"a recording", [&d] { d.command(WindowCommand::kToggleRecording); },
       [&d] { d.command(WindowCommand::kToggleRecording); }, true},
      {"a picture shown", [&d] { d.screen().mark_shown(); }, [] {}, false},
      {"another page drawn on", [] { setactivepage(1); }, [] { setactivepage(0); }, false},
      {"another viewport", [] { setviewport(100, 100, 200, 200, 1); }, [] { setviewport(0, 0, 639, 349, 1); }, false},
      {"graphics mode opened again", [] {
         int driver = VGA, mode = VGAMED;
         initgraph(&driver, &mode, "");
       }, [] {}, false},
  };
  for (const Change& change : changes) {
    line(0, 0, 10, 0);
    ASSERT_TRUE(d.screen().settled()) << change.what;
    change.make();
    EXPECT_FALSE(d.screen().settled()) << change.what;
    if (d.journaling().on()) {
      const std::size_t before = d.journaling().journal()->calls().size();
      line(20, 20, 40, 20);
      EXPECT_EQ(d.journaling().journal()->calls().size(), before + 1) << change.what << ": the line was not journaled";
    } else if (d.watch().watched() && !d.watch().paused()) {
      const std::uint64_t before = pixels_written();
      line(20, 20, 40, 20);
      EXPECT_EQ(pixels_written(), before + 21) << change.what << ": the line was not counted";
    } else if (!d.watch().paused()) {
      line(20, 20, 40, 20);
    }
    EXPECT_EQ(d.screen().settled(), !change.watched && !d.watch().paused()) << change.what;
    change.undo();
  }
  closegraph();
  EXPECT_FALSE(d.screen().settled());
  line(0, 0, 10, 0);
  EXPECT_EQ(graphresult(), grNoInitGraph) << "drawing after closegraph";
}

// Counted from the fill's own spans, the same as a comparison of the page before and after.
TEST_F(SettledDrawing, AFloodFillSeenByARecordingCountsThePixelsItChanged) {
  device.command(WindowCommand::kToggleRecording);
  setcolor(15);
  rectangle(100, 100, 199, 149);
  setfillstyle(SOLID_FILL, 4);
  bar(120, 110, 129, 119);  // 100 pixels inside already hold the fill's colour
  const rasterlab::raster::Page before = rasterlab::testing::active_page();
  const std::uint64_t counted = pixels_written();
  floodfill(150, 125, 15);
  const rasterlab::raster::Page& after = rasterlab::testing::active_page();
  std::uint64_t differ = 0;
  for (std::size_t i = 0; i < after.pixels.size(); ++i) differ += before.pixels[i] != after.pixels[i];
  EXPECT_EQ(differ, 98u * 48u - 100u);
  EXPECT_EQ(pixels_written() - counted, differ);
  floodfill(150, 125, 15);  // nothing changes: counted as one, as every call that draws counts
  EXPECT_EQ(pixels_written() - counted, differ + 1);
  device.command(WindowCommand::kToggleRecording);
}

}  // namespace
