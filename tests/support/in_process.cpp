// In-process access to the headless device for unit tests.
#include "in_process.h"

#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include <cstdlib>

#include "device/device.h"
#include "device/headless/key_script.h"

namespace rasterlab::testing {

int open_headless_graphics(int driver, int mode) {
  // The overwrite flag 1 replaces values inherited from the shell, so an outer key script cannot
  // reach the tests.
  setenv("RASTERLAB_DISPLAY", "headless", 1);
  setenv("RASTERLAB_KEYS", "", 1);
  unsetenv("RASTERLAB_SNAPSHOTS");
  device::Device::get().keep_running_without_keys();
  initgraph(&driver, &mode, "");
  return graphresult();
}

const raster::Page& active_page() { return device::Device::get().screen().active_page(); }

const raster::Page& visual_page() {
  device::Screen& screen = device::Device::get().screen();
  const int active = screen.active_index();
  // The shown page is made active just long enough to take the reference; the old index goes back
  // before returning, so drawing continues where it was.
  screen.set_active(screen.visual_index());
  const raster::Page& page = screen.active_page();
  screen.set_active(active);
  return page;
}

void type_keys(std::string_view keys) {
  std::vector<device::ScriptItem> items;
  std::string error;
  // A failed ASSERT leaves only this function, so the calling test runs on; keys pushed before an
  // item of another kind stay queued.
  ASSERT_TRUE(device::parse_key_script(keys, items, error)) << error;
  for (const auto& item : items) {
    ASSERT_EQ(item.kind, device::ScriptItem::kKeys) << "type_keys takes keys only: " << keys;
    for (std::uint8_t code : item.codes) device::Device::get().push_key(code);
  }
}

void drop_keys() { device::Device::get().screen().clear_keys(); }

}  // namespace rasterlab::testing
