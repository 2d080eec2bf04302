// Indexed PNG files: read back exactly, and never left half written.
#include "capture/png_file.h"

#include <gtest/gtest.h>

#include "device/tests/small_filesystem.h"
#include "pixel_art.h"
#include "program_run.h"

namespace rasterlab::capture {
namespace {

using testing::fresh_dir;
using testing::names_in;
using testing::SmallFilesystem;

constexpr Palette kColours = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                              0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// An F of five rows: no symmetry hides a mirrored or shifted row.
const testing::Art kF = {
    "ffff.",
    "f....",
    "fee..",
    "f....",
    "f...1",
};

TEST(PngFile, ReadsBackThePixelsAndColoursWritten) {
  const std::string dir = fresh_dir("png_round_trip");
  std::string error;
  ASSERT_TRUE(write_indexed_png(dir + "/f.png", testing::page_from_art(kF), kColours, error)) << error;
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"f.png"});
  raster::Page page;
  Palette palette{};
  ASSERT_TRUE(read_indexed_png(dir + "/f.png", page, palette, error)) << error;
  EXPECT_EQ(page.width, 5);
  EXPECT_EQ(page.height, 5);
  EXPECT_TRUE(testing::pixels_match(page, 0, 0, kF));
  EXPECT_EQ(palette, kColours);
}

// Where the bytes cannot go: the call fails with the system's reason, nothing is printed by the
// PNG library, and no file is left.
TEST(PngFile, AFullDiskLeavesNoFileAndSaysWhy) {
  const std::string dir = fresh_dir("png_full_disk");
  const SmallFilesystem disk(dir, 2);
  if (!disk.problem().empty()) GTEST_SKIP() << disk.problem();
  ASSERT_TRUE(disk.fill_leaving(0));
  std::string error;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(write_indexed_png(dir + "/f.png", testing::page_from_art(kF), kColours, error));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(error, "cannot write " + dir + "/f.png: No space left on device");
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"filler"});
}

TEST(PngFile, DevFullFailsWithItsReason) {
  std::string error;
  EXPECT_FALSE(write_indexed_png("/dev/full", testing::page_from_art(kF), kColours, error));
  EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
}

}  // namespace
}  // namespace rasterlab::capture
