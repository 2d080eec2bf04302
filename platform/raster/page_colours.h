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
// pixels are looked up at once (32 with AVX2); elsewhere two pixels go through one table entry.
// The path is chosen once, by what the processor running it has.
void expand_indices(const std::uint8_t* indices, int width, int height,
                    const std::uint32_t colours[kIndexColours], void* out, std::ptrdiff_t out_pitch);

// The same through the table of pairs alone, as on processors without shuffles.
void expand_indices_by_pairs(const std::uint8_t* indices, int width, int height,
                             const std::uint32_t colours[kIndexColours], void* out, std::ptrdiff_t out_pitch);

// Each way of doing it, to compare them and measure them apart: the table of pairs (everywhere),
// 16-byte shuffles (SSSE3) and 32-byte shuffles (AVX2). False, with nothing written, when this
// processor or build lacks the path.
enum class ExpandPath { kPairs, kShuffles16, kShuffles32 };
bool expand_indices_by(ExpandPath path, const std::uint8_t* indices, int width, int height,
                       const std::uint32_t colours[kIndexColours], void* out, std::ptrdiff_t out_pitch);

}  // namespace rasterlab::raster
