// Where the SDL window is and how large, frame by frame: the size each screen or view asks for,
// fullscreen and back, the desktop's room.
#pragma once

#include <SDL.h>

#include "../backend.h"
#include "sdl_library.h"
#include "window_size.h"

namespace rasterlab::device {

class WindowGeometry {
 public:
  WindowGeometry(SDL_Window* window, const WindowOptions& options)
      : window_(window), sizer_(options.scale), never_windowed_(options.fullscreen) {}

  // A frame of a new size (as shown): the window made for the first one and centred, later grown
  // where it is too small, given its size and place back when a temporary view goes. `shown` is
  // whether the window is on the screen yet.
  void fit(Size frame, bool temporary, bool first, bool shown);
  bool in_view() const { return sizer_.in_view(); }

  bool fullscreen() const { return (sdl::GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
  void toggle_fullscreen();

 private:
  Size windowed_size() const;
  void resize_to(Size wanted, Size before, bool shown);
  Size desktop_area() const;
  Rect usable_area() const;

  SDL_Window* window_;
  WindowSizer sizer_;
  Size windowed_;          // the window's size outside fullscreen, while it is fullscreen
  bool never_windowed_;    // began fullscreen and has not left it yet
  Rect place_before_view_;  // where the window was before a temporary view moved it
};

}  // namespace rasterlab::device
