// Whole-number scaling of frames to the window and the desktop.
#include "window_size.h"

#include <algorithm>

namespace rasterlab::device {
namespace {

bool empty(Size s) { return s.width <= 0 || s.height <= 0; }

// One coordinate of a span of `length` from `start`, moved into [low, low + room).
int moved_inside(int start, int length, int low, int room) {
  // The outer max comes last so that the low edge wins when the span is too long. With low 0 and
  // room 1920, a span of 400 at 1800 moves to 1520; one of 2000 gets min(1800, -80) and ends at 0.
  return std::max(low, std::min(start, low + room - length));
}

}  // namespace

int scale_to_fit(Size frame, Size available) {
  if (empty(frame) || empty(available)) return 1;
  // Division rounds down and the tighter direction decides: 640x400 in 1920x1000 gives min(3, 2) =
  // 2.
  return std::max(1, std::min(available.width / frame.width, available.height / frame.height));
}

int wanted_factor(Size frame, Size available, int asked) {
  return asked > 0 ? asked : scale_to_fit(frame, available);
}

Size window_for_frame(Size frame, Size window, int factor) {
  if (empty(frame)) return window;
  factor = std::max(factor, 1);
  const Size needed{frame.width * factor, frame.height * factor};
  if (empty(window)) return needed;
  return Size{std::max(window.width, needed.width), std::max(window.height, needed.height)};
}

Rect keep_inside(Rect window, Rect area) {
  if (area.width <= 0 || area.height <= 0) return window;
  window.x = moved_inside(window.x, window.width, area.x, area.width);
  window.y = moved_inside(window.y, window.height, area.y, area.height);
  return window;
}

Size WindowSizer::next(Size frame, bool temporary, Size window, Size desktop) {
  int factor = 1;
  if (temporary) {
    // Saved only on entering the view; a second view frame would otherwise overwrite it with the
    // view's own size.
    if (!in_view_) before_view_ = window;
    factor = std::min(screen_factor_, scale_to_fit(frame, desktop));
  } else {
    if (in_view_) window = before_view_;
    // Views leave screen_factor_ alone, so it still holds the last screen's factor when the next
    // view is capped by it.
    factor = screen_factor_ = wanted_factor(frame, desktop, asked_);
  }
  in_view_ = temporary;
  return window_for_frame(frame, window, factor);
}

}  // namespace rasterlab::device
