// exp and log in double-double from tables: exp(x) = 2^(k/64) exp(r) with |r| <= ln 2 / 128, and
// log(x) = e ln 2 - log(r) + log(1 + z) with z = m r - 1, |z| <= 2^-7, both series summed by
// Horner's rule, their large terms in double-double and their small ones in doubles.
#include "exp_log_core.h"

#include <cstdint>
#include <cstring>

#include "exp_log_tables.h"

namespace rasterlab::maths {
namespace {

std::uint64_t bits_of(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

double from_bits(std::uint64_t b) {
  double x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

// 2^e for -1074 <= e <= 1023.
double double_power_of_two(int e) {
  if (e >= -1022) return from_bits(static_cast<std::uint64_t>(e + 1023) << 52);
  return from_bits(std::uint64_t{1} << (e + 1074));
}

// log(1 + z) for |z| <= 2^-7 to a relative error below 2^-101.8: the series to degree 15, whose
// remainder is below 2^-109 of the sum; the terms from degree 8 on are below 2^-52 of it, so that
// doubles carry them well enough.
Double2 log1p_small(Double2 z) {
  using namespace tables;
  const double h = z.hi;
  double tail = kInverse8To15[7];
  for (int n = 14; n >= 8; --n) {
    const double c = kInverse8To15[static_cast<std::size_t>(n - 8)];
    tail = tail * h + (n % 2 == 0 ? -c : c);  // the terms of even degree are subtracted
  }
  // tail = -1/8 + z/9 - z^2/10 + ... + z^7/15
  Double2 p = add(kSeventh, multiply(z, tail));
  p = add({-kSixth.hi, -kSixth.lo}, multiply(p, z));
  p = add(kFifth, multiply(p, z));
  p = add({-0.25, 0}, multiply(p, z));
  p = add(kThird, multiply(p, z));
  p = add({-0.5, 0}, multiply(p, z));
  p = add({1, 0}, multiply(p, z));
  return multiply(p, z);
}

}  // namespace

LogParts log_parts(double x) {
  std::uint64_t bits = bits_of(x);
  int exponent = static_cast<int>(bits >> 52) - 1023;
  if ((bits >> 52) == 0) {  // subnormal: made normal exactly
    bits = bits_of(x * 0x1p54);
    exponent = static_cast<int>(bits >> 52) - 1023 - 54;
  }
  const auto j = static_cast<std::size_t>((bits >> 45) & 127);
  double mantissa = from_bits((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1023} << 52));
  if (j >= 64) {
    mantissa *= 0.5;
    exponent += 1;
  }
  const tables::LogEntry& entry = tables::kLog[j];
  // z = m r - 1 exactly: m r as two doubles, and m r - 1 is exact since m r lies near 1.
  const Double2 p = two_product(mantissa, entry.r);
  const Double2 z = fast_two_sum(p.hi - 1, p.lo);
  // Beside 1 the table's log is 0 and the sum keeps the relative error of log(1 + z); elsewhere
  // neither term exceeds 1.7 times the sum.
  return {exponent, mantissa, add(entry.minus_log_r, log1p_small(z))};
}

// The terms e ln 2 and log m are each at most 4 times the sum (|e ln 2| >= 0.69 |e| and
// |log m| <= 0.41).
Double2 log_double2(double x) {
  const LogParts parts = log_parts(x);
  if (parts.exponent == 0) return parts.log_mantissa;
  return add(multiply(tables::kLn2, static_cast<double>(parts.exponent)), parts.log_mantissa);
}

Double2 exp_double2(Double2 x, int& scale) {
  using namespace tables;
  // k = nearest whole number to 64 x / ln 2, |k| < 2^17.
  const double kd = (x.hi * kSixtyFourOverLn2 + 0x1.8p52) - 0x1.8p52;
  const auto k = static_cast<long long>(kd);
  // r = x - k ln 2 / 64: the first two parts are subtracted exactly, the rest leaves below 2^-111.
  Double2 r = two_sum(x.hi, -kd * kLn2Over64First);
  r = add(r, {-kd * kLn2Over64Second, 0});
  r = add(r, {x.lo, 0});
  r = add(r, {-kd * kLn2Over64Third, 0});
  // exp(r) = 1 + r (1 + r (1/2 + r (1/6 + r (1/24 + r (1/120 + r tail))))) to degree 10, whose
  // remainder is below 2^-107.9; the tail's terms (from degree 6) stay below 2^-54.6.
  const double h = r.hi;
  double tail = kInverseFactorial6To10[4];
  for (int n = 3; n >= 0; --n) tail = tail * h + kInverseFactorial6To10[static_cast<std::size_t>(n)];
  Double2 p = add(kInverse5Factorial, multiply(r, tail));
  p = add(kInverse4Factorial, multiply(p, r));
  p = add(kInverse3Factorial, multiply(p, r));
  p = add({0.5, 0}, multiply(p, r));
  p = add({1, 0}, multiply(p, r));
  p = add({1, 0}, multiply(p, r));
  scale = static_cast<int>(k >> 6);  // floor(k / 64)
  return multiply(kExp2[static_cast<std::size_t>(k & 63)], p);
}

double times_power_of_two(double v, int scale) {
  if (scale > 1023) return v * double_power_of_two(scale - 1023) * double_power_of_two(1023);
  return v * double_power_of_two(scale);
}

}  // namespace rasterlab::maths
