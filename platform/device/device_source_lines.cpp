// The device's side of the source lines (Ctrl+F3): in replay, the program's lines around the one
// that made the call shown, composed over the picture with the replay's own lines.
#include "device.h"

namespace rasterlab::device {

// Outside replay the choice is kept for the next replay, and the title says so.
void Device::toggle_source_lines() {
  replay_.toggle_source();
  if (!replay_.on()) {
    captures_.say(replay_.source_shown() ? "source lines on: replay (Ctrl+R) shows them" : "source lines off");
  }
}

}  // namespace rasterlab::device
