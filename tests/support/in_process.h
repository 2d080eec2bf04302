// Drawing in the test process itself: the headless device, its pages and its key queue, for unit
// tests of a program's routines. Whole programs are better run with run_program.
#pragma once

#include <string_view>

#include "raster/canvas.h"

namespace rasterlab::testing {

// Makes this process use the headless device (call before any graphics or console function),
// then opens graphics mode; returns graphresult(). kbhit() then reports no key when the queue is
// empty, while getch() with an empty queue ends the test program with status 3.
int open_headless_graphics(int driver = 9, int mode = 2);

// The page being drawn on and the page shown.
const raster::Page& active_page();
const raster::Page& visual_page();

// Puts keys, written as in a key script ("12{Enter}", "{Up}"), straight into the key queue. Only
// keys: waits and snapshots are not allowed here.
void type_keys(std::string_view keys);

// Empties the key queue.
void drop_keys();

}  // namespace rasterlab::testing
