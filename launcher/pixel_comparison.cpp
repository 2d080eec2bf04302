// Two snapshots compared pixel by pixel.
#include "pixel_comparison.h"

namespace launcher {

// Sorts the pixels of two snapshots by the runs they are in, counting those in at least one and
// giving them a mark's index. A pixel in neither keeps the first snapshot's index, whose palette
// entry comes from dimmed: each channel divided by 4, so 0xFF8040 becomes 0x3F2010.
std::uint32_t dimmed(std::uint32_t colour) {
  const std::uint32_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
  return ((r / 4) << 16) | ((g / 4) << 8) | (b / 4);
}

Comparison compare_snapshots(const rasterlab::raster::Page& first, const rasterlab::capture::Palette& first_palette,
                             const rasterlab::raster::Page& second, InRun in_run) {
  Comparison result;
  result.picture = rasterlab::raster::Page(first.width, first.height);
  result.palette.resize(kBothIndex + 1);
  for (int i = 0; i < 16; ++i) result.palette[i] = dimmed(first_palette[i]);
  result.palette[kOnlyFirstIndex] = kOnlyFirstColour;
  result.palette[kOnlySecondIndex] = kOnlySecondColour;
  result.palette[kBothIndex] = kBothColour;
  const std::size_t size = first.pixels.size();
  // The first page's size bounds the reads of both, hence the need for equal sizes.
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t a = first.pixels[i];
    const bool in_first = in_run(a), in_second = in_run(second.pixels[i]);
    // Shown when neither run has the pixel: with ink 4, a 7 here stays 7, dimmed.
    std::uint8_t shown = a & 15;  // a snapshot holds 16 colours; anything above is not one of them
    if (in_first && in_second) {
      shown = kBothIndex;
      ++result.counts.both;
    } else if (in_first) {
      shown = kOnlyFirstIndex;
      ++result.counts.only_first;
    } else if (in_second) {
      shown = kOnlySecondIndex;
      ++result.counts.only_second;
    }
    result.picture.pixels[i] = shown;
  }
  return result;
}

}  // namespace launcher
