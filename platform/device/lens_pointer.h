// Where the lens looks: the pixel of a page that the window's pointer is over. The window's
// picture holds the screen and, with Ctrl+F2, the hidden page beside it; over anything else (the
// lens itself, the gap between the pages, the band above them) the lens keeps looking where it
// did, so that the pointer can go over to the lens without moving it.
#pragma once

#include "../raster/canvas.h"

namespace rasterlab::device {

// Where the pages lie in the window's picture, as the latest picture laid them out.
struct PictureLayout {
  raster::Rect screen;  // the screen, or the page shown in its place
  raster::Rect hidden;  // the hidden page beside it; empty when it is not shown
};

struct LensTarget {
  bool on_hidden = false;  // a pixel of the hidden page beside the screen, not of the screen
  int x = -1, y = -1;      // of that page; -1 before the pointer was first over a page
  bool operator==(const LensTarget&) const = default;
};

// The target for the pointer at (x, y) of the window's picture: `current` over no page.
LensTarget lens_target_at(const PictureLayout& layout, int x, int y, const LensTarget& current);

}  // namespace rasterlab::device
