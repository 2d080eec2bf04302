// The maths functions over every family of arguments (argument_families.h), and arcs, sectors and
// pixel estimates decided in extended precision, built natively and for WebAssembly:
// web/tests/maths.test.mjs runs both and requires the same output. Each line is one family:
// function, name, count and a hash of every result's bits (of every page drawn, for the arcs).
//   maths_sweep            the hashes
//   maths_sweep --dump     every result's bits, one a line, to find which differ
//   maths_sweep --libc     the functions from the C library instead (and no drawings), to see
//                          how the targets' libraries differ
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "argument_families.h"
#include "graphics/pixel_counts.h"
#include "raster/canvas.h"
#include "raster/ellipse.h"
#include "raster/filled_ellipse.h"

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

class Hash {
 public:
  void add(std::uint64_t v) {
    for (int b = 0; b < 8; ++b) value_ = (value_ ^ ((v >> (8 * b)) & 0xFF)) * 0x100000001B3ULL;  // FNV-1a
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xCBF29CE484222325ULL;
};

// A radius of any size, most of them small; huge ones take the extended-precision tests.
long long any_radius(rasterlab::maths::testing::Random& random) {
  switch (random.below(4)) {
    case 0: return static_cast<long long>(random.below(40));
    case 1: return static_cast<long long>(random.below(2000));
    case 2: return static_cast<long long>(random.below(std::uint64_t{1} << 31));
    default: return static_cast<long long>(random.below(std::uint64_t{1} << 20));
  }
}

// An arc or sector whose ellipse passes through the page: the centre a radius away from a
// random point on it, angles of any size.
struct Shape {
  long long cx, cy, rx, ry, start, end;
};

Shape any_shape(rasterlab::maths::testing::Random& random, int width, int height) {
  Shape s{};
  s.rx = any_radius(random);
  s.ry = random.below(3) == 0 ? s.rx : any_radius(random);
  const long long px = static_cast<long long>(random.below(static_cast<std::uint64_t>(width)));
  const long long py = static_cast<long long>(random.below(static_cast<std::uint64_t>(height)));
  const int turn = static_cast<int>(random.below(360));
  s.cx = px - (turn < 180 ? s.rx : -s.rx) * (random.below(2) == 0 ? 1 : 0);
  s.cy = py - (turn % 180 < 90 ? s.ry : -s.ry) * (random.below(2) == 0 ? 1 : 0);
  s.start = static_cast<long long>(random.below(1440)) - 720;
  s.end = random.below(8) == 0 ? s.start + static_cast<long long>(random.below(3)) * 360
                               : static_cast<long long>(random.below(1440)) - 720;
  return s;
}

// Arcs, sectors and pixel estimates: the page's bytes after every shape, and every estimate.
void sweep_drawings(bool dump) {
  namespace raster = rasterlab::raster;
  constexpr int kWidth = 160, kHeight = 120, kShapes = 3000;
  for (int kind = 0; kind < 3; ++kind) {
    rasterlab::maths::testing::Random random(1000 + static_cast<std::uint64_t>(kind));
    raster::Page page(kWidth, kHeight);
    const raster::Canvas canvas = raster::Canvas::whole(page);
    Hash hash;
    for (int i = 0; i < kShapes; ++i) {
      const Shape s = any_shape(random, kWidth, kHeight);
      raster::Pen pen;
      pen.colour = static_cast<std::uint8_t>(1 + random.below(15));
      pen.thickness = random.below(2) == 0 ? 1 : 3;
      pen.exclusive_or = random.below(4) == 0;
      raster::FillStyle style;
      style.colour = static_cast<std::uint8_t>(random.below(16));
      if (kind == 0) {
        raster::draw_arc(canvas, s.cx, s.cy, s.start, s.end, s.rx, s.ry, pen);
      } else if (kind == 1) {
        raster::fill_sector(canvas, s.cx, s.cy, s.start, s.end, s.rx, s.ry, style);
        raster::draw_arc(canvas, s.cx, s.cy, s.start, s.end, s.rx, s.ry, pen);
      } else {
        namespace counts = rasterlab::device;
        hash.add(counts::arc_pixels(s.rx, s.ry, s.end - s.start, pen.thickness, kWidth, 4 * kHeight));
        hash.add(counts::ellipse_area_pixels(s.rx, s.ry, s.end - s.start, 640, 480));
        hash.add(counts::line_pixels(s.cx, s.cy, s.rx, s.ry, pen.thickness, 640, 480));
        hash.add(counts::area_pixels(s.cx, s.cy, s.rx, s.ry, 640, 480));
      }
      if (kind < 2) {
        Hash page_hash;
        for (std::size_t p = 0; p < page.pixels.size(); p += 8) {
          std::uint64_t word;
          std::memcpy(&word, page.pixels.data() + p, sizeof word);
          page_hash.add(word);
        }
        hash.add(page_hash.value());
        if (dump) std::printf("%s %d %016llx\n", kind == 0 ? "arcs" : "sectors", i,
                              static_cast<unsigned long long>(page_hash.value()));
      }
    }
    static const char* const kNames[] = {"arcs", "sectors", "pixel_estimates"};
    if (!dump) std::printf("extended %s %d %016llx\n", kNames[kind], kShapes, static_cast<unsigned long long>(hash.value()));
  }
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
    Hash hash;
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
      hash.add(bits);
    }
    if (!dump) {
      std::printf("%s %s %d %016llx\n", rasterlab::maths::testing::function_name(family.function), family.name,
                  family.count, static_cast<unsigned long long>(hash.value()));
    }
  }
  if (!libc) sweep_drawings(dump);
  return 0;
}
