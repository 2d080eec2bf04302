// The one device of the process, made of parts: the screen's state (screen.h), watching the
// drawing (drawing_watch.h), captures (captures.h), the journal (journaling.h) and replay
// (replay_mode.h), and the picture the window shows (shown_picture.h), over one backend that
// presents frames and delivers keys. The device joins them: it chooses the backend from the
// environment, tells each part what the others did, waits and presents. The public graphics and
// console functions are thin and reach the parts through it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "captures.h"
#include "drawing_watch.h"
#include "journaling.h"
#include "replay_mode.h"
#include "run_end.h"
#include "screen.h"
#include "shown_picture.h"
#include "stop_signals.h"

namespace rasterlab::device {

class Device final : public Host {
 public:
  // The device, created on first use from the environment.
  static Device& get() {
    static Device* device = new Device();  // never destroyed: the exit handler still needs it
    return *device;
  }

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  DrawingWatch& watch() { return watch_; }
  const DrawingWatch& watch() const { return watch_; }
  Journaling& journaling() { return journaling_; }
  const Journaling& journaling() const { return journaling_; }
  const ReplayMode& replay_mode() const { return replay_; }

  // Graphics mode: opens a mode and returns grOk or an error code (and keeps the reason for
  // grapherrormsg).
  int open_graphics(int width, int height, int pages);
  void close_graphics();
  const std::string& display_error() const { return display_error_; }
  void set_visual(int page) {
    if (screen_.set_visual(page)) watch_.flipped();
  }

  // Call after each drawing operation with the pixels it wrote (an estimate from its extent is
  // good enough): keeps a window up to date while a program draws, paces slow motion and holds
  // the drawing while paused.
  void drew(std::uint64_t pixels) {
    journaling_.note_drawn();
    screen_.mark_drawn(drawing_shown());
    if (watch_.watched()) watched_drawing(pixels);
    if (stop_signal() != 0) notice_stop();  // a program busy drawing still ends soon
    screen_.settle();  // while nothing watches, the next calls need tell the device nothing more
  }
  // Console text was written (on the text screen or over the graphics screen).
  void console_changed();
  // Console text goes to the terminal as well (no display could be opened).
  bool terminal_text() const { return backend_->text_only(); }

  // The journal on from now on (a fresh one), or off; the inline pixel calls follow.
  void start_journal();
  void stop_journal();
  // Replay mode on and off; public for tests that drive it in-process.
  void toggle_replay();
  std::vector<std::string> replay_lines() const override;
  // The help overlay's lines (Ctrl+F1), with the counters as they are now.
  std::vector<std::string> help_lines() const;
  // The lens (Ctrl+F7) on the pixel under the window's pointer; public for tests and the page.
  void pointer_moved(int x, int y) override;
  const Lens& lens() const { return picture_.lens(); }
  std::vector<std::string> lens_lines() const override;

  // Keyboard and clock.
  int read_key();
  bool key_waiting();
  void sleep(unsigned ms);
  std::uint64_t now_ms() { return backend_->now_ms(); }

  // Host.
  void push_key(std::uint8_t code) override { screen_.push_key(code); }
  Frame current_frame() override { return screen_.frame(); }
  Frame shown_frame() override { return displayed(current_frame()); }
  std::string screen_text() override;
  void write_snapshot(const std::string& name) override { captures_.write_snapshot(name, screen_); }
  void script_ended(bool blocking) override;
  void command(WindowCommand what) override;
  bool paused() const override { return watch_.paused(); }
  bool looking_at_keys() const override { return !pumping_while_drawing_; }
  bool replaying() const override { return replay_.on(); }
  void replay(ReplayKey key, int amount) override;
  void replay_point(int x, int y) override;
  void tick() override;
  void close_requested() override;
  [[noreturn]] void display_lost() override;

  // For unit tests that drive routines in-process: an empty key queue with nothing left to type
  // reads as "no key" at a poll instead of ending the run (a blocking read still ends it).
  void keep_running_without_keys() { keep_running_ = true; }

 private:
  Device();
  void watched_drawing(std::uint64_t pixels);
  // Whether what the program draws now shows: it draws on the visible page, or the window shows
  // the page drawn on or something that follows the drawing.
  bool drawing_shown() const {
    return screen_.active_index() == screen_.visual_index() || !screen_.graphics_open() || hidden_drawing_shown();
  }
  bool hidden_drawing_shown() const;
  void present_if_changed();
  void present_if_due();
  void pace(std::uint64_t pixels);
  void hold_while_paused();
  // The inline pixel calls write straight into the page exactly while nothing watches each write.
  void update_pixel_access() { screen_.allow_direct_writes(!journaling_.on() && !watch_.watched()); }
  void update_pacing() {
    watch_.update_pacing();
    update_pixel_access();
  }
  // Pictures are shown as the program draws while the display is live or a recording runs.
  void update_presenting() {
    watch_.set_presenting(live_ || captures_.recording());
    update_pixel_access();
  }
  // After any window command or replay key: the title, and the picture with what it changed.
  void show_changes();
  Frame displayed(const Frame& screen);
  // The window's picture with the lens added, looking at `screen` (page number `number`) or the
  // hidden page beside it.
  Frame with_lens(const Frame& shown, const raster::Page& screen, int number, const raster::Page* hidden,
                  int hidden_number);
  // Drawing on the page that is not shown, while slowed or paused: the window shows that page.
  bool showing_page_drawn() const;
  void toggle_recording();
  void toggle_source_lines();
  void stop_recording(bool report);
  void update_status();
  // After the program's end in a window: its last screen stays, the title saying how it ended,
  // until a key or the close button.
  void hold_last_screen(int status);
  // At exit, with the program's status (-1 where the C library does not tell it): final
  // snapshot, finish a recording, hold the last screen in a window, release the display.
  void finish(int status);
  // Ends the run after a stop signal, as the window's close button does (not while finishing).
  void notice_stop();
  // Waits of the window are cut into slices so that a stop signal is noticed within one.
  void wait_for_key();
  void wait_ms(unsigned ms);
  // A live display's wait until its clock reaches `deadline`, in the same slices.
  void wait_until(std::uint64_t deadline);

  std::unique_ptr<Backend> backend_;
  bool live_ = false;  // a real display that must be kept up to date while drawing
  std::string display_error_;
  std::string ran_out_waiting_, ran_out_polling_;  // said when the key script has run out
  bool keep_running_ = false;
  bool pumping_while_drawing_ = false;  // events handled between drawing calls, not at a key read
  RunEnd end_;

  Screen screen_;
  DrawingWatch watch_;
  Captures captures_;
  Journaling journaling_{screen_};
  ReplayMode replay_;
  ShownPicture picture_;
};

}  // namespace rasterlab::device
