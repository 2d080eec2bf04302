// What the journal costs: the same drawing with it off and on. Run journal_bench; the ratio of
// each "journal on" row to its "journal off" row is the figure.
#include <benchmark/benchmark.h>
#include <rasterlab/graphics.h>

#include <cstdint>

#include "FILL.h"
#include "device/device.h"
#include "fill_squares.h"
#include "in_process.h"
#ifdef JOURNAL_BENCH_CARTOON_SCENE
#include "cartoon.h"
#endif
#ifdef JOURNAL_BENCH_SURFVIEW_MODULE
#include "surfview.h"
#endif

namespace {

using rasterlab::device::Device;

void open_mode(bool journal, int mode = VGAHI) {
  static const bool opened = rasterlab::testing::open_headless_graphics() == grOk;
  if (!opened) std::abort();
  int driver = VGA;
  initgraph(&driver, &mode, "");
  if (journal) {
    Device::get().start_journal();
  } else {
    Device::get().stop_journal();
  }
}

// The fill demonstration's figures: triangles of lines, squares of putpixels, outlines and spans.
void fill_demonstration() {
  cleardevice();
  Treg(100, 250, 300, 100, 340, 300);
  setcolor(14);
  bench::touching_squares(400, 120);
  Rc4(420, 150, 0, 9);
  bench::touching_squares(350, 220);
  Rc8(420, 280, 0, 9);
  setcolor(15);
  circle(300, 370, 20);
  ellipse(330, 390, 20, 160, 64, 78);
  Fuse(300, 370, 15, 9);
}

// Lines in every direction across the screen, and circles.
void lines_and_circles() {
  for (int i = 0; i < 64; ++i) {
    setcolor(i & 15);
    line(i * 10, 0, 639 - i * 10, 479);
    circle(320, 240, 3 * i + 5);
  }
}

// The same lines and circles on their own, to tell the two costs apart.
void lines_only() {
  for (int i = 0; i < 64; ++i) {
    setcolor(i & 15);
    line(i * 10, 0, 639 - i * 10, 479);
  }
}

void circles_only() {
  for (int i = 0; i < 64; ++i) {
    setcolor(i & 15);
    circle(320, 240, 3 * i + 5);
  }
}

// A program that draws a pixel a call: 20,000 putpixels scattered over the screen.
void putpixels() {
  std::uint32_t h = 1;
  for (int i = 0; i < 20000; ++i) {
    h = h * 1664525u + 1013904223u;
    putpixel(static_cast<int>(h % 640), static_cast<int>((h >> 10) % 480), static_cast<int>((h >> 20) % 15 + 1));
  }
}

// Whole-screen filled bars, the worst case: every pixel changes.
void bars() {
  for (int c = 1; c <= 4; ++c) {
    setfillstyle(SOLID_FILL, c);
    bar(0, 0, 639, 479);
  }
}

template <void (*Draw)()>
void Run(benchmark::State& state) {
  open_mode(state.range(0) != 0);
  for (auto _ : state) {
    Draw();
    state.PauseTiming();
    if (const auto* journal = Device::get().journaling().journal(); journal && Device::get().journaling().on()) {
      state.counters["changes"] = static_cast<double>(journal->next());
      state.counters["calls"] = static_cast<double>(journal->calls().size());
      state.counters["bytes/change"] =
          static_cast<double>(journal->bytes_kept()) / static_cast<double>(journal->next() - journal->first_kept());
    }
    // Each round draws on a blank page, so every round changes pixels, and starts a fresh journal.
    cleardevice();
    if (Device::get().journaling().on()) Device::get().start_journal();
    state.ResumeTiming();
  }
  state.SetLabel(state.range(0) ? "journal on" : "journal off");
}

// The programs' animations draw over their own earlier frames, and the journal is kept across
// rounds as it is while they run, so it fills and drops its oldest changes.
template <void (*Frame)(int)>
void Animate(benchmark::State& state) {
  open_mode(state.range(0) != 0, VGAMED);
  int frame = 0;
  for (auto _ : state) Frame(frame++);
  if (const auto* journal = Device::get().journaling().journal(); journal && Device::get().journaling().on()) {
    state.counters["changes"] = benchmark::Counter(static_cast<double>(journal->next()), benchmark::Counter::kAvgIterations);
    state.counters["runs"] = benchmark::Counter(static_cast<double>(journal->runs_made()), benchmark::Counter::kAvgIterations);
    state.counters["calls"] = benchmark::Counter(static_cast<double>(journal->calls().back().number), benchmark::Counter::kAvgIterations);
  }
  state.SetLabel(state.range(0) ? "journal on" : "journal off");
}

#ifdef JOURNAL_BENCH_CARTOON_SCENE
// One frame of the cartoon, through one pass of the animation and round again.
void cartoon_frame(int round) {
  const auto frame = static_cast<std::int16_t>(round % (Kadrs + 101) - 100);
  Kadr(frame);
  Flip(frame);
}
BENCHMARK(Animate<cartoon_frame>)->Arg(0)->Arg(1)->Iterations(2 * (Kadrs + 101))->Unit(benchmark::kMicrosecond);
#endif

#ifdef JOURNAL_BENCH_SURFVIEW_MODULE
// One redraw of the surface viewer, turning a little each time, on the hidden page.
void surface_redraw(int round) {
  if (round == 0) {
    maxX = static_cast<float>(getmaxx());
    maxY = static_cast<float>(getmaxy());
    minx = miny = -50.0f;
    maxx = maxy = 50.0f;
    setmas();
  }
  setvisualpage(round & 1);
  setactivepage(1 - (round & 1));
  clearviewport();
  rotor(ax + 0.01f * static_cast<float>(round & 63), 14);
}
BENCHMARK(Animate<surface_redraw>)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
#endif

BENCHMARK(Run<fill_demonstration>)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Run<lines_and_circles>)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Run<lines_only>)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Run<circles_only>)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Run<bars>)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Run<putpixels>)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
