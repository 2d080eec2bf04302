// The help overlay's account of the drawing.
#include "drawing_watch.h"

#include <rasterlab/instrument.h>

namespace rasterlab::device {

// Read from the instrumentation's own variable, not from counters_, so no DrawingWatch holds or
// resets it.
std::uint64_t DrawingWatch::deepest_fill() { return detail::deepest_nesting; }

// The per-second rates are recomputed only in presented(), so they keep their last values while no
// picture is shown; a replay's hold also reads as paused.
std::vector<std::string> DrawingWatch::counter_lines() const {
  return {
      "  speed             " + rate_text(pacer_.rate()) + (paused_ ? ", paused" : ""),
      "  pixels written    " + std::to_string(counters_.pixels_written()),
      "  deepest fill      " + std::to_string(deepest_fill()),
      "  page flips/s      " + std::to_string(counters_.flips_per_second()) +
          ", pictures/s " + std::to_string(counters_.presents_per_second()),
  };
}

}  // namespace rasterlab::device
