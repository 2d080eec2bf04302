// Pages of palette indices turned into 32-bit colours, as a display shows them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rasterlab::raster {

// How many colours an index can name: the 16 of the screen and 16 more that a display adds
// around it (overlays, the gap between pages).
inline constexpr int kIndexColours = 32;

// Writes width x height pixels of `indices` (rows `width` bytes apart) into `out` (rows
// `out_pitch` bytes apart) as colours[index % 32]. On processors with byte shuffles sixteen
// pixels are looked up at once; elsewhere two pixels go through one table entry.
void expand_indices(const std::uint8_t* indices, int width, int height,
                    const std::uint32_t colours[kIndexColours], void* out, std::ptrdiff_t out_pitch);

// The same through the table of pairs alone, as on processors without shuffles.
void expand_indices_by_pairs(const std::uint8_t* indices, int width, int height,
                             const std::uint32_t colours[kIndexColours], void* out, std::ptrdiff_t out_pitch);

}  // namespace rasterlab::raster
