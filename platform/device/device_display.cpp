// What the window shows: the screen, or in its place the page being drawn or the page replayed,
// with the hidden page beside it, the help, the replay's lines, the text cursor and the lens. The
// device composes all of it, so that every backend that shows frames shows the same.
#include <string>

#include "device.h"
#include "display_frame.h"

namespace rasterlab::device {
namespace {

constexpr unsigned kBlinkMs = 267;  // the text cursor is lit, then dark, this long each
// The cursor's rows in a text cell of 16: two scan lines near its bottom, as the text screen had.
constexpr int kCursorTop = 13, kCursorRows = 2;

std::string page_label(int page, bool shown, bool drawn) {
  return "page " + std::to_string(page) + (shown ? ": shown" : ": hidden") + (drawn ? ", being drawn" : "");
}

}  // namespace

bool Device::showing_page_drawn() const {
  return graphics_open_ && page_count() > 1 && active_ != visual_ && (paused_ || pacer_.rate() != 0) && !replaying_ &&
         !hidden_shown_;
}

bool Device::text_cursor_lit(std::uint64_t now) const {
  return cursor_blinks_ && !graphics_open_ && !replaying_ && !holding_ && (now / kBlinkMs) % 2 == 0;
}

// The screen as the window shows it: at 4:3 when asked, with the extras.
Frame Device::displayed(const Frame& screen_now) {
  DisplayExtras extras;
  Frame screen = screen_now;
  int left_page = visual_;  // the page on the left, when the hidden one stands beside it
  const raster::Page* left = graphics_open_ ? &pages_[static_cast<std::size_t>(visual_)] : &text_frame_;
  cursor_drawn_lit_ = false;
  if (replaying_) {  // the replayed page in place of the screen, with the replay's lines over it
    const raster::Page& picture = replay_view_.picture();
    left = &picture;
    screen.pixels = picture.pixels.data();
    screen.width = picture.width;
    screen.height = picture.height;
    left_page = replay_view_.page();
    if (!graphics_open_) {  // the graphics screen closed before, over the text screen
      for (int i = 0; i < kScreenColours; ++i) screen.rgb[i] = ega_rgb(closed_palette_[i]);
      screen.temporary = true;
    }
    if (replay_lines_place_ != ReplayLines::kHidden) extras.footer = replay_lines();
    extras.footer_on_top = replay_lines_place_ == ReplayLines::kTop;
    extras.marker_x = pointer_x_;
    extras.marker_y = pointer_y_;
  } else if (showing_page_drawn()) {
    left = &pages_[static_cast<std::size_t>(active_)];
    left_page = active_;
    screen.pixels = left->pixels.data();
    extras.corner_label = "page " + std::to_string(active_) + " (hidden) being drawn; page " + std::to_string(visual_) +
                          " is shown";
  } else if (text_cursor_lit(backend_->now_ms())) {
    const console::TextScreen& text = screen_;
    if (text.row() <= console::TextScreen::kRows) {
      constexpr int kCell = 16;
      extras.cursor = ScreenBar{8 * (text.column() - 1), kCell * (text.row() - 1) + kCursorTop, 8, kCursorRows,
                                static_cast<std::uint8_t>(text.cell(text.column(), text.row()).attribute & 15)};
      cursor_drawn_lit_ = true;
    }
  }
  const int right_page = left_page == 0 ? 1 : 0;
  if (hidden_shown_ && graphics_open_ && page_count() > 1) {
    extras.hidden = &pages_[static_cast<std::size_t>(right_page)];
    extras.screen_label = replaying_ ? "page " + std::to_string(left_page) + ": replayed"
                                     : page_label(left_page, true, active_ == left_page);
    extras.hidden_label = page_label(right_page, right_page == visual_, active_ == right_page);
  }
  if (help_shown_) extras.help = help_lines();
  const bool composed = extras.hidden || help_shown_ || replaying_ || !extras.corner_label.empty() ||
                        extras.cursor.width > 0;
  Frame shown = composed ? compose_display(screen, extras, display_page_) : screen;
  display_screen_top_ = extras.hidden ? kLabelBand : 0;
  picture_layout_.screen = raster::Rect{0, display_screen_top_, screen.width - 1, display_screen_top_ + screen.height - 1};
  picture_layout_.hidden = extras.hidden ? raster::Rect{screen.width + kPageGap, kLabelBand,
                                                        screen.width + kPageGap + extras.hidden->width - 1,
                                                        kLabelBand + extras.hidden->height - 1}
                                         : raster::Rect{};
  // At 4:3 the screen's height becomes three quarters of its width; a band above it grows alike.
  if (settings_.aspect && screen.height > 0) shown.shown_height = shown.height * (screen.width * 3 / 4) / screen.height;
  if (lens_.place() == LensPlace::kOff) return shown;
  return with_lens(shown, *left, left_page, extras.hidden, right_page);
}

// Between waits' events: a message's time runs out, the cursor blinks.
void Device::tick() {
  cursor_blinks_ = true;
  if (!live_) return;
  const std::uint64_t now = backend_->now_ms();
  if (!message_.empty() && now >= message_until_) {
    message_.clear();
    update_status();
  }
  if (text_cursor_lit(now) != cursor_drawn_lit_ && !graphics_open_) backend_->present(displayed(current_frame()));
}

}  // namespace rasterlab::device
