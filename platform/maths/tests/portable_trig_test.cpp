// sin and cos must be the correctly rounded values: then every target computes the same doubles.
// Expected values are known constants or were worked out to 60 digits with arbitrary-precision
// arithmetic; the sweep compares with the 64-bit long double functions of the C library.
#include <rasterlab/maths.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace {

struct Known {
  const char* name;
  double x;
  double sin, cos;
};

constexpr double kPi = 3.141592653589793;  // the double nearest pi

const Known kKnown[] = {
    {"one", 1.0, 0.84147098480789650665250232163029899962, 0.54030230586813971740093660744297660373},
    {"a_half", 0.5, 0.47942553860420300027328793521557138808, 0.87758256189037271611628158260382965199},
    {"minus_a_half", -0.5, -0.47942553860420300027328793521557138808, 0.87758256189037271611628158260382965199},
    // sin of the double nearest pi is the distance of that double from pi.
    {"pi", kPi, 1.2246467991473531772260659322750011792e-16, -1.0},
    {"half_pi", kPi / 2, 1.0, 6.1232339957367658861303296613750058962e-17},
    {"ten_to_the_22", 1e22, -0.85220084976718880177270589375302936826, 0.52321478539513894549759447338470949214},
    // Values lying almost halfway between two doubles, where a less careful method rounds the
    // wrong way.
    {"near_halfway_sine", -0x1.40dd569182ca8p+13, -0.809016994374665177047201114887276145991786601,
     0.587785252292861608912441034650440912947031317},
    {"near_halfway_integer", -32267.0, -0.293747569894486332260023542865461279490368399,
     -0.955883029026608394775136138298626590522919526},
    {"near_halfway_cosine", -25396.0, 0.593186869159146265287372477567511221461223680,
     0.805064803762510716640738635572308716898056671},
};

class KnownValues : public testing::TestWithParam<Known> {};

TEST_P(KnownValues, AreTheDoublesNearestTheTrueValues) {
  const Known& known = GetParam();
  EXPECT_EQ(rasterlab::sin(known.x), known.sin);
  EXPECT_EQ(rasterlab::cos(known.x), known.cos);
}

INSTANTIATE_TEST_SUITE_P(PortableTrig, KnownValues, testing::ValuesIn(kKnown),
                         [](const testing::TestParamInfo<Known>& param) { return std::string(param.param.name); });

TEST(PortableTrig, ZeroKeepsItsSignInTheSine) {
  EXPECT_EQ(rasterlab::sin(0.0), 0.0);
  EXPECT_FALSE(std::signbit(rasterlab::sin(0.0)));
  EXPECT_TRUE(std::signbit(rasterlab::sin(-0.0)));  // right after +0, which the function remembers
  EXPECT_EQ(rasterlab::cos(-0.0), 1.0);
}

TEST(PortableTrig, TinyArgumentsNeedNoSeries) {
  EXPECT_EQ(rasterlab::sin(1e-9), 1e-9);
  EXPECT_EQ(rasterlab::sin(-1e-300), -1e-300);
  EXPECT_EQ(rasterlab::cos(1e-9), 1.0);
}

TEST(PortableTrig, NoNumberForInfinityOrNoNumber) {
  EXPECT_TRUE(std::isnan(rasterlab::sin(INFINITY)));
  EXPECT_TRUE(std::isnan(rasterlab::cos(-INFINITY)));
  EXPECT_TRUE(std::isnan(rasterlab::sin(NAN)));
  EXPECT_TRUE(std::isnan(rasterlab::cos(NAN)));
}

TEST(PortableTrig, RemembersOnlyTheLastArgument) {
  const double first = rasterlab::sin(1.0);
  EXPECT_NE(rasterlab::sin(2.0), first);
  EXPECT_EQ(rasterlab::sin(1.0), first);
  EXPECT_EQ(rasterlab::cos(1.0), 0.54030230586813971740093660744297660373);
  EXPECT_EQ(rasterlab::sin(1.0), first);  // cos has a memory of its own
}

// The double nearest a long double value, or nothing when the value is too close to halfway
// between two doubles for a long double's own error (under one of its units) to decide.
bool nearest_double(long double value, double& nearest) {
  nearest = static_cast<double>(value);
  const double other = value > nearest ? std::nextafter(nearest, INFINITY) : std::nextafter(nearest, -INFINITY);
  const long double gap = std::fabs(static_cast<long double>(other) - nearest);
  const long double from_halfway = std::fabs(std::fabs(value - nearest) - gap / 2);
  return from_halfway > gap / 256;
}

// Arguments of every size, both signs, from a fixed seed: magnitudes from 2^-30 to 2^1023.
TEST(PortableTrig, AgreesWithTheLongDoubleFunctionsRoundedToDouble) {
  if (LDBL_MANT_DIG < 64) GTEST_SKIP() << "long double is no wider than double here";
  std::mt19937_64 random(20261222);
  int compared = 0;
  for (int k = 0; k < 200000; ++k) {
    std::uint64_t bits = random();
    const int exponent = k % 4 == 0 ? static_cast<int>(random() % 2046) + 1
                                    : 1023 - 30 + static_cast<int>(random() % 52);  // up to 2^21
    bits = (bits & ~(std::uint64_t{0x7FF} << 52)) | (static_cast<std::uint64_t>(exponent) << 52);
    double x;
    std::memcpy(&x, &bits, sizeof x);
    double expected;
    if (nearest_double(sinl(static_cast<long double>(x)), expected)) {
      ++compared;
      if (rasterlab::sin(x) != expected) {
        ADD_FAILURE() << "sin(" << std::hexfloat << x << ") = " << rasterlab::sin(x) << ", expected " << expected;
      }
    }
    if (nearest_double(cosl(static_cast<long double>(x)), expected)) {
      ++compared;
      if (rasterlab::cos(x) != expected) {
        ADD_FAILURE() << "cos(" << std::hexfloat << x << ") = " << rasterlab::cos(x) << ", expected " << expected;
      }
    }
  }
  EXPECT_GT(compared, 390000);  // only a few values lie too close to halfway
}

}  // namespace
