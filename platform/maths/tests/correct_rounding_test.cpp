// Every maths function against MPFR, which rounds correctly by construction: on each family of
// arguments (argument_families.h) the double must be MPFR's, bit for bit (any NaN for a NaN),
// subnormal results included. The careful paths, which the quick ones rarely need, are checked
// on their own as well.
#include <mpfr.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "argument_families.h"
#include "maths/careful.h"

namespace {

using rasterlab::maths::testing::Arguments;
using rasterlab::maths::testing::bits_of;
using rasterlab::maths::testing::Family;
using rasterlab::maths::testing::Function;
using rasterlab::maths::testing::Random;

// MPFR at 53 bits with the exponent range of doubles, subnormals rounded where doubles round them.
class Oracle {
 public:
  Oracle() {
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_inits2(53, result_, x_, y_, static_cast<mpfr_ptr>(nullptr));
  }
  ~Oracle() { mpfr_clears(result_, x_, y_, static_cast<mpfr_ptr>(nullptr)); }
  Oracle(const Oracle&) = delete;
  Oracle& operator=(const Oracle&) = delete;

  double operator()(Function f, double x, double y) {
    mpfr_set_d(x_, x, MPFR_RNDN);  // exact
    mpfr_set_d(y_, y, MPFR_RNDN);
    int inexact = 0;
    switch (f) {
      case Function::kSin: inexact = mpfr_sin(result_, x_, MPFR_RNDN); break;
      case Function::kCos: inexact = mpfr_cos(result_, x_, MPFR_RNDN); break;
      case Function::kExp: inexact = mpfr_exp(result_, x_, MPFR_RNDN); break;
      case Function::kLog: inexact = mpfr_log(result_, x_, MPFR_RNDN); break;
      case Function::kPow: inexact = mpfr_pow(result_, x_, y_, MPFR_RNDN); break;
    }
    mpfr_subnormalize(result_, inexact, MPFR_RNDN);
    return mpfr_get_d(result_, MPFR_RNDN);
  }

 private:
  mpfr_t result_, x_, y_;
};

bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || bits_of(a) == bits_of(b); }

std::string call(Function f, Arguments a) {
  char text[160];
  if (f == Function::kPow) {
    std::snprintf(text, sizeof text, "pow(%a, %a)", a.x, a.y);
  } else {
    std::snprintf(text, sizeof text, "%s(%a)", rasterlab::maths::testing::function_name(f), a.x);
  }
  return text;
}

// Compares `count` results with MPFR's, reporting the first few that differ.
template <class Compute, class Make>
void compare(Function f, int count, Make make, Compute compute) {
  Oracle oracle;
  int wrong = 0;
  for (int i = 0; i < count; ++i) {
    const Arguments a = make(i);
    const double got = compute(a), expected = oracle(f, a.x, a.y);
    if (!same(got, expected) && ++wrong <= 5) {
      ADD_FAILURE() << call(f, a) << " = " << std::hexfloat << got << ", MPFR gives " << expected;
    }
  }
  EXPECT_EQ(wrong, 0) << "of " << count;
}

class AgainstMpfr : public testing::TestWithParam<std::size_t> {};

TEST_P(AgainstMpfr, EveryResultIsTheCorrectlyRoundedOne) {
  const Family& family = rasterlab::maths::testing::families()[GetParam()];
  Random random(GetParam() + 1);
  compare(family.function, family.count, [&](int i) { return family.make(random, i); },
          [&](Arguments a) { return rasterlab::maths::testing::evaluate(family.function, a.x, a.y); });
}

INSTANTIATE_TEST_SUITE_P(
    Maths, AgainstMpfr, testing::Range<std::size_t>(0, rasterlab::maths::testing::families().size()),
    [](const testing::TestParamInfo<std::size_t>& param) {
      const Family& f = rasterlab::maths::testing::families()[param.param];
      return std::string(rasterlab::maths::testing::function_name(f.function)) + "_" + f.name;
    });

// The careful paths alone, over the arguments they accept.
TEST(CarefulPaths, ExpIsCorrectlyRounded) {
  Random random(101);
  compare(Function::kExp, 4000,
          [&](int i) { return Arguments{i % 4 == 0 ? random.uniform(-746, -708) : random.uniform(-746, 710), 0}; },
          [](Arguments a) { return rasterlab::maths::careful_exp(a.x); });
}

TEST(CarefulPaths, LogIsCorrectlyRounded) {
  Random random(102);
  compare(Function::kLog, 4000,
          [&](int i) {
            return Arguments{i % 2 ? 1 + random.with_exponent(-60, -1) : std::fabs(random.with_exponent(-1022, 1023)), 0};
          },
          [](Arguments a) { return rasterlab::maths::careful_log(a.x); });
}

TEST(CarefulPaths, PowIsCorrectlyRounded) {
  Random random(103);
  compare(Function::kPow, 4000,
          [&](int i) {
            if (i % 4 == 0) {  // negative bases with whole exponents other than 0
              const auto n = static_cast<double>(random.below(40)) - 20;
              return Arguments{-random.uniform(0.1, 10), n == 0 ? 21 : n};
            }
            return Arguments{random.uniform(0.01, 30), random.uniform(-100, 100)};
          },
          [](Arguments a) { return rasterlab::maths::careful_pow(a.x, a.y); });
}

// Powers that are doubles or lie exactly halfway between two: the careful path cannot decide
// them by precision and must find them.
TEST(CarefulPaths, ExactAndHalfwayPowersAreRoundedExactly) {
  struct Case {
    double x, y, expected;
  };
  // 94906267^2 = 9007199515875289 and 208067^3 = 9007610865436763 are odd numbers of 54 bits:
  // each lies halfway between its neighbours, and goes to the one whose last bit is 0.
  const Case cases[] = {
      {94906267, 2, 9007199515875288},
      {94906267 * 0x1p-500, 2, 9007199515875288 * 0x1p-1000},
      {208067, 3, 9007610865436764},
      {-208067, 3, -9007610865436764},
      {3 * 0x1p-215, 5, 122 * 0x1p-1074},  // 243 * 2^-1075 is halfway between 121 and 122 least subnormals
      {9, 0.5, 3},
      {6561, 0.25, 9},  // 3^8
      {6561, 0.75, 729},
      {0x1p-1074, 0.5, 0x1p-537},
      {0x1p-5, 215, 0},  // 2^-1075: halfway between 0 and the least subnormal
      {0x1p-5, 214.8, 0x1p-1074},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rasterlab::pow(c.x, c.y), c.expected) << call(Function::kPow, {c.x, c.y});
  }
}

}  // namespace
