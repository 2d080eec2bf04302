// Index-to-colour expansion: every index of a row names colours[index % 32], in both the
// shuffling and the pair-table paths, whatever the width, and nothing is written past a row.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "raster/page_colours.h"

namespace {

using rasterlab::raster::kIndexColours;

// Colours whose four bytes all differ from index to index, so a byte taken from the wrong
// table or the wrong plane shows.
std::vector<std::uint32_t> distinct_colours() {
  std::vector<std::uint32_t> colours(kIndexColours);
  for (int i = 0; i < kIndexColours; ++i) {
    const auto b = static_cast<std::uint32_t>(i);
    colours[static_cast<std::size_t>(i)] = (0x80u + b) << 24 | (0x40u + b) << 16 | (0x20u + b) << 8 | b;
  }
  return colours;
}

using Expand = void (*)(const std::uint8_t*, int, int, const std::uint32_t*, void*, std::ptrdiff_t);

struct Path {
  const char* name;
  Expand expand;
};

const Path kPaths[] = {{"best", rasterlab::raster::expand_indices},
                       {"pairs", rasterlab::raster::expand_indices_by_pairs}};

// Widths below, at and across the sixteen-pixel groups, odd for the pairs' last pixel.
const int kWidths[] = {1, 2, 15, 16, 17, 33, 47};

TEST(PageColours, EachPixelTakesTheColourOfItsIndexModulo32) {
  const auto colours = distinct_colours();
  constexpr int kHeight = 3;
  constexpr std::uint32_t kUntouched = 0xDEADBEEF;
  for (const Path& path : kPaths) {
    for (const int width : kWidths) {
      // Indices 0-31 and beyond (32 is 0 again, 255 is 31), a different one at every pixel.
      std::vector<std::uint8_t> page(static_cast<std::size_t>(width) * kHeight);
      for (std::size_t i = 0; i < page.size(); ++i) page[i] = static_cast<std::uint8_t>(i * 37 + 3);
      page[0] = 255;
      const int pitch_pixels = width + 3;  // rows of the output further apart than the page's
      std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch_pixels) * kHeight, kUntouched);
      path.expand(page.data(), width, kHeight, colours.data(), out.data(), 4 * pitch_pixels);
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < pitch_pixels; ++x) {
          const std::uint32_t got = out[static_cast<std::size_t>(y * pitch_pixels + x)];
          const std::uint32_t want =
              x < width ? colours[page[static_cast<std::size_t>(y * width + x)] % kIndexColours] : kUntouched;
          ASSERT_EQ(got, want) << path.name << " width " << width << " at (" << x << ", " << y << ")";
        }
      }
    }
  }
}

TEST(PageColours, IndexBeyondTheColoursWrapsAround) {
  const auto colours = distinct_colours();
  // 16 pixels, so the shuffles see the whole row in one group.
  const std::uint8_t page[16] = {0, 15, 16, 31, 32, 47, 48, 63, 64, 127, 128, 143, 144, 200, 254, 255};
  const int expected[16] = {0, 15, 16, 31, 0, 15, 16, 31, 0, 31, 0, 15, 16, 8, 30, 31};
  for (const Path& path : kPaths) {
    std::uint32_t out[16];
    path.expand(page, 16, 1, colours.data(), out, sizeof out);
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(out[x], colours[static_cast<std::size_t>(expected[x])]) << path.name << " at " << x;
    }
  }
}

}  // namespace
