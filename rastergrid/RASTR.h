// The coarse raster: the screen divided into m x n large cells, each standing for one pixel of a
// low-resolution raster, with routines that draw the grid and light single cells.
//
// Cell (0, 0) is centred on the screen centre, x grows to the right and y upwards. Arithmetic is
// signed 16-bit with division truncating toward zero; pixel coordinates of far-away cells are
// formed wide and left to the library's clipping.
#pragma once

#include <cstdint>

// Makes an even cell size odd (one less), so that every cell has a middle pixel.
void fDiv(std::int16_t* h);

// Clears the screen and draws the grid in white; mode 1 rectangular cells filling the screen,
// mode 2 square cells sized by the height, mode 3 square cells sized by the width. Returns the
// cell width and height through a and b. Every size from 1 to getmaxx() columns and getmaxy()
// rows is drawn as it is, down to cells of one pixel; sizes below 1 count as 1 and larger ones as
// those largest; other modes draw nothing.
void rastr(std::int16_t m, std::int16_t n, std::int16_t mode, std::int16_t* a, std::int16_t* b);

// Mode 1: rectangular cells; mode 2: square cells, sized by the height when m <= n and by the
// width otherwise. Any other mode draws nothing and leaves a and b alone.
void psevdorastr(std::int16_t m, std::int16_t n, std::int16_t mode, std::int16_t* a, std::int16_t* b);

// Lights cell (x, y) of a grid with cells of a x b pixels in solid magenta, inside its frame.
void PutPixel(std::int16_t x, std::int16_t y, std::int16_t a, std::int16_t b);

// Lights the image of the point in the upper right quarter: (|x|, |y|).
void P_1_Oct(std::int16_t x, std::int16_t y, std::int16_t a, std::int16_t b);

// Lights the eight images of the point that are symmetric about the axes and the diagonals.
void All_Oct(std::int16_t x, std::int16_t y, std::int16_t a, std::int16_t b);

// Draws the square grid of m x n cells, the centre dot and the polar axis in thick red, and lights
// the cell of the point at radius r (in cells) and angle f (in degrees). a and b are only the
// routine's storage for the cell size; red and the thick line style stay current.
void PolarPel(std::int16_t r, std::int16_t f, std::int16_t m, std::int16_t n, std::int16_t a,
              std::int16_t b);
