// SDL2 opened with dlopen at the first window.
#include "sdl_library.h"

#include <dlfcn.h>

namespace rasterlab::sdl {

#define RASTERLAB_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
RASTERLAB_SDL_FUNCTIONS(RASTERLAB_SDL_POINTER)
#undef RASTERLAB_SDL_POINTER

namespace {

constexpr const char* kLibrary = "libSDL2-2.0.so.0";  // the run-time library's soname

template <typename Function>
void find(void* library, const char* symbol, Function& function, std::string& missing) {
  function = reinterpret_cast<Function>(dlsym(library, symbol));
  if (!function) missing += (missing.empty() ? "" : ", ") + std::string(symbol);
}

}  // namespace

bool load(std::string& error) {
  static bool loaded = false;
  if (loaded) return true;
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = dlerror();
    error = std::string("cannot load SDL2 for the window (") + (reason ? reason : kLibrary) + ")";
    return false;
  }
  std::string missing;
#define RASTERLAB_SDL_FIND(name) find(library, "SDL_" #name, name, missing);
  RASTERLAB_SDL_FUNCTIONS(RASTERLAB_SDL_FIND)
#undef RASTERLAB_SDL_FIND
  if (!missing.empty()) {
    dlclose(library);
    error = std::string(kLibrary) + " is too old for the window: it lacks " + missing;
    return false;
  }
  loaded = true;  // kept open for the rest of the process: SDL's threads and timers run in it
  return true;
}

}  // namespace rasterlab::sdl
