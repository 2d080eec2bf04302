// Which SDL video drivers may show a window. Left to itself SDL falls back to an offscreen driver
// when there is no display, which would run the program with nothing to see.
#pragma once

#include <string>
#include <vector>

namespace rasterlab::device {

// x11 when DISPLAY is set, then wayland when WAYLAND_DISPLAY is set; empty when neither is.
// Null or empty values count as unset.
std::vector<std::string> video_drivers_to_try(const char* display, const char* wayland_display);

}  // namespace rasterlab::device
