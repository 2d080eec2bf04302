// sin and cos from IEEE double additions and multiplications only, which every target performs
// identically: the argument is reduced modulo pi/2 exactly with integer arithmetic on the bits of
// 2/pi, and the series are summed in double-double (about 106 bits), so the final rounding to a
// double is the correct one except for arguments whose value lies within about 2^-100 of half a
// unit in the last place. This file is compiled without contraction into fused multiply-adds,
// which would change the rounding of the error terms.
#include <rasterlab/maths.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "double_double.h"

namespace rasterlab {
namespace {

using maths::add;
using maths::Double2;
using maths::fast_two_sum;
using maths::multiply;
using maths::two_product;
using maths::two_sum;

constexpr Double2 kHalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};

// The bits of 2/pi after the binary point, 32 a word, most significant first: enough for the
// largest double.
constexpr std::array<std::uint32_t, 40> kTwoOverPi = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561,
    0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484,
    0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B,
    0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D};

// x = quadrant * pi/2 + r with |r| <= pi/4 (a little more at the boundary), quadrant taken mod 4.
struct Reduced {
  unsigned quadrant;
  Double2 r;
};

constexpr int kWords = 8;  // words of 2/pi multiplied: 256 bits, ample after any cancellation

// Reduction for a finite x with |x| > pi/4. x = m * 2^e with m an integer of 53 bits; the words
// of 2/pi whose products with m are multiples of 4 are skipped, the next kWords multiplied
// exactly, and the product's bits read as quadrant and fraction.
Reduced reduce(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int e = biased - 1075;

  // Word i contributes m * w_i * 2^(e - 32 (i + 1)): a multiple of 4 while e - 32 (i + 1) >= 2.
  const int first = e >= 34 ? (e - 34) / 32 + 1 : 0;
  // product = m * (words first .. first + kWords - 1), little-endian 32-bit words.
  std::array<std::uint32_t, kWords + 2> product{};
  const std::uint64_t m_low = m & 0xFFFFFFFFu, m_high = m >> 32;
  std::uint64_t carry = 0;
  for (int k = 0; k < kWords; ++k) {
    const std::uint64_t w = kTwoOverPi[static_cast<std::size_t>(first + kWords - 1 - k)];
    const std::uint64_t low = m_low * w;   // < 2^64
    const std::uint64_t high = m_high * w; // < 2^53
    const std::uint64_t sum = (low & 0xFFFFFFFFu) + (carry & 0xFFFFFFFFu);
    product[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(sum);
    carry = (sum >> 32) + (low >> 32) + (carry >> 32) + high;
  }
  product[kWords] = static_cast<std::uint32_t>(carry);
  product[kWords + 1] = static_cast<std::uint32_t>(carry >> 32);

  // The product's binary point lies `point` bits above its lowest bit; bits_at(p) are the 32
  // bits from bit p upwards (zeros beyond the product).
  const int point = 32 * (first + kWords) - e;
  const auto word = [&](int index) -> std::uint64_t {
    return index >= 0 && index < kWords + 2 ? product[static_cast<std::size_t>(index)] : 0;
  };
  const auto bits_at = [&](int position) -> std::uint32_t {
    const int index = position >> 5, shift = position & 31;  // position may be negative
    const std::uint64_t pair = word(index) | (word(index + 1) << 32);
    return static_cast<std::uint32_t>(pair >> shift);
  };
  unsigned quadrant = bits_at(point) & 3u;
  // The fraction's 192 bits below the point, in three words, most significant first.
  std::array<std::uint64_t, 3> fraction{};
  for (int w = 0; w < 3; ++w) {
    fraction[static_cast<std::size_t>(w)] = (static_cast<std::uint64_t>(bits_at(point - 64 * w - 32)) << 32) |
                                            bits_at(point - 64 * w - 64);
  }
  bool minus = false;
  if (fraction[0] >> 63) {  // a fraction of a half or more: the next quadrant, less 1 - fraction
    quadrant += 1;
    minus = true;
    bool add_one = true;  // the two's complement of the 192 bits
    for (int w = 2; w >= 0; --w) {
      const std::uint64_t negated = ~fraction[static_cast<std::size_t>(w)] + (add_one ? 1 : 0);
      add_one = add_one && negated == 0;
      fraction[static_cast<std::size_t>(w)] = negated;
    }
  }
  // The fraction's leading 106 bits as two doubles of 53 bits each; what follows is below 2^-106
  // of it, however many leading zeros it has (at most about 62 for any double).
  const int zeros = fraction[0] ? std::countl_zero(fraction[0]) : 64 + std::countl_zero(fraction[1] | 1);
  std::uint64_t high = fraction[0], middle = fraction[1], low = fraction[2];
  for (int shift = zeros; shift > 0;) {
    const int by = shift >= 64 ? 63 : shift;
    high = (high << by) | (middle >> (64 - by));
    middle = (middle << by) | (low >> (64 - by));
    low <<= by;
    shift -= by;
  }
  const double upper = static_cast<double>(high >> 11);                          // 53 bits, exact
  const double lower = static_cast<double>(((high & 0x7FF) << 42) | (middle >> 22));  // the next 53
  const Double2 f = fast_two_sum(std::ldexp(upper, -53 - zeros), std::ldexp(lower, -106 - zeros));
  Double2 r = multiply(f, kHalfPi);
  if (negative != minus) r = {-r.hi, -r.lo};
  if (negative) quadrant = 4 - (quadrant & 3);  // sin and cos of -x from those of x
  return {quadrant & 3, r};
}

// 1/n! in double-double for n = 0 ... 30, correctly rounded.
constexpr std::array<Double2, 31> kInverseFactorial = {{
    {0x1.0000000000000p+0, 0}, {0x1.0000000000000p+0, 0}, {0x1.0000000000000p-1, 0},
    {0x1.5555555555555p-3, 0x1.5555555555555p-57}, {0x1.5555555555555p-5, 0x1.5555555555555p-59},
    {0x1.1111111111111p-7, 0x1.1111111111111p-63}, {0x1.6c16c16c16c17p-10, -0x1.f49f49f49f49fp-65},
    {0x1.a01a01a01a01ap-13, 0x1.a01a01a01a01ap-73}, {0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-76},
    {0x1.71de3a556c734p-19, -0x1.c154f8ddc6c00p-73}, {0x1.27e4fb7789f5cp-22, 0x1.cbbc05b4fa99ap-76},
    {0x1.ae64567f544e4p-26, -0x1.c062e06d1f209p-80}, {0x1.1eed8eff8d898p-29, -0x1.2aec959e14c06p-83},
    {0x1.6124613a86d09p-33, 0x1.f28e0cc748ebep-87}, {0x1.93974a8c07c9dp-37, 0x1.05d6f8a2efd1fp-92},
    {0x1.ae7f3e733b81fp-41, 0x1.1d8656b0ee8cbp-97}, {0x1.ae7f3e733b81fp-45, 0x1.1d8656b0ee8cbp-101},
    {0x1.952c77030ad4ap-49, 0x1.ac981465ddc6cp-103}, {0x1.6827863b97d97p-53, 0x1.eec01221a8b0bp-107},
    {0x1.2f49b46814157p-57, 0x1.2650f61dbdcb4p-112}, {0x1.e542ba4020225p-62, 0x1.ea72b4afe3c2fp-120},
    {0x1.71b8ef6dcf572p-66, -0x1.d043ae40c4647p-120}, {0x1.0ce396db7f853p-70, -0x1.aebcdbd20331cp-124},
    {0x1.761b41316381ap-75, -0x1.3423c7d91404fp-130}, {0x1.f2cf01972f578p-80, -0x1.9ada5fcc1ab14p-135},
    {0x1.3f3ccdd165fa9p-84, -0x1.58ddadf344487p-139}, {0x1.88e85fc6a4e5ap-89, -0x1.71c37ebd16540p-143},
    {0x1.d1ab1c2dccea3p-94, 0x1.054d0c78aea14p-149}, {0x1.0a18a2635085dp-98, 0x1.b9e2e28e1aa54p-153},
    {0x1.259f98b4358adp-103, 0x1.eaf8c39dd9bc5p-157}, {0x1.3932c5047d60ep-108, 0x1.832b7b530a627p-162},
}};

// 1/n! with the sign of the term of degree n in the series of sin or cos.
Double2 coefficient(int n) {
  const Double2 c = kInverseFactorial[static_cast<std::size_t>(n)];
  return (n / 2) % 2 == 0 ? c : Double2{-c.hi, -c.lo};
}

// The series of sin (odd) or cos (even) to the term of degree 29 or 30, by Horner's rule in r^2;
// for |r| <= pi/4 the first term left out is below 2^-110 of the sum. The terms from degree 17
// on stay below 2^-53 of the sum, so plain doubles carry them accurately enough.
Double2 series(Double2 r, bool odd) {
  const Double2 r2 = multiply(r, r);
  const auto term = coefficient;
  const int last = odd ? 29 : 30, split_at = odd ? 17 : 18;
  double tail = term(last).hi;
  for (int n = last - 2; n >= split_at; n -= 2) tail = tail * r2.hi + term(n).hi;
  Double2 sum = add(multiply({tail, 0}, r2), term(split_at - 2));
  for (int n = split_at - 4; n >= 0; n -= 2) sum = add(multiply(sum, r2), term(n));
  return odd ? multiply(sum, r) : sum;
}

// The terms of degree `first`, first + 2, ..., `last` of the series, divided by w^(first / 2)
// (w = h^2), in plain doubles by Horner's rule.
double tail_in_doubles(double w, int first, int last) {
  double sum = coefficient(last).hi;
  for (int n = last - 2; n >= first; n -= 2) sum = sum * w + coefficient(n).hi;
  return sum;
}

// The quick way, for |x| below kQuickLimit: x reduced by pi/2 in three parts (the first two of
// 33 bits, so that their products with a quadrant number below 2^20 are exact), the series'
// large terms in double-double and the small ones (below 2^-14 of the sum) in doubles. The error
// stays below 2^-64 of the result; when the result +- 2^-62 of it rounds to one double, that is
// the correctly rounded value. Otherwise (rarely), or when x lies too close to a multiple of pi/2
// for this reduction, the careful way has to decide.
constexpr double kQuickLimit = 0x1p19;
constexpr double kHalfPi1 = 0x1.921fb54400000p+0, kHalfPi2 = 0x1.0b4611a600000p-34,
                 kHalfPi3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPiDouble = 0x1.45f306dc9c883p-1;

bool quick(double x, bool cosine, double& result) {
  Double2 r{x, 0};
  unsigned quadrant = 0;
  if (std::fabs(x) > 0x1.921fb54442d18p-1) {
    const double k = std::floor(x * kTwoOverPiDouble + 0.5);
    const double t = x - k * kHalfPi1;  // exact: k has at most 19 bits and t is far smaller than x
    r = add(two_sum(t, -k * kHalfPi2), {-k * kHalfPi3, 0});
    if (std::fabs(r.hi) < 0x1p-20) return false;
    quadrant = static_cast<unsigned>(static_cast<long long>(k) & 3);
  }
  const unsigned turn = (quadrant + (cosine ? 1 : 0)) & 3;
  const double h = r.hi;
  const Double2 z = two_product(h, h);  // h^2 exactly
  const double w = z.hi;
  Double2 sum;
  if (turn % 2 == 0) {  // sin(h + r.lo) = h - h^3/3! + h^5/5! - ... + r.lo cos h
    const Double2 h3 = multiply({h, 0}, z), h5 = multiply(h3, z);
    const double tail = tail_in_doubles(w, 7, 21) * (w * w * w * h);
    sum = add({h, 0}, multiply(h3, coefficient(3)));
    sum = add(sum, multiply(h5, coefficient(5)));
    const double cos_h = ((-0x1.6c16c16c16c17p-10 * w + 0x1.5555555555555p-5) * w - 0.5) * w + 1;  // to 2^-60
    sum = fast_two_sum(sum.hi, sum.lo + (tail + r.lo * cos_h));
  } else {  // cos(h + r.lo) = 1 - h^2/2! + h^4/4! - ... - r.lo sin h
    const Double2 z2 = multiply(z, z), z3 = multiply(z2, z);
    const double tail = tail_in_doubles(w, 8, 22) * (w * w * w * w);
    sum = add(two_sum(1.0, -0.5 * z.hi), {-0.5 * z.lo, 0});
    sum = add(sum, multiply(z2, coefficient(4)));
    sum = add(sum, multiply(z3, coefficient(6)));
    const double sin_h = ((0x1.1111111111111p-7 * w - 0x1.5555555555555p-3) * w + 1) * h;  // to 2^-60
    sum = fast_two_sum(sum.hi, sum.lo + (tail - r.lo * sin_h));
  }
  const double margin = 0x1p-62 * std::fabs(sum.hi);
  if (sum.hi + (sum.lo + margin) != sum.hi + (sum.lo - margin)) return false;
  result = turn >= 2 ? -sum.hi : sum.hi;
  return true;
}

// sin (cosine = false) or cos of x, correctly rounded.
double sine_or_cosine(double x, bool cosine) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  const double size = std::fabs(x);
  if (size < 0x1p-27) return cosine ? 1.0 : x;  // the next term is below half a unit in the last place
  if (double result; size < kQuickLimit && quick(x, cosine, result)) return result;
  Reduced reduced{0, {x, 0}};
  if (size > 0x1.921fb54442d18p-1) reduced = reduce(x);
  // sin(r + q pi/2) and cos(r + q pi/2) for q = 0 ... 3.
  const unsigned turn = (reduced.quadrant + (cosine ? 1 : 0)) & 3;
  const Double2 value = series(reduced.r, turn % 2 == 0);
  const double result = fast_two_sum(value.hi, value.lo).hi;
  return turn >= 2 ? -result : result;
}

}  // namespace

// The programs ask for the sine and cosine of one angle many times in a row (a projection per
// point), so each function remembers its last argument.
double sin(double x) {
  thread_local double argument = 0, result = 0;
  if (x == argument && std::signbit(x) == std::signbit(argument)) return result;
  result = sine_or_cosine(x, false);
  argument = x;
  return result;
}

double cos(double x) {
  thread_local double argument = 0, result = 1;
  if (x == argument) return result;
  result = sine_or_cosine(x, true);
  argument = x;
  return result;
}

}  // namespace rasterlab
