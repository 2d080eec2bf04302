// Index-to-colour expansion: every index of a row names colours[index % 32], in the shuffling
// paths (16 and 32 pixels a step) and the pair-table path, whatever the width, and nothing is
// written past a row; on random pages and palettes every path gives the pairs' pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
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

using rasterlab::raster::ExpandPath;

template <ExpandPath kPath>
void expand_by(const std::uint8_t* indices, int width, int height, const std::uint32_t* colours, void* out,
               std::ptrdiff_t pitch) {
  ASSERT_TRUE(rasterlab::raster::expand_indices_by(kPath, indices, width, height, colours, out, pitch));
}

bool available(ExpandPath path) {
  std::uint8_t index = 0;
  std::uint32_t colours[kIndexColours] = {}, out = 0;
  return rasterlab::raster::expand_indices_by(path, &index, 1, 1, colours, &out, sizeof out);
}

// The paths this processor has: the chosen one, the pairs always, the shuffles where present.
std::vector<Path> paths() {
  std::vector<Path> all = {{"best", rasterlab::raster::expand_indices},
                           {"pairs", rasterlab::raster::expand_indices_by_pairs}};
  if (available(ExpandPath::kShuffles16)) all.push_back({"16-byte shuffles", expand_by<ExpandPath::kShuffles16>});
  if (available(ExpandPath::kShuffles32)) all.push_back({"32-byte shuffles", expand_by<ExpandPath::kShuffles32>});
  return all;
}

// Widths below, at and across the sixteen- and 32-pixel groups, odd for the pairs' last pixel.
const int kWidths[] = {1, 2, 15, 16, 17, 31, 32, 33, 47, 63, 64, 65, 95};

TEST(PageColours, EachPixelTakesTheColourOfItsIndexModulo32) {
  const auto colours = distinct_colours();
  constexpr int kHeight = 3;
  constexpr std::uint32_t kUntouched = 0xDEADBEEF;
  for (const Path& path : paths()) {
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
  for (const Path& path : paths()) {
    std::uint32_t out[16];
    path.expand(page, 16, 1, colours.data(), out, sizeof out);
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(out[x], colours[static_cast<std::size_t>(expected[x])]) << path.name << " at " << x;
    }
  }
}

TEST(PageColours, EveryPathGivesThePairsPixelsOnRandomPagesAndPalettes) {
  const std::vector<Path> all = paths();
  std::mt19937 random(26);
  for (const int width : {640, 320, 720, 1288, 37}) {
    const int height = 9;
    for (int palette = 0; palette < 8; ++palette) {
      std::uint32_t colours[kIndexColours];
      for (auto& c : colours) c = static_cast<std::uint32_t>(random());
      std::vector<std::uint8_t> page(static_cast<std::size_t>(width) * height);
      // Half the palettes see any byte, half only the screen's 16 indices, as most pages have.
      for (auto& p : page) p = static_cast<std::uint8_t>(random() & (palette % 2 ? 0xFF : 0x0F));
      std::vector<std::uint32_t> want(page.size());
      rasterlab::raster::expand_indices_by_pairs(page.data(), width, height, colours, want.data(), 4 * width);
      for (const Path& path : all) {
        std::vector<std::uint32_t> got(page.size(), 0);
        path.expand(page.data(), width, height, colours, got.data(), 4 * width);
        ASSERT_EQ(got, want) << path.name << ", width " << width << ", palette " << palette;
      }
    }
  }
}

TEST(PageColours, ThisProcessorsShufflesAreTested) {
  // Where the build targets x86 the 16-byte shuffles are there on every processor since 2006; a
  // processor that reports AVX2 must have the 32-byte path too, or the comparisons above skip it.
#if defined(__x86_64__)
  EXPECT_TRUE(available(ExpandPath::kShuffles16));
  EXPECT_EQ(available(ExpandPath::kShuffles32), __builtin_cpu_supports("avx2") != 0);
#else
  EXPECT_FALSE(available(ExpandPath::kShuffles32));
#endif
}

}  // namespace
