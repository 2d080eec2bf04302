// What every public graphics function starts with: the device and its screen, if graphics mode is
// open.
#pragma once

#include <rasterlab/graphics.h>

#include "../device/device.h"

namespace rasterlab::device {

// The current position moves like a machine register: a relative move past the int range wraps
// around instead of overflowing.
inline int wrapping_add(int a, int b) {
  return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

// The screen's state, where the public calls keep theirs.
inline Screen& device_screen() { return Device::get().screen(); }

// The device when graphics mode is open; otherwise records grNoInitGraph and gives nullptr, so
// drawing before initgraph or after closegraph does nothing.
inline Device* graphics_device(Device& d) {
  if (d.screen().graphics_open()) return &d;
  d.screen().result_code() = grNoInitGraph;
  return nullptr;
}
inline Device* graphics_device() { return graphics_device(Device::get()); }

// The same for calls that need only the screen's state.
inline Screen* graphics_screen() {
  Device* d = graphics_device();
  return d ? &d->screen() : nullptr;
}

}  // namespace rasterlab::device
