// An 8-bit indexed PNG made in memory without libpng, for builds that have none (the browser's):
// the same picture as write_indexed_png writes (the 16 colours, pixels as palette indices), its
// image data kept in stored deflate blocks, which every PNG reader decodes.
#pragma once

#include <cstdint>
#include <vector>

#include "../raster/canvas.h"
#include "png_file.h"

namespace rasterlab::capture {

std::vector<std::uint8_t> indexed_png_bytes(const raster::Page& page, const Palette& palette);

}  // namespace rasterlab::capture
