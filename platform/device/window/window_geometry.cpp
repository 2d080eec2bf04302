// The SDL window's size and place.
#include "window_geometry.h"

#include <algorithm>

namespace rasterlab::device {
namespace {

// Room left on the desktop for the title bar and frame the window manager adds.
constexpr int kDecorationHeight = 64;

}  // namespace

void WindowGeometry::fit(Size frame, bool temporary, bool first, bool shown) {
  Size window;  // empty before the first frame: the window is made for it
  if (!first) window = windowed_size();
  const bool entering_view = temporary && !sizer_.in_view(), leaving_view = sizer_.in_view() && !temporary;
  if (entering_view) sdl::GetWindowPosition(window_, &place_before_view_.x, &place_before_view_.y);
  const Size wanted = sizer_.next(frame, temporary, window, desktop_area());
  Size before;  // SDL enlarges a window to a larger minimum size at once, so this comes first
  sdl::GetWindowSize(window_, &before.width, &before.height);
  sdl::SetWindowMinimumSize(window_, frame.width, frame.height);
  resize_to(wanted, before, shown);
  // Back where it was, if the view moved it to keep it on the desktop.
  if (leaving_view && shown && !fullscreen()) sdl::SetWindowPosition(window_, place_before_view_.x, place_before_view_.y);
}

// The window's size outside fullscreen: while fullscreen, the size to come back to.
Size WindowGeometry::windowed_size() const {
  if (fullscreen() && !(windowed_ == Size{})) return windowed_;
  Size window;
  sdl::GetWindowSize(window_, &window.width, &window.height);
  return window;
}

// A window that grows stays on the desktop; the first one is centred on it.
void WindowGeometry::resize_to(Size wanted, Size before, bool shown) {
  if (fullscreen()) {
    windowed_ = wanted;
    return;
  }
  if (wanted == before) return;
  sdl::SetWindowSize(window_, wanted.width, wanted.height);
  if (!shown) {
    sdl::SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    return;
  }
  Rect placed{0, 0, wanted.width, wanted.height};
  sdl::GetWindowPosition(window_, &placed.x, &placed.y);
  const Rect inside = keep_inside(placed, usable_area());
  if (!(inside == placed)) sdl::SetWindowPosition(window_, inside.x, inside.y);
}

// Leaving fullscreen gives the window back the size it had (or the one a mode change asked for
// meanwhile). Without a window manager nobody restores it, and SDL would go on laying the picture
// out for the whole display inside the smaller window. A window that began fullscreen has no
// place of its own yet: it is centred, not left where the small hidden window was made.
void WindowGeometry::toggle_fullscreen() {
  if (!fullscreen()) {
    sdl::GetWindowSize(window_, &windowed_.width, &windowed_.height);
    sdl::SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  sdl::SetWindowFullscreen(window_, 0);
  if (!(windowed_ == Size{})) sdl::SetWindowSize(window_, windowed_.width, windowed_.height);
  if (never_windowed_) {
    const int display = std::max(0, sdl::GetWindowDisplayIndex(window_));
    sdl::SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    never_windowed_ = false;
  }
}

// The desktop's room for a window's picture, and for the whole window with its frame.
Size WindowGeometry::desktop_area() const {
  SDL_Rect bounds{};
  const int display = std::max(0, sdl::GetWindowDisplayIndex(window_));
  if (sdl::GetDisplayUsableBounds(display, &bounds) != 0) return Size{};
  return Size{bounds.w, bounds.h - kDecorationHeight};
}

Rect WindowGeometry::usable_area() const {
  SDL_Rect bounds{};
  const int display = std::max(0, sdl::GetWindowDisplayIndex(window_));
  if (sdl::GetDisplayUsableBounds(display, &bounds) != 0) return Rect{};
  int top = 0, left = 0, bottom = 0, right = 0;  // the frame the window manager adds, if any
  if (sdl::GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  return Rect{bounds.x + left, bounds.y + top, bounds.w - left - right, bounds.h - top - bottom};
}

}  // namespace rasterlab::device
