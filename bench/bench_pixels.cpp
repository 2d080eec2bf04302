// Single pixels through the public putpixel and getpixel, every pixel of the screen once.
#include <rasterlab/graphics.h>

#include "bench_common.h"
#include "headless_page.h"

namespace {

// Sweeps the whole 640 x 480 page once per iteration, by writes and then, in a separate benchmark,
// by reads. Each opens its own screen, and each pixel counts as one operation.
void Ours_PutPixel_putpixel(benchmark::State& st) {
  bench::open_screen(VGAHI);
  std::uint8_t c = 0;
  for (auto _ : st) {
    // Successive values differ in the lowest bit, so every sweep changes every pixel.
    ++c;
    for (int y = 0; y < wl::kH; ++y)
      for (int x = 0; x < wl::kW; ++x) putpixel(x, y, static_cast<std::uint8_t>(c ^ x));
    benchmark::ClobberMemory();
  }
  bc::set_ops(st, int64_t{wl::kW} * wl::kH);
}
BENCHMARK(Ours_PutPixel_putpixel);

void Ours_GetPixel_getpixel(benchmark::State& st) {
  bench::open_screen(VGAHI);
  auto& pixels = bench::active_page().pixels;
  // 7 is odd, so any 16 neighbouring pixels hold all 16 indices; i = 3 gives 21 & 15 = 5.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 & 15);
  for (auto _ : st) {
    unsigned sum = 0;
    for (int y = 0; y < wl::kH; ++y)
      for (int x = 0; x < wl::kW; ++x) sum += getpixel(x, y);
    benchmark::DoNotOptimize(sum);
  }
  bc::set_ops(st, int64_t{wl::kW} * wl::kH);
}
BENCHMARK(Ours_GetPixel_getpixel);

}  // namespace
