// What the tests of rasterlab compare run for real share: the command run through a shell, the
// counts as it prints them, and its picture read back as the file holds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pixel_comparison.h"
#include "program_run.h"

namespace launcher::testing {

// rasterlab with these arguments, split by a shell; `before` runs in that shell first.
rasterlab::testing::RunResult rasterlab_with(const std::string& args, const std::string& before = "");

// segraster's keys, quoted for the shell, for a segment between two typed ends in red (4) by a
// method (2 the DDA, 3 Bresenham's), then a key that ends the program with status 0.
std::string segment(const std::string& ends, int method);

bool contains(const std::string& text, const std::string& part);

// The three lines of counts as rasterlab compare prints them.
std::string counts_text(const PixelCounts& counts);

// An 8-bit indexed PNG as its file holds it (a snapshot or the comparison's picture).
struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint32_t> palette;  // 0xRRGGBB
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t colour(int x, int y) const { return palette[at(x, y)]; }
};

// Read with libpng itself; false for a file that is missing or not 8-bit indexed.
bool read_picture(const std::string& path, IndexedPicture& picture);

}  // namespace launcher::testing
