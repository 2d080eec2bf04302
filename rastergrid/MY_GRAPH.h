// Graphics-mode helpers of the raster grid: a digit-by-digit integer prompt echoed with graphics
// text, and the axes through the screen centre with the octant diagonals.
#pragma once

#include <cstdint>

// Draws the prompt ind at (x, y) and reads a number of one to four digits into *ch, echoing each
// digit after the prompt. Keys other than digits are ignored; after the first digit Enter or the
// blank ends the input, and the fourth digit ends it by itself. Uses the current colour and text
// settings.
void gr_scan_int(const char* ind, std::int16_t* ch, std::int16_t x, std::int16_t y);

// Draws the red axes with arrow heads, their yellow labels and the grey octant diagonals. Leaves
// colour 7, the thin solid line and text style (0, 0, 2) current.
void XoY();
