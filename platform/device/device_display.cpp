// What the window shows: the screen, or in its place the page being drawn or the page replayed,
// with the hidden page beside it, the help, the replay's lines, the text cursor and the lens. The
// device composes all of it, so that every backend that shows frames shows the same.
#include <string>

#include "device.h"

namespace rasterlab::device {
namespace {

// The cursor's rows in a text cell of 16: two scan lines near its bottom, as the text screen had.
constexpr int kCursorTop = 13, kCursorRows = 2;

std::string page_label(int page, bool shown, bool drawn) {
  return "page " + std::to_string(page) + (shown ? ": shown" : ": hidden") + (drawn ? ", being drawn" : "");
}

}  // namespace

bool Device::showing_page_drawn() const {
  return screen_.graphics_open() && screen_.page_count() > 1 && screen_.active_index() != screen_.visual_index() &&
         watch_.slowed_or_paused() && !replay_.on() && !picture_.hidden_shown();
}

// Drawing on the page not shown still shows while the window shows that page (slow motion, the
// hidden page beside) or anything that follows the drawing: the replay, the help's counters, the
// lens.
bool Device::hidden_drawing_shown() const {
  return showing_page_drawn() || picture_.hidden_shown() || picture_.help_shown() || replay_.on() ||
         picture_.lens().place() != LensPlace::kOff;
}

// The screen as the window shows it: at 4:3 when asked, with the extras.
Frame Device::displayed(const Frame& screen_now) {
  DisplayExtras extras;
  Frame screen = screen_now;
  const int active = screen_.active_index(), visual = screen_.visual_index();
  int left_page = visual;  // the page on the left, when the hidden one stands beside it
  picture_.set_cursor_drawn(false);
  if (replay_.on()) {  // the replayed page in place of the screen, with the replay's lines over it
    const raster::Page& replayed = replay_.view().picture();
    screen.pixels = replayed.pixels.data();
    screen.width = replayed.width;
    screen.height = replayed.height;
    left_page = replay_.view().page();
    if (!screen_.graphics_open()) {  // the graphics screen closed before, over the text screen
      for (int i = 0; i < kScreenColours; ++i) screen.rgb[i] = ega_rgb(replay_.closed_palette()[i]);
      screen.temporary = true;
    }
    if (replay_.lines_place() != ReplayMode::Lines::kHidden) extras.footer = replay_lines();
    extras.footer_on_top = replay_.lines_place() == ReplayMode::Lines::kTop;
    extras.marker_x = replay_.pointer_x();
    extras.marker_y = replay_.pointer_y();
    if (replay_.source_shown()) extras.source = replay_.source_lines(*journaling_.journal());
  } else if (showing_page_drawn()) {
    left_page = active;
    screen.pixels = screen_.page(active).pixels.data();
    extras.corner_label = "page " + std::to_string(active) + " (hidden) being drawn; page " + std::to_string(visual) +
                          " is shown";
  } else if (picture_.cursor_lit(backend_->now_ms(), !screen_.graphics_open() && !end_.holding)) {
    const console::TextScreen& text = screen_.text();
    if (text.row() <= console::TextScreen::kRows) {
      constexpr int kCell = 16;
      extras.cursor = ScreenBar{8 * (text.column() - 1), kCell * (text.row() - 1) + kCursorTop, 8, kCursorRows,
                                static_cast<std::uint8_t>(text.cell(text.column(), text.row()).attribute & 15)};
      picture_.set_cursor_drawn(true);
    }
  }
  const int right_page = left_page == 0 ? 1 : 0;
  if (picture_.hidden_shown() && screen_.graphics_open() && screen_.page_count() > 1) {
    extras.hidden = &screen_.page(right_page);
    extras.screen_label = replay_.on() ? "page " + std::to_string(left_page) + ": replayed"
                                       : page_label(left_page, true, active == left_page);
    extras.hidden_label = page_label(right_page, right_page == visual, active == right_page);
  }
  if (picture_.help_shown()) extras.help = help_lines();
  const Frame shown = picture_.compose(screen, extras);
  if (picture_.lens().place() == LensPlace::kOff) return shown;
  // The page the screen shows: replayed, being drawn, visible, or the text screen, drawn already
  // for `screen_now` (a current frame).
  const raster::Page& left = replay_.on()                 ? replay_.view().picture()
                             : screen_.graphics_open()    ? screen_.page(left_page)
                                                          : screen_.drawn_text();
  return with_lens(shown, left, left_page, extras.hidden, right_page);
}

// Between waits' events: a message's time runs out, the cursor blinks.
void Device::tick() {
  picture_.ticking();
  if (!live_) return;
  const std::uint64_t now = backend_->now_ms();
  if (captures_.message_expired(now)) update_status();
  const bool lit = picture_.cursor_lit(now, !screen_.graphics_open() && !replay_.on() && !end_.holding);
  if (lit != picture_.cursor_drawn_lit() && !screen_.graphics_open()) backend_->present(displayed(current_frame()));
}

}  // namespace rasterlab::device
