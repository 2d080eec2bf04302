// The one device of the process: graphics mode, pages, palette, drawing state, the text screen,
// the key queue, the clock and presentation through a backend. The public graphics and console
// functions are thin and forward here.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <rasterlab/instrument.h>
#include <rasterlab/pixel_access.h>

#include "../capture/gif_recorder.h"
#include "../console/text_screen.h"
#include "../raster/canvas.h"
#include "../raster/line.h"
#include "../text/text_render.h"
#include "backend.h"
#include "journal.h"
#include "lens.h"
#include "lens_pointer.h"
#include "replay_gif.h"
#include "replay_view.h"
#include "run_settings.h"
#include "speed.h"
#include "stop_signals.h"

namespace rasterlab::device {

struct Viewport {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool clip = true;
};

// Everything initgraph resets.
struct GraphicsState {
  int colour = 15;
  int background = 0;
  int line_style = 0;
  std::uint16_t line_pattern = 0xFFFF;
  int thickness = 1;
  bool xor_lines = false;
  int fill_pattern = 1;
  int fill_colour = 15;
  std::array<std::uint8_t, 8> user_fill{};
  int xasp = 10000, yasp = 10000;
  Viewport viewport;
  int cp_x = 0, cp_y = 0;  // current position, viewport-relative
  text::TextStyle text_style;
  int justify_h = 0, justify_v = 2;
};

// Standard colour i of the 16, as one of the 64 EGA colours.
inline constexpr std::array<std::uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                                  56, 57, 58, 59, 60, 61, 62, 63};
std::uint32_t ega_rgb(int ega_colour);  // 0xRRGGBB of one of the 64 EGA colours

class Device final : public Host {
 public:
  // The device, created on first use from the environment.
  static Device& get() {
    static Device* device = new Device();  // never destroyed: the exit handler still needs it
    return *device;
  }

  // Graphics mode.
  bool graphics_open() const { return graphics_open_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int page_count() const { return static_cast<int>(pages_.size()); }
  // Opens a mode; returns grOk or an error code (and sets the reason for grapherrormsg).
  int open_graphics(int width, int height, int pages);
  void close_graphics();
  const std::string& display_error() const { return display_error_; }

  GraphicsState& state() { return state_; }
  const GraphicsState& state() const { return state_; }
  int& result_code() { return result_code_; }

  raster::Page& active_page() { return pages_[active_]; }
  int active_index() const { return active_; }
  int visual_index() const { return visual_; }
  void set_active(int page) {
    active_ = page;
    target_changed();
  }
  void set_visual(int page);
  std::array<std::uint8_t, 16>& palette() { return palette_; }
  void palette_changed();

  // The active page seen through the viewport: origin at its corner, clipped to it when clipping
  // is on, always to the page.
  const raster::Canvas& canvas() {
    if (!canvas_valid_) refresh_canvas();
    return canvas_;
  }
  // Call after the viewport changed: the canvas is kept between calls, not rebuilt for each.
  void viewport_changed() { target_changed(); }
  // The current colour, line style, thickness and write mode as the line primitives take them.
  raster::Pen pen() const {
    static constexpr std::uint16_t kStylePatterns[] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};
    return raster::Pen{static_cast<std::uint8_t>(state_.colour & 15),
                       state_.line_style == 4 ? state_.line_pattern : kStylePatterns[state_.line_style & 3],
                       state_.thickness, state_.xor_lines};
  }

  // Call after each drawing operation with the pixels it wrote (an estimate from its extent is
  // good enough): keeps a window up to date while a program draws, paces slow motion and holds
  // the drawing while paused.
  void drew(std::uint64_t pixels) {
    note_drawn();
    changed_ = true;
    if (watched()) watched_drawing(pixels);
    if (stop_signal() != 0) notice_stop();  // a program busy drawing still ends soon
  }
  // The same with an estimate computed only when something uses it: at full speed with no
  // window and no recording a drawing call costs no arithmetic for it.
  template <class Estimate>
  void drew_estimated(const Estimate& pixels) {
    note_drawn();
    changed_ = true;
    if (watched()) watched_drawing(pixels());
    if (stop_signal() != 0) notice_stop();
  }
  // The journal of drawing, kept in a window (for replay) and for a replay GIF. Each public
  // drawing call tests journaling() once; when it is on, the call opens its entry with
  // journal_begin, names the regions it may have touched (absolute page coordinates) and closes
  // it with journal_end.
  bool journaling() const { return journaling_; }
  Journal& journal_begin(const char* name, std::initializer_list<int> args, const char* text = nullptr);
  void journal_end();
  // Before a call whose changes the journal takes with old indices read from the page: anything
  // drawn outside a journaled call is swept into an entry of its own first (journaling() only).
  Journal& journal_ahead() {
    if (journal_dirty_) journal_sync("unjournaled drawing");
    return *journal_;
  }
  // A log for the primitives of the call about to be journaled to fill (journaling() only).
  raster::WriteLog& journal_log() { return journal_ahead().empty_log(); }
  // Anything drawn outside a journaled call (console text in graphics mode) becomes an entry of
  // its own under this name.
  void journal_sync(const char* name);
  void start_journal();  // a fresh journal from now on, whatever the settings say
  void stop_journal() {
    journaling_ = false;
    update_pixel_access();
  }
  const Journal* journal() const { return journal_.get(); }
  // The program routine that drawing calls belong to: innermost first.
  void enter_routine(const char* name) { routines_.push_back(name); }
  void leave_routine() {
    if (!routines_.empty()) routines_.pop_back();
  }
  const char* routine() const { return routines_.empty() ? nullptr : routines_.back(); }

  // Replay mode in the window; public for tests that drive it in-process.
  bool replaying() const override { return replaying_; }
  void replay(ReplayKey key, int amount) override;
  void replay_point(int x, int y) override;
  const ReplayView& replay_view() const { return replay_view_; }
  void toggle_replay();
  std::vector<std::string> replay_lines() const;
  // Where the replay's lines stand over the picture (Tab moves them).
  enum class ReplayLines { kBottom, kTop, kHidden };
  ReplayLines replay_lines_place() const { return replay_lines_place_; }
  // The help overlay's lines (Ctrl+F1), with the counters as they are now.
  std::vector<std::string> help_lines() const;
  // The lens (Ctrl+F7) on the pixel under the window's pointer; public for tests and the page.
  void pointer_moved(int x, int y) override;
  const Lens& lens() const { return lens_; }

  // Whether drawing operations are worth counting exactly where that costs time (flood fills):
  // only while someone can see the counters.
  bool counting() const { return presenting_; }
  // The deepest nesting a fill of the program has reached, for the counters.
  std::uint64_t deepest_fill() const { return detail::deepest_nesting; }

  // Console.
  console::TextScreen& screen() { return screen_; }
  // Console text goes to the terminal as well (no display could be opened).
  bool terminal_text() const { return terminal_text_; }
  void console_changed();

  // Keyboard and clock.
  int read_key();
  bool key_waiting();
  void sleep(unsigned ms);
  std::uint64_t now_ms() { return backend_->now_ms(); }

  // Host.
  void push_key(std::uint8_t code) override { keys_.push_back(code); }
  Frame current_frame() override;
  Frame shown_frame() override { return displayed(current_frame()); }
  void write_snapshot(const std::string& name) override;
  void script_ended(bool blocking) override;
  void command(WindowCommand what) override;
  bool paused() const override { return paused_; }
  bool looking_at_keys() const override { return !pumping_while_drawing_; }
  void tick() override;
  void close_requested() override;
  [[noreturn]] void display_lost() override;

  // For unit tests that drive routines in-process: an empty key queue with nothing left to type
  // reads as "no key" at a poll instead of ending the run (a blocking read still ends it).
  void keep_running_without_keys() { keep_running_ = true; }
  void clear_keys() { keys_.clear(); }

 private:
  friend class DrawCall;  // asks watched() before it estimates a call's pixels
  Device();
  void present_if_changed();
  void present_if_due();
  void pace(std::uint64_t pixels);
  void hold_while_paused();
  void update_pacing() {
    pacing_ = paused_ || pacer_.rate() != 0;
    update_pixel_access();
  }
  // Someone sees the drawing as it happens (a window or a recording) or slows it down: only then
  // are the pixels drawn counted, paced and presented.
  bool watched() const { return presenting_ || pacing_; }
  void watched_drawing(std::uint64_t pixels);
  const raster::Page& visible_page();
  capture::Palette screen_palette() const;
  Frame displayed(const Frame& screen);
  // The window's picture with the lens added, looking at `screen` (page number `number`) or the
  // hidden page beside it.
  Frame with_lens(const Frame& shown, const raster::Page& screen, int number, const raster::Page* hidden,
                  int hidden_number);
  // Drawing on the page that is not shown, while slowed or paused: the window shows that page.
  bool showing_page_drawn() const;
  bool text_cursor_lit(std::uint64_t now) const;
  // After the program's end in a window: its last screen stays, the title saying how it ended,
  // until a key or the close button.
  void hold_last_screen(int status);
  void take_screenshot();
  void toggle_recording();
  bool start_recording(const std::string& path, std::string& error);
  void stop_recording(bool report);
  void say(const std::string& message);
  void update_status();
  void open_journal_for_mode();
  // Drawing that the journal has not recorded (anything but a journaled call) leaves the pages to
  // be compared with its copies at the next sync.
  void note_drawn() {
    journal_dirty_ = journal_dirty_ || !journal_recorded_;
    journal_recorded_ = false;
  }
  std::string replay_status() const;
  // At exit, with the program's status (-1 where the C library does not tell it): final
  // snapshot, finish a recording, hold the last screen in a window, release the display.
  void finish(int status);
  // Ends the run after a stop signal, as the window's close button does (not while finishing).
  void notice_stop();
  // Waits of the window are cut into slices so that a stop signal is noticed within one.
  void wait_for_key();
  void wait_ms(unsigned ms);
  // A file that could not be written: said on standard error, and the run ends with
  // kWriteFailedStatus.
  void write_failed(const std::string& what, const std::string& error);
  bool write_failed_ = false;
  bool finishing_ = false;

  RunSettings settings_;
  std::unique_ptr<Backend> backend_;
  bool live_ = false;  // a real display that must be kept up to date while drawing
  bool presenting_ = false;  // live, or recording: pictures are shown as the program draws
  bool terminal_text_ = false;
  std::string display_error_;
  std::string snapshot_dir_;
  std::string ran_out_waiting_, ran_out_polling_;  // said when the key script has run out

  bool graphics_open_ = false;
  int width_ = 0, height_ = 0;
  std::vector<raster::Page> pages_;
  int active_ = 0, visual_ = 0;
  raster::Canvas canvas_;  // the active page through the viewport, valid while canvas_valid_
  bool canvas_valid_ = false;
  void refresh_canvas();
  void target_changed() {
    canvas_valid_ = false;
    update_pixel_access();
  }
  // Lets the inline pixel calls write straight into the page exactly while nothing watches.
  void update_pixel_access();
  std::array<std::uint8_t, 16> palette_ = kDefaultPalette;
  GraphicsState state_;
  int result_code_ = 0;

  console::TextScreen screen_;
  raster::Page text_frame_;  // the text screen drawn for presentation

  std::deque<std::uint8_t> keys_;
  bool keep_running_ = false;
  bool changed_ = true;
  std::uint64_t last_present_ = 0;
  unsigned draw_calls_ = 0;
  unsigned idle_polls_ = 0;  // polls that found no key with nothing drawn in between

  // Slow motion, pause and single steps.
  Pacer pacer_;
  bool pacing_ = false;
  bool paused_ = false;
  bool step_ = false;

  // What the window shows besides the screen, and the title bar.
  bool help_shown_ = false;
  bool hidden_shown_ = false;
  bool cursor_blinks_ = false;  // the backend ticks, so the text cursor can blink
  bool pumping_while_drawing_ = false;  // events handled between drawing calls, not at a key read
  bool cursor_drawn_lit_ = false;  // as the latest picture shows it
  int display_screen_top_ = 0;  // where the screen lies in the window's picture (below a band)
  int ended_status_ = -1;  // the status the program ended with, once it has
  bool holding_ = false, hold_dismissed_ = false;
  raster::Page display_page_;
  std::string message_;  // the latest capture's news, shown for a while
  std::uint64_t message_until_ = 0;
  std::string status_;

  std::unique_ptr<capture::GifRecorder> recorder_;

  // The journal, replay mode and the replay GIF.
  bool journaling_ = false;
  bool journal_dirty_ = false;  // drawn since the last sync
  bool journal_recorded_ = false;  // the drawing just reported was a journaled call
  std::unique_ptr<Journal> journal_;
  std::unique_ptr<ReplayGif> replay_gif_;
  std::vector<const char*> routines_;
  bool replaying_ = false;
  bool paused_before_replay_ = false;
  ReplayView replay_view_;
  int pointer_x_ = -1, pointer_y_ = -1;  // the pixel asked about; -1 none yet
  raster::Page replay_frame_;
  ReplayLines replay_lines_place_ = ReplayLines::kBottom;
  // The lens, the page pixel it looks at, and where the pages lay in the latest picture.
  Lens lens_;
  LensTarget lens_target_;
  PictureLayout picture_layout_;
  // The pages and palette of the graphics mode last closed, for replay over text mode.
  std::vector<raster::Page> closed_pages_;
  std::array<std::uint8_t, 16> closed_palette_ = kDefaultPalette;

  // Counters.
  std::uint64_t pixels_written_ = 0;
  unsigned flips_ = 0, presents_ = 0;  // in the second that began at rate_since_
  unsigned flips_per_second_ = 0, presents_per_second_ = 0;
  std::uint64_t rate_since_ = 0;
};

}  // namespace rasterlab::device
