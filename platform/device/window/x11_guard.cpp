// Xlib's error and I/O error handlers for the window. Both handlers are process-wide, so the state
// they keep is too: there is one window.
#include "x11_guard.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "../backend.h"
#include "sdl_library.h"

namespace rasterlab::device::x11 {
namespace {

Window watched_window = 0;
bool gone = false;
bool lost = false;
LostHandler lost_handler = nullptr;
void* lost_context = nullptr;
XErrorHandler previous_error_handler = nullptr;

// A request about the window after it was destroyed fails with the window's id; those, and any
// error once the window is gone, are the window's end, not the program's fault. Errors about
// anything else go on to the handler before ours (which reports them and ends the process).
int on_error(Display* display, XErrorEvent* error) {
  if (!gone && watched_window != 0 && error->resourceid == watched_window) gone = true;
  if (gone) return 0;
  return previous_error_handler ? previous_error_handler(display, error) : 0;
}

// Xlib ends the process when this returns, so it never does.
int on_io_error(Display*) {
  lost = true;
  std::fprintf(stderr, "rasterlab: the display went away (the connection to the X server was lost)\n");
  std::fflush(stderr);
  if (lost_handler) lost_handler(lost_context);
  std::_Exit(kDisplayLostStatus);
}

}  // namespace

void watch(SDL_Window* window, LostHandler on_lost, void* context) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!sdl::GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched_window = info.info.x11.window;
  gone = false;
  lost_handler = on_lost;
  lost_context = context;
  static const bool installed = [] {
    // SDL's X11 driver has loaded Xlib already; this finds the same library, not linked at start.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    auto set_error_handler = reinterpret_cast<decltype(&XSetErrorHandler)>(xlib ? dlsym(xlib, "XSetErrorHandler") : nullptr);
    auto set_io_error_handler =
        reinterpret_cast<decltype(&XSetIOErrorHandler)>(xlib ? dlsym(xlib, "XSetIOErrorHandler") : nullptr);
    if (!set_error_handler || !set_io_error_handler) return false;
    previous_error_handler = set_error_handler(on_error);
    set_io_error_handler(on_io_error);
    return true;
  }();
  (void)installed;
  sdl::EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool window_gone() { return gone || lost; }
bool display_lost() { return lost; }

void look_at(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& event = message.msg.x11.event;
  if (event.type == DestroyNotify && event.xdestroywindow.window == watched_window) gone = true;
}

}  // namespace rasterlab::device::x11
