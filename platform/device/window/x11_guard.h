// What Xlib would otherwise end the process for, with its own report and status 1: errors about
// the program's window once something outside destroyed it (the window then counts as closed),
// and the loss of the connection to the X server (the display is lost). Only for windows on X11;
// elsewhere nothing is watched.
#pragma once

#include <SDL.h>

namespace rasterlab::device::x11 {

// Called once the display is lost (after the one line on standard error); must not return.
using LostHandler = void (*)(void* context);

// Watches this window from now on.
void watch(SDL_Window* window, LostHandler lost, void* context);

// Whether something outside destroyed the window, and whether the display went away: after
// either, nothing may be drawn in it, and after the second nothing at all may be asked of X.
bool window_gone();
bool display_lost();

// An X event SDL passes on (SDL_SYSWMEVENT): the window's DestroyNotify marks it gone.
void look_at(const SDL_SysWMmsg& message);

}  // namespace rasterlab::device::x11
