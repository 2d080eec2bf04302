// The maths functions over every family of arguments (argument_families.h), built natively and for
// WebAssembly: web/tests/maths.test.mjs runs both and requires the same output. Each line is one
// family: function, name, count and a hash of every result's bits.
//   maths_sweep            the hashes
//   maths_sweep --dump     every result's bits, one a line, to find which differ
//   maths_sweep --libc     the same with the C library's functions, to see how targets differ
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "argument_families.h"

namespace {

using rasterlab::maths::testing::bits_of;
using rasterlab::maths::testing::Function;

double from_libc(Function f, double x, double y) {
  switch (f) {
    case Function::kSin: return std::sin(x);
    case Function::kCos: return std::cos(x);
    case Function::kExp: return std::exp(x);
    case Function::kLog: return std::log(x);
    case Function::kPow: return std::pow(x, y);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool dump = false, libc = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--dump") == 0) {
      dump = true;
    } else if (std::strcmp(argv[i], "--libc") == 0) {
      libc = true;
    } else {
      std::fprintf(stderr, "usage: maths_sweep [--dump] [--libc]\n");
      return 2;
    }
  }
  const auto& families = rasterlab::maths::testing::families();
  for (std::size_t n = 0; n < families.size(); ++n) {
    const auto& family = families[n];
    rasterlab::maths::testing::Random random(n + 1);  // as the comparison with MPFR
    std::uint64_t hash = 0xCBF29CE484222325ULL;      // FNV-1a over the results' bytes
    for (int i = 0; i < family.count; ++i) {
      const auto a = family.make(random, i);
      const double r = libc ? from_libc(family.function, a.x, a.y)
                            : rasterlab::maths::testing::evaluate(family.function, a.x, a.y);
      // The C libraries' NaNs differ in sign and payload from target to target; only values count.
      const std::uint64_t bits = std::isnan(r) ? 0x7FF8000000000000ULL : bits_of(r);
      if (dump) {
        std::printf("%s %s %d %016llx\n", rasterlab::maths::testing::function_name(family.function), family.name, i,
                    static_cast<unsigned long long>(bits));
      }
      for (int b = 0; b < 8; ++b) hash = (hash ^ ((bits >> (8 * b)) & 0xFF)) * 0x100000001B3ULL;
    }
    if (!dump) {
      std::printf("%s %s %d %016llx\n", rasterlab::maths::testing::function_name(family.function), family.name,
                  family.count, static_cast<unsigned long long>(hash));
    }
  }
  return 0;
}
