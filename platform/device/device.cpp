// The device: chooses its backend from the environment, opens and closes graphics mode for the
// parts, and shows the drawing as it happens.
#include "device.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "headless/key_script_source.h"
#include "run_settings.h"
#include "terminal/terminal_backend.h"

namespace rasterlab::device {
namespace {

constexpr unsigned kPauseSliceMs = 20;  // while paused, events are looked at this often

std::string env_or(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value ? value : fallback;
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

Device::Device() {
  std::string error;
  RunSettings settings;
  if (!read_run_settings(settings, error)) {
    std::fprintf(stderr, "rasterlab: %s\n", error.c_str());
    std::exit(2);
  }
  install_stop_signals();
  // A key script is typed headless; without a display a run is headless too, and says so when
  // it stops for want of keys.
  KeyScriptSource keys;
  std::string display;
  const char* asked = std::getenv("RASTERLAB_DISPLAY");
  if (!read_key_script_source(keys, error) || !choose_display(asked, display_available(), keys, display, error)) {
    std::fprintf(stderr, "rasterlab: %s\n", error.c_str());
    std::exit(2);
  }
  const bool no_display = !asked && !display_available();
  ran_out_waiting_ = script_ran_out_message(program_invocation_short_name, keys, no_display, true);
  ran_out_polling_ = script_ran_out_message(program_invocation_short_name, keys, no_display, false);
  if (display == "headless") {
    backend_ = make_headless_backend(keys.text, !keys.from_file);
    open_or_stop(*backend_);
  } else if (display == "window") {
    backend_ = make_display_backend(settings.window);
    if (backend_->open(display_error_)) {
      live_ = true;
    } else {
      backend_ = make_terminal_backend();
      open_or_stop(*backend_);
    }
  } else {
    std::fprintf(stderr, "rasterlab: RASTERLAB_DISPLAY is '%s'; it must be 'window' or 'headless'\n",
                 display.c_str());
    std::exit(2);
  }
  captures_.set_folders(env_or("RASTERLAB_SNAPSHOTS", ""), settings.captures);
  captures_.set_clock(*backend_);
  picture_.set_aspect(settings.aspect);
  watch_.set_rate(settings.slow);
  update_pacing();
  if (!settings.record.empty() && !captures_.start_recording(settings.record, error, screen_)) {
    std::fprintf(stderr, "rasterlab: RASTERLAB_RECORD: %s\n", error.c_str());
    std::exit(kWriteFailedStatus);
  }
  update_presenting();
  if (!settings.replay_gif.empty() && !journaling_.open_replay_gif(settings.replay_gif, settings.replay_every, error)) {
    std::fprintf(stderr, "rasterlab: RASTERLAB_REPLAY_GIF: %s\n", error.c_str());
    std::exit(kWriteFailedStatus);
  }
  journaling_.on_write_failed([this](const std::string& what, const std::string& why) {
    captures_.write_failed(what, why);
  });
  if (!settings.journal_csv.empty() && !journaling_.open_csv(settings.journal_csv, error)) {
    std::fprintf(stderr, "rasterlab: RASTERLAB_JOURNAL_CSV: %s\n", error.c_str());
    std::exit(kWriteFailedStatus);
  }
  if (settings.journal_bytes != 0) journaling_.set_byte_budget(settings.journal_bytes);
  // The journal costs memory and time: kept where replay can use it, unless turned off.
  if (settings.journal == 1 || journaling_.has_replay_gif() || journaling_.has_csv() ||
      (settings.journal == -1 && live_)) {
    start_journal();
  }
  update_status();
#ifdef __GLIBC__
  on_exit([](int status, void*) { Device::get().finish(status); }, nullptr);
#else
  std::atexit([] { Device::get().finish(-1); });
#endif
}

int Device::open_graphics(int width, int height, int pages) {
  if (backend_->text_only()) return -2;  // grNotDetected: no display to draw on
  screen_.open_graphics(width, height, pages);
  replay_.forget_closed();  // their changes are the old journal's
  journaling_.follow_mode();
  picture_.lens().forget();  // and so are the writers the lens knows
  update_pixel_access();
  return 0;
}

void Device::close_graphics() {
  journaling_.sync("text");
  replay_.leave();
  std::vector<raster::Page> pages = screen_.close_graphics();
  // The journal's drawing can still be replayed over text mode: from these pages, as they are now.
  if (journaling_.ready()) {
    replay_.keep_closed(std::move(pages), screen_.palette());
  } else {
    replay_.forget_closed();
  }
  update_pixel_access();
}

void Device::start_journal() {
  journaling_.start();
  picture_.lens().forget();
  update_pixel_access();
}

void Device::stop_journal() {
  journaling_.stop();
  update_pixel_access();
}

void Device::console_changed() {
  drew(0);
  screen_.mark_changed();  // over the graphics screen it shows whichever page is drawn on
  journaling_.sync("text");  // console text drawn on the graphics screen
}

std::string Device::screen_text() {
  if (screen_.graphics_open()) return "";
  std::string rows;
  for (int r = 1; r <= console::TextScreen::kRows; ++r) rows += screen_.text().row_text(r) + '\n';
  return rows;
}

// The counters only ever show in a window, and an idle poll sleeps only in one: both are kept
// while the drawing is watched.
void Device::watched_drawing(std::uint64_t pixels) {
  watch_.count(pixels);
  if (watch_.pacing()) pace(pixels);
  if (watch_.look_at_clock()) present_if_due();
}

void Device::present_if_due() {
  if (watch_.picture_due(backend_->now_ms())) {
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
  if (watch_.paused()) hold_while_paused();
  const unsigned wait = watch_.owed_ms(pixels);
  if (wait == 0) return;
  present_if_changed();
  wait_ms(wait);  // events go on: the keys that change the speed still work
}

// Holds the program after a drawing operation until the pause ends or '.' allows one more.
void Device::hold_while_paused() {
  present_if_changed();
  if (watch_.holding()) backend_->holding();
  while (watch_.holding()) wait_ms(kPauseSliceMs);
  watch_.step_taken();
}

void Device::present_if_changed() {
  if (!watch_.presenting() || !screen_.drawn()) return;
  const std::uint64_t now = backend_->now_ms();
  if (!screen_.changed()) {  // only a page not shown was drawn: the same picture is not shown again
    screen_.mark_shown();
    watch_.picture_kept(now);
    if (captures_.message_expired(now)) update_status();
    return;
  }
  const bool recording_failed = !captures_.record(screen_, now);
  if (live_) backend_->present(displayed(current_frame()));
  screen_.mark_shown();
  watch_.presented(now);
  if (captures_.message_expired(now)) update_status();
  if (recording_failed) stop_recording(true);  // says why and removes what was written
}

void Device::script_ended(bool blocking) {
  if (keep_running_ && !blocking) return;
  std::fprintf(stderr, "rasterlab: %s\n", (blocking ? ran_out_waiting_ : ran_out_polling_).c_str());
  std::exit(kScriptEndedStatus);  // the exit handler writes "final"
}

}  // namespace rasterlab::device
