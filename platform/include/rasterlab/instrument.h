// Counters a program may feed so that the window's overlay (Ctrl+F1) shows what its algorithm
// does. Calling them changes nothing on the screen.
//
//   rasterlab::note_nesting_depth(pending.size());  // after each push of a recursive fill
#pragma once

#include <cstddef>

namespace rasterlab {

// The current nesting depth of a recursive algorithm; the overlay shows the deepest so far.
void note_nesting_depth(std::size_t depth);

}  // namespace rasterlab
