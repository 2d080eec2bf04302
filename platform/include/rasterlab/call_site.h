// Where in a program a drawing call was made. Every public drawing call takes one as a defaulted
// last argument, so `line(0, 0, 10, 10)` carries its own file and line without the program
// saying so; the journal keeps them for the replay, the lens and the journal's table. A helper
// that draws for its caller may take one the same way and pass it on, and its caller's line is
// the one named:
//
//   void plot(int x, int y, rasterlab::CallSite site = rasterlab::CallSite::here()) {
//     putpixel(x, y, 15, site);
//   }
#pragma once

namespace rasterlab {

struct CallSite {
  const char* file = nullptr;  // as the build names it: from the project's root for its programs
  unsigned line = 0;

  // The place of the call in whose default argument this stands. The compiler's builtins, not
  // std::source_location: every compiler the project builds with has them, not every library
  // that header.
  static constexpr CallSite here(const char* f = __builtin_FILE(), unsigned l = __builtin_LINE()) { return {f, l}; }
};

}  // namespace rasterlab
