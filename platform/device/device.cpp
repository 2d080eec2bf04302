// The device: chooses its backend from the environment, owns pages and the key queue, presents the
// visible screen and writes snapshots.
#include "device.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "../capture/png_file.h"
#include "output_file.h"
#include "headless/key_script_source.h"
#include "terminal/terminal_backend.h"
#ifdef __EMSCRIPTEN__
#include "web/web_backend.h"
#endif

namespace rasterlab::device {
namespace {

constexpr unsigned kPresentIntervalMs = 16;
constexpr unsigned kPauseSliceMs = 20;  // while paused, events are looked at this often
constexpr unsigned kStopCheckMs = 5;    // a window's waits look for a stop signal this often

std::string env_or(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value ? value : fallback;
}

bool has_display() {
#ifdef __EMSCRIPTEN__
  return true;  // in a browser the window is the page's canvas
#endif
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// The headless and terminal backends fail only on bad settings, such as a malformed key script.
void open_or_stop(Backend& backend) {
  std::string error;
  if (!backend.open(error)) {
    std::fprintf(stderr, "rasterlab: %s\n", error.c_str());
    std::exit(2);
  }
}

}  // namespace

std::uint32_t ega_rgb(int ega_colour) {
  // Bits 0-2 are the strong blue, green and red (2/3), bits 3-5 the weak ones (1/3).
  const auto channel = [ega_colour](int strong, int weak) {
    return static_cast<std::uint32_t>(((ega_colour >> strong) & 1) * 0xAA + ((ega_colour >> weak) & 1) * 0x55);
  };
  return (channel(2, 5) << 16) | (channel(1, 4) << 8) | channel(0, 3);
}

Device::Device() {
  std::string error;
  if (!read_run_settings(settings_, error)) {
    std::fprintf(stderr, "rasterlab: %s\n", error.c_str());
    std::exit(2);
  }
#ifndef __EMSCRIPTEN__
  install_stop_signals();
#endif
  snapshot_dir_ = env_or("RASTERLAB_SNAPSHOTS", "");
  // A key script is typed headless; without a display a run is headless too, and says so when
  // it stops for want of keys.
  KeyScriptSource keys;
  std::string display;
  const char* asked = std::getenv("RASTERLAB_DISPLAY");
  if (!read_key_script_source(keys, error) || !choose_display(asked, has_display(), keys, display, error)) {
    std::fprintf(stderr, "rasterlab: %s\n", error.c_str());
    std::exit(2);
  }
  const bool no_display = !asked && !has_display();
  ran_out_waiting_ = script_ran_out_message(program_invocation_short_name, keys, no_display, true);
  ran_out_polling_ = script_ran_out_message(program_invocation_short_name, keys, no_display, false);
  if (display == "headless") {
    backend_ = make_headless_backend(keys.text, !keys.from_file);
    open_or_stop(*backend_);
  } else if (display == "window") {
#ifdef __EMSCRIPTEN__
    backend_ = make_web_backend();
#else
    backend_ = make_window_backend(settings_.window);
#endif
    if (backend_->open(display_error_)) {
      live_ = true;
    } else {
      backend_.reset();
    }
    if (!backend_) {
      backend_ = make_terminal_backend();
      terminal_text_ = true;
      open_or_stop(*backend_);
    }
  } else {
    std::fprintf(stderr, "rasterlab: RASTERLAB_DISPLAY is '%s'; it must be 'window' or 'headless'\n",
                 display.c_str());
    std::exit(2);
  }
  pacer_.set_rate(settings_.slow);
  update_pacing();
  if (!settings_.record.empty() && !start_recording(settings_.record, error)) {
    std::fprintf(stderr, "rasterlab: RASTERLAB_RECORD: %s\n", error.c_str());
    std::exit(kWriteFailedStatus);
  }
  presenting_ = live_ || recorder_;
  update_pixel_access();
  if (!settings_.replay_gif.empty()) {
    replay_gif_ = std::make_unique<ReplayGif>();
    if (!replay_gif_->open(settings_.replay_gif, settings_.replay_every, error)) {
      std::fprintf(stderr, "rasterlab: RASTERLAB_REPLAY_GIF: %s\n", error.c_str());
      std::exit(kWriteFailedStatus);
    }
  }
  // The journal costs memory and time: kept where replay can use it, unless turned off.
  if (settings_.journal == 1 || replay_gif_ || (settings_.journal == -1 && live_)) start_journal();
  update_status();
#ifdef __GLIBC__
  on_exit([](int status, void*) { Device::get().finish(status); }, nullptr);
#else
  std::atexit([] { Device::get().finish(-1); });
#endif
}

int Device::open_graphics(int width, int height, int pages) {
  if (terminal_text_) return -2;  // grNotDetected: no display to draw on
  width_ = width;
  height_ = height;
  pages_.assign(static_cast<std::size_t>(pages), raster::Page(width, height));
  active_ = visual_ = 0;
  palette_ = kDefaultPalette;
  state_ = GraphicsState{};
  state_.viewport = Viewport{0, 0, width - 1, height - 1, true};
  canvas_valid_ = false;
  graphics_open_ = true;
  changed_ = true;
  open_journal_for_mode();
  update_pixel_access();
  return 0;
}

void Device::close_graphics() {
  journal_sync("text");
  replaying_ = false;
  graphics_open_ = false;
  // The journal's drawing can still be replayed over text mode: from these pages, as they are now.
  if (journaling_ && journal_ && journal_->ready()) {
    closed_pages_ = std::move(pages_);
    closed_palette_ = palette_;
  } else {
    closed_pages_.clear();
  }
  pages_.clear();
  canvas_valid_ = false;
  width_ = height_ = 0;
  changed_ = true;
  update_pixel_access();
}

void Device::set_visual(int page) {
  if (page != visual_) ++flips_;
  visual_ = page;
  changed_ = true;
}

void Device::palette_changed() { changed_ = true; }

void Device::refresh_canvas() {
  raster::Page& page = pages_[active_];
  const Viewport& vp = state_.viewport;
  raster::Rect clip{0, 0, page.width - 1, page.height - 1};
  if (vp.clip) {
    clip.left = std::max(clip.left, vp.left);
    clip.top = std::max(clip.top, vp.top);
    clip.right = std::min(clip.right, vp.right);
    clip.bottom = std::min(clip.bottom, vp.bottom);
  }
  canvas_ = raster::Canvas{&page, vp.left, vp.top, clip};
  canvas_valid_ = true;
}

void Device::update_pixel_access() {
  detail::PixelAccess& access = detail::pixel_access;
  access = {};
  if (!graphics_open_) return;
  const raster::Canvas& c = canvas();
  access.page = c.page->pixels.data();
  access.width = static_cast<unsigned>(c.page->width);
  access.height = static_cast<unsigned>(c.page->height);
  access.origin_x = c.origin_x;
  access.origin_y = c.origin_y;
  // Whatever watches the drawing (the journal, a window or recording, slow motion, pause) sees
  // each write only through drew() and the journal: then writes take the full path. Nothing
  // written directly is missed when watching starts: a recording and the journal begin from
  // the page as it is.
  if (journaling_ || watched() || c.clip.empty()) return;
  access.clip_corner = c.page->row(c.clip.top) + c.clip.left;
  access.clip_shift_x = c.origin_x - c.clip.left;
  access.clip_shift_y = c.origin_y - c.clip.top;
  access.clip_width = static_cast<unsigned>(c.clip.right - c.clip.left + 1);
  access.clip_height = static_cast<unsigned>(c.clip.bottom - c.clip.top + 1);
}

// The counters only ever show in a window, and an idle poll sleeps only in one: both are kept
// while the drawing is watched.
void Device::watched_drawing(std::uint64_t pixels) {
  pixels_written_ += pixels;
  idle_polls_ = 0;
  if (pacing_) pace(pixels);
  if (presenting_ && (++draw_calls_ & 15) == 0) present_if_due();
}

void Device::present_if_due() {
  if (backend_->now_ms() - last_present_ >= kPresentIntervalMs) {
    present_if_changed();
    // A window's events must be handled while the program draws; a key script is read only when
    // the program looks at the keyboard.
    if (live_) {
      pumping_while_drawing_ = true;
      backend_->pump(*this, false);
      pumping_while_drawing_ = false;
    }
  }
}

// Slow motion and pause, reached from drew() only when one of them is on.
void Device::pace(std::uint64_t pixels) {
  if (paused_) hold_while_paused();
  const unsigned wait = pacer_.add(pixels, kPresentIntervalMs);
  if (wait == 0) return;
  present_if_changed();
  wait_ms(wait);  // events go on: the keys that change the speed still work
}

// Holds the program after a drawing operation until the pause ends or '.' allows one more.
void Device::hold_while_paused() {
  present_if_changed();
  while (paused_ && !step_) wait_ms(kPauseSliceMs);
  step_ = false;
}

void Device::console_changed() {
  drew(0);
  journal_sync("text");  // console text drawn on the graphics screen
}

void Device::present_if_changed() {
  if (!presenting_ || !changed_) return;
  const std::uint64_t now = backend_->now_ms();
  if (recorder_) recorder_->add(visible_page(), screen_palette(), now);
  const bool recording_failed = recorder_ && !recorder_->recording();
  if (live_) backend_->present(displayed(current_frame()));
  changed_ = false;
  last_present_ = now;
  ++presents_;
  if (now - rate_since_ >= 1000) {
    flips_per_second_ = static_cast<unsigned>(flips_ * 1000 / (now - rate_since_));
    presents_per_second_ = static_cast<unsigned>(presents_ * 1000 / (now - rate_since_));
    flips_ = presents_ = 0;
    rate_since_ = now;
  }
  if (!message_.empty() && now >= message_until_) {
    message_.clear();
    update_status();
  }
  if (recording_failed) stop_recording(true);  // says why and removes what was written
}

int Device::read_key() {
  journal_sync("unjournaled drawing");
  while (keys_.empty()) {
    present_if_changed();
    wait_for_key();
  }
  const int code = keys_.front();
  keys_.pop_front();
  return code;
}

bool Device::key_waiting() {
  journal_sync("unjournaled drawing");
  if (keys_.empty()) {
    present_if_changed();
    backend_->pump(*this, false);
    if (stop_signal() != 0) notice_stop();
  }
  if (!keys_.empty()) {
    idle_polls_ = 0;
    return true;
  }
  // A program that only polls (waiting for any key) would spin a core; after a run of empty
  // polls with no drawing between them, each poll gives up a millisecond. Animations draw
  // between their polls and are never slowed.
  constexpr unsigned kBusyPolls = 64;
  if (live_ && ++idle_polls_ > kBusyPolls) wait_ms(1);
  return !keys_.empty();
}

void Device::sleep(unsigned ms) {
  journal_sync("unjournaled drawing");
  present_if_changed();
  wait_ms(ms);
}

void Device::wait_for_key() {
  if (stop_signal() != 0) notice_stop();
#ifndef __EMSCRIPTEN__
  if (live_) {  // the window's own wait would return only with a key
    backend_->pump(*this, false);
    if (keys_.empty()) backend_->sleep_ms(*this, kStopCheckMs);
    if (stop_signal() != 0) notice_stop();
    return;
  }
#endif
  backend_->pump(*this, true);  // headless never blocks; the terminal's wait ends at a signal
  if (stop_signal() != 0) notice_stop();
}

void Device::wait_ms(unsigned ms) {
  if (stop_signal() != 0) notice_stop();
  if (!live_) {
    backend_->sleep_ms(*this, ms);
  } else {
    const std::uint64_t deadline = backend_->now_ms() + ms;
    for (std::uint64_t now = backend_->now_ms(); now < deadline; now = backend_->now_ms()) {
      backend_->sleep_ms(*this, static_cast<unsigned>(std::min<std::uint64_t>(deadline - now, kStopCheckMs)));
      if (stop_signal() != 0) notice_stop();
    }
  }
  if (stop_signal() != 0) notice_stop();
}

void Device::notice_stop() {
  if (finishing_) return;
  std::exit(128 + stop_signal());  // the exit handler finishes the run
}

void Device::write_failed(const std::string& what, const std::string& error) {
  std::fprintf(stderr, "rasterlab: %s: %s\n", what.c_str(), error.c_str());
  write_failed_ = true;
}

Frame Device::current_frame() {
  const raster::Page& page = visible_page();
  Frame frame;
  frame.pixels = page.pixels.data();
  frame.width = page.width;
  frame.height = page.height;
  const capture::Palette colours = screen_palette();
  for (int i = 0; i < kScreenColours; ++i) {
    frame.rgb[i] = colours[i];
    frame.rgb[kScreenColours + i] = ega_rgb(kDefaultPalette[i]);
  }
  return frame;
}

capture::Palette Device::screen_palette() const {
  capture::Palette colours{};
  const auto& indices = graphics_open_ ? palette_ : kDefaultPalette;
  for (int i = 0; i < 16; ++i) colours[i] = ega_rgb(indices[i]);
  return colours;
}

// The visible page in graphics mode; in text mode the text screen drawn with the 8 x 16 font.
const raster::Page& Device::visible_page() {
  if (graphics_open_) return pages_[visual_];
  constexpr int kCell = 16;
  if (text_frame_.width == 0) text_frame_ = raster::Page(8 * console::TextScreen::kColumns, kCell * console::TextScreen::kRows);
  const raster::Canvas canvas = raster::Canvas::whole(text_frame_);
  for (int r = 1; r <= console::TextScreen::kRows; ++r) {
    for (int c = 1; c <= console::TextScreen::kColumns; ++c) {
      const console::Cell& cell = screen_.cell(c, r);
      text::draw_cell(canvas, kCell, 8 * (c - 1), kCell * (r - 1), cell.code, cell.attribute & 15,
                      (cell.attribute >> 4) & 7);
    }
  }
  return text_frame_;
}

void Device::write_snapshot(const std::string& name) {
  if (snapshot_dir_.empty()) return;
  const std::string what = "snapshot " + name;
  std::error_code code;
  std::filesystem::create_directories(snapshot_dir_, code);
  if (code) {
    write_failed(what, "cannot make the folder " + snapshot_dir_ + ": " + code.message());
    return;
  }
  const std::string base = snapshot_dir_ + "/" + name;
  std::string error;
  if (!capture::write_indexed_png(base + ".png", visible_page(), screen_palette(), error)) {
    write_failed(what, error);
  }
  if (!graphics_open_) {
    OutputFile text;
    if (text.open(base + ".txt", error)) {
      for (int r = 1; r <= console::TextScreen::kRows; ++r) {
        const std::string row = screen_.row_text(r) + '\n';
        text.write(row.data(), row.size());
      }
      if (text.commit(error)) return;
    }
    write_failed(what, error);
  }
}

void Device::script_ended(bool blocking) {
  if (keep_running_ && !blocking) return;
  std::fprintf(stderr, "rasterlab: %s\n", (blocking ? ran_out_waiting_ : ran_out_polling_).c_str());
  std::exit(kScriptEndedStatus);  // the exit handler writes "final"
}

void Device::finish(int status) {
  ended_status_ = status;
  finishing_ = true;  // a stop signal from now on waits for this, a second one ends at once
  journal_sync("unjournaled drawing");
  if (replay_gif_) {
    std::string error;
    if (!replay_gif_->close(error)) write_failed("replay GIF", error);
    replay_gif_.reset();
  }
  write_snapshot("final");
  present_if_changed();
  stop_recording(false);
  hold_last_screen(write_failed_ ? kWriteFailedStatus : status);
  backend_->close();
  std::fflush(stdout);
  // The program's own status would report success: this run lost a file. From inside the exit
  // handlers the status can only be changed by ending here.
  if (write_failed_) {
    std::fflush(stderr);
    _exit(kWriteFailedStatus);
  }
}

}  // namespace rasterlab::device
