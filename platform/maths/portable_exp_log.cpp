// exp and log rounded correctly from plain double arithmetic: the quick double-double value when
// its rounding is decided, else the careful one (exp_log_core.h, careful.h). This file is compiled
// without contraction into fused multiply-adds.
#include <rasterlab/maths.h>

#include <cmath>
#include <limits>

#include "careful.h"
#include "exp_log_core.h"

namespace rasterlab {

double exp(double x) {
  if (std::isnan(x)) return std::numeric_limits<double>::quiet_NaN();
  if (x > 710) return std::numeric_limits<double>::infinity();  // exp(710) > 2^1024
  if (x < -746) return 0;  // exp(-746) < 2^-1076, below half the least subnormal
  if (std::fabs(x) < 0x1p-54) return 1;  // within half a unit of 1 either side
  // Below -708.3 the result is subnormal and rounds at a fixed place: the careful path does that.
  if (x >= -708.3) {
    int scale;
    const maths::Double2 v = maths::exp_double2({x, 0}, scale);
    if (double rounded; maths::decided(v, 0x1p-98, rounded)) return maths::times_power_of_two(rounded, scale);
  }
  return maths::careful_exp(x);
}

double log(double x) {
  if (std::isnan(x) || x < 0) return std::numeric_limits<double>::quiet_NaN();
  if (x == 0) return -std::numeric_limits<double>::infinity();
  if (x == std::numeric_limits<double>::infinity()) return x;
  if (x == 1) return 0;
  const maths::Double2 v = maths::log_double2(x);
  if (double rounded; maths::decided(v, 0x1p-96, rounded)) return rounded;
  return maths::careful_log(x);
}

}  // namespace rasterlab
