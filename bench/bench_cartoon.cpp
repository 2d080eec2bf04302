// One frame of the cartoon (the landscape with its flood fills, the tractor and the helicopter)
// on the 640 x 350 page, against a memset of that page.
#include <rasterlab/graphics.h>

#include <cstdint>

#include "bench_common.h"
#include "cartoon.h"
#include "headless_page.h"

namespace {

// Frames cycle through one pass of the animation, so the figures move as they do on screen.
void Ours_Cartoon_Kadr(benchmark::State& st) {
  bench::open_screen(VGAMED);
  std::int16_t frame = 0;
  for (auto _ : st) {
    Kadr(frame);
    Flip(frame);
    frame = static_cast<std::int16_t>(frame >= Kadrs ? -100 : frame + 1);
  }
  bc::set_ops(st, 1);
  bench::set_lit(st, -1);
}
BENCHMARK(Ours_Cartoon_Kadr);

}  // namespace
