// The picture the window shows: the screen itself, or the screen with the window's extras: the
// hidden video page beside it under a band that names both, a label over its corner, the help
// overlay, the replay's lines, pointer and source lines, the text cursor. Snapshots, screenshots and recordings
// never see these extras.
#pragma once

#include <string>
#include <vector>

#include "../raster/canvas.h"
#include "backend.h"
#include "source_panel.h"

namespace rasterlab::device {

// A filled rectangle of the screen in one of its own colours (the text cursor); none when empty.
struct ScreenBar {
  int left = 0, top = 0, width = 0, height = 0;
  std::uint8_t colour = 0;
};

struct DisplayExtras {
  const raster::Page* hidden = nullptr;  // shown to the right of the screen, through its palette
  std::string screen_label, hidden_label;  // with the hidden page: the band's words over each
  std::string corner_label;              // one line over the screen's top-left corner; empty none
  std::vector<std::string> help;         // UTF-8 lines of the overlay; empty for none
  std::vector<std::string> footer;       // UTF-8 lines across the screen (replay)
  bool footer_on_top = false;            // across its top rather than its bottom
  SourcePanel source;                    // across the side the footer is not on; no lines none
  int marker_x = -1, marker_y = -1;      // a pixel of the screen marked with a cross; -1 none
  ScreenBar cursor;
};

// Pixels between the screen and the hidden page, and the height of the band above both.
inline constexpr int kPageGap = 8;
inline constexpr int kLabelBand = 16;

// Composes the screen and its extras into `out` and returns a frame showing it (pointing into
// `out`). The screen's top-left corner is at (0, kLabelBand) with the hidden page, else (0, 0).
// Overlay pixels use the fixed colours 16-31; the help overlay's text is the largest of the
// 8 x 16, 8 x 14 and 8 x 8 fonts at which all its lines fit on the screen.
Frame compose_display(const Frame& screen, const DisplayExtras& extras, raster::Page& out);

// The cell height the help overlay uses for so many lines on a screen of that height.
int help_cell_height(std::size_t lines, int screen_height);

}  // namespace rasterlab::device
