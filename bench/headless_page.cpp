// The headless device for in-process benchmarks.
#include "headless_page.h"

#include <rasterlab/graphics.h>

#include <algorithm>
#include <cstdlib>

#include "bench_common.h"
#include "device/device.h"

namespace bench {

void open_screen(int mode) {
  // The final 1 replaces any value inherited from the shell, so a run does not depend on how these
  // two were set there.
  setenv("RASTERLAB_DISPLAY", "headless", 1);
  setenv("RASTERLAB_KEYS", "", 1);
  unsetenv("RASTERLAB_SNAPSHOTS");
  unsetenv("RASTERLAB_RECORD");
  rasterlab::device::Device::get().keep_running_without_keys();
  int driver = VGA;
  initgraph(&driver, &mode, "");
  if (graphresult() != grOk) {
    std::fprintf(stderr, "bench: cannot open graphics mode %d on the headless device\n", mode);
    std::exit(1);
  }
}

rasterlab::raster::Page& active_page() { return rasterlab::device::Device::get().screen().active_page(); }

void set_lit(benchmark::State& state, int expect) {
  const auto& page = active_page();
  // Width goes in twice, first as the stride, since the page's rows follow one another without
  // padding.
  bc::set_lit(state, page.pixels.data(), page.width, page.width, page.height, expect);
}

std::vector<std::uint8_t> save_page() { return active_page().pixels; }

// Overwrites the page's existing storage without resizing it. The length comes from the argument
// alone, so the saved page must be no larger than the active one.
void restore_page(const std::vector<std::uint8_t>& pixels) {
  std::copy(pixels.begin(), pixels.end(), active_page().pixels.begin());
}

}  // namespace bench
