// SoftExtended must round every operation exactly as the x87's extended precision does, since the
// WebAssembly build decides its arcs with it: here it is compared with the hardware's long double,
// on hand-made ties and on a million random operands of each operation. The committed constants
// and table of unit vectors must be the very values the native build used to compute.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>

#include "maths/extended.h"
#include "raster/unit_vector_table.h"

namespace {

using rasterlab::maths::SoftExtended;

constexpr bool kX87 = LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384;

long double hardware(SoftExtended x) {
  const long double v = std::ldexp(static_cast<long double>(x.mantissa()), x.exponent() - 63);
  return x.negative() ? -v : v;
}

SoftExtended soft(long double v) {
  if (v == 0) return SoftExtended::from_parts(std::signbit(v), 0, 0);
  int e;
  const long double f = std::frexp(std::fabs(v), &e);  // in [1/2, 1)
  return SoftExtended::from_parts(v < 0, static_cast<std::uint64_t>(std::ldexp(f, 64)), e - 1);
}

// Bitwise agreement, zeros of either sign alike (no result of the arc tests depends on the sign of 0).
bool same(SoftExtended a, long double b) { return hardware(a) == b; }

struct Tie {
  const char* name;
  SoftExtended a, b;
  char op;
  SoftExtended expected;
};

SoftExtended parts(std::uint64_t mantissa, int exponent) {
  return SoftExtended::from_parts(false, mantissa, exponent);
}

constexpr std::uint64_t kOne = std::uint64_t{1} << 63;

// Results that lie exactly halfway, or just off it, worked out by hand: 1 + 2^-64 is halfway
// between 1 and 1 + 2^-63.
const Tie kTies[] = {
    {"halfway_sum_to_even_down", parts(kOne, 0), parts(kOne, -64), '+', parts(kOne, 0)},
    {"halfway_sum_to_even_up", parts(kOne | 1, 0), parts(kOne, -64), '+', parts(kOne | 2, 0)},
    {"just_past_halfway_goes_up", parts(kOne, 0), parts(kOne | 1, -64), '+', parts(kOne | 1, 0)},
    {"far_smaller_addend_is_lost", parts(kOne, 0), parts(kOne, -200), '+', parts(kOne, 0)},
    // Below 1 the spacing is 2^-64: 1 - 3 * 2^-66 is nearer 1 - 2^-64, 1 - 2^-65 halfway to 1.
    {"difference_below_one_to_the_nearer", parts(kOne, 0), parts(0xC000000000000000ULL, -65), '-',
     parts(~std::uint64_t{0}, -1)},
    {"difference_halfway_below_one_to_even", parts(kOne, 0), parts(kOne, -65), '-', parts(kOne, 0)},
    {"carry_into_a_new_binade", parts(~std::uint64_t{0}, 0), parts(kOne, -64), '+', parts(kOne, 1)},
    {"exact_cancellation", parts(kOne | 5, 3), parts(kOne | 4, 3), '-', parts(kOne, -60)},
    // (2^63 + 1)^2 = 2^126 + 2^64 + 1: kept 2^63 + 1 in the top word, and 1 below it rounds down.
    {"square_of_one_past", parts(kOne | 1, 0), parts(kOne | 1, 0), '*', parts(kOne | 2, 0)},
    {"third", SoftExtended(1), SoftExtended(3), '/', parts(0xAAAAAAAAAAAAAAABULL, -2)},
    {"two_thirds", SoftExtended(2), SoftExtended(3), '/', parts(0xAAAAAAAAAAAAAAABULL, -1)},
    {"whole_quotient", SoftExtended(-12), SoftExtended(4), '/', SoftExtended(-3)},
};

class Ties : public testing::TestWithParam<Tie> {};

TEST_P(Ties, RoundAsTheHandWorkedValue) {
  const Tie& t = GetParam();
  SoftExtended r;
  switch (t.op) {
    case '+': r = t.a + t.b; break;
    case '-': r = t.a - t.b; break;
    case '*': r = t.a * t.b; break;
    default: r = t.a / t.b; break;
  }
  EXPECT_TRUE(r == t.expected) << std::hex << r.mantissa() << " 2^" << std::dec << r.exponent();
}

INSTANTIATE_TEST_SUITE_P(SoftExtended, Ties, testing::ValuesIn(kTies),
                         [](const testing::TestParamInfo<Tie>& param) { return std::string(param.param.name); });

// Operands of every sign, mantissas full or with runs of zeros and ones (where ties sit), and
// exponents close together (cancellation) or far apart.
SoftExtended random_operand(std::mt19937_64& random, int exponent_range) {
  std::uint64_t m = random();
  switch (random() % 4) {
    case 0: m &= ~std::uint64_t{0} << (random() % 64); break;   // trailing zeros
    case 1: m |= (std::uint64_t{1} << (random() % 64)) - 1; break;  // trailing ones
    default: break;
  }
  const int e = static_cast<int>(random() % static_cast<std::uint64_t>(2 * exponent_range + 1)) - exponent_range;
  return SoftExtended::from_parts((random() & 1) != 0, m | kOne, e);
}

TEST(SoftExtended, EveryOperationRoundsAsTheHardwareDoes) {
  if (!kX87) GTEST_SKIP() << "long double is not the x87 format here";
  std::mt19937_64 random(20261224);
  int wrong = 0;
  for (int k = 0; k < 1000000; ++k) {
    const int range = k % 3 == 0 ? 2 : (k % 3 == 1 ? 70 : 140);
    const SoftExtended a = random_operand(random, range), b = random_operand(random, range);
    const long double x = hardware(a), y = hardware(b);
    const bool ok = same(a + b, x + y) && same(a - b, x - y) && same(a * b, x * y) && same(a / b, x / y) &&
                    (a < b) == (x < y) && (a == b) == (x == y) && (a <= b) == (x <= y);
    if (!ok && ++wrong <= 5) {
      ADD_FAILURE() << std::hexfloat << "operands " << x << " and " << y;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(SoftExtended, ConversionsAgreeWithTheHardware) {
  if (!kX87) GTEST_SKIP() << "long double is not the x87 format here";
  std::mt19937_64 random(7);
  for (int k = 0; k < 300000; ++k) {
    // Values up to 2^62 with fractions, halves among them, and whole numbers.
    const long long whole = static_cast<long long>(random() >> (2 + random() % 62));
    const long double any = std::ldexp(static_cast<long double>(random() >> 1), -63);
    const long double fraction = k % 4 == 0 ? 0.5L : (k % 4 == 1 ? 0.0L : any);
    long double v = static_cast<long double>(whole) + fraction;
    if (random() & 1) v = -v;
    const SoftExtended s = soft(v);
    ASSERT_EQ(rasterlab::maths::floor_to_integer(s), static_cast<long long>(std::floor(v))) << std::hexfloat << v;
    ASSERT_EQ(rasterlab::maths::ceil_to_integer(s), static_cast<long long>(std::ceil(v))) << std::hexfloat << v;
    ASSERT_EQ(rasterlab::maths::round_to_integer(s), std::llround(v)) << std::hexfloat << v;
    ASSERT_EQ(rasterlab::maths::truncate_to_integer(s), static_cast<long long>(v)) << std::hexfloat << v;
    ASSERT_EQ(rasterlab::maths::to_double(s), static_cast<double>(v)) << std::hexfloat << v;
    const auto n = static_cast<long long>(random()) >> (random() % 63);
    ASSERT_TRUE(same(SoftExtended(n), static_cast<long double>(n))) << n;
  }
}

TEST(SoftExtended, ConstantsAreTheLiteralsOfTheNativeBuild) {
  if (!kX87) GTEST_SKIP() << "long double is not the x87 format here";
  EXPECT_EQ(hardware(SoftExtended::from_parts(false, 0x8CBCCC096F5088CCULL, -40)), 1e-12L);
  EXPECT_EQ(hardware(SoftExtended::from_parts(false, 0x8637BD05AF6C69B6ULL, -20)), 1e-6L);
  EXPECT_EQ(hardware(SoftExtended::from_parts(false, 0xB51EB851EB851EB8ULL, 1)), 2.83L);
  EXPECT_EQ(hardware(SoftExtended::from_parts(false, 0xC90FF972474538EFULL, 1)), 3.1416L);
}

// The native build computed each unit vector as the long double cos and sin of d * pi / 180; the
// committed table must hold exactly those values, so that native arcs keep every pixel.
TEST(UnitVectorTable, HoldsTheValuesTheNativeBuildComputed) {
  if (!kX87) GTEST_SKIP() << "long double is not the x87 format here";
  for (int d = 0; d < 360; ++d) {
    long double x, y;
    switch (d) {
      case 0: x = 1, y = 0; break;
      case 90: x = 0, y = 1; break;
      case 180: x = -1, y = 0; break;
      case 270: x = 0, y = -1; break;
      default: {
        volatile long double degrees = d;  // computed at run time, as the table was
        const long double radians = degrees * 3.14159265358979323846264338327950288L / 180;
        x = std::cos(radians);
        y = std::sin(radians);
      }
    }
    const auto& p = rasterlab::raster::kUnitVectorParts[static_cast<std::size_t>(d)];
    EXPECT_EQ(hardware(SoftExtended::from_parts(p.x.negative, p.x.mantissa, p.x.exponent)), x) << d;
    EXPECT_EQ(hardware(SoftExtended::from_parts(p.y.negative, p.y.mantissa, p.y.exponent)), y) << d;
  }
}

}  // namespace
