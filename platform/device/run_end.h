// The end of a run: how the title bar tells that the program has ended while its window stays,
// and where the device stands in ending.
#pragma once

#include <string>

namespace rasterlab::device {

// "ended with status 106; any key closes the window"
std::string end_text(int status);

struct RunEnd {
  int status = -1;         // the status the program ended with, once it has
  bool finishing = false;  // the exit handler runs: a stop signal waits for it
  bool holding = false;    // the last screen stays in the window until a key or the close button
  bool dismissed = false;  // the close button ended that wait
};

}  // namespace rasterlab::device
