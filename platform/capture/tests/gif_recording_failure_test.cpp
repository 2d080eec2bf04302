// GIF recordings whose bytes cannot all be written: the recording stops, says why with the
// system's reason, and leaves no file.
#include <gtest/gtest.h>

#include <cstdint>

#include "capture/gif_recorder.h"
#include "device/tests/small_filesystem.h"
#include "program_run.h"

namespace rasterlab::capture {
namespace {

using testing::fresh_dir;
using testing::kPage;
using testing::names_in;
using testing::SmallFilesystem;

constexpr Palette kGreys = {0x000000, 0x111111, 0x222222, 0x333333, 0x444444, 0x555555, 0x666666, 0x777777,
                            0x888888, 0x999999, 0xAAAAAA, 0xBBBBBB, 0xCCCCCC, 0xDDDDDD, 0xEEEEEE, 0xFFFFFF};

// Noise of 16 colours: no frame compresses below half a byte a pixel, so twenty frames of
// 64 x 64 need at least 40 KiB.
raster::Page noise(std::uint32_t& seed) {
  raster::Page page(64, 64);
  for (std::uint8_t& pixel : page.pixels) {
    seed = seed * 1664525u + 1013904223u;
    pixel = static_cast<std::uint8_t>(seed >> 28);
  }
  return page;
}

// Twenty pictures a tenth of a second apart, then the end: false with close's reason.
std::string record_noise(GifRecorder& recorder) {
  std::uint32_t seed = 1;
  for (std::uint64_t ms = 0; ms < 2000; ms += 100) recorder.add(noise(seed), kGreys, ms);
  std::string error;
  return recorder.close(2000, error) ? "" : error;
}

TEST(GifRecordingFailure, ADiskThatFillsLeavesNoFileAndSaysWhy) {
  const std::string dir = fresh_dir("gif_disk_fills");
  const SmallFilesystem disk(dir, 4);
  if (!disk.problem().empty()) GTEST_SKIP() << disk.problem();
  ASSERT_TRUE(disk.fill_leaving(kPage));  // room for the first few frames only
  GifRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.open(dir + "/noise.gif", error)) << error;
  EXPECT_EQ(record_noise(recorder), "cannot write " + dir + "/noise.gif: No space left on device");
  EXPECT_FALSE(recorder.recording());
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"filler"});
  EXPECT_EQ(disk.free_bytes(), kPage);  // the partial file's pages are given back
}

TEST(GifRecordingFailure, DevFullSaysWhy) {
  GifRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.open("/dev/full", error)) << error;
  EXPECT_EQ(record_noise(recorder), "cannot write /dev/full: No space left on device");
}

}  // namespace
}  // namespace rasterlab::capture
