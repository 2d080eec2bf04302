// Fixed-point numbers of 448 bits in two's complement, 384 of them after the binary point, for the
// careful paths of exp, log and pow: the rare arguments whose rounding double-double leaves open.
// Integer operations only, so every target computes the same bits. Products, quotients and right
// shifts are truncated toward zero and cost at most one unit of 2^-384 each; callers keep values
// below 2^62 in magnitude.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace rasterlab::maths {

__extension__ typedef unsigned __int128 Unsigned128;

struct Fixed {
  static constexpr int kLimbs = 7;
  static constexpr int kFractionBits = 384;
  std::array<std::uint64_t, kLimbs> limb{};  // least significant first; the last holds the integer part
};

inline bool is_negative(const Fixed& a) { return (a.limb[Fixed::kLimbs - 1] >> 63) != 0; }

inline bool is_zero(const Fixed& a) {
  for (const std::uint64_t l : a.limb) {
    if (l != 0) return false;
  }
  return true;
}

inline Fixed add(const Fixed& a, const Fixed& b) {
  Fixed sum;
  std::uint64_t carry = 0;
  for (int i = 0; i < Fixed::kLimbs; ++i) {
    const Unsigned128 t = static_cast<Unsigned128>(a.limb[i]) + b.limb[i] + carry;
    sum.limb[i] = static_cast<std::uint64_t>(t);
    carry = static_cast<std::uint64_t>(t >> 64);
  }
  return sum;
}

inline Fixed negate(const Fixed& a) {
  Fixed n;
  std::uint64_t carry = 1;
  for (int i = 0; i < Fixed::kLimbs; ++i) {
    const Unsigned128 t = static_cast<Unsigned128>(~a.limb[i]) + carry;
    n.limb[i] = static_cast<std::uint64_t>(t);
    carry = static_cast<std::uint64_t>(t >> 64);
  }
  return n;
}

inline Fixed subtract(const Fixed& a, const Fixed& b) { return add(a, negate(b)); }

inline Fixed absolute(const Fixed& a) { return is_negative(a) ? negate(a) : a; }

// a < b.
inline bool less(const Fixed& a, const Fixed& b) { return is_negative(subtract(a, b)); }

inline Fixed fixed_from_integer(std::int64_t v) {
  Fixed f;
  f.limb[Fixed::kLimbs - 1] = static_cast<std::uint64_t>(v);
  return f;
}

// A double exactly, when it lies below 2^62 and has no bits below 2^-384 (lower bits are cut).
inline Fixed fixed_from_double(double x) {
  Fixed f;
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) mantissa |= std::uint64_t{1} << 52;
  int shift = (biased != 0 ? biased - 1075 : -1074) + Fixed::kFractionBits;  // where bit 0 of the mantissa goes
  if (shift < 0) {
    mantissa = shift > -64 ? mantissa >> -shift : 0;
    shift = 0;
  }
  const int index = shift / 64, offset = shift % 64;
  f.limb[static_cast<std::size_t>(index)] = mantissa << offset;
  if (offset != 0 && index + 1 < Fixed::kLimbs) f.limb[static_cast<std::size_t>(index + 1)] = mantissa >> (64 - offset);
  return (bits >> 63) != 0 ? negate(f) : f;
}

// A double near the value, for choosing a reduction (not for results).
inline double approximate(const Fixed& a) {
  const Fixed m = absolute(a);
  double v = 0;
  for (int i = Fixed::kLimbs - 1; i >= Fixed::kLimbs - 3; --i) {
    v += std::ldexp(static_cast<double>(m.limb[static_cast<std::size_t>(i)]), 64 * i - Fixed::kFractionBits);
  }
  return is_negative(a) ? -v : v;
}

inline Fixed multiply(const Fixed& a, const Fixed& b) {
  const bool negative = is_negative(a) != is_negative(b);
  const Fixed x = absolute(a), y = absolute(b);
  std::array<std::uint64_t, 2 * Fixed::kLimbs> product{};
  for (int i = 0; i < Fixed::kLimbs; ++i) {
    const std::uint64_t xi = x.limb[static_cast<std::size_t>(i)];
    if (xi == 0) continue;
    std::uint64_t carry = 0;
    for (int j = 0; j < Fixed::kLimbs; ++j) {
      auto& p = product[static_cast<std::size_t>(i + j)];
      const Unsigned128 t = static_cast<Unsigned128>(xi) * y.limb[static_cast<std::size_t>(j)] + p + carry;
      p = static_cast<std::uint64_t>(t);
      carry = static_cast<std::uint64_t>(t >> 64);
    }
    product[static_cast<std::size_t>(i + Fixed::kLimbs)] = carry;
  }
  Fixed r;
  constexpr int kDropped = Fixed::kFractionBits / 64;
  for (std::size_t i = 0; i < Fixed::kLimbs; ++i) r.limb[i] = product[i + kDropped];
  return negative ? negate(r) : r;
}

inline Fixed multiply(const Fixed& a, std::uint64_t n) {
  const Fixed x = absolute(a);
  Fixed r;
  std::uint64_t carry = 0;
  for (int i = 0; i < Fixed::kLimbs; ++i) {
    const Unsigned128 t = static_cast<Unsigned128>(x.limb[static_cast<std::size_t>(i)]) * n + carry;
    r.limb[static_cast<std::size_t>(i)] = static_cast<std::uint64_t>(t);
    carry = static_cast<std::uint64_t>(t >> 64);
  }
  return is_negative(a) ? negate(r) : r;
}

// Quotient by 0 < n < 2^32, in halves of limbs so that no 128-bit division is needed.
inline Fixed divide(const Fixed& a, std::uint32_t n) {
  Fixed x = absolute(a);
  std::uint64_t remainder = 0;
  for (int i = Fixed::kLimbs - 1; i >= 0; --i) {
    auto& l = x.limb[static_cast<std::size_t>(i)];
    const std::uint64_t high = (remainder << 32) | (l >> 32);
    const std::uint64_t q_high = high / n;
    remainder = high % n;
    const std::uint64_t low = (remainder << 32) | (l & 0xFFFFFFFFu);
    const std::uint64_t q_low = low / n;
    remainder = low % n;
    l = (q_high << 32) | q_low;
  }
  return is_negative(a) ? negate(x) : x;
}

// a * 2^-bits for bits >= 0, truncated toward zero.
inline Fixed shift_right(const Fixed& a, int bits) {
  const Fixed x = absolute(a);
  Fixed r;
  const int limbs = bits / 64, offset = bits % 64;
  for (int i = 0; i + limbs < Fixed::kLimbs; ++i) {
    const std::uint64_t low = x.limb[static_cast<std::size_t>(i + limbs)];
    const std::uint64_t high = i + limbs + 1 < Fixed::kLimbs ? x.limb[static_cast<std::size_t>(i + limbs + 1)] : 0;
    r.limb[static_cast<std::size_t>(i)] = offset == 0 ? low : (low >> offset) | (high << (64 - offset));
  }
  return is_negative(a) ? negate(r) : r;
}

// a * 2^bits for bits >= 0; the result must stay in range.
inline Fixed shift_left(const Fixed& a, int bits) {
  const Fixed x = absolute(a);
  Fixed r;
  const int limbs = bits / 64, offset = bits % 64;
  for (int i = Fixed::kLimbs - 1; i - limbs >= 0; --i) {
    const std::uint64_t high = x.limb[static_cast<std::size_t>(i - limbs)];
    const std::uint64_t low = i - limbs - 1 >= 0 ? x.limb[static_cast<std::size_t>(i - limbs - 1)] : 0;
    r.limb[static_cast<std::size_t>(i)] = offset == 0 ? high : (high << offset) | (low >> (64 - offset));
  }
  return is_negative(a) ? negate(r) : r;
}

// The number of bits of a non-negative value read as an integer (0 for 0).
inline int bit_length(const Fixed& a) {
  for (int i = Fixed::kLimbs - 1; i >= 0; --i) {
    const std::uint64_t l = a.limb[static_cast<std::size_t>(i)];
    if (l != 0) return 64 * i + 64 - std::countl_zero(l);
  }
  return 0;
}

// Bits from..from + 63 of a non-negative value read as an integer (zeros above its top).
inline std::uint64_t bits_at(const Fixed& a, int from) {
  const int index = from / 64, offset = from % 64;
  const std::uint64_t low = index < Fixed::kLimbs ? a.limb[static_cast<std::size_t>(index)] : 0;
  const std::uint64_t high = index + 1 < Fixed::kLimbs ? a.limb[static_cast<std::size_t>(index + 1)] : 0;
  return offset == 0 ? low : (low >> offset) | (high << (64 - offset));
}

// The bits below bit `count` of a non-negative value read as an integer.
inline Fixed low_bits(const Fixed& a, int count) {
  Fixed r = a;
  for (int i = 0; i < Fixed::kLimbs; ++i) {
    const int first = 64 * i;
    auto& l = r.limb[static_cast<std::size_t>(i)];
    if (first >= count) {
      l = 0;
    } else if (first + 64 > count) {
      l &= (std::uint64_t{1} << (count - first)) - 1;
    }
  }
  return r;
}

// 2^k read as an integer, for 0 <= k < 447.
inline Fixed integer_power_of_two(int k) {
  Fixed f;
  f.limb[static_cast<std::size_t>(k / 64)] = std::uint64_t{1} << (k % 64);
  return f;
}

}  // namespace rasterlab::maths
