// The video drivers that reach a real display.
#include "video_driver.h"

namespace rasterlab::device {

std::vector<std::string> video_drivers_to_try(const char* display, const char* wayland_display) {
  std::vector<std::string> drivers;
  if (display && *display) drivers.emplace_back("x11");
  if (wayland_display && *wayland_display) drivers.emplace_back("wayland");
  return drivers;
}

}  // namespace rasterlab::device
