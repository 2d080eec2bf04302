// Counters and names a program may feed so that the window's overlay (Ctrl+F1) and its replay
// (Ctrl+R) show what its algorithm does. Calling them changes nothing on the screen.
//
//   void Rc4(int16 x, int16 y, int16 BkCol, int16 RegCol) {
//     rasterlab::Routine here("Rc4");  // the replay says "putpixel(420, 150, 9) in Rc4"
//     ...
//     rasterlab::note_nesting_depth(pending.size());  // after each push of a recursive fill
//   }
#pragma once

#include <cstddef>

namespace rasterlab {

namespace detail {
inline std::size_t deepest_nesting = 0;  // read by the device for its overlay
}  // namespace detail

// The current nesting depth of a recursive algorithm; the overlay shows the deepest so far.
// Inline, because a fill tells it after every step.
inline void note_nesting_depth(std::size_t depth) {
  if (depth > detail::deepest_nesting) detail::deepest_nesting = depth;
}

// While it lives, the drawing calls made belong to the named routine (the innermost one, when
// routines call each other). The name must outlive it: a string literal.
class Routine {
 public:
  explicit Routine(const char* name);
  ~Routine();
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
};

}  // namespace rasterlab
