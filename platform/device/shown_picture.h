// What the window shows besides the screen: the help overlay, the hidden page beside the shown
// one, the text cursor's blink, the lens, and the picture composed of them (at 4:3 when asked).
// The device says what goes into it; this keeps what the latest picture showed and where.
#pragma once

#include <cstdint>

#include "display_frame.h"
#include "lens.h"
#include "lens_pointer.h"

namespace rasterlab::device {

class ShownPicture {
 public:
  // RASTERLAB_ASPECT=1: every screen shown at 4:3.
  void set_aspect(bool four_by_three) { aspect_ = four_by_three; }

  bool help_shown() const { return help_shown_; }
  void toggle_help() { help_shown_ = !help_shown_; }
  bool hidden_shown() const { return hidden_shown_; }
  void toggle_hidden() { hidden_shown_ = !hidden_shown_; }

  // The backend ticks while it waits, so the text cursor can blink.
  void ticking() { cursor_blinks_ = true; }
  // Whether the text cursor is lit at `now`, where it is shown at all.
  bool cursor_lit(std::uint64_t now, bool shown) const;
  // As the latest picture shows it.
  bool cursor_drawn_lit() const { return cursor_drawn_lit_; }
  void set_cursor_drawn(bool lit) { cursor_drawn_lit_ = lit; }

  // The screen with the extras over it, as the window is to show it.
  Frame compose(const Frame& screen, const DisplayExtras& extras);
  // Where the screen lies in the latest picture: below the hidden page's band, or at the top.
  int screen_top() const { return screen_top_; }
  // Where the pages lay in the latest picture.
  const PictureLayout& layout() const { return layout_; }

  // The lens (Ctrl+F7), and the page pixel the window's pointer was last over.
  Lens& lens() { return lens_; }
  const Lens& lens() const { return lens_; }
  const LensTarget& lens_target() const { return lens_target_; }
  void set_lens_target(const LensTarget& target) { lens_target_ = target; }

 private:
  bool aspect_ = false;
  bool help_shown_ = false;
  bool hidden_shown_ = false;
  bool cursor_blinks_ = false;
  bool cursor_drawn_lit_ = false;
  int screen_top_ = 0;
  PictureLayout layout_;
  raster::Page composed_;
  Lens lens_;
  LensTarget lens_target_;
};

}  // namespace rasterlab::device
