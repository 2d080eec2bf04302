// The picture the window shows: the screen itself, or the screen with the hidden video page
// beside it and the help overlay over it. Snapshots, screenshots and recordings never see these
// extras.
#pragma once

#include <string>
#include <vector>

#include "../raster/canvas.h"
#include "backend.h"

namespace rasterlab::device {

struct DisplayExtras {
  const raster::Page* hidden = nullptr;  // shown to the right of the screen, through its palette
  std::vector<std::string> help;         // UTF-8 lines of the overlay; empty for none
  std::vector<std::string> footer;       // UTF-8 lines over the bottom of the screen (replay)
  int marker_x = -1, marker_y = -1;      // a pixel of the screen marked with a cross; -1 none
};

// Pixels between the screen and the hidden page.
inline constexpr int kPageGap = 8;

// Composes the screen and its extras into `out` and returns a frame showing it (pointing into
// `out`). Overlay pixels use the fixed colours 16-31.
Frame compose_display(const Frame& screen, const DisplayExtras& extras, raster::Page& out);

}  // namespace rasterlab::device
