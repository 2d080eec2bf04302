// Pages of palette indices turned into 32-bit colours, as a display shows them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rasterlab::raster {

// Writes width x height pixels of `indices` (rows `width` bytes apart) into `out` (rows
// `out_pitch` bytes apart) as colours[index & 15]. Two pixels go through one table entry, so
// the work per pixel is a fraction of a lookup.
void expand_indices(const std::uint8_t* indices, int width, int height,
                    const std::uint32_t colours[16], void* out, std::ptrdiff_t out_pitch);

}  // namespace rasterlab::raster
