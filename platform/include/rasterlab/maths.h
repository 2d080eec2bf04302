// The mathematical functions whose results decide pixels, giving the same double for the same
// arguments on every target the programs are built for. A program's picture often depends on a
// real truncated to a pixel, and the C libraries of different targets round the last bit of
// sin, cos, exp, log and pow differently; these are computed from plain double arithmetic alone
// and rounded correctly, so they agree with every correctly rounded library as well. Special
// values (infinities, NaN, zeros) are those of the C standard.
//
//   #include <rasterlab/maths.h>
//   const int row = static_cast<int>(100 * rasterlab::sin(angle));
//   const double step = rasterlab::pow(10.0, rasterlab::log(width) / rasterlab::log(10.0));
#pragma once

namespace rasterlab {

double sin(double x);
double cos(double x);
double exp(double x);
double log(double x);
double pow(double x, double y);

}  // namespace rasterlab
