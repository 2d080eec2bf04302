// exp, log and pow to about 2^-370 in fixed point. exp(t) = 2^k exp(r / 256)^256 with
// |r| <= ln 2 / 2 and the series to degree 30; log(x) = e ln 2 + y0 + log(1 + w), w = m exp(-y0) - 1
// from the quick value y0 of log m, so that w is below 2^-90 and its series ends after a few
// terms; pow(x, y) = exp(y log |x|).
#include "careful.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "exp_log_core.h"
#include "exp_log_tables.h"
#include "fixed_point.h"

namespace rasterlab::maths {
namespace {

using tables::kLn2Fixed;

// exp(t) = m 2^k with m in [0.7, 1.42]: relative error below 2^-371 besides t's own, for |t| < 800.
// r = t - k ln 2 is off by below 2^-373.9 (k ln 2 and the product's cut), r / 256 by one unit;
// Horner's rule adds two units a step, which the small r keeps from growing, and the remainder of
// the series is below 2^-407; eight squarings multiply the relative error by 256.
Fixed exp_fixed(const Fixed& t, int& k) {
  k = static_cast<int>(std::floor(approximate(t) * tables::kOneOverLn2 + 0.5));
  const Fixed k_ln2 = multiply(kLn2Fixed, static_cast<std::uint64_t>(k < 0 ? -k : k));
  const Fixed r = shift_right(k < 0 ? add(t, k_ln2) : subtract(t, k_ln2), 8);
  const Fixed one = fixed_from_integer(1);
  Fixed s = one;
  for (std::uint32_t n = 30; n >= 1; --n) s = add(one, divide(multiply(r, s), n));
  for (int i = 0; i < 8; ++i) s = multiply(s, s);
  return s;
}

// log x for finite x > 0, x != 1, with an absolute error below 2^-366.
Fixed log_fixed(double x) {
  const LogParts parts = log_parts(x);
  const Fixed y0 = add(fixed_from_double(parts.log_mantissa.hi), fixed_from_double(parts.log_mantissa.lo));
  int k;
  Fixed e = exp_fixed(negate(y0), k);  // |y0| <= 0.41, so k is -1, 0 or 1
  e = k >= 0 ? shift_left(e, k) : shift_right(e, -k);
  const Fixed w = subtract(multiply(e, fixed_from_double(parts.mantissa)), fixed_from_integer(1));
  // log(1 + w) = w - w^2/2 + w^3/3 - ..., until the powers vanish at 2^-384.
  Fixed sum = w, power = w;
  for (std::uint32_t n = 2; n < 500 && !is_zero(power); ++n) {
    power = multiply(power, w);
    const Fixed term = divide(power, n);
    sum = n % 2 == 0 ? subtract(sum, term) : add(sum, term);
  }
  const Fixed e_ln2 = multiply(kLn2Fixed, static_cast<std::uint64_t>(std::abs(parts.exponent)));
  const Fixed log_m = add(y0, sum);
  return parts.exponent < 0 ? subtract(log_m, e_ln2) : add(log_m, e_ln2);
}

// The double nearest m 2^scale (m >= 0 read as an integer, below 2^440), when every value within
// `error` units of 2^scale of it rounds to that double; a tie (possible only with no error) goes
// to the even one. False when the rounding is not decided.
bool round_to_double(const Fixed& m, int scale, const Fixed& error, double& result) {
  const int length = bit_length(m);
  if (length == 0) {
    result = 0;
    return is_zero(error);
  }
  const int top = scale + length - 1;  // the value lies in [2^top, 2^(top + 1))
  if (top <= -1076) {                  // below 2^-1075, half the least subnormal
    result = 0;
    return less(add(m, error), integer_power_of_two(std::min(-1075 - scale, 446)));
  }
  const int last = std::max(top - 52, -1074);  // the exponent of the last place kept
  const int dropped = last - scale;
  std::uint64_t q;
  if (dropped <= 0) {
    q = bits_at(m, 0) << -dropped;  // exact
  } else {
    q = bits_at(m, dropped);
    const Fixed rest = low_bits(m, dropped), half = integer_power_of_two(dropped - 1);
    const Fixed above = add(rest, error), below = subtract(rest, error);
    bool up;
    if (less(above, half)) {
      up = false;
    } else if (less(half, below)) {
      up = true;
    } else if (is_zero(error) && !less(rest, half) && !less(half, rest)) {
      up = (q & 1) != 0;
    } else {
      return false;
    }
    if (up) ++q;
  }
  result = times_power_of_two(static_cast<double>(q), last);
  return true;
}

// An error of 2^bits units.
Fixed units(int bits) { return integer_power_of_two(bits); }

// x = odd 2^exponent with odd odd, for finite x > 0 (0 gives 0 and 0).
void odd_and_exponent(double x, std::uint64_t& odd, int& exponent) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  odd = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) odd |= std::uint64_t{1} << 52;
  exponent = (biased != 0 ? biased : 1) - 1075;
  if (odd == 0) {
    exponent = 0;
    return;
  }
  const int zeros = std::countr_zero(odd);
  odd >>= zeros;
  exponent += zeros;
}

// The whole square root of v when v is a perfect square (v < 2^53).
bool perfect_square_root(std::uint64_t v, std::uint64_t& root) {
  root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(v)));
  while (root * root > v) --root;
  while ((root + 1) * (root + 1) <= v) ++root;
  return root * root == v;
}

// |x|^y = odd 2^exponent exactly, with odd below 2^64, when it is so. With |x| = m 2^e, m odd
// and at least 3, a power is such a number only for y = n / 2^j with n odd (or y whole),
// 0 < n <= 34 and j <= 5 (3^35 and 3^64 pass 2^54), m a perfect 2^j-th power q^(2^j) and e a
// multiple of 2^j: then it is q^n 2^(e n / 2^j). Halfway cases, which no precision decides,
// are among these.
bool exact_power(double ax, double y, std::uint64_t& odd, int& exponent) {
  std::uint64_t m;
  int e;
  odd_and_exponent(ax, m, e);
  if (m == 1 || !(y > 0)) return false;
  std::uint64_t n;
  int j;
  odd_and_exponent(y, n, j);
  if (j >= 0) {  // whole
    if (y > 34) return false;
    n = static_cast<std::uint64_t>(y);
    j = 0;
  } else {
    j = -j;
    if (j > 5 || n > 34) return false;
  }
  std::uint64_t q = m;
  for (int i = 0; i < j; ++i) {
    if (!perfect_square_root(q, q)) return false;
  }
  if (e % (1 << j) != 0) return false;
  Unsigned128 p = 1;
  for (std::uint64_t i = 0; i < n; ++i) {
    p *= q;
    if (p >> 64) return false;
  }
  odd = static_cast<std::uint64_t>(p);
  exponent = e / (1 << j) * static_cast<int>(n);
  return true;
}

}  // namespace

double careful_exp(double x) {
  int k;
  const Fixed m = exp_fixed(fixed_from_double(x), k);
  double result;
  // m is near 2^384 units: 2^16 units are 2^-368 of it.
  if (round_to_double(m, k - Fixed::kFractionBits, units(16), result)) return result;
  // exp of a non-zero double is no tie and no closer to one than 2^-160: never reached.
  round_to_double(m, k - Fixed::kFractionBits, Fixed{}, result);
  return result;
}

double careful_log(double x) {
  const Fixed l = log_fixed(x);
  double result;
  const Fixed magnitude = absolute(l);
  // |log x| >= 2^-54 for x != 1, so 2^18 units (2^-366) are at most 2^-312 of it.
  if (!round_to_double(magnitude, -Fixed::kFractionBits, units(18), result)) {
    round_to_double(magnitude, -Fixed::kFractionBits, Fixed{}, result);  // never reached, as for exp
  }
  return is_negative(l) ? -result : result;
}

double careful_pow(double x, double y) {
  const double ax = std::fabs(x);
  const bool negative = x < 0 && std::fmod(y, 2.0) != 0;  // odd y
  // t = y log |x|: log's error of 2^-366 grows with |y| < 2^63 to below 2^-303.
  std::uint64_t my;
  int ey;
  odd_and_exponent(std::fabs(y), my, ey);
  Fixed t = multiply(log_fixed(ax), my);  // |log x| < 745 and my < 2^53: below 2^63
  if (ey >= 0) {
    t = shift_left(t, ey);
  } else {
    t = -ey < 448 ? shift_right(t, -ey) : Fixed{};
  }
  if (y < 0) t = negate(t);
  int k;
  const Fixed m = exp_fixed(t, k);
  double result;
  // A relative error below 2^-302: 2^84 units of m.
  if (!round_to_double(m, k - Fixed::kFractionBits, units(84), result)) {
    std::uint64_t odd;
    int exponent;
    Fixed exact;
    if (exact_power(ax, y, odd, exponent)) {
      exact.limb[0] = odd;
      round_to_double(exact, exponent, Fixed{}, result);
    } else {  // a power within 2^-302 of halfway without being halfway: no such one is known
      round_to_double(m, k - Fixed::kFractionBits, Fixed{}, result);
    }
  }
  return negative ? -result : result;
}

}  // namespace rasterlab::maths
