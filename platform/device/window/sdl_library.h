// SDL2's functions, looked up in libSDL2 when the first window opens, so a headless run never
// maps SDL2 and the libraries it pulls in (some fifty, a few milliseconds of every start).
// The window code calls them as sdl::Name for SDL_Name.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

#define RASTERLAB_SDL_FUNCTIONS(X)                                                                \
  X(AddTimer) X(CreateRenderer) X(CreateTexture) X(CreateWindow) X(Delay) X(DestroyRenderer)      \
  X(DestroyTexture) X(DestroyWindow) X(EventState) X(GetCurrentVideoDriver)                       \
  X(GetDisplayUsableBounds) X(GetError) X(GetHint) X(GetRendererInfo) X(GetRendererOutputSize)    \
  X(GetRGB) X(GetTicks64) X(GetWindowBordersSize) X(GetWindowDisplayIndex) X(GetWindowFlags)      \
  X(GetWindowFromID) X(GetWindowID) X(GetWindowPosition) X(GetWindowSize) X(GetWindowSurface)     \
  X(GetWindowTitle) X(GetWindowWMInfo) X(InitSubSystem) X(LockTexture) X(PollEvent) X(PushEvent)  \
  X(Quit) X(QuitSubSystem) X(RenderClear) X(RenderCopy) X(RenderPresent) X(RenderSetIntegerScale) \
  X(RenderSetLogicalSize) X(SetHint) X(SetHintWithPriority) X(SetRenderDrawColor)                 \
  X(SetTextureBlendMode) X(SetWindowFullscreen) X(SetWindowMinimumSize) X(SetWindowPosition)      \
  X(SetWindowSize) X(SetWindowTitle) X(ShowWindow) X(StartTextInput) X(UnlockTexture)             \
  X(UpdateTexture) X(strlcpy)

namespace rasterlab::sdl {

#define RASTERLAB_SDL_POINTER(name) extern decltype(&::SDL_##name) name;
RASTERLAB_SDL_FUNCTIONS(RASTERLAB_SDL_POINTER)
#undef RASTERLAB_SDL_POINTER

// Loads libSDL2 once and finds every function above; false with the reason when the library is
// missing or lacks one of them (the functions are then not to be called).
bool load(std::string& error);

}  // namespace rasterlab::sdl
