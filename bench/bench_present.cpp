// Presenting a page: palette indices to the window's 32-bit pixels, against a memcpy of those
// 32-bit pixels and against one table lookup per pixel.
#include <cstring>
#include <vector>

#include "bench_common.h"
#include "raster/page_colours.h"

namespace {

// A page with every index in use, and the default colours.
std::vector<std::uint8_t> busy_page(int h) {
  std::vector<std::uint8_t> page(static_cast<std::size_t>(wl::kW) * h);
  wl::Rng rng(11);
  for (auto& p : page) p = static_cast<std::uint8_t>(rng.next() & 15);
  return page;
}

// The screen's 16 colours and the display's 16 fixed ones, as a window's frame has them.
constexpr std::uint32_t kColours[rasterlab::raster::kIndexColours] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Arg: the screen's height.
void Ours_Present_expand(benchmark::State& st) {
  const int h = static_cast<int>(st.range(0));
  const auto page = busy_page(h);
  std::vector<std::uint32_t> out(page.size());
  for (auto _ : st) {
    rasterlab::raster::expand_indices(page.data(), wl::kW, h, kColours, out.data(), 4 * wl::kW);
    benchmark::ClobberMemory();
  }
  bc::set_ops(st, 1);
  benchmark::DoNotOptimize(out.data());
}
BENCHMARK(Ours_Present_expand)->Arg(wl::kH)->Arg(wl::kH350);

// Each path of the expansion on its own, where this processor has it. Args: the path (pairs,
// 16-byte shuffles, 32-byte shuffles), the screen's height.
void Ours_Present_path(benchmark::State& st) {
  const auto path = static_cast<rasterlab::raster::ExpandPath>(st.range(0));
  const int h = static_cast<int>(st.range(1));
  const auto page = busy_page(h);
  std::vector<std::uint32_t> out(page.size());
  if (!rasterlab::raster::expand_indices_by(path, page.data(), wl::kW, h, kColours, out.data(), 4 * wl::kW)) {
    st.SkipWithError("this processor lacks the path");
    return;
  }
  for (auto _ : st) {
    rasterlab::raster::expand_indices_by(path, page.data(), wl::kW, h, kColours, out.data(), 4 * wl::kW);
    benchmark::ClobberMemory();
  }
  bc::set_ops(st, 1);
  benchmark::DoNotOptimize(out.data());
}
BENCHMARK(Ours_Present_path)->ArgsProduct({{0, 1, 2}, {wl::kH350}});

// One lookup per pixel, row by row.
void Baseline_Present_lookup(benchmark::State& st) {
  const int h = static_cast<int>(st.range(0));
  const auto page = busy_page(h);
  std::vector<std::uint32_t> out(page.size());
  for (auto _ : st) {
    const std::uint8_t* source = page.data();
    for (int y = 0; y < h; ++y) {
      std::uint32_t* row = out.data() + static_cast<std::size_t>(y) * wl::kW;
      for (int x = 0; x < wl::kW; ++x) row[x] = kColours[source[x] % rasterlab::raster::kIndexColours];
      source += wl::kW;
    }
    benchmark::ClobberMemory();
  }
  bc::set_ops(st, 1);
}
BENCHMARK(Baseline_Present_lookup)->Arg(wl::kH)->Arg(wl::kH350);

// The floor: copying the 32-bit pixels that presenting produces.
void Baseline_Memcpy_argb(benchmark::State& st) {
  const std::size_t n = static_cast<std::size_t>(wl::kW) * static_cast<std::size_t>(st.range(0));
  std::vector<std::uint32_t> a(n, 0xFF00AA00u), b(n);
  for (auto _ : st) {
    std::memcpy(b.data(), a.data(), n * sizeof(std::uint32_t));
    benchmark::ClobberMemory();
  }
  bc::set_ops(st, 1);
}
BENCHMARK(Baseline_Memcpy_argb)->Arg(wl::kH)->Arg(wl::kH350);

}  // namespace
