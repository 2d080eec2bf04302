// The careful paths of exp, log and pow in 448-bit fixed point: a few microseconds each, taken only
// when the quick double-double value lies too close to half a unit in the last place for its
// rounding to be decided. Their error stays below 2^-300 of the value, far below what any double
// argument needs; exact and halfway powers are found and rounded exactly.
#pragma once

namespace rasterlab::maths {

// For -746 <= x <= 711 and |x| >= 2^-60.
double careful_exp(double x);

// For finite x > 0, x != 1.
double careful_log(double x);

// For finite x, y with |x| not 0 or 1, 0 < |y| < 2^64, |y log |x|| < 800, and y whole when x < 0.
double careful_pow(double x, double y);

}  // namespace rasterlab::maths
