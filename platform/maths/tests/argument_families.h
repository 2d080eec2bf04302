// The arguments the maths functions are checked on, in families: the ranges the programs use,
// the whole range of doubles, and the edges (zeros, subnormals, huge values, infinities, NaN,
// exact and halfway powers). Made from a fixed seed with integer and IEEE operations only, so
// that every target draws the same arguments: the comparison with MPFR and the sweep that
// compares the native build with the WebAssembly one both use them.
#pragma once

#include <rasterlab/maths.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace rasterlab::maths::testing {

enum class Function { kSin, kCos, kExp, kLog, kPow };

inline const char* function_name(Function f) {
  switch (f) {
    case Function::kSin: return "sin";
    case Function::kCos: return "cos";
    case Function::kExp: return "exp";
    case Function::kLog: return "log";
    case Function::kPow: return "pow";
  }
  return "?";
}

inline double evaluate(Function f, double x, double y) {
  switch (f) {
    case Function::kSin: return rasterlab::sin(x);
    case Function::kCos: return rasterlab::cos(x);
    case Function::kExp: return rasterlab::exp(x);
    case Function::kLog: return rasterlab::log(x);
    case Function::kPow: return rasterlab::pow(x, y);
  }
  return 0;
}

inline std::uint64_t bits_of(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

inline double from_bits(std::uint64_t b) {
  double x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

// splitmix64: the same numbers on every target.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // In [0, n).
  std::uint64_t below(std::uint64_t n) { return next() % n; }
  // In [lo, hi], 53 random bits.
  double uniform(double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(next() >> 11) * 0x1p-53);
  }
  // Any bit pattern: every exponent alike, NaN and infinities now and then.
  double any() { return from_bits(next()); }
  // A double with a random mantissa and sign and a binary exponent in [lo, hi].
  double with_exponent(int lo, int hi) {
    const int e = lo + static_cast<int>(below(static_cast<std::uint64_t>(hi - lo + 1)));
    const std::uint64_t mantissa = next() >> 12;
    const double m = from_bits((std::uint64_t{1023} << 52) | mantissa);  // in [1, 2)
    double v = m;
    for (int k = 0; k < (e < 0 ? -e : e); ++k) v = e < 0 ? v * 0.5 : v * 2;  // exact while normal
    return (next() & 1) ? -v : v;
  }

 private:
  std::uint64_t state_;
};

struct Arguments {
  double x, y;
};

// A family: `count` arguments of one function, argument i made by make(random, i).
struct Family {
  const char* name;
  Function function;
  int count;
  Arguments (*make)(Random&, int);
};

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
inline constexpr double kMax = std::numeric_limits<double>::max();
inline constexpr double kMinNormal = std::numeric_limits<double>::min();
inline constexpr double kLeast = std::numeric_limits<double>::denorm_min();

// The edges of every function of one argument.
inline constexpr double kEdges[] = {
    0.0, -0.0, kInfinity, -kInfinity, kNaN, kMax, -kMax, kMinNormal, -kMinNormal, kLeast, -kLeast,
    1.0, -1.0, 0.5, 2.0, 0x1p-54, -0x1p-54, 0x1.0000000000001p-54, 0x1p-27, 0x1p-1022 * 0.75,
    709.782712893384, 709.7827128933841, 709.78, 710, -708.3964185322641, -708.3, -708.4,
    -745.1332191019411, -745.1332191019412, -745.14, -746, 1e300, -1e300, 1.0000000000000002,
    0.9999999999999999, 3.141592653589793, 1.5707963267948966, 0x1p19, 1e22, 2.718281828459045,
};
inline constexpr int kEdgeCount = sizeof kEdges / sizeof kEdges[0];

// x and y for pow at its edges: every pair of these.
inline constexpr double kPowEdges[] = {
    0.0, -0.0, 1.0, -1.0, 2.0, -2.0, 0.5, -0.5, 3.0, -3.0, 10.0, kInfinity, -kInfinity, kNaN,
    kMax, -kMax, kLeast, -kLeast, 0x1p53, 0x1p53 + 2, -0x1p53, 1e-300, 0x1p64, -0x1p64,
    1.5, -1.5, 1024.0, -1074.0, -1075.0, 1e300, 0.9999999999999999, 1.0000000000000002,
};
inline constexpr int kPowEdgeCount = sizeof kPowEdges / sizeof kPowEdges[0];

inline const std::vector<Family>& families() {
  using F = Function;
  static const std::vector<Family> all = {
      // sin and cos: the whole degrees that arcs and pie slices turn to (as the graphics calls
      // compute their radians), the angles the programs sweep, and every size.
      {"whole_degrees", F::kSin, 7201,
       [](Random&, int i) { return Arguments{(i - 3600) * 3.141592653589793 / 180.0, 0}; }},
      {"whole_degrees", F::kCos, 7201,
       [](Random&, int i) { return Arguments{(i - 3600) * 3.141592653589793 / 180.0, 0}; }},
      {"angles", F::kSin, 40000, [](Random& r, int) { return Arguments{r.uniform(-20, 20), 0}; }},
      {"angles", F::kCos, 40000, [](Random& r, int) { return Arguments{r.uniform(-20, 20), 0}; }},
      {"large", F::kSin, 10000, [](Random& r, int) { return Arguments{r.with_exponent(5, 60), 0}; }},
      {"large", F::kCos, 10000, [](Random& r, int) { return Arguments{r.with_exponent(5, 60), 0}; }},
      {"any", F::kSin, 15000, [](Random& r, int) { return Arguments{r.any(), 0}; }},
      {"any", F::kCos, 15000, [](Random& r, int) { return Arguments{r.any(), 0}; }},
      {"edges", F::kSin, kEdgeCount, [](Random&, int i) { return Arguments{kEdges[i], 0}; }},
      {"edges", F::kCos, kEdgeCount, [](Random&, int i) { return Arguments{kEdges[i], 0}; }},
      // exp: fplot's exp(-x / 5) over typed ranges, the unit interval, the whole range with its
      // subnormal and overflowing ends, tiny arguments, any double.
      {"fplot", F::kExp, 40000, [](Random& r, int) { return Arguments{-r.uniform(-1000, 1000) / 5, 0}; }},
      {"unit", F::kExp, 30000, [](Random& r, int) { return Arguments{r.uniform(-1, 1), 0}; }},
      {"whole_range", F::kExp, 40000, [](Random& r, int) { return Arguments{r.uniform(-746, 710), 0}; }},
      {"subnormal_results", F::kExp, 10000, [](Random& r, int) { return Arguments{r.uniform(-746, -708), 0}; }},
      {"overflow_edge", F::kExp, 5000, [](Random& r, int) { return Arguments{r.uniform(709, 710), 0}; }},
      {"tiny", F::kExp, 10000, [](Random& r, int) { return Arguments{r.with_exponent(-70, -20), 0}; }},
      {"any", F::kExp, 20000, [](Random& r, int) { return Arguments{r.any(), 0}; }},
      {"edges", F::kExp, kEdgeCount, [](Random&, int i) { return Arguments{kEdges[i], 0}; }},
      // log: curveplot's widths (any positive float), near 1, whole numbers, powers of ten,
      // subnormals, any double.
      {"float_widths", F::kLog, 30000,
       [](Random& r, int) {
         const auto f = static_cast<float>(r.with_exponent(-149, 127));
         return Arguments{f < 0 ? -static_cast<double>(f) : static_cast<double>(f), 0};
       }},
      {"near_one", F::kLog, 30000,
       [](Random& r, int) {
         const double d = r.with_exponent(-60, -1);
         return Arguments{1 + d, 0};
       }},
      {"whole_numbers", F::kLog, 10000,
       [](Random& r, int) { return Arguments{static_cast<double>(r.below(1 << 20) + 1), 0}; }},
      {"powers_of_ten", F::kLog, 700,
       [](Random&, int i) {
         double v = 1;
         for (int k = 0; k < (i < 350 ? i : i - 350); ++k) v = i < 350 ? v * 10 : v / 10;
         return Arguments{v, 0};
       }},
      {"subnormal", F::kLog, 5000,
       [](Random& r, int) { return Arguments{from_bits(r.next() & ((std::uint64_t{1} << 52) - 1)), 0}; }},
      {"any", F::kLog, 30000,
       [](Random& r, int) { return Arguments{from_bits(r.next() & ~(std::uint64_t{1} << 63)), 0}; }},
      {"edges", F::kLog, kEdgeCount, [](Random&, int i) { return Arguments{kEdges[i], 0}; }},
      // pow: curveplot's powers of ten, moderate bases and exponents, bases near 1 with large
      // exponents, whole exponents with negative bases, exact and halfway powers, subnormal
      // results, any pair, and every pair of edges.
      {"powers_of_ten", F::kPow, 801, [](Random&, int i) { return Arguments{10, static_cast<double>(i - 400)}; }},
      {"moderate", F::kPow, 40000, [](Random& r, int) { return Arguments{r.uniform(0, 20), r.uniform(-60, 60)}; }},
      {"near_one", F::kPow, 20000,
       [](Random& r, int) {
         const int k = 1 + static_cast<int>(r.below(52));
         const double d = r.with_exponent(-k, -k);
         double y = r.uniform(-700, 700);
         for (int i = 0; i < k; ++i) y *= 2;
         return Arguments{1 + d, y};
       }},
      {"whole_exponents", F::kPow, 20000,
       [](Random& r, int) {
         return Arguments{r.uniform(-30, 30), static_cast<double>(static_cast<int>(r.below(81)) - 40)};
       }},
      {"exact_and_halfway", F::kPow, 12000,
       [](Random& r, int i) {
         // q odd; q^2 of 54 bits lies halfway between two doubles, q^n below 2^53 is exact.
         const double q = static_cast<double>(2 * r.below(std::uint64_t{1} << 26) + 1);
         const double scale = (r.next() & 1) ? 0x1p-600 : 0x1p-20;
         switch (i % 6) {
           case 0: return Arguments{q, 2};                                     // halfway from 2^53
           case 1: return Arguments{q * q < 0x1p53 ? q * q : q, 0.5};          // an exact root
           case 2: return Arguments{static_cast<double>(3 + 2 * r.below(600)), static_cast<double>(2 + r.below(30))};
           case 3: return Arguments{q * scale, 2};                             // halfway at any size
           case 4: {
             const double b = static_cast<double>(3 + 2 * r.below(20));
             return Arguments{b * b * b * b, 0.25 * static_cast<double>(1 + 2 * r.below(8))};
           }
           default: return Arguments{-q, 3};
         }
       }},
      {"subnormal_results", F::kPow, 10000,
       [](Random& r, int) {
         const double x = r.uniform(0.001, 0.999);
         // x^y near 2^-1050: y = -1050 ln 2 / ln x
         const double y = -1050 * 0.6931471805599453 / rasterlab::log(x) * r.uniform(0.97, 1.03);
         return Arguments{x, y};
       }},
      {"any", F::kPow, 20000, [](Random& r, int) { return Arguments{r.any(), r.any()}; }},
      {"edges", F::kPow, kPowEdgeCount * kPowEdgeCount,
       [](Random&, int i) { return Arguments{kPowEdges[i / kPowEdgeCount], kPowEdges[i % kPowEdgeCount]}; }},
  };
  return all;
}

}  // namespace rasterlab::maths::testing
