// The device's side of the window controls: pause and single steps, slow motion, the help overlay
// with the counters, the hidden page, screenshots, GIF recording and the title bar's status. What
// the window then shows is composed in device_display.cpp.
#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "capture_names.h"
#include "device.h"
#include "run_end.h"
#include "window_keys.h"

namespace rasterlab::device {
namespace {

constexpr unsigned kMessageMs = 5000;  // how long the title bar tells where a capture went

std::string program_name() { return program_invocation_short_name; }

}  // namespace

void Device::command(WindowCommand what) {
  switch (what) {
    case WindowCommand::kTogglePause:
      paused_ = !paused_;
      step_ = false;
      break;
    case WindowCommand::kStep:
      step_ = true;
      break;
    case WindowCommand::kSlower:
      pacer_.set_rate(slower_rate(pacer_.rate()));
      break;
    case WindowCommand::kFaster:
      pacer_.set_rate(faster_rate(pacer_.rate()));
      break;
    case WindowCommand::kToggleHelp:
      help_shown_ = !help_shown_;
      break;
    case WindowCommand::kToggleHiddenPage:
      hidden_shown_ = !hidden_shown_;
      if (hidden_shown_ && page_count() < 2) say("one video page: nothing is hidden");
      break;
    case WindowCommand::kScreenshot:
      take_screenshot();
      break;
    case WindowCommand::kToggleRecording:
      toggle_recording();
      break;
    case WindowCommand::kToggleReplay:
      toggle_replay();
      break;
    case WindowCommand::kCycleLens:
      lens_.next_place();
      break;
  }
  update_pacing();
  update_status();
  changed_ = true;  // the overlay or the hidden page may have to appear or go
  present_if_changed();
}

std::vector<std::string> Device::help_lines() const {
  // The keys where the program runs (a window, or a web page), then the counters.
#ifdef __EMSCRIPTEN__
  std::vector<std::string> lines = window_key_help(KeyPlace::kPage);
#else
  std::vector<std::string> lines = window_key_help(KeyPlace::kWindow);
#endif
  const std::vector<std::string> counters = {
      "",
      "  speed             " + rate_text(pacer_.rate()) + (paused_ ? ", paused" : ""),
      "  pixels written    " + std::to_string(pixels_written_),
      "  deepest fill      " + std::to_string(deepest_fill()),
      "  page flips/s      " + std::to_string(flips_per_second_),
      "  pictures/s        " + std::to_string(presents_per_second_),
  };
  lines.insert(lines.end(), counters.begin(), counters.end());
  return lines;
}

void Device::take_screenshot() {
  std::string error;
  const std::string path = next_capture_path(settings_.captures, program_name(), "png", error);
  if (!path.empty() && capture::write_indexed_png(path, visible_page(), screen_palette(), error)) {
    say("screenshot " + path);
  } else {
    say("no screenshot: " + error);  // the program goes on; its status will tell
    if (capture::picture_files_available()) write_failed("screenshot", error);
  }
}

void Device::toggle_recording() {
  if (recorder_) {
    stop_recording(true);
    return;
  }
  std::string error;
  const std::string path = next_capture_path(settings_.captures, program_name(), "gif", error);
  if (path.empty() || !start_recording(path, error)) {
    say("no recording: " + error);
    if (capture::picture_files_available()) write_failed("recording", error);
  }
}

bool Device::start_recording(const std::string& path, std::string& error) {
  auto recorder = std::make_unique<capture::GifRecorder>();
  if (!recorder->open(path, error)) return false;
  recorder_ = std::move(recorder);
  presenting_ = true;
  update_pixel_access();
  recorder_->add(visible_page(), screen_palette(), backend_ ? backend_->now_ms() : 0);
  return true;
}

void Device::stop_recording(bool report) {
  if (!recorder_) return;
  if (recorder_->recording()) present_if_changed();  // the last picture; not after a failure
  std::string error;
  const bool written = recorder_->close(backend_->now_ms(), error);
  std::string paths;  // one file per screen size
  for (const std::string& path : recorder_->paths()) paths += (paths.empty() ? "" : ", ") + path;
  recorder_.reset();
  presenting_ = live_;
  update_pixel_access();
  if (!written) {
    write_failed("recording", error);
    if (report) say("recording failed: " + error);
  } else if (report) {
    say("recorded " + paths);
  }
}

void Device::say(const std::string& message) {
  message_ = message;
  message_until_ = backend_->now_ms() + kMessageMs;
}

void Device::update_status() {
  std::string status;
  const auto add = [&status](const std::string& part) {
    status += (status.empty() ? "" : " - ") + part;
  };
  if (pacer_.rate() != 0) add(rate_text(pacer_.rate()));
  if (paused_ && !replaying_) add("paused ('.' steps)");
  if (recorder_ && live_) add("recording");
  if (!message_.empty()) add(message_);
  if (holding_) {
    status = end_text(write_failed_ ? kWriteFailedStatus : ended_status_) + (message_.empty() ? "" : " - " + message_);
  }
  if (replaying_) status = replay_status() + (message_.empty() ? "" : " - " + message_);
  if (status == status_) return;
  status_ = status;
  backend_->set_status(status);
}

}  // namespace rasterlab::device
