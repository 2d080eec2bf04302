// putpixel and getpixel write and read the page themselves while nothing watches the drawing.
// After every change of what they rely on (viewport, active page, mode, journal, slow motion,
// pause, recording) a pixel must still land where the full path would put it, and everything
// that watches must still see it.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "device/device.h"
#include "in_process.h"
#include "pixel_art.h"
#include "program_run.h"

namespace {

using rasterlab::device::Device;
using rasterlab::device::WindowCommand;
using rasterlab::testing::active_page;
using rasterlab::testing::pixels_match;

void open(int driver, int mode) {
  initgraph(&driver, &mode, "");
  ASSERT_EQ(graphresult(), grOk);
}

bool writes_through_device() { return rasterlab::detail::pixel_access.clip_corner == nullptr; }

class DirectPixels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(rasterlab::testing::open_headless_graphics(), grOk); }
  void SetUp() override {
    Device::get().stop_journal();
    open(VGA, VGAMED);  // 640 x 350, two pages
    putpixel(0, 0, 1);  // the direct path is in use before the change a case makes
    ASSERT_FALSE(writes_through_device());
  }
};

TEST_F(DirectPixels, WritesStopAtTheClipReadsOnlyAtThePage) {
  setviewport(2, 1, 5, 3, 1);
  for (int y = -2; y <= 4; ++y) {
    for (int x = -3; x <= 5; ++x) putpixel(x, y, 9);
  }
  putpixel(1, 1, -7);     // colour & 15: 9
  putpixel(2, 1, 0x1FC);  // 12
  EXPECT_TRUE(pixels_match(active_page(), 0, 0,
                           {
                               "1.......",
                               "..9999..",
                               "..99c9..",
                               "..9999..",
                               "........",
                           }));
  // A column left of the page must not wrap into the row above.
  EXPECT_TRUE(pixels_match(active_page(), 636, 0, {"....", "....", "....", "...."}));
  putpixel(INT_MIN, INT_MIN, 9);
  putpixel(INT_MAX, INT_MAX, 9);
  putpixel(INT_MAX, 0, 9);
  EXPECT_EQ(rasterlab::testing::count_pixels(active_page(), 0, 0, 639, 349, 9), 11);

  setviewport(0, 0, 639, 349, 1);
  putpixel(639, 349, 14);
  putpixel(639, 0, 14);
  setviewport(2, 1, 5, 3, 1);
  EXPECT_EQ(getpixel(-2, -1), 1u);     // reads ignore the clip
  EXPECT_EQ(getpixel(0, 0), 9u);
  EXPECT_EQ(getpixel(637, 348), 14u);  // the page's last pixel, far outside the viewport
  EXPECT_EQ(getpixel(638, 0), 0u);     // one column past the page
  EXPECT_EQ(getpixel(-3, 0), 0u);      // one column before it, not the row above's end
  EXPECT_EQ(getpixel(0, 349), 0u);     // one row past it
  EXPECT_EQ(getpixel(INT_MIN, INT_MIN), 0u);
  EXPECT_EQ(getpixel(INT_MAX, INT_MAX), 0u);
  EXPECT_EQ(getpixel(INT_MAX, -1), 0u);
}

// Recordings go into captures/ of the current folder: each case makes its own and goes back.
const std::filesystem::path& original_folder() {
  static const std::filesystem::path original = std::filesystem::current_path();
  return original;
}

void into_fresh_folder(const char* name) {
  std::filesystem::current_path(original_folder());
  std::filesystem::current_path(rasterlab::testing::fresh_dir(name));
}

void back_from_folder() { std::filesystem::current_path(original_folder()); }

// The newest frame of the recording in captures/, composed as a viewer shows it: 0xRRGGBB.
std::uint32_t recorded_colour(int x, int y) {
  std::string path;
  for (const auto& entry : std::filesystem::directory_iterator("captures")) path = entry.path().string();
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif || DGifSlurp(gif) != GIF_OK) {
    ADD_FAILURE() << "cannot read the recording " << path;
    if (gif) DGifCloseFile(gif, &error);
    return 0xDEAD;
  }
  std::uint32_t colour = 0xDEAD;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const GifImageDesc& d = image.ImageDesc;
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    if (x < d.Left || y < d.Top || x >= d.Left + d.Width || y >= d.Top + d.Height) continue;
    const int index = image.RasterBits[(y - d.Top) * d.Width + (x - d.Left)];
    if (index == control.TransparentColor) continue;
    const GifColorType& c = (d.ColorMap ? d.ColorMap : gif->SColorMap)->Colors[index];
    colour = (static_cast<std::uint32_t>(c.Red) << 16) | (c.Green << 8) | c.Blue;
  }
  DGifCloseFile(gif, &error);
  return colour;
}

struct Transition {
  const char* name;
  std::function<void()> change;  // made while the direct path was in use
  bool through_device;           // whether writes must then go through the device
  std::function<void()> check;   // a write (and read) afterwards, checked by its effect
  std::function<void()> undo;
};

void PrintTo(const Transition& t, std::ostream* out) { *out << t.name; }

class AfterTransition : public DirectPixels, public ::testing::WithParamInterface<Transition> {};

TEST_P(AfterTransition, PixelLandsAndIsSeen) {
  const Transition& t = GetParam();
  t.change();
  EXPECT_EQ(writes_through_device(), t.through_device);
  t.check();
  if (t.undo) t.undo();
}

std::uint64_t clock_advance_for_pixels(int count) {
  const std::uint64_t before = Device::get().now_ms();
  for (int i = 0; i < count; ++i) putpixel(i % 640, 100 + i / 640, 7);
  return Device::get().now_ms() - before;
}

const Transition kTransitions[] = {
    {"ViewportMovesOriginAndClip", [] { setviewport(100, 50, 199, 149, 1); }, false,
     [] {
       putpixel(0, 0, 9);
       putpixel(100, 0, 9);  // just past the viewport's right edge
       putpixel(-1, 0, 9);   // just before its left edge
       EXPECT_EQ(active_page().at(100, 50), 9);
       EXPECT_EQ(active_page().at(200, 50), 0);
       EXPECT_EQ(active_page().at(99, 50), 0);
       EXPECT_EQ(getpixel(-100, -50), 1u);  // the page's corner, outside the viewport
     }},
    {"ViewportWithoutClipping", [] { setviewport(100, 50, 199, 149, 0); }, false,
     [] {
       putpixel(150, 10, 12);   // beyond the viewport: drawn, the page is the only limit
       putpixel(-101, 10, 12);  // one column before the page
       putpixel(540, 10, 12);   // one column past it
       EXPECT_EQ(active_page().at(250, 60), 12);
       EXPECT_EQ(rasterlab::testing::count_pixels(active_page(), 0, 0, 639, 349, 12), 1);
     }},
    {"ActivePageChanged", [] { setactivepage(1); }, false,
     [] {
       putpixel(5, 5, 10);
       EXPECT_EQ(getpixel(5, 5), 10u);
       EXPECT_EQ(getpixel(0, 0), 0u);  // page 1 does not have page 0's first pixel
       setactivepage(0);
       EXPECT_EQ(getpixel(5, 5), 0u);
       EXPECT_EQ(getpixel(0, 0), 1u);
       setactivepage(1);
     },
     [] { setactivepage(0); }},
    {"GraphicsClosed", [] { closegraph(); }, true,
     [] {
       putpixel(5, 5, 10);
       EXPECT_EQ(graphresult(), grNoInitGraph);
       EXPECT_EQ(getpixel(0, 0), 0u);
       EXPECT_EQ(graphresult(), grNoInitGraph);
     }},
    {"ReopenedInATallerMode", [] { closegraph(); open(VGA, VGAHI); }, false,
     [] {
       putpixel(639, 479, 14);  // below the old mode's last row
       EXPECT_EQ(active_page().at(639, 479), 14);
       EXPECT_EQ(getpixel(639, 479), 14u);
       EXPECT_EQ(getpixel(0, 0), 0u);  // a fresh, black page
     }},
    {"JournalStarted", [] { Device::get().start_journal(); }, true,
     [] {
       const std::size_t before = Device::get().journaling().journal()->calls().size();
       putpixel(7, 8, 11);
       const auto& calls = Device::get().journaling().journal()->calls();
       ASSERT_EQ(calls.size(), before + 1);
       EXPECT_EQ(Device::get().journaling().journal()->call_text(calls.back()), "putpixel(7, 8, 11)");
       EXPECT_EQ(calls.back().count, 1u);
       EXPECT_EQ(active_page().at(7, 8), 11);
     },
     [] { Device::get().stop_journal(); }},
    {"JournalStopped", [] { Device::get().start_journal(); Device::get().stop_journal(); }, false,
     [] {
       putpixel(7, 8, 11);
       EXPECT_EQ(active_page().at(7, 8), 11);
     }},
    {"SlowMotion", [] { Device::get().command(WindowCommand::kSlower); }, true,
     [] {
       // A million pixels a second: 100,000 pixels owe 100 ms, paid in waits of 16 ms or more.
       const std::uint64_t advance = clock_advance_for_pixels(100'000);
       EXPECT_GE(advance, 84u);
       EXPECT_LE(advance, 100u);
       EXPECT_EQ(active_page().at(639, 255), 7);
     },
     [] { Device::get().command(WindowCommand::kFaster); }},
    {"BackToFullSpeed",
     [] {
       Device::get().command(WindowCommand::kSlower);
       Device::get().command(WindowCommand::kFaster);
     },
     false,
     [] {
       EXPECT_EQ(clock_advance_for_pixels(100'000), 0u);
       EXPECT_EQ(active_page().at(639, 255), 7);
     }},
    {"PausedWithOneStep",
     [] {
       Device::get().command(WindowCommand::kTogglePause);
       Device::get().command(WindowCommand::kStep);
     },
     true,
     [] {
       putpixel(3, 4, 13);  // the step lets exactly this one through
       EXPECT_EQ(active_page().at(3, 4), 13);
     },
     [] { Device::get().command(WindowCommand::kTogglePause); }},
    {"Recording",
     [] {
       into_fresh_folder("direct_pixels_recording");
       Device::get().command(WindowCommand::kToggleRecording);
     },
     true,
     [] {
       putpixel(10, 20, 12);
       Device::get().sleep(50);  // a wait presents what was drawn
       Device::get().command(WindowCommand::kToggleRecording);
       EXPECT_EQ(recorded_colour(10, 20), 0xFF5555u);  // light red, index 12
       EXPECT_EQ(recorded_colour(11, 20), 0x000000u);
     },
     back_from_folder},
    {"RecordingStopped",
     [] {
       into_fresh_folder("direct_pixels_stopped");
       Device::get().command(WindowCommand::kToggleRecording);
       Device::get().command(WindowCommand::kToggleRecording);
     },
     false,
     [] {
       putpixel(10, 20, 12);
       EXPECT_EQ(active_page().at(10, 20), 12);
     },
     back_from_folder},
};

INSTANTIATE_TEST_SUITE_P(Transitions, AfterTransition, ::testing::ValuesIn(kTransitions),
                         [](const ::testing::TestParamInfo<Transition>& param) { return param.param.name; });

}  // namespace
