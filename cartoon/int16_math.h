// The figures' integer arithmetic: every coordinate and frame number is a signed 16-bit integer,
// so sums wrap to 16 bits and reals become coordinates by truncation toward zero.
#pragma once

#include <cmath>
#include <cstdint>

inline constexpr double Pi = 3.141592653589793;

// A sum or product taken back to 16 bits, wrapping as 16-bit registers do.
inline std::int16_t wrap16(long value) { return static_cast<std::int16_t>(value); }

// trunc: a real to a 16-bit integer, truncated toward zero. Values past the 16-bit range wrap;
// a value that is not a number (a wheel turned at rate 0) gives 0 rather than undefined bits.
inline std::int16_t trunc16(double value) {
  if (!std::isfinite(value) || std::fabs(value) > 1e15) return 0;
  return static_cast<std::int16_t>(static_cast<long long>(value));
}
