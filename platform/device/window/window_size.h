// How large the window is: frames are shown at a whole-number scale so pixels stay crisp.
#pragma once

namespace rasterlab::device {

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

// The largest whole factor at which the frame fits in the available area; at least 1.
int scale_to_fit(Size frame, Size available);

// The factor a screen is wanted at: the one asked for (--scale), else the largest at which it
// fits the desktop. It depends on the screen alone, never on what was shown before.
int wanted_factor(Size frame, Size available, int asked);

// The window for a frame to be shown at `factor`: the window as it is (empty before the first
// frame), grown in each direction where it is too small. A window never shrinks for a smaller
// screen: that one is shown letterboxed, at the largest whole factor that fits.
Size window_for_frame(Size frame, Size window, int factor);

// The window moved, as little as it can, so that it lies within the area (its top-left corner
// kept inside when it is larger).
Rect keep_inside(Rect window, Rect area);

// The window's size frame by frame. A screen is wanted at its factor; a temporary view (the
// hidden page beside the screen) at the screen's factor where the desktop has room for that, and
// when the screen returns the window has the size it had before the view.
class WindowSizer {
 public:
  explicit WindowSizer(int asked_scale) : asked_(asked_scale) {}
  // The window for a frame of `frame` (as shown), the window being `window` now (empty before the
  // first frame) on a desktop with `desktop` for the picture.
  Size next(Size frame, bool temporary, Size window, Size desktop);
  bool in_view() const { return in_view_; }

 private:
  int asked_;
  int screen_factor_ = 1;
  bool in_view_ = false;
  Size before_view_;
};

}  // namespace rasterlab::device
