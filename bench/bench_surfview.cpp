// One redraw of the surface viewer (the hidden page cleared, the turned mesh drawn as 54
// polylines) on the 640 x 350 page, against a memset of that page.
#include <rasterlab/graphics.h>

#include "bench_common.h"
#include "headless_page.h"
#include "surfview.h"

namespace {

void Ours_Surfview_rotor(benchmark::State& st) {
  bench::open_screen(VGAMED);
  maxX = static_cast<float>(getmaxx());
  maxY = static_cast<float>(getmaxy());
  minx = miny = -50.0f;
  maxx = maxy = 50.0f;
  setmas();
  int frame = 0;
  for (auto _ : st) {
    setvisualpage(frame & 1);
    setactivepage(1 - (frame & 1));
    clearviewport();
    rotor(ax + 0.01f * static_cast<float>(frame & 63), 14);
    ++frame;
  }
  bc::set_ops(st, 1);
  bench::set_lit(st, 14);
}
BENCHMARK(Ours_Surfview_rotor);

}  // namespace
