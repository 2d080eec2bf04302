// The headless device for in-process benchmarks: opening a mode, the page being drawn on, and the
// sanity counters computed from it after a run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "raster/canvas.h"

namespace bench {

// Opens graphics mode on the headless device (VGAHI: 640 x 480, VGAMED: 640 x 350 with two
// pages), with every drawing setting at its default and the screen black.
void open_screen(int mode);

// The page being drawn on.
rasterlab::raster::Page& active_page();

// "lit": the pixels that are not 0 afterwards, as the shared counters count them.
void set_lit(benchmark::State& state, int expect = 15);

// A copy of the active page, and putting it back (with timing paused around it by the caller).
std::vector<std::uint8_t> save_page();
void restore_page(const std::vector<std::uint8_t>& pixels);

}  // namespace bench
