// What every public graphics function starts with: the device, if graphics mode is open.
#pragma once

#include <rasterlab/graphics.h>

#include "../device/device.h"

namespace rasterlab::device {

// The current position moves like a machine register: a relative move past the int range wraps
// around instead of overflowing.
inline int wrapping_add(int a, int b) {
  return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

// The device when graphics mode is open; otherwise records grNoInitGraph and gives nullptr, so
// drawing before initgraph or after closegraph does nothing.
inline Device* graphics_device() {
  Device& d = Device::get();
  if (d.graphics_open()) return &d;
  d.result_code() = grNoInitGraph;
  return nullptr;
}

}  // namespace rasterlab::device
