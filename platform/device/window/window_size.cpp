// Whole-number scaling of frames to the window and the desktop.
#include "window_size.h"

#include <algorithm>

namespace rasterlab::device {
namespace {

bool empty(Size s) { return s.width <= 0 || s.height <= 0; }

Size scaled(Size frame, int factor) { return {frame.width * factor, frame.height * factor}; }

}  // namespace

int scale_to_fit(Size frame, Size available) {
  if (empty(frame) || empty(available)) return 1;
  return std::max(1, std::min(available.width / frame.width, available.height / frame.height));
}

Size window_size_for_frame(Size previous_frame, Size frame, Size window, Size available) {
  if (empty(frame)) return window;
  if (empty(previous_frame) || empty(window)) return scaled(frame, scale_to_fit(frame, available));
  const int shown_at = scale_to_fit(previous_frame, window);
  const Size wanted = scaled(frame, shown_at);
  if (wanted.width <= window.width && wanted.height <= window.height) return window;
  return scaled(frame, std::min(shown_at, scale_to_fit(frame, available)));
}

}  // namespace rasterlab::device
