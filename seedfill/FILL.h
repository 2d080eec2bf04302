// FILL: the five area fills of the demonstration. Each works on the screen through getpixel,
// putpixel and line, so it fills whatever is drawn at the moment of the call. Coordinates are
// screen pixels, colours palette indices; pixels off the screen read as a boundary.
//
//   setcolor(14);
//   rectangle(10, 10, 20, 20);
//   Rc4(15, 15, 0, 9);   // the square's black interior turns light blue, pixel by pixel
#pragma once

#include <cstdint>

// Four-connected seed fill: repaints in RegCol the pixels reading BkCol that are four-connected
// to the seed, depth first, in the order left, right, up, down.
void Rc4(std::int16_t x, std::int16_t y, std::int16_t BkCol, std::int16_t RegCol);

// Eight-connected seed fill: as Rc4, passing diagonal gaps too.
void Rc8(std::int16_t x, std::int16_t y, std::int16_t BkCol, std::int16_t RegCol);

// Scan-line fill of a triangle in the drawing colour; vertices ordered top to bottom
// (y1 <= y2 <= y3). The bottom row y3 is not drawn.
void fillTriangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                  std::int16_t x3, std::int16_t y3);

// A triangle with vertex 2 on top (y2 <= y1 <= y3), halved by the median from vertex 2: green
// towards vertex 1, light blue towards vertex 3, outlined in white. Leaves the colour white.
void Treg(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t x3,
          std::int16_t y3);

// Span fill of the region enclosed by BndCol: one line per span, then the rows above and below,
// column by column. Leaves the colour RegCol unless the seed reads BndCol.
void Fuse(std::int16_t x, std::int16_t y, std::int16_t BndCol, std::int16_t RegCol);
