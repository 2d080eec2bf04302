// Sine and cosine that give the same double for the same argument on every target the programs
// are built for. A program's picture often depends on a real truncated to a pixel, and the C
// libraries of different targets may round the last bit of sin and cos differently; these are
// computed from plain double arithmetic alone and rounded correctly, so they agree with every
// correctly rounded library as well.
//
//   #include <rasterlab/maths.h>
//   const int row = static_cast<int>(100 * rasterlab::sin(angle));
#pragma once

namespace rasterlab {

double sin(double x);
double cos(double x);

}  // namespace rasterlab
