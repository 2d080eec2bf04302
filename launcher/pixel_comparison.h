// Where two snapshots of the same size differ: which pixels are in the first run only, in the
// second only, in both, and the picture that shows them over the first snapshot dimmed.
#pragma once

#include <cstdint>
#include <vector>

#include "capture/png_file.h"
#include "raster/canvas.h"

namespace launcher {

// When a pixel is "in" a run: its snapshot's palette index there is not the background's (0, the
// entry cleardevice fills with and setbkcolor recolours), or, with an ink, is exactly that index.
struct InRun {
  int ink = -1;  // 0-15, or -1 for "not the background"
  bool operator()(std::uint8_t index) const { return ink < 0 ? index != 0 : index == ink; }
};

struct PixelCounts {
  std::uint64_t only_first = 0;
  std::uint64_t only_second = 0;
  std::uint64_t both = 0;
  bool operator==(const PixelCounts&) const = default;
};

// The picture's palette: entries 0-15 are the first snapshot's colours dimmed, and these three
// mark the pixels (0xRRGGBB).
inline constexpr int kOnlyFirstIndex = 16;
inline constexpr int kOnlySecondIndex = 17;
inline constexpr int kBothIndex = 18;
inline constexpr std::uint32_t kOnlyFirstColour = 0xFF4040;   // red
inline constexpr std::uint32_t kOnlySecondColour = 0x40C0FF;  // sky blue
inline constexpr std::uint32_t kBothColour = 0xFFFFFF;        // white

// A colour dimmed for the picture's background: each channel at a quarter, so the brightest
// (0x3F) stays below every channel the marks light.
std::uint32_t dimmed(std::uint32_t colour);

struct Comparison {
  PixelCounts counts;
  rasterlab::raster::Page picture;               // indices into palette
  std::vector<std::uint32_t> palette;  // 19 colours
};

// Both pages must have the same size.
Comparison compare_snapshots(const rasterlab::raster::Page& first, const rasterlab::capture::Palette& first_palette,
                             const rasterlab::raster::Page& second, InRun in_run);

}  // namespace launcher
