// What the lens costs the window's pictures: a picture with the lens beside it against one
// without, as the mouse moves over a finished drawing and while a drawing goes on at full speed
// with a picture after every 16 calls, as the window shows them. Run lens_bench; the ratio of each
// "lens beside" row to its "lens off" row is the figure, and "lens drawn" how often the lens's
// own picture had to be drawn again.
#include <benchmark/benchmark.h>
#include <rasterlab/graphics.h>

#include <cstdint>

#include "FILL.h"
#include "device/device.h"
#include "fill_squares.h"
#include "in_process.h"

namespace {

using rasterlab::device::Device;
using rasterlab::device::LensPlace;

// A fresh 640 x 480 screen with the journal on, and the lens where the argument asks.
void open_mode(bool lens) {
  static const bool opened = rasterlab::testing::open_headless_graphics() == grOk;
  if (!opened) std::abort();
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  Device& device = Device::get();
  device.start_journal();
  const LensPlace wanted = lens ? LensPlace::kBeside : LensPlace::kOff;
  while (device.lens().place() != wanted) device.command(rasterlab::device::WindowCommand::kCycleLens);
  device.shown_frame();  // the picture's layout, which the pointer is read against
}

void label(benchmark::State& state, std::uint64_t drawn_before) {
  state.SetLabel(state.range(0) ? "lens beside" : "lens off");
  state.counters["lens drawn"] = benchmark::Counter(static_cast<double>(Device::get().lens().drawings() - drawn_before),
                                                    benchmark::Counter::kAvgIterations);
}

// The mouse moving a pixel at a time across the fill demonstration, a picture for each move.
void PointerMoves(benchmark::State& state) {
  open_mode(state.range(0) != 0);
  Treg(100, 250, 300, 100, 340, 300);
  setcolor(14);
  bench::touching_squares(400, 120);
  Rc4(420, 150, 0, 9);
  Device& device = Device::get();
  const std::uint64_t drawn = device.lens().drawings();
  int step = 0;
  for (auto _ : state) {
    const int x = 100 + step % 400, y = 120 + (step / 400) % 200;
    ++step;
    device.pointer_moved(x, y);
    benchmark::DoNotOptimize(device.shown_frame().pixels);
  }
  label(state, drawn);
}

// Lines drawn across the pointer's pixels at full speed, a picture after every 16 calls: the
// owner map takes in each picture's new changes only.
void WhileDrawing(benchmark::State& state) {
  open_mode(state.range(0) != 0);
  Device& device = Device::get();
  device.pointer_moved(320, 240);
  const std::uint64_t drawn = device.lens().drawings();
  int round = 0;
  for (auto _ : state) {
    for (int i = 0; i < 16; ++i, ++round) {
      setcolor(1 + round % 15);
      line(round % 640, 0, 639 - round % 640, 479);
    }
    benchmark::DoNotOptimize(device.shown_frame().pixels);
  }
  label(state, drawn);
}

BENCHMARK(PointerMoves)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(WhileDrawing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
