// pow rounded correctly from plain double arithmetic: exp(y log |x|) in double-double when its
// rounding is decided, else in fixed point (careful.h), with the special values of the C
// standard's annex F. This file is compiled without contraction into fused multiply-adds.
#include <rasterlab/maths.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "careful.h"
#include "exp_log_core.h"

namespace rasterlab {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool is_whole(double y) { return std::floor(y) == y; }

// Whether y is an odd whole number (every double from 2^53 on is even).
bool is_odd(double y) { return is_whole(y) && std::fabs(y) < 0x1p53 && (static_cast<long long>(y) & 1) != 0; }

double with_sign(double magnitude, bool negative) { return negative ? -magnitude : magnitude; }

// pow of a zero or an infinity x, and of any x for an infinite y (annex F).
double special_pow(double x, double y) {
  const bool odd = is_odd(y);
  if (x == 0) return y < 0 ? with_sign(kInfinity, odd && std::signbit(x)) : with_sign(0, odd && std::signbit(x));
  if (std::isinf(x)) {
    const bool negative = x < 0 && odd;
    return y < 0 ? with_sign(0, negative) : with_sign(kInfinity, negative);
  }
  // y infinite
  const double ax = std::fabs(x);
  if (ax == 1) return 1;
  return (ax > 1) == (y > 0) ? kInfinity : 0;
}

// The exponent e when x = +-2^e, else nothing.
bool power_of_two_exponent(double ax, int& e) {
  std::uint64_t bits;
  std::memcpy(&bits, &ax, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) {
    e = biased - 1023;
    return fraction == 0;
  }
  if ((fraction & (fraction - 1)) != 0) return false;  // a subnormal with more than one bit
  e = -1074 + std::countr_zero(fraction);
  return true;
}

// 2^(e y) when it is a whole power, rounded; false when e y is not whole.
bool pow_of_power_of_two(int e, double y, double& result) {
  if (std::fabs(y) > 0x1p20) {  // |e y| >= 2^20: far past either end (e is not 0)
    result = (y > 0) == (e > 0) ? kInfinity : 0;
    return true;
  }
  const maths::Double2 p = maths::two_product(static_cast<double>(e), y);  // e y exactly
  if (p.lo != 0 || !is_whole(p.hi)) return false;
  const auto n = static_cast<int>(p.hi);
  if (n >= 1024) {
    result = kInfinity;
  } else if (n >= -1074) {
    result = maths::times_power_of_two(1.0, n);
  } else {
    result = 0;  // 2^-1075 is a tie between 0 and the least subnormal, and goes to 0
  }
  return true;
}

}  // namespace

double pow(double x, double y) {
  if (y == 0 || x == 1) return 1;
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  if (x == 0 || std::isinf(x) || std::isinf(y)) return special_pow(x, y);
  if (x < 0 && !is_whole(y)) return std::numeric_limits<double>::quiet_NaN();
  const bool negative = x < 0 && is_odd(y);
  const double ax = std::fabs(x);
  if (ax == 1) return with_sign(1, negative);
  if (int e; power_of_two_exponent(ax, e)) {
    if (double r; pow_of_power_of_two(e, y, r)) return with_sign(r, negative);
  }
  // From here |log |x|| >= 2^-53, so |y| >= 2^64 puts |y log |x|| past 2^11.
  if (std::fabs(y) >= 0x1p64) return with_sign((ax > 1) == (y > 0) ? kInfinity : 0, negative);
  const maths::Double2 t = maths::multiply(maths::log_double2(ax), y);  // y log |x| to 2^-98.7 of it
  if (t.hi > 710) return with_sign(kInfinity, negative);
  if (t.hi < -746) return with_sign(0, negative);
  if (std::fabs(t.hi) < 0x1p-54) return with_sign(1, negative);
  if (t.hi >= -708.3) {  // below, the result is subnormal: the careful path rounds it
    int scale;
    const maths::Double2 v = maths::exp_double2(t, scale);
    // t's error of 2^-98.7 of |t| becomes a relative error of the exponential, beside its own.
    const double error = 0x1p-98 + 0x1p-96 * std::fabs(t.hi);
    if (double rounded; maths::decided(v, error, rounded)) {
      return with_sign(maths::times_power_of_two(rounded, scale), negative);
    }
  }
  return maths::careful_pow(x, y);
}

}  // namespace rasterlab
