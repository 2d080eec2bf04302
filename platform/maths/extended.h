// Reals with the 64-bit significand of the x87's extended precision, rounded to nearest (ties to
// even) after every operation, for the arc and sector tests that decide pixels in that precision.
// Where long double is that format (x86) Extended is long double itself; elsewhere (WebAssembly's
// long double has 113 bits) it is SoftExtended, which rounds every operation the same way from
// integer arithmetic, so that every target decides the same pixels. SoftExtended covers what
// those tests need: finite values whose exponents stay far inside the x87's range (no
// infinities, NaN or subnormals), and conversions of values below 2^63.
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rasterlab::maths {

class SoftExtended {
 public:
  constexpr SoftExtended() = default;
  constexpr explicit SoftExtended(long long v) {
    if (v == 0) return;
    negative_ = v < 0;
    const std::uint64_t m = negative_ ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    const int zeros = std::countl_zero(m);
    mantissa_ = m << zeros;
    exponent_ = 63 - zeros;
  }
  // (-1)^negative * mantissa * 2^(exponent - 63), mantissa with its top bit set (or 0 for zero).
  static constexpr SoftExtended from_parts(bool negative, std::uint64_t mantissa, int exponent) {
    SoftExtended x;
    x.negative_ = negative;
    x.mantissa_ = mantissa;
    x.exponent_ = mantissa == 0 ? 0 : exponent;
    return x;
  }

  constexpr bool negative() const { return negative_; }
  constexpr std::uint64_t mantissa() const { return mantissa_; }
  constexpr int exponent() const { return exponent_; }
  constexpr bool is_zero() const { return mantissa_ == 0; }

  friend constexpr SoftExtended operator-(SoftExtended a) {
    a.negative_ = !a.negative_;
    return a;
  }
  friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
    const bool negative = a.negative_ != b.negative_;
    if (a.is_zero() || b.is_zero()) return from_parts(negative, 0, 0);
    Unsigned128 p = static_cast<Unsigned128>(a.mantissa_) * b.mantissa_;  // in [2^126, 2^128)
    int exponent = a.exponent_ + b.exponent_ + 1;
    if ((p >> 127) == 0) {
      p <<= 1;
      exponent -= 1;
    }
    return rounded(negative, p, exponent);
  }
  friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
    const bool negative = a.negative_ != b.negative_;
    if (a.is_zero()) return from_parts(negative, 0, 0);
    const Unsigned128 numerator = static_cast<Unsigned128>(a.mantissa_) << 64;
    const Unsigned128 q = numerator / b.mantissa_;
    const std::uint64_t r = static_cast<std::uint64_t>(numerator % b.mantissa_);
    std::uint64_t m;
    int exponent;
    bool up;
    if ((q >> 64) != 0) {  // a's mantissa at least b's: 65 bits, the last one below the place kept
      m = static_cast<std::uint64_t>(q >> 1);
      exponent = a.exponent_ - b.exponent_;
      up = (q & 1) != 0 && (r != 0 || (m & 1) != 0);
    } else {
      m = static_cast<std::uint64_t>(q);
      exponent = a.exponent_ - b.exponent_ - 1;
      const Unsigned128 twice = static_cast<Unsigned128>(r) * 2;
      up = twice > b.mantissa_ || (twice == b.mantissa_ && (m & 1) != 0);
    }
    if (up && ++m == 0) {
      m = std::uint64_t{1} << 63;
      exponent += 1;
    }
    return from_parts(negative, m, exponent);
  }
  friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) {
    if (b.is_zero()) return a.is_zero() ? from_parts(a.negative_ && b.negative_, 0, 0) : a;
    if (a.is_zero()) return b;
    if (magnitude_less(a, b)) {
      const SoftExtended t = a;
      a = b;
      b = t;
    }
    // a's mantissa at bits 62..125; b's shifted into place, the bits it loses kept as a sticky 1.
    const int shift = a.exponent_ - b.exponent_;
    const Unsigned128 big = static_cast<Unsigned128>(a.mantissa_) << 62;
    const Unsigned128 placed = static_cast<Unsigned128>(b.mantissa_) << 62;
    Unsigned128 small = 0;
    if (shift < 126) {
      small = placed >> shift;
      if ((small << shift) != placed) small |= 1;
    } else {
      small = 1;
    }
    const Unsigned128 sum = a.negative_ == b.negative_ ? big + small : big - small;
    if (sum == 0) return SoftExtended{};
    const int zeros = count_leading_zeros(sum);
    return rounded(a.negative_, sum << zeros, a.exponent_ + 2 - zeros);
  }
  friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) { return a + (-b); }

  friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
    if (a.is_zero() || b.is_zero()) return a.is_zero() && b.is_zero();
    return a.negative_ == b.negative_ && a.exponent_ == b.exponent_ && a.mantissa_ == b.mantissa_;
  }
  friend constexpr bool operator<(SoftExtended a, SoftExtended b) {
    if (a.is_zero() && b.is_zero()) return false;
    if (a.is_zero()) return !b.negative_;
    if (b.is_zero()) return a.negative_;
    if (a.negative_ != b.negative_) return a.negative_;
    return a.negative_ ? magnitude_less(b, a) : magnitude_less(a, b);
  }
  friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
  friend constexpr bool operator<=(SoftExtended a, SoftExtended b) { return !(b < a); }
  friend constexpr bool operator>=(SoftExtended a, SoftExtended b) { return !(a < b); }

  // The whole part toward zero and whether a fraction was cut, and whether it was a half or more.
  constexpr long long truncated(bool& fraction, bool& half_or_more) const {
    fraction = false;
    half_or_more = false;
    if (is_zero()) return 0;
    if (exponent_ < 0) {
      fraction = true;
      half_or_more = exponent_ == -1;
      return 0;
    }
    if (exponent_ >= 63) return std::numeric_limits<long long>::min();  // x86's answer beyond long long
    const int cut = 63 - exponent_;
    const std::uint64_t whole = mantissa_ >> cut;
    const std::uint64_t rest = mantissa_ << (64 - cut);
    fraction = rest != 0;
    half_or_more = (rest >> 63) != 0;
    const auto w = static_cast<long long>(whole);
    return negative_ ? -w : w;
  }

 private:
  __extension__ typedef unsigned __int128 Unsigned128;

  static constexpr int count_leading_zeros(Unsigned128 v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
  }
  static constexpr bool magnitude_less(SoftExtended a, SoftExtended b) {
    return a.exponent_ != b.exponent_ ? a.exponent_ < b.exponent_ : a.mantissa_ < b.mantissa_;
  }
  // v with its top bit at 127, rounded to its top 64 bits: (v / 2^64) * 2^(exponent - 63).
  static constexpr SoftExtended rounded(bool negative, Unsigned128 v, int exponent) {
    std::uint64_t m = static_cast<std::uint64_t>(v >> 64);
    const auto rest = static_cast<std::uint64_t>(v);
    const std::uint64_t half = std::uint64_t{1} << 63;
    if ((rest > half || (rest == half && (m & 1) != 0)) && ++m == 0) {
      m = half;
      exponent += 1;
    }
    return from_parts(negative, m, exponent);
  }

  bool negative_ = false;
  int exponent_ = 0;
  std::uint64_t mantissa_ = 0;
};

// The operations the arc tests use beyond arithmetic, for either kind of Extended.
inline SoftExtended abs(SoftExtended x) { return x.negative() ? -x : x; }
inline long long floor_to_integer(SoftExtended x) {
  bool fraction, half;
  const long long w = x.truncated(fraction, half);
  return x.negative() && fraction ? w - 1 : w;
}
inline long long ceil_to_integer(SoftExtended x) {
  bool fraction, half;
  const long long w = x.truncated(fraction, half);
  return !x.negative() && fraction ? w + 1 : w;
}
// Halves away from zero, as llround.
inline long long round_to_integer(SoftExtended x) {
  bool fraction, half;
  const long long w = x.truncated(fraction, half);
  if (!half) return w;
  return x.negative() ? w - 1 : w + 1;
}
// Toward zero, as a conversion to an integer type.
inline long long truncate_to_integer(SoftExtended x) {
  bool fraction, half;
  return x.truncated(fraction, half);
}
// To nearest, ties to even, as a conversion to double (the value a normal double).
inline double to_double(SoftExtended x) {
  if (x.is_zero()) return x.negative() ? -0.0 : 0.0;
  std::uint64_t kept = x.mantissa() >> 11;
  const std::uint64_t rest = x.mantissa() & 0x7FF;
  if (rest > 0x400 || (rest == 0x400 && (kept & 1) != 0)) ++kept;  // 2^53 at most: still exact
  const double v = std::ldexp(static_cast<double>(kept), x.exponent() - 52);
  return x.negative() ? -v : v;
}

inline long double abs(long double x) { return std::fabs(x); }
inline long long floor_to_integer(long double x) { return static_cast<long long>(std::floor(x)); }
inline long long ceil_to_integer(long double x) { return static_cast<long long>(std::ceil(x)); }
inline long long round_to_integer(long double x) { return std::llround(x); }
inline long long truncate_to_integer(long double x) { return static_cast<long long>(x); }
inline double to_double(long double x) { return static_cast<double>(x); }

// RASTERLAB_SOFT_EXTENDED makes a native build use SoftExtended too, to test it on every drawing.
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && !defined(RASTERLAB_SOFT_EXTENDED)
#define RASTERLAB_HARDWARE_EXTENDED 1
using Extended = long double;
#else
using Extended = SoftExtended;
#endif

// An x87 value from its parts, as SoftExtended::from_parts.
inline Extended extended_from_parts(bool negative, std::uint64_t mantissa, int exponent) {
#ifdef RASTERLAB_HARDWARE_EXTENDED
  const long double v = std::ldexp(static_cast<long double>(mantissa), exponent - 63);
  return negative ? -v : v;
#else
  return SoftExtended::from_parts(negative, mantissa, exponent);
#endif
}

// A constant given both ways: the long double literal where long double is the x87 format, its
// parts elsewhere (the tests check that they agree).
constexpr Extended extended_constant([[maybe_unused]] long double x87, [[maybe_unused]] bool negative,
                                     [[maybe_unused]] std::uint64_t mantissa, [[maybe_unused]] int exponent) {
#ifdef RASTERLAB_HARDWARE_EXTENDED
  return x87;
#else
  return SoftExtended::from_parts(negative, mantissa, exponent);
#endif
}

}  // namespace rasterlab::maths
