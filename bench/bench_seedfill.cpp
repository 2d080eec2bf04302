// The fill demonstration's routines in their exact visiting order (Rc4, Rc8 and Fuse, one
// putpixel or line per step), beside OpenCV's flood fill of the same regions of the same page,
// and beside the same visiting orders over a plain array: the cost of the algorithm itself.
#include <rasterlab/graphics.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstring>

#include "FILL.h"
#include "bench_common.h"
#include "fill_order.h"
#include "fill_squares.h"
#include "headless_page.h"
#include "tests/fuse_figure.h"

namespace {

// The demonstration's squares for the four- and eight-connected fills, and the outlined figure
// of the span fills, as the demonstration draws them before it fills.
void demonstration_screen() {
  bench::open_screen(VGAHI);
  clearviewport();
  setcolor(14);
  bench::touching_squares(400, 120);
  bench::touching_squares(350, 220);
  draw_fuse_figure();
}

struct Seed {
  int x, y, bk_or_border, colour;
};

// Which fill: the region, the routine and OpenCV's connectivity.
enum Region { kRc4Square = 0, kRc8Squares, kFuseFigure, kRc4Screen, kRc8Screen, kFuseScreen };

std::vector<Seed> seeds_of(Region r) {
  switch (r) {
    case kRc4Square: return {{420, 150, 0, 9}};
    case kRc8Squares: return {{420, 280, 0, 9}};
    case kFuseFigure:
      return {{240, 350, 15, 13}, {330, 430, 15, 4}, {300, 370, 15, 9}, {360, 370, 15, 9},
              {330, 400, 15, 1}};
    case kRc4Screen:
    case kRc8Screen: return {{wl::kW / 2, wl::kH / 2, 0, 9}};
    case kFuseScreen: return {{wl::kW / 2, wl::kH / 2, 15, 9}};
  }
  return {};
}

bool on_demonstration(Region r) { return r <= kFuseFigure; }
bool is_rc8(Region r) { return r == kRc8Squares || r == kRc8Screen; }
bool is_fuse(Region r) { return r == kFuseFigure || r == kFuseScreen; }

void prepare(Region r) {
  if (on_demonstration(r)) {
    demonstration_screen();
  } else {
    bench::open_screen(VGAHI);
  }
}

int64_t painted(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after) {
  int64_t n = 0;
  for (std::size_t i = 0; i < after.size(); ++i) n += before[i] != after[i];
  return n;
}

// Arg: the Region.
void Ours_SeedFill(benchmark::State& st) {
  const auto region = static_cast<Region>(st.range(0));
  prepare(region);
  const auto start = bench::save_page();
  const auto seeds = seeds_of(region);
  for (auto _ : st) {
    st.PauseTiming();
    bench::restore_page(start);
    st.ResumeTiming();
    for (const Seed& s : seeds) {
      const auto x = static_cast<std::int16_t>(s.x), y = static_cast<std::int16_t>(s.y);
      const auto a = static_cast<std::int16_t>(s.bk_or_border), c = static_cast<std::int16_t>(s.colour);
      if (is_fuse(region)) {
        Fuse(x, y, a, c);
      } else if (is_rc8(region)) {
        Rc8(x, y, a, c);
      } else {
        Rc4(x, y, a, c);
      }
    }
  }
  bc::set_ops(st, 1);
  st.counters["area"] = static_cast<double>(painted(start, bench::active_page().pixels));
}
BENCHMARK(Ours_SeedFill)->DenseRange(kRc4Square, kFuseScreen)->ArgName("region");

// The fills' visiting orders over a bare page: reads, paints and spans are plain array accesses
// behind the same screen-edge test, so the row measures the algorithm with no library around it.
struct ArraySurface {
  std::uint8_t* pixels;
  int width, height;
  std::uint8_t colour = 15;

  bool inside(std::int16_t x, std::int16_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  int read(std::int16_t x, std::int16_t y) const { return pixels[y * width + x]; }
  void paint(std::int16_t x, std::int16_t y, std::int16_t c) const {
    pixels[y * width + x] = static_cast<std::uint8_t>(c & 15);
  }
  void set_colour(std::int16_t c) { colour = static_cast<std::uint8_t>(c & 15); }
  void span(std::int16_t x1, std::int16_t x2, std::int16_t y) const {
    std::memset(pixels + y * width + x1, colour, static_cast<std::size_t>(x2 - x1 + 1));
  }
};

// Arg: the Region.
void Baseline_SeedFill_array(benchmark::State& st) {
  const auto region = static_cast<Region>(st.range(0));
  prepare(region);
  const auto start = bench::save_page();
  std::vector<std::uint8_t> pixels = start;
  ArraySurface surface{pixels.data(), wl::kW, wl::kH};
  const auto seeds = seeds_of(region);
  for (auto _ : st) {
    st.PauseTiming();
    std::copy(start.begin(), start.end(), pixels.begin());
    st.ResumeTiming();
    for (const Seed& s : seeds) {
      const auto x = static_cast<std::int16_t>(s.x), y = static_cast<std::int16_t>(s.y);
      const auto a = static_cast<std::int16_t>(s.bk_or_border), c = static_cast<std::int16_t>(s.colour & 15);
      if (is_fuse(region)) {
        fill_order::SpanFill(surface, x, y, a, c);
      } else if (is_rc8(region)) {
        fill_order::SeedFill(surface, x, y, a, c, fill_order::kRc8Neighbours);
      } else {
        fill_order::SeedFill(surface, x, y, a, c, fill_order::kRc4Neighbours);
      }
    }
    benchmark::ClobberMemory();
  }
  bc::set_ops(st, 1);
  st.counters["area"] = static_cast<double>(painted(start, pixels));
}
BENCHMARK(Baseline_SeedFill_array)->DenseRange(kRc4Square, kFuseScreen)->ArgName("region");

// OpenCV's flood fill of the same regions of the same page: pixels of the seed's colour,
// connected as the routine connects them.
void OpenCV_SeedFill(benchmark::State& st) {
  const auto region = static_cast<Region>(st.range(0));
  prepare(region);
  const auto start = bench::save_page();
  cv::Mat first(wl::kH, wl::kW, CV_8UC1, const_cast<std::uint8_t*>(start.data()));
  cv::Mat img = first.clone();
  const auto seeds = seeds_of(region);
  const int connectivity = is_rc8(region) ? 8 : 4;
  for (auto _ : st) {
    st.PauseTiming();
    first.copyTo(img);
    st.ResumeTiming();
    for (const Seed& s : seeds)
      cv::floodFill(img, cv::Point(s.x, s.y), cv::Scalar(s.colour), nullptr, cv::Scalar(0),
                    cv::Scalar(0), connectivity);
  }
  bc::set_ops(st, 1);
  const std::vector<std::uint8_t> after(img.datastart, img.dataend);
  st.counters["area"] = static_cast<double>(painted(start, after));
}
BENCHMARK(OpenCV_SeedFill)->DenseRange(kRc4Square, kFuseScreen)->ArgName("region");

}  // namespace
