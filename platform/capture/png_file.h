// Indexed PNG files: the format of snapshots and screenshots (pixels are palette indices).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "../raster/canvas.h"

namespace rasterlab::capture {

using Palette = std::array<std::uint32_t, 16>;  // 0xRRGGBB

// Whether this build writes picture files at all: the browser build has no files, and a capture
// it refuses is no failed write.
bool picture_files_available();

// Writes an 8-bit indexed PNG, renamed into place only when complete; false with a reason (and
// no file left) on failure.
bool write_indexed_png(const std::string& path, const raster::Page& page, const Palette& palette,
                       std::string& error);

// The same with a palette of any size from 1 to 256 colours (a picture whose marks need colours
// beyond a screen's 16).
bool write_indexed_png(const std::string& path, const raster::Page& page, std::span<const std::uint32_t> palette,
                       std::string& error);

// Reads an 8-bit indexed PNG written by write_indexed_png; false with a reason on failure.
bool read_indexed_png(const std::string& path, raster::Page& page, Palette& palette,
                      std::string& error);

}  // namespace rasterlab::capture
