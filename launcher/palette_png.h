// A PNG of palette indices with a palette of any size up to 256 colours: the comparison's
// picture, whose marks need colours beyond a snapshot's 16.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raster/canvas.h"

namespace launcher {

// Written under a temporary name and renamed into place only when complete; false with a reason
// (and no file left) on failure.
bool write_palette_png(const std::string& path, const rasterlab::raster::Page& page,
                       const std::vector<std::uint32_t>& palette, std::string& error);

}  // namespace launcher
