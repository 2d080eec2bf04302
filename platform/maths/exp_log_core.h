// The quick paths of exp and log in double-double, shared by exp, log and pow: each gives its
// value to about 2^-100 and says how far it may be off, so that the caller can tell whether the
// rounding to a double is decided.
#pragma once

#include "double_double.h"

namespace rasterlab::maths {

// x = 2^exponent * mantissa with mantissa in [0.75, 1.5), and log(mantissa) to a relative error
// below 2^-100.9, for finite x > 0.
struct LogParts {
  int exponent;
  double mantissa;
  Double2 log_mantissa;
};
LogParts log_parts(double x);

// log x, normalized, to a relative error below 2^-98.8 (kLogError), for finite x > 0.
Double2 log_double2(double x);
constexpr double kLogError = 0x1p-98;

// exp(x.hi + x.lo) / 2^scale, normalized, to a relative error below 2^-102.4 (kExpError), for
// -746 < x.hi < 711 and |x.lo| <= 2^-40.
Double2 exp_double2(Double2 x, int& scale);
constexpr double kExpError = 0x1p-101;

// Whether every value within a relative `error` of v rounds to one double, and that double.
inline bool decided(Double2 v, double error, double& result) {
  const double margin = error * (v.hi < 0 ? -v.hi : v.hi);
  const double up = v.hi + (v.lo + margin), down = v.hi + (v.lo - margin);
  result = up;
  return up == down;
}

// v * 2^scale for a double v and -1074 <= scale, exactly while the result is normal;
// infinity past the largest double.
double times_power_of_two(double v, int scale);

}  // namespace rasterlab::maths
